#pragma once

#include <array>
#include <cstddef>

// What the page's own tests ask of the running game, exported to JavaScript (see WebProbe.cpp):
// where a square of the board on screen lies, how many levels the player has solved, how long
// the last frames took. It only reads; input goes through the browser's events as a player's does.
class WebProbe {
public:
    static constexpr std::size_t kFramesKept = 600;

    static void frameDone(double milliseconds);
    static std::size_t framesDone() { return framesDone_; }
    // Frame i counted from the first; only the last kFramesKept are kept.
    static double frame(std::size_t i) { return frames_[i % kFramesKept]; }

private:
    static std::array<double, kFramesKept> frames_;
    static std::size_t framesDone_;
};
