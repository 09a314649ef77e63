#pragma once

#include <string>

namespace engine {

// The size a PNG or JPEG file claims, read from its first bytes before anything is decoded. A
// picture file is small but its pixels need not be: 74 bytes can claim 60000 x 60000, and decoding
// that would allocate gigabytes. Decoders ask here first and refuse what no texture could hold.
class ImageHeader {
public:
    // The fixed cap a side, whatever the renderer allows.
    static constexpr int largestSide = 16384;

    struct Size {
        int width = 0;
        int height = 0;
        bool opaque = false; // a JPEG, which has no alpha
    };
    // False with a reason when the file is missing or neither a PNG nor a JPEG with a readable size.
    static bool readSize(const std::string& path, Size& size, std::string* error);

    // The empty text when a picture of this size may be decoded for a renderer whose textures are at
    // most `rendererLargest` a side (0: no limit known), otherwise the reason it may not.
    static std::string refusal(const Size& size, int rendererLargest);

    // readSize and refusal together: true when the picture may be decoded.
    static bool check(const std::string& path, int rendererLargest, Size& size, std::string* error);
};

} // namespace engine
