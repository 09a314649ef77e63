#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Reads the committed asset files straight from the source tree, so the checks do not depend on
// the build having copied them.
inline std::string readShippedAsset(const std::string& name) {
    std::ifstream in(std::string(VELOOP_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> shippedLines(const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(readShippedAsset(name));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
