#pragma once

#include "RenderHarness.h"

#include <cstdint>
#include <string>

namespace testsupport {

// Lets the frames of a run be painted only where they changed, as the program paints them, and every
// few frames holds the picture that left against the same draws painted whole (the scene is not drawn
// again: some nodes change as they draw). Frames left partly unpainted for a few frames in a row are
// compared, so what an unpainted part keeps too long shows.
class RepaintCheck {
public:
    // Channels may differ by up to kTolerance: a part left unpainted keeps a picture as it was drawn
    // before its kept copy existed (a screen's first frames), stretched and faded by SDL's other
    // blitters, which round differently.
    static constexpr int kTolerance = 4;

    explicit RepaintCheck(RenderHarness& render, int every = 3);
    ~RepaintCheck();
    // After every tick of the director; a tick that drew no frame is passed over.
    void afterFrame();

    int framesCompared() const { return compared_; }
    // Frames that painted under half of the window.
    int framesMostlyLeft() const { return mostlyLeft_; }
    long pixelsOff() const { return pixelsOff_; }
    // The first frame with pixels off, and where: empty when there is none.
    const std::string& firstOff() const { return firstOff_; }

private:
    void compare();

    RenderHarness& render_;
    int every_;
    int frame_ = 0;
    std::uint64_t lastFrame_ = 0;
    int compared_ = 0;
    int mostlyLeft_ = 0;
    long pixelsOff_ = 0;
    std::string firstOff_;
};

} // namespace testsupport
