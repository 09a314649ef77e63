#include "engine/sdl/TexelCoverageBuilder.h"

#include <algorithm>
#include <utility>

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

TexelCoverageBuilder::TexelCoverageBuilder(int width)
    : width_(std::max(width, 1)), visible_(3 * static_cast<std::size_t>(width_)), opaque3_(visible_.size()),
      rowVisible_(static_cast<std::size_t>(width_)), rowOpaque_(rowVisible_.size()) {
    coverage_.whole_ = false;
}

void TexelCoverageBuilder::spread(const std::uint8_t* rgba, int slot) {
    const std::size_t w = static_cast<std::size_t>(width_);
    bool allOpaque = true;
    for (std::size_t x = 0; x < w; ++x) {
        rowVisible_[x] = rgba[x * 4 + 3] != 0;
        rowOpaque_[x] = rgba[x * 4 + 3] == 255;
        allOpaque = allOpaque && rowOpaque_[x];
    }
    opaque_ = opaque_ && allOpaque;
    const std::size_t at = static_cast<std::size_t>(slot) * w;
    spreadAcross(rowVisible_.data(), visible_.data() + at, w, largest);
    spreadAcross(rowOpaque_.data(), opaque3_.data() + at, w, smallest);
}

// Row by row over the 3 x 3 blocks: a row's kinds are known once the row below it is spread.
void TexelCoverageBuilder::add(const std::uint8_t* rgba) {
    spread(rgba, rows_ % 3);
    ++rows_;
    if (rows_ >= 2)
        addKinds(std::max(rows_ - 3, 0) % 3, (rows_ - 2) % 3, (rows_ - 1) % 3);
    makeBands(false);
}

void TexelCoverageBuilder::addKinds(int above, int here, int below) {
    const std::size_t w = static_cast<std::size_t>(width_);
    const std::uint8_t *va = visible_.data() + above * w, *vh = visible_.data() + here * w,
                       *vb = visible_.data() + below * w;
    const std::uint8_t *oa = opaque3_.data() + above * w, *oh = opaque3_.data() + here * w,
                       *ob = opaque3_.data() + below * w;
    Row row;
    row.kinds.resize(w);
    for (std::size_t x = 0; x < w; ++x) {
        const bool anyVisible = va[x] | vh[x] | vb[x];
        const bool allOpaque = oa[x] & oh[x] & ob[x];
        row.kinds[x] = allOpaque ? Kind::Opaque : anyVisible ? Kind::Blended : Kind::Clear;
    }
    row.runs = runsOf(row.kinds.data(), width_);
    waiting_.push_back(std::move(row));
}

TexelCoverage TexelCoverageBuilder::finish() {
    if (rows_ > 0) // the last row, the edge below it repeating it
        addKinds(std::max(rows_ - 2, 0) % 3, (rows_ - 1) % 3, (rows_ - 1) % 3);
    makeBands(true);
    const auto& bands = coverage_.bands_;
    coverage_.whole_ = bands.size() == 1 && bands[0].top == 0 && bands[0].bottom == rows_ &&
                       bands[0].runs.size() == 1 && bands[0].runs[0] == Run{0, width_, Kind::Blended};
    return std::move(coverage_);
}

// Rows whose runs stay the same kSteadyRows or more make a band of their own; other rows are grouped
// up to kBandRows at a time, up to where such a steady stretch begins. A band is made as soon as the
// rows read tell where it ends; `last`: no rows follow those waiting.
void TexelCoverageBuilder::makeBands(bool last) {
    while (takeSteady(last) || takeBand(last)) {
    }
}

bool TexelCoverageBuilder::takeSteady(bool last) {
    if (!steadyOpen_) {
        const std::size_t same = waiting_.empty() ? 0 : sameFrom(0);
        if (same < static_cast<std::size_t>(TexelCoverage::kSteadyRows))
            return false;
        steadyOpen_ = true;
        steadyTop_ = steadyBottom_ = firstWaiting_;
        steadyRuns_ = waiting_.front().runs;
    }
    while (!waiting_.empty() && waiting_.front().runs == steadyRuns_) {
        drop(1);
        ++steadyBottom_;
    }
    if (waiting_.empty() && !last)
        return false; // it may grow yet
    coverage_.addBand(steadyTop_, steadyBottom_, std::move(steadyRuns_));
    steadyOpen_ = false;
    return true;
}

bool TexelCoverageBuilder::takeBand(bool last) {
    if (steadyOpen_ || waiting_.empty())
        return false;
    const std::size_t most = static_cast<std::size_t>(TexelCoverage::kBandRows);
    const std::size_t steady = static_cast<std::size_t>(TexelCoverage::kSteadyRows);
    std::size_t end = sameFrom(0);
    if (end == waiting_.size() && !last)
        return false; // the rows may yet turn out steady
    while (end < most) {
        if (end == waiting_.size()) {
            if (!last)
                return false;
            break;
        }
        const std::size_t same = sameFrom(end);
        if (same >= steady)
            break;
        if (end + same == waiting_.size() && !last)
            return false;
        end = std::min(end + same, most);
    }
    end = std::min(end, waiting_.size());
    const int top = firstWaiting_;
    coverage_.addBand(top, top + static_cast<int>(end), runsOf(combined(end).data(), width_));
    drop(end);
    return true;
}

// How many waiting rows from `at` on have the runs of the row at `at`.
std::size_t TexelCoverageBuilder::sameFrom(std::size_t at) const {
    std::size_t end = at + 1;
    while (end < waiting_.size() && waiting_[end].runs == waiting_[at].runs)
        ++end;
    return end - at;
}

// The first `count` waiting rows as one: a texel whose kind differs between them is blended.
std::vector<TexelCoverage::Kind> TexelCoverageBuilder::combined(std::size_t count) const {
    std::vector<Kind> row = waiting_.front().kinds;
    for (std::size_t y = 1; y < count; ++y) {
        const std::vector<Kind>& other = waiting_[y].kinds;
        for (std::size_t x = 0; x < row.size(); ++x)
            if (row[x] != other[x])
                row[x] = Kind::Blended;
    }
    return row;
}

void TexelCoverageBuilder::drop(std::size_t count) {
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    firstWaiting_ += static_cast<int>(count);
}

// A clear or opaque run shorter than kShortestRun is blended instead, unless it is clear at an end of
// the row (nothing beside it to join).
std::vector<TexelCoverage::Run> TexelCoverageBuilder::runsOf(const Kind* kinds, int width) {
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
        if (run.kind != Kind::Blended && run.right - run.left < TexelCoverage::kShortestRun &&
            !(run.kind == Kind::Clear && atEnd))
            run.kind = Kind::Blended;
        if (!runs.empty() && runs.back().kind == run.kind)
            runs.back().right = run.right;
        else
            runs.push_back(run);
    }
    return runs;
}

} // namespace engine::sdl
