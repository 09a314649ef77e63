/*
 * Builds paths and paints effects on a cairo context for painters that work in their own units.
 * The path helpers only add to the current path, and the caller fills or strokes it. The effects
 * take a callback that draws the shape: shadow and layer run it on an Offscreen with the same
 * transform and then bring the result back pixel for pixel, while glossyFill runs it on the target
 * itself. shadePixels bypasses cairo's drawing and writes the image memory directly. The targets
 * must be image surfaces, since sizes and pixels are read from them.
 */
#include "ShapeKit.h"

#include "Canvas.h"
#include "FontLibrary.h"
#include "SurfaceOps.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace assetgen {
namespace {

// An offscreen canvas the size of the target with the same user-space transform.
struct Offscreen {
    Canvas canvas;
    cairo_matrix_t matrix;
    explicit Offscreen(cairo_t* target)
        : canvas(cairo_image_surface_get_width(cairo_get_target(target)),
                 cairo_image_surface_get_height(cairo_get_target(target))) {
        cairo_get_matrix(target, &matrix);
        // With the target's transform copied, a shape lands on the same pixels here as it would on
        // the target.
        cairo_set_matrix(canvas.cr(), &matrix);
    }
    void compositeOnto(cairo_t* target, double opacity) {
        cairo_save(target);
        // The layer is already in device pixels, so the target's transform must be off here or it
        // would apply twice. The target's clip still holds.
        cairo_identity_matrix(target);
        cairo_set_source_surface(target, canvas.surface(), 0, 0);
        cairo_paint_with_alpha(target, opacity);
        cairo_restore(target);
    }
};

} // namespace

void ShapeKit::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the arcs overlap. For 516 × 76 the limit is
    // 38, which gives half-round ends.
    r = std::min({r, w / 2, h / 2});
    // Keeps cairo_arc from drawing a line from an earlier current point. The straight edges come
    // from cairo_arc itself, which joins each arc to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ShapeKit::circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ShapeKit::star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate at equal angles, 36 degrees apart for five points.
        // With y downward, the -M_PI / 2 puts the first outer corner at the top when turn is 0.
        double a = turn + M_PI * i / points - M_PI / 2;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

double ShapeKit::unitPixels(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The root of the determinant ignores rotation and averages uneven scales: 4 by 1 gives 2.
    return std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
}

void ShapeKit::shadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur,
                      const Colour& colour) {
    Offscreen off(cr);
    // The shift comes after the copied transform, so dx and dy are user units and turn with a
    // rotated context.
    cairo_translate(off.canvas.cr(), dx, dy);
    cairo_set_source_rgb(off.canvas.cr(), 1, 1, 1);
    shape(off.canvas.cr());
    if (blur > 0)
        SurfaceOps::blur(off.canvas.surface(), blur * unitPixels(cr));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    colour.use(cr);
    // A mask uses only the alpha of the layer, so the colours set by shape are lost but their
    // opacity weakens the shadow.
    cairo_mask_surface(cr, off.canvas.surface(), 0, 0);
    cairo_restore(cr);
}

// Fading the finished layer as a whole keeps overlapping parts of the shape from showing through
// each other.
void ShapeKit::layer(cairo_t* cr, const Shape& shape, double opacity) {
    Offscreen off(cr);
    shape(off.canvas.cr());
    off.compositeOnto(cr, opacity);
}

void ShapeKit::shadePixels(cairo_t* cr, const std::function<Colour(double x, double y)>& shade) {
    cairo_surface_t* target = cairo_get_target(cr);
    // cairo requires a flush before its pixels are touched directly and cairo_surface_mark_dirty
    // afterwards. The pixels are replaced, not blended, and the clip has no effect.
    cairo_surface_flush(target);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const int stride = cairo_image_surface_get_stride(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    cairo_matrix_t toUser;
    cairo_get_matrix(cr, &toUser);
    cairo_matrix_invert(&toUser);
    constexpr int grid = 4;
    for (int py = 0; py < h; ++py) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(py) * stride);
        for (int px = 0; px < w; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, so shade runs 16
                    // times per pixel.
                    double x = px + (sx + 0.5) / grid, y = py + (sy + 0.5) / grid;
                    cairo_matrix_transform_point(&toUser, &x, &y);
                    Colour c = shade(x, y);
                    // Weighting by alpha gives the premultiplied form cairo stores and keeps
                    // transparent samples from tinting an edge. Eight opaque red and eight clear
                    // samples give A = R = 128.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            constexpr double n = grid * grid;
            auto byte = [](double v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            uint32_t A = byte(a / n);
            // In premultiplied pixels no channel may exceed alpha, hence the cap.
            uint32_t R = std::min(byte(r / n), A), G = std::min(byte(g / n), A), B = std::min(byte(b / n), A);
            row[px] = (A << 24) | (R << 16) | (G << 8) | B;
        }
    }
    cairo_surface_mark_dirty(target);
}

void ShapeKit::glossyFill(cairo_t* cr, const Shape& path, double top, double bottom, const Colour& colour,
                          double rimWidth) {
    const double h = bottom - top;
    cairo_save(cr);
    // The callback must only build the path: the fill, the clip and the rim all use it in turn.
    path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, bottom);
    colour.shade(0.30).addStop(body, 0);
    colour.addStop(body, 0.45);
    colour.shade(-0.30).addStop(body, 1);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_clip_preserve(cr);
    // Rim: a darker line just inside the outline, then a thin bright line at the top edge.
    cairo_set_line_width(cr, rimWidth * 2);
    colour.shade(-0.55).withAlpha(0.9).use(cr);
    cairo_stroke(cr);
    // Sheen over the upper part.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, top, 0, top + h * 0.55);
    palette::white.addStop(sheen, 0, 0.55);
    palette::white.addStop(sheen, 0.8, 0.06);
    palette::white.addStop(sheen, 1, 0.0);
    cairo_rectangle(cr, -1e4, top, 2e4, h * 0.55);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
}

void ShapeKit::textPath(cairo_t* cr, const char* fontFile, double size, const char* text, double cx,
                        double cy) {
    cairo_font_face_t* face = FontLibrary::face(fontFile);
    if (!face) {
        std::fprintf(stderr, "assetgen: cannot load font %s\n", fontFile);
        std::exit(1);
    }
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Centres the inked area, not the advance or the baseline. With x_bearing 2, width 40,
    // y_bearing -30 and height 30, centre (100, 50) starts the text at (78, 65). The font and size
    // stay set on the context.
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, text);
}

} // namespace assetgen
