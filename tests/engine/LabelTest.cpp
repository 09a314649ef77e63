/*
 * Checks how font descriptions are parsed and how bitmap and TrueType labels measure, lay out and
 * draw text. The parser tests pass text straight in, while the bitmap label tests load a tiny
 * fixture font whose advances can be added up by hand. The TrueType tests mostly compare one label
 * with another, so few font metrics are written down, and they read a render counter to see when a
 * picture is made again. Tests of missing or damaged fonts capture the log, because creating such
 * a label still returns an object that can be measured.
 */
#include "../support/RenderHarness.h"

#include "engine/BitmapFontData.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/TtfLabel.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The source directory comes in from the build, so the fixtures are found whatever directory the
// tests run in.
const std::string kFixtures = std::string(VELOOP_SOURCE_DIR) + "/tests/engine/fixtures/";
const std::string kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// The sink holds a pointer to this object, so the destructor must clear it before the lines go
// away. There is one sink at a time: ending one capture also ends any other that is still alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // Counts lines, not occurrences: a line that names the part twice adds one.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(part) != std::string::npos;
        return n;
    }
};

} // namespace

TEST(BitmapFontData, ReadsGlyphsPagesAndKerning) {
    std::string error;
    // One line ends in CR LF and the page name holds a space inside its quotes, so the parser must
    // drop the carriage return and must not split fields at every blank.
    auto font = engine::BitmapFontData::parse("common lineHeight=8 base=6\n"
                                              "page id=0 file=\"a b.png\"\r\n"
                                              "char id=65 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=2 "
                                              "xadvance=5 page=0\n"
                                              "kerning first=65 second=66 amount=-2\n",
                                              &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->lineHeight, 8);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0], "a b.png");
    const auto* a = font->glyph('A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(a->height, 4);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->xAdvance, 5);
    EXPECT_EQ(font->kerning('A', 'B'), -2);
    // Kerning belongs to an ordered pair. B before A was never given, so it counts as 0 and not as
    // an error.
    EXPECT_EQ(font->kerning('B', 'A'), 0);
    EXPECT_EQ(font->glyph('Z'), nullptr);
}

TEST(BitmapFontData, RejectsFilesThatCannotBeDrawn) {
    const char* bad[] = {
        "",
        "page id=0 file=\"x.png\"\nchar id=65 width=1 height=1\n",              // no common line
        "common lineHeight=8\nchar id=65 width=1 height=1\n",                   // no page
        "common lineHeight=8\npage id=0 file=\"x.png\"\nchar id=65 page=3\n",   // missing page
        "common lineHeight=8\npage id=0 file=\"x.png\"\nchar id=65 width=-4\n", // negative size
        "common lineHeight=8\npage id=0 file=\"x.png\"\nchar x=1\n",            // no id
        "common lineHeight=0\npage id=0 file=\"x.png\"\n",                      // no line height
        "common lineHeight=8\npage id=999999999999999999999 file=\"x.png\"\n",  // absurd page id
    };
    for (const char* text : bad) {
        // A fresh string for each text, so that a message left by the one before cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(engine::BitmapFontData::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(BitmapFontLabel, LaysOutLinesWithKerningAndAlignment) {
    auto label =
        engine::BitmapFontLabel::create("AB\nA", kFixtures + "tiny.fnt", 0, engine::TextHAlignment::Center);
    // Without the fixture there would be no glyphs to index below, so the test stops here.
    ASSERT_TRUE(label->getFont());
    // A advances 5, B 6, the pair kerns by -1.
    EXPECT_EQ(label->getContentSize(), engine::Size(10, 16));
    EXPECT_EQ(label->lineCount(), 2);
    const auto& g = label->glyphs();
    // The line break takes part in the layout but leaves no glyph, so the four characters give
    // three.
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].rect, engine::Rect(0, 9, 4, 6)); // top line: y = 16 - yoffset 1 - height 6
    EXPECT_EQ(g[1].rect, engine::Rect(5, 9, 4, 6)); // pen 5 - 1 kerning + xoffset 1
    EXPECT_EQ(g[1].texel, engine::Rect(4, 0, 4, 6));
    // The lone A is 5 wide in a label 10 wide, so it starts at (10 - 5) / 2 = 2.5. Its line spans
    // 0 to 8, which puts it at y = 8 - 1 - 6 = 1.
    EXPECT_EQ(g[2].rect, engine::Rect(2.5f, 1, 4, 6)); // second line centred in the widest

    label->setString("A A A");
    EXPECT_EQ(label->lineCount(), 1);
    // Two A's need more than 8, so each gets a line of its own. The label then reports the width
    // it was given, 8, and not the 5 its widest line takes, and three lines of 8 make 24.
    label->setWidth(8);
    EXPECT_EQ(label->lineCount(), 3);
    EXPECT_EQ(label->getContentSize(), engine::Size(8, 24));
}

