#include "engine/sdl/PatchedTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {
namespace {

// Textures grow in steps of this many rows, so that a few more pieces fit without a new one.
constexpr int kRowStep = 32;

} // namespace

PatchedTexture::PatchedTexture(int pictureWidth, int pictureHeight)
    : pictureWidth_(pictureWidth), pictureHeight_(pictureHeight), shelfWidth_(pictureWidth + 2) {}

bool PatchedTexture::cut(const TexelCoverage& coverage, const TexturedQuad* quads, std::size_t count,
                         std::vector<TexturedQuad>& out) {
    out.clear();
    for (std::size_t q = 0; q < count; ++q) {
        TexturedQuad part;
        bool visible = false;
        if (!cutQuad(quads[q], coverage, part, visible))
            return false;
        if (visible)
            out.push_back(part);
    }
    return true;
}

// The quad's corners map texels to positions affinely: position = p0 + a (p1 - p0) + b (p3 - p0) where
// texel = t0 + a (t1 - t0) + b (t3 - t0). The corners of the visible rectangle are found through the
// same map, each in the role (left or right, top or bottom) its corner had.
bool PatchedTexture::cutQuad(const TexturedQuad& quad, const TexelCoverage& coverage, TexturedQuad& into,
                             bool& visible) {
    const TexturedQuad::Corner* c = quad.corners;
    const Vec2 du = c[1].texel - c[0].texel, dv = c[3].texel - c[0].texel;
    const bool upright = (du.y == 0 && dv.x == 0 && du.x != 0 && dv.y != 0) ||
                         (du.x == 0 && dv.y == 0 && du.y != 0 && dv.x != 0);
    const Vec2 across = c[0].position + c[2].position - c[1].position - c[3].position;
    const Vec2 texelsAcross = c[0].texel + c[2].texel - c[1].texel - c[3].texel;
    if (!upright || std::fabs(across.x) > 1e-3f || std::fabs(across.y) > 1e-3f || texelsAcross.x != 0 ||
        texelsAcross.y != 0)
        return false;
    const float left = std::min(c[0].texel.x, c[2].texel.x), right = std::max(c[0].texel.x, c[2].texel.x);
    const float top = std::min(c[0].texel.y, c[2].texel.y), bottom = std::max(c[0].texel.y, c[2].texel.y);
    float x0 = right, y0 = bottom, x1 = left, y1 = top;
    coverage.forEachPiece(left, top, right, bottom, [&](float l, float t, float r, float b, auto) {
        x0 = std::min(x0, l);
        y0 = std::min(y0, t);
        x1 = std::max(x1, r);
        y1 = std::max(y1, b);
    });
    visible = x1 > x0 && y1 > y0;
    into = quad;
    if (!visible || (x0 == left && y0 == top && x1 == right && y1 == bottom))
        return true;
    const float det = du.x * dv.y - du.y * dv.x;
    for (int i = 0; i < 4; ++i) {
        const Vec2 texel(c[i].texel.x == left ? x0 : x1, c[i].texel.y == top ? y0 : y1);
        const Vec2 d = texel - c[0].texel;
        const float a = (d.x * dv.y - d.y * dv.x) / det;
        const float b = (du.x * d.y - du.y * d.x) / det;
        into.corners[i].texel = texel;
        into.corners[i].position =
            c[0].position + (c[1].position - c[0].position) * a + (c[3].position - c[0].position) * b;
    }
    return true;
}

std::uint64_t PatchedTexture::keyOf(const SDL_Rect& rect) {
    auto field = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v)); };
    return field(rect.x) | field(rect.y) << 16 | field(rect.w) << 32 | field(rect.h) << 48;
}

