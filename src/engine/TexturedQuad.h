#pragma once

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {

// One textured rectangle ready to draw: corners in view coordinates (lower-left, lower-right,
// upper-right, upper-left of the picture) with texture coordinates in pixels of the texture, counted
// from its top-left corner, and one colour (tint and opacity) for the whole quad.
struct TexturedQuad {
    struct Corner {
        Vec2 position;
        Vec2 texel;
    };
    Corner corners[4];
    Color4B color;
};

} // namespace engine
