#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/TexturedQuad.h"

#include <string>

namespace engine {

// A node that shows a rectangle of a texture, tinted by its colour and faded by its opacity. Its
// content size is the rectangle's size; the anchor starts at the centre.
class Sprite : public Node {
public:
    // Null when the image cannot be loaded (logged once by the texture cache).
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> createWithTexture(Texture* texture);
    // rect in pixels of the texture, from its top-left corner.
    static Ptr<Sprite> createWithTexture(Texture* texture, Rect rect);
    // A sprite without a picture (draws nothing until given a texture).
    static Ptr<Sprite> create();
    Sprite();

    // Shows the whole texture and takes its size.
    void setTexture(Texture* texture);
    void setTexture(Texture* texture, Rect rect);
    Texture* getTexture() const { return texture_.get(); }
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return rect_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // The quad this sprite draws under the given world transform (displayed colour and opacity).
    TexturedQuad quad(const AffineTransform& world) const;
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    Ptr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

} // namespace engine
