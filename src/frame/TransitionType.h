#pragma once

// How a screen is entered (and, going back, left again).
enum class TransitionType : int {
    FadeQuick = 0, // fade through black in 0.5 s
    FadeSlow = 1,  // fade through black in 1.0 s
    PushIn = 2,    // PushInTransition of 0.2 s
};
