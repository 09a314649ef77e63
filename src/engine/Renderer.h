#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Size.h"

namespace engine {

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
};

} // namespace engine
