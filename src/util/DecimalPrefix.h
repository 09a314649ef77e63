#pragma once

#include <string_view>

namespace util {

// Reads the decimal number at the start of text and ignores what follows it: an optional minus,
// digits with an optional fraction (at least one digit in all), an optional exponent. The value is
// the nearest float, read the same way whatever the process locale. A plus sign, leading blanks,
// "inf", "nan", hexadecimal and a value beyond the range of float are not numbers here; out is left
// alone then.
bool ReadDecimalPrefix(std::string_view text, float& out);

} // namespace util
