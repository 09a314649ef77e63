#include "levelgen/Rng.h"

namespace levelgen {

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Rng::below(int bound) {
    // Multiply-shift keeps the bias below 2^-32 for the small bounds used here.
    return static_cast<int>(((next() >> 32) * static_cast<uint64_t>(bound)) >> 32);
}

uint64_t Rng::mix(uint64_t a, uint64_t b, uint64_t c) {
    Rng rng(a);
    uint64_t h = rng.next() ^ (b * 0xff51afd7ed558ccdULL);
    Rng second(h);
    return second.next() ^ (c * 0xc4ceb9fe1a85ec53ULL);
}

} // namespace levelgen
