#pragma once

#include "engine/sdl/DecodedRows.h"

#include <memory>
#include <string>

namespace engine::sdl {

// A JPEG file decoded one row at a time into RGBA (opaque), so that what is made of it need not hold
// the whole decoded picture. A file cut short or damaged fails at the row where it gives out.
class JpegRows : public DecodedRows {
public:
    // Null with the reason in *error when the file cannot be opened or is not a JPEG this can read
    // (the caller may still hand it to another decoder).
    static std::unique_ptr<JpegRows> open(const std::string& path, std::string* error);
    // Whether the file starts as a JPEG does.
    static bool isJpeg(const std::string& path);
    ~JpegRows() override;

private:
    struct Decoder;
    JpegRows() = default;
    bool decodeRow(std::uint8_t* rgba, const char*& message) override;
    std::unique_ptr<Decoder> decoder_;
};

} // namespace engine::sdl
