/*
 * Computes four short effects and a looping piece of music as sample buffers, from formulas and
 * noise seeded by name. Each effect gets its buffer from mono, fills it, then runs fadeEdges
 * before normalise, so the peak is measured on the faded sound. The music mixes pad, bass and
 * bells into two buffers through an index that wraps at the end, adds echoes read in the same
 * circular way and interleaves the result as stereo. All of them read one constant sine table,
 * whose phase is in cycles, not radians.
 */
#include "SoundSynth.h"

#include "Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {
namespace {

constexpr int rate = 44100;
constexpr double twoPi = 2 * M_PI;

// Note 69 is 440 Hz and each 12 notes double the frequency, so 57 is 220 Hz.
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A sine read from a table, fast enough for the minute of music and identical on every run.
class SineTable {
public:
    SineTable() {
        // The loop runs through size itself: the extra entry closes the cycle, so table_[i + 1]
        // exists for the last step, i = 4095.
        for (size_t i = 0; i <= size; ++i)
            table_[i] = std::sin(twoPi * static_cast<double>(i) / size);
    }
    double operator()(double phase) const { // phase in cycles
        // Only the fraction of a cycle counts: 2.25 reads entry 1024, the top of the wave, and
        // -0.25 counts as 0.75.
        double p = (phase - std::floor(phase)) * size;
        size_t i = static_cast<size_t>(p);
        double f = p - static_cast<double>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static constexpr size_t size = 4096;
    std::array<double, size + 1> table_{};
};

// Constant once built, so the sounds can be computed on several threads without a lock.
const SineTable sine;

Pcm mono(double seconds) {
    Pcm pcm;
    pcm.rate = rate;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<size_t>(seconds * rate), 0.0f);
    return pcm;
}

void normalise(Pcm& pcm, float peak) {
    float most = 0;
    for (float s : pcm.samples)
        most = std::max(most, std::abs(s));
    // A silent buffer is left alone, since scaling it would divide by zero. Stereo gets one factor
    // for both channels, which keeps their balance.
    if (most > 0)
        for (float& s : pcm.samples)
            s *= peak / most;
}

// A short fade at both ends so that no effect starts or stops with a click.
void fadeEdges(Pcm& pcm, double seconds) {
    // The limit of half the buffer keeps the two ramps from overlapping. An empty buffer gives n =
    // 0 and nothing happens.
    const size_t n = std::min(pcm.samples.size() / 2, static_cast<size_t>(seconds * pcm.rate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        pcm.samples[i] *= g;
        pcm.samples[pcm.samples.size() - 1 - i] *= g;
    }
}

// A bell: a sine modulated by a sine at a non-integer ratio, the brightness decaying faster.
double bell(double t, double hz, double decay) {
    const double env = std::exp(-t / decay);
    // The modulation starts with a depth of 1.6 radians and dies away in about a third of the
    // note's decay time. Dividing by twoPi below turns it into the cycles that sine expects.
    const double mod = 1.6 * std::exp(-t / (decay * 0.35)) * sine(t * hz * 3.5);
    return env * sine(t * hz + mod / twoPi);
}

} // namespace

Pcm SoundSynth::click() {
    Pcm pcm = mono(0.06);
    Random noise("click");
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 1500 - 500 * (t / 0.06);
        // Because t * hz is used as the phase, the pitch heard is its slope, which falls twice as
        // fast as hz: from 1500 Hz to 500 Hz at 0.06 s.
        double v = 0.8 * std::exp(-t / 0.009) * sine(t * hz);
        // A burst of noise over the first 3 ms, fading to nothing, gives the attack its snap.
        if (t < 0.003)
            v += (noise.uniform() * 2 - 1) * 0.5 * (1 - t / 0.003);
        pcm.samples[i] = static_cast<float>(v);
    }
    fadeEdges(pcm, 0.001);
    normalise(pcm, 0.7f);
    return pcm;
}

