#pragma once

#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <vector>

namespace engine {

class TouchDelegate;

// Offers touches to targeted delegates: a new touch goes to delegates in ascending priority (among
// equal priorities the latest registered first) until a swallowing delegate claims it; the rest of the
// touch goes only to those that claimed it. Changes during a dispatch take effect after it.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate again replaces its priority and swallow flag.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;
    void setPriority(TouchDelegate* delegate, int priority);

    // Entry points for the platform: one call per event, locations in view coordinates.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Offers a wheel turn to the delegates in priority order until one scrolls; false when none did.
    bool scrollWheel(Vec2 location, Vec2 delta);

    // While false no touch is delivered (new touches are ignored, open ones still end).
    void setDispatchEnabled(bool enabled) { enabled_ = enabled; }
    bool isDispatchEnabled() const { return enabled_; }

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        Ptr<Ref> keepAlive;
        int priority = 0;
        bool swallows = false;
        std::uint64_t serial = 0;
        std::vector<int> claimed;
        bool removed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void dispatchFollowUp(int id, Vec2 location, Phase phase);
    Handler* findHandler(const TouchDelegate* delegate);
    Touch* findTouch(int id) const;
    void forgetTouch(int id);
    void applyPending();
    void sortHandlers();

    std::vector<Handler> handlers_;
    std::vector<Handler> pendingAdds_;
    std::vector<TouchDelegate*> pendingRemoves_;
    std::vector<Ptr<Touch>> activeTouches_;
    std::uint64_t nextSerial_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace engine
