#pragma once

#include <vector>

namespace assetgen {

// Synthesised sound: interleaved float samples in [-1, 1].
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    double seconds() const {
        return channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0;
    }
};

} // namespace assetgen
