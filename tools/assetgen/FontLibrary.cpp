#include "FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <map>
#include <mutex>

namespace assetgen {
namespace {

struct Faces {
    std::mutex mutex;
    FT_Library library = nullptr;
    std::map<std::string, cairo_font_face_t*> byPath;
};

Faces& faces() {
    static Faces instance;
    return instance;
}

} // namespace

cairo_font_face_t* FontLibrary::face(const std::string& path) {
    Faces& f = faces();
    std::lock_guard lock(f.mutex);
    if (auto it = f.byPath.find(path); it != f.byPath.end())
        return it->second;
    if (!f.library && FT_Init_FreeType(&f.library) != 0)
        return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(f.library, path.c_str(), 0, &ft) != 0)
        return f.byPath[path] = nullptr;
    // The face stays loaded until the process ends, as the generator is a short-lived tool.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return f.byPath[path] = face;
}

} // namespace assetgen
