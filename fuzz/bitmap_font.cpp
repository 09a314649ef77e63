// Feeds arbitrary bytes to the bitmap font (.fnt) reader. A font it accepts must be one the labels
// can draw without a check of their own: a line height, and every glyph on a page that exists and
// has a file, with a rectangle of no negative size.
#include "engine/BitmapFontData.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::BitmapFontData> font = engine::BitmapFontData::parse(text, &error);
    if (!font) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (font->lineHeight <= 0 || font->pages.empty())
        std::abort();
    for (const auto& [code, glyph] : font->glyphs) {
        if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= font->pages.size() ||
            font->pages[static_cast<std::size_t>(glyph.page)].empty() || glyph.width < 0 ||
            glyph.height < 0 || font->glyph(code) != &glyph)
            std::abort();
    }
    return 0;
}
