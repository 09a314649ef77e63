#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something a node does over time. The action manager starts it on a target, steps it every frame
// until isDone(), then stops it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) = 0;
    // A fresh, unstarted action of the same kind and parameters.
    virtual Ptr<Action> clone() const = 0;
    // The action that undoes this one; null where there is none.
    virtual Ptr<Action> reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

} // namespace engine
