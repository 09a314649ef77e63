/*
 * Reads just enough of a file to learn the size it claims and decides whether that size may be
 * decoded. The stream is tried as a PNG first and, if that fails, rewound and tried as a JPEG; the
 * two readers share it, so each clears its state and seeks to the start. The size then goes
 * through a cap that combines the renderer's limit with the fixed one. Reasons travel back through
 * an optional error pointer.
 */
#include "engine/ImageHeader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

// The first byte is the most significant: 0x01 0x2C gives 1 * 256 + 44 = 300. Four bytes fill the
// result exactly, so a larger count would push the first ones out.
std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

bool pngSize(std::ifstream& in, std::uint32_t& w, std::uint32_t& h) {
    unsigned char head[24];
    in.clear();
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    // The signature is followed by a chunk length (bytes 8 to 11, not checked), the chunk name at
    // 12, the width at 16 and the height at 20, which is why 24 bytes are enough.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head) || !std::equal(head + 12, head + 16, "IHDR"))
        return false;
    w = bigEndian(head + 16, 4);
    h = bigEndian(head + 20, 4);
    return true;
}

// Walks the segments from the file, skipping each by its length, to the frame header that holds the
// size: a photograph's pixels are never read for it.
bool jpegSize(std::ifstream& in, std::uint32_t& w, std::uint32_t& h) {
    in.clear(); // a file shorter than a PNG header left the stream failed
    in.seekg(0);
    unsigned char start[2];
    if (!in.read(reinterpret_cast<char*>(start), 2) || start[0] != 0xFF || start[1] != 0xD8)
        return false;
    for (int c = in.get(); c != std::ifstream::traits_type::eof(); c = in.get()) {
        if (c != 0xFF)
            continue;
        int marker = in.get();
        // A marker may be preceded by extra 0xFF fill bytes; the first other byte is its code.
        while (marker == 0xFF)
            marker = in.get();
        unsigned char segment[7]; // length, then a frame's precision, height and width
        if (marker == std::ifstream::traits_type::eof() || !in.read(reinterpret_cast<char*>(segment), 2))
            return false;
        const std::uint32_t length = bigEndian(segment, 2);
        // The three codes left out lie in the range but introduce tables or are reserved, so their
        // bytes hold no size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (!in.read(reinterpret_cast<char*>(segment + 2), 5))
                return false;
            // The height comes before the width, after the one precision byte at index 2.
            h = bigEndian(segment + 3, 2);
            w = bigEndian(segment + 5, 2);
            return true;
        }
        // The length counts its own two bytes, already read: a length of 16 skips 14. Below 2 the
        // unsigned subtraction would wrap to a huge skip.
        if (length < 2 || !in.seekg(length - 2, std::ios::cur))
            return false;
    }
    return false;
}

} // namespace

bool ImageHeader::readSize(const std::string& path, Size& size, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open the file";
        return false;
    }
    std::uint32_t w = 0, h = 0;
    const bool png = pngSize(in, w, h);
    // The JPEG reader runs only when the PNG reader fails. A zero side counts as unreadable, and
    // on failure the caller's size is left as it was.
    if (!(png || jpegSize(in, w, h)) || w == 0 || h == 0) {
        if (error)
            *error = "not a PNG or JPEG picture";
        return false;
    }
    // Claimed sizes beyond int are clamped: they are refused either way.
    size.width = static_cast<int>(std::min<std::uint32_t>(w, 0x7fffffff));
    size.height = static_cast<int>(std::min<std::uint32_t>(h, 0x7fffffff));
    // Tells the formats apart, not the pixels: a PNG is reported as not opaque even if it has no
    // alpha channel.
    size.opaque = !png;
    return true;
}

std::string ImageHeader::refusal(const Size& size, int rendererLargest) {
    // A limit of 4096 gives 4096, one of 32768 gives 16384, and 0 or less leaves the fixed cap
    // alone. A side equal to the result is accepted.
    int largest = rendererLargest > 0 ? std::min(rendererLargest, largestSide) : largestSide;
    if (size.width <= largest && size.height <= largest)
        return {};
    return "the picture claims " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels, more than " + std::to_string(largest) + " a side";
}

bool ImageHeader::check(const std::string& path, int rendererLargest, Size& size, std::string* error) {
    if (!readSize(path, size, error))
        return false;
    // From here the size is filled in, so a caller that is refused can still see what the file
    // claimed.
    std::string why = refusal(size, rendererLargest);
    if (why.empty())
        return true;
    if (error)
        *error = why;
    return false;
}

} // namespace engine
