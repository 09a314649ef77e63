#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A picture read one row at a time from the top, by a decoder that never holds the whole of it.
class ImageRows {
public:
    virtual ~ImageRows() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Writes the next row as RGBA with straight alpha (width() x 4 bytes); false, with the reason in
    // error(), when the picture cannot be read further.
    virtual bool next(std::uint8_t* rgba) = 0;
    virtual const std::string& error() const = 0;
};

} // namespace engine
