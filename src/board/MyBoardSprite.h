#pragma once

#include "board/SpriteDetails.h"
#include "engine/Node.h"
#include "engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A sprite on a board together with the description it was made from.
class MyBoardSprite {
public:
    MyBoardSprite(std::unique_ptr<SpriteDetails> details, engine::Ptr<engine::Node> sprite);

    std::unique_ptr<SpriteDetails> details;
    engine::Ptr<engine::Node> sprite; // a batch sprite, or a label on the board itself

    // Kept so that a redraw finds the record by hash instead of comparing every description.
    std::uint64_t hash = 0;
    // The redraw that last asked for this sprite.
    std::uint64_t wantedStamp = 0;
};
