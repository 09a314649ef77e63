#pragma once

#include "engine/Node.h"
#include "engine/TtfLabel.h"

#include <string>
#include <vector>

// Fitting the fixed layout constants to windows they were not drawn for: narrow phones, landscape
// and tablets.
class MenuLayout {
public:
    MenuLayout() = delete;

    // Shrinks the node (never enlarges it) so that it is at most maxWidth wide on its parent.
    static void FitWidth(engine::Node* node, float maxWidth);
    // Shrinks a title standing at its place so that it stays a margin away from both window edges.
    static void FitTitle(engine::Node* title);
    // A screen's title in the title font, fitted to the window, lightening what lies beneath: over a
    // faint plain copy of itself, since lightening alone leaves it dark navy on the darkest sky.
    static engine::Ptr<engine::TtfLabel> AddTitle(engine::Node* parent, const std::string& text,
                                                  float fontSize, engine::Vec2 at, int z = 0);
    // Gives every label the scale of the most shrunk one, so that texts made at one size stay alike.
    static void ShrinkToSmallest(const std::vector<engine::Ptr<engine::TtfLabel>>& labels);
    // Moves the node, at its current scale, just far enough to lie inside the window with the margin.
    static void KeepInside(engine::Node* node, float margin);
};
