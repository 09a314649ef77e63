#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Texture.h"

#include <string>

namespace engine {

// A picture cut into a 3 × 3 grid by its cap insets and stretched to a preferred size: the corners
// keep their pixel size, the edges stretch along one axis and the centre along both.
class NineSliceSprite : public Node {
public:
    // capInsets is the centre cell in pixels from the picture's top-left corner; an empty rectangle
    // takes the middle third both ways. Its edges are rounded to whole pixels. Null when the image
    // cannot be loaded.
    static Ptr<NineSliceSprite> create(const std::string& file, Rect capInsets = Rect());
    static Ptr<NineSliceSprite> createWithTexture(Texture* texture, Rect capInsets = Rect());
    NineSliceSprite(Texture* texture, Rect capInsets);

    Texture* getTexture() const { return texture_.get(); }
    Size getOriginalSize() const { return texture_ ? texture_->getContentSize() : Size(); }
    void setCapInsets(Rect insets);
    Rect getCapInsets() const { return insets_; }
    // Same as setting the content size.
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    Ptr<Texture> texture_;
    Rect insets_;
    BlendFunc blend_ = BlendFunc::normal();
};

} // namespace engine
