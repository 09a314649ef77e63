#include "FramePacer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A window that draws whenever the driver lets it uses a core; these are the pacing decisions.
TEST(FramePacerTest, MovingPicturesGoAtTheRefreshRateStillOnesSeldomAndWakeOnInput) {
    FramePacer pacer(50);
    EXPECT_EQ(pacer.framePeriod(), std::chrono::duration_cast<Clock::duration>(20ms));
    const Clock::time_point start = Clock::now();
    pacer.inputArrived(start);
    pacer.frameDrawn(start, true);
    FramePacer::Wait moving = pacer.nextWait(start + 1ms, false);
    EXPECT_FALSE(moving.wakeOnInput);
    EXPECT_EQ(moving.until, start + pacer.framePeriod()) << "one frame period after the last frame";

    // Nothing moved and no input came for a while: wait for input, with a slow redraw for timers.
    pacer.frameDrawn(start + 600ms, true);
    FramePacer::Wait still = pacer.nextWait(start + 601ms, false);
    EXPECT_TRUE(still.wakeOnInput);
    EXPECT_GE(still.until - (start + 600ms), 200ms);
    EXPECT_LE(still.until - (start + 600ms), std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<float>(FramePacer::kLongestStep)));

    // Something moving keeps the full rate even without input.
    pacer.frameDrawn(start + 700ms, false);
    EXPECT_FALSE(pacer.nextWait(start + 701ms, false).wakeOnInput);
    EXPECT_TRUE(pacer.nextWait(start + 701ms, true).wakeOnInput) << "a hidden window never draws at full rate";
}

TEST(FramePacerTest, AnUnknownRefreshRateIsSixty) {
    EXPECT_EQ(FramePacer(0).framePeriod(), FramePacer(60).framePeriod());
    EXPECT_EQ(FramePacer(-1).framePeriod(), FramePacer(60).framePeriod());
}
