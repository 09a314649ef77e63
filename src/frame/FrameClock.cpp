/*
 * Reads the system time until it is stopped; from then on the time moves only through stopAt and
 * advance.
 */
#include "frame/FrameClock.h"

namespace {
bool stopped = false;
std::time_t stoppedAt = 0;
} // namespace

std::time_t FrameClock::now() {
    return stopped ? stoppedAt : std::time(nullptr);
}

void FrameClock::stopAt(std::time_t moment) {
    stopped = true;
    stoppedAt = moment;
}

// A running clock is first frozen at the present moment, so the clock is stopped afterwards in
// either case.
void FrameClock::advance(long seconds) {
    if (!stopped) {
        stopAt(std::time(nullptr));
    }
    stoppedAt += seconds;
}

void FrameClock::useSystemClock() {
    stopped = false;
}

bool FrameClock::isStopped() {
    return stopped;
}
