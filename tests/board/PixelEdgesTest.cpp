#include "board/PixelEdges.h"

#include <gtest/gtest.h>

// The right edge of one tile and the left edge of the next, a little apart either way, land on one
// pixel boundary; edges a pixel or more apart stay apart.
TEST(PixelEdgesTest, EdgesUnderAPixelApartBecomeOne) {
    const PixelEdges edges({10.0f, 53.62f, 53.41f, 97.3f, 96.9f, 140.5f, 140.5f, 183.49f});
    EXPECT_EQ(edges.at(10.0f), 10);
    EXPECT_EQ(edges.at(53.62f), 54) << "the middle of 53.41 and 53.62, not each rounded";
    EXPECT_EQ(edges.at(53.41f), 54);
    EXPECT_EQ(edges.at(97.3f), 97);
    EXPECT_EQ(edges.at(96.9f), 97);
    EXPECT_EQ(edges.at(140.5f), 141);
    EXPECT_EQ(edges.at(183.49f), 183);
    EXPECT_EQ(edges.at(60.6f), 61) << "an edge it was not given: the nearest pixel";
}
