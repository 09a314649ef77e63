#include "engine/sdl/JpegRows.h"

#ifdef VELOOP_JPEG_ROWS

#include <csetjmp>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace engine::sdl {

// libjpeg reports errors by calling back; the call back jumps out to the call that began the work.
// Nothing with a destructor lives between a setjmp here and the libjpeg calls that may jump to it.
struct JpegRows::Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    bool cutShort = false;
    std::FILE* file = nullptr;
    bool created = false;

    static void fail(j_common_ptr common) {
        auto* self = static_cast<Decoder*>(common->client_data);
        (*common->err->format_message)(common, self->message);
        std::longjmp(self->jump, 1);
    }
    // Warnings pass, but for the end of the data coming early: libjpeg would make up grey rows.
    static void warn(j_common_ptr common, int level) {
        auto* self = static_cast<Decoder*>(common->client_data);
        if (level < 0 && common->err->msg_code == JWRN_JPEG_EOF && !self->cutShort) {
            self->cutShort = true;
            (*common->err->format_message)(common, self->message);
        }
    }

    ~Decoder() {
        if (created)
            jpeg_destroy_decompress(&info);
        if (file)
            std::fclose(file);
    }

    // Reads the header and starts decoding to RGBA; false with message set.
    bool start() {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = &Decoder::fail;
        errors.emit_message = &Decoder::warn;
        info.client_data = this;
        if (setjmp(jump))
            return false;
        jpeg_create_decompress(&info);
        created = true;
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        if (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE &&
            info.jpeg_color_space != JCS_RGB) {
            std::snprintf(message, sizeof message, "colours of a kind not read here");
            return false;
        }
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        return !cutShort;
    }

    bool readRow(std::uint8_t* rgba) {
        if (setjmp(jump))
            return false;
        JSAMPROW row = rgba;
        return jpeg_read_scanlines(&info, &row, 1) == 1 && !cutShort;
    }
};

std::unique_ptr<JpegRows> JpegRows::open(const std::string& path, std::string* error) {
    std::unique_ptr<JpegRows> rows(new JpegRows());
    rows->decoder_ = std::make_unique<Decoder>();
    Decoder& d = *rows->decoder_;
    d.file = std::fopen(path.c_str(), "rb");
    if (!d.file) {
        if (error)
            *error = "cannot open the file";
        return nullptr;
    }
    if (!d.start()) {
        if (error)
            *error = d.message;
        return nullptr;
    }
    rows->width_ = static_cast<int>(d.info.output_width);
    rows->height_ = static_cast<int>(d.info.output_height);
    return rows;
}

bool JpegRows::isJpeg(const std::string& path) {
    unsigned char start[3] = {0, 0, 0};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const bool read = file && std::fread(start, 1, sizeof start, file) == sizeof start;
    if (file)
        std::fclose(file);
    return read && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF;
}

JpegRows::~JpegRows() = default;

bool JpegRows::decodeRow(std::uint8_t* rgba, const char*& message) {
    if (decoder_->readRow(rgba))
        return true;
    message = decoder_->message;
    return false;
}

} // namespace engine::sdl

#endif
