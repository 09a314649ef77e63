#pragma once

#include "Pcm.h"

#include <string>

namespace assetgen {

// Writes 16-bit PCM RIFF/WAVE files, the input the encoders take.
class WavWriter {
public:
    static bool write(const Pcm& pcm, const std::string& path, std::string* error);
};

} // namespace assetgen
