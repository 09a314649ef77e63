#pragma once

#include "board/PixelEdges.h"
#include "engine/AffineTransform.h"
#include "engine/Renderer.h"
#include "engine/SpriteBatch.h"
#include "engine/Texture.h"
#include "engine/TexturedQuad.h"

#include <map>
#include <tuple>
#include <vector>

// A batch's sprites drawn as tiles on the pixel grid: each upright sprite gets its edges moved to whole
// pixels (PixelEdges) and is drawn unscaled, from a copy of its picture made at that size by averaging
// the source pixels each copy pixel covers. A renderer that scales a picture down by sampling it (as GL
// does without mipmaps) catches a line a fraction of a pixel wide in full on one tile and misses it on
// the next, depending on where the tile falls between pixels; the copies weigh it alike in every tile.
// Sprites that are turned or flipped, or whose picture has no pixels in memory, are drawn as the batch
// draws them.
class WholePixelTiles {
public:
    explicit WholePixelTiles(engine::SpriteBatch& batch);

    // Draws the batch (if shown) and what it holds, parentWorld being the transform of its parent.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& parentWorld);

private:
    // A sprite's quad, or a node among the sprites that is drawn as it is.
    struct Item {
        engine::TexturedQuad quad;
        engine::Node* node = nullptr;
        engine::AffineTransform world; // of the node's parent
    };
    using CopyKey = std::tuple<float, float, float, float, int, int>;

    // A quad as it is drawn: from its copy on whole pixels, or from the batch's picture as it was.
    struct Piece {
        engine::Texture* texture;
        engine::TexturedQuad quad;
    };

    void collect(engine::Node* node, const engine::AffineTransform& world);
    Piece pieceFor(const engine::TexturedQuad& quad, const PixelEdges& across, const PixelEdges& up);
    // The batch's picture within texels (pixels from its top-left corner), made width x height.
    engine::Texture* copyFor(const engine::Rect& texels, int width, int height);
    // Draws the pieces gathered between two nodes drawn as they are, and empties run.
    void drawRun(engine::Renderer& renderer, std::vector<Piece>& run);
    static std::map<engine::Texture*, std::size_t> firstUses(const std::vector<Piece>& run);
    static bool anyOverlap(const std::vector<Piece>& run);

    engine::SpriteBatch& batch_;
    std::vector<Item> items_;
    const engine::Image* source_ = nullptr; // the batch's pixels, read for the first copy
    std::map<CopyKey, engine::Ptr<engine::Texture>> copies_;
};
