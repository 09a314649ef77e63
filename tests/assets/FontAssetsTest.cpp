#include "MediaProbe.h"
#include "engine/BitmapFontData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace fs = std::filesystem;

namespace {

const fs::path fonts = fs::path(VELOOP_ASSETS_DIR) / "fonts";

} // namespace

TEST(FontAssets, TrueTypeFilesOpenAndHoldLettersAndDigits) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* name :
         {"amaranth.ttf", "curse.ttf", "coolvetica.ttf", "arial.ttf", "arial_bold.ttf", "helvetica.ttf"}) {
        SCOPED_TRACE(name);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, (fonts / name).c_str(), 0, &face), 0);
        for (char c : std::string("AZaz09!?"))
            EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u) << c;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

TEST(FontAssets, BitmapFontsParseAndTheirGlyphsLieOnTheirPages) {
    for (const char* name : {"amaranth_bold_shadow", "amaranth_regular_shadow", "amaranth_regular_outline2",
                             "amaranth_regular"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto font = engine::BitmapFontData::parse(
            MediaProbe::readFile((fonts / (std::string(name) + ".fnt")).string()), &error);
        ASSERT_TRUE(font) << error;
        ASSERT_EQ(font->pages.size(), 1u);
        auto page = MediaProbe::pngSize(MediaProbe::readFile((fonts / font->pages[0]).string()));
        ASSERT_TRUE(page) << font->pages[0] << " is missing";
        for (unsigned code = 32; code <= 126; ++code) {
            const auto* g = font->glyph(code);
            ASSERT_NE(g, nullptr) << "no glyph for " << code;
            EXPECT_GT(g->xAdvance, 0) << code;
            EXPECT_LE(g->x + g->width, page->width) << code;
            EXPECT_LE(g->y + g->height, page->height) << code;
            if (code != ' ') {
                EXPECT_GT(g->width * g->height, 0) << code;
            }
        }
        EXPECT_GT(font->lineHeight, font->base / 2);
        EXPECT_GT(font->base, 0);
    }
}
