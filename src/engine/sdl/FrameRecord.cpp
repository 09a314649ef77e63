#include "engine/sdl/FrameRecord.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {
namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a.has_value() == b.has_value() && (!a || sameRect(*a, *b));
}

} // namespace

bool FrameRecord::Setting::operator==(const Setting& other) const {
    return sameRect(output, other.output) && scaleX == other.scaleX && scaleY == other.scaleY &&
           clear == other.clear;
}

void FrameRecord::start(const Setting& setting) {
    setting_ = setting;
    draws_.clear();
    quads_.clear();
}

FrameRecord::Draw& FrameRecord::add(Texture* texture, BlendFunc blend, const TexturedQuad* quads,
                                    std::size_t count, const std::optional<SDL_Rect>& clip,
                                    const SDL_Rect& bounds) {
    Draw& draw = draws_.emplace_back();
    draw.texture = texture;
    draw.contentId = texture ? texture->contentId() : 0;
    draw.blend = blend;
    draw.firstQuad = quads_.size();
    draw.quadCount = count;
    draw.clip = clip;
    draw.bounds = bounds;
    quads_.insert(quads_.end(), quads, quads + count);
    return draw;
}

// Quads hold floats and one colour, with no padding between them: compared as bytes, a difference
// is a difference (at worst -0 against 0, which paints its place again for nothing).
bool FrameRecord::same(const Draw& mine, const FrameRecord& before, const Draw& theirs) const {
    return mine.contentId == theirs.contentId && mine.blend == theirs.blend && mine.quadCount == theirs.quadCount && sameClip(mine.clip, theirs.clip) &&
           sameRect(mine.bounds, theirs.bounds) &&
           std::memcmp(quadsOf(mine), before.quadsOf(theirs), mine.quadCount * sizeof(TexturedQuad)) == 0;
}

void FrameRecord::pair(std::size_t mine, const FrameRecord& before, std::size_t theirs,
                       std::vector<bool>& matched) {
    if (same(draws_[mine], before, before.draws_[theirs])) {
        draws_[mine].unchangedFrom = theirs;
        matched[theirs] = true;
    }
}

void FrameRecord::compareWith(const FrameRecord& before, RepaintAreas& areas) {
    const std::size_t n = draws_.size(), m = before.draws_.size();
    std::vector<bool> matched(m, false);
    if (n == m) {
        for (std::size_t i = 0; i < n; ++i)
            pair(i, before, i, matched);
    } else {
        std::size_t head = 0;
        for (; head < std::min(n, m) && same(draws_[head], before, before.draws_[head]); ++head)
            pair(head, before, head, matched);
        for (std::size_t tail = 1; tail <= std::min(n, m) - head; ++tail) {
            if (!same(draws_[n - tail], before, before.draws_[m - tail]))
                break;
            pair(n - tail, before, m - tail, matched);
        }
    }
    for (const Draw& draw : draws_)
        if (!draw.unchangedFrom)
            areas.add(draw.bounds);
    for (std::size_t i = 0; i < m; ++i)
        if (!matched[i])
            areas.add(before.draws_[i].bounds);
}

void FrameRecord::inheritFrom(const FrameRecord& before, Draw& draw) const {
    if (!draw.unchangedFrom || *draw.unchangedFrom >= before.draws_.size())
        return;
    const Draw& theirs = before.draws_[*draw.unchangedFrom];
    draw.cutsExactly = theirs.cutsExactly;
    draw.uses = theirs.uses;
}

void FrameRecord::releasePictures() {
    for (Draw& draw : draws_)
        draw.texture = nullptr;
}

} // namespace engine::sdl
