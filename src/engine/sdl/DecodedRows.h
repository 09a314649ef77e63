#pragma once

#include "engine/ImageRows.h"

#include <cstdint>
#include <string>

namespace engine::sdl {

// What a file decoder read one row at a time shares, whatever the format: its size, the rows it has
// given, and the first reason it failed, after which every row fails with that reason.
class DecodedRows : public ImageRows {
public:
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool next(std::uint8_t* rgba) override;
    const std::string& error() const override { return error_; }

protected:
    // Decodes the next row into rgba (width() x 4 bytes); false with the decoder's message, or null
    // when it gave none.
    virtual bool decodeRow(std::uint8_t* rgba, const char*& message) = 0;
    int width_ = 0, height_ = 0;

private:
    int row_ = 0;
    std::string error_;
};

} // namespace engine::sdl
