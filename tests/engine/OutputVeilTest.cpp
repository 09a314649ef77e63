// The black veil the software renderer applies to the window's pixels in place must darken each
// channel exactly as SDL's blit of a translucent black does (d − ⌈d × alpha / 256⌉), on every lane of
// the four-pixel steps and on the pixels left over after them, and keep the byte that is no colour.
#include "engine/sdl/OutputVeil.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::uint32_t expectedDarkened(std::uint32_t pixel, int alpha) {
    std::uint32_t out = pixel & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel = static_cast<int>((pixel >> shift) & 0xffu);
        const int taken = static_cast<int>(std::ceil(channel * alpha / 256.0));
        out |= static_cast<std::uint32_t>(channel - taken) << shift;
    }
    return out;
}

TEST(OutputVeil, DarkensEveryChannelAsSdlBlendsBlackAndKeepsTheTopByte) {
    for (const int alpha : {0, 1, 45, 128, 150, 210, 254, 255}) {
        // Rows of every length from a part of one step to a few steps and a remainder.
        for (const int count : {1, 3, 4, 7, 9, 258}) {
            std::vector<std::uint32_t> row(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const auto v = static_cast<std::uint32_t>(i * 37 + alpha);
                row[static_cast<std::size_t>(i)] =
                    (v * 11 & 0xffu) << 24 | (v & 0xffu) << 16 | (255 - (v & 0xffu)) << 8 | (v * 7 & 0xffu);
            }
            const std::vector<std::uint32_t> original = row;
            engine::sdl::OutputVeil::darkenRow(row.data(), count, static_cast<Uint8>(alpha));
            for (int i = 0; i < count; ++i) {
                const auto at = static_cast<std::size_t>(i);
                ASSERT_EQ(row[at], expectedDarkened(original[at], alpha))
                    << "alpha " << alpha << ", pixel " << i << " of " << count;
            }
        }
    }
}

} // namespace
