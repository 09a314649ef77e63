// The black veil the software renderer applies to the window's pixels in place must scale each
// channel exactly as a blend over black rounds it, on every lane of the four-pixel steps and on the
// pixels left over after them, and keep the byte that is no colour.
#include "engine/sdl/OutputVeil.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::uint32_t expectedDarkened(std::uint32_t pixel, int keep) {
    std::uint32_t out = pixel & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const double channel = static_cast<double>((pixel >> shift) & 0xffu);
        out |= static_cast<std::uint32_t>(std::lround(channel * keep / 255.0)) << shift;
    }
    return out;
}

TEST(OutputVeil, ScalesEveryChannelRoundedAndKeepsTheTopByte) {
    for (const int keep : {0, 1, 45, 105, 128, 254, 255}) {
        // Rows of every length from a part of one step to a few steps and a remainder.
        for (const int count : {1, 3, 4, 7, 9, 258}) {
            std::vector<std::uint32_t> row(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const auto v = static_cast<std::uint32_t>(i * 37 + keep);
                row[static_cast<std::size_t>(i)] =
                    (v * 11 & 0xffu) << 24 | (v & 0xffu) << 16 | (255 - (v & 0xffu)) << 8 | (v * 7 & 0xffu);
            }
            const std::vector<std::uint32_t> original = row;
            engine::sdl::OutputVeil::darkenRow(row.data(), count, static_cast<Uint8>(keep));
            for (int i = 0; i < count; ++i) {
                const auto at = static_cast<std::size_t>(i);
                ASSERT_EQ(row[at], expectedDarkened(original[at], keep))
                    << "keep " << keep << ", pixel " << i << " of " << count;
            }
        }
    }
}

} // namespace
