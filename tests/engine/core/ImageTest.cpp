/*
 * Checks the picture operations (quarter turns, cuts, stretching) and the recipe that runs them
 * together. Small pictures with known bytes go in, and the resulting size and bytes are compared
 * exactly. Pixels take four bytes each with red first, in rows from the top. Pictures built with a
 * false third argument have a size but no pixels, and the operations must still work out the new
 * size for them.
 */
#include "engine/Image.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A 3 x 2 picture whose pixels are numbered 1 to 6 in the red channel, rows from the top.
engine::Image numbered() {
    engine::Image image(3, 2);
    for (int i = 0; i < 6; ++i)
        image.pixels[static_cast<std::size_t>(i) * 4] = static_cast<std::uint8_t>(i + 1);
    return image;
}

// Takes the first byte of each group of four, so numbered() gives 1 to 6 and a result can be
// compared as a plain list of pixel numbers.
std::vector<int> reds(const engine::Image& image) {
    std::vector<int> out;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        out.push_back(image.pixels[i]);
    return out;
}

// Turn counts outside 0 to 3 wrap around: -1 gives the same picture as 3, and 5 the same as 1.
TEST(ImageTest, QuarterTurnsClockwise) {
    struct Case {
        int turns, width;
        std::vector<int> rows;
    };
    // 1 2 3      clockwise once: 4 1     twice: 6 5 4     three times: 3 6
    // 4 5 6                      5 2            3 2 1                  2 5
    //                            6 3                                   1 4
    for (const Case& c :
         {Case{0, 3, {1, 2, 3, 4, 5, 6}}, Case{1, 2, {4, 1, 5, 2, 6, 3}}, Case{2, 3, {6, 5, 4, 3, 2, 1}},
          Case{3, 2, {3, 6, 2, 5, 1, 4}}, Case{-1, 2, {3, 6, 2, 5, 1, 4}}, Case{5, 2, {4, 1, 5, 2, 6, 3}}}) {
        const engine::Image turned = engine::quarterTurned(numbered(), c.turns);
        EXPECT_EQ(turned.width, c.width) << c.turns;
        // A turn keeps all six pixels, so the height follows from the width: 2 wide means 3 high.
        EXPECT_EQ(turned.height, 6 / c.width) << c.turns;
        EXPECT_EQ(reds(turned), c.rows) << c.turns;
    }
}

TEST(ImageTest, ACutKeepsThePixelsInsideItClippedToThePicture) {
    struct Case {
        engine::PixelCut cut;
        int width;
        std::vector<int> rows;
    };
    // A cut is x, y, width, height. {2, 1, 5, 5} runs past the right and bottom edges and leaves
    // only pixel 6; an all-zero cut means no cut; {-1, -1, 9, 9} covers more than the picture and
    // keeps it whole.
    for (const Case& c :
         {Case{{1, 0, 2, 2}, 2, {2, 3, 5, 6}}, Case{{2, 1, 5, 5}, 1, {6}},
          Case{{0, 0, 0, 0}, 3, {1, 2, 3, 4, 5, 6}}, Case{{-1, -1, 9, 9}, 3, {1, 2, 3, 4, 5, 6}}}) {
        const engine::Image cut = engine::cutOut(numbered(), c.cut);
        EXPECT_EQ(cut.width, c.width) << c.cut.x << "," << c.cut.y;
        EXPECT_EQ(reds(cut), c.rows) << c.cut.x << "," << c.cut.y;
    }
    const engine::Image sizeOnly = engine::cutOut(engine::Image(3, 2, false), {1, 1, 2, 1});
    EXPECT_EQ(sizeOnly.width, 2);
    EXPECT_EQ(sizeOnly.height, 1);
    EXPECT_FALSE(sizeOnly.hasPixels());
}

TEST(ImageTest, APictureWithoutPixelsTurnsItsSizeOnly) {
    const engine::Image turned = engine::quarterTurned(engine::Image(3, 2, false), 1);
    EXPECT_EQ(turned.width, 2);
    EXPECT_EQ(turned.height, 3);
    EXPECT_FALSE(turned.hasPixels());
}

