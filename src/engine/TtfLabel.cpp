#include "engine/TtfLabel.h"

#include "engine/FontLocator.h"
#include "engine/Renderer.h"
#include "engine/sdl/FontCache.h"

#include <cmath>

namespace engine {
namespace {

sdl::TextAlign toTextAlign(TextHAlignment a) {
    return a == TextHAlignment::Left    ? sdl::TextAlign::Left
           : a == TextHAlignment::Right ? sdl::TextAlign::Right
                                        : sdl::TextAlign::Center;
}

// A font file that exists but cannot be read stands in for a missing one: the default font shows the text.
TTF_Font* openFont(const std::string& fontName, int pixelSize) {
    sdl::FontCache& cache = sdl::FontCache::instance();
    std::string path = FontLocator::instance().locate(fontName);
    if (TTF_Font* font = path.empty() ? nullptr : cache.font(path, pixelSize))
        return font;
    std::string fallback = FontLocator::instance().locate(FontLocator::kDefaultFont);
    return fallback.empty() || fallback == path ? nullptr : cache.font(fallback, pixelSize);
}

} // namespace

Ptr<TtfLabel> TtfLabel::create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                               TextHAlignment hAlign, TextVAlignment vAlign) {
    return make<TtfLabel>(text, fontName, fontSize, box, hAlign, vAlign);
}

TtfLabel::TtfLabel(const std::string& text, const std::string& fontName, float fontSize, Size box,
                   TextHAlignment hAlign, TextVAlignment vAlign)
    : text_(text), fontName_(fontName), fontSize_(fontSize), box_(box), hAlign_(hAlign), vAlign_(vAlign) {
    render();
}

void TtfLabel::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    render();
}

void TtfLabel::setFontName(const std::string& fontName) {
    if (fontName == fontName_)
        return;
    fontName_ = fontName;
    render();
}

void TtfLabel::setFontSize(float size) {
    if (size == fontSize_)
        return;
    fontSize_ = size;
    render();
}

void TtfLabel::setDimensions(Size box) {
    if (box == box_)
        return;
    // Only the width changes the picture (it is the wrap length); the height only places it.
    const bool rewrap = box.width != box_.width;
    box_ = box;
    if (rewrap)
        render();
    else
        fitContentSize();
}

void TtfLabel::setHorizontalAlignment(TextHAlignment align) {
    if (align == hAlign_)
        return;
    hAlign_ = align;
    render();
}

void TtfLabel::setVerticalAlignment(TextVAlignment align) {
    if (align == vAlign_)
        return;
    vAlign_ = align;
}

void TtfLabel::render() {
    ++renderCount_;
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_)));
    int wrap = box_.width > 0 ? static_cast<int>(std::lround(box_.width)) : 0;
    TTF_Font* font = openFont(fontName_, pixelSize);
    texture_ = Texture::createWithSurface(
        sdl::FontCache::instance().render(font, text_, wrap, toTextAlign(hAlign_)));
    fitContentSize();
}

void TtfLabel::fitContentSize() {
    Size textSize = texture_ ? texture_->getContentSize() : Size();
    setContentSize(
        Size(box_.width > 0 ? box_.width : textSize.width, box_.height > 0 ? box_.height : textSize.height));
}

void TtfLabel::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_)
        return;
    Size area = getContentSize();
    Size text = texture_->getContentSize();
    float x = 0;
    if (text.width < area.width)
        x = hAlign_ == TextHAlignment::Left    ? 0
            : hAlign_ == TextHAlignment::Right ? area.width - text.width
                                               : (area.width - text.width) / 2;
    float y = vAlign_ == TextVAlignment::Top      ? area.height - text.height
              : vAlign_ == TextVAlignment::Bottom ? 0
                                                  : (area.height - text.height) / 2;
    TexturedQuad q;
    q.corners[0] = {world.apply(Vec2(x, y)), Vec2(0, text.height)};
    q.corners[1] = {world.apply(Vec2(x + text.width, y)), Vec2(text.width, text.height)};
    q.corners[2] = {world.apply(Vec2(x + text.width, y + text.height)), Vec2(text.width, 0)};
    q.corners[3] = {world.apply(Vec2(x, y + text.height)), Vec2(0, 0)};
    q.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    renderer.drawQuads(*texture_, &q, 1, blend_);
}

} // namespace engine
