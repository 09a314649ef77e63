/*
 * Feeds the same progress to two actions at once; longer lists become nested pairs. For that to
 * work both must last equally long, so the constructor pads the shorter one, while original_ keeps
 * the unpadded pair for clone and reverse.
 */
#include "engine/Spawn.h"

#include "engine/DelayTime.h"
#include "engine/Sequence.h"

#include <algorithm>

namespace engine {

Ptr<Spawn> Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(presentActions(actions));
}

Ptr<Spawn> Spawn::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    std::vector<Ptr<FiniteTimeAction>> present = presentActions(actions);
    if (present.size() == 1) {
        return make<Spawn>(present[0], DelayTime::create(0));
    }
    Ptr<FiniteTimeAction> chain = present[0];
    for (std::size_t i = 1; i + 1 < present.size(); ++i) {
        chain = make<Spawn>(chain, present[i]);
    }
    return make<Spawn>(chain, present.back());
}

Spawn::Spawn(FiniteTimeAction* first, FiniteTimeAction* second)
    : ActionInterval(std::max(first->getDuration(), second->getDuration())), original_{first, second},
      actions_{first, second} {
    float d1 = first->getDuration();
    float d2 = second->getDuration();
    // 1 s beside 3 s: the first becomes a sequence with a 2 s delay, so at t = 0.5 (1.5 s) it has
    // already finished.
    if (d1 > d2) {
        actions_[1] = Sequence::create({second, DelayTime::create(d1 - d2)});
    } else if (d2 > d1) {
        actions_[0] = Sequence::create({first, DelayTime::create(d2 - d1)});
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    actions_[0]->startWithTarget(target);
    actions_[1]->startWithTarget(target);
    started_ = true;
}

void Spawn::stop() {
    // Keeps stop from reaching children that were not started or were already stopped.
    if (started_) {
        actions_[0]->stop();
        actions_[1]->stop();
        started_ = false;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    actions_[0]->update(t);
    actions_[1]->update(t);
}

Ptr<Action> Spawn::clone() const {
    return make<Spawn>(original_[0]->cloneFinite(), original_[1]->cloneFinite());
}

Ptr<Action> Spawn::reverse() const {
    // The unpadded pair is used because reversing a padded sequence would put the delay first and
    // start the short action late.
    Ptr<FiniteTimeAction> a = original_[0]->reverseFinite();
    Ptr<FiniteTimeAction> b = original_[1]->reverseFinite();
    if (!a || !b) {
        return nullptr;
    }
    return make<Spawn>(a, b);
}

} // namespace engine
