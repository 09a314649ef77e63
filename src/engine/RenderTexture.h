#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <string>

namespace engine {

// An offscreen picture of a fixed pixel size: between begin() and end(), render(node) draws subtrees
// into it (its own coordinates: origin lower-left, one unit per pixel). It shows as a node through its
// sprite and can be written out as PNG. Drawing needs the director's renderer; without one the
// picture stays transparent.
class RenderTexture : public Node {
public:
    // Null for a side under 1 pixel or over Texture::kMaxBlankSide.
    static Ptr<RenderTexture> create(int width, int height);
    RenderTexture(Ptr<Texture> texture);
    // Ends a drawing still open, so the renderer does not keep drawing into a picture that is gone.
    ~RenderTexture() override;

    // Starts a fresh (transparent) picture.
    bool begin();
    // Draws node and its children as if node's parent were the picture.
    void render(Node* node);
    void end();

    Texture* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }
    bool saveToFile(const std::string& pngPath) const;
    // RGBA of one pixel, y counted from the bottom row like view coordinates.
    bool readPixel(int x, int y, uint8_t rgba[4]) const;

private:
    Ptr<Texture> texture_;
    Ptr<Sprite> sprite_;
    Renderer* drawing_ = nullptr;
};

} // namespace engine
