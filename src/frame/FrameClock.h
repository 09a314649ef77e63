#pragma once

#include <ctime>

// The wall clock that the day- and minute-based rules of the game read (SecondsSince2013).
// Tests stop it at a chosen moment so that "exactly one day later" can be said exactly.
class FrameClock {
public:
    static std::time_t now();
    static void stopAt(std::time_t moment);
    static void advance(long seconds);
    static void useSystemClock();
    static bool isStopped();
};
