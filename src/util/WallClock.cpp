#include "util/WallClock.h"

#include <chrono>
#include <climits>

namespace util {

WallClockTime WallClockNow() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    WallClockTime now;
    now.seconds = sinceEpoch / 1000000;
    now.microseconds = sinceEpoch % 1000000;
    if (now.microseconds < 0) {
        now.microseconds += 1000000;
        now.seconds -= 1;
    }
    return now;
}

int MillisecondsBetween(const WallClockTime& later, const WallClockTime& earlier) {
    // Beyond this many seconds the result is clamped anyway; stopping here keeps the product in range.
    constexpr long long kClampSeconds = 3000000;
    const long long seconds = later.seconds - earlier.seconds;
    if (seconds > kClampSeconds)
        return INT_MAX;
    if (seconds < -kClampSeconds)
        return INT_MIN;
    const long long micros = seconds * 1000000LL + (later.microseconds - earlier.microseconds);
    const long long millis = micros / 1000; // C++ division truncates toward zero
    if (millis > INT_MAX)
        return INT_MAX;
    if (millis < INT_MIN)
        return INT_MIN;
    return static_cast<int>(millis);
}

} // namespace util
