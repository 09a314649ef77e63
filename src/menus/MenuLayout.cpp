#include "menus/MenuLayout.h"

#include "frame/FrameGlobals.h"

#include <algorithm>

void MenuLayout::FitWidth(engine::Node* node, float maxWidth) {
    float width = node->getContentSize().width * node->getScaleX();
    if (width > maxWidth && width > 0) {
        float factor = maxWidth / width;
        node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
    }
}

void MenuLayout::FitTitle(engine::Node* title) {
    float margin = 30 * MyScale;
    float x = title->getPositionX();
    FitWidth(title, 2 * (std::min(x, Width - x) - margin));
}

void MenuLayout::KeepInside(engine::Node* node, float margin) {
    engine::Rect box = node->boundingBox();
    float dx = std::max(0.0f, margin - box.getMinX()) - std::max(0.0f, box.getMaxX() - (Width - margin));
    float dy = std::max(0.0f, margin - box.getMinY()) - std::max(0.0f, box.getMaxY() - (Height - margin));
    node->setPosition(node->getPositionX() + dx, node->getPositionY() + dy);
}
