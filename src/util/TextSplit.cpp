/*
 * Cuts text into pieces; the overload taking a string_view separator and a list does the work, and
 * the others lead to it.
 */
#include "util/TextSplit.h"

namespace util {

std::vector<std::string> split(std::string_view text, std::string_view separator,
                               std::vector<std::string>& into) {
    // An empty separator would be found at start each time without moving it on, so the loop would
    // never end.
    if (separator.empty()) {
        if (!text.empty())
            into.emplace_back(text);
        return into;
    }
    std::size_t start = 0;
    // For "a,,b," start reaches the size after "b", so the loop ends without adding an empty last
    // piece.
    while (start < text.size()) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            into.emplace_back(text.substr(start));
            break;
        }
        into.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    return into;
}

std::vector<std::string> split(std::string_view text, char separator, std::vector<std::string>& into) {
    return split(text, std::string_view(&separator, 1), into);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    split(text, separator, pieces);
    return pieces;
}

std::vector<std::string> split(std::string_view text, char separator) {
    return split(text, std::string_view(&separator, 1));
}

} // namespace util
