/*
 * Follows one touch at a time across the menu's items. A touch that begins on an item is claimed,
 * moving it changes which item is selected, and lifting it activates the one still selected. The
 * tracking flag spans that whole sequence, while the selected item may become null partway.
 */
#include "engine/Menu.h"

#include "engine/Touch.h"

namespace engine {

Ptr<Menu> Menu::create(const std::vector<Ptr<MenuItem>>& items) {
    return make<Menu>(items);
}

Menu::Menu(const std::vector<Ptr<MenuItem>>& items) {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (const Ptr<MenuItem>& item : items)
        addChild(item);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    // An item's rect() is in its parent's coordinates, which are the menu's own, so the touch is
    // converted to those.
    Vec2 local = convertTouchToNodeSpace(touch);
    const auto& children = getChildren();
    // The item drawn on top wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !enabled_)
        return false;
    // Hiding an ancestor stops the drawing of the menu but does not unregister its touches, so the
    // whole chain is checked here.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    selected_ = itemForTouch(touch);
    if (!selected_)
        return false;
    tracking_ = true;
    selected_->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_)
        return;
    MenuItem* now = itemForTouch(touch);
    if (now == selected_.get())
        return;
    if (selected_)
        selected_->unselected();
    // Null when the finger slides off all items; tracking goes on, so sliding back selects again.
    selected_ = now;
    if (selected_)
        selected_->selected();
}

void Menu::touchEnded(Touch*) {
    if (!tracking_)
        return;
    tracking_ = false;
    // The state is reset before the callback runs, since that may start anything, and the local
    // pointer keeps the item alive meanwhile.
    Ptr<MenuItem> item = selected_;
    selected_ = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch*) {
    tracking_ = false;
    if (selected_)
        selected_->unselected();
    selected_ = nullptr;
}

} // namespace engine
