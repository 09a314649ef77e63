#pragma once

#include "engine/Color.h"
#include "engine/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades the outgoing scene to a colour (black by default) in the first half and the incoming scene
// in from it in the second.
class TransitionFade : public TransitionScene {
public:
    static Ptr<TransitionFade> create(float duration, Scene* incoming, Color3B color = Color3B::black());
    TransitionFade(float duration, Scene* incoming, Color3B color);

    void onEnter() override;
    void onExit() override;

private:
    void swapScenes();

    Color3B color_;
    Ptr<LayerColor> curtain_;
};

} // namespace engine
