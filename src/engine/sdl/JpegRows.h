#pragma once

#include "engine/ImageRows.h"

#include <memory>
#include <string>

namespace engine::sdl {

// A JPEG file decoded one row at a time into RGBA (opaque), so that what is made of it need not hold
// the whole decoded picture. A file cut short or damaged fails at the row where it gives out.
class JpegRows : public ImageRows {
public:
    // Null with the reason in *error when the file cannot be opened or is not a JPEG this can read
    // (the caller may still hand it to another decoder).
    static std::unique_ptr<JpegRows> open(const std::string& path, std::string* error);
    // Whether the file starts as a JPEG does.
    static bool isJpeg(const std::string& path);
    ~JpegRows() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool next(std::uint8_t* rgba) override;
    const std::string& error() const override { return error_; }

private:
    struct Decoder;
    JpegRows() = default;
    std::unique_ptr<Decoder> decoder_;
    int width_ = 0, height_ = 0, row_ = 0;
    std::string error_;
};

} // namespace engine::sdl
