/*
 * Maps a rectangle of a texture onto the node's box. The create functions that take a picture lead
 * to setTexture, which stores the texture and sets the content size from the rectangle; draw then
 * submits the result of quad. SpriteBatch calls quad itself and skips draw.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Texture> texture = TextureCache::instance().addImage(file);
    if (!texture)
        return nullptr;
    return createWithTexture(texture);
}

Ptr<Sprite> Sprite::createWithTexture(Texture* texture) {
    if (!texture)
        return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Ptr<Sprite> Sprite::createWithTexture(Texture* texture, Rect rect) {
    if (!texture)
        return nullptr;
    Ptr<Sprite> s = make<Sprite>();
    s->setTexture(texture, rect);
    return s;
}

Ptr<Sprite> Sprite::create() {
    return make<Sprite>();
}

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void Sprite::setTexture(Texture* texture) {
    // Null is accepted: the rectangle falls back to a default one and draw skips the sprite.
    setTexture(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTexture(Texture* texture, Rect rect) {
    texture_ = texture;
    setTextureRect(rect);
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

TexturedQuad Sprite::quad(const AffineTransform& world) const {
    // The corners use the content size, not rect_, so a size set after the rectangle stretches the
    // picture.
    const Size size = getContentSize();
    float left = rect_.getMinX(), right = rect_.getMaxX();
    // Texture rows count downward, so the node's bottom edge samples the rectangle's last row.
    float bottom = rect_.getMaxY(), top = rect_.getMinY();
    // Flipping swaps what the edges sample and leaves the corners in place: for a rectangle from x
    // = 32 to 64, the left edge then samples 64.
    if (flipX_)
        std::swap(left, right);
    if (flipY_)
        std::swap(bottom, top);
    TexturedQuad q;
    q.corners[0] = {world.apply(Vec2(0, 0)), Vec2(left, bottom)};
    q.corners[1] = {world.apply(Vec2(size.width, 0)), Vec2(right, bottom)};
    q.corners[2] = {world.apply(Vec2(size.width, size.height)), Vec2(right, top)};
    q.corners[3] = {world.apply(Vec2(0, size.height)), Vec2(left, top)};
    q.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    TexturedQuad q = quad(world);
    renderer.drawQuads(*texture_, &q, 1, blend_);
}

} // namespace engine
