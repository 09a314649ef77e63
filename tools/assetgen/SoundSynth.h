#pragma once

#include "Pcm.h"

namespace assetgen {

// The game's sounds, synthesised from oscillators and envelopes with a fixed-seed noise source.
class SoundSynth {
public:
    static Pcm click();
    static Pcm join(); // played at pitches from 0.5 to 2.0 as a board fills
    static Pcm breakPath();
    static Pcm win();
    // A calm ambient loop of 64 s (16 bars at 60 beats a minute). Every note is rendered modulo the
    // loop length, so tails that run past the end sound at the start: the loop has no seam.
    static Pcm music();

    static constexpr double musicSeconds = 64.0;
};

} // namespace assetgen
