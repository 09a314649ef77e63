#pragma once

#include "engine/Image.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::sdl {

// Where a picture drawn with linear filtering can change what lies beneath, and where it hides it
// wholly, as rectangles of texels found once from its alpha. A sample taken anywhere inside texel
// (x, y) mixes only texels of the 3 x 3 block around it (the four nearest texel centres, clamped at the
// edges), at any scale and position, so a texel whose block is all alpha 0 adds nothing under any blend,
// and one whose block is all alpha 255 gives an opaque sample: drawn at full opacity with the normal
// blend, the same pixel as a plain copy. A GPU renderer draws a quad only over the visible pieces,
// and the opaque ones without blending.
//
// The pieces are bands of rows, each cut into runs of columns of one kind. Rows that change from one to
// the next (a curved edge) are grouped kBandRows at a time, so a picture gives tens of pieces, not one
// per row; a run too short to be worth a quad of its own joins the blended run beside it.
class TexelCoverage {
public:
    enum class Kind : std::uint8_t { Clear, Blended, Opaque };
    struct Run {
        int left, right; // texel columns [left, right)
        Kind kind;
        bool operator==(const Run&) const = default;
    };
    struct Band {
        int top, bottom;       // texel rows [top, bottom)
        std::vector<Run> runs; // left to right, no clear runs
    };

    // Of a picture with pixels; one that has none is one blended piece. TexelCoverageBuilder finds
    // the same from the picture's rows.
    static TexelCoverage of(const Image& rgba);

    // Nothing to gain: one blended piece over the whole picture.
    bool isWhole() const { return whole_; }
    bool hasOpaque() const { return hasOpaque_; }
    const std::vector<Band>& bands() const { return bands_; }

    // Calls piece(left, top, right, bottom, kind) for every visible piece inside the texel rectangle
    // [left, right) x [top, bottom), cut to it, top to bottom and left to right.
    using PieceSink = std::function<void(float left, float top, float right, float bottom, Kind kind)>;
    void forEachPiece(float left, float top, float right, float bottom, const PieceSink& piece) const;

    static constexpr int kBandRows = 16;
    static constexpr int kShortestRun = 8; // texels
    static constexpr int kSteadyRows = 4;  // identical rows that make a band of their own

private:
    friend class TexelCoverageBuilder; // which finds the pieces from the rows
    void addBand(int top, int bottom, std::vector<Run> runs);

    std::vector<Band> bands_;
    bool whole_ = true;
    bool hasOpaque_ = false;
};

} // namespace engine::sdl
