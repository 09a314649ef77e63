/*
 * Opens TrueType fonts on first request, keeps them open until clear(), and rasterises UTF-8 text
 * with them. SDL_ttf is started by the first lookup that finds nothing kept. The fonts handed out
 * stay the cache's own, so no caller may close one or use it after clear().
 */
#include "engine/sdl/FontCache.h"

#include "engine/Log.h"
#include "engine/sdl/ImageLoader.h"

namespace engine::sdl {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    clear();
}

bool FontCache::ensureTtf() {
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
    if (pixelSize < 1)
        pixelSize = 1;
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    if (!ensureTtf())
        return nullptr;
    // A failure is not kept in fonts_, so a later request tries the file again; unreadable_ only
    // silences the repeated warning.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (f)
        fonts_[key] = f;
    else if (unreadable_.insert(path).second)
        logWarning("font: cannot open %s: %s", path.c_str(), TTF_GetError());
    return f;
}

SurfacePtr FontCache::render(TTF_Font* font, const std::string& text, int wrapWidth, TextAlign align) {
    if (!font || text.empty())
        return nullptr;
    int ttfAlign = align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT;
    // The alignment is state of the shared font, so it is set anew for each rendering.
    TTF_SetFontWrappedAlign(font, ttfAlign);
    SDL_Color white{255, 255, 255, 255};
    SurfacePtr raw(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapWidth > 0 ? wrapWidth : 0));
    return ImageLoader::toRgba(raw.get());
}

void FontCache::clear() {
    if (TTF_WasInit() > 0)
        for (auto& [key, f] : fonts_)
            TTF_CloseFont(f);
    fonts_.clear();
}

} // namespace engine::sdl
