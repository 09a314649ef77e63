/*
 * Records the draws of one software frame and finds where they differ from the frame before, so
 * that only those areas need painting. start empties the record, add appends draws in drawing
 * order with their quads in one shared array, and compareWith links equal draws and reports the
 * bounds of the rest. For a linked draw that is not painted, inheritFrom then takes over what the
 * earlier painting learnt. Draws are compared by content id and not by texture pointer, so a
 * record stays comparable after releasePictures.
 */
#include "engine/sdl/FrameRecord.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine::sdl {
namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a.has_value() == b.has_value() && (!a || sameRect(*a, *b));
}

// Its sides run along the output's axes, turned a quarter or not.
bool alongAxes(const TexturedQuad& q) {
    // The corners follow one another round the quad, so either sides 0-1 and 2-3 are level and the
    // other two upright, or the reverse. The test is exact: a side off by a rounding error counts
    // as turned.
    const auto& c = q.corners;
    return (c[0].position.y == c[1].position.y && c[1].position.x == c[2].position.x &&
            c[2].position.y == c[3].position.y && c[3].position.x == c[0].position.x) ||
           (c[0].position.x == c[1].position.x && c[1].position.y == c[2].position.y &&
            c[2].position.x == c[3].position.x && c[3].position.y == c[0].position.y);
}

bool sameQuad(const TexturedQuad& a, const TexturedQuad& b) {
    return std::memcmp(&a, &b, sizeof(TexturedQuad)) == 0;
}

// The blit a quad of a texture becomes on the output, as the renderer derives it (SdlRenderer's
// buildGeometry: output pixels, texture coordinates over the texture's size).
std::optional<RectCopy> placed(const TexturedQuad& quad, const FrameRecord::Setting& setting,
                               int textureWidth, int textureHeight) {
    if (textureWidth <= 0 || textureHeight <= 0)
        return std::nullopt;
    const float invW = 1.0f / static_cast<float>(textureWidth),
                invH = 1.0f / static_cast<float>(textureHeight);
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const TexturedQuad::Corner& corner = quad.corners[i];
        // View y runs upward and output y downward: with a viewHeight of 600 and a scale of 2, a
        // corner at y = 100 lands on (600 − 100) × 2 = 1000.
        corners[i].position = SDL_FPoint{corner.position.x * setting.scaleX,
                                         (setting.viewHeight - corner.position.y) * setting.scaleY};
        corners[i].color = SDL_Color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
        corners[i].tex_coord = SDL_FPoint{corner.texel.x * invW, corner.texel.y * invH};
    }
    return RectCopy::fromQuad(corners, textureWidth, textureHeight);
}

// The colour counts as well as the place, since the same blit in another tint paints other pixels.
bool samePlacement(const RectCopy& a, const RectCopy& b) {
    return sameRect(a.source, b.source) && a.destination.x == b.destination.x &&
           a.destination.y == b.destination.y && a.destination.w == b.destination.w &&
           a.destination.h == b.destination.h && a.angle == b.angle && a.centre.x == b.centre.x &&
           a.centre.y == b.centre.y && a.flip == b.flip && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

} // namespace

bool FrameRecord::Setting::operator==(const Setting& other) const {
    return sameRect(output, other.output) && viewHeight == other.viewHeight && scaleX == other.scaleX &&
           scaleY == other.scaleY && clear == other.clear;
}

void FrameRecord::start(const Setting& setting) {
    setting_ = setting;
    draws_.clear();
    quads_.clear();
}

FrameRecord::Draw& FrameRecord::add(Texture* texture, BlendFunc blend, const TexturedQuad* quads,
                                    std::size_t count, const std::optional<SDL_Rect>& clip,
                                    const SDL_Rect& bounds) {
    // The reference returned points into draws_, so it holds only until the next add or start.
    Draw& draw = draws_.emplace_back();
    draw.texture = texture;
    // Copied out of the texture now, because the comparison with the next frame needs them after
    // the texture has been let go.
    draw.contentId = texture ? texture->contentId() : 0;
    draw.textureWidth = texture ? texture->pixelsWide() : 0;
    draw.textureHeight = texture ? texture->pixelsHigh() : 0;
    draw.blend = blend;
    draw.firstQuad = quads_.size();
    draw.quadCount = count;
    draw.clip = clip;
    draw.bounds = bounds;
    // One quad off the axes marks the whole draw, but a quad with a colour alpha of 0 is left out
    // of account.
    draw.turned = std::any_of(quads, quads + count,
                              [](const TexturedQuad& q) { return q.color.a != 0 && !alongAxes(q); });
    quads_.insert(quads_.end(), quads, quads + count);
    return draw;
}

