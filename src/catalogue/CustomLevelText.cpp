#include "catalogue/CustomLevelText.h"

#include "util/TextSplit.h"

#include <vector>

int CustomLevelText::CountLevels(const std::string& text) {
    return static_cast<int>(util::split(text, '\n').size());
}

std::string CustomLevelText::Append(const std::string& text, const std::string& level) {
    // A store written by hand may lack the final line break; without one the new level would be
    // glued onto the last one.
    const bool needsLineEnd = !text.empty() && text.back() != '\n';
    return text + (needsLineEnd ? "\n" : "") + level + "\n";
}

std::string CustomLevelText::Replace(const std::string& text, int n, const std::string& level) {
    std::string result;
    int number = 1;
    for (const std::string& line : util::split(text, '\n')) {
        result += (number == n ? level : line) + "\n";
        ++number;
    }
    return result;
}

std::string CustomLevelText::Remove(const std::string& text, int n) {
    std::string result;
    int number = 1;
    for (const std::string& line : util::split(text, '\n')) {
        if (number != n) {
            result += line + "\n";
        }
        ++number;
    }
    return result;
}