// The texels the quad's corners span, at least one each way, inside the picture.
SDL_Rect PatchedTexture::rectOf(const TexturedQuad& quad) const {
    float minX = quad.corners[0].texel.x, maxX = minX, minY = quad.corners[0].texel.y, maxY = minY;
    for (const TexturedQuad::Corner& c : quad.corners) {
        minX = std::min(minX, c.texel.x);
        maxX = std::max(maxX, c.texel.x);
        minY = std::min(minY, c.texel.y);
        maxY = std::max(maxY, c.texel.y);
    }
    auto span = [](float low, float high, int size, int& from, int& to) {
        from = std::clamp(static_cast<int>(std::floor(low)), 0, size - 1);
        to = std::clamp(static_cast<int>(std::ceil(high)), from + 1, size);
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(minX, maxX, pictureWidth_, x0, x1);
    span(minY, maxY, pictureHeight_, y0, y1);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

const PatchedTexture::Piece* PatchedTexture::find(const SDL_Rect& rect) const {
    const auto it = byRect_.find(keyOf(rect));
    return it == byRect_.end() ? nullptr : &pieces_[it->second];
}

bool PatchedTexture::holds(const TexturedQuad* quads, std::size_t count) const {
    if (!texture_)
        return false;
    for (std::size_t q = 0; q < count; ++q)
        if (!find(rectOf(quads[q])))
            return false;
    return true;
}

void PatchedTexture::moved(const TexturedQuad* quads, std::size_t count, std::vector<TexturedQuad>& out) const {
    out.assign(quads, quads + count);
    for (TexturedQuad& quad : out) {
        const SDL_Rect rect = rectOf(quad);
        const Piece* piece = find(rect);
        if (!piece)
            continue;
        const float dx = static_cast<float>(piece->at.x + 1 - rect.x);
        const float dy = static_cast<float>(piece->at.y + 1 - rect.y);
        for (TexturedQuad::Corner& c : quad.corners)
            c.texel = Vec2(c.texel.x + dx, c.texel.y + dy);
    }
}

// Left to right along the shelf, a new shelf below when the rectangle does not fit.
bool PatchedTexture::place(const SDL_Rect& rect) {
    const int w = rect.w + 2, h = rect.h + 2;
    if (w > shelfWidth_)
        return false;
    if (shelfX_ + w > shelfWidth_) {
        shelfTop_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    byRect_.emplace(keyOf(rect), pieces_.size());
    pieces_.push_back(Piece{rect, SDL_Point{shelfX_, shelfTop_}});
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    packedArea_ += static_cast<long>(w) * h;
    return true;
}

// The texels of the packed texture the pieces fill: each piece and the texel around it.
std::size_t PatchedTexture::packedTexels() const {
    std::size_t texels = 0;
    for (const Piece& piece : pieces_)
        texels += static_cast<std::size_t>(piece.rect.w + 2) * static_cast<std::size_t>(piece.rect.h + 2);
    return texels;
}

// Copies what the strip holds of every piece, and of the texel around it (the picture's edge texels
// repeated past its edges), into its place; the number of texels copied.
std::size_t PatchedTexture::copyPieces(const Image& strip, int x, int y, Image& into) const {
    std::size_t copied = 0;
    for (const Piece& piece : pieces_) {
        const SDL_Rect& r = piece.rect;
        for (int row = 0; row < r.h + 2; ++row) {
            const int from = std::clamp(r.y - 1 + row, 0, pictureHeight_ - 1) - y;
            if (from < 0 || from >= strip.height)
                continue;
            const std::uint8_t* source = strip.row(from);
            std::uint8_t* to = into.row(piece.at.y + row) + static_cast<std::ptrdiff_t>(piece.at.x) * 4;
            for (int column = 0; column < r.w + 2; ++column) {
                const int across = std::clamp(r.x - 1 + column, 0, pictureWidth_ - 1) - x;
                if (across < 0 || across >= strip.width)
                    continue;
                std::memcpy(to + static_cast<std::ptrdiff_t>(column) * 4,
                            source + static_cast<std::ptrdiff_t>(across) * 4, 4);
                ++copied;
            }
        }
    }
    return copied;
}

bool PatchedTexture::add(SDL_Renderer* renderer, const PictureStrips& picture, const TexturedQuad* quads,
                         std::size_t count, const std::function<void()>& beforeReplacing) {
    const long pictureArea = static_cast<long>(pictureWidth_) * pictureHeight_;
    for (std::size_t q = 0; q < count; ++q) {
        const SDL_Rect rect = rectOf(quads[q]);
        if ((!find(rect) && !place(rect)) || packedArea_ * kLargestShareDivisor > pictureArea)
            return false;
    }
    const int needed = shelfTop_ + shelfHeight_;
    if (!texture_ || needed > textureHeight_) {
        if (texture_) {
            beforeReplacing();
            destroy();
        }
        textureWidth_ = shelfWidth_;
        textureHeight_ = (needed + kRowStep - 1) / kRowStep * kRowStep;
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, textureWidth_,
                                     textureHeight_);
        if (!texture_)
            return false;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }
    // The pieces held before keep their place and texels: drawing held from them stays as it was.
    Image out(textureWidth_, textureHeight_);
    std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{0});
    std::size_t copied = 0;
    const bool read =
        picture([&](const Image& strip, int x, int y) { copied += copyPieces(strip, x, y, out); });
    if (!read || copied != packedTexels())
        return false;
    if (SDL_UpdateTexture(texture_, nullptr, out.pixels.data(), out.pitch()) != 0)
        return false;
    coverage_ = TexelCoverage::of(out);
    return true;
}

void PatchedTexture::destroy() {
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
}

} // namespace engine::sdl
