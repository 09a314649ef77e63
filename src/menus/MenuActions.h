#pragma once

#include "engine/Node.h"

// The entrance animations the menu screens share.
class MenuActions {
public:
    MenuActions() = delete;

    // The node starts invisible at scale 0 and, after the delay, grows to `scale` with a small
    // overshoot.
    static void GrowIn(engine::Node* node, float delay, float scale);
    // The node starts `distance` to the right and, after the delay, slides into its place.
    static void SlideIn(engine::Node* node, float delay, float distance);
};
