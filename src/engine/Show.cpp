/*
 * Shows the target on update, whatever the progress value; the reverse is a Hide action.
 */
#include "engine/Show.h"

#include "engine/Hide.h"
#include "engine/Node.h"

namespace engine {

Ptr<Show> Show::create() {
    return make<Show>();
}

void Show::update(float) {
    if (target_) {
        target_->setVisible(true);
    }
}

Ptr<Action> Show::reverse() const {
    return Hide::create();
}

} // namespace engine
