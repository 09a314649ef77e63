/*
 * Checks the text edits behind the custom level store, in which a level is one line and its number
 * is its line position, counted from one. The functions take the whole text and the edits return a
 * new one, so the cases share no state. Lines that hold no usable level must still count, because
 * dropping one would renumber the levels after it.
 */
#include "catalogue/CustomLevelText.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomLevelTextTest, AppendsOneLinePerLevel) {
    EXPECT_EQ(CustomLevelText::Append("", "5;`0,1"), "5;`0,1\n");
    EXPECT_EQ(CustomLevelText::Append("5;`0,1\n", "6;`2,3"), "5;`0,1\n6;`2,3\n");
    // A store that lost its last line break must not glue the new level onto the old one.
    EXPECT_EQ(CustomLevelText::Append("5;`0,1", "6;`2,3"), "5;`0,1\n6;`2,3\n");
}

TEST(CustomLevelTextTest, EmptyAndDamagedLinesKeepTheirNumbers) {
    // The empty second line and the unreadable third one count, so number 4 is L4 and not the
    // second readable level.
    const std::string text = "L1\n\nnot a level\nL4\n";
    EXPECT_EQ(CustomLevelText::CountLevels(text), 4);
    EXPECT_EQ(CustomLevelText::Replace(text, 4, "New4"), "L1\n\nnot a level\nNew4\n");
    EXPECT_EQ(CustomLevelText::Remove(text, 1), "\nnot a level\nL4\n");
    EXPECT_EQ(CustomLevelText::CountLevels(""), 0);
}

struct EditCase {
    const char* name;
    // A plain function pointer, so the lambdas below convert to it only as long as they capture
    // nothing.
    std::string (*edit)(const std::string&);
    const char* expected;
};

class CustomLevelEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(CustomLevelEditTest, EditsThreeStoredLevels) {
    EXPECT_EQ(GetParam().edit("L1\nL2\nL3\n"), GetParam().expected);
}

// With three stored lines, the numbers 0, 4 and 5 match none of them, and the text must come back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Edits, CustomLevelEditTest,
    testing::Values(
        EditCase{"ReplaceSecond", [](const std::string& t) { return CustomLevelText::Replace(t, 2, "X"); },
                 "L1\nX\nL3\n"},
        EditCase{"ReplaceBeyondTheEnd",
                 [](const std::string& t) { return CustomLevelText::Replace(t, 5, "X"); }, "L1\nL2\nL3\n"},
        EditCase{"ReplaceZero", [](const std::string& t) { return CustomLevelText::Replace(t, 0, "X"); },
                 "L1\nL2\nL3\n"},
        EditCase{"DeleteSecond", [](const std::string& t) { return CustomLevelText::Remove(t, 2); },
                 "L1\nL3\n"},
        EditCase{"DeleteLast", [](const std::string& t) { return CustomLevelText::Remove(t, 3); },
                 "L1\nL2\n"},
        EditCase{"DeleteBeyondTheEnd", [](const std::string& t) { return CustomLevelText::Remove(t, 4); },
                 "L1\nL2\nL3\n"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

} // namespace
