#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace util {

// Strict standard UTF-8: overlong forms, encoded surrogates (U+D800 to U+DFFF), anything above
// U+10FFFF, truncated sequences and stray continuation bytes are invalid. Non-characters (U+FFFE,
// U+FFFF, U+FDD0 to U+FDEF and the last two of every plane) are scalar values like any other and are
// accepted, so text that holds them goes through unchanged.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    static constexpr char32_t kLargest = 0x10FFFF;

    struct Decoded {
        char32_t codePoint; // U+FFFD when the sequence is invalid
        std::size_t length; // bytes taken, at least 1 for non-empty text
        bool valid;
    };

    // Decodes the code point at the start of text. An invalid sequence takes its longest prefix that
    // could still have begun a valid one (at least one byte), so that each broken sequence becomes
    // one U+FFFD and the next character is read intact. Empty text gives length 0.
    static Decoded Decode(std::string_view text);

    // Every code point of text; each invalid sequence becomes U+FFFD.
    static std::u32string DecodeAll(std::string_view text);

    // Appends the encoding of codePoint; a surrogate or a value above U+10FFFF appends U+FFFD.
    static void Append(std::string& out, char32_t codePoint);

    static bool IsScalarValue(char32_t codePoint);
    static bool IsValid(std::string_view text);
};

} // namespace util
