/*
 * Drives the custom level functions of MyLevel against the text the host keeps. Levels are
 * addressed by line number from one, and edits start from the host's current text. Progress
 * records use the same numbers behind a "!" but are not moved by an edit, and whether a line is
 * playable is decided by MyGame, not by the store.
 */
#include "CatalogueFixture.h"
#include "catalogue/MyLevel.h"
#include "model/MyGame.h"
#include "util/TextSplit.h"

namespace {

// Both levels cover the 25 squares of a 5 x 5 board once: LevelA runs along the rows, LevelB down
// the columns.
const char* const LevelA = "5;0`0,1,2,3,4;1`5,6,7,8,9;2`10,11,12,13,14;3`15,16,17,18,19;4`20,21,22,23,24";
const char* const LevelB = "5;4`0,5,10,15,20;3`1,6,11,16,21;2`2,7,12,17,22;1`3,8,13,18,23;0`4,9,14,19,24";

using MyLevelCustomTest = CatalogueFixture;

TEST_F(MyLevelCustomTest, NewLevelsAreAppendedAndNumberedFromOne) {
    EXPECT_EQ(MyLevel::SaveNewLevel(LevelA), 1);
    EXPECT_EQ(host.customLevels(), std::string(LevelA) + "\n");
    EXPECT_EQ(MyLevel::SaveNewLevel(LevelB), 2);
    EXPECT_EQ(MyLevel::ReadCustomLevels(), std::string(LevelA) + "\n" + LevelB + "\n");
}

TEST_F(MyLevelCustomTest, EditsAreReadFromTheHostEveryTime) {
    MyLevel::SaveNewLevel("L1");
    // Written behind MyLevel's back: an edit based on a remembered copy would lose L2 and L3.
    host.customLevels() = "L1\nL2\nL3\n";
    MyLevel::SaveLevel(2, "X");
    EXPECT_EQ(host.customLevels(), "L1\nX\nL3\n");
    MyLevel::SaveLevel(5, "Y");
    EXPECT_EQ(host.customLevels(), "L1\nX\nL3\n");
    MyLevel::DeleteLevel(2);
    EXPECT_EQ(host.customLevels(), "L1\nL3\n");
}

TEST_F(MyLevelCustomTest, DeletingALevelLeavesTheRecordsWhereTheyAre) {
    host.customLevels() = "L1\nL2\nL3\nL4\n";
    MyProgress = {{"!2", "1|3|2"}, {"!3", "2|5|4"}, {"!4", "1|9|9"}};
    MyLevel::SaveProgress();
    MyLevel::DeleteLevel(2);
    EXPECT_EQ(host.customLevels(), "L1\nL3\nL4\n");
    // The old level 3 is now number 2, so it falls under the record that was made for the deleted
    // level.
    EXPECT_EQ(pref("my_progress"), "!2=1|3|2\n!3=2|5|4\n!4=1|9|9\n");
}

TEST_F(MyLevelCustomTest, EmptyAndMalformedLinesKeepTheirPlaceAndAreNotValidLevels) {
    host.customLevels() = std::string(LevelA) + "\n\n5;0`0,1,banana\n" + LevelB + "\n";
    MyLevel::DeleteLevel(1);
    // After the deletion the empty line is 1, the malformed one 2 and LevelB 3, so this overwrites
    // LevelB.
    MyLevel::SaveLevel(3, LevelA);
    const std::vector<std::string> lines = util::split(MyLevel::ReadCustomLevels(), '\n');
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], LevelA);
    MyGame game(false);
    EXPECT_FALSE(game.LoadGame(lines[0]));
    EXPECT_FALSE(game.LoadGame(lines[1]));
    EXPECT_TRUE(game.LoadGame(lines[2]));
    // The two unusable lines count as well, which makes the new level number 4 and not 2.
    EXPECT_EQ(MyLevel::SaveNewLevel(LevelB), 4);
}

} // namespace
