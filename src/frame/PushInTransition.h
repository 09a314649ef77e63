#pragma once

#include "engine/TransitionScene.h"

// The sideways change between the pack selection and the screens it opens. Both screens' root
// layers are built of three containers (background, moving content, fixed overlay): only the
// contents move, together, while the incoming background and overlay already stand still.
class PushInTransition : public engine::TransitionScene {
public:
    static engine::Ptr<PushInTransition> create(float duration, engine::Scene* incoming, bool forward);
    PushInTransition(float duration, engine::Scene* incoming, bool forward);

    void onEnter() override;
    bool isForward() const { return forward_; }

    // The root layer of a screen (its scene's first child) and that layer's container `index`, or
    // null where the screen is not built that way.
    static engine::Node* rootChild(engine::Scene* scene, std::size_t index);

private:
    bool forward_;
};
