#include "engine/sdl/TexelCoverage.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// Each texel of a row becomes the largest (or the smallest) of itself and its neighbours, the row cut
// at the picture's edges as clamping repeats the edge texels. Plain loops, which the compiler turns
// into vector code.
template <typename Pick>
void spreadAcross(const std::uint8_t* in, std::uint8_t* to, std::size_t width, Pick pick) {
    to[0] = pick(in[0], in[width > 1 ? 1 : 0]);
    for (std::size_t x = 1; x + 1 < width; ++x)
        to[x] = pick(pick(in[x - 1], in[x]), in[x + 1]);
    if (width > 1)
        to[width - 1] = pick(in[width - 2], in[width - 1]);
}

const auto largest = [](std::uint8_t a, std::uint8_t b) { return a > b ? a : b; };
const auto smallest = [](std::uint8_t a, std::uint8_t b) { return a < b ? a : b; };

} // namespace

// Row by row over the 3 x 3 blocks, keeping the three rows spread across that a row's blocks take, so
// a large picture needs one byte a texel besides its pixels, for a few milliseconds once.
std::vector<TexelCoverage::Kind> TexelCoverage::kindsOfTexels(const Image& rgba) {
    const std::size_t w = static_cast<std::size_t>(rgba.width);
    const int h = rgba.height;
    std::vector<std::uint8_t> visible(3 * w), opaque(3 * w), rowVisible(w), rowOpaque(w);
    auto spreadRow = [&](int y) {
        const std::uint8_t* pixels = rgba.row(y);
        for (std::size_t x = 0; x < w; ++x) {
            rowVisible[x] = pixels[x * 4 + 3] != 0;
            rowOpaque[x] = pixels[x * 4 + 3] == 255;
        }
        const std::size_t slot = static_cast<std::size_t>(y % 3) * w;
        spreadAcross(rowVisible.data(), visible.data() + slot, w, largest);
        spreadAcross(rowOpaque.data(), opaque.data() + slot, w, smallest);
    };
    auto slotOf = [&](int y) { return static_cast<std::size_t>(std::clamp(y, 0, h - 1) % 3) * w; };
    std::vector<Kind> kinds(w * static_cast<std::size_t>(h));
    spreadRow(0);
    if (h > 1)
        spreadRow(1);
    for (int y = 0; y < h; ++y) {
        if (y >= 1 && y + 1 < h)
            spreadRow(y + 1); // into the slot of row y - 2, no longer needed
        const std::size_t above = slotOf(y - 1), here = slotOf(y), below = slotOf(y + 1);
        Kind* to = kinds.data() + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const bool anyVisible = visible[above + x] | visible[here + x] | visible[below + x];
            const bool allOpaque = opaque[above + x] & opaque[here + x] & opaque[below + x];
            to[x] = allOpaque ? Kind::Opaque : anyVisible ? Kind::Blended : Kind::Clear;
        }
    }
    return kinds;
}

// A clear or opaque run shorter than kShortestRun is blended instead, unless it is clear at an end of
// the row (nothing beside it to join).
std::vector<TexelCoverage::Run> TexelCoverage::runsOf(const Kind* kinds, int width) {
    std::vector<Run> raw;
    for (int x = 0; x < width;) {
        int end = x + 1;
        while (end < width && kinds[end] == kinds[x])
            ++end;
        raw.push_back(Run{x, end, kinds[x]});
        x = end;
    }
    std::vector<Run> runs;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        Run run = raw[i];
        const bool atEnd = i == 0 || i + 1 == raw.size();
        if (run.kind != Kind::Blended && run.right - run.left < kShortestRun &&
            !(run.kind == Kind::Clear && atEnd))
            run.kind = Kind::Blended;
        if (!runs.empty() && runs.back().kind == run.kind)
            runs.back().right = run.right;
        else
            runs.push_back(run);
    }
    return runs;
}

std::vector<TexelCoverage::Kind> TexelCoverage::combinedRows(const std::vector<Kind>& kinds, int width,
                                                             int top, int bottom) {
    std::vector<Kind> row(kinds.begin() + static_cast<std::ptrdiff_t>(top) * width,
                          kinds.begin() + static_cast<std::ptrdiff_t>(top + 1) * width);
    for (int y = top + 1; y < bottom; ++y) {
        const Kind* other = kinds.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            if (row[static_cast<std::size_t>(x)] != other[x])
                row[static_cast<std::size_t>(x)] = Kind::Blended;
    }
    return row;
}

void TexelCoverage::addBand(int top, int bottom, std::vector<Run> runs) {
    std::erase_if(runs, [](const Run& r) { return r.kind == Kind::Clear; });
    if (runs.empty())
        return;
    for (const Run& r : runs)
        hasOpaque_ = hasOpaque_ || r.kind == Kind::Opaque;
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().runs == runs)
        bands_.back().bottom = bottom;
    else
        bands_.push_back(Band{top, bottom, std::move(runs)});
}

TexelCoverage TexelCoverage::of(const Image& rgba) {
    TexelCoverage coverage;
    const int w = rgba.width, h = rgba.height;
    if (!rgba.hasPixels()) {
        coverage.bands_.push_back(Band{0, std::max(h, 0), {Run{0, std::max(w, 0), Kind::Blended}}});
        return coverage;
    }
    const std::vector<Kind> kinds = kindsOfTexels(rgba);
    std::vector<std::vector<Run>> rowRuns(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        rowRuns[static_cast<std::size_t>(y)] = runsOf(kinds.data() + static_cast<std::ptrdiff_t>(y) * w, w);
    // The first row after y whose runs differ from y's.
    auto sameUntil = [&](int y) {
        int end = y + 1;
        while (end < h && rowRuns[static_cast<std::size_t>(end)] == rowRuns[static_cast<std::size_t>(y)])
            ++end;
        return end;
    };
    for (int y = 0; y < h;) {
        const int steadyEnd = sameUntil(y);
        if (steadyEnd - y >= kSteadyRows) {
            coverage.addBand(y, steadyEnd, rowRuns[static_cast<std::size_t>(y)]);
            y = steadyEnd;
            continue;
        }
        int end = steadyEnd;
        while (end < h && end - y < kBandRows) {
            const int next = sameUntil(end);
            if (next - end >= kSteadyRows)
                break;
            end = std::min(next, y + kBandRows);
        }
        coverage.addBand(y, end, runsOf(combinedRows(kinds, w, y, end).data(), w));
        y = end;
    }
    const auto& bands = coverage.bands_;
    coverage.whole_ = bands.size() == 1 && bands[0].top == 0 && bands[0].bottom == h &&
                      bands[0].runs.size() == 1 && bands[0].runs[0] == Run{0, w, Kind::Blended};
    return coverage;
}

void TexelCoverage::forEachPiece(float left, float top, float right, float bottom,
                                 const PieceSink& piece) const {
    auto band = std::partition_point(bands_.begin(), bands_.end(),
                                     [&](const Band& b) { return static_cast<float>(b.bottom) <= top; });
    for (; band != bands_.end() && static_cast<float>(band->top) < bottom; ++band) {
        const float y0 = std::max(static_cast<float>(band->top), top);
        const float y1 = std::min(static_cast<float>(band->bottom), bottom);
        for (const Run& run : band->runs) {
            const float x0 = std::max(static_cast<float>(run.left), left);
            const float x1 = std::min(static_cast<float>(run.right), right);
            if (x1 > x0 && y1 > y0)
                piece(x0, y0, x1, y1, run.kind);
        }
    }
}

} // namespace engine::sdl
