#include "engine/TtfLabel.h"

#include "engine/Backend.h"
#include "engine/FontLocator.h"
#include "engine/Renderer.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

TextAlign toTextAlign(TextHAlignment a) {
    return a == TextHAlignment::Left    ? TextAlign::Left
           : a == TextHAlignment::Right ? TextAlign::Right
                                        : TextAlign::Center;
}

// A font file that exists but cannot be read stands in for a missing one: the default font shows the text.
// Empty when neither opens.
std::string openFont(const std::string& fontName, int pixelSize) {
    Backend& backend = Backend::current();
    std::string path = FontLocator::instance().locate(fontName);
    if (!path.empty() && backend.canOpenFont(path, pixelSize))
        return path;
    std::string fallback = FontLocator::instance().locate(FontLocator::kDefaultFont);
    return fallback.empty() || fallback == path || !backend.canOpenFont(fallback, pixelSize) ? std::string()
                                                                                             : fallback;
}

// One picture as wide as the box, each part placed across it as the alignment says. Parts without
// pixels (a backend that only measures) give a picture without pixels.
Image stackPictures(const std::vector<Image>& parts, int width, TextAlign align) {
    int height = 0;
    bool withPixels = true;
    for (const Image& part : parts) {
        if (part.empty())
            continue;
        height += part.height;
        withPixels = withPixels && part.hasPixels();
    }
    Image stacked(width, height, withPixels);
    if (!stacked.hasPixels())
        return stacked;
    int y = 0;
    for (const Image& part : parts) {
        if (part.empty())
            continue;
        const int w = std::min(part.width, width);
        const int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - w : (width - w) / 2;
        for (int row = 0; row < part.height; ++row)
            std::memcpy(stacked.row(y + row) + static_cast<std::ptrdiff_t>(x) * 4, part.row(row),
                        static_cast<std::size_t>(w) * 4);
        y += part.height;
    }
    return stacked;
}

// A backend may measure a line together with the line break that ends it (SDL_ttf 2.20 does), and
// then wraps a line that fits the box on its own once more whenever another line follows it. Each
// line of the text is therefore wrapped alone and the pictures stacked.
Image renderWrappedText(const std::string& font, int pixelSize, const std::string& text, int wrap,
                        TextAlign align) {
    Backend& backend = Backend::current();
    if (wrap <= 0 || text.find('\n') == std::string::npos)
        return backend.renderText(font, pixelSize, text, wrap, align);
    std::vector<Image> parts;
    // A break at the very end starts no further line.
    for (const std::string& paragraph : util::split(text, '\n'))
        // A blank line is as high as a line of text.
        parts.push_back(
            backend.renderText(font, pixelSize, paragraph.empty() ? " " : paragraph, wrap, align));
    return stackPictures(parts, wrap, align);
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
    std::string font = openFont(fontName_, pixelSize);
    texture_ =
        font.empty() || text_.empty()
            ? nullptr
            : Texture::createWithImage(renderWrappedText(font, pixelSize, text_, wrap, toTextAlign(hAlign_)));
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
