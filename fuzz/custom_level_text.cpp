// Feeds arbitrary custom-level files and edits to the custom-level text. The first line of the input
// is a level string, the rest the stored text. No edit may change a level it was not asked to: every
// other line keeps its place and its bytes, a number out of range changes nothing.
#include "catalogue/CustomLevelText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Line n (from 1) of a text whose lines each end with "\n"; the last may lack it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string level = input.substr(0, newline);
    const std::string text = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    const std::vector<std::string> before = Lines(text);
    const int count = CustomLevelText::CountLevels(text);
    Require(count == static_cast<int>(before.size()));

    std::vector<std::string> expected = before;
    expected.push_back(level);
    Require(Lines(CustomLevelText::Append(text, level)) == expected);
    if (count == 0)
        return 0;

    const std::size_t n = size % before.size(); // the level edited, from 0
    expected = before;
    expected[n] = level;
    Require(Lines(CustomLevelText::Replace(text, static_cast<int>(n) + 1, level)) == expected);
    Require(Lines(CustomLevelText::Replace(text, count + 1, level)) == before);
    expected = before;
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(n));
    Require(Lines(CustomLevelText::Remove(text, static_cast<int>(n) + 1)) == expected);
    return 0;
}
