#pragma once

namespace util {

// A moment of the wall clock, split like the system's own time value.
struct WallClockTime {
    long long seconds = 0;
    long long microseconds = 0;
};

WallClockTime WallClockNow();

// (later - earlier) in whole milliseconds, truncated toward zero; clamped to the range of int.
int MillisecondsBetween(const WallClockTime& later, const WallClockTime& earlier);

} // namespace util
