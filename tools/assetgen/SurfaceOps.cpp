/*
 * Edits the pixels of Cairo image surfaces in place and loads PNG and JPEG files into new ones.
 * The in-place operations share one pattern: pixelsOf flushes pending drawing and exposes the
 * memory, the loops rewrite 32-bit words, and marking the surface dirty tells Cairo that its
 * contents changed. They keep each colour channel at or below alpha, as premultiplied data
 * requires.
 */
#include "SurfaceOps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <vector>

namespace assetgen {
namespace {

// A borrowed view of a surface's memory, usable only while the surface lives. It expects 32 bits
// per pixel.
struct Pixels {
    unsigned char* data;
    int width, height, stride;
    // The stride counts bytes, so the row is found before the cast to words. Coordinates must lie
    // inside the picture. Shifts on the word find alpha in the top byte on any byte order.
    uint32_t& at(int x, int y) {
        return reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
    }
};

Pixels pixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return {cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)};
}

// One running-sum box pass along a line of n samples.
void boxLine(std::vector<int>& line, int n, int r, std::vector<int>& out) {
    long long sum = 0;
    const int window = 2 * r + 1;
    // Edges are extended with zero (transparent), which keeps the picture's border soft.
    auto sampleZero = [&](int i) { return (i < 0 || i >= n) ? 0 : line[i]; };
    // Fills the window centred on sample 0; positions before the line count as zero.
    for (int i = -r; i <= r; ++i)
        sum += sampleZero(i);
    for (int i = 0; i < n; ++i) {
        out[i] = static_cast<int>(sum / window);
        sum += sampleZero(i + r + 1) - sampleZero(i - r);
    }
}

} // namespace

// Blurs rows, then columns, which together equal a square box, and repeats this three times for
// each channel, alpha included.
void SurfaceOps::blur(cairo_surface_t* surface, double radius) {
    Pixels p = pixelsOf(surface);
    // A radius of 10 gives r = 6, a window of 13 samples. The lower limit of 1 means that even
    // radius 0 softens the picture slightly.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.73)));
    std::vector<int> line, out;
    for (int pass = 0; pass < 3; ++pass) {
        for (int channel = 0; channel < 4; ++channel) {
            const int shift = channel * 8;
            line.resize(p.width);
            out.resize(p.width);
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x)
                    line[x] = (p.at(x, y) >> shift) & 0xFF;
                // The samples are copied out first because the running sum still needs old values
                // after their pixels would have been overwritten.
                boxLine(line, p.width, r, out);
                for (int x = 0; x < p.width; ++x)
                    p.at(x, y) = (p.at(x, y) & ~(0xFFu << shift)) | (static_cast<uint32_t>(out[x]) << shift);
            }
            line.resize(p.height);
            out.resize(p.height);
            for (int x = 0; x < p.width; ++x) {
                for (int y = 0; y < p.height; ++y)
                    line[y] = (p.at(x, y) >> shift) & 0xFF;
                boxLine(line, p.height, r, out);
                for (int y = 0; y < p.height; ++y)
                    p.at(x, y) = (p.at(x, y) & ~(0xFFu << shift)) | (static_cast<uint32_t>(out[y]) << shift);
            }
        }
    }
    // Box passes can leave a colour channel a rounding step above alpha; premultiplied data forbids it.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = p.at(x, y);
            uint32_t a = v >> 24;
            uint32_t rr = std::min((v >> 16) & 0xFF, a), gg = std::min((v >> 8) & 0xFF, a),
                     bb = std::min(v & 0xFF, a);
            p.at(x, y) = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    cairo_surface_mark_dirty(surface);
}

// Alpha stays as it is and the colour's own alpha is ignored. Components are expected from 0 to 1,
// so no channel can grow past its alpha.
void SurfaceOps::tint(cairo_surface_t* surface, const Colour& colour) {
    Pixels p = pixelsOf(surface);
    const uint32_t cr = static_cast<uint32_t>(std::lround(colour.r * 255));
    const uint32_t cg = static_cast<uint32_t>(std::lround(colour.g * 255));
    const uint32_t cb = static_cast<uint32_t>(std::lround(colour.b * 255));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = p.at(x, y);
            // A channel of 200 tinted by 0.5 (rounded to 128) becomes 200 × 128 / 255 = 100.
            uint32_t r = ((v >> 16) & 0xFF) * cr / 255, g = ((v >> 8) & 0xFF) * cg / 255,
                     b = (v & 0xFF) * cb / 255;
            p.at(x, y) = (v & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    cairo_surface_mark_dirty(surface);
}

void SurfaceOps::weightColourByCoverage(cairo_surface_t* surface) {
    Pixels p = pixelsOf(surface);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = p.at(x, y);
            uint32_t a = v >> 24;
            // The stored colour already holds one factor of alpha and gains a second: white at
            // alpha 128 goes from 128 to 64. Opaque pixels do not change, but a second call would
            // weight soft ones again.
            uint32_t r = ((v >> 16) & 0xFF) * a / 255, g = ((v >> 8) & 0xFF) * a / 255,
                     b = (v & 0xFF) * a / 255;
            p.at(x, y) = (a << 24) | (r << 16) | (g << 8) | b;
        }
    cairo_surface_mark_dirty(surface);
}

cairo_surface_t* SurfaceOps::loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports failure through an error surface rather than a null pointer, so the status
    // decides.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

cairo_surface_t* SurfaceOps::loadJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the decompressor is created, since creation can
    // already report through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return nullptr;
    }
    // Set after the header, which picks the defaults, and before decompression starts. The row
    // buffer relies on three bytes per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    // RGB24 also uses 32 bits per pixel, with the top byte unused, so Pixels fits it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    Pixels p = pixelsOf(s);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (info.output_scanline < info.output_height) {
        // The library advances output_scanline as it reads, so the row number is taken first.
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < w; ++x)
            p.at(x, y) = 0xFF000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    cairo_surface_mark_dirty(s);
    return s;
}

} // namespace assetgen
