/*
 * Works out from a node's size, scale and place how far it has to shrink or move to suit the
 * window. FitTitle only computes the room and leaves the shrinking to FitWidth, so a title must be
 * positioned before it is fitted, as AddTitle does with both of its labels.
 */
#include "menus/MenuLayout.h"

#include "frame/FrameGlobals.h"

#include <algorithm>

void MenuLayout::FitWidth(engine::Node* node, float maxWidth) {
    float width = node->getContentSize().width * node->getScaleX();
    // An empty node would pass the first test if maxWidth were negative; the second keeps the
    // division from meeting zero.
    if (width > maxWidth && width > 0) {
        float factor = maxWidth / width;
        node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
    }
}

void MenuLayout::FitTitle(engine::Node* title) {
    float margin = 30 * MyScale;
    float x = title->getPositionX();
    // The nearer edge decides: at x = 400 in a window 1000 wide, a margin of 30 leaves 2 * (400 -
    // 30) = 740.
    FitWidth(title, 2 * (std::min(x, Width - x) - margin));
}

engine::Ptr<engine::TtfLabel> MenuLayout::AddTitle(engine::Node* parent, const std::string& text,
                                                   float fontSize, engine::Vec2 at, int z) {
    constexpr std::uint8_t kUnderlayOpacity = 70;
    const std::string font = MyFonts.size() > 1 ? MyFonts[1] : std::string();
    engine::Ptr<engine::TtfLabel> underlay = engine::TtfLabel::create(text, font, fontSize);
    underlay->setPosition(at);
    underlay->setOpacity(kUnderlayOpacity);
    FitTitle(underlay.get());
    parent->addChild(underlay, z);
    engine::Ptr<engine::TtfLabel> title = engine::TtfLabel::create(text, font, fontSize);
    title->setPosition(at);
    title->setBlendFunc(engine::BlendFunc::lighten());
    FitTitle(title.get());
    parent->addChild(title, z);
    return title;
}

void MenuLayout::ShrinkToSmallest(const std::vector<engine::Ptr<engine::TtfLabel>>& labels) {
    // Starting at 1 leaves labels that all fitted at their full size.
    float smallest = 1;
    for (const auto& label : labels)
        smallest = std::min(smallest, label->getScaleX());
    for (const auto& label : labels)
        label->setScale(smallest);
}

void MenuLayout::KeepInside(engine::Node* node, float margin) {
    engine::Rect box = node->boundingBox();
    // With a margin of 20, a left edge at -30 gives dx = 50.
    float dx = std::max(0.0f, margin - box.getMinX()) - std::max(0.0f, box.getMaxX() - (Width - margin));
    float dy = std::max(0.0f, margin - box.getMinY()) - std::max(0.0f, box.getMaxY() - (Height - margin));
    node->setPosition(node->getPositionX() + dx, node->getPositionY() + dy);
}
