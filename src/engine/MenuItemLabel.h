#pragma once

#include "engine/Label.h"
#include "engine/MenuItem.h"

namespace engine {

// A menu entry showing a label; it grows by 20 % while selected and greys out while disabled.
class MenuItemLabel : public MenuItem {
public:
    static Ptr<MenuItemLabel> create(Label* label, Callback callback);
    MenuItemLabel(Label* label, Callback callback);

    Label* getLabel() const { return label_.get(); }
    // Replaces the label's text and takes its new size.
    void setString(const std::string& text);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void setColor(Color3B color) override;

private:
    void fitToLabel();

    Ptr<Label> label_;
    Color3B colorWhenEnabled_;
    float restingScale_ = 1.0f;
};

} // namespace engine
