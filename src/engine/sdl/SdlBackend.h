#pragma once

#include "engine/Backend.h"

#include <memory>

namespace engine::sdl {

class JpegRows;
class PngRows;

// engine::Backend on SDL: SDL_image decodes and writes pictures (libjpeg and libpng read JPEGs and PNGs
// row by row where a picture is wanted in strips), SDL_ttf (through FontCache) rasterises text, SDL_mixer
// (MixerDevice) is the audio device. A program installs it before it makes its first texture, label or
// sound:
// `engine::Backend::install(&engine::sdl::SdlBackend::instance())`.
class SdlBackend : public Backend {
public:
    static SdlBackend& instance();
    // Installs instance() as the current backend.
    static void install();

    bool decodeImage(const std::string& path, Image& out, std::string* error) override;
    bool decodeImageWith(const std::string& path, const ImageRecipe& recipe, Image& out,
                         std::string* error) override;
    bool decodeImageStrips(const std::string& path, const ImageRecipe& recipe, int lines, const Strips& sink,
                           std::string* error) override;
    bool savePng(const Image& image, const std::string& path, std::string* error) override;
    bool canOpenFont(const std::string& path, int pixelSize) override;
    Image renderText(const std::string& fontPath, int pixelSize, const std::string& text, int wrapWidth,
                     TextAlign align) override;
    void closeFonts() override;
    std::unique_ptr<AudioDevice> openAudio(std::string* error) override;

    // The renderer's largest texture side (0: not known); pictures claiming more are not decoded.
    void setLargestTextureSide(int side) { largestTextureSide_ = side; }

private:
    std::unique_ptr<JpegRows> jpegRows(const std::string& path) const;
    std::unique_ptr<PngRows> pngRows(const std::string& path) const;
    int largestTextureSide_ = 0;
};

} // namespace engine::sdl
