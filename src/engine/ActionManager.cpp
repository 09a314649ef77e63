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
    auto entry = std::make_unique<Entry>();
    entry->action = action;
    entry->target = target;
    entry->paused = paused;
    byTarget_[target].push_back(entry.get());
    entries_.push_back(std::move(entry));
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry) {
    entry.removed = true;
    ++removedCount_;
    unreleased_.push_back(&entry);
    auto it = byTarget_.find(entry.target.get());
    if (it == byTarget_.end()) {
        return;
    }
    std::erase(it->second, &entry);
    if (it->second.empty()) {
        byTarget_.erase(it);
    }
}

// Stopped after marking, so an action stopped in the middle of its own step sees it has no target any
// more and goes no further.
void ActionManager::stopEntries(const std::vector<Entry*>& entries) {
    std::vector<Ptr<Action>> stopped;
    for (Entry* e : entries) {
        if (!e->removed) {
            stopped.push_back(e->action);
            markRemoved(*e);
        }
    }
    for (auto& action : stopped) {
        action->stop();
    }
    dropRemoved();
}

const std::vector<ActionManager::Entry*>* ActionManager::entriesOf(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &it->second;
}

void ActionManager::removeAction(Action* action) {
    auto isIt = [action](const Entry* e) { return !e->removed && e->action.get() == action; };
    std::vector<Entry*> matching;
    if (const auto* ofTarget = entriesOf(action ? action->getTarget() : nullptr)) {
        std::copy_if(ofTarget->begin(), ofTarget->end(), std::back_inserter(matching), isIt);
    }
    // An action stopped by hand has no target left to look it up by.
    if (matching.empty()) {
        for (const auto& e : entries_) {
            if (isIt(e.get())) {
                matching.push_back(e.get());
            }
        }
    }
    stopEntries(matching);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (const auto* ofTarget = entriesOf(target)) {
        stopEntries(std::vector<Entry*>(*ofTarget));
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    // Only the first match goes, as a tag names one action.
    if (const auto* ofTarget = entriesOf(target)) {
        auto found = std::find_if(ofTarget->begin(), ofTarget->end(),
                                  [tag](const Entry* e) { return e->action->getTag() == tag; });
        if (found != ofTarget->end()) {
            stopEntries({*found});
        }
    }
}

void ActionManager::removeAllActions() {
    std::vector<Entry*> all;
    for (const auto& e : entries_) {
        all.push_back(e.get());
    }
    stopEntries(all);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const auto* ofTarget = entriesOf(target)) {
        for (const Entry* e : *ofTarget) {
            if (e->action->getTag() == tag) {
                return e->action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const auto* ofTarget = entriesOf(target);
    return ofTarget ? ofTarget->size() : 0;
}

std::size_t ActionManager::numberOfRunningActions() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return !e->removed; }));
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return !e->removed && !e->paused; });
}

void ActionManager::pauseTarget(const Node* target) {
    if (auto it = byTarget_.find(target); it != byTarget_.end()) {
        for (Entry* e : it->second) {
            e->paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (auto it = byTarget_.find(target); it != byTarget_.end()) {
        for (Entry* e : it->second) {
            e->paused = false;
        }
    }
}

void ActionManager::dropRemoved() {
    if (updating_) {
        return;
    }
    // Releasing a target can destroy nodes whose clean-up comes back here; the entries are settled
    // before anything is released.
    std::vector<Ptr<Node>> targets;
    std::vector<Ptr<Action>> actions;
    for (Entry* e : unreleased_) {
        targets.push_back(std::move(e->target));
        actions.push_back(std::move(e->action));
    }
    unreleased_.clear();
    if (removedCount_ > entries_.size() / 2) {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        removedCount_ = 0;
    }
    actions.clear();
    targets.clear();
}

void ActionManager::update(float dt) {
    bool outer = !updating_;
    updating_ = true;
    // Actions started during this update take their first step in the next one.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i]; // stays put when the step adds entries
        if (entry.removed || entry.paused) {
            continue;
        }
        Ptr<Action> action = entry.action;
        action->step(dt);
        if (!entry.removed && action->isDone()) {
            markRemoved(entry);
            action->stop();
        }
    }
    if (outer) {
        updating_ = false;
        dropRemoved();
    }
}

} // namespace engine
