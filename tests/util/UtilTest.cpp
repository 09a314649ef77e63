/*
 * Pins down the small parsing and clock helpers with tables of inputs and expected results. Three
 * number readers are told apart here: a lenient one that turns bad text into 0, a strict one that
 * refuses anything but a full number within limits, and one that takes a decimal from the start of
 * a text. The two that can refuse report it through their return value and must leave the output
 * variable alone, which the tests show by filling it beforehand. The decimal reader is also held
 * against the standard library where that offers a floating-point from_chars.
 */
#include "util/DecimalPrefix.h"
#include "util/LenientNumber.h"
#include "util/StrictNumber.h"
#include "util/TextSplit.h"
#include "util/WallClock.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using Pieces = std::vector<std::string>;

// A single empty piece at the end is dropped, not all of them: "a||" divides into "a", "" and "",
// and loses the last one, leaving two. By the same rule "|" leaves one empty piece and an empty
// text leaves none.
TEST(Split, KeepsInnerEmptyPiecesAndDropsOnlyTheTrailingOne) {
    struct Case {
        const char* text;
        Pieces expected;
    };
    const Case cases[] = {
        {"a||b", {"a", "", "b"}}, {"a|b|", {"a", "b"}},
        {"a||", {"a", ""}},       {"|", {""}},
        {"|a", {"", "a"}},        {"", {}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(util::split(c.text, '|'), c.expected) << "text: " << c.text;
}

TEST(Split, AcceptsMultiCharacterSeparator) {
    EXPECT_EQ(util::split("a\r\nb\r\n", "\r\n"), (Pieces{"a", "b"}));
}

// The returned list holds what was in the given list before the call too, here "x", and not just
// the new pieces.
TEST(Split, AppendingFormGrowsTheGivenListAndReturnsACopy) {
    Pieces into{"x"};
    const Pieces copy = util::split("1,2", ',', into);
    EXPECT_EQ(into, (Pieces{"x", "1", "2"}));
    EXPECT_EQ(copy, into);
}

// Leading blanks and one sign are accepted, then digits are read up to the first other character.
// Text without a number gives 0, so a caller cannot tell "abc" from "0". Values beyond the range
// of int stop at its ends instead of wrapping.
TEST(LenientNumber, ReadsLikeTheDataFilesExpect) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"  7", 7},
        {"\t-3", -3},
        {"+5", 5},
        {"12abc", 12},
        {"5\r", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {" - 4", 0},
        {"1 2", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(util::ReadLenientInt(c.text), c.expected) << "text: '" << c.text << "'";
}

TEST(WallClock, DifferenceIsInWholeMillisecondsTruncatedTowardZero) {
    struct Case {
        util::WallClockTime later, earlier;
        int expected;
    };
    // Each time is a pair of seconds and microseconds. 10.5 s less 8.25 s gives 2250 ms; 9.998 s
    // less 10.0005 s is -2.5 ms and becomes -2. The last case would be 5,000,000,000 ms, which
    // does not fit an int and stops at INT_MAX.
    const Case cases[] = {
        {{10, 500000}, {8, 250000}, 2250}, {{10, 999}, {10, 0}, 0},
        {{9, 999500}, {10, 0}, 0}, // -0.5 ms truncates to 0, not -1
        {{9, 998000}, {10, 500}, -2},      {{10, 0}, {9, 999000}, 1},
        {{5000000, 0}, {0, 0}, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(util::MillisecondsBetween(c.later, c.earlier), c.expected);
}

TEST(WallClock, NowIsNormalisedAndDoesNotGoBackwards) {
    const util::WallClockTime first = util::WallClockNow();
    const util::WallClockTime second = util::WallClockNow();
    // The microseconds are the part below a full second, so they must stay under one million.
    EXPECT_GE(first.microseconds, 0);
    EXPECT_LT(first.microseconds, 1000000);
    EXPECT_GT(first.seconds, 1356998400); // after the start of 2013
    EXPECT_GE(util::MillisecondsBetween(second, first), 0);
}

// Both limits belong to the range: -1 and 100 are taken, -2 and 101 refused. Blanks on either side
// and a plus sign are refused too, unlike in the lenient reader.
TEST(StrictNumber, TakesOnlyAWholeNumberInRange) {
    struct Case {
        const char* text;
        bool ok;
        int expected;
    };
    const Case cases[] = {
        {"42", true, 42},   {"-1", true, -1},   {"0", true, 0},     {"100", true, 100}, {"101", false, 7},
        {"-2", false, 7},   {"", false, 7},     {" 4", false, 7},   {"4 ", false, 7},   {"+4", false, 7},
        {"4.5", false, 7},  {"4x", false, 7},   {"99999999999", false, 7},
    };
    for (const Case& c : cases) {
        // No accepted case yields 7, so finding it afterwards shows that a refusal wrote nothing.
        int out = 7;
        EXPECT_EQ(util::ReadStrictInt(c.text, -1, 100, out), c.ok) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

// Reading ends where the number does: "2.5e" gives 2.5 because the exponent has no digits, and
// "0x10" gives 0 because x ends it. "1e39" is refused, being too large for a float.
TEST(DecimalPrefix, ReadsTheLeadingNumberAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        float expected;
    };
    const Case cases[] = {
        {"12.5", true, 12.5f}, {"3.25|x", true, 3.25f}, {"1.", true, 1.0f},   {".5", true, 0.5f},
        {"-2.5", true, -2.5f}, {"1e3", true, 1000.0f},  {"2.5e", true, 2.5f}, {"4e+1", true, 40.0f},
        {"", false, 9.0f},     {"-", false, 9.0f},      {".", false, 9.0f},   {"+1", false, 9.0f},
        {" 1", false, 9.0f},   {"inf", false, 9.0f},    {"nan", false, 9.0f}, {"1e39", false, 9.0f},
        {"0x10", true, 0.0f},
    };
    for (const Case& c : cases) {
        float out = 9.0f;
        EXPECT_EQ(util::ReadDecimalPrefix(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

#if defined(__cpp_lib_to_chars)
namespace {

const char* const kDecimalInputs[] = {
    "12.5",  "0",     "7",     "3.25|x", "1.",    ".5",     "-2.5",   "1e3",   "1E-2s",  "2.5e",
    "2.5e+", "4e+1",  "0.1",   "123456789.123", "3.4028234e38", "1e39", "-1e39", "",    "-",
    ".",     "+1",    " 1",    "e5",     "x1",    "inf",    "nan",    "-inf",  "0x10",  "00012.50",
};

} // namespace

// Where the standard library has a floating-point from_chars, the reader must agree with it on every
// finite number, so stored records read alike on every target.
TEST(DecimalPrefix, AgreesWithTheStandardReaderOnFiniteNumbers) {
    for (const char* text : kDecimalInputs) {
        const std::string_view view(text);
        float expected = 9.0f;
        const auto result = std::from_chars(view.data(), view.data() + view.size(), expected);
        // from_chars accepts "inf" and "nan", which the reader must refuse, so those count as
        // failures here.
        const bool standardOk = result.ec == std::errc() && std::isfinite(expected);
        float out = 9.0f;
        EXPECT_EQ(util::ReadDecimalPrefix(view, out), standardOk) << text;
        // After a refusal the two values may differ, as from_chars has stored an infinity for
        // "inf" while out still holds 9.
        if (standardOk) {
            EXPECT_EQ(out, expected) << text;
        }
    }
}
#endif
