#include "util/DecimalPrefix.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace util {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// The length of the number at the start of text, 0 when there is none.
std::size_t NumberLength(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    const std::size_t integerStart = at;
    at = SkipDigits(text, at);
    std::size_t digits = at - integerStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, at + 1);
        digits += fractionEnd - (at + 1);
        if (digits > 0)
            at = fractionEnd;
    }
    if (digits == 0)
        return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent)
            at = exponentEnd;
    }
    return at;
}

} // namespace

bool ReadDecimalPrefix(std::string_view text, float& out) {
    const std::size_t length = NumberLength(text);
    if (length == 0)
        return false;
    // The stream in the classic locale always reads "." as the decimal point; the token is already
    // known to be a plain decimal, so the stream's own extras (a plus, hexadecimal) never come in.
    std::istringstream in{std::string(text.substr(0, length))};
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    if (in.fail() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace util
