#pragma once

#include "engine/BitmapFont.h"
#include "engine/Label.h"
#include "engine/TexturedQuad.h"

#include <string>
#include <vector>

namespace engine {

// Text drawn from the glyphs of a bitmap font (.fnt). Lines break at '\n' and, with a width, between
// words that would overflow it; lines are aligned inside the widest line (or the width). The label's
// own scale enlarges it; colour and opacity tint the glyphs.
class BitmapFontLabel : public Label {
public:
    // A missing font gives a label that draws nothing and has no size (logged once).
    static Ptr<BitmapFontLabel> create(const std::string& text, const std::string& fntFile, float width = 0,
                                       TextHAlignment align = TextHAlignment::Left);
    BitmapFontLabel(const std::string& text, const std::string& fntFile, float width, TextHAlignment align);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setAlignment(TextHAlignment align);
    TextHAlignment getAlignment() const { return align_; }
    void setWidth(float width);
    const std::string& getFntFile() const { return fntFile_; }
    BitmapFont* getFont() const { return font_.get(); }

    // Glyph rectangles in node space (bottom-left origin), one per drawn character; for tests and
    // hit areas.
    struct PlacedGlyph {
        uint32_t code;
        Rect rect;
        Rect texel;
        int page;
    };
    const std::vector<PlacedGlyph>& glyphs() const { return placed_; }
    int lineCount() const { return lines_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    void layout();

    std::string text_, fntFile_;
    float width_;
    TextHAlignment align_;
    Ptr<BitmapFont> font_;
    std::vector<PlacedGlyph> placed_;
    int lines_ = 0;
    std::vector<TexturedQuad> quads_;
};

} // namespace engine
