/*
 * Routes touches and wheel turns to registered delegates, and copes with delegates that register,
 * unregister or send further events from inside a callback. touchBegan records a touch and notes
 * its id in the claimed list of each handler that takes it; dispatchFollowUp then finds the
 * receivers through those lists. While dispatching_ is above zero, handlers_ is neither resized
 * nor reordered: adds wait in pendingAdds_ and removals set a mark. applyPending settles both once
 * the outermost dispatch is over.
 */
#include "engine/TouchDispatcher.h"

#include "engine/TouchDelegate.h"

#include <algorithm>

namespace engine {

namespace {
// Holds the dispatcher in "dispatching" state for a scope, so changes to the delegates wait.
class DispatchScope {
public:
    // A count and not a flag, because a callback may start another dispatch: the inner scope ends
    // at depth 1, and changes still wait for the outer one.
    explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
    ~DispatchScope() { --depth_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int& depth_;
};
} // namespace

TouchDispatcher::~TouchDispatcher() = default;

// Handlers marked as removed are skipped, so a delegate removed and added again during a dispatch
// counts as new and inherits no claims. The pointer holds only until handlers_ is next changed.
TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* delegate) {
    for (auto& h : handlers_) {
        if (h.delegate == delegate && !h.removed) {
            return &h;
        }
    }
    return nullptr;
}

void TouchDispatcher::sortHandlers() {
    // Ascending priority; among equals the latest registration first.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler& a, const Handler& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.serial > b.serial;
    });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) {
        return;
    }
    Handler handler;
    handler.delegate = delegate;
    // Null when the delegate is not a Ref; the dispatcher then does not keep it alive, and its
    // owner must remove it before destroying it.
    handler.keepAlive = dynamic_cast<Ref*>(delegate);
    handler.priority = priority;
    handler.swallows = swallowsTouches;
    // Grows with each registration, so registering again also moves a delegate ahead of others
    // with the same priority.
    handler.serial = nextSerial_++;
    if (dispatching_ > 0) {
        // Only the latest waiting registration of a delegate counts.
        std::erase_if(pendingAdds_, [delegate](const Handler& h) { return h.delegate == delegate; });
        pendingAdds_.push_back(std::move(handler));
        return;
    }
    if (Handler* existing = findHandler(delegate)) {
        // The claims carry over, so touches already open go on reaching the delegate.
        handler.claimed = existing->claimed;
        *existing = std::move(handler);
    } else {
        handlers_.push_back(std::move(handler));
    }
    sortHandlers();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    // A registration still waiting has to go too, or applyPending would bring the delegate back
    // after the dispatch.
    std::erase_if(pendingAdds_, [delegate](const Handler& h) { return h.delegate == delegate; });
    if (Handler* h = findHandler(delegate)) {
        // Marked at once so it gets no further event, even later in the current dispatch.
        h->removed = true;
        h->claimed.clear();
    }
    applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    pendingAdds_.clear();
    for (auto& h : handlers_) {
        // Marked and not erased, since a loop further up the call stack may be indexing handlers_.
        h.removed = true;
        h.claimed.clear();
    }
    applyPending();
}

// A registration that still waits for the end of a dispatch counts as well.
bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    auto match = [delegate](const Handler& h) { return h.delegate == delegate && !h.removed; };
    return std::any_of(handlers_.begin(), handlers_.end(), match) ||
           std::any_of(pendingAdds_.begin(), pendingAdds_.end(), match);
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    for (auto& h : pendingAdds_) {
        if (h.delegate == delegate) {
            h.priority = priority;
        }
    }
    if (Handler* h = findHandler(delegate)) {
        h->priority = priority;
        // During a dispatch the new priority is stored at once, but the order stays until
        // applyPending sorts.
        if (dispatching_ == 0) {
            sortHandlers();
        }
    }
}

void TouchDispatcher::applyPending() {
    if (dispatching_ > 0) {
        return;
    }
    // Move the dead handlers out before releasing them: a release may destroy a node that unregisters.
    std::vector<Handler> dead;
    auto alive = std::stable_partition(handlers_.begin(), handlers_.end(),
                                       [](const Handler& h) { return !h.removed; });
    std::move(alive, handlers_.end(), std::back_inserter(dead));
    handlers_.erase(alive, handlers_.end());
    std::vector<Handler> adds;
    adds.swap(pendingAdds_);
    for (auto& add : adds) {
        if (Handler* existing = findHandler(add.delegate)) {
            add.claimed = existing->claimed;
            *existing = std::move(add);
        } else {
            handlers_.push_back(std::move(add));
        }
    }
    sortHandlers();
    // Released last, when both lists are settled: a destructor that calls removeDelegate runs this
    // method again and must find them whole.
    dead.clear();
}

