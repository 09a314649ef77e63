#pragma once

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Ref.h"

#include <cstddef>
#include <vector>

namespace engine {

// Steps the running actions of every node; an action keeps its target alive until it ends or is stopped.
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
    template <class Match> void removeWhere(Match match, bool firstOnly);
    void dropRemoved();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

} // namespace engine
