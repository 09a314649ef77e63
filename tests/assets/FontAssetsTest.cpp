/*
 * Holds the fonts in the assets folder to what the tests here need of them. FreeType must open the
 * TrueType files and find a few sample characters. The bitmap fonts go through
 * MediaProbe::readFile and BitmapFontData::parse, and are then asked for glyphs by code point: one
 * test checks the glyph rectangles against the page picture, the other checks that the text files
 * can be written with them. The tests share only constants, so their order does not matter.
 */
#include "MediaProbe.h"
#include "engine/BitmapFontData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ft2build.h>
#include <set>
#include <vector>
#include FT_FREETYPE_H

namespace fs = std::filesystem;

namespace {

const fs::path fonts = fs::path(VELOOP_ASSETS_DIR) / "fonts";

const char* const bitmapFonts[] = {"amaranth_bold_shadow", "amaranth_regular_shadow",
                                   "amaranth_regular_outline2", "amaranth_regular"};

// The code points of a UTF-8 text; a byte that starts no valid sequence gives U+FFFD, which no font
// here has, so a file saved in another encoding fails the check instead of passing unseen.
std::vector<uint32_t> codePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and the mask below keeps its payload bits. For E2 82 AC
        // the length is 3 and the mask 0x0F, so code goes 0x2, 0x82, 0x20AC.
        const int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // A continuation byte (0x80 to 0xBF) cannot lead. The length test keeps the loop below
        // from reading past the end of a cut-off sequence.
        bool valid = (lead < 0x80 || lead >= 0xC0) && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : 0xFFFD);
        // After a bad byte only that byte is skipped, so a good character right behind it is still
        // decoded.
        i += valid ? length : 1;
    }
    return out;
}

} // namespace

TEST(FontAssets, TrueTypeFilesOpenAndHoldLettersAndDigits) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* name :
         {"amaranth.ttf", "curse.ttf", "coolvetica.ttf", "arial.ttf", "arial_bold.ttf", "helvetica.ttf"}) {
        SCOPED_TRACE(name);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, (fonts / name).c_str(), 0, &face), 0);
        // FreeType gives index 0 for a character the face does not map.
        for (char c : std::string("AZaz09!?"))
            EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u) << c;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

TEST(FontAssets, BitmapFontsParseAndTheirGlyphsLieOnTheirPages) {
    for (const char* name : bitmapFonts) {
        SCOPED_TRACE(name);
        std::string error;
        auto font = engine::BitmapFontData::parse(
            MediaProbe::readFile((fonts / (std::string(name) + ".fnt")).string()), &error);
        ASSERT_TRUE(font) << error;
        // The checks below measure each glyph against pages[0] alone, so they hold only for a font
        // of one page.
        ASSERT_EQ(font->pages.size(), 1u);
        auto page = MediaProbe::pngSize(MediaProbe::readFile((fonts / font->pages[0]).string()));
        ASSERT_TRUE(page) << font->pages[0] << " is missing";
        for (unsigned code = 32; code <= 126; ++code) {
            const auto* g = font->glyph(code);
            ASSERT_NE(g, nullptr) << "no glyph for " << code;
            EXPECT_GT(g->xAdvance, 0) << code;
            EXPECT_LE(g->x + g->width, page->width) << code;
            EXPECT_LE(g->y + g->height, page->height) << code;
            // A space may have an empty rectangle, but it still needs an advance.
            if (code != ' ') {
                EXPECT_GT(g->width * g->height, 0) << code;
            }
        }
        EXPECT_GT(font->lineHeight, font->base / 2);
        EXPECT_GT(font->base, 0);
    }
}

// Pack and page names, achievement titles and the text table all end up in bitmap-font labels.
TEST(FontAssets, BitmapFontsHoldEveryCharacterOfTheGamesTexts) {
    std::set<uint32_t> used;
    for (const char* file :
         {"strings-en.txt", "achievements.txt", "credits.txt", "levels/level_groups.txt"}) {
        const std::string text = MediaProbe::readFile((fs::path(VELOOP_ASSETS_DIR) / file).string());
        // readFile gives an empty text for a file it cannot open; without this check such a file
        // would add no characters and pass.
        ASSERT_FALSE(text.empty()) << file;
        for (uint32_t code : codePoints(text))
            if (code >= ' ')
                used.insert(code);
    }
    for (const char* name : bitmapFonts) {
        SCOPED_TRACE(name);
        auto font = engine::BitmapFontData::parse(
            MediaProbe::readFile((fonts / (std::string(name) + ".fnt")).string()));
        ASSERT_TRUE(font);
        for (uint32_t code : used)
            EXPECT_NE(font->glyph(code), nullptr) << "no glyph for U+" << std::hex << code;
    }
}
