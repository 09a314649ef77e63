/*
 * Follows achievements from their definitions to the stored list of reached ids. The fixture
 * writes a small catalogue and an achievements file, then builds the global AchievementList; the
 * tests mark entries by loading the preference or by setting the flag, and compare flags and
 * stored text.
 */
#include "CatalogueFixture.h"
#include "catalogue/MyLevel.h"

namespace {

class MyLevelAchievementsTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        writeAsset("levels/level_groups.txt", "Top|Play|1|Play|x\nPack|pack_a|2|Beginner|y|a|a.txt|Y|P1\n");
        writeAsset("achievements.txt", "Starter|1\nExpert|10\n");
        // The groups are loaded first because the list also takes entries from the packs.
        MyLevel::GetLevels();
        MyLevel::GetAchievementList();
    }

    std::vector<std::string> achievedIds() {
        std::vector<std::string> ids;
        for (const auto& a : AchievementList) {
            if (a->achieved) {
                ids.push_back(a->id);
            }
        }
        return ids;
    }
};

TEST_F(MyLevelAchievementsTest, ListComesFromTheFileAndThePacks) {
    // Two file lines and one pack give two entries apiece, with ids ending in _1 and _2: 4 + 2 =
    // 6. The Top line adds none.
    ASSERT_EQ(AchievementList.size(), 6u);
    EXPECT_EQ(AchievementList[0]->id, "NoLevels_1_1");
    EXPECT_EQ(AchievementList[3]->description, "Complete 10 boards perfectly!");
    EXPECT_EQ(AchievementList[4]->title, "Beginner Pack Complete");
    EXPECT_EQ(AchievementList[5]->id, "pack_a_2");
}

TEST_F(MyLevelAchievementsTest, StoresReachedIdsInListOrderAndDropsUnknownOnes) {
    // The stored order differs from the list order, and Gone_1 matches no entry, so a save must
    // reorder the first and lose the second.
    host.SetPrefString("my_achievements", "pack_a_1\nGone_1\nNoLevels_10_1\n");
    MyLevel::GetAchievements();
    EXPECT_EQ(achievedIds(), (std::vector<std::string>{"NoLevels_10_1", "pack_a_1"}));
    AchievementList[0]->achieved = true;
    MyLevel::SaveAchievements();
    EXPECT_EQ(pref("my_achievements"), "NoLevels_1_1\nNoLevels_10_1\npack_a_1\n");
}

TEST_F(MyLevelAchievementsTest, ResetClearsEveryEntryAndTheStore) {
    host.SetPrefString("my_achievements", "NoLevels_1_1\npack_a_2\n");
    MyLevel::GetAchievements();
    MyLevel::ResetAchievements();
    EXPECT_TRUE(achievedIds().empty());
    EXPECT_EQ(pref("my_achievements"), "");
}

TEST_F(MyLevelAchievementsTest, RebuildingTheListStartsWithNothingReached) {
    host.SetPrefString("my_achievements", "NoLevels_1_1\n");
    MyLevel::GetAchievements();
    // The preference still names NoLevels_1_1, but building the list does not read it;
    // GetAchievements has to run afterwards to restore the marks.
    MyLevel::GetAchievementList();
    EXPECT_EQ(AchievementList.size(), 6u);
    EXPECT_TRUE(achievedIds().empty());
}

} // namespace