// The fixture's U+FFFD advances 7, A 5: the width tells how many replacement glyphs were laid out.
TEST(BitmapFontLabel, EachBrokenSequenceShowsAsOneReplacementGlyph) {
    struct Case {
        const char* name;
        const char* text;
        float width;
    };
    // A width is 5 + 7 for each replacement. A truncated but so far valid sequence is replaced as
    // a whole (12), while in a sequence that could never be valid every byte is replaced: two
    // bytes give 19, three give 26 and four give 33.
    const Case cases[] = {
        {"the replacement character itself", "A\xEF\xBF\xBD", 12},
        {"truncated three-byte sequence", "A\xE2\x82", 12},
        {"stray continuation byte", "A\x80", 12},
        {"overlong NUL", "A\xC0\x80", 19},
        {"encoded surrogate", "A\xED\xA0\x80", 26},
        {"above U+10FFFF", "A\xF4\x90\x80\x80", 33},
    };
    for (const Case& c : cases) {
        auto label = engine::BitmapFontLabel::create(c.text, kFixtures + "tiny.fnt");
        ASSERT_TRUE(label->getFont());
        EXPECT_EQ(label->getContentSize().width, c.width) << c.name;
    }
}

TEST(BitmapFontLabel, MissingFontDrawsNothingAndSaysSoOnce) {
    // Installed before the first label, whose attempt to load the font is the one that logs. The
    // second label asks for the same file and must stay quiet.
    LogCapture log;
    auto a = engine::BitmapFontLabel::create("A", kFixtures + "absent.fnt");
    auto b = engine::BitmapFontLabel::create("B", kFixtures + "absent.fnt");
    EXPECT_EQ(a->getContentSize(), engine::Size());
    EXPECT_FALSE(b->getFont());
    EXPECT_EQ(log.count("absent.fnt"), 1);
}

TEST(BitmapFontLabel, GlyphsAreTintedByTheLabelColour) {
    engine::Director::reset();
    testsupport::RenderHarness h(60, 60);
    ASSERT_TRUE(h.ok()) << h.error();
    auto root = engine::Node::create();
    root->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), engine::Size(60, 60)));
    auto label = engine::BitmapFontLabel::create("AB", kFixtures + "tiny.fnt");
    label->setScale(4);
    label->setPosition(30, 30);
    label->setColor(engine::Color3B(0, 255, 0));
    root->addChild(label);
    h.draw(root);
    // Node space (2, 4) is inside glyph A (white in the page), (7, 4) inside B (red in the page).
    auto worldX = [](float x) { return static_cast<int>(30 + (x - 5) * 4); };
    const int worldY = 30;
    // The label is 10 wide, centred on x = 30 and scaled by 4, so node x 2 lands at 30 + (2 - 5) *
    // 4 = 18 and x 7 at 38. White times the green tint is green; red times green leaves no
    // channel.
    engine::Color4B a = h.pixel(worldX(2), worldY), b = h.pixel(worldX(7), worldY);
    EXPECT_EQ(a, engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(b, engine::Color4B(0, 0, 0, 255)); // red × green tint
    engine::Director::reset();
}

