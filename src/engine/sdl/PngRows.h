#pragma once

#include "engine/sdl/DecodedRows.h"

#include <memory>
#include <string>

namespace engine::sdl {

// A PNG file decoded one row at a time into RGBA with straight alpha, the pixels PngDecoder gives to
// the byte, so that what is made of it (a font page's few glyphs) need not hold the whole decoded
// picture. Only the kinds of file whose rows come out exactly as the whole decode makes them are read
// so: eight bits a sample (or a palette), not interlaced, no gamma but sRGB's, no transparent colour
// outside a palette; the others are left to the whole decode. A file cut short or damaged fails at the
// row where it gives out; what follows the last row is not read, as the whole decode does not read it.
class PngRows : public DecodedRows {
public:
    // Null with the reason in *error when the file cannot be opened, is not a PNG or is of a kind not
    // read by rows (the caller may still hand it to the whole decode).
    static std::unique_ptr<PngRows> open(const std::string& path, std::string* error);
    ~PngRows() override;

private:
    struct Decoder;
    PngRows() = default;
    bool decodeRow(std::uint8_t* rgba, const char*& message) override;
    std::unique_ptr<Decoder> decoder_;
};

} // namespace engine::sdl
