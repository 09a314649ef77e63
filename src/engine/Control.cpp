/*
 * Keeps a control's flags and its list of target and action entries, and runs the entries that
 * match the events sent. Each entry's unique id lets the sending loop check its copy against the
 * live list. Touches are tested in the parent's coordinates, or in world coordinates without a
 * parent.
 */
#include "engine/Control.h"

#include "engine/Touch.h"

#include <algorithm>

namespace engine {

Control::Control() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Only this setter changes state_; setSelected and setHighlighted touch just their own flags.
    state_ = enabled ? kControlStateNormal : kControlStateDisabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

void Control::addTargetWithActionForControlEvents(Ref* target, Action action, unsigned events) {
    if (action && events)
        entries_.push_back(Entry{target, std::move(action), events, nextEntryId_++});
}

void Control::removeTargetWithActionForControlEvents(Ref* target, unsigned events) {
    std::erase_if(entries_, [&](Entry& e) {
        if (e.target != target)
            return false;
        if (events == 0 || events == ~0u)
            return true;
        // A mask of 5 with event 1 removed stays registered with 4; the entry goes once no bit is
        // left.
        e.events &= ~events;
        return e.events == 0;
    });
}

void Control::sendActionsForControlEvents(unsigned events) {
    Ptr<Control> keepAlive(this);
    // The test for 0 ends the loop when the top bit is shifted out; with events of ~0u the other
    // test would stay true.
    for (unsigned bit = 1; bit != 0 && bit <= events; bit <<= 1) {
        if (!(events & bit))
            continue;
        // A copy, so a handler may add or remove targets (or drop the control) while it runs; a pair
        // removed by an earlier handler is skipped, as its target may be gone.
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if ((e.events & bit) && stillWants(e.id, bit))
                e.action(this, static_cast<ControlEvent>(bit));
    }
}

bool Control::stillWants(unsigned long long id, unsigned event) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id && (e.events & event); });
}

Vec2 Control::getTouchLocation(Touch* touch) const {
    Vec2 world = touch->getLocation();
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

bool Control::isTouchInside(Touch* touch) const {
    return boundingBox().containsPoint(getTouchLocation(touch));
}

} // namespace engine
