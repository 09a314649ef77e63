/*
 * Makes fades from 255 to 0, with an equally long FadeIn as the reverse.
 */
#include "engine/FadeOut.h"

#include "engine/FadeIn.h"

namespace engine {

Ptr<FadeOut> FadeOut::create(float duration) {
    return make<FadeOut>(duration);
}

// FadeTo's clone would lose the fixed start.
Ptr<Action> FadeOut::clone() const {
    return create(getDuration());
}

Ptr<Action> FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

} // namespace engine
