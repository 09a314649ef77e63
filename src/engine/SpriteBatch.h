#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/TexturedQuad.h"

#include <string>
#include <vector>

namespace engine {

class Sprite;

// A node whose child sprites share one texture and are drawn together in one call. It carries the
// asset scale of its image, which the sprites made from it take as their scale.
class SpriteBatch : public Node {
public:
    // Null when the image cannot be loaded.
    static Ptr<SpriteBatch> create(const std::string& file);
    static Ptr<SpriteBatch> createWithTexture(Texture* texture);
    explicit SpriteBatch(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    void setAssetScale(float scale) { assetScale_ = scale; }
    float getAssetScale() const { return assetScale_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // A new sprite on the batch's texture at the batch's asset scale (not yet added).
    Ptr<Sprite> createSprite() const;

    // Children are drawn here, in their order, as one list of quads; a child on another texture is
    // drawn on its own.
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

private:
    void collect(Renderer& renderer, Node* node, const AffineTransform& world);
    void flush(Renderer& renderer);

    Ptr<Texture> texture_;
    float assetScale_ = 1.0f;
    BlendFunc blend_ = BlendFunc::normal();
    std::vector<TexturedQuad> quads_;
};

} // namespace engine
