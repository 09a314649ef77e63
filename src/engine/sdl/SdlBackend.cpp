#include "engine/sdl/SdlBackend.h"

#include "engine/ImageHeader.h"
#include "engine/RecipeStrips.h"

#include "engine/sdl/FontCache.h"
#include "engine/sdl/HeapPolicy.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/JpegRows.h"
#include "engine/sdl/MixerDevice.h"
#include "engine/sdl/PngRows.h"

namespace engine::sdl {

SdlBackend& SdlBackend::instance() {
    static SdlBackend backend;
    return backend;
}

void SdlBackend::install() {
    HeapPolicy::returnLargeBlocks(); // the pictures of a screen left go back to the system
    Backend::install(&instance());
}

bool SdlBackend::decodeImage(const std::string& path, Image& out, std::string* error) {
    return ImageLoader::loadImage(path, out, error, largestTextureSide_);
}

// A JPEG (the backgrounds, the largest pictures) is turned, stretched and cut as its rows are
// decoded, so that its whole decoded picture is never held beside the result. Null where it is not a
// JPEG, is refused for its size or is of a kind the rows are not read for: SDL_image reads those, or
// says why not.
#ifdef VELOOP_JPEG_ROWS
std::unique_ptr<JpegRows> SdlBackend::jpegRows(const std::string& path) const {
    ImageHeader::Size size;
    if (JpegRows::isJpeg(path) && ImageHeader::check(path, largestTextureSide_, size, nullptr))
        return JpegRows::open(path, nullptr);
    return nullptr;
}
#endif

// A PNG (a font page, of which strips are wanted for a few glyphs) is read row by row where its kind
// allows; null otherwise, and the whole decode reads it or says why not.
#ifdef VELOOP_PNG_DECODER
std::unique_ptr<PngRows> SdlBackend::pngRows(const std::string& path) const {
    ImageHeader::Size size;
    if (!JpegRows::isJpeg(path) && ImageHeader::check(path, largestTextureSide_, size, nullptr))
        return PngRows::open(path, nullptr);
    return nullptr;
}
#endif

bool SdlBackend::decodeImageWith(const std::string& path, const ImageRecipe& recipe, Image& out,
                                 std::string* error) {
#ifdef VELOOP_JPEG_ROWS
    if (std::unique_ptr<JpegRows> rows = jpegRows(path))
        return RecipeStrips::read(recipe, *rows, out, error);
#endif
    return Backend::decodeImageWith(path, recipe, out, error);
}

bool SdlBackend::decodeImageStrips(const std::string& path, const ImageRecipe& recipe, int lines,
                                   const Strips& sink, std::string* error) {
#ifdef VELOOP_JPEG_ROWS
    if (std::unique_ptr<JpegRows> rows = jpegRows(path))
        return RecipeStrips(recipe, rows->width(), rows->height()).run(*rows, lines, sink, error);
#endif
#ifdef VELOOP_PNG_DECODER
    if (std::unique_ptr<PngRows> rows = pngRows(path))
        return RecipeStrips(recipe, rows->width(), rows->height()).run(*rows, lines, sink, error);
#endif
    return Backend::decodeImageStrips(path, recipe, lines, sink, error);
}

bool SdlBackend::savePng(const Image& image, const std::string& path, std::string* error) {
    SurfacePtr surface = ImageLoader::view(image);
    return ImageLoader::savePng(surface.get(), path, error);
}

bool SdlBackend::canOpenFont(const std::string& path, int pixelSize) {
    return FontCache::instance().font(path, pixelSize) != nullptr;
}

Image SdlBackend::renderText(const std::string& fontPath, int pixelSize, const std::string& text,
                             int wrapWidth, TextAlign align) {
    FontCache& cache = FontCache::instance();
    SurfacePtr surface = cache.render(cache.font(fontPath, pixelSize), text, wrapWidth, align);
    return ImageLoader::toImage(surface.get());
}

void SdlBackend::closeFonts() {
    FontCache::instance().clear();
}

std::unique_ptr<AudioDevice> SdlBackend::openAudio(std::string* error) {
    return MixerDevice::open(error);
}

} // namespace engine::sdl
