/*
 * Makes fades from 0 to 255, with an equally long FadeOut as the reverse.
 */
#include "engine/FadeIn.h"

#include "engine/FadeOut.h"

namespace engine {

Ptr<FadeIn> FadeIn::create(float duration) {
    return make<FadeIn>(duration);
}

// FadeTo's clone would lose the fixed start.
Ptr<Action> FadeIn::clone() const {
    return create(getDuration());
}

Ptr<Action> FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

} // namespace engine
