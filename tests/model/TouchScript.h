#pragma once

// Plays a finger script on a board: "D12" lands on square 12, "M13" moves over square 13, "U"
// lifts. Keeps the tables of touch cases readable.

#include "model/MyGame.h"

#include <sstream>
#include <string>

inline void PlayTouches(MyGame& game, const std::string& script) {
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        const char action = word[0];
        const int square = word.size() > 1 ? std::stoi(word.substr(1)) : -1;
        if (action == 'D')
            game.TouchDown(square);
        else if (action == 'M')
            game.TouchMove(square);
        else if (action == 'U')
            game.TouchUp();
    }
}
