/*
 * Checks partly repainted frames against the same frame painted whole, and gathers the differences
 * in counters that a test reads at the end. The renderer is told to keep its last frame for as
 * long as this object lives, so the harness must outlive it. afterFrame decides which frames count
 * and hands some of them to compare.
 */
#include "RepaintCheck.h"

#include <cstdlib>

namespace testsupport {

RepaintCheck::RepaintCheck(RenderHarness& render, int every) : render_(render), every_(every) {
    render_.renderer().setLastFrameKept(true);
}

RepaintCheck::~RepaintCheck() {
    render_.renderer().setLastFrameKept(false);
}

void RepaintCheck::afterFrame() {
    const std::uint64_t painted = render_.renderer().frameCount();
    if (painted == lastFrame_)
        return;
    lastFrame_ = painted;
    ++frame_;
    if (render_.renderer().repaintedShare() < 0.5)
        ++mostlyLeft_;
    // With every_ at 3, frames 3, 6 and 9 are compared; every_ must not be 0, as it divides here.
    if (frame_ % every_ == 0)
        compare();
}

void RepaintCheck::compare() {
    engine::sdl::SdlRenderer& renderer = render_.renderer();
    // This capture has to come before the whole repaint, which goes through the same renderer.
    engine::sdl::SurfacePtr painted = renderer.capture();
    engine::sdl::SurfacePtr wholeFrame = renderer.repaintLastFrameWhole() ? renderer.capture() : nullptr;
    const SDL_Surface* whole = wholeFrame.get();
    // A missing or differently sized picture counts as a pixel off, so a test that expects none
    // fails instead of passing unchecked.
    if (!painted || !whole || painted->w != whole->w || painted->h != whole->h) {
        ++pixelsOff_;
        if (firstOff_.empty())
            firstOff_ = "frame " + std::to_string(frame_) + ": no picture to compare";
        return;
    }
    ++compared_;
    for (int y = 0; y < whole->h; ++y) {
        const auto* a = static_cast<const Uint8*>(painted->pixels) + y * painted->pitch;
        const auto* b = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
        // Alpha is left out, and the break counts a pixel once however many of its channels
        // differ.
        for (int x = 0; x < whole->w; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[x * 4 + c] - b[x * 4 + c]) > kTolerance) {
                    if (pixelsOff_++ == 0)
                        firstOff_ = "frame " + std::to_string(frame_) + " at (" + std::to_string(x) + ", " +
                                    std::to_string(y) + " from the top): " + std::to_string(a[x * 4 + c]) +
                                    " painted, " + std::to_string(b[x * 4 + c]) + " whole";
                    break;
                }
    }
}

} // namespace testsupport
