#pragma once

#include <atomic>

namespace solver {

// How far a solve may go before it answers "undecided". Effort is counted in solver work (conflicts
// and search rounds), never in time, so a limit gives the same answer on any machine; the stop flag
// lets another thread end a solve whose answer is no longer wanted, such as a screen the player left.
struct SolveLimit {
    static constexpr long kUnlimited = -1;
    // Enough for any board the game ships, and a few seconds on the hardest player-made ones.
    static constexpr long kPlayerLevelEffort = 100000;

    long effort = kUnlimited;
    const std::atomic<bool>* stop = nullptr;

    bool stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
};

} // namespace solver
