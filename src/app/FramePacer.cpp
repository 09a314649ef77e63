#include "FramePacer.h"

namespace {

using namespace std::chrono_literals;

constexpr int kUnknownRefreshHz = 60;
// A picture settles for a moment after the last input or movement before it counts as still:
// a timer may start the next animation right after the last one ends.
constexpr auto kSettleTime = 500ms;
// Still pictures are redrawn this often, which keeps clocks shown by timers ticking.
constexpr auto kStillPeriod = 250ms;

} // namespace

FramePacer::FramePacer(int refreshHz)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz > 0 ? refreshHz : kUnknownRefreshHz)))) {}

FramePacer::Wait FramePacer::nextWait(Clock::time_point now, bool hidden) const {
    if (hidden || now - lastActivity_ >= kSettleTime)
        return {lastFrame_ + kStillPeriod, true};
    return {lastFrame_ + period_, false};
}

void FramePacer::frameDrawn(Clock::time_point now, bool still) {
    lastFrame_ = now;
    if (!still)
        lastActivity_ = now;
}
