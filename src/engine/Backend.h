#pragma once

#include "engine/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioDevice;

enum class TextAlign { Left, Center, Right };

// The seam between the engine core (SDL-free) and a platform backend: the services the core needs
// but cannot do itself. Drawing and texture upload/release go through Renderer and Texture::Upload
// (see Renderer.h and Texture.h); everything else is here:
//  - image decoding and PNG writing,
//  - font rasterising,
//  - the audio device.
// One backend is current per process. Until one is installed it is the null backend (NullBackend.h):
// no pixels, plausible text sizes, no audio device. The SDL backend lives in src/engine/sdl
// (library veloop_engine_sdl) and is installed by the program (or a test) that links it.
class Backend {
public:
    virtual ~Backend() = default;

    // The current backend; the null backend when none is installed.
    static Backend& current();
    // Makes a backend current (not owned: it must outlive its use); null restores the null backend.
    static void install(Backend* backend);

    // A PNG or JPEG file as RGBA with straight alpha; false with a reason in *error when the file
    // is missing or unreadable. A backend without pixels may fill in only the size.
    virtual bool decodeImage(const std::string& path, Image& out, std::string* error) = 0;
    // The file's picture with the recipe applied (ImageRecipe::applyTo); a backend that can apply it
    // while decoding spares holding the whole decoded picture beside each step's result.
    virtual bool decodeImageWith(const std::string& path, const ImageRecipe& recipe, Image& out,
                                 std::string* error);
    // The same picture handed over in strips (x, y: where each goes); a backend that decodes rows one
    // at a time never holds the whole. The default hands over the whole picture as one strip.
    using Strips = std::function<void(const Image& strip, int x, int y)>;
    virtual bool decodeImageStrips(const std::string& path, const ImageRecipe& recipe, int lines,
                                   const Strips& sink, std::string* error);
    // Whether decodeImage gives pixels; a picture of such a backend may wait to be decoded until its
    // pixels are needed (TextureCache).
    virtual bool decodesPixels() const { return true; }
    // Writes the picture as a PNG file; false with a reason in *error.
    virtual bool savePng(const Image& image, const std::string& path, std::string* error) = 0;

    // Whether the file opens as a font at that pixel size (a failure is logged once per file).
    virtual bool canOpenFont(const std::string& path, int pixelSize) = 0;
    // White text on transparent in the font at fontPath; with wrapWidth > 0 the picture is exactly
    // wrapWidth wide and lines break at spaces, otherwise only at '\n'. Empty text, or a font that
    // does not open, gives an empty image.
    virtual Image renderText(const std::string& fontPath, int pixelSize, const std::string& text,
                             int wrapWidth, TextAlign align) = 0;
    // Closes every open font.
    virtual void closeFonts() {}

    // Opens the sound device; null with a reason in *error when there is none.
    virtual std::unique_ptr<AudioDevice> openAudio(std::string* error) = 0;
};

} // namespace engine
