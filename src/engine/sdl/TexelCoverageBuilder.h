#pragma once

#include "engine/sdl/TexelCoverage.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine::sdl {

// A TexelCoverage found from a picture's rows as they are read from the top, holding only the few rows
// a band can still take (TexelCoverage::kBandRows and the rows that tell a steady band, each a byte a
// texel) and never the picture: a font page gives its coverage while it is read a strip at a time.
class TexelCoverageBuilder {
public:
    explicit TexelCoverageBuilder(int width);

    // The next row: width RGBA texels with straight alpha.
    void add(const std::uint8_t* rgba);
    // The coverage of the rows added (at least one).
    TexelCoverage finish();
    // Every texel added has alpha 255.
    bool opaque() const { return opaque_ && rows_ > 0; }

private:
    using Kind = TexelCoverage::Kind;
    using Run = TexelCoverage::Run;
    struct Row {
        std::vector<Kind> kinds;
        std::vector<Run> runs;
    };

    void spread(const std::uint8_t* rgba, int slot);
    void addKinds(int above, int here, int below);
    void makeBands(bool last);
    bool takeSteady(bool last);
    bool takeBand(bool last);
    std::size_t sameFrom(std::size_t at) const;
    std::vector<Kind> combined(std::size_t count) const;
    void drop(std::size_t count);
    static std::vector<Run> runsOf(const Kind* kinds, int width);

    int width_;
    int rows_ = 0;
    bool opaque_ = true;
    // The last three rows, each texel the largest (visible) and smallest (opaque) of it and its
    // neighbours across; row y in slot y % 3.
    std::vector<std::uint8_t> visible_, opaque3_, rowVisible_, rowOpaque_;
    std::deque<Row> waiting_; // kinds found, not yet in a band; the first is row firstWaiting_
    int firstWaiting_ = 0;
    bool steadyOpen_ = false; // a steady band is growing: rows like its runs join it
    int steadyTop_ = 0, steadyBottom_ = 0;
    std::vector<Run> steadyRuns_;
    TexelCoverage coverage_;
};

} // namespace engine::sdl
