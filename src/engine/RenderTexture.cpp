/*
 * Draws node trees into a blank texture and shows that texture through a child sprite. begin()
 * opens the target and remembers the renderer in drawing_, render() draws only while that is set,
 * and end() closes the target and clears it. Pixels can then be saved or read back.
 */
#include "engine/RenderTexture.h"

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

Ptr<RenderTexture> RenderTexture::create(int width, int height) {
    Ptr<Texture> texture = Texture::createBlank(width, height);
    if (!texture)
        return nullptr;
    return make<RenderTexture>(texture);
}

RenderTexture::RenderTexture(Ptr<Texture> texture) : texture_(std::move(texture)) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(texture_->getContentSize());
    sprite_ = Sprite::createWithTexture(texture_);
    sprite_->setAnchorPoint(Vec2(0, 0));
    addChild(sprite_);
}

RenderTexture::~RenderTexture() {
    end();
}

bool RenderTexture::begin() {
    Renderer* renderer = Director::instance().getRenderer();
    // A begin() while a drawing is open fails and leaves that drawing as it was.
    if (!renderer || drawing_)
        return false;
    if (!renderer->beginTarget(*texture_)) {
        logWarning("render texture: the renderer cannot draw offscreen");
        return false;
    }
    drawing_ = renderer;
    return true;
}

void RenderTexture::render(Node* node) {
    // The identity stands in for the parent's transform, so the node's own parents do not affect
    // where it lands.
    if (drawing_ && node)
        node->visit(*drawing_, AffineTransform::identity());
}

void RenderTexture::end() {
    if (!drawing_)
        return;
    drawing_->endTarget();
    drawing_ = nullptr;
}

bool RenderTexture::saveToFile(const std::string& pngPath) const {
    std::string error;
    if (Backend::current().savePng(texture_->image(), pngPath, &error))
        return true;
    logWarning("render texture: cannot save %s: %s", pngPath.c_str(), error.c_str());
    return false;
}

bool RenderTexture::readPixel(int x, int y, uint8_t rgba[4]) const {
    // The texture's rows count from the top: in a picture 100 high, y 0 reads row 99.
    return texture_->readPixel(x, texture_->pixelsHigh() - 1 - y, rgba);
}

} // namespace engine
