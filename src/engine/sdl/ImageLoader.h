#pragma once

#include "engine/Image.h"
#include "engine/sdl/SdlHandles.h"

#include <string>

namespace engine::sdl {

// Reads and writes pictures as 32-bit RGBA surfaces with straight (not premultiplied) alpha, the form
// SDL's blending expects.
class ImageLoader {
public:
    // PNG or JPEG file to RGBA32; null with a reason in *error when the file is missing or unreadable,
    // or claims more pixels than ImageHeader allows for textures of at most `largestSide` (0: no
    // renderer limit known): the size is read before anything is decoded.
    static SurfacePtr load(const std::string& path, std::string* error, int largestSide = 0);
    // Any surface to a new RGBA32 copy.
    static SurfacePtr toRgba(SDL_Surface* surface);
    static SurfacePtr createRgba(int width, int height);

    // The core's picture type and SDL surfaces: a copy into an Image (empty for a null surface), and
    // a surface that shows an image's pixels without copying them (valid while the image is unchanged;
    // null for an image without pixels).
    static Image toImage(SDL_Surface* surface);
    static SurfacePtr view(const Image& image);
    // PNG or JPEG file straight into an Image; false with a reason in *error (as load).
    static bool loadImage(const std::string& path, Image& out, std::string* error, int largestSide = 0);

    static void premultiply(SDL_Surface* rgba);
    // Offscreen targets end up premultiplied after blending onto transparent black; this restores
    // straight alpha before the picture is shown again or written out.
    static void unpremultiply(SDL_Surface* rgba);
    static void unpremultiply(Image& rgba);
    // A copy whose colour is premultiplied by alpha and whose alpha is the given one: the source term
    // of the lighten blend (opaque for "destination colour / one", 0 for SDL's multiply blend).
    static SurfacePtr lightenSource(SDL_Surface* rgba, uint8_t alpha);
    // The same made of a picture's own pixels.
    static void makeLightenSource(Image& rgba, uint8_t alpha);

    static bool savePng(SDL_Surface* surface, const std::string& path, std::string* error);
};

} // namespace engine::sdl
