/*
 * Checks the UTF-8 decoder, encoder and validator against one another over two tables, one of
 * well-formed sequences and one of broken ones. The valid table is used twice: whole, for the
 * round trip, and cut short at each inner byte, for truncation. The remaining tests cover values
 * that cannot be encoded and empty text. Together they fix how many bytes a failed decode takes,
 * which decides where reading resumes.
 */
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using util::Utf8;

namespace {

// One character in both forms. bytes is a std::string rather than a C string so that NUL can be
// held as one real byte; a plain literal would end before it.
struct Sequence {
    const char* name;
    std::string bytes;
    char32_t codePoint;
};

// Every form the decoder takes whole, at the edges of each length.
const Sequence kValid[] = {
    {"NUL", std::string(1, '\0'), 0x00},
    {"largest ASCII", "\x7F", 0x7F},
    {"smallest two-byte", "\xC2\x80", 0x80},
    {"two-byte", "\xC3\xA9", 0xE9},
    {"largest two-byte", "\xDF\xBF", 0x7FF},
    {"smallest three-byte", "\xE0\xA0\x80", 0x800},
    {"three-byte", "\xE2\x82\xAC", 0x20AC},
    {"just below the surrogates", "\xED\x9F\xBF", 0xD7FF},
    {"just above the surrogates", "\xEE\x80\x80", 0xE000},
    {"non-character U+FDD0", "\xEF\xB7\x90", 0xFDD0},
    {"non-character U+FDEF", "\xEF\xB7\xAF", 0xFDEF},
    {"non-character U+FFFE", "\xEF\xBF\xBE", 0xFFFE},
    {"non-character U+FFFF", "\xEF\xBF\xBF", 0xFFFF},
    {"smallest four-byte", "\xF0\x90\x80\x80", 0x10000},
    {"four-byte", "\xF0\x9F\x98\x80", 0x1F600},
    {"non-character U+10FFFE", "\xF4\x8F\xBF\xBE", 0x10FFFE},
    {"largest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF},
};

TEST(Utf8, DecodesAndEncodesEveryValidFormBothWays) {
    for (const Sequence& s : kValid) {
        SCOPED_TRACE(s.name);
        const Utf8::Decoded decoded = Utf8::Decode(s.bytes + "z");
        EXPECT_TRUE(decoded.valid);
        EXPECT_EQ(decoded.codePoint, s.codePoint);
        EXPECT_EQ(decoded.length, s.bytes.size()) << "the byte after the sequence is not taken";
        std::string encoded;
        Utf8::Append(encoded, s.codePoint);
        EXPECT_EQ(encoded, s.bytes);
        EXPECT_TRUE(Utf8::IsValid(s.bytes));
    }
}

// A broken text with two expectations: how far the first decode moves, and what the text becomes
// when decoding goes on from there. For E2 82 followed by z, the two bytes form a proper
// beginning, so both go at once and z is read next. For ED A0 80, A0 may not follow ED, so the
// lead byte goes alone and each later byte is a stray of its own: three replacements.
struct Malformed {
    const char* name;
    std::string bytes;
    std::size_t firstLength; // what the first (invalid) decode takes
    std::u32string decoded;  // the whole text, U+FFFD for each broken sequence
};

const Malformed kMalformed[] = {
    {"stray continuation byte", "\x80z", 1, U"\uFFFDz"},
    {"two stray continuation bytes", "\xBF\x80", 1, U"\uFFFD\uFFFD"},
    {"lead byte never used", "\xFFz", 1, U"\uFFFDz"},
    {"lead byte above F4", "\xF5\x80\x80\x80", 1, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"overlong NUL", "\xC0\x80", 1, U"\uFFFD\uFFFD"},
    {"overlong two-byte", "\xC1\xBF", 1, U"\uFFFD\uFFFD"},
    {"overlong three-byte", "\xE0\x9F\xBF", 1, U"\uFFFD\uFFFD\uFFFD"},
    {"overlong four-byte", "\xF0\x8F\xBF\xBF", 1, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"first surrogate", "\xED\xA0\x80", 1, U"\uFFFD\uFFFD\uFFFD"},
    {"last surrogate", "\xED\xBF\xBF", 1, U"\uFFFD\uFFFD\uFFFD"},
    {"one past the largest code point", "\xF4\x90\x80\x80", 1, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"continuation byte missing before ASCII", "\xE2\x82z", 2, U"\uFFFDz"},
    {"lead byte where a continuation belongs", "\xE2\xC3\xA9", 1, U"\uFFFD\u00E9"},
};

TEST(Utf8, EachBrokenSequenceBecomesOneReplacementAndTheNextCharacterSurvives) {
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.name);
        const Utf8::Decoded first = Utf8::Decode(m.bytes);
        EXPECT_FALSE(first.valid);
        EXPECT_EQ(first.codePoint, Utf8::kReplacement);
        EXPECT_EQ(first.length, m.firstLength);
        EXPECT_EQ(Utf8::DecodeAll(m.bytes), m.decoded);
        EXPECT_FALSE(Utf8::IsValid(m.bytes));
    }
}

TEST(Utf8, EveryCutOfAMultiByteSequenceIsOneTruncatedSequence) {
    for (const Sequence& s : kValid) {
        // Cuts run from one byte to one short of the full length, so one-byte forms add no case,
        // while E2 82 AC is tried as E2 and as E2 82.
        for (std::size_t cut = 1; cut < s.bytes.size(); ++cut) {
            SCOPED_TRACE(std::string(s.name) + ", cut after byte " + std::to_string(cut));
            const std::string truncated = s.bytes.substr(0, cut);
            const Utf8::Decoded decoded = Utf8::Decode(truncated);
            EXPECT_FALSE(decoded.valid);
            EXPECT_EQ(decoded.length, cut) << "the whole prefix goes, not only its lead byte";
            // The z after the cut must come through: a decoder that took the length promised by
            // the lead byte would swallow it.
            EXPECT_EQ(Utf8::DecodeAll(truncated + "z"), U"\uFFFDz");
            // The leading letter makes the validator go past a good character before it meets the
            // cut.
            EXPECT_FALSE(Utf8::IsValid("a" + truncated));
        }
    }
}

TEST(Utf8, ValuesThatAreNoScalarValueEncodeAsTheReplacement) {
    // Both ends of the surrogate range, the first value past U+10FFFF and the largest 32-bit
    // value; each must come out as the three bytes of U+FFFD.
    for (const char32_t codePoint : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000), char32_t(0xFFFFFFFF)}) {
        std::string encoded;
        Utf8::Append(encoded, codePoint);
        EXPECT_EQ(encoded, "\xEF\xBF\xBD") << std::hex << static_cast<unsigned long>(codePoint);
    }
}

// An empty text is valid as a whole, yet a single decode of it reports failure with length 0. A
// loop that advances by length must therefore test for the end itself, or it would stand still.
TEST(Utf8, EmptyTextTakesNothing) {
    const Utf8::Decoded decoded = Utf8::Decode("");
    EXPECT_EQ(decoded.length, 0u);
    EXPECT_FALSE(decoded.valid);
    EXPECT_TRUE(Utf8::IsValid(""));
    EXPECT_EQ(Utf8::DecodeAll(""), U"");
}

} // namespace
