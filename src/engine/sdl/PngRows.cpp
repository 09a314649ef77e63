#include "engine/sdl/PngRows.h"

#ifdef VELOOP_PNG_DECODER

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace engine::sdl {
namespace {

// The gamma sRGB's chunk stands for, as the gAMA chunk writes it: the whole decode leaves such rows
// as they are.
constexpr png_fixed_point kSrgbGamma = 45455;

} // namespace

// libpng reports errors by calling back; the call back jumps out to the call that began the work.
// Nothing with a destructor lives between a setjmp here and the libpng calls that may jump to it.
struct PngRows::Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    char message[200] = {};

    static void fail(png_structp png, png_const_charp why) {
        auto* self = static_cast<Decoder*>(png_get_error_ptr(png));
        std::snprintf(self->message, sizeof self->message, "%s", why);
        png_longjmp(png, 1);
    }
    static void warn(png_structp, png_const_charp) {}

    ~Decoder() {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }

    // Whether the whole decode would make of the rows just what these transforms make.
    bool readsAsRows() const {
        const int depth = png_get_bit_depth(png, info);
        const int colour = png_get_color_type(png, info);
        png_fixed_point gamma = 0;
        const bool otherGamma = png_get_valid(png, info, PNG_INFO_gAMA) &&
                                png_get_gAMA_fixed(png, info, &gamma) && gamma != kSrgbGamma;
        const bool colourKey = colour != PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS);
        return (depth == 8 || colour == PNG_COLOR_TYPE_PALETTE) &&
               png_get_interlace_type(png, info) == PNG_INTERLACE_NONE && !otherGamma && !colourKey;
    }

    // Reads the header and sets the rows up as RGBA; false with message set.
    bool start(int& width, int& height) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &Decoder::fail, &Decoder::warn);
        if (!png || !(info = png_create_info_struct(png))) {
            std::snprintf(message, sizeof message, "out of memory");
            return false;
        }
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_init_io(png, file);
        png_read_info(png, info);
        if (!readsAsRows()) {
            std::snprintf(message, sizeof message, "a kind of PNG not read by rows");
            return false;
        }
        const int colour = png_get_color_type(png, info);
        if (colour == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(png);
        if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(png_get_image_height(png, info));
        // The row is written into a buffer of width x 4 bytes: anything else would write past it.
        if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
            std::snprintf(message, sizeof message, "a kind of PNG not read by rows");
            return false;
        }
        return true;
    }

    bool readRow(std::uint8_t* rgba) {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_read_row(png, rgba, nullptr);
        return true;
    }
};

std::unique_ptr<PngRows> PngRows::open(const std::string& path, std::string* error) {
    std::unique_ptr<PngRows> rows(new PngRows());
    rows->decoder_ = std::make_unique<Decoder>();
    Decoder& d = *rows->decoder_;
    d.file = std::fopen(path.c_str(), "rb");
    if (!d.file) {
        if (error)
            *error = "cannot open the file";
        return nullptr;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, d.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        if (error)
            *error = "not a PNG file";
        return nullptr;
    }
    std::rewind(d.file);
    if (!d.start(rows->width_, rows->height_)) {
        if (error)
            *error = d.message;
        return nullptr;
    }
    return rows;
}

PngRows::~PngRows() = default;

bool PngRows::decodeRow(std::uint8_t* rgba, const char*& message) {
    if (decoder_->readRow(rgba))
        return true;
    message = decoder_->message;
    return false;
}

} // namespace engine::sdl

#endif
