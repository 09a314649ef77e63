#pragma once

#include "engine/Label.h"
#include "engine/Texture.h"

#include <string>

namespace engine {

// Text rendered with a TrueType font. With a box width the text wraps at spaces inside it and the
// label is exactly that wide; a box height of 0 means "as high as the text". The picture is rendered
// again only when the text, font, size, box width or horizontal alignment change; colour and opacity
// tint it.
class TtfLabel : public Label {
public:
    static Ptr<TtfLabel> create(const std::string& text, const std::string& fontName, float fontSize,
                                Size box = Size(), TextHAlignment hAlign = TextHAlignment::Center,
                                TextVAlignment vAlign = TextVAlignment::Top);
    TtfLabel(const std::string& text, const std::string& fontName, float fontSize, Size box,
             TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size box);
    Size getDimensions() const { return box_; }
    void setHorizontalAlignment(TextHAlignment align);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment align);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // The rendered text alone (null for empty text); the content size may be larger (a box).
    Texture* getTexture() const { return texture_.get(); }
    // How often the text picture was made; the cache is working when this stays put.
    int renderCount() const { return renderCount_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    void render();
    void fitContentSize();

    std::string text_, fontName_;
    float fontSize_;
    Size box_;
    TextHAlignment hAlign_;
    TextVAlignment vAlign_;
    Ptr<Texture> texture_;
    int renderCount_ = 0;
};

} // namespace engine
