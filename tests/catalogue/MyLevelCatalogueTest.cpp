/*
 * Loads a six-line catalogue through MyLevel::GetLevels and checks what the resulting groups
 * report. LevelGroups keeps the groups in file order, while GroupLookup finds them by id. The
 * later tests put records straight into the global MyProgress, from which the groups work out
 * completion and the highest open level.
 */
#include "CatalogueFixture.h"
#include "catalogue/MyLevel.h"

namespace {

// The id pack_b appears twice on purpose, and a backtick in a name stands for a line break.
const char* const Catalogue = "Top|Play|ff0000|Play|Choose a pack\n"
                              "Top|Custom|00ff00|My`Levels|Build your own|c|custom.txt|Y|Mine\n"
                              "Pack|pack_a|0000ff|Beginner|Start here|a|pack_a.txt|Y|First`Second\n"
                              "Pack|pack_b|00ffff|Bonus|Free play|b|pack_b.txt|N|Only\n"
                              "Pack|pack_p1|ffff00|Premium|Paid|p|pack_p1.txt|N|Only\n"
                              "Pack|pack_b|ff00ff|Bonus again|Later line|b|pack_b2.txt|N|Only\n";

class MyLevelCatalogueTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        writeAsset("levels/level_groups.txt", Catalogue);
        // Only pack_a gets a level file, which lets pack_p1 show that a pack without one reads as
        // empty text.
        writeAsset("levels/pack_a.txt", "5;`0,1,2\n5;`3,4\n");
        MyLevel::GetLevels();
    }

    // Using at() makes an unknown id throw, where operator[] would insert a null pointer and then
    // dereference it.
    MyLevelGroup& group(const std::string& id) { return *GroupLookup.at(id); }
};

TEST_F(MyLevelCatalogueTest, ListsEveryLineAndLooksUpTheLastOfAnId) {
    // Six lines but five distinct ids: the later pack_b wins the lookup, and the earlier one stays
    // in the list at index 3.
    ASSERT_EQ(LevelGroups.size(), 6u);
    EXPECT_EQ(GroupLookup.size(), 5u);
    EXPECT_EQ(group("pack_b").name, "Bonus again");
    EXPECT_EQ(LevelGroups[3]->name, "Bonus");
    EXPECT_EQ(group("Custom").name, "My\nLevels");
    // The count is 60 although the pack's file has two lines, so it does not come from reading
    // that file.
    EXPECT_EQ(group("pack_a").levelCount, 60);
}

TEST_F(MyLevelCatalogueTest, AMissingCatalogueIsAnEmptyOne) {
    std::filesystem::remove(engine::FileUtils::fullPath("levels/level_groups.txt"));
    // SetUp has already loaded six groups, so this second load must also clear what is there.
    MyLevel::GetLevels();
    EXPECT_TRUE(LevelGroups.empty());
    EXPECT_TRUE(GroupLookup.empty());
}

TEST_F(MyLevelCatalogueTest, PacksReadTheirFileAndCustomLevelsComeFromTheHost) {
    host.customLevels() = "6;`0,5\n";
    EXPECT_EQ(group("pack_a").ReadLevels(), "5;`0,1,2\n5;`3,4\n");
    EXPECT_EQ(group("Custom").ReadLevels(), "6;`0,5\n");
    EXPECT_EQ(group("pack_p1").ReadLevels(), "");
}

TEST_F(MyLevelCatalogueTest, LevelIdsCarryThePackPrefixOrTheCustomMark) {
    EXPECT_EQ(group("pack_a").GetLevelId(12, true), "a12");
    EXPECT_EQ(group("pack_a").GetLevelId(12, false), "12");
    EXPECT_EQ(group("Custom").GetLevelId(12, true), "!12");
    EXPECT_EQ(group("Custom").GetLevelId(12, false), "12");
    EXPECT_EQ(group("Play").GetLevelId(3, true), "3");
}

TEST_F(MyLevelCatalogueTest, NamesPremiumAndCompletion) {
    EXPECT_EQ(group("pack_b").NameAndPack(), "Bonus again Pack");
    EXPECT_TRUE(group("pack_p1").IsPaid());
    EXPECT_FALSE(group("pack_a").IsPaid());
    // Level 7 is the one record with status 1 among sixty with status 2. That is enough for the
    // check with 1 and spoils the check with 2.
    for (int n = 1; n <= 60; ++n) {
        MyProgress["a" + std::to_string(n)] = n == 7 ? "1|9|3" : "2|5|3";
    }
    EXPECT_TRUE(group("pack_a").HasCompletedLevelBlocks(1));
    EXPECT_FALSE(group("pack_a").HasCompletedLevelBlocks(2));
    EXPECT_FALSE(group("Play").HasCompletedLevelBlocks(1));
}

TEST_F(MyLevelCatalogueTest, ALevelOpensWhenEveryLevelBeforeItHasARecord) {
    struct Case {
        std::vector<std::string> records;
        int maxUnlocked;
    };
    // In the second case a3 is missing, so level 3 is the last one open and a4 does not help. In
    // the last case b1 and !1 belong elsewhere and only a1 counts, which gives 2.
    const Case cases[] = {{{}, 1}, {{"a1", "a2", "a4"}, 3}, {{"a2", "a3"}, 1}, {{"b1", "!1", "a1"}, 2}};
    for (const Case& c : cases) {
        MyProgress.clear();
        for (const std::string& key : c.records) {
            MyProgress[key] = "1|4|2";
        }
        EXPECT_EQ(group("pack_a").GetMaxUnlockedLevel(), c.maxUnlocked) << testing::PrintToString(c.records);
        // The line that pack_b resolves to has N where pack_a has Y, and its answer stays 999
        // whichever records exist.
        EXPECT_EQ(group("pack_b").GetMaxUnlockedLevel(), 999);
    }
    MyProgress.clear();
    for (int n = 1; n <= 60; ++n) {
        MyProgress["a" + std::to_string(n)] = "1|4|2";
    }
    // With sixty records the result is 61, one past the last level, so a caller must not take it
    // for the number of an existing level.
    EXPECT_EQ(group("pack_a").GetMaxUnlockedLevel(), 61);
}

TEST_F(MyLevelCatalogueTest, TimeTrialKeysNameSizeAndDuration) {
    EXPECT_EQ(MyLevel::GetTimeTrialId(7, 60), "TT-7-60");
    EXPECT_EQ(MyLevel::GetTimeTrialId(5, 240), "TT-5-240");
}

} // namespace