// Quads hold floats and one colour, with no padding between them: compared as bytes, a difference
// is a difference (at worst -0 against 0, which paints its place again for nothing). The settings of
// the two frames are the same (or the whole output is painted).
bool FrameRecord::same(const Draw& mine, const FrameRecord& before, const Draw& theirs) const {
    if (mine.contentId != theirs.contentId || !(mine.blend == theirs.blend) ||
        mine.quadCount != theirs.quadCount || !sameClip(mine.clip, theirs.clip))
        return false;
    const TexturedQuad* a = quadsOf(mine);
    const TexturedQuad* b = before.quadsOf(theirs);
    // One comparison over the whole run settles a draw that did not change at all. Otherwise each
    // quad may still pass by its own bytes or by the blit it becomes, and the first that passes
    // neither way makes the draw different.
    if (std::memcmp(a, b, mine.quadCount * sizeof(TexturedQuad)) == 0)
        return true;
    for (std::size_t q = 0; q < mine.quadCount; ++q)
        if (!sameQuad(a[q], b[q]) && !samePixels(mine, a[q], b[q]))
            return false;
    return true;
}

// A sprite moving by less than a pixel a frame (a drifting planet) is blitted to the same whole pixels
// for several frames: where both quads become the same blit, they paint the same pixels.
bool FrameRecord::samePixels(const Draw& draw, const TexturedQuad& mine, const TexturedQuad& theirs) const {
    if (draw.contentId == 0)
        return false; // fills are drawn from their exact corners
    // Both quads are placed with this frame's setting and this draw's texture size; same() has
    // already found the content ids equal. A quad that cannot be expressed as a blit counts as
    // changed.
    const std::optional<RectCopy> a = placed(mine, setting_, draw.textureWidth, draw.textureHeight);
    const std::optional<RectCopy> b =
        a ? placed(theirs, setting_, draw.textureWidth, draw.textureHeight) : std::nullopt;
    return a && b && samePlacement(*a, *b);
}

std::optional<RectCopy> FrameRecord::placementOf(const Draw& draw, std::size_t quad) const {
    // Needs the texture still held, so after releasePictures there is no placement for any draw.
    if (!draw.texture || quad >= draw.quadCount)
        return std::nullopt;
    return placed(quadsOf(draw)[quad], setting_, draw.textureWidth, draw.textureHeight);
}

// Links both ways: unchangedFrom is an index into the earlier record's draws, and matched lets
// compareWith find the earlier draws that have no counterpart.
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
    // With equal numbers each draw is held against the one at its own index, so a change in the
    // middle leaves those around it paired.
    if (n == m) {
        for (std::size_t i = 0; i < n; ++i)
            pair(i, before, i, matched);
    } else {
        // Otherwise only the two ends are paired. From A B C D to A B X C D, head takes A and B,
        // tail takes D and C, and X alone is reported. Both runs keep their order, so paired draws
        // still lie over each other as before.
        std::size_t head = 0;
        for (; head < std::min(n, m) && same(draws_[head], before, before.draws_[head]); ++head)
            pair(head, before, head, matched);
        // Bounded by what head left over, so that no draw is paired twice: from A to A A, head
        // takes the first, tail may take none, and the second A is reported.
        for (std::size_t tail = 1; tail <= std::min(n, m) - head; ++tail) {
            if (!same(draws_[n - tail], before, before.draws_[m - tail]))
                break;
            pair(n - tail, before, m - tail, matched);
        }
    }
    // A changed draw is unpaired in both records, so its new place is added here and its old one
    // by the loop below.
    for (const Draw& draw : draws_)
        if (!draw.unchangedFrom)
            areas.add(draw.bounds);
    for (std::size_t i = 0; i < m; ++i)
        if (!matched[i])
            areas.add(before.draws_[i].bounds);
}

void FrameRecord::inheritFrom(FrameRecord& before, Draw& draw) const {
    // The index means something only in the record that compareWith was given, so the same one
    // must be passed here.
    if (!draw.unchangedFrom || *draw.unchangedFrom >= before.draws_.size())
        return;
    Draw& theirs = before.draws_[*draw.unchangedFrom];
    draw.cutsExactly = theirs.cutsExactly;
    // Moved, not copied: a second call for the same draw would not find the uses again.
    draw.uses = std::move(theirs.uses);
}

void FrameRecord::releasePictures() {
    for (Draw& draw : draws_)
        draw.texture = nullptr;
}

} // namespace engine::sdl
