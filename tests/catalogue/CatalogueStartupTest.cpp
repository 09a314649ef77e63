/*
 * Runs the real start-up against the shipped assets and checks that the catalogue, progress,
 * unlocked packs and achievements are ready together. Preferences must be written before
 * TarnoUtil::Init, which reads them.
 */
#include "catalogue/CatalogueStartup.h"
#include "CatalogueFixture.h"
#include "catalogue/MyLevel.h"
#include "util/TextSplit.h"

namespace {

class CatalogueStartupTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        // Replaces the empty folder set by the base fixture, whose TearDown still restores the
        // root it saved earlier.
        engine::FileUtils::instance().setAssetRoot(std::string(VELOOP_SOURCE_DIR) + "/assets");
        setScreen(1080, 1920);
        CatalogueStartup::Install();
    }

    void TearDown() override {
        // Lets Init run in full again for the next test in this process.
        TarnoUtil::ForgetInitForTesting();
        CatalogueFixture::TearDown();
    }
};

TEST_F(CatalogueStartupTest, StartUpReadsTheShippedCatalogueAndTheStoredState) {
    host.SetPrefBool("FixSharedPrefs", true);
    host.SetPrefString("my_progress", "a1=2|5|3.5\na2=1|7|9\n");
    host.SetPrefString("unlocked_packs", "pack_b\n");
    host.SetPrefString("my_achievements", "NoLevels_1_1\npack_a_1\n");
    TarnoUtil::Init();

    ASSERT_EQ(GroupLookup.count("Custom"), 1u);
    ASSERT_EQ(GroupLookup.count("pack_a"), 1u);
    const MyLevelGroup& packA = *GroupLookup.at("pack_a");
    EXPECT_TRUE(packA.hasLevels);
    // Progress is stored for levels a1 and a2, so the next one, 3, is open.
    EXPECT_EQ(packA.GetMaxUnlockedLevel(), 3);
    EXPECT_GE(static_cast<int>(util::split(packA.ReadLevels(), '\n').size()), packA.levelCount);
    EXPECT_EQ(UnlockedPacks, std::set<std::string>{"pack_b"});

    // Pack achievements can only be made once the catalogue is there.
    int packAchievements = 0;
    for (const auto& achievement : AchievementList) {
        packAchievements += achievement->pack.empty() ? 0 : 1;
        // Just the two stored ids may be marked, whatever else the shipped files add.
        EXPECT_EQ(achievement->achieved, achievement->id == "NoLevels_1_1" || achievement->id == "pack_a_1")
            << achievement->id;
    }
    int packsWithLevels = 0;
    for (const auto& group : LevelGroups) {
        packsWithLevels += group->hasLevels ? 1 : 0;
    }
    EXPECT_EQ(packAchievements, 2 * packsWithLevels);
    EXPECT_GT(packsWithLevels, 0);

    EXPECT_EQ(NoHints, 3);
    // An exact comparison works because the base fixture has stopped the clock.
    EXPECT_EQ(NextInterstitialDue, TarnoUtil::SecondsSince2013() + 120);
}

} // namespace
