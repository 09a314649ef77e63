/*
 * Takes the running action's target out of its parent in a single update.
 */
#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return make<RemoveSelf>(cleanup);
}

void RemoveSelf::update(float) {
    if (target_) {
        // Removal may drop the last other references to action and node; these two hold both until
        // the call returns.
        Ptr<Action> keep(this);
        Ptr<Node> node(target_);
        node->removeFromParent(cleanup_);
    }
}

} // namespace engine
