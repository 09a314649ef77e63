/*
 * Reads picture files into RGBA pixels, converts between Image and SDL surfaces, and switches
 * pixels between straight and premultiplied alpha. loadImage does the reading: the header is
 * checked against the side limit before any pixel is decoded, then the direct decoders are tried
 * where the build has them, and SDL_image takes what they leave. load wraps it for callers that
 * want a surface. Loading failures come back as false or null, with the reason in error when the
 * caller passed one.
 */
#include "engine/sdl/ImageLoader.h"

#include "engine/ImageHeader.h"

#include "engine/sdl/JpegRows.h"
#include "engine/sdl/PngDecoder.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace engine::sdl {
namespace {

// Hands fn a pointer to the four bytes of each pixel, so the surface must be RGBA32. Rows are
// stepped by pitch, which can be more than w × 4. A null surface is skipped, which lets callers
// pass on a failed conversion unchecked.
template <typename Fn> void forEachPixel(SDL_Surface* s, Fn fn) {
    if (!s)
        return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            fn(row + x * 4);
    }
    SDL_UnlockSurface(s);
}

// a × b / 255 to the nearest, for values up to 255: 200 at alpha 128 gives (25600 + 127) / 255 =
// 100.
uint8_t mulDiv255(unsigned a, unsigned b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

#if defined(VELOOP_JPEG_ROWS) && defined(VELOOP_PNG_DECODER)
// A JPEG's rows written straight into the Image; false with the row's reason.
bool readAllRows(JpegRows& rows, const ImageHeader::Size& claimed, Image& out, std::string* error) {
    // The buffer is sized from the header that was checked; a file that changed since is not trusted.
    if (rows.width() != claimed.width || rows.height() != claimed.height) {
        if (error)
            *error = "the picture's size changed while it was read";
        return false;
    }
    // Decoded into a local picture and moved out only when every row has arrived, so a file that
    // breaks off leaves out untouched.
    Image decoded(claimed.width, claimed.height);
    for (int y = 0; y < decoded.height; ++y)
        if (!rows.next(decoded.row(y))) {
            if (error)
                *error = rows.error();
            return false;
        }
    out = std::move(decoded);
    return true;
}
#endif

// Whether the file was read, by the decoders that write straight into the Image where the build
// has them; nothing when it is left to SDL_image (the browser build's only decoder, and the reader
// of JPEGs whose colours the rows are not read for).
std::optional<bool> decodeDirectly(const std::string& path, const ImageHeader::Size& size, Image& out,
                                   std::string* error) {
#if defined(VELOOP_JPEG_ROWS) && defined(VELOOP_PNG_DECODER)
    if (!JpegRows::isJpeg(path)) // past the header's check, a PNG
        return PngDecoder::decode(path, size, out, error);
    // No error is asked for, because a JPEG that cannot be opened here has not failed yet: it
    // falls through to SDL_image.
    if (std::unique_ptr<JpegRows> rows = JpegRows::open(path, nullptr))
        return readAllRows(*rows, size, out, error);
#else
    (void)path, (void)size, (void)out, (void)error;
#endif
    return std::nullopt;
}

} // namespace

SurfacePtr ImageLoader::createRgba(int width, int height) {
    // RGBA32 means the bytes R, G, B, A in memory on machines of either byte order, which the
    // byte-wise loops in this class depend on.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

Image ImageLoader::toImage(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return Image();
    Image out(surface->w, surface->h);
    // Owns the converted surface until the pixels have been copied out, since surface may point to
    // it from here on.
    SurfacePtr converted;
    // SDL_ConvertPixels is given a format and pixels but no palette or colour key, so surfaces
    // that need those, and FOURCC ones, are first converted as whole surfaces.
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) ||
        SDL_ISPIXELFORMAT_FOURCC(surface->format->format) || SDL_HasColorKey(surface)) {
        converted = toRgba(surface);
        if (!converted)
            return Image();
        surface = converted.get();
    }
    SDL_LockSurface(surface);
    int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                               surface->pitch, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.pitch());
    SDL_UnlockSurface(surface);
    if (rc != 0)
        return Image();
    return out; // moved: a conditional expression would copy the whole picture on its way out
}

