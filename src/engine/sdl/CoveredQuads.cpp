#include "engine/sdl/CoveredQuads.h"

#include <cmath>

namespace engine::sdl {
namespace {

// Texture coordinates come back from normalised floats a hair off the texel boundaries they were.
float snappedTexel(float normalised, float size) {
    const float texel = normalised * size;
    const float whole = std::round(texel);
    return std::fabs(texel - whole) < 1e-3f ? whole : texel;
}

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// The output pixels whose centres lie inside bounds, as [first, last] on both axes.
struct PixelSpan {
    long left, top, right, bottom;
};

} // namespace

void CoveredQuads::Bounds::add(const SDL_FPoint& p) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
}

void CoveredQuads::build(const std::vector<SDL_Vertex>& quads, int textureWidth, int textureHeight,
                         const TexelCoverage& coverage, bool opaqueAllowed) {
    vertices_.clear();
    indices_.clear();
    draws_.clear();
    const std::size_t count = quads.size() / 4;
    textureWidth_ = static_cast<float>(textureWidth);
    textureHeight_ = static_cast<float>(textureHeight);
    cuts_.assign(count, Cut{});
    for (std::size_t q = 0; q < count; ++q)
        cut(&quads[q * 4], coverage, opaqueAllowed, cuts_[q]);
    if (opaqueLastKeepsOrder()) {
        for (const Cut& c : cuts_)
            appendDraw(false, c.blended);
        for (const Cut& c : cuts_)
            appendDraw(true, c.opaque);
        return;
    }
    for (const Cut& c : cuts_) {
        appendDraw(false, c.blended);
        appendDraw(true, c.opaque);
    }
}

// How a quad lies on the output, from its corners; Other: sheared, or not over an upright rectangle of
// texels (texels: the corners' texels).
CoveredQuads::Shape CoveredQuads::shapeOf(const SDL_Vertex* corners, const SDL_FPoint* texels) {
    // Along the lower edge either the texels' columns change (an upright picture) or their rows (one
    // stored turned); the other edge changes the other.
    const bool columnsAlongLower = texels[0].y == texels[1].y && texels[3].y == texels[2].y &&
                                   texels[0].x == texels[3].x && texels[1].x == texels[2].x;
    const bool rowsAlongLower = texels[0].x == texels[1].x && texels[3].x == texels[2].x &&
                                texels[0].y == texels[3].y && texels[1].y == texels[2].y;
    if (!(columnsAlongLower || rowsAlongLower) || texels[0].x == texels[2].x || texels[0].y == texels[2].y)
        return Shape::Other;
    const SDL_FPoint& p0 = corners[0].position;
    const SDL_FPoint& p1 = corners[1].position;
    const SDL_FPoint& p2 = corners[2].position;
    const SDL_FPoint& p3 = corners[3].position;
    const float tolerance = 1e-3f;
    if (near(p0.y, p1.y, tolerance) && near(p3.y, p2.y, tolerance) && near(p0.x, p3.x, tolerance) &&
        near(p1.x, p2.x, tolerance))
        return Shape::Upright;
    if (near(p0.x, p1.x, tolerance) && near(p3.x, p2.x, tolerance) && near(p0.y, p3.y, tolerance) &&
        near(p1.y, p2.y, tolerance))
        return Shape::Upright; // a quarter turn: its edges lie along the output's axes too
    if (near(p0.x + p2.x, p1.x + p3.x, 0.01f) && near(p0.y + p2.y, p1.y + p3.y, 0.01f))
        return Shape::Turned;
    return Shape::Other;
}

void CoveredQuads::addWhole(const SDL_Vertex* corners, Cut& into) {
    into.blended.push_back(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(corners[i]);
        into.visible.add(corners[i].position);
    }
}

