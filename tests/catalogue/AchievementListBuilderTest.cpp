/*
 * Checks how achievements are made from two sources: lines of text that name a number of boards,
 * and catalogue groups that have levels. Build gives each usable source a pair of entries, one for
 * solving and one for solving perfectly, whose ids end in _1 and _2. MarkAchieved then applies
 * stored ids to that list, and FormatAchieved writes the achieved ones back as text.
 */
#include "catalogue/AchievementListBuilder.h"
#include "catalogue/CatalogueReader.h"

#include <gtest/gtest.h>

namespace {

// One number of boards with the ids and texts expected for it; the count of 1 is there because its
// text says board, not boards.
struct BoardCountCase {
    int boards;
    const char* solveId;
    const char* solveDescription;
    const char* perfectId;
    const char* perfectDescription;
};

class BoardCountAchievementTest : public testing::TestWithParam<BoardCountCase> {};

TEST_P(BoardCountAchievementTest, GivesASolveAndAPerfectAchievement) {
    const BoardCountCase& c = GetParam();
    // The third field is there to be ignored, and with no groups passed the list holds just this
    // line's pair.
    const auto list = AchievementListBuilder::Build("Beginner|" + std::to_string(c.boards) + "|extra\n", {});
    ASSERT_EQ(list.size(), 2u);
    const MyAchievement& solve = *list[0];
    const MyAchievement& perfect = *list[1];
    EXPECT_EQ(solve.id, c.solveId);
    EXPECT_EQ(solve.title, "Beginner");
    EXPECT_EQ(solve.description, c.solveDescription);
    EXPECT_EQ(solve.kind, 1);
    EXPECT_EQ(perfect.id, c.perfectId);
    EXPECT_EQ(perfect.title, "Beginner - Perfection!");
    EXPECT_EQ(perfect.description, c.perfectDescription);
    EXPECT_EQ(perfect.kind, 2);
    for (const MyAchievement* a : {&solve, &perfect}) {
        EXPECT_EQ(a->count, c.boards);
        EXPECT_EQ(a->pack, "");
        EXPECT_FALSE(a->achieved);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, BoardCountAchievementTest,
                         testing::Values(BoardCountCase{1, "NoLevels_1_1", "Complete 1 board.",
                                                        "NoLevels_1_2", "Complete 1 board perfectly!"},
                                         BoardCountCase{2, "NoLevels_2_1", "Complete 2 boards.",
                                                        "NoLevels_2_2", "Complete 2 boards perfectly!"},
                                         BoardCountCase{10, "NoLevels_10_1", "Complete 10 boards.",
                                                        "NoLevels_10_2", "Complete 10 boards perfectly!"}));

// Four groups, of which two have levels: the Play and Achievements lines stop after five fields,
// so no achievements may come from them.
std::vector<std::unique_ptr<MyLevelGroup>> SmallCatalogue() {
    return CatalogueReader::ReadGroups("Top|Play|1|Play|x\n"
                                       "Pack|pack_a|2|Beginner|y|a|a.txt|Y|P1\n"
                                       "Pack|Achievements|3|Trophies|z\n"
                                       "Pack|pack_b|4|Bonus|w|b|b.txt|N|P1`P2\n");
}

TEST(AchievementListBuilderTest, BoardCountsComeFirstThenEveryPackWithLevels) {
    const auto list = AchievementListBuilder::Build("Starter|5\nExpert|100\n", SmallCatalogue());
    std::vector<std::string> ids;
    for (const auto& a : list) {
        ids.push_back(a->id);
    }
    EXPECT_EQ(ids,
              (std::vector<std::string>{"NoLevels_5_1", "NoLevels_5_2", "NoLevels_100_1", "NoLevels_100_2",
                                        "pack_a_1", "pack_a_2", "pack_b_1", "pack_b_2"}));
    // Indices 0 to 3 hold the pairs for 5 and 100 boards, so the first pack's pair starts at 4.
    // Pack entries carry a count of -1 and the pack's id, whereas board counts leave the pack
    // empty.
    const MyAchievement& complete = *list[4];
    EXPECT_EQ(complete.title, "Beginner Pack Complete");
    EXPECT_EQ(complete.description, "Complete all levels in the pack.");
    EXPECT_EQ(complete.count, -1);
    EXPECT_EQ(complete.pack, "pack_a");
    EXPECT_EQ(complete.kind, 1);
    const MyAchievement& perfect = *list[5];
    EXPECT_EQ(perfect.title, "Beginner Pack Perfect!");
    EXPECT_EQ(perfect.description, "Complete all levels perfectly!");
    EXPECT_EQ(perfect.kind, 2);
}

// An empty line, a missing field, a word and a negative number are each skipped without stopping
// the read. The last line still gives 3 although a carriage return follows the number.
TEST(AchievementListBuilderTest, IgnoresLinesWithoutANumberOfBoards) {
    const auto list = AchievementListBuilder::Build("\nNo count\nWord|many\nNegative|-4\nFine|3\r\n", {});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "NoLevels_3_1");
}

TEST(AchievementListBuilderTest, StoredIdsMarkEntriesAndUnknownIdsAreDroppedOnSave) {
    auto list = AchievementListBuilder::Build("Starter|5\n", SmallCatalogue());
    AchievementListBuilder::MarkAchieved(list, "pack_b_1\nRemovedPack_1\nNoLevels_5_1\n\n");
    EXPECT_TRUE(list[0]->achieved);
    EXPECT_FALSE(list[1]->achieved);
    // The output follows the order of the list, not that of the stored text, so NoLevels_5_1 comes
    // first although pack_b_1 was stored before it.
    EXPECT_EQ(AchievementListBuilder::FormatAchieved(list), "NoLevels_5_1\npack_b_1\n");
}

// A message has neither id nor pack, so it names no entry of the built list.
TEST(AchievementListBuilderTest, MessageFormIsAchievedAndCarriesOnlyItsTexts) {
    const MyAchievement notice = MyAchievement::Message("Saved", "Picture saved");
    EXPECT_TRUE(notice.achieved);
    EXPECT_EQ(notice.title, "Saved");
    EXPECT_EQ(notice.description, "Picture saved");
    EXPECT_EQ(notice.id, "");
    EXPECT_EQ(notice.pack, "");
}

} // namespace
