#pragma once

#include <string_view>

namespace util {

// Reads a whole number the strict way command lines and scripts need: the text must be the digits
// (with an optional minus) and nothing else, and the number must lie in [min, max]. out is left
// alone when it is not.
bool ReadStrictInt(std::string_view text, int min, int max, int& out);

} // namespace util
