/*
 * Pins down the conversion between standard UTF-8 and UTF-16 with tables of literal inputs and
 * expected outputs. Valid text must survive both directions unchanged, while malformed input in
 * either encoding must turn into U+FFFD without losing the valid characters around it.
 */
#include "android/Utf16Codec.h"

#include <gtest/gtest.h>

#include <string>

using host::Utf16Codec;

namespace {

struct RoundTrip {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16Codec, ConvertsBothWaysWithoutLoss) {
    // U+1F3B2 takes four UTF-8 bytes but two UTF-16 units, D83C DFB2. The NUL case passes explicit
    // lengths, as a plain literal would stop at "a". The "5" is a separate literal because a hex
    // escape would otherwise swallow it as another digit.
    const RoundTrip cases[] = {
        {"empty", "", u""},
        {"ascii", "no_hints", u"no_hints"},
        {"accents", "Zo\xC3\xAB caf\xC3\xA9", u"Zo\u00EB caf\u00E9"},
        {"three-byte",
         "\xE2\x82\xAC"
         "5",
         u"\u20AC5"},
        {"outside the basic plane", "\xF0\x9F\x8E\xB2!", u"\U0001F3B2!"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16Codec::FromUtf8(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(Utf16Codec::ToUtf8(c.utf16), c.utf8) << c.name;
    }
}

TEST(Utf16Codec, MalformedUtf8BecomesReplacementCharacters) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string expected;
    } cases[] = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated at the end", "a\xE2\x82", u"a\uFFFD"},
        {"truncated before ascii", "\xE2\x82z", u"\uFFFDz"},
        {"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
        // What the VM's own modified UTF-8 would produce for NUL: not valid standard UTF-8.
        {"modified UTF-8 NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16Codec::FromUtf8(c.utf8), c.expected) << c.name;
    }
}

TEST(Utf16Codec, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string lonelyHigh = u"a" + std::u16string(1, char16_t(0xD83C)) + u"b";
    const std::u16string lonelyLowFirst = std::u16string(1, char16_t(0xDFB2)) + u"b";
    const std::u16string highAtEnd = u"b" + std::u16string(1, char16_t(0xD83C));
    // EF BF BD is U+FFFD in UTF-8. The "b" stands apart so that it is not read as a hex digit.
    EXPECT_EQ(Utf16Codec::ToUtf8(lonelyHigh), "a\xEF\xBF\xBD"
                                              "b");
    EXPECT_EQ(Utf16Codec::ToUtf8(lonelyLowFirst), "\xEF\xBF\xBD"
                                                  "b");
    EXPECT_EQ(Utf16Codec::ToUtf8(highAtEnd), "b\xEF\xBF\xBD");
}

} // namespace
