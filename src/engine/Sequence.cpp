/*
 * Plays two actions on one progress value by cutting it at split_, the first one's share of the
 * total time; longer lists become nested pairs. As the progress passes the cut, update finishes
 * the first child and starts the second, and last_ records which one is running so that stop
 * reaches that one alone.
 */
#include "engine/Sequence.h"

#include "engine/DelayTime.h"

namespace engine {

Ptr<Sequence> Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(presentActions(actions));
}

Ptr<Sequence> Sequence::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    std::vector<Ptr<FiniteTimeAction>> present = presentActions(actions);
    // A chain of pairs: ((a, b), c) ...; a lone action is paired with an empty delay.
    Ptr<FiniteTimeAction> chain = present[0];
    if (present.size() == 1) {
        return make<Sequence>(chain, DelayTime::create(0));
    }
    for (std::size_t i = 1; i + 1 < present.size(); ++i) {
        chain = make<Sequence>(chain, present[i]);
    }
    return make<Sequence>(chain, present.back());
}

Sequence::Sequence(FiniteTimeAction* first, FiniteTimeAction* second)
    : ActionInterval(first->getDuration() + second->getDuration()), actions_{first, second} {
    float total = getDuration();
    // 1 s followed by 3 s gives 0.25. A total of zero gives 0, so the first update goes straight
    // past the cut.
    split_ = total > 0 ? first->getDuration() / total : 0;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The children start in update, so the second one reads the target as the first left it.
    last_ = -1;
}

void Sequence::stop() {
    if (last_ == 0 || last_ == 1) {
        actions_[last_]->stop();
    }
    last_ = -1;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (t < split_) {
        if (last_ == -1) {
            actions_[0]->startWithTarget(target_);
            last_ = 0;
        }
        if (last_ == 0) {
            actions_[0]->update(t / split_);
        }
        return;
    }
    // A long step may pass the cut before the first action ever ran; it is still started and
    // brought to its end.
    if (last_ <= 0) {
        if (last_ == -1) {
            actions_[0]->startWithTarget(target_);
        }
        actions_[0]->update(1);
        // The first action may have stopped this sequence (a call-back stopping its node's actions).
        if (!target_) {
            return;
        }
        actions_[0]->stop();
        actions_[1]->startWithTarget(target_);
        last_ = 1;
    }
    if (last_ == 1) {
        // With the cut at 0.25, t = 0.5 gives the second action 1/3. A cut at 1 would leave a
        // division by zero.
        float local = split_ >= 1 ? 1 : (t - split_) / (1 - split_);
        actions_[1]->update(local);
        if (local >= 1) {
            // Finished here so that an instant second action never runs twice.
            actions_[1]->stop();
            last_ = 2;
        }
    }
}

Ptr<Action> Sequence::clone() const {
    return make<Sequence>(actions_[0]->cloneFinite(), actions_[1]->cloneFinite());
}

Ptr<Action> Sequence::reverse() const {
    Ptr<FiniteTimeAction> a = actions_[1]->reverseFinite();
    Ptr<FiniteTimeAction> b = actions_[0]->reverseFinite();
    // One child without a reverse makes the whole pair irreversible.
    if (!a || !b) {
        return nullptr;
    }
    return make<Sequence>(a, b);
}

} // namespace engine
