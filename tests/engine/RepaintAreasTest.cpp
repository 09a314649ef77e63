/*
 * Feeds rectangles to the set of areas due for repainting and checks what it keeps. One test
 * throws seeded random batches at it and uses SDL's own intersection calls as the reference; the
 * other walks through empty, outside, clipped and repeated rectangles by hand.
 */
#include "engine/sdl/RepaintAreas.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using engine::sdl::RepaintAreas;

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Whatever is added, the areas cover it (clipped to the output), never overlap, and stay few: each
// pixel is painted once at most, and a draw inside one area lies outside the others.
TEST(RepaintAreasTest, CoverWhatIsAddedWithoutOverlapAndStayFew) {
    const SDL_Rect output{0, 0, 400, 300};
    std::mt19937 random(7);
    // Starts run from -50 to 420 on a 400 by 300 output, so some rectangles cross an edge or miss
    // it entirely, and size 0 gives empty ones.
    std::uniform_int_distribution<int> at(-50, 420), size(0, 90);
    for (int round = 0; round < 200; ++round) {
        RepaintAreas areas(output);
        std::vector<SDL_Rect> added;
        const int count = 1 + round % 20;
        for (int i = 0; i < count; ++i) {
            added.push_back(SDL_Rect{at(random), at(random), size(random), size(random)});
            areas.add(added.back());
        }
        ASSERT_LE(areas.areas().size(), RepaintAreas::kMostAreas);
        for (std::size_t i = 0; i < areas.areas().size(); ++i) {
            EXPECT_TRUE(contains(output, areas.areas()[i]));
            for (std::size_t j = i + 1; j < areas.areas().size(); ++j)
                EXPECT_FALSE(SDL_HasIntersection(&areas.areas()[i], &areas.areas()[j])) << "round " << round;
        }
        // Only the part inside the output has to be held, so rectangles that are empty or wholly
        // outside are skipped here.
        for (const SDL_Rect& rect : added) {
            SDL_Rect inside;
            if (SDL_IntersectRect(&rect, &output, &inside)) {
                EXPECT_TRUE(areas.holds(inside)) << "round " << round;
            }
        }
    }
}

TEST(RepaintAreasTest, EmptyAndOutsideRectanglesAddNothing) {
    RepaintAreas areas(SDL_Rect{0, 0, 100, 100});
    EXPECT_FALSE(areas.add(SDL_Rect{10, 10, 0, 5}));
    EXPECT_FALSE(areas.add(SDL_Rect{120, 10, 20, 20}));
    EXPECT_TRUE(areas.empty());
    EXPECT_TRUE(areas.add(SDL_Rect{90, 90, 40, 40}));
    EXPECT_FALSE(areas.add(SDL_Rect{95, 95, 5, 5})); // already held
    ASSERT_EQ(areas.areas().size(), 1u);
    // Clipping leaves 10 by 10 of the 40 by 40 rectangle: 100 of 10000 pixels.
    EXPECT_DOUBLE_EQ(areas.share(), 0.01);
}

} // namespace
