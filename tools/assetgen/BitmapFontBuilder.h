#pragma once

#include <string>

namespace assetgen {

// Rasterises a TrueType font into an AngelCode BMFont text file with one page image, with an
// optional dark drop shadow or outline around white glyphs (the game tints labels, which colours
// the glyphs and leaves the dark effect dark).
class BitmapFontBuilder {
public:
    enum class Effect { None, Shadow, Outline };

    struct Style {
        std::string fontFile;
        double pixelSize = 90;
        Effect effect = Effect::None;
        double effectSize = 0; // outline width, or shadow offset and blur
    };

    // Writes <folder>/<name>.fnt and <folder>/<name>.png; false with the reason in *error.
    static bool build(const Style& style, const std::string& folder, const std::string& name,
                      std::string* error);

    // The characters every font holds: printable ASCII and Latin-1.
    static bool inCharacterSet(unsigned code) {
        return (code >= 32 && code <= 126) || (code >= 160 && code <= 255);
    }
};

} // namespace assetgen
