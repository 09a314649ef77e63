#pragma once

#include <cairo.h>
#include <string>

namespace assetgen {

// The Debian font files the assets are made from, and Cairo faces loaded from them on demand.
class FontLibrary {
public:
    static constexpr const char* roundedBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static constexpr const char* roundedRegular = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
    static constexpr const char* script = "/usr/share/fonts/opentype/lobster/lobster.otf";
    static constexpr const char* heavy = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
    static constexpr const char* sans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    static constexpr const char* sansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

    // A face for the file, shared by all threads and kept for the life of the process; nullptr when
    // the file cannot be read as a font.
    static cairo_font_face_t* face(const std::string& path);
};

} // namespace assetgen
