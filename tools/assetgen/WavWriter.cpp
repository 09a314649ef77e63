/*
 * Writes a 44-byte header and then the samples as 16-bit integers. All sizes are computed
 * beforehand, so the file is written in one pass. On failure the reason goes to error, which must
 * not be null.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {
namespace {

void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
// Low half first: 0x12345678 is stored as 78 56 34 12 on any machine.
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

} // namespace

bool WavWriter::write(const Pcm& pcm, const std::string& path, std::string* error) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        *error = path + ": cannot open for writing";
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(pcm.channels);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, static_cast<uint32_t>(pcm.rate));
    put32(out, static_cast<uint32_t>(pcm.rate) * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : pcm.samples) {
        // Clamping keeps loud samples from wrapping around; 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // Closing flushes the buffer, so late write errors show up in the check below.
    out.close();
    if (!out) {
        *error = path + ": write failed";
        return false;
    }
    return true;
}

} // namespace assetgen