TEST(TtfLabel, WrapsInsideItsBoxAndGrowsDownward) {
    const std::string text = "A rather long sentence that cannot fit on one line of two hundred pixels";
    auto line = engine::TtfLabel::create("A", kSans, 30);
    auto free = engine::TtfLabel::create(text, kSans, 30);
    auto boxed =
        engine::TtfLabel::create(text, kSans, 30, engine::Size(200, 0), engine::TextHAlignment::Left);
    const float lineHeight = line->getContentSize().height;
    // A line height near zero would let the comparisons with its multiples below pass without
    // proving anything.
    ASSERT_GT(lineHeight, 20);
    EXPECT_GT(free->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(free->getContentSize().height, lineHeight);
    EXPECT_FLOAT_EQ(boxed->getContentSize().width, 200);
    // The box height of 0 sets no limit, so the wrapped text decides how tall the label gets.
    EXPECT_GE(boxed->getContentSize().height, 3 * lineHeight);
    EXPECT_EQ(boxed->getTexture()->pixelsWide(), 200);

    auto twoLines = engine::TtfLabel::create("One\nTwo", kSans, 30);
    // Two lines together may come out up to 2 pixels shorter than two labels of one line each.
    EXPECT_GE(twoLines->getContentSize().height, 2 * lineHeight - 2);
    auto fixedBox = engine::TtfLabel::create("x", kSans, 30, engine::Size(120, 90));
    EXPECT_EQ(fixedBox->getContentSize(), engine::Size(120, 90));
    auto empty = engine::TtfLabel::create("", kSans, 30, engine::Size(120, 0));
    EXPECT_EQ(empty->getContentSize(), engine::Size(120, 0));
}

// A box exactly as wide as a line: the line stays whole with more lines under it, a blank line keeps
// a line's height and a break at the very end adds none.
TEST(TtfLabel, ALineAsWideAsItsBoxStaysWholeWhenMoreLinesFollow) {
    const std::string first = "is available. Update now";
    // Taken from the texture of an unwrapped label, so the box has not one pixel to spare. A wrap
    // test that is off by one would break the line and add a line's height.
    const int width = engine::TtfLabel::create(first, kSans, 43)->getTexture()->pixelsWide();
    const float lineHeight = engine::TtfLabel::create("A", kSans, 43)->getContentSize().height;
    struct Case {
        std::string text;
        int lines;
    };
    for (const Case& c : {Case{first + "\nfor the latest boards", 2}, Case{first + "\n\nand fixes.\n", 3},
                          Case{"\n" + first, 2}}) {
        auto label =
            engine::TtfLabel::create(c.text, kSans, 43, engine::Size(width, 0), engine::TextHAlignment::Left);
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.lines * lineHeight) << c.text;
        EXPECT_EQ(label->getTexture()->pixelsWide(), width) << c.text;
    }

    // No alignment is passed here, so this also checks that centring is the default.
    auto centred = engine::TtfLabel::create(first + "\nnow", kSans, 43, engine::Size(width, 0));
    const engine::Image& picture = centred->getTexture()->image();
    ASSERT_TRUE(picture.hasPixels());
    // Starting values that any visible pixel replaces. If the second line were blank, right would
    // stay below left and the assertion after the loop would stop the test.
    int left = width, right = -1;
    // Rows count from the top, so starting one line height down skips the first line, which fills
    // the full width and would hide where the second one sits.
    for (int y = static_cast<int>(lineHeight); y < picture.height; ++y)
        for (int x = 0; x < width; ++x)
            if (picture.row(y)[x * 4 + 3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "the second line shows";
    // Compares the clear columns on both sides: in a width of 100, ink from 30 to 69 leaves 30 on
    // the left and 99 - 69 = 30 on the right.
    EXPECT_NEAR(left, width - 1 - right, 3) << "a short line is centred across the box";
}

TEST(TtfLabel, RendersAgainOnlyWhenTheTextOrItsLookChanges) {
    auto label = engine::TtfLabel::create("Score", kSans, 24);
    int renders = label->renderCount();
    label->setString("Score");
    // Colour and opacity are not part of the rendered picture, so changing them must not cost a
    // new one.
    label->setColor(engine::Color3B(255, 0, 0));
    label->setOpacity(100);
    EXPECT_EQ(label->renderCount(), renders);
    float width = label->getContentSize().width;
    label->setString("Score: 1000");
    EXPECT_EQ(label->renderCount(), renders + 1);
    EXPECT_GT(label->getContentSize().width, width);
    label->setFontSize(48);
    EXPECT_EQ(label->renderCount(), renders + 2);

    // Vertical placement inside the box does not change the picture.
    label->setDimensions(engine::Size(0, 200));
    label->setVerticalAlignment(engine::TextVAlignment::Bottom);
    EXPECT_EQ(label->renderCount(), renders + 2);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 200);
    // A width does change the picture, since it decides where lines wrap and align, so this one
    // renders again.
    label->setDimensions(engine::Size(300, 200));
    EXPECT_EQ(label->renderCount(), renders + 3);
}

TEST(TtfLabel, UnknownFontFallsBackAndIsReportedOnce) {
    LogCapture log;
    auto a = engine::TtfLabel::create("Hello", "NoSuchFamily", 24);
    auto b = engine::TtfLabel::create("Again", "NoSuchFamily", 24);
    EXPECT_GT(a->getContentSize().width, 0);
    EXPECT_GT(b->getContentSize().width, 0);
    EXPECT_EQ(log.count("NoSuchFamily"), 1);
}

TEST(TtfLabel, DamagedFontFileFallsBackAndIsReportedOnce) {
    const std::string damaged = testing::TempDir() + "damaged_font.ttf";
    {
        // The block closes the file, and so writes it out, before a label opens it. The text
        // starts with the signature of an OpenType font, so a look at the first four bytes alone
        // would accept it.
        std::ofstream out(damaged, std::ios::binary);
        out << "OTTO, then nothing a font needs";
    }
    LogCapture log;
    auto a = engine::TtfLabel::create("Hello", damaged, 24);
    auto b = engine::TtfLabel::create("Again", damaged, 24);
    EXPECT_GT(a->getContentSize().width, 0);
    EXPECT_GT(b->getContentSize().height, 0);
    EXPECT_EQ(log.count("damaged_font.ttf"), 1);
}