Touch* TouchDispatcher::findTouch(int id) const {
    for (const auto& t : activeTouches_) {
        if (t->getId() == id) {
            return t;
        }
    }
    return nullptr;
}

void TouchDispatcher::forgetTouch(int id) {
    std::erase_if(activeTouches_, [id](const Ptr<Touch>& t) { return t->getId() == id; });
}

bool TouchDispatcher::scrollWheel(Vec2 location, Vec2 delta) {
    if (!enabled_)
        return false;
    bool used = false;
    {
        DispatchScope scope(dispatching_);
        for (std::size_t i = 0; i < handlers_.size() && !used; ++i) {
            if (handlers_[i].removed)
                continue;
            // Keeps a counted delegate alive for the length of its own call, whatever the call
            // releases.
            Ptr<Ref> keep = handlers_[i].keepAlive;
            used = handlers_[i].delegate->scrollWheel(location, delta);
        }
    }
    // Has to come after the inner block: while the scope is open the depth is above zero and this
    // would return without doing anything.
    applyPending();
    return used;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (findTouch(id)) {
        // The platform lost the end of the earlier touch with this id: close it properly first.
        touchCancelled(id, location);
    }
    // Tested after the stale touch is closed, so that one ends even while dispatch is disabled.
    if (!enabled_) {
        return;
    }
    Ptr<Touch> touch = make<Touch>(id, location);
    // Recorded before the offer, so a delegate that ends the touch from inside touchBegan finds
    // it, and the loop can notice that it has gone.
    activeTouches_.push_back(touch);
    {
        DispatchScope scope(dispatching_);
        // Adds wait in pendingAdds_ and removals only mark, so the list keeps its shape during the loop.
        for (std::size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].removed) {
                continue;
            }
            Ptr<Ref> keep = handlers_[i].keepAlive;
            bool claimed = handlers_[i].delegate->touchBegan(touch);
            if (findTouch(id) != touch) {
                // Ended or cancelled from inside the offer: a claim now would cling to the id and
                // catch the next touch that reuses it.
                break;
            }
            Handler& h = handlers_[i];
            // A delegate that removed itself during the call gets no claim. With priorities -1, 0
            // and 5, if the first claims without swallowing and the second claims and swallows,
            // both follow the touch and the third is not offered it.
            if (claimed && !h.removed) {
                h.claimed.push_back(id);
                if (h.swallows) {
                    break;
                }
            }
        }
    }
    applyPending();
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    // Only moves are held back when disabled; ends and cancels pass, or claims would stay behind
    // for a later touch with the same id.
    if (enabled_) {
        dispatchFollowUp(id, location, Phase::Moved);
    }
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    dispatchFollowUp(id, location, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    dispatchFollowUp(id, location, Phase::Cancelled);
}

void TouchDispatcher::dispatchFollowUp(int id, Vec2 location, Phase phase) {
    Ptr<Touch> touch = findTouch(id);
    if (!touch) {
        return;
    }
    // An end at the place of the last move leaves the previous location alone: after a move from
    // (10, 10) to (14, 10), an end at (14, 10) still reports (10, 10) as previous.
    if (phase == Phase::Moved || touch->getLocation() != location) {
        touch->moveTo(location);
    }
    if (phase != Phase::Moved) {
        // Forgotten before the delegates hear of it, so a callback may begin a new touch with this
        // id without cancelling this one again; the local Ptr keeps the touch alive meanwhile.
        forgetTouch(id);
    }
    {
        DispatchScope scope(dispatching_);
        for (std::size_t i = 0; i < handlers_.size(); ++i) {
            Handler& h = handlers_[i];
            if (h.removed || std::find(h.claimed.begin(), h.claimed.end(), id) == h.claimed.end()) {
                continue;
            }
            if (phase != Phase::Moved) {
                // Erased before the call, so a claim made on the same id during the callback is
                // not wiped out afterwards.
                std::erase(h.claimed, id);
            }
            Ptr<Ref> keep = h.keepAlive;
            TouchDelegate* delegate = h.delegate;
            switch (phase) {
            case Phase::Moved:
                delegate->touchMoved(touch);
                break;
            case Phase::Ended:
                delegate->touchEnded(touch);
                break;
            case Phase::Cancelled:
                delegate->touchCancelled(touch);
                break;
            }
        }
    }
    applyPending();
}

} // namespace engine
