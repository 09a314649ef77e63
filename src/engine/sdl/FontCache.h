#pragma once

#include "engine/Backend.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL_ttf.h>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine::sdl {

using engine::TextAlign;

// Open TrueType fonts by (file, pixel size), and the rasterising of text with them.
class FontCache {
public:
    static FontCache& instance();

    // Null when the file cannot be opened as a font (logged once per file).
    TTF_Font* font(const std::string& path, int pixelSize);

    // White text on transparent; with wrapWidth > 0 the picture is exactly wrapWidth wide and lines
    // break at spaces, otherwise only at '\n'. Empty text gives null.
    SurfacePtr render(TTF_Font* font, const std::string& text, int wrapWidth, TextAlign align);

    // Closes every font; needed before TTF_Quit.
    void clear();

    ~FontCache();

private:
    FontCache() = default;
    bool ensureTtf();

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> unreadable_;
};

} // namespace engine::sdl
