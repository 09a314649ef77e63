/*
 * Holds a Cairo image surface together with the context that draws on it, and writes the result to
 * disk. Painters draw through the context; the save methods flush the surface first and then read
 * its pixels, as PNG through Cairo or as JPEG row by row through libjpeg. Creation failures are
 * not thrown but stay in Cairo's status values, which ok() reads.
 */
#include "Canvas.h"

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), width_(width),
      height_(height) {
    cr_ = cairo_create(surface_);
}

// The size is read back from the surface, so it has to be an image surface: Cairo reports 0 for
// other kinds.
Canvas::Canvas(cairo_surface_t* adopted) : surface_(adopted) {
    width_ = cairo_image_surface_get_width(surface_);
    height_ = cairo_image_surface_get_height(surface_);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    // The context holds its own reference to the surface, so each object simply gives up the
    // reference taken in the constructor.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::ok() const {
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::savePng(const std::string& path, std::string* error) const {
    cairo_surface_flush(surface_);
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error = path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool Canvas::saveJpeg(const std::string& path, int quality, std::string* error) const {
    cairo_surface_flush(surface_);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error)
            *error = path + ": cannot open for writing";
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Spends an extra pass on Huffman tables fitted to this picture, which shrinks the file
    // without altering its pixels.
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);

    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // libjpeg wants packed three-byte RGB while Cairo stores four bytes a pixel, so one row buffer
    // is refilled for each scanline.
    std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        // Rows are found by stride rather than width, because Cairo may pad the end of a row.
        const auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            // ARGB32 is a native-endian word, so shifts work on any byte order. Its colours are
            // premultiplied by alpha, so ignoring alpha equals painting over black:
            // half-transparent white, 0x80808080, comes out as grey 128.
            row[x * 3 + 0] = static_cast<unsigned char>((px[x] >> 16) & 0xFF);
            row[x * 3 + 1] = static_cast<unsigned char>((px[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<unsigned char>(px[x] & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered data may reach the disk only on closing, so a full disk can show up here.
    bool written = std::fclose(file) == 0;
    if (!written && error)
        *error = path + ": write failed";
    return written;
}

} // namespace assetgen
