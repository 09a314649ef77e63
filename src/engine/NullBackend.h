#pragma once

#include "engine/Backend.h"

namespace engine {

// The backend of a program that needs no pixels (the model, board and widget tests, tools): images
// report their size (PNG and JPEG headers are read) and have no pixels, or fail cleanly; text has a
// plausible size (half the pixel size per character, 1.25 × the pixel size per line, wrapped at
// spaces) and no pixels; there is no audio device, so AudioEngine runs silent. It lives in the core
// so that the core works on its own: it is what Backend::current() is until another is installed.
class NullBackend : public Backend {
public:
    static NullBackend& instance();

    bool decodeImage(const std::string& path, Image& out, std::string* error) override;
    bool decodesPixels() const override { return false; }
    bool savePng(const Image& image, const std::string& path, std::string* error) override;
    bool canOpenFont(const std::string& path, int pixelSize) override;
    Image renderText(const std::string& fontPath, int pixelSize, const std::string& text, int wrapWidth,
                     TextAlign align) override;
    std::unique_ptr<AudioDevice> openAudio(std::string* error) override;

    // The size the text would have, as renderText gives it (0 × 0 for empty text).
    static void measureText(int pixelSize, const std::string& text, int wrapWidth, int& width, int& height);
};

} // namespace engine
