#pragma once

#include "engine/Layer.h"
#include "engine/MenuItem.h"

#include <vector>

namespace engine {

// A layer of menu items that takes touches ahead of ordinary delegates (priority -128) and swallows
// them when a touch lands on an item. It sits at (0, 0) with the window's size, so item positions are
// window positions unless the menu is moved.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Ptr<Menu> create(const std::vector<Ptr<MenuItem>>& items = {});
    explicit Menu(const std::vector<Ptr<MenuItem>>& items);

    void addItem(MenuItem* item) { addChild(item); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

private:
    MenuItem* itemForTouch(Touch* touch) const;

    Ptr<MenuItem> selected_;
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace engine
