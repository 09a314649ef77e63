#pragma once

#include "engine/Image.h"
#include "engine/ImageHeader.h"

#include <string>

namespace engine::sdl {

// Reads a PNG file straight into an Image's own pixels (RGBA, straight alpha), with no decoded copy
// beside them: a font page of several megabytes is held once while it is read, not twice.
class PngDecoder {
public:
    // `claimed` is the size the file's header gave (and that was allowed); false with the decoder's
    // reason, and out left as it was, when the file is damaged, cut short or now of another size.
    static bool decode(const std::string& path, const ImageHeader::Size& claimed, Image& out,
                       std::string* error);
};

} // namespace engine::sdl
