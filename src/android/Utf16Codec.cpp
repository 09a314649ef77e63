/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, leaving the reading and writing
 * of UTF-8 bytes to util::Utf8 and handling surrogate pairs itself.
 */
#include "android/Utf16Codec.h"

#include "util/Utf8.h"

namespace host {

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u16string Utf16Codec::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 needs bytes, so one reservation is enough.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const util::Utf8::Decoded decoded = util::Utf8::Decode(utf8);
        utf8.remove_prefix(decoded.length);
        const char32_t codePoint = decoded.codePoint;
        if (codePoint < 0x10000) {
            out += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 gives offset 0xF600: the top ten bits, 0x3D, make 0xD83D and the low ten,
            // 0x200, make 0xDE00.
            const char32_t offset = codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

std::string Utf16Codec::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // The bounds test comes before the look ahead, so a high surrogate at the very end falls
        // to the branch for single units.
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            const char32_t high = unit - 0xD800u;
            const char32_t low = utf16[++i] - 0xDC00u;
            util::Utf8::Append(out, 0x10000 + (high << 10) + low);
        } else {
            // A Java string may hold an unpaired surrogate; as no scalar value it is written as U+FFFD.
            util::Utf8::Append(out, unit);
        }
    }
    return out;
}

} // namespace host