bool ImageLoader::loadImage(const std::string& path, Image& out, std::string* error, int largestSide) {
    ImageHeader::Size size;
    if (!ImageHeader::check(path, largestSide, size, error))
        return false;
    // A false from a direct decoder is final; only an empty result goes on to SDL_image.
    if (std::optional<bool> decoded = decodeDirectly(path, size, out, error))
        return *decoded;
    SurfacePtr raw(IMG_Load(path.c_str()));
    if (!raw) {
        if (error)
            *error = IMG_GetError();
        return false;
    }
    Image converted = toImage(raw.get());
    if (converted.empty()) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    out = std::move(converted);
    return true;
}

// The surface borrows the Image's pixels and does not free them, so the Image must outlive it and
// keep its buffer.
SurfacePtr ImageLoader::view(const Image& image) {
    if (!image.hasPixels())
        return nullptr;
    // SDL only reads through the pointer in every use of a view here (uploads, copies, PNG writing).
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()),
                                                         image.width, image.height, 32, image.pitch(),
                                                         SDL_PIXELFORMAT_RGBA32));
}

void ImageLoader::unpremultiply(Image& rgba) {
    if (!rgba.hasPixels())
        return;
    uint8_t* p = rgba.pixels.data();
    // Adding a / 2 rounds to the nearest, and the minimum catches colours brighter than their
    // alpha allows. At alpha 128, 100 becomes (25500 + 64) / 128 = 199, while 200 would become 398
    // and is held at 255. Alpha 0 has no colour to recover and must not be divided by.
    for (std::size_t i = 0, n = rgba.byteSize(); i < n; i += 4, p += 4) {
        unsigned a = p[3];
        for (int c = 0; c < 3; ++c)
            p[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

SurfacePtr ImageLoader::toRgba(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    SurfacePtr out(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    // With blending off, a later blit from this surface copies its pixels, alpha included, instead
    // of mixing them into the target.
    if (out)
        SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_NONE);
    return out;
}

SurfacePtr ImageLoader::load(const std::string& path, std::string* error, int largestSide) {
    Image image;
    if (!loadImage(path, image, error, largestSide))
        return nullptr;
    // The view points into image, which ends with this function, so what is returned must be the
    // copy made by toRgba.
    SurfacePtr pixels = view(image);
    SurfacePtr rgba = toRgba(pixels.get());
    if (!rgba && error)
        *error = SDL_GetError();
    return rgba;
}

// Works in place and must run once only: a second pass would multiply by alpha again.
void ImageLoader::premultiply(SDL_Surface* rgba) {
    forEachPixel(rgba, [](uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = mulDiv255(p[c], p[3]);
    });
}

// The same arithmetic as for an Image, on a surface whose rows may be padded.
void ImageLoader::unpremultiply(SDL_Surface* rgba) {
    forEachPixel(rgba, [](uint8_t* p) {
        unsigned a = p[3];
        for (int c = 0; c < 3; ++c)
            p[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    });
}

SurfacePtr ImageLoader::lightenSource(SDL_Surface* rgba, uint8_t alpha) {
    SurfacePtr copy = toRgba(rgba);
    // Must come before alpha is overwritten, because it multiplies by the picture's own alpha. The
    // surface passed in keeps its pixels; only the copy changes.
    premultiply(copy.get());
    forEachPixel(copy.get(), [alpha](uint8_t* p) { p[3] = alpha; });
    return copy;
}

void ImageLoader::makeLightenSource(Image& rgba, uint8_t alpha) {
    uint8_t* p = rgba.pixels.data();
    // Changes the Image itself, unlike lightenSource. Without pixels n is 0, so p is never read.
    for (std::size_t i = 0, n = rgba.hasPixels() ? rgba.byteSize() : 0; i < n; i += 4, p += 4) {
        for (int c = 0; c < 3; ++c)
            p[c] = mulDiv255(p[c], p[3]);
        p[3] = alpha;
    }
}

// A null surface never reaches SDL_image, so it gets a message of its own instead of whatever
// IMG_GetError last held.
bool ImageLoader::savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
        if (error)
            *error = surface ? IMG_GetError() : "no picture";
        return false;
    }
    return true;
}

} // namespace engine::sdl
