/*
 * Gathers the quads of descendant sprites that use the batch's texture and submits each unbroken
 * run of them in one call. visit empties quads_, collect fills it depth first, and flush submits
 * and empties it again.
 */
#include "engine/SpriteBatch.h"

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

Ptr<SpriteBatch> SpriteBatch::create(const std::string& file) {
    return createWithTexture(TextureCache::instance().addImage(file));
}

Ptr<SpriteBatch> SpriteBatch::createWithTexture(Texture* texture) {
    if (!texture)
        return nullptr;
    return make<SpriteBatch>(texture);
}

SpriteBatch::SpriteBatch(Texture* texture) : texture_(texture) {}

Ptr<Sprite> SpriteBatch::createSprite() const {
    Ptr<Sprite> s = Sprite::createWithTexture(texture_);
    if (s)
        s->setScale(assetScale_);
    return s;
}

void SpriteBatch::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible())
        return;
    AffineTransform world = parentWorld.concat(nodeToParentTransform());
    quads_.clear();
    collect(renderer, this, world);
    flush(renderer);
}

void SpriteBatch::collect(Renderer& renderer, Node* node, const AffineTransform& world) {
    for (const Ptr<Node>& child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        AffineTransform childWorld = world.concat(child->nodeToParentTransform());
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (sprite && sprite->getTexture() == texture_.get()) {
            // Only the quad is taken: the sprite's own draw and blend function are bypassed and
            // the batch's blend applies.
            quads_.push_back(sprite->quad(childWorld));
            collect(renderer, sprite, childWorld);
        } else {
            // Keep the drawing order: what is gathered so far goes first.
            flush(renderer);
            // Gets world, not childWorld, since visit applies the child's own transform. Sprites A
            // and B, another node C, then sprite D give one call for A and B, C's own drawing,
            // then a call for D.
            child->visit(renderer, world);
        }
    }
}

void SpriteBatch::flush(Renderer& renderer) {
    if (!quads_.empty() && texture_)
        renderer.drawQuads(*texture_, quads_.data(), quads_.size(), blend_);
    quads_.clear();
}

} // namespace engine
