/*
 * Takes sizes and playing times from header bytes without decoding picture or sound. Each reader
 * first checks the signature and that the fields it wants lie within the data, because the byte
 * helpers do no bounds checks of their own. No state is kept between calls; readFile supplies the
 * bytes for the readers.
 */
#include "MediaProbe.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// The cast to unsigned char matters where char is signed: a byte such as 0x89 would otherwise set
// all the higher bits of v.
uint32_t bigEndian(std::string_view b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

uint64_t littleEndian64(std::string_view b, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

uint32_t littleEndian32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

} // namespace

std::optional<MediaProbe::Size> MediaProbe::pngSize(std::string_view b) {
    // 24 bytes reach to the end of the height: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) ||
        b.substr(12, 4) != "IHDR")
        return std::nullopt;
    return Size{static_cast<int>(bigEndian(b, 16, 4)), static_cast<int>(bigEndian(b, 20, 4))};
}

std::optional<MediaProbe::Size> MediaProbe::jpegSize(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        const size_t length = bigEndian(b, at + 2, 2);
        // C4, C8 and CC lie in the range of the frame headers but carry no picture size.
        const bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (at + 9 > b.size())
                return std::nullopt;
            // The height comes before the width in a JPEG frame header.
            return Size{static_cast<int>(bigEndian(b, at + 7, 2)), static_cast<int>(bigEndian(b, at + 5, 2))};
        }
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the two of the marker: a segment at 2 with
        // length 16 is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<double> MediaProbe::oggVorbisSeconds(std::string_view b) {
    // First page: the Vorbis identification header carries the sample rate.
    if (b.size() < 28 || b.substr(0, 4) != "OggS")
        return std::nullopt;
    const size_t segments = static_cast<unsigned char>(b[26]);
    // The page header is 27 bytes plus one for each segment, so with one segment the body starts
    // at 28 and the rate is read at 40.
    const size_t body = 27 + segments;
    if (body + 16 > b.size() || b.substr(body, 7) != std::string_view("\x01vorbis", 7))
        return std::nullopt;
    const uint32_t rate = littleEndian32(b, body + 12);
    if (rate == 0)
        return std::nullopt;
    // Last page: its granule position is the number of samples in the stream.
    const size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size())
        return std::nullopt;
    const uint64_t granule = littleEndian64(b, last + 6);
    return static_cast<double>(granule) / rate;
}

std::optional<double> MediaProbe::mp3Seconds(std::string_view b) {
    size_t at = 0;
    // The ID3 size has 7 bits per byte: 00 00 02 01 is 2 * 128 + 1 = 257, which puts the first
    // frame at 267.
    if (b.size() >= 10 && b.substr(0, 3) == "ID3")
        at = 10 + ((static_cast<size_t>(b[6] & 0x7F) << 21) | (static_cast<size_t>(b[7] & 0x7F) << 14) |
                   (static_cast<size_t>(b[8] & 0x7F) << 7) | static_cast<size_t>(b[9] & 0x7F));
    if (at + 4 > b.size() || static_cast<unsigned char>(b[at]) != 0xFF || (b[at + 1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (b[at + 1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int rateIndex = (b[at + 2] >> 2) & 3;
    static const int rates[3] = {44100, 48000, 32000};
    // Both values are reserved; refusing index 3 also keeps the lookup within the three rates.
    if (version == 1 || rateIndex == 3)
        return std::nullopt;
    const int rate = rates[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
    const int samplesPerFrame = version == 3 ? 1152 : 576;
    const size_t window = std::min(b.size(), at + 200);
    const std::string_view head = b.substr(at, window - at);
    size_t tag = head.find("Xing");
    if (tag == std::string_view::npos)
        tag = head.find("Info");
    // Name, flags and frame count take 4 bytes each; flag bit 0 says that the count is present.
    if (tag == std::string_view::npos || tag + 12 > head.size() || (bigEndian(head, tag + 4, 4) & 1) == 0)
        return std::nullopt;
    const uint32_t frames = bigEndian(head, tag + 8, 4);
    // For example, 2500 frames of 1152 samples at 44100 Hz last about 65.3 seconds.
    return static_cast<double>(frames) * samplesPerFrame / rate;
}

// An unreadable file gives an empty string, not an exception, and the readers above refuse that.
std::string MediaProbe::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
