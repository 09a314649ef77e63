#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>
#include <iterator>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // One action object runs once: starting it again (here or on another node) restarts it rather
    // than stepping it twice a frame. The old entry may be the only owner of the action or the node.
    Ptr<Action> keepAction(action);
    Ptr<Node> keepTarget(target);
    if (action->getTarget()) {
        removeAction(action);
    }
    Entry entry;
    entry.action = action;
    entry.target = target;
    entry.paused = paused;
    entries_.push_back(std::move(entry));
    action->startWithTarget(target);
}

template <class Match> void ActionManager::removeWhere(Match match, bool firstOnly) {
    std::vector<Ptr<Action>> stopped;
    for (auto& e : entries_) {
        if (!e.removed && match(e)) {
            e.removed = true;
            stopped.push_back(e.action);
            if (firstOnly) {
                break;
            }
        }
    }
    // Stopped after marking, so an action stopped in the middle of its own step sees it has no
    // target any more and goes no further.
    for (auto& action : stopped) {
        action->stop();
    }
    dropRemoved();
}

void ActionManager::removeAction(Action* action) {
    removeWhere([action](const Entry& e) { return e.action.get() == action; }, false);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere([target](const Entry& e) { return e.target.get() == target; }, false);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    // Only the first match goes, as a tag names one action.
    removeWhere(
        [tag, target](const Entry& e) { return e.target.get() == target && e.action->getTag() == tag; },
        true);
}

void ActionManager::removeAllActions() {
    removeWhere([](const Entry&) { return true; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_) {
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
            return e.action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return !e.removed && e.target.get() == target;
    }));
}

std::size_t ActionManager::numberOfRunningActions() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed && !e.paused; });
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto& e : entries_) {
        if (e.target.get() == target) {
            e.paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto& e : entries_) {
        if (e.target.get() == target) {
            e.paused = false;
        }
    }
}

void ActionManager::dropRemoved() {
    if (updating_) {
        return;
    }
    // Releasing a target can destroy nodes whose clean-up comes back here; take the dead entries out first.
    std::vector<Entry> dead;
    auto alive =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(alive, entries_.end(), std::back_inserter(dead));
    entries_.erase(alive, entries_.end());
    dead.clear();
}

void ActionManager::update(float dt) {
    bool outer = !updating_;
    updating_ = true;
    // Actions started during this update take their first step in the next one.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].paused) {
            continue;
        }
        Ptr<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have added entries (moving the vector) or removed this one.
        Entry& entry = entries_[i];
        if (!entry.removed && action->isDone()) {
            entry.removed = true;
            action->stop();
        }
    }
    if (outer) {
        updating_ = false;
        dropRemoved();
    }
}

} // namespace engine
