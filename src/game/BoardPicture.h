#pragma once

#include "engine/RenderTexture.h"

#include <string>

class MyGame;

// The decorated 600 x 600 picture of a board that the end of a level shows and a post shares: the
// card, the board tilted on it with every flow's ends but only the two middle flows' pipes (the
// rest is left for whoever sees it), and the level's titles and result as notes.
class BoardPicture {
public:
    static constexpr int kSide = 600;

    struct Notes {
        // With a result, the card carries "Perfect!"/"Finished!", the time and the moves; without,
        // the level as an invitation: its two shown flows laid, and how many flows are left.
        bool withResult = true;
        bool perfect = false;
        std::string packTitle; // the pack's name followed by " Pack"
        int levelNo = 0;
        float seconds = 0;
        int moves = 0;
        int flows = 0;
    };

    BoardPicture() = delete;

    // Draws the picture; the model's flows are as they were afterwards. Null when no picture can be
    // made; transparent without a renderer.
    static engine::Ptr<engine::RenderTexture> Draw(MyGame& game, const Notes& notes);
};
