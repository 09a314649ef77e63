#pragma once

#include <string>

// Edits the custom-level text: one level string per line, each ended by "\n", line n being level n.
// Lines are kept exactly as stored, empty or damaged ones included, so that no level changes its
// number behind the player's back.
class CustomLevelText {
public:
    static int CountLevels(const std::string& text);
    static std::string Append(const std::string& text, const std::string& level);
    // An n outside 1 ... CountLevels rewrites the same levels.
    static std::string Replace(const std::string& text, int n, const std::string& level);
    static std::string Remove(const std::string& text, int n);
};