Pcm SoundSynth::join() {
    Pcm pcm = mono(0.32);
    double phase = 0;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 520 + 260 * (1 - std::exp(-t / 0.03));
        // The phase is summed step by step because hz changes all the time, so the tone really
        // follows hz as it rises from 520 towards 780 Hz. The overtones use multiples of the same
        // phase and stay locked to it.
        phase += hz / rate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.075);
        pcm.samples[i] =
            static_cast<float>(env * (sine(phase) + 0.3 * sine(phase * 2) + 0.1 * sine(phase * 3)));
    }
    fadeEdges(pcm, 0.002);
    normalise(pcm, 0.75f);
    return pcm;
}

Pcm SoundSynth::breakPath() {
    Pcm pcm = mono(0.26);
    Random noise("break_path");
    // Both carry over from sample to sample: phase follows the falling pitch, 760 towards 240 Hz,
    // and low is the filter's memory.
    double phase = 0, low = 0;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 240 + 520 * std::exp(-t / 0.05);
        phase += hz / rate;
        // Noise through a one-pole low-pass: a soft snap under the falling tone.
        low += 0.25 * ((noise.uniform() * 2 - 1) - low);
        const double tone = sine(phase) + 0.33 * sine(phase * 3) + 0.2 * sine(phase * 5);
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.06);
        pcm.samples[i] = static_cast<float>(env * (0.8 * tone + 1.2 * low * std::exp(-t / 0.02)));
    }
    fadeEdges(pcm, 0.002);
    normalise(pcm, 0.7f);
    return pcm;
}

Pcm SoundSynth::win() {
    Pcm pcm = mono(1.8);
    const double notes[] = {72, 76, 79, 84, 88};
    for (size_t n = 0; n < std::size(notes); ++n) {
        // The five notes enter 0.09 s apart, the last at 0.36 s, and each rings to the end of the
        // buffer. Later notes also decay more slowly, from 0.45 s up to 0.85 s.
        const double start = n * 0.09, hz = midiToHz(notes[n]);
        for (size_t i = static_cast<size_t>(start * rate); i < pcm.samples.size(); ++i) {
            const double t = static_cast<double>(i) / rate - start;
            pcm.samples[i] += static_cast<float>(0.5 * bell(t, hz, 0.45 + 0.1 * n));
        }
    }
    fadeEdges(pcm, 0.02);
    normalise(pcm, 0.8f);
    return pcm;
}

