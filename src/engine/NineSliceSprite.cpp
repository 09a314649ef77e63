#include "engine/NineSliceSprite.h"

#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/TexturedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The three spans of one axis in target units, given the two fixed caps and the total: caps shrink
// together when the total is smaller than both.
void spans(float capLow, float capHigh, float total, float out[4]) {
    float caps = capLow + capHigh;
    float f = caps > total && caps > 0 ? total / caps : 1.0f;
    out[0] = 0;
    out[1] = capLow * f;
    out[2] = total - capHigh * f;
    out[3] = total;
}

} // namespace

Ptr<NineSliceSprite> NineSliceSprite::create(const std::string& file, Rect capInsets) {
    return createWithTexture(TextureCache::instance().addImage(file), capInsets);
}

Ptr<NineSliceSprite> NineSliceSprite::createWithTexture(Texture* texture, Rect capInsets) {
    if (!texture)
        return nullptr;
    return make<NineSliceSprite>(texture, capInsets);
}

NineSliceSprite::NineSliceSprite(Texture* texture, Rect capInsets) : texture_(texture) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
}

// The slices are cut at whole texels, so that each piece is a rectangle of the picture's pixels, which
// a renderer can copy as it is (the software renderer blits it instead of rasterising two triangles).
void NineSliceSprite::setCapInsets(Rect insets) {
    Size full = getOriginalSize();
    if (insets.size.width <= 0 || insets.size.height <= 0)
        insets = Rect(full.width / 3, full.height / 3, full.width / 3, full.height / 3);
    const float x0 = std::round(std::clamp(insets.getMinX(), 0.0f, full.width));
    const float y0 = std::round(std::clamp(insets.getMinY(), 0.0f, full.height));
    const float x1 = std::round(std::clamp(insets.getMaxX(), x0, full.width));
    const float y1 = std::round(std::clamp(insets.getMaxY(), y0, full.height));
    insets_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& world) {
    Size size = getContentSize();
    Size full = getOriginalSize();
    if (!texture_ || size.width <= 0 || size.height <= 0)
        return;
    const float left = insets_.getMinX(), right = full.width - insets_.getMaxX();
    const float top = insets_.getMinY(), bottom = full.height - insets_.getMaxY();
    float xs[4], ys[4];
    spans(left, right, size.width, xs);
    spans(bottom, top, size.height, ys);
    const float us[4] = {0, left, full.width - right, full.width};
    // Node y grows upward, texture rows downward.
    const float vs[4] = {full.height, full.height - bottom, top, 0};
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    TexturedQuad quads[9];
    std::size_t n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;
            TexturedQuad& q = quads[n++];
            q.corners[0] = {world.apply(Vec2(xs[col], ys[row])), Vec2(us[col], vs[row])};
            q.corners[1] = {world.apply(Vec2(xs[col + 1], ys[row])), Vec2(us[col + 1], vs[row])};
            q.corners[2] = {world.apply(Vec2(xs[col + 1], ys[row + 1])), Vec2(us[col + 1], vs[row + 1])};
            q.corners[3] = {world.apply(Vec2(xs[col], ys[row + 1])), Vec2(us[col], vs[row + 1])};
            q.color = color;
        }
    renderer.drawQuads(*texture_, quads, n, blend_);
}

} // namespace engine
