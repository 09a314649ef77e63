#pragma once

#include "engine/Layer.h"

#include <functional>
#include <vector>

namespace engine {

// Control events, as bits of a mask.
enum ControlEvent : unsigned {
    kControlEventTouchDown = 1 << 0,
    kControlEventTouchDragInside = 1 << 1,
    kControlEventTouchDragOutside = 1 << 2,
    kControlEventTouchDragEnter = 1 << 3,
    kControlEventTouchDragExit = 1 << 4,
    kControlEventTouchUpInside = 1 << 5,
    kControlEventTouchUpOutside = 1 << 6,
    kControlEventTouchCancel = 1 << 7,
    kControlEventValueChanged = 1 << 8,
};

// Control states; a control is in exactly one of them.
enum ControlState : unsigned {
    kControlStateNormal = 1 << 0,
    kControlStateHighlighted = 1 << 1,
    kControlStateDisabled = 1 << 2,
    kControlStateSelected = 1 << 3,
};

// The base of buttons and sliders: enabled, selected and highlighted flags, a state, and target–action
// pairs per event mask. Derived controls decide when events fire and call sendActionsForControlEvents.
// Colour and opacity cascade into the children.
class Control : public Layer {
public:
    using Action = std::function<void(Ref* sender, ControlEvent event)>;

    Control();

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    unsigned getState() const { return state_; }
    void setState(unsigned state) { state_ = state; }

    // The target is not retained (it usually owns the control); remove it before it goes away.
    void addTargetWithActionForControlEvents(Ref* target, Action action, unsigned events);
    template <class T>
    void addTargetWithActionForControlEvents(T* target, void (T::*method)(Ref*, ControlEvent),
                                             unsigned events) {
        addTargetWithActionForControlEvents(
            target, [target, method](Ref* sender, ControlEvent e) { (target->*method)(sender, e); }, events);
    }
    // Drops the target's pairs for these events (all of its pairs for events 0 or ~0u).
    void removeTargetWithActionForControlEvents(Ref* target, unsigned events);
    // Calls, in order of registration, every pair whose mask holds each event in events.
    void sendActionsForControlEvents(unsigned events);

    // The touch in the coordinates of this control's parent lies in its bounding box.
    virtual bool isTouchInside(Touch* touch) const;
    Vec2 getTouchLocation(Touch* touch) const;

    // Re-arranges the control after a state change; the base has nothing to arrange.
    virtual void needsLayout() {}

private:
    struct Entry {
        Ref* target;
        Action action;
        unsigned events;
        unsigned long long id;
    };
    bool stillWants(unsigned long long id, unsigned event) const;

    bool enabled_ = true, selected_ = false, highlighted_ = false;
    unsigned state_ = kControlStateNormal;
    std::vector<Entry> entries_;
    unsigned long long nextEntryId_ = 0;
};

} // namespace engine
