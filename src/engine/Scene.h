#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen: sized to the window; carries a tag and an attached integer (user value).
class Scene : public Node {
public:
    static Ptr<Scene> create();
    Scene();
};

} // namespace engine
