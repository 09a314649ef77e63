#pragma once

#include "engine/NineSliceSprite.h"
#include "engine/Vec2.h"

class MyAchievement;

// One achievement as a tile: a framed strip with the title above the description, bright when
// achieved and faded otherwise. The achievements list and the pop-up over the game screen draw
// their tiles with it, so both look the same.
class AchievementTile {
public:
    AchievementTile() = delete;

    // The tile, centred on position and covering width x height window pixels, added to parent.
    static engine::Ptr<engine::NineSliceSprite> Add(const MyAchievement& achievement, engine::Node* parent,
                                                    engine::Vec2 position, float width, float height);

    static constexpr std::uint8_t kFadedBackground = 128;
    static constexpr std::uint8_t kFadedText = 60;
};
