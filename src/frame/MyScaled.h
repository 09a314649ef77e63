#pragma once

#include "engine/Ref.h"

#include <string>

// An image name resolved to a file of one of the asset sets and the scale its node must take.
class MyScaled : public engine::Ref {
public:
    MyScaled(std::string path_, float scale_) : path(std::move(path_)), scale(scale_) {}

    std::string path;
    float scale;
};
