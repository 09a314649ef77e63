#include "engine/sdl/TexelCoverage.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// Each texel becomes the largest (or the smallest) of the 3 x 3 block around it, the block cut at the
// picture's edges as clamping repeats the edge texels. Plain loops over rows, which the compiler turns
// into vector code: a large picture takes a few milliseconds once.
template <typename Pick>
std::vector<std::uint8_t> spread(const std::vector<std::uint8_t>& plane, int width, int height, Pick pick) {
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> across(plane.size()), out(plane.size());
    for (std::size_t row = 0; row < plane.size(); row += w) {
        const std::uint8_t* in = plane.data() + row;
        std::uint8_t* to = across.data() + row;
        to[0] = pick(in[0], in[w > 1 ? 1 : 0]);
        for (std::size_t x = 1; x + 1 < w; ++x)
            to[x] = pick(pick(in[x - 1], in[x]), in[x + 1]);
        if (w > 1)
            to[w - 1] = pick(in[w - 2], in[w - 1]);
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* above = across.data() + static_cast<std::size_t>(std::max(0, y - 1)) * w;
        const std::uint8_t* here = across.data() + static_cast<std::size_t>(y) * w;
        const std::uint8_t* below = across.data() + static_cast<std::size_t>(std::min(height - 1, y + 1)) * w;
        std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x)
            to[x] = pick(pick(above[x], here[x]), below[x]);
    }
    return out;
}

const auto largest = [](std::uint8_t a, std::uint8_t b) { return a > b ? a : b; };
const auto smallest = [](std::uint8_t a, std::uint8_t b) { return a < b ? a : b; };

} // namespace

std::vector<TexelCoverage::Kind> TexelCoverage::kindsOfTexels(const Image& rgba) {
    const std::size_t texels = static_cast<std::size_t>(rgba.width) * static_cast<std::size_t>(rgba.height);
    std::vector<std::uint8_t> anyVisible(texels), allOpaque(texels);
    for (std::size_t i = 0; i < texels; ++i) {
        const std::uint8_t alpha = rgba.pixels[i * 4 + 3];
        anyVisible[i] = alpha != 0;
        allOpaque[i] = alpha == 255;
    }
    anyVisible = spread(anyVisible, rgba.width, rgba.height, largest);
    allOpaque = spread(allOpaque, rgba.width, rgba.height, smallest);
    std::vector<Kind> kinds(texels);
    for (std::size_t i = 0; i < texels; ++i)
        kinds[i] = allOpaque[i] ? Kind::Opaque : anyVisible[i] ? Kind::Blended : Kind::Clear;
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