void CoveredQuads::cut(const SDL_Vertex* corners, const TexelCoverage& coverage, bool opaqueAllowed,
                       Cut& into) {
    SDL_FPoint texels[4];
    for (int i = 0; i < 4; ++i)
        texels[i] = SDL_FPoint{snappedTexel(corners[i].tex_coord.x, textureWidth_),
                               snappedTexel(corners[i].tex_coord.y, textureHeight_)};
    const bool opaque = opaqueAllowed && corners[0].color.a == 255;
    const Shape shape = shapeOf(corners, texels);
    if (shape == Shape::Other ||
        (shape == Shape::Turned && !cutTurned(corners, texels, coverage, opaque, into)))
        addWhole(corners, into);
    if (shape != Shape::Upright)
        return;
    const float left = std::min(texels[0].x, texels[2].x), right = std::max(texels[0].x, texels[2].x);
    const float top = std::min(texels[0].y, texels[2].y), bottom = std::max(texels[0].y, texels[2].y);
    coverage.forEachPiece(
        left, top, right, bottom, [&](float x0, float y0, float x1, float y1, TexelCoverage::Kind kind) {
            const bool asOpaque = opaque && kind == TexelCoverage::Kind::Opaque;
            addPiece(corners, texels, x0, y0, x1, y1, asOpaque ? into.opaque : into.blended, into.visible);
            if (asOpaque)
                for (std::size_t i = vertices_.size() - 4; i < vertices_.size(); ++i)
                    into.opaqueBounds.add(vertices_[i].position);
        });
}

// A quad at another angle: pieces cut along one texel row or column would meet along edges whose corners
// are rounded off the line they share, and a pixel there could be missed or drawn twice. So the pieces
// are cells of one grid through every piece's edges, each grid point worked out once and shared by the
// cells around it. False, and nothing added, when the grid would have more than kMostCells.
bool CoveredQuads::cutTurned(const SDL_Vertex* corners, const SDL_FPoint* texels,
                             const TexelCoverage& coverage, bool opaque, Cut& into) {
    const float left = std::min(texels[0].x, texels[2].x), right = std::max(texels[0].x, texels[2].x);
    const float top = std::min(texels[0].y, texels[2].y), bottom = std::max(texels[0].y, texels[2].y);
    struct Piece {
        float x0, y0, x1, y1;
        bool opaque;
    };
    std::vector<Piece> pieces;
    std::vector<float> xs{left, right}, ys{top, bottom};
    coverage.forEachPiece(left, top, right, bottom, [&](float x0, float y0, float x1, float y1, auto kind) {
        pieces.push_back(Piece{x0, y0, x1, y1, opaque && kind == TexelCoverage::Kind::Opaque});
        xs.insert(xs.end(), {x0, x1});
        ys.insert(ys.end(), {y0, y1});
    });
    for (std::vector<float>* cuts : {&xs, &ys}) {
        std::sort(cuts->begin(), cuts->end());
        cuts->erase(std::unique(cuts->begin(), cuts->end()), cuts->end());
    }
    if ((xs.size() - 1) * (ys.size() - 1) > kMostCells)
        return false;
    const bool columnsAlongLower = texels[0].y == texels[1].y;
    auto share = [](float v, float from, float to) { return to == from ? 0.0f : (v - from) / (to - from); };
    std::vector<SDL_Vertex> grid;
    for (float t : ys)
        for (float s : xs) {
            const float a =
                columnsAlongLower ? share(s, texels[0].x, texels[1].x) : share(t, texels[0].y, texels[1].y);
            const float b =
                columnsAlongLower ? share(t, texels[0].y, texels[3].y) : share(s, texels[0].x, texels[3].x);
            auto mix = [&](float c0, float c1, float c2, float c3) {
                return (1 - b) * ((1 - a) * c0 + a * c1) + b * ((1 - a) * c3 + a * c2);
            };
            const SDL_FPoint at{mix(corners[0].position.x, corners[1].position.x, corners[2].position.x,
                                    corners[3].position.x),
                                mix(corners[0].position.y, corners[1].position.y, corners[2].position.y,
                                    corners[3].position.y)};
            grid.push_back(
                SDL_Vertex{at, corners[0].color, SDL_FPoint{s / textureWidth_, t / textureHeight_}});
        }
    auto indexOf = [](const std::vector<float>& cuts, float v) {
        return static_cast<std::size_t>(std::lower_bound(cuts.begin(), cuts.end(), v) - cuts.begin());
    };
    const std::size_t across = xs.size();
    for (const Piece& piece : pieces)
        for (std::size_t j = indexOf(ys, piece.y0); j < indexOf(ys, piece.y1); ++j)
            for (std::size_t i = indexOf(xs, piece.x0); i < indexOf(xs, piece.x1); ++i) {
                (piece.opaque ? into.opaque : into.blended).push_back(vertices_.size());
                for (std::size_t g :
                     {(j + 1) * across + i, (j + 1) * across + i + 1, j * across + i + 1, j * across + i}) {
                    vertices_.push_back(grid[g]);
                    into.visible.add(grid[g].position);
                    if (piece.opaque)
                        into.opaqueBounds.add(grid[g].position);
                }
            }
    return true;
}

