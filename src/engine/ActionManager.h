#pragma once

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Ref.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Steps the running actions of every node; an action keeps its target alive until it ends or is stopped.
// Every call costs the same however many nodes have actions (the actions of one node are found through
// an index, and the list is compacted only once half of it is stopped), so building and tearing down a
// scene is linear in its nodes.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    // Every action not yet ended or stopped, on any target; lets a test prove an overlay left none behind.
    std::size_t numberOfRunningActions() const;
    // True while some action moves something: the picture may change from one frame to the next.
    bool hasRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every unpaused action by dt seconds, in the order they were started.
    void update(float dt);

private:
    struct Entry {
        Ptr<Action> action;
        Ptr<Node> target;
        bool paused = false;
        bool removed = false;
    };
    void stopEntries(const std::vector<Entry*>& entries);
    void markRemoved(Entry& entry);
    const std::vector<Entry*>* entriesOf(const Node* target) const;
    void dropRemoved();

    // In start order; removed entries stay until the list is compacted.
    std::vector<std::unique_ptr<Entry>> entries_;
    // The live entries of each node.
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
    // Removed entries still holding their action and target.
    std::vector<Entry*> unreleased_;
    std::size_t removedCount_ = 0;
    bool updating_ = false;
};

} // namespace engine
