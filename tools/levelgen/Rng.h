#pragma once

#include <cstdint>

namespace levelgen {

// A small, fully specified random source (splitmix64), so that a seed gives the same levels with
// any standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    // Mixes several numbers into one seed.
    static uint64_t mix(uint64_t a, uint64_t b, uint64_t c = 0);

    uint64_t next();
    // Uniform in [0, bound); bound must be positive.
    int below(int bound);
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state_;
};

} // namespace levelgen
