#pragma once

// The time trial's part of start-up: how the scene history builds its set-up screen again.
class TimeTrialScreens {
public:
    TimeTrialScreens() = delete;

    // Registers the set-up screen's builder with the frame. Call once before the first screen.
    static void Register();
};
