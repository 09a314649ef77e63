#pragma once

#include "engine/Color.h"

#include <string>

// One entry of the flow palette: the flow's colour and the image of its two end dots.
struct MyColor {
    engine::Color3B color;
    std::string endImage;
};
