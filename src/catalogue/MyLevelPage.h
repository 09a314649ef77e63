#pragma once

#include <string>

// One page of 30 levels of a pack; its name is the title above the page's level buttons.
struct MyLevelPage {
    std::string name;
};
