#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The glyph table of an AngelCode BMFont text file (.fnt): page images, glyph rectangles, kerning.
struct BitmapFontData {
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    int lineHeight = 0;
    int base = 0;
    std::vector<std::string> pages; // file names relative to the .fnt file, by page id
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, int> kernings; // (first << 32 | second) -> amount

    const Glyph* glyph(uint32_t code) const;
    int kerning(uint32_t first, uint32_t second) const;

    // Parses the text format; nullopt with a reason in *error when the text is not a usable font.
    static std::optional<BitmapFontData> parse(std::string_view text, std::string* error = nullptr);
};

} // namespace engine
