/*
 * Runs the frame's start-up and checks the order of its steps and what is ready at each. Every
 * test gets a temporary asset folder with a small text table, and the installed steps write down
 * their name and the state of the frame's globals when called. The tests then cover the normal
 * run, a second call, a start without steps or host, and a missing text table.
 */
#include "../support/FrameFixture.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "frame/FrameHooks.h"

#include <filesystem>
#include <fstream>

namespace {

// Records each catalogue step with what the frame had built by then.
class RecordingSteps {
public:
    std::vector<std::string> order;

    // The hooks point back to this object, so it has to live as long as they can be called.
    FrameHooks::StartupSteps hooks() {
        return {.getLevels = noting("GetLevels"),
                .getUnlockedPacks = noting("GetUnlockedPacks"),
                .getProgress = noting("GetProgress"),
                .getAchievementList = noting("GetAchievementList"),
                .getAchievements = noting("GetAchievements"),
                .getNoHints = noting("GetNoHints"),
                .getTimeNextInterstitial = noting("GetTimeNextInterstitial"),
                .checkCoinsToHintsUpgrade = [this] { order.push_back("CheckCoinsToHintsUpgrade"); },
                .handlePostStatus = [this](const std::string& status) { order.push_back("Facebook " + status); }};
    }

private:
    // The name is copied into the returned function, since the parameter is gone by the time the
    // step runs.
    FrameHooks::Step noting(std::string step) {
        return [this, step] { note(step); };
    }
    void note(const std::string& step) {
        // The globals are read at the moment of the call, not when the hooks are made. The
        // preference defaults to false, so n means that the fix has not been stored yet.
        order.push_back(
            step + " width=" + std::to_string(int(Width)) + " strings=" + std::to_string(MyStrings.size()) +
            " colors=" + std::to_string(MyColors.size()) + " fonts=" + std::to_string(MyFonts.size()) +
            " fixed=" + (TarnoUtil::GetPrefBool("FixSharedPrefs", false) ? "y" : "n"));
    }
};

class Init : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder.
        assets = std::filesystem::temp_directory_path() / ("veloop-init-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets);
        // Two entries, hence strings=2 below. The temporary stream closes at the end of the
        // statement, so the file is complete before Init reads it.
        std::ofstream(assets / "strings-en.txt") << "msg_ok=OK\nmsg_cancel=Cancel\n";
        // The asset root is shared by the whole program, so the old one is kept for TearDown.
        previousRoot = engine::FileUtils::instance().getAssetRoot();
        engine::FileUtils::instance().setAssetRoot(assets.string());
        engine::Director::instance().setWinSize({720, 1280});
        FrameHooks::SetStartupSteps(steps.hooks());
    }
    void TearDown() override {
        // The root is put back before the folder it points to is deleted.
        engine::FileUtils::instance().setAssetRoot(previousRoot);
        std::filesystem::remove_all(assets);
        FrameFixture::TearDown();
    }

    RecordingSteps steps;
    std::filesystem::path assets;
    std::string previousRoot;
};

} // namespace

TEST_F(Init, RunsEveryStepOnceInOrder) {
    TarnoUtil::Init();
    // Levels are fetched while only the width is known; the texts, colours, fonts and the
    // preference fix come between that step and the second.
    const std::string before = " width=720 strings=0 colors=0 fonts=0 fixed=n";
    const std::string after = " width=720 strings=2 colors=16 fonts=3 fixed=y";
    // The coin check and the post status are installed too but missing from this list: Init does
    // not run them.
    EXPECT_EQ(steps.order, (std::vector<std::string>{"GetLevels" + before, "GetUnlockedPacks" + after,
                                                     "GetProgress" + after, "GetAchievementList" + after,
                                                     "GetAchievements" + after, "GetNoHints" + after,
                                                     "GetTimeNextInterstitial" + after}));
    EXPECT_EQ(MyStrings["msg_cancel"], "Cancel");
    // Years count from 1900 and months from 0, so these fields say midnight on 1 January 2013.
    EXPECT_EQ(y2013.tm_year, 113);
    EXPECT_EQ(y2013.tm_mon, 0);
    EXPECT_EQ(y2013.tm_mday, 1);
    EXPECT_EQ(y2013.tm_hour, 0);
    EXPECT_TRUE(TarnoUtil::HasRunInit());
}

TEST_F(Init, ASecondCallChangesNothing) {
    TarnoUtil::Init();
    std::vector<std::string> log;
    // Installed after the first call, so the log holds only what the second one writes.
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    TarnoUtil::Init();
    // The sink refers to the local log and must not outlive it.
    engine::setLogSink({});
    EXPECT_EQ(steps.order.size(), 7u);
    EXPECT_EQ(MyFonts.size(), 3u);
    EXPECT_EQ(log, std::vector<std::string>{"TarnoUtil::Init has already run; the second call is ignored"});
}

TEST_F(Init, RefusesToRunWithoutTheCatalogueOrTheHost) {
    FrameHooks::Clear();
    // gtest runs the statement in a child process, so this test goes on after the abort; the text
    // is matched against the child's error output.
    EXPECT_DEATH(TarnoUtil::Init(), "start-up steps are not installed");
    // The steps are put back, so that the next abort can only be about the host.
    FrameHooks::SetStartupSteps(steps.hooks());
    TarnoUtil::SetHost(nullptr);
    EXPECT_DEATH(TarnoUtil::Init(), "no host is installed");
    EXPECT_TRUE(steps.order.empty());
}

TEST_F(Init, AMissingTextTableLeavesItEmpty) {
    // Only the file goes; the asset root still points to an existing folder.
    std::filesystem::remove(assets / "strings-en.txt");
    TarnoUtil::Init();
    EXPECT_TRUE(MyStrings.empty());
    // Asked after the check for emptiness, since looking a key up with [] may add it.
    EXPECT_EQ(MyStrings["msg_ok"], "");
}
