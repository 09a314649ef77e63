#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer drawn as a filled rectangle of one colour and opacity.
class LayerColor : public Layer {
public:
    // size 0 × 0 means the window size.
    static Ptr<LayerColor> create(Color4B color, Size size = Size());
    explicit LayerColor(Color4B color, Size size = Size());

    void draw(Renderer& renderer, const AffineTransform& world) override;
};

} // namespace engine
