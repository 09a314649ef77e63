#include "../support/FrameFixture.h"

using Preferences = FrameFixture;

TEST_F(Preferences, GoStraightToTheHostWithTheirTypes) {
    EXPECT_TRUE(TarnoUtil::GetPrefBool("play_music", true));
    EXPECT_EQ(TarnoUtil::GetPrefInt("no_hints", -1), -1);
    TarnoUtil::SetPrefInt("no_hints", 4);
    TarnoUtil::SetPrefString("RateApp", "Ignore");
    TarnoUtil::SetPrefBool("play_music", false);
    EXPECT_EQ(host.prefs().getInt("no_hints", 0), 4);
    // Changed behind the game's back: the next read sees it, nothing is cached.
    host.prefs().set("no_hints", 9);
    EXPECT_EQ(TarnoUtil::GetPrefInt("no_hints", -1), 9);
    EXPECT_EQ(TarnoUtil::GetPrefString("RateApp", ""), "Ignore");
    EXPECT_FALSE(TarnoUtil::GetPrefBool("play_music", true));
}

TEST_F(Preferences, MigrationCopiesTheEngineStoreOnceOnly) {
    engine::KeyValueStore::instance().setString("unlocked_packs", "3\n4");
    host.prefs().set("RateApp", std::string("1234"));
    TarnoUtil::FixSharedPrefs();
    EXPECT_EQ(host.prefs().getString("unlocked_packs", "absent"), "3\n4");
    // An empty older text is copied only where the host has nothing: a store that lost just the flag
    // keeps what the player has.
    EXPECT_EQ(host.prefs().getString("RateApp", "absent"), "1234");
    EXPECT_EQ(host.prefs().getString("LastFacebookHint", "absent"), "");
    EXPECT_TRUE(host.prefs().getBool("FixSharedPrefs", false));
    int writes = host.prefWrites();

    engine::KeyValueStore::instance().setString("unlocked_packs", "changed");
    TarnoUtil::SetPrefString("RateApp", "Ignore");
    TarnoUtil::FixSharedPrefs();
    EXPECT_EQ(host.prefWrites(), writes + 1);
    EXPECT_EQ(host.prefs().getString("unlocked_packs", ""), "3\n4");
    EXPECT_EQ(host.prefs().getString("RateApp", ""), "Ignore");
}
