#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace util {

// Cuts text at every separator. Two separators in a row give an empty piece, a separator at the
// very end gives no empty last piece, and the empty text gives no pieces at all: level strings,
// preference lists and the text table are all written that way.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::vector<std::string> split(std::string_view text, char separator);

// Appends the pieces to `into` and returns a copy of the grown list.
std::vector<std::string> split(std::string_view text, std::string_view separator,
                               std::vector<std::string>& into);
std::vector<std::string> split(std::string_view text, char separator, std::vector<std::string>& into);

} // namespace util
