#pragma once

#include "engine/Sprite.h"
#include "engine/Vec2.h"

#include <string>

// One of the small planets that drift across a BackgroundLayer in equal straight steps.
class MyPlanet : public engine::Sprite {
public:
    static engine::Ptr<MyPlanet> create() { return engine::make<MyPlanet>(); }

    // Whether the planet has fully left a window of that size in the direction it drifts.
    bool hasLeft(float windowWidth, float windowHeight) const;

    std::string imageName;
    engine::Vec2 startPoint;
    float sizeFactor = 1;
    float dx = 0, dy = 0;
    float stepTime = 0;
    float radius = 0;
};
