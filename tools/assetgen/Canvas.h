#pragma once

#include <cairo.h>
#include <string>

namespace assetgen {

// An ARGB32 Cairo surface with its drawing context, released together.
class Canvas {
public:
    Canvas(int width, int height);
    // Takes ownership of an existing surface (for example one loaded from a file).
    explicit Canvas(cairo_surface_t* adopted);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool ok() const;

    // Writes the picture as PNG; false with a reason in *error on failure.
    bool savePng(const std::string& path, std::string* error) const;
    // Writes the picture as a baseline JPEG of the given quality (alpha is dropped onto black).
    bool saveJpeg(const std::string& path, int quality, std::string* error) const;

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace assetgen
