/*
 * Runs a menu item's callback, if it has one and is enabled.
 */
#include "engine/MenuItem.h"

namespace engine {

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // The callback may release this item or replace its own function while running.
    Ptr<MenuItem> keepAlive(this);
    Callback callback = callback_;
    callback(this);
}

} // namespace engine
