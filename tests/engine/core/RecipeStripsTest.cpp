#include "engine/RecipeStrips.h"
#include "engine/Size.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The rows of a picture in memory, failing at a row when asked to.
class RowsOf : public engine::ImageRows {
public:
    explicit RowsOf(const engine::Image& image, int failAt = -1) : image_(image), failAt_(failAt) {}
    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    bool next(std::uint8_t* rgba) override {
        if (next_ == failAt_ || next_ >= image_.height) {
            error_ = "row " + std::to_string(next_) + " is damaged";
            return false;
        }
        std::copy_n(image_.row(next_++), image_.pitch(), rgba);
        return true;
    }
    const std::string& error() const override { return error_; }
    int read() const { return next_; }

private:
    const engine::Image& image_;
    int failAt_;
    int next_ = 0;
    std::string error_;
};

// Noise with clear and half-clear pixels among opaque ones, so that alpha-weighted sampling shows.
engine::Image noise(int width, int height) {
    engine::Image image(width, height);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::uint8_t>(random());
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = i % 12 == 3 ? 0 : i % 12 == 7 ? 128 : 255;
    return image;
}

// Every recipe the background and the pictures use, and their corners: each turn, stretched down
// and up or not at all, cut or not, mixed or not, against the steps made one after another on the
// whole picture.
TEST(RecipeStripsTest, MakesWhatTheRecipeMakesOfTheWholePicture) {
    const engine::Image source = noise(37, 23);
    for (int turns : {0, 1, 2, 3, -1}) {
        const bool sideways = ((turns % 4) + 4) % 2 == 1;
        const int across = sideways ? 23 : 37, down = sideways ? 37 : 23;
        for (engine::Size size : {engine::Size(0, 0), engine::Size(across * 0.6f, down * 0.7f),
                                  engine::Size(across * 1.9f, down * 1.4f), engine::Size(across, down)}) {
            for (engine::PixelCut cut : {engine::PixelCut{}, engine::PixelCut{3, 2, 11, 9}}) {
                for (engine::ColorMix mix : {engine::ColorMix{}, engine::ColorMix{{10, 20, 200}, 90}}) {
                    const engine::ImageRecipe recipe{turns, static_cast<int>(size.width),
                                                     static_cast<int>(size.height), cut, mix};
                    RowsOf rows(source);
                    engine::Image made;
                    std::string error;
                    ASSERT_TRUE(engine::RecipeStrips::read(recipe, rows, made, &error)) << error;
                    // Step by step, each step a picture of its own.
                    const engine::Image expected = engine::mixedToward(
                        engine::cutOut(engine::stretched(engine::quarterTurned(source, turns), recipe.width,
                                                         recipe.height),
                                       cut),
                        mix);
                    ASSERT_EQ(made.width, expected.width) << turns << " " << size.width;
                    ASSERT_EQ(made.height, expected.height) << turns << " " << size.width;
                    EXPECT_EQ(made.pixels, expected.pixels)
                        << "turns " << turns << " size " << size.width << "x" << size.height << " cut "
                        << cut.width << " mix " << int(mix.amount);
                }
            }
        }
    }
}

// Strips cover the result once each, in the order the source's rows allow, and a turned picture
// hands out columns.
TEST(RecipeStripsTest, StripsCoverTheResultOnceEach) {
    const engine::Image source = noise(10, 7);
    for (int turns : {0, 1, 2, 3}) {
        engine::RecipeStrips strips(engine::ImageRecipe{turns, 0, 0, {}, {}}, 10, 7);
        std::vector<int> covered(static_cast<std::size_t>(strips.width() * strips.height()), 0);
        RowsOf rows(source);
        ASSERT_TRUE(strips.run(
            rows, 3,
            [&](const engine::Image& strip, int x, int y) {
                EXPECT_TRUE(turns % 2 == 1 ? strip.height == strips.height() : strip.width == strips.width());
                for (int j = 0; j < strip.height; ++j)
                    for (int i = 0; i < strip.width; ++i)
                        ++covered[static_cast<std::size_t>((y + j) * strips.width() + x + i)];
            },
            nullptr));
        EXPECT_EQ(covered, std::vector<int>(covered.size(), 1)) << turns;
    }
}

TEST(RecipeStripsTest, ADamagedOrResizedSourceFailsWithItsReason) {
    const engine::Image source = noise(10, 7);
    for (int turns : {0, 1}) {
        RowsOf damaged(source, 4);
        engine::Image out;
        std::string error;
        EXPECT_FALSE(
            engine::RecipeStrips::read(engine::ImageRecipe{turns, 0, 0, {}, {}}, damaged, out, &error));
        EXPECT_EQ(error, "row 4 is damaged");
        EXPECT_TRUE(out.empty());
    }
    engine::RecipeStrips strips(engine::ImageRecipe{}, 10, 8);
    RowsOf shorter(source);
    std::string error;
    EXPECT_FALSE(strips.run(
        shorter, 4, [](const engine::Image&, int, int) {}, &error));
    EXPECT_EQ(error, "the picture's size changed");
    EXPECT_EQ(shorter.read(), 0);
}

} // namespace
