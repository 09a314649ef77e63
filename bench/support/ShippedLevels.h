#pragma once

#include <fstream>
#include <string>

namespace benchsupport {

// The first 14 x 14 level of the shipped packs, the largest board the game has; empty if not found.
inline std::string First14x14Level() {
    std::ifstream in(std::string(VELOOP_SOURCE_DIR) + "/assets/levels/pack_p5.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("14;", 0) == 0)
            return line;
    }
    return {};
}

} // namespace benchsupport
