#pragma once

#include "frame/SceneNo.h"
#include "frame/TransitionType.h"

// One entry of the screen history: which screen, how it was entered, and the integer its scene
// carried (the pack selection's mode; 0 for every other screen).
struct MyScene {
    SceneNo sceneNo = SceneNo::Landing;
    TransitionType transition = TransitionType::FadeQuick;
    int value = 0;

    bool operator==(const MyScene&) const = default;
};
