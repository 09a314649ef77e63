/*
 * Wraps a label as a menu item whose touch area follows the label's scaled size. Selection scales
 * the item rather than the label, so the content size stays the same.
 */
#include "engine/MenuItemLabel.h"

namespace engine {
namespace {

constexpr float kSelectedZoom = 1.2f;
constexpr Color3B kDisabledColor{126, 126, 126};

} // namespace

Ptr<MenuItemLabel> MenuItemLabel::create(Label* label, Callback callback) {
    if (!label)
        return nullptr;
    return make<MenuItemLabel>(label, std::move(callback));
}

MenuItemLabel::MenuItemLabel(Label* label, Callback callback) : MenuItem(std::move(callback)), label_(label) {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Remembered because disabling overwrites the label's own colour, and enabling has to bring it
    // back.
    colorWhenEnabled_ = label->getColor();
    label_->setAnchorPoint(Vec2(0, 0));
    label_->setPosition(0, 0);
    addChild(label_);
    fitToLabel();
}

void MenuItemLabel::fitToLabel() {
    Size s = label_->getContentSize();
    // The parent's size ignores a child's scale, so it is applied here: a 100 x 20 label at scale
    // 0.5 gives 50 x 10.
    setContentSize(Size(s.width * label_->getScaleX(), s.height * label_->getScaleY()));
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    fitToLabel();
}

void MenuItemLabel::setColor(Color3B color) {
    colorWhenEnabled_ = color;
    label_->setColor(color);
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    label_->setColor(enabled ? colorWhenEnabled_ : kDisabledColor);
}

void MenuItemLabel::selected() {
    // A second call while selected would store the zoomed scale as the resting one, growing the
    // item from 1.2 to 1.44 and leaving it at 1.2 afterwards.
    if (!isEnabled() || isSelected())
        return;
    MenuItem::selected();
    restingScale_ = getScale();
    setScale(restingScale_ * kSelectedZoom);
}

void MenuItemLabel::unselected() {
    if (!isSelected())
        return;
    MenuItem::unselected();
    setScale(restingScale_);
}

} // namespace engine
