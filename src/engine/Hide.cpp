/*
 * Hides the target when updated, doing nothing without one, and reverses into a Show action.
 */
#include "engine/Hide.h"

#include "engine/Node.h"
#include "engine/Show.h"

namespace engine {

Ptr<Hide> Hide::create() {
    return make<Hide>();
}

void Hide::update(float) {
    if (target_) {
        target_->setVisible(false);
    }
}

Ptr<Action> Hide::reverse() const {
    return Show::create();
}

} // namespace engine
