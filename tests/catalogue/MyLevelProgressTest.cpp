/*
 * Tests how level records and unlocked packs are kept in memory, written to preferences and read
 * back, and what is derived from them. MyProgress maps a level id to its record text, and
 * UnlockedPacks is a separate set with its own preference, so a reset can clear one and leave the
 * other. Loading replaces what is in memory, which the tests use to tell stored state from
 * leftovers.
 */
#include "CatalogueFixture.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/MyLevel.h"

namespace {

class MyLevelProgressTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        // The groups are parsed from text without MyLevel::GetLevels, so the lookup has to be
        // filled here as well.
        LevelGroups = CatalogueReader::ReadGroups("Pack|pack_a|1|A|x|a|a.txt|Y|P1\n"
                                                  "Pack|pack_b|2|B|x|b|b.txt|N|P1\n"
                                                  "Pack|pack_p2|3|P|x|p|p.txt|N|P1\n");
        for (const auto& group : LevelGroups) {
            // The lookup holds plain pointers into LevelGroups, which owns the groups; they are
            // valid only as long as that list keeps them.
            GroupLookup[group->id] = group.get();
        }
    }

    const MyLevelGroup* pack(const std::string& id) { return GroupLookup.at(id); }
};

TEST_F(MyLevelProgressTest, SavesInKeyOrderAndReadsBack) {
    MyProgress["a2"] = "1|5|3.5";
    MyProgress["a10"] = "2|4|12";
    MyProgress["TT-7-60"] = "4";
    MyLevel::SaveProgress();
    // Keys are ordered by bytes, not by level number: capital T comes before a, and a10 before a2
    // because 1 is less than 2.
    EXPECT_EQ(pref("my_progress"), "TT-7-60=4\na10=2|4|12\na2=1|5|3.5\n");
    MyProgress.clear();
    MyLevel::GetProgress();
    EXPECT_EQ(MyProgress.size(), 3u);
    EXPECT_EQ(MyProgress["a10"], "2|4|12");
}

TEST_F(MyLevelProgressTest, DamagedLinesAreSkippedAndValidRecordsSurviveTheNextSave) {
    host.SetPrefString("my_progress", "a1=2|5|3.5\nno equals sign\na2=\na3=1|6\n");
    MyLevel::GetProgress();
    EXPECT_EQ(MyProgress.size(), 2u);
    // The line for a2 had no value and was skipped, so level 2 is the first without a record, even
    // though a3 has one.
    EXPECT_EQ(pack("pack_a")->GetMaxUnlockedLevel(), 2);
    MyProgress["a4"] = "1|3|2";
    MyLevel::SaveProgress();
    EXPECT_EQ(pref("my_progress"), "a1=2|5|3.5\na3=1|6\na4=1|3|2\n");
}

TEST_F(MyLevelProgressTest, NoStoredProgressMeansNoRecords) {
    MyProgress["a1"] = "1|2|3";
    MyLevel::GetProgress();
    EXPECT_TRUE(MyProgress.empty());
}

TEST_F(MyLevelProgressTest, CountsRecordsOfAPackOrOfEverythingButCustomLevels) {
    MyProgress = {{"a1", "1|4|2"}, {"a2", "2|3|2"},  {"a3", "2|3|2"}, {"b1", "2|3|2"},
                  {"!3", "2|3|2"}, {"TT-5-30", "4"}, {"a4", "x|y"}};
    struct Case {
        int minStatus;
        const char* prefix;
        int count;
    };
    // An empty prefix counts across packs and time trials but leaves out !3. For status 1 these
    // are a1, a2, a3, b1 and TT-5-30, so 5. The time trial's plain 4 is read as its status, which
    // is why it alone reaches 3, and x|y has no readable status.
    const Case cases[] = {{1, "a", 3}, {2, "a", 2}, {1, "b", 1}, {1, "", 5},
                          {2, "", 4},  {3, "", 1},  {5, "", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MyLevel::GetNoLevelsComplete(c.minStatus, c.prefix), c.count)
            << c.minStatus << " '" << c.prefix << "'";
    }
    MyProgress = {{"a1", "1|4|2"}, {"!3", "2|3|2"}, {"TT-7-60", "4"}};
    EXPECT_EQ(MyLevel::GetNoLevelsComplete(1, ""), 2);
    EXPECT_EQ(pack("pack_a")->GetNoLevelsComplete(1), 1);
}

TEST_F(MyLevelProgressTest, APackOpensWhenPaidUnlockedOrPlayed) {
    EXPECT_FALSE(MyLevel::IsPackUnlocked(pack("pack_a")));
    // This pack is open with neither a record nor an entry among the unlocked packs.
    EXPECT_TRUE(MyLevel::IsPackUnlocked(pack("pack_p2")));
    // One record is enough, even for level 3 with none before it, and it opens its own pack only.
    MyProgress["a3"] = "1|4|2";
    EXPECT_TRUE(MyLevel::IsPackUnlocked(pack("pack_a")));
    EXPECT_FALSE(MyLevel::IsPackUnlocked(pack("pack_b")));
}

TEST_F(MyLevelProgressTest, UnlockingAPackStoresItAndTellsTheScreens) {
    MyLevel::UnlockPack("pack_b");
    EXPECT_TRUE(MyLevel::IsPackUnlocked(pack("pack_b")));
    EXPECT_EQ(PackUnlocked, "pack_b");
    EXPECT_EQ(pref("unlocked_packs"), "pack_b\n");
    EXPECT_EQ(posted, std::vector<std::string>{"unlocked_packs_changed"});
    MyLevel::UnlockPack("pack_a");
    // The ids are stored in sorted order, not in the order of unlocking.
    EXPECT_EQ(pref("unlocked_packs"), "pack_a\npack_b\n");
    // Emptying the set first makes sure that the ids below come from the preference.
    UnlockedPacks.clear();
    MyLevel::GetUnlockedPacks();
    EXPECT_EQ(UnlockedPacks, (std::set<std::string>{"pack_a", "pack_b"}));
}

TEST_F(MyLevelProgressTest, ResetClearsRecordsButKeepsUnlockedPacks) {
    MyLevel::UnlockPack("pack_b");
    MyProgress["a1"] = "1|4|2";
    MyProgress["b1"] = "1|4|2";
    MyLevel::SaveProgress();
    MyLevel::ResetProgress();
    EXPECT_TRUE(MyProgress.empty());
    EXPECT_EQ(pref("my_progress"), "");
    EXPECT_TRUE(MyLevel::IsPackUnlocked(pack("pack_b")));
    // Its single record was what kept pack_a open, so it closes with the reset, while pack_b stays
    // open through its stored unlock.
    EXPECT_FALSE(MyLevel::IsPackUnlocked(pack("pack_a")));
}

} // namespace
