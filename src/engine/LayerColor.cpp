/*
 * Fills its content rectangle with the displayed colour and opacity, which already include what
 * cascading parents contribute.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
    return make<LayerColor>(color, size);
}

LayerColor::LayerColor(Color4B color, Size size) {
    // One positive side is enough to replace the window size set by Layer, so 100 x 0 is kept as
    // given.
    if (size.width > 0 || size.height > 0) {
        setContentSize(size);
    }
    setColor(color.rgb());
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    std::uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) {
        return;
    }
    renderer.fillRect(world, getContentSize(), Color4B(getDisplayedColor(), alpha));
}

} // namespace engine
