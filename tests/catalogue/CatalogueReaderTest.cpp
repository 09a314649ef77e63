/*
 * Checks how catalogue lines, with fields split at vertical bars, become groups. ReadGroup handles
 * one line and gives null when it cannot be used; ReadGroups applies this to a whole text and
 * leaves such lines out. The number of fields decides the result: five make an entry, and nine
 * make a pack with levels.
 */
#include "catalogue/CatalogueReader.h"

#include <gtest/gtest.h>

namespace {

// When read is false, the remaining values are not looked at.
struct LineCase {
    const char* line;
    bool read;
    GroupType type;
    bool hasLevels;
    const char* prefix;
    const char* filePath;
    bool progressive;
    int pageCount;
};

class CatalogueLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CatalogueLineTest, ReadsTheFieldsTheLineHas) {
    const LineCase& c = GetParam();
    const auto group = CatalogueReader::ReadGroup(c.line);
    // Has to be an ASSERT, because the checks below dereference the group.
    ASSERT_EQ(group != nullptr, c.read);
    if (!c.read) {
        return;
    }
    EXPECT_EQ(group->type, c.type);
    EXPECT_EQ(group->hasLevels, c.hasLevels);
    EXPECT_EQ(group->prefix, c.prefix);
    EXPECT_EQ(group->filePath, c.filePath);
    EXPECT_EQ(group->progressive, c.progressive);
    EXPECT_EQ(group->pages.size(), static_cast<std::size_t>(c.pageCount));
    // Each page stands for 30 levels, so First`Second gives 60.
    EXPECT_EQ(group->levelCount, 30 * c.pageCount);
}

// Matching is exact in letter case: top is not Top and falls back to Pack, and y does not make a
// pack progressive as Y does. An empty ninth field followed by another field still counts as
// present, so that pack has levels but no pages.
INSTANTIATE_TEST_SUITE_P(
    Lines, CatalogueLineTest,
    testing::Values(
        LineCase{"Top|Play|ff0000|Play", false, GroupType::Top, false, "", "", false, 0},
        LineCase{"", false, GroupType::Top, false, "", "", false, 0},
        LineCase{"Top|Play|ff0000|Play|Choose a pack", true, GroupType::Top, false, "", "", false, 0},
        LineCase{"top|Play|ff0000|Play|Choose a pack", true, GroupType::Pack, false, "", "", false, 0},
        // Eight fields are not yet a pack: its level fields are left alone.
        LineCase{"Pack|pack_a|00ff00|Easy|Start here|a|pack_a.txt|Y", true, GroupType::Pack, false, "", "",
                 false, 0},
        LineCase{"Pack|pack_a|00ff00|Easy|Start here|a|pack_a.txt|Y|First`Second", true, GroupType::Pack,
                 true, "a", "levels/pack_a.txt", true, 2},
        LineCase{"Pack|pack_b|00ff00|Easy|More|b|pack_b.txt|y|One|ignored", true, GroupType::Pack, true, "b",
                 "levels/pack_b.txt", false, 1},
        // A trailing separator gives no empty last field, so this is still an entry without levels.
        LineCase{"Pack|pack_c|00ff00|Easy|More|c|pack_c.txt|N|", true, GroupType::Pack, false, "", "", false,
                 0},
        LineCase{"Pack|pack_c|00ff00|Easy|More|c|pack_c.txt|N||x", true, GroupType::Pack, true, "c",
                 "levels/pack_c.txt", false, 0}));

// The same accent does two jobs: in the name it becomes a line break, and in the ninth field it
// separates pages. Two in a row keep an empty page between them, so One``Three gives three pages.
TEST(CatalogueReaderTest, KeepsTheTextFieldsAndBreaksNamesAtGraveAccents) {
    const auto group =
        CatalogueReader::ReadGroup("Pack|pack_a|00ff00|Big`Boards|Start here|a|a.txt|Y|One``Three");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->id, "pack_a");
    EXPECT_EQ(group->color, "00ff00");
    EXPECT_EQ(group->name, "Big\nBoards");
    EXPECT_EQ(group->description, "Start here");
    ASSERT_EQ(group->pages.size(), 3u);
    EXPECT_EQ(group->pages[0].name, "One");
    EXPECT_EQ(group->pages[1].name, "");
    EXPECT_EQ(group->pages[2].name, "Three");
}

TEST(CatalogueReaderTest, ReadsEveryUsableLineInFileOrder) {
    const auto groups = CatalogueReader::ReadGroups("Top|Play|1|Play|x\n"
                                                    "broken|line\n"
                                                    "\n"
                                                    "Pack|pack_a|2|A|y|a|a.txt|Y|P1\n"
                                                    "Pack|pack_a|3|Again|z\n");
    // Of five lines, the one with two fields and the empty one are dropped. The repeated pack_a is
    // kept as a group of its own.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0]->id, "Play");
    EXPECT_EQ(groups[1]->name, "A");
    EXPECT_EQ(groups[2]->name, "Again");
    EXPECT_TRUE(CatalogueReader::ReadGroups("").empty());
}

} // namespace
