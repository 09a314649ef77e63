/*
 * Drives the shared audio engine through effects, music and silent running, using short generated
 * WAV files and SDL's dummy driver so that no sound hardware is needed. Since all tests use the
 * same engine instance, the fixture closes it before and after each one. Tests that look at
 * messages put a log sink in place first and remove it before the vector it fills goes out of
 * scope.
 */
#include "engine/AudioEngine.h"
#include "engine/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A mono 16-bit tone of the given length.
std::string writeTone(const std::string& name, double seconds, int rate = 22050) {
    std::string path = ::testing::TempDir() + name;
    // The fraction is cut off, so 0.2 s at 22050 Hz is 4410 frames of two bytes each.
    auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data header, then the samples.
    u32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per frame and bits per sample, in this order.
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, static_cast<uint32_t>(rate));
    u32(out, static_cast<uint32_t>(rate * 2));
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, frames * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(frames * 2));
    return path;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument overwrites an existing value, which matters after a test that chose a
        // driver that cannot open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::AudioEngine::instance().close();
    }
    void TearDown() override { engine::AudioEngine::instance().close(); }
    engine::AudioEngine& audio = engine::AudioEngine::instance();
};

} // namespace

TEST_F(AudioTest, PitchChangesTheLengthOfAnEffect) {
    ASSERT_TRUE(audio.open());
    std::string tone = writeTone("tone.wav", 1.0);
    struct Case {
        float pitch;
        double seconds;
    } cases[] = {{1.0f, 1.0}, {2.0f, 0.5}, {0.5f, 2.0}, {1.25f, 0.8}};
    // The expected length is the tone's length divided by the pitch, for example 1 / 1.25 = 0.8 s.
    for (const Case& c : cases)
        EXPECT_NEAR(audio.effectDuration(tone, c.pitch), c.seconds, 0.01) << "pitch " << c.pitch;
    int channel = audio.playEffect(tone, false, 2.0f, -1.0f, 0.5f);
    EXPECT_GE(channel, 0);
    EXPECT_TRUE(audio.isChannelPlaying(channel));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isChannelPlaying(channel));
}

TEST_F(AudioTest, MusicStartsPausesAndStops) {
    ASSERT_TRUE(audio.open());
    std::string track = writeTone("music.wav", 3.0);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.3f);
    audio.playBackgroundMusic(track, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.3f);
    // Paused music still counts as playing, so the two queries are not opposites.
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // A volume above the range is cut to 1.
    audio.setBackgroundMusicVolume(7.0f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
}

TEST_F(AudioTest, MissingEffectPlaysNothingAndIsReportedOnce) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(audio.open());
    EXPECT_EQ(audio.playEffect("/nonexistent/click.ogg"), -1);
    // Another pitch for the same missing file must not bring a second message.
    EXPECT_EQ(audio.playEffect("/nonexistent/click.ogg", false, 1.5f), -1);
    engine::setLogSink(nullptr);
    int mentions = 0;
    for (const auto& l : lines)
        mentions += l.find("click.ogg") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsSilent) {
    // SDL rejects an unknown driver name, so open fails and the engine falls back to silence.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(audio.open());
    EXPECT_TRUE(audio.isSilent());
    audio.playBackgroundMusic("music/music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()); // the game's bookkeeping still holds
    EXPECT_EQ(audio.playEffect("sfx/click.ogg"), -1);
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    engine::setLogSink(nullptr);
    // The failed open, the music and the effect together may log one line only, so silent play
    // does not fill the log.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(AudioTest, SwitchedOffStaysSilentWhenTheGameStartsSounds) {
    std::string tone = writeTone("silent_tone.wav", 0.2);
    // Silence chosen this way must last: neither playing an effect nor starting music may open the
    // device.
    audio.openSilent();
    EXPECT_EQ(audio.playEffect(tone), -1);
    audio.playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Closing ends the chosen silence, and the next effect opens the device without a call to
    // open.
    audio.close();
    EXPECT_GE(audio.playEffect(tone), 0); // a device is there once sound is back on
}
