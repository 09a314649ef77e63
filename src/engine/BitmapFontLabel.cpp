/*
 * Lays text out as glyph rectangles and draws them as textured quads. layout decodes the text,
 * splits it into paragraphs, wraps these and stores the placed glyphs, line count and content
 * size. The setters run it again after a change, so draw only transforms the stored rectangles and
 * sends them page by page.
 */
#include "engine/BitmapFontLabel.h"

#include "engine/Renderer.h"
#include "util/Utf8.h"

#include <algorithm>

namespace engine {
namespace {

using Line = std::vector<uint32_t>;

// Advances of 10 and 12 with a kerning of -2 between them give 20. A character without a glyph
// adds no advance.
float advanceOf(const BitmapFontData& font, const Line& line) {
    float x = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (const auto* g = font.glyph(line[i]))
            x += static_cast<float>(g->xAdvance);
        if (i + 1 < line.size())
            x += static_cast<float>(font.kerning(line[i], line[i + 1]));
    }
    return x;
}

// Breaks one paragraph between words so that no line is wider than width (a single long word stays
// whole on its own line).
std::vector<Line> wrap(const BitmapFontData& font, const Line& paragraph, float width) {
    // Starting with one empty line makes an empty paragraph yield a line too, so blank lines in
    // the text keep their height.
    std::vector<Line> lines(1);
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t end = i;
        while (end < paragraph.size() && paragraph[end] != ' ')
            ++end;
        Line word(paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                  paragraph.begin() + static_cast<std::ptrdiff_t>(end));
        Line candidate = lines.back();
        // An empty line takes no space, so spaces at the start of a paragraph vanish.
        if (!candidate.empty())
            candidate.push_back(' ');
        candidate.insert(candidate.end(), word.begin(), word.end());
        // The line is measured with the new word on it: at width 100, a line of 60, a space of 5
        // and a word of 40 make 105, so the word starts a new line without the space. A width of 0
        // turns wrapping off.
        if (width > 0 && !lines.back().empty() && advanceOf(font, candidate) > width)
            lines.push_back(word);
        else
            lines.back() = std::move(candidate);
        i = end + 1;
    }
    return lines;
}

} // namespace

Ptr<BitmapFontLabel> BitmapFontLabel::create(const std::string& text, const std::string& fntFile, float width,
                                             TextHAlignment align) {
    return make<BitmapFontLabel>(text, fntFile, width, align);
}

BitmapFontLabel::BitmapFontLabel(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment align)
    : text_(text), fntFile_(fntFile), width_(width), align_(align), font_(BitmapFont::load(fntFile)) {
    layout();
}

void BitmapFontLabel::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    layout();
}

void BitmapFontLabel::setAlignment(TextHAlignment align) {
    align_ = align;
    layout();
}

void BitmapFontLabel::setWidth(float width) {
    width_ = width;
    layout();
}

void BitmapFontLabel::layout() {
    // Old results go first, so the early return below leaves no glyphs of the previous text.
    placed_.clear();
    lines_ = 0;
    if (!font_ || text_.empty()) {
        setContentSize(Size());
        return;
    }
    const BitmapFontData& font = font_->data();
    std::vector<Line> lines;
    Line paragraph;
    // Each broken sequence becomes one U+FFFD, drawn as the font's glyph for it if it has one.
    for (const char32_t c : util::Utf8::DecodeAll(text_)) {
        if (c == '\n') {
            for (Line& l : wrap(font, paragraph, width_))
                lines.push_back(std::move(l));
            paragraph.clear();
        } else if (c != '\r') {
            paragraph.push_back(c);
        }
    }
    // The last paragraph has no '\n' to end it. Text that ends in '\n' therefore gets one more,
    // empty line.
    for (Line& l : wrap(font, paragraph, width_))
        lines.push_back(std::move(l));

    // Every line is measured before any is placed, because alignment needs the final area width.
    float widest = 0;
    for (const Line& l : lines)
        widest = std::max(widest, advanceOf(font, l));
    const float areaWidth = width_ > 0 ? width_ : widest;
    const float lineHeight = static_cast<float>(font.lineHeight);
    const float height = lineHeight * static_cast<float>(lines.size());
    lines_ = static_cast<int>(lines.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        float lineWidth = advanceOf(font, line);
        // For an area of 100 and a line of 60 the pen starts at 0, 40 or 20 for left, right or
        // centre. A single word wider than the width gives a negative start for right and centre.
        float pen = align_ == TextHAlignment::Left    ? 0
                    : align_ == TextHAlignment::Right ? areaWidth - lineWidth
                                                      : (areaWidth - lineWidth) / 2;
        const float lineTop = lineHeight * static_cast<float>(row);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto* g = font.glyph(line[i]);
            if (!g)
                continue;
            // A glyph with an empty rectangle, such as a space, is not placed but still moves the
            // pen.
            if (g->width > 0 && g->height > 0) {
                float top = lineTop + static_cast<float>(g->yOffset);
                // Font offsets count down from the line top, node space counts up from the bottom:
                // with height 40, top 3 and a glyph 20 high, y is 17.
                Rect r(pen + static_cast<float>(g->xOffset), height - top - static_cast<float>(g->height),
                       static_cast<float>(g->width), static_cast<float>(g->height));
                Rect texel(static_cast<float>(g->x), static_cast<float>(g->y), static_cast<float>(g->width),
                           static_cast<float>(g->height));
                placed_.push_back(PlacedGlyph{line[i], r, texel, g->page});
            }
            pen += static_cast<float>(g->xAdvance);
            if (i + 1 < line.size())
                pen += static_cast<float>(font.kerning(line[i], line[i + 1]));
        }
    }
    setContentSize(Size(areaWidth, height));
}

void BitmapFontLabel::draw(Renderer& renderer, const AffineTransform& world) {
    if (!font_ || placed_.empty())
        return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // Each draw call takes one texture, so the glyphs are gathered page by page.
    for (std::size_t page = 0; page < font_->data().pages.size(); ++page) {
        Texture* texture = font_->page(static_cast<int>(page));
        if (!texture)
            continue;
        // quads_ is a member so that its storage is reused between pages and frames.
        quads_.clear();
        for (const PlacedGlyph& g : placed_) {
            if (g.page != static_cast<int>(page))
                continue;
            const Rect& r = g.rect;
            const Rect& t = g.texel;
            TexturedQuad q;
            // The lower corners take the texel rectangle's largest y, because texel rows count
            // downwards.
            q.corners[0] = {world.apply(Vec2(r.getMinX(), r.getMinY())), Vec2(t.getMinX(), t.getMaxY())};
            q.corners[1] = {world.apply(Vec2(r.getMaxX(), r.getMinY())), Vec2(t.getMaxX(), t.getMaxY())};
            q.corners[2] = {world.apply(Vec2(r.getMaxX(), r.getMaxY())), Vec2(t.getMaxX(), t.getMinY())};
            q.corners[3] = {world.apply(Vec2(r.getMinX(), r.getMaxY())), Vec2(t.getMinX(), t.getMinY())};
            q.color = color;
            quads_.push_back(q);
        }
        renderer.drawQuads(*texture, quads_.data(), quads_.size(), blend_);
    }
}

} // namespace engine
