#pragma once

#include <string_view>

namespace util {

// Reads a whole number the forgiving way hand-edited data files need: leading blanks are skipped,
// then an optional sign and the digits up to the first other character are taken. A field without
// digits reads as 0, and a number beyond the range of int is clamped to its nearest end.
int ReadLenientInt(std::string_view text);

} // namespace util