Pcm SoundSynth::music() {
    const size_t frames = static_cast<size_t>(musicSeconds * rate);
    std::vector<double> left(frames, 0.0), right(frames, 0.0);
    auto add = [&](size_t frame, double l, double r) {
        // Sound that runs past the end is added to the beginning, so tails of the last chord carry
        // over when the music loops.
        const size_t i = frame % frames;
        left[i] += l;
        right[i] += r;
    };

    // Two bars (8 s) per chord: A minor, F major 7, C add 9, G 6, A minor, F, D minor 7, E sus 4.
    const std::array<std::array<int, 4>, 8> chords = {{{57, 60, 64, 71},
                                                       {53, 57, 60, 64},
                                                       {48, 55, 62, 64},
                                                       {55, 59, 62, 64},
                                                       {57, 60, 64, 67},
                                                       {53, 57, 60, 69},
                                                       {50, 57, 60, 65},
                                                       {52, 57, 59, 64}}};
    const double chordSeconds = musicSeconds / chords.size();

    // Pad: detuned sine pairs with slow swells, overlapping into the next chord.
    for (size_t c = 0; c < chords.size(); ++c) {
        const size_t start = static_cast<size_t>(c * chordSeconds * rate);
        // The extra 3 s match the fade-out below, so each chord dies away while the next one
        // swells in over 2.5 s.
        const double length = chordSeconds + 3.0;
        for (size_t k = 0; k < chords[c].size(); ++k) {
            const double hz = midiToHz(chords[c][k]);
            // Alternate notes of the chord lean left (0.3) and right (0.7).
            const double pan = 0.3 + 0.4 * (k % 2);
            for (size_t i = 0; i < static_cast<size_t>(length * rate); ++i) {
                const double t = static_cast<double>(i) / rate;
                const double env = std::min(1.0, t / 2.5) * std::min(1.0, std::max(0.0, (length - t) / 3.0));
                // The two detuned sines beat slowly against each other: at 220 Hz they lie about
                // 1.1 Hz apart. A weaker one near the octave adds brightness.
                const double v =
                    0.06 * env * (sine(t * hz * 0.998) + sine(t * hz * 1.003) + 0.25 * sine(t * hz * 2.001));
                add(start + i, v * (1 - pan), v * pan);
            }
        }
        // Bass: the root an octave down at the start of each bar.
        for (int bar = 0; bar < 2; ++bar) {
            const size_t barStart = start + static_cast<size_t>(bar * 4.0 * rate);
            const double hz = midiToHz(chords[c][0] - 12);
            // Each bass note lasts half a second longer than its bar and has decayed to about 6%
            // by then.
            for (size_t i = 0; i < static_cast<size_t>(4.5 * rate); ++i) {
                const double t = static_cast<double>(i) / rate;
                const double v = 0.16 * std::min(1.0, t / 0.02) * std::exp(-t / 1.6) * sine(t * hz);
                add(barStart + i, v, v);
            }
        }
    }

    // Bells: a slow arpeggio over the chords, every half beat, some steps left silent.
    Random choice("music");
    const int steps = static_cast<int>(musicSeconds * 2);
    for (int s = 0; s < steps; ++s) {
        if (choice.uniform() < 0.3)
            continue;
        // s / 2 is an integer division and gives whole seconds. With 8 s per chord, step 15 gives
        // 7 and the first chord, step 17 gives 8 and the second.
        const auto& chord = chords[static_cast<size_t>(s / 2 / (chordSeconds))];
        // Picks one of the upper three notes, never chord[0], and raises it by an octave.
        const int note = chord[1 + choice.below(3)] + 12;
        const double hz = midiToHz(note);
        const double pan = choice.range(0.2, 0.8);
        const size_t start = static_cast<size_t>(s * 0.5 * rate);
        for (size_t i = 0; i < static_cast<size_t>(2.5 * rate); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double v = 0.09 * bell(t, hz, 0.7);
            add(start + i, v * (1 - pan), v * pan);
        }
    }

    // Echoes, also read around the loop, left and right apart for width.
    std::vector<double> wetL(frames, 0.0), wetR(frames, 0.0);
    const size_t delay = static_cast<size_t>(0.375 * rate);
    double gain = 0.35;
    // Six taps, each 0.375 s after the last, with gains 0.35, 0.19, 0.11 and so on. Odd taps swap
    // the channels, so the echo moves from side to side.
    for (size_t tap = 1; tap <= 6; ++tap, gain *= 0.55)
        for (size_t i = 0; i < frames; ++i) {
            // Adding frames * tap first keeps the unsigned subtraction from going below zero; near
            // the start, the index reads from the end of the loop.
            const size_t from = (i + frames * tap - delay * tap) % frames;
            wetL[i] += gain * (tap % 2 ? right[from] : left[from]);
            wetR[i] += gain * (tap % 2 ? left[from] : right[from]);
        }

    Pcm pcm;
    pcm.rate = rate;
    pcm.channels = 2;
    pcm.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        pcm.samples[2 * i] = static_cast<float>(left[i] + wetL[i]);
        pcm.samples[2 * i + 1] = static_cast<float>(right[i] + wetR[i]);
    }
    // There is no edge fade as in the effects: it would leave a dip where the end meets the
    // beginning.
    normalise(pcm, 0.8f);
    return pcm;
}

} // namespace assetgen
