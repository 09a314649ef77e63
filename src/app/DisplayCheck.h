#pragma once

#include <string>

// Without a display server SDL quietly falls back to its offscreen or dummy video driver: a window
// opened there is shown nowhere, and a program waiting for its player would run unseen for ever.
class DisplayCheck {
public:
    // Empty when the video driver SDL chose shows windows; otherwise the reason, in plain words.
    // Needs SDL's video system initialised.
    static std::string problem();
};
