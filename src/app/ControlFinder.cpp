/*
 * Walks a node tree and turns what can be tapped into a flat list that can be searched by text or
 * picture. The walk goes through plain nodes and stops at each control, whose subtree is then read
 * only for label texts. A hidden node cuts off everything below it. The list keeps the order of
 * the walk, and the search relies on this by going through it backwards.
 */
#include "ControlFinder.h"

#include "engine/Control.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace {

// The sizes are compared first because std::equal reads b for the whole length of a. The casts
// keep negative char values away from std::tolower, which is undefined for them.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Drops the folder and the last extension: "gfx/settings.png" gives "settings".
std::string pictureName(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

// The picture that tells the control apart: an image button's own, a button's icon.
std::string iconOf(engine::Node* node) {
    if (auto* sprite = dynamic_cast<MySprite*>(node))
        return pictureName(sprite->getImageName());
    if (auto* button = dynamic_cast<MyButton*>(node); button && button->getMySprite()) {
        if (engine::Texture* texture = button->getMySprite()->getTexture())
            return pictureName(texture->sourceFile());
    }
    return {};
}

// The buttons, image buttons and menu lines: what a finger can tap.
bool isControl(engine::Node* node) {
    return dynamic_cast<MySprite*>(node) || dynamic_cast<engine::Control*>(node) ||
           dynamic_cast<engine::MenuItem*>(node);
}

// Asks each kind through its own getter, so the order of the casts decides which answer counts. A
// node of none of the three kinds is not enabled.
bool isEnabled(engine::Node* node) {
    if (auto* sprite = dynamic_cast<MySprite*>(node))
        return sprite->getEnabled();
    if (auto* item = dynamic_cast<engine::MenuItem*>(node))
        return item->isEnabled();
    auto* control = dynamic_cast<engine::Control*>(node);
    return control && control->isEnabled();
}

// The touch area in view pixels: the bounding box in the parent, as the controls test a touch.
engine::Rect areaInView(engine::Node* node) {
    engine::Rect box = node->boundingBox();
    engine::Node* parent = node->getParent();
    if (!parent)
        return box;
    // Two opposite corners are converted and the rectangle rebuilt from their minimum and
    // distance, so that scaled parents count and a mirrored one still gives a positive size.
    // Corners at x 300 and 100 give origin 100 and width 200.
    engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    engine::Vec2 b = parent->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Looks at this node's own flag and its displayed opacity. Hidden parents are dealt with by the
// callers, which do not go below a node that fails here.
bool isShown(engine::Node* node) {
    return node->isVisible() && node->getDisplayedOpacity() > 0;
}

} // namespace

std::vector<ControlFinder::Control> ControlFinder::tappable(engine::Node* root, engine::Size view) {
    std::vector<Control> controls;
    if (root)
        collect(root, view, controls);
    return controls;
}

void ControlFinder::collect(engine::Node* node, engine::Size view, std::vector<Control>& controls) {
    if (!isShown(node))
        return;
    // Only nodes that are no controls are searched for further controls. A control ends the walk
    // even when it is rejected below, so a disabled button brings in nothing from its inside.
    if (!isControl(node)) {
        for (const engine::Ptr<engine::Node>& child : node->getChildren())
            collect(child.get(), view, controls);
        return;
    }
    Control control;
    control.node = node;
    control.area = areaInView(node);
    const engine::Vec2 centre(control.area.getMidX(), control.area.getMidY());
    // The centre decides, so a control partly outside still counts. The far edges are excluded: in
    // a view 540 wide, a centre at 0 is inside and one at 540 is not.
    const bool inWindow = centre.x >= 0 && centre.y >= 0 && centre.x < view.width && centre.y < view.height;
    // Growing in from nothing, a control has no area yet.
    if (!isEnabled(node) || !inWindow || control.area.size.width <= 0 || control.area.size.height <= 0)
        return;
    for (const engine::Ptr<engine::Node>& child : node->getChildren())
        collectTexts(child.get(), control.texts);
    control.icon = iconOf(node);
    controls.push_back(std::move(control));
}

// Adds texts parent first, then the children in their order, so the first entry is the label met
// first. A hidden label also hides the texts below it.
void ControlFinder::collectTexts(engine::Node* node, std::vector<std::string>& texts) {
    if (!isShown(node))
        return;
    if (auto* label = dynamic_cast<engine::Label*>(node); label && !label->getString().empty()) {
        // A label broken over lines is named as one line: "CREATE NEW".
        std::string text = label->getString();
        std::replace(text.begin(), text.end(), '\n', ' ');
        texts.push_back(std::move(text));
    }
    for (const engine::Ptr<engine::Node>& child : node->getChildren())
        collectTexts(child.get(), texts);
}

// The result points into the given vector: it is valid only while that vector lives unchanged.
// Null means no control matched.
const ControlFinder::Control* ControlFinder::find(const std::vector<Control>& controls,
                                                  const std::string& name, bool byIcon) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (byIcon ? sameText(it->icon, name)
                   : std::any_of(it->texts.begin(), it->texts.end(),
                                 [&name](const std::string& text) { return sameText(text, name); }))
            return &*it;
    }
    return nullptr;
}

std::string ControlFinder::describe(const std::vector<Control>& controls) {
    if (controls.empty())
        return "nothing to tap";
    std::string list;
    for (const Control& control : controls) {
        if (!list.empty())
            list += ", ";
        // One name for each control is enough here: the first text, then the icon. A control with
        // two labels is listed by its first, though find accepts either.
        if (!control.texts.empty())
            list += "\"" + control.texts.front() + "\"";
        else if (!control.icon.empty())
            list += "icon " + control.icon;
        else
            list += "a control without text or icon";
    }
    return list;
}
