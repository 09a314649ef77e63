#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"

#include <functional>
#include <string>

// A small scene that exercises the engine: squares moving and pulsing under actions, a timer, and a
// panel that jumps to the finger and flashes when touched. `report` hears what happens.
class DemoScene {
public:
    using Report = std::function<void(const std::string& event)>;
    static engine::Ptr<engine::Scene> create(Report report = nullptr);
};
