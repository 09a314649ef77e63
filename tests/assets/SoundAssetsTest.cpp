/*
 * Holds the sound files to ranges of playing time, which MediaProbe works out from their bytes
 * without decoding any sound: each Ogg effect has its own range, and the music must last 60 to 70
 * seconds.
 */
#include "MediaProbe.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(SoundAssets, EffectsAreShortVorbisFiles) {
    struct Effect {
        const char* name;
        double shortest, longest;
    };
    const Effect effects[] = {
        {"click", 0.02, 0.3}, {"join", 0.1, 0.6}, {"break_path", 0.1, 0.6}, {"win", 0.8, 3.0}};
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        auto seconds = MediaProbe::oggVorbisSeconds(MediaProbe::readFile(
            (fs::path(VELOOP_ASSETS_DIR) / "sfx" / (std::string(e.name) + ".ogg")).string()));
        // Stops the test here, since the range checks below read the value.
        ASSERT_TRUE(seconds) << "missing or not Ogg Vorbis";
        EXPECT_GE(*seconds, e.shortest);
        EXPECT_LE(*seconds, e.longest);
    }
}

TEST(SoundAssets, MusicIsAnMp3OfAtLeastAMinute) {
    auto seconds = MediaProbe::mp3Seconds(
        MediaProbe::readFile((fs::path(VELOOP_ASSETS_DIR) / "music" / "music.mp3").string()));
    ASSERT_TRUE(seconds) << "missing, or an MP3 without a frame count";
    EXPECT_GE(*seconds, 60.0);
    EXPECT_LE(*seconds, 70.0);
}
