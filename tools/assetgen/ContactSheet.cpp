/*
 * Lays out the images of two asset folders as a grid of captioned cells and saves the grid as one
 * PNG. All pictures are loaded before drawing starts, since their number sets the sheet's height.
 * The entry list owns the loaded surfaces, and they are released either when one fails to load or
 * one by one as they are drawn.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "Colour.h"
#include "FontLibrary.h"
#include "SurfaceOps.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace assetgen {
namespace {

constexpr int columns = 6, ground = 170, pad = 10, caption = 34;
// A cell holds two grounds side by side plus spacing: 170 * 2 + 10 = 350 wide and 170 + 34 + 10 =
// 214 high.
constexpr int cellWidth = ground * 2 + pad, cellHeight = ground + caption + pad;

struct Entry {
    std::string label;
    cairo_surface_t* picture;
};

std::vector<std::string> imagesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code overload a missing folder gives an empty list instead of an exception,
    // so either folder may be absent.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = e.path().extension().string();
        if (ext == ".png" || ext == ".jpg")
            names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the sheet's layout the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

void drawFitted(cairo_t* cr, cairo_surface_t* picture, double x, double y, double box) {
    const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    // Leaves at least 6 pixels free on each side and never enlarges. In a box of 170, a 450x200
    // picture is scaled by 158 / 450, about 0.35, while a 100x100 one stays at 1.
    const double scale = std::min({(box - 12) / w, (box - 12) / h, 1.0});
    cairo_save(cr);
    cairo_translate(cr, x + (box - w * scale) / 2, y + (box - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace

bool ContactSheet::write(const std::string& assetsDir, const std::string& outPath, std::string* error) {
    namespace fs = std::filesystem;
    std::vector<Entry> entries;
    for (const char* folder : {"gfx_hd", "gfx"}) {
        for (const std::string& name : imagesIn(fs::path(assetsDir) / folder)) {
            std::string path = (fs::path(assetsDir) / folder / name).string();
            cairo_surface_t* s =
                name.ends_with(".jpg") ? SurfaceOps::loadJpeg(path) : SurfaceOps::loadPng(path);
            if (!s) {
                *error = path + ": cannot be read";
                // Surfaces loaded so far are owned by the list and must be released before leaving
                // early.
                for (Entry& e : entries)
                    cairo_surface_destroy(e.picture);
                return false;
            }
            std::string label = std::string(folder) + "/" + name + "  " +
                                std::to_string(cairo_image_surface_get_width(s)) + "x" +
                                std::to_string(cairo_image_surface_get_height(s));
            entries.push_back({label, s});
        }
    }
    if (entries.empty()) {
        *error = assetsDir + ": no images in gfx_hd/ or gfx/";
        return false;
    }
    // Rounds up so that a partly filled last row counts: 13 images give (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    Canvas sheet(columns * cellWidth + pad, rows * cellHeight + pad);
    cairo_t* cr = sheet.cr();
    Colour::bytes(40, 40, 46).use(cr);
    cairo_paint(cr);
    cairo_set_font_face(cr, FontLibrary::face(FontLibrary::sans));
    cairo_set_font_size(cr, 15);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Cells fill from left to right, then down: entry 8 is in column 2 of row 1, at x = 10 +
        // 700 and y = 10 + 214.
        const double x = pad + static_cast<double>(i % columns) * cellWidth;
        const double y = pad + static_cast<double>(i / columns) * cellHeight;
        Colour::bytes(14, 16, 30).use(cr);
        cairo_rectangle(cr, x, y, ground, ground);
        cairo_fill(cr);
        Colour::bytes(226, 226, 220).use(cr);
        cairo_rectangle(cr, x + ground, y, ground, ground);
        cairo_fill(cr);
        drawFitted(cr, entries[i].picture, x, y, ground);
        drawFitted(cr, entries[i].picture, x + ground, y, ground);
        cairo_move_to(cr, x + 2, y + ground + 22);
        palette::white.use(cr);
        cairo_show_text(cr, entries[i].label.c_str());
        // Released only after both grounds have been drawn, as drawFitted merely borrows the
        // picture.
        cairo_surface_destroy(entries[i].picture);
    }
    return sheet.savePng(outPath, error);
}

} // namespace assetgen
