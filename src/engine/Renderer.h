#pragma once

#include "engine/AffineTransform.h"
#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/TexturedQuad.h"

#include <cstddef>

namespace engine {

class Texture;

// What nodes draw through: a backend turns these calls into pixels. Coordinates are view coordinates
// (y upward); the backend flips them for its surface.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // A rectangle of the given size at the node-space origin, mapped by world.
    virtual void fillRect(const AffineTransform& world, Size size, Color4B color) = 0;

    // Clipping regions nest: each push intersects with the one around it.
    virtual void pushClip(Rect worldRect) = 0;
    virtual void popClip() = 0;

    // Textured quads of one texture in one call (a sprite draws one, a batch all of its sprites). The
    // defaults below do nothing, for renderers that only record rectangles.
    virtual void drawQuads(Texture&, const TexturedQuad*, std::size_t, BlendFunc) {}

    // Until endTarget, drawing goes into the texture, whose pixel size becomes the view size; the
    // texture's pixels are replaced by the result at endTarget. Targets nest. False if unsupported.
    virtual bool beginTarget(Texture&) { return false; }
    virtual void endTarget() {}
};

} // namespace engine
