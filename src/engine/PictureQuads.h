#pragma once

#include "engine/BlendFunc.h"
#include "engine/Texture.h"
#include "engine/TexturedQuad.h"

#include <cstddef>

namespace engine {

class Renderer;

// Quads laid out in a whole picture's pixels, drawn from what its texture holds: a trimmed texture
// (Texture::Trim) keeps only the part of the picture that shows, so each quad is cut to that part and
// its texels are moved into it. What is cut away was clear and drew nothing.
class PictureQuads {
public:
    static void draw(Renderer& renderer, Texture& texture, const TexturedQuad* quads, std::size_t count,
                     BlendFunc blend);
    // The quad cut to the pixels the texture holds, in their texels; false when nothing of it is left.
    // A quad's texels form an upright rectangle whose sides run along its edges (as every node lays
    // them out); another quad only has its texels moved.
    static bool fit(const Texture& texture, TexturedQuad& quad);
};

} // namespace engine
