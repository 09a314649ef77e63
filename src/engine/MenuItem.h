#pragma once

#include "engine/Node.h"

#include <functional>

namespace engine {

// One entry of a Menu: selected while the finger is on it, activated (its callback runs with the
// item as the sender) when the finger lifts on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    explicit MenuItem(Callback callback);

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The item's area in its parent's coordinates.
    Rect rect() const { return boundingBox(); }

private:
    Callback callback_;
    bool enabled_ = true, selected_ = false;
};

} // namespace engine