// The piece's corners are the quad's, interpolated at the piece's texels along the quad's upright edges,
// each output axis from one texel axis alone: pieces that meet share their edge's coordinate exactly,
// and at the quad's own texels the result is its corner.
void CoveredQuads::addPiece(const SDL_Vertex* corners, const SDL_FPoint* texels, float left, float top,
                            float right, float bottom, std::vector<std::size_t>& pieces, Bounds& bounds) {
    const bool columnsAlongLower = texels[0].y == texels[1].y;
    auto share = [](float v, float from, float to) { return to == from ? 0.0f : (v - from) / (to - from); };
    auto at = [&](float s, float t) {
        // a: along the lower edge (corner 0 to 1), b: along the left edge (corner 0 to 3).
        const float a =
            columnsAlongLower ? share(s, texels[0].x, texels[1].x) : share(t, texels[0].y, texels[1].y);
        const float b =
            columnsAlongLower ? share(t, texels[0].y, texels[3].y) : share(s, texels[0].x, texels[3].x);
        auto mix = [](float from, float to, float f) { return (1 - f) * from + f * to; };
        const SDL_FPoint& p0 = corners[0].position;
        const SDL_FPoint& p1 = corners[1].position;
        const SDL_FPoint& p3 = corners[3].position;
        const bool lowerAlongX = std::fabs(p1.x - p0.x) >= std::fabs(p1.y - p0.y);
        const SDL_FPoint position = lowerAlongX ? SDL_FPoint{mix(p0.x, p1.x, a), mix(p0.y, p3.y, b)}
                                                : SDL_FPoint{mix(p0.x, p3.x, b), mix(p0.y, p1.y, a)};
        return SDL_Vertex{position, corners[0].color, SDL_FPoint{s / textureWidth_, t / textureHeight_}};
    };
    pieces.push_back(vertices_.size());
    for (const SDL_FPoint& texel : {SDL_FPoint{left, bottom}, SDL_FPoint{right, bottom},
                                    SDL_FPoint{right, top}, SDL_FPoint{left, top}}) {
        vertices_.push_back(at(texel.x, texel.y));
        bounds.add(vertices_.back().position);
    }
}

bool CoveredQuads::opaqueLastKeepsOrder() const {
    auto pixels = [](const Bounds& b) {
        return PixelSpan{static_cast<long>(std::ceil(b.left - 0.5f)),
                         static_cast<long>(std::ceil(b.top - 0.5f)),
                         static_cast<long>(std::ceil(b.right - 0.5f)) - 1,
                         static_cast<long>(std::ceil(b.bottom - 0.5f)) - 1};
    };
    auto overlap = [](const PixelSpan& a, const PixelSpan& b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    };
    for (std::size_t i = 0; i < cuts_.size(); ++i) {
        if (cuts_[i].opaque.empty())
            continue;
        const PixelSpan opaque = pixels(cuts_[i].opaqueBounds);
        for (std::size_t j = i + 1; j < cuts_.size(); ++j)
            if (!cuts_[j].visible.empty() && overlap(opaque, pixels(cuts_[j].visible)))
                return false;
    }
    return true;
}

void CoveredQuads::appendDraw(bool opaque, const std::vector<std::size_t>& pieces) {
    if (pieces.empty())
        return;
    if (draws_.empty() || draws_.back().opaque != opaque)
        draws_.push_back(Draw{opaque, indices_.size(), 0});
    for (std::size_t first : pieces) {
        const int base = static_cast<int>(first);
        for (int i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + i);
        draws_.back().indexCount += 6;
    }
}

} // namespace engine::sdl
