#pragma once

#include "engine/AffineTransform.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <optional>
#include <vector>

// The layers of a board that stay put while the flows change: the outline (which lightens what lies
// beneath), the fill and the grid squares. They are drawn once into pictures at the screen's
// resolution and shown from those, one unscaled copy for fill and grid and, for the outline, only the
// strips around its empty middle. A frame then costs a fraction of drawing them: no scaling, one blend
// instead of a few hundred, and far less blended area. The sprites of the batches among the layers (the
// grid squares) go into the picture as tiles on whole pixels (WholePixelTiles), so that every grid line
// has one width and weight on any renderer.
//
// The pictures hold for one place of the board on the screen. A move by whole pixels shifts them; any
// other change of the board's transform (a sliding transition) draws the layers themselves until the
// board has been at rest for a frame, and then draws them into new pictures. The grid's picture is
// drawn again when a node of the layers is shown or hidden (squares change between covered and not).
class BoardBackdrop {
public:
    // The outline, then the layers above it in drawing order (fill, grid squares, covered squares).
    BoardBackdrop(engine::Sprite* outline, std::vector<engine::Node*> layers);

    // Draws the pictures for a board whose world transform is world and returns true, or returns false
    // when the layers must be drawn as they are this frame (the renderer draws no offscreen pictures,
    // or the board is on the move).
    bool draw(engine::Renderer& renderer, const engine::AffineTransform& world);

    // Lets the source layers' uploads go while the pictures stand for them (a board that takes no
    // more moves): they are read from their files again should the pictures be drawn anew. Cheap once
    // done, until the next drawing of the pictures.
    void releaseSources();

    // Keeps the source layers out of the drawing while it exists (they are in the pictures).
    class SourcesSkipped {
    public:
        explicit SourcesSkipped(BoardBackdrop& backdrop);
        ~SourcesSkipped();
        SourcesSkipped(const SourcesSkipped&) = delete;
        SourcesSkipped& operator=(const SourcesSkipped&) = delete;

    private:
        std::vector<std::pair<engine::Node*, bool>> restore_;
    };

private:
    struct Picture {
        engine::Vec2 origin; // lower-left corner in view coordinates, whole pixels
        std::vector<engine::Ptr<engine::Sprite>> pieces; // placed from the origin
    };

    using Part = std::pair<engine::Node*, engine::AffineTransform>; // a node and its parent's transform
    enum class Blank { NoColour, Transparent };                     // what a pixel that changes nothing is

    std::optional<engine::Vec2> shiftFor(const engine::AffineTransform& world) const;
    std::optional<Picture> paint(engine::Renderer& renderer, const std::vector<Part>& parts, Blank blank,
                                 engine::BlendFunc blend) const;
    std::optional<Picture> paintOutline(engine::Renderer& renderer,
                                        const engine::AffineTransform& world) const;
    std::optional<Picture> paintGrid(engine::Renderer& renderer, const engine::AffineTransform& world) const;
    static void show(engine::Renderer& renderer, const Picture& picture, engine::Vec2 shift);
    std::vector<bool> layersShown() const;

    engine::Ptr<engine::Sprite> outline_;
    std::vector<engine::Ptr<engine::Node>> layers_;
    engine::AffineTransform paintedFor_;
    std::optional<engine::AffineTransform> lastSeen_;
    std::optional<Picture> outlinePicture_;
    std::optional<Picture> gridPicture_;
    std::vector<bool> gridShown_; // layersShown() when the grid's picture was drawn
    bool sourcesReleased_ = false;
};
