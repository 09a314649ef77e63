#pragma once

#include <chrono>

// Paces a window's frames whatever the driver does with vsync: at most the display's refresh rate,
// a few a second while the picture stands still (no input and nothing moving for a while), and a
// slow heartbeat while the window is hidden, minimised or in the background.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // refreshHz 0 or less: the display did not say, 60.
    explicit FramePacer(int refreshHz);

    // What the loop should do before the next frame: sleep until a time, or wait for input until then.
    struct Wait {
        Clock::time_point until;
        bool wakeOnInput; // a still or hidden picture: input should draw at once
    };
    Wait nextWait(Clock::time_point now, bool hidden) const;

    // After each frame, with whether the game was still then.
    void frameDrawn(Clock::time_point now, bool still);
    void inputArrived(Clock::time_point now) { lastActivity_ = now; }

    // The longest game time one frame may advance: a still picture draws seldom, and its timers
    // must keep the real time.
    static constexpr float kLongestStep = 0.25f;
    Clock::duration framePeriod() const { return period_; }

private:
    Clock::duration period_;
    Clock::time_point lastFrame_{};
    Clock::time_point lastActivity_{};
};
