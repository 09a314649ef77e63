/*
 * Parses with from_chars, which takes no leading blank or plus sign, and writes out only after
 * every check passes.
 */
#include "util/StrictNumber.h"

#include <charconv>

namespace util {

bool ReadStrictInt(std::string_view text, int min, int max, int& out) {
    int v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || v < min || v > max)
        return false;
    out = v;
    return true;
}

} // namespace util