// Stretching samples at pixel centres: a pixel's share of its neighbour is how far past its centre
// it lies; a transparent neighbour lends its weight to alpha only, never its colour.
TEST(ImageTest, StretchingBlendsNeighboursByDistanceAndTransparentOnesLendNoColour) {
    auto pair = [](engine::Color4B left, engine::Color4B right) {
        engine::Image image(2, 1);
        for (int c = 0; c < 4; ++c) {
            // Walks from r through the four channels, which relies on Color4B holding r, g, b and
            // a as consecutive bytes.
            image.pixels[static_cast<std::size_t>(c)] = (&left.r)[c];
            image.pixels[static_cast<std::size_t>(4 + c)] = (&right.r)[c];
        }
        return image;
    };
    // The four new centres lie at -0.25, 0.25, 0.75 and 1.25 in source pixels. The outer two take
    // the edge pixel unchanged; at 0.25 red is 0.75 * 255 = 191 and blue 0.25 * 255 = 64.
    const engine::Image opaque = engine::stretched(pair({255, 0, 0, 255}, {0, 0, 255, 255}), 4, 1);
    EXPECT_EQ(opaque.pixels,
              (std::vector<std::uint8_t>{255, 0, 0, 255, 191, 0, 64, 255, 64, 0, 191, 255, 0, 0, 255, 255}));
    // Alpha falls 255, 191, 64, 0 while the colour stays full red. The last pixel has no weight at
    // all, so its green becomes 0 as well.
    const engine::Image fading = engine::stretched(pair({255, 0, 0, 255}, {0, 255, 0, 0}), 4, 1);
    EXPECT_EQ(fading.pixels,
              (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 191, 255, 0, 0, 64, 0, 0, 0, 0}));
    const engine::Image sizeOnly = engine::stretched(engine::Image(3, 2, false), 6, 5);
    EXPECT_EQ(sizeOnly.width, 6);
    EXPECT_EQ(sizeOnly.height, 5);
    EXPECT_FALSE(sizeOnly.hasPixels());
}

// The recipe turns and stretches in one pass: the pixels of turning first and stretching the turned
// picture, for every turn, growing and shrinking, with the cut and the colour mix after.
TEST(ImageTest, ARecipeTurnsAndStretchesAsTheTwoStepsInTurn) {
    // Unequal sides make a mix-up of width and height show. The bytes wrap past 255: byte 7 is 7 *
    // 37 + 90 = 349, stored as 93.
    engine::Image picture(7, 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>(i * 37 + (i % 4 == 3 ? 90 : 0));
    engine::ImageRecipe recipe;
    recipe.mix = engine::ColorMix{engine::Color3B(10, 200, 30), 60};
    // Fits inside the smallest target, 3 x 2, so the result is 2 x 2 in every round.
    recipe.cut = engine::PixelCut{1, 0, 2, 2};
    for (int turns : {0, 1, 2, 3, -1})
        for (auto [width, height] : {std::pair{11, 9}, std::pair{3, 2}, std::pair{4, 7}}) {
            // Width and height are the size after the turn and before the cut. For odd turns the 7
            // x 4 picture becomes 4 x 7, so the last target then needs no stretching.
            recipe.quarterTurns = turns;
            recipe.width = width;
            recipe.height = height;
            const engine::Image expected = engine::mixedToward(
                engine::cutOut(engine::stretched(engine::quarterTurned(picture, turns), width, height),
                               recipe.cut),
                recipe.mix);
            const engine::Image made = recipe.applyTo(picture);
            EXPECT_EQ(made.width, 2);
            EXPECT_EQ(made.height, 2);
            EXPECT_EQ(made.pixels, expected.pixels) << turns << " " << width << "x" << height;
        }
    // With no cut set, the recipe's width is the width of the result.
    engine::ImageRecipe sizing;
    sizing.quarterTurns = 1;
    sizing.width = 5;
    sizing.height = 6;
    const engine::Image sizeOnly = sizing.applyTo(engine::Image(7, 4, false));
    EXPECT_EQ(sizeOnly.width, 5);
    EXPECT_FALSE(sizeOnly.hasPixels());
}

} // namespace
