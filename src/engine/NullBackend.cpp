/*
 * Answers image, font, text and audio requests without drawing or playing anything. Image sizes
 * come from the file's header, text sizes from plain arithmetic on the character count. renderText
 * passes its arguments to measureText and wraps the result in an Image, so measured and rendered
 * sizes agree. The object holds no state between calls; failures come back as false, null or an
 * empty Image.
 */
#include "engine/NullBackend.h"

#include "engine/AudioDevice.h"
#include "engine/ImageHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// Code points, counting each UTF-8 lead byte (a measure, not a validation).
int characters(const std::string& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

NullBackend& NullBackend::instance() {
    static NullBackend backend;
    return backend;
}

bool NullBackend::decodeImage(const std::string& path, Image& out, std::string* error) {
    // On failure out keeps its previous contents.
    ImageHeader::Size size;
    if (!ImageHeader::check(path, 0, size, error))
        return false;
    out = Image(size.width, size.height, false);
    return true;
}

bool NullBackend::savePng(const Image&, const std::string&, std::string* error) {
    if (error)
        *error = "the null backend writes no pictures";
    return false;
}

bool NullBackend::canOpenFont(const std::string& path, int) {
    std::ifstream in(path, std::ios::binary);
    // Opening alone would accept an empty file, so peek tries to read a first byte. The contents
    // are not checked to be a font.
    return static_cast<bool>(in) && in.peek() != std::ifstream::traits_type::eof();
}

void NullBackend::measureText(int pixelSize, const std::string& text, int wrapWidth, int& width,
                              int& height) {
    width = height = 0;
    if (text.empty())
        return;
    // Sizes below 1 count as 1. Size 20 gives an advance of 10 and a line height of 25.
    const double advance = std::max(1, pixelSize) * 0.5;
    const int lineHeight = static_cast<int>(std::lround(std::max(1, pixelSize) * 1.25));
    int lines = 0;
    double widest = 0;
    std::size_t start = 0;
    // With <= a trailing newline still adds an empty last line: "a\n" counts two.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (wrapWidth > 0) {
            // Greedy breaking at spaces; a word longer than the line takes a line of its own.
            double line = 0;
            int count = 1;
            std::size_t i = start;
            while (i < end) {
                std::size_t space = text.find(' ', i);
                // A space beyond this paragraph belongs to a later one, so the word stops at the
                // newline.
                if (space == std::string::npos || space > end)
                    space = end;
                double word = characters(text, i, space) * advance;
                double withSpace = line > 0 ? line + advance + word : word;
                // At size 20 and wrap width 60, "abc def" needs 30 + 10 + 30 = 70, so "def" starts
                // a second line: 60 × 50.
                if (line > 0 && withSpace > wrapWidth) {
                    ++count;
                    line = word;
                } else {
                    line = withSpace;
                }
                i = space + 1;
            }
            lines += count;
            // Wrapped text reports the full wrap width, even when its lines are shorter or a word
            // is longer.
            widest = wrapWidth;
        } else {
            ++lines;
            widest = std::max(widest, characters(text, start, end) * advance);
        }
        start = end + 1;
    }
    // Text made of newlines alone has no width, yet still gets 1.
    width = std::max(1, static_cast<int>(std::ceil(widest)));
    height = lines * lineHeight;
}

Image NullBackend::renderText(const std::string& fontPath, int pixelSize, const std::string& text,
                              int wrapWidth, TextAlign) {
    if (fontPath.empty())
        return Image();
    int w = 0, h = 0;
    measureText(pixelSize, text, wrapWidth, w, h);
    return Image(w, h, false);
}

std::unique_ptr<AudioDevice> NullBackend::openAudio(std::string* error) {
    if (error)
        *error = "the null backend has no audio device";
    return nullptr;
}

} // namespace engine
