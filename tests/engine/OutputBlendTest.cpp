// A picture held in memory blended straight into the software renderer's window: clear pixels leave
// the window as it was, opaque ones replace it (turned from the picture's red-first order to the
// window's blue-first one), the rest lie within two steps of the exact blend, the four-pixel steps
// give what the pixels left over after them give, and the window's top byte is kept.
#include "engine/sdl/OutputBlend.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

int channelOf(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xffu);
}

TEST(OutputBlend, BlendsEachPixelByItsAlphaInEveryLane) {
    const int count = 259; // steps of four and three pixels left over
    for (const int alpha : {0, 1, 77, 128, 200, 254, 255}) {
        std::vector<std::uint8_t> picture(static_cast<std::size_t>(count) * 4);
        std::vector<std::uint32_t> window(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            picture[at * 4 + 0] = static_cast<std::uint8_t>(i * 37);
            picture[at * 4 + 1] = static_cast<std::uint8_t>(255 - i);
            picture[at * 4 + 2] = static_cast<std::uint8_t>(i * 11 + 5);
            picture[at * 4 + 3] = static_cast<std::uint8_t>(alpha);
            window[at] = static_cast<std::uint32_t>(i * 53 & 0xff) << 24 |
                         static_cast<std::uint32_t>(i * 29 & 0xff) << 16 |
                         static_cast<std::uint32_t>(i * 3 & 0xff) << 8 |
                         static_cast<std::uint32_t>(255 - (i * 7 & 0xff));
        }
        std::vector<std::uint32_t> oneByOne = window, whole = window;
        for (int i = 0; i < count; ++i)
            engine::sdl::OutputBlend::blendRow(&oneByOne[static_cast<std::size_t>(i)],
                                               &picture[static_cast<std::size_t>(i) * 4], 1);
        engine::sdl::OutputBlend::blendRow(whole.data(), picture.data(), count);
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            SCOPED_TRACE("alpha " + std::to_string(alpha) + ", pixel " + std::to_string(i));
            ASSERT_EQ(whole[at], oneByOne[at]);
            ASSERT_EQ(whole[at] >> 24, window[at] >> 24);
            // Red, green, blue of the picture land at bits 16, 8 and 0 of the window's pixel.
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const int s = picture[at * 4 + static_cast<std::size_t>(c)], d = channelOf(window[at], shift);
                const int got = channelOf(whole[at], shift);
                if (alpha == 0)
                    ASSERT_EQ(got, d);
                else if (alpha == 255)
                    ASSERT_EQ(got, s);
                else
                    ASSERT_LE(std::abs(got - static_cast<int>(
                                                 std::lround((s * alpha + d * (255 - alpha)) / 255.0))),
                              2);
            }
        }
    }
}

} // namespace
