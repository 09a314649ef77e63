/*
 * Calls the entry points a host uses to start, resize, pause and resume the game, and checks what
 * reaches the director, the notification centre, the audio engine and the frame's globals. The
 * fixture swaps the start-up steps and the first scene for counters and records notifications and
 * log lines. What the host queues, or answers from another thread, takes effect at the surface's
 * start or at a tick, so the order of calls inside a test matters. The last test does without the
 * fixture and follows the music preference.
 */
#include "../support/FrameFixture.h"

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "frame/FrameHooks.h"
#include "frame/VeloopApp.h"
#include "host/HostCallbackQueue.h"

namespace {

class AppEntries : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The app's entry points are static and their state outlives a test, so it is reset here
        // and again in TearDown; otherwise a later test would not count as a first start.
        VeloopApp::ResetForTesting();
        auto nothing = [] {};
        // Only the coin check and the post status are observed here; the other steps must still be
        // present, so they do nothing.
        FrameHooks::SetStartupSteps({.getLevels = nothing,
                                     .getUnlockedPacks = nothing,
                                     .getProgress = nothing,
                                     .getAchievementList = nothing,
                                     .getAchievements = nothing,
                                     .getNoHints = nothing,
                                     .getTimeNextInterstitial = nothing,
                                     .checkCoinsToHintsUpgrade = [this] { ++coinChecks; },
                                     .handlePostStatus = [this](const std::string& s) { statuses.push_back(s); }});
        FrameHooks::SetFirstScene([this] {
            ++firstScenes;
            return engine::Scene::create();
        });
        for (const char* name : {"ori_change", "event_come_to_foreground"}) {
            // Registered under this fixture's address, which lets TearDown remove both observers
            // in one call.
            engine::NotificationCenter::instance().addObserver(
                this, name, [this, name](engine::Ref*) { posted.push_back(name); });
        }
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // The sink and the observers hold a pointer to this fixture, so both go before it is
        // destroyed.
        engine::setLogSink({});
        engine::NotificationCenter::instance().removeAllObservers(this);
        VeloopApp::ResetForTesting();
        FrameFixture::TearDown();
    }

    int coinChecks = 0;
    std::vector<std::string> statuses;
    int firstScenes = 0;
    std::vector<std::string> posted;
    std::vector<std::string> log;
};

} // namespace

TEST_F(AppEntries, TheSurfaceStartsTheGameOnceAndReportsRealSizeChangesOnly) {
    VeloopApp::surfaceInitialised(720, 1280);
    EXPECT_EQ(firstScenes, 1);
    EXPECT_EQ(engine::Director::instance().getWinSize(), engine::Size(720, 1280));
    EXPECT_DOUBLE_EQ(engine::Director::instance().getAnimationInterval(), 1.0 / 60);
    // The very first surface is a start, not a return, so nothing is posted.
    EXPECT_TRUE(posted.empty());

    // The same size again counts as coming back to the foreground, without an orientation change.
    VeloopApp::surfaceInitialised(720, 1280);
    EXPECT_EQ(posted, std::vector<std::string>{"event_come_to_foreground"});
    // A changed size posts the foreground event first and the orientation change after it; the
    // first scene is not made again.
    VeloopApp::surfaceInitialised(1280, 720);
    EXPECT_EQ(posted, (std::vector<std::string>{"event_come_to_foreground", "event_come_to_foreground",
                                                "ori_change"}));
    EXPECT_EQ(engine::Director::instance().getWinSize(), engine::Size(1280, 720));
    EXPECT_EQ(firstScenes, 1);
}

TEST_F(AppEntries, HostStartUpDataAndMessages) {
    VeloopApp::hostStarted("1.4.2", 2.0f, 6.0f, true, false);
    EXPECT_EQ(VersionName, "1.4.2");
    EXPECT_EQ(Density, 2.0f);
    EXPECT_EQ(DeviceSize, 6.0f);
    EXPECT_TRUE(HasInstalledAnotherApp);
    EXPECT_FALSE(IsNewUser);
    EXPECT_EQ(coinChecks, 1);
    // The floats are written with six decimals and the two flags as Y or N.
    EXPECT_EQ(log, std::vector<std::string>{"cp1 jniInit 1.4.2 2.000000 6.000000 Y N"});

    // The empty line in the middle keeps its place as an entry, while the final line break adds
    // none: four entries, the version first.
    VeloopApp::updateMessagesArrived("1.5\nline 1\n\nline 3\n");
    EXPECT_EQ(UpdateMessages, (std::vector<std::string>{"1.5", "line 1", "", "line 3"}));
}

TEST_F(AppEntries, StartUpDataQueuedBeforeTheSurfaceIsInPlaceForTheFirstScene) {
    // Queued before there is a surface. The surface's start has to run the queue before it asks
    // for the first scene, or that scene would be laid out without the device size.
    host::HostCallbackQueue::instance().post([] { VeloopApp::hostStarted("1.4.2", 2.0f, 9.5f, true, true); });
    float deviceSizeSeen = 0;
    // Replaces the fixture's scene function and writes to a local variable, so it may only be
    // called while this test body runs.
    FrameHooks::SetFirstScene([&deviceSizeSeen] {
        deviceSizeSeen = DeviceSize;
        return engine::Scene::create();
    });
    VeloopApp::surfaceInitialised(720, 1280);
    EXPECT_EQ(deviceSizeSeen, 9.5f);
}

TEST_F(AppEntries, APostResultFromAnotherThreadArrivesWithTheNextFrame) {
    VeloopApp::surfaceInitialised(720, 1280);
    std::thread hostThread([this] { host.PostScreenshot("1-1", "msg"); });
    // Joined before the check, so the empty list shows that the answer waits for a tick and not
    // that the thread was slow.
    hostThread.join();
    EXPECT_TRUE(statuses.empty());
    engine::Director::instance().tick(1.0f / 60);
    EXPECT_EQ(statuses, std::vector<std::string>{"Y"});
}

TEST_F(AppEntries, BackgroundStopsTheLoopAndPausesTheMusic) {
    VeloopApp::surfaceInitialised(720, 1280);
    // Starts the music, so that there is something to pause.
    TarnoUtil::CheckMusic();
    VeloopApp::applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPaused());
    VeloopApp::applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPaused());
    // The audio engine is shared by the whole program; music left playing would reach later tests.
    engine::AudioEngine::instance().stopBackgroundMusic(true);
}

TEST(Audio, MusicFollowsItsPreferenceWithoutRestarting) {
    ResetFrameGlobals();
    host::MemoryHost memory;
    TarnoUtil::SetHost(&memory);
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Music left over from another test would make CheckMusic leave everything alone.
    audio.stopBackgroundMusic(true);

    TarnoUtil::CheckMusic(); // wanted by default
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.3f);
    // 0.8 serves as a marker: a restart would set the volume back to 0.3.
    audio.setBackgroundMusicVolume(0.8f);
    TarnoUtil::CheckMusic(); // already playing: left alone
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.8f);

    TarnoUtil::SetMusic(false);
    // The default passed is true, so false can only come from the stored preference.
    EXPECT_FALSE(memory.prefs().getBool("play_music", true));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    TarnoUtil::SetMusic(true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.3f);

    TarnoUtil::SetSFX(false);
    EXPECT_FALSE(memory.prefs().getBool("play_sfx", true));
    audio.stopBackgroundMusic(true);
    // The host is a local variable, so the pointer to it is cleared before it goes.
    TarnoUtil::SetHost(nullptr);
}
