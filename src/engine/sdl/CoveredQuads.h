#pragma once

#include "engine/sdl/TexelCoverage.h"

#include <SDL.h>
#include <cstddef>
#include <vector>

namespace engine::sdl {

// Quads of one texture cut to the pieces of its TexelCoverage: the clear parts left out, the opaque
// ones marked to be drawn without blending. Each piece keeps the quad's own mapping from texels to
// pixels (its corners are the quad's corners interpolated at the piece's texels, and pieces that meet
// share their edges exactly), so every pixel a piece covers gets the sample the whole quad gives it,
// and a pixel lies in one piece only. Quads at other angles are cut into the cells of one grid; sheared
// ones, or ones not over an upright rectangle of texels, go through whole, blended.
//
// The draws come in an order that keeps what overlaps as it was: every blended piece and then every
// opaque one, unless an opaque piece would then cover a later quad's piece it lies beneath; then quad
// by quad.
class CoveredQuads {
public:
    static constexpr std::size_t kMostCells = 4096; // of a turned quad's grid
    struct Draw {
        bool opaque;
        std::size_t firstIndex, indexCount;
    };

    // quads: four vertices each, as drawn (lower-left, lower-right, upper-right, upper-left of the
    // picture; output pixels; texture coordinates normalised). opaqueAllowed: the blend gives a
    // sample of alpha 1 as it is (the normal blend); a quad's own opacity must be full as well.
    void build(const std::vector<SDL_Vertex>& quads, int textureWidth, int textureHeight,
               const TexelCoverage& coverage, bool opaqueAllowed);

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Draw>& draws() const { return draws_; }

private:
    struct Bounds {
        float left, top, right, bottom;
        bool empty() const { return right <= left || bottom <= top; }
        bool overlaps(const Bounds& o) const {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
        void add(const SDL_FPoint& p);
    };
    struct Cut {                                  // the pieces of one quad
        std::vector<std::size_t> blended, opaque; // first vertex of each piece
        Bounds visible{1e30f, 1e30f, -1e30f, -1e30f}, opaqueBounds{1e30f, 1e30f, -1e30f, -1e30f};
    };

    enum class Shape { Upright, Turned, Other };
    static Shape shapeOf(const SDL_Vertex* corners, const SDL_FPoint* texels);
    void cut(const SDL_Vertex* corners, const TexelCoverage& coverage, bool opaqueAllowed, Cut& into);
    void addWhole(const SDL_Vertex* corners, Cut& into);
    void addPiece(const SDL_Vertex* corners, const SDL_FPoint* texels, float left, float top, float right,
                  float bottom, std::vector<std::size_t>& pieces, Bounds& bounds);
    bool cutTurned(const SDL_Vertex* corners, const SDL_FPoint* texels, const TexelCoverage& coverage,
                   bool opaque, Cut& into);
    bool opaqueLastKeepsOrder() const;
    void appendDraw(bool opaque, const std::vector<std::size_t>& pieces);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Draw> draws_;
    std::vector<Cut> cuts_;
    float textureWidth_ = 1, textureHeight_ = 1;
};

} // namespace engine::sdl
