/*
 * Checks the desktop host against real temporary folders: preferences and custom levels that
 * outlast a host, damaged stores, unusable folders, the choice of data folder, saved posts and
 * leftover temporary files. The helper openIn opens a folder and collects the host's log lines
 * beside it. A folder serves one host at a time, so a case that reopens one ends the earlier host
 * first. Answers to posts wait in a process-wide callback queue, so those cases clear it before
 * posting and drain it before expecting a status.
 */
#include "TempFolder.h"

#include "host/DesktopHost.h"
#include "host/HostCallbackQueue.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using host::DesktopHost;

namespace {

// Keeps a host together with the lines it logged, so a case can check both what was stored and
// what was reported.
struct Opened {
    std::unique_ptr<DesktopHost> host;
    std::vector<std::string> log;
};

// Opens the folder and records a test failure if there is an error text. The result lives on the
// heap because the log callback holds a pointer to its log, which must stay at one address while
// the host may still write to it.
std::unique_ptr<Opened> openIn(const std::string& folder) {
    auto opened = std::make_unique<Opened>();
    auto* log = &opened->log;
    DesktopHost::OpenResult result =
        DesktopHost::open(folder, [log](const std::string& line) { log->push_back(line); });
    EXPECT_EQ(result.error, "");
    opened->host = std::move(result.host);
    return opened;
}

} // namespace

TEST(DesktopHost, PreferencesAndCustomLevelsOutliveTheProcess) {
    TempFolder folder;
    // None of these nested folders exists yet, so opening has to create the whole chain.
    std::string data = folder.file("deep/er/veloop");
    {
        // The inner scope ends this host before the folder is opened again; while it lived, the
        // second open would be refused.
        auto first = openIn(data);
        EXPECT_EQ(first->host->GetPrefString("RateApp", "none"), "none");
        EXPECT_EQ(first->host->ReadCustomLevels(), "");
        first->host->SetPrefString("RateApp", "Ignore");
        first->host->SetPrefInt("no_hints", 7);
        first->host->SetPrefBool("play_music", false);
        first->host->WriteCustomLevels("5;0`0,1,2\n6;1`3,4\n");
        EXPECT_EQ(first->host->GetPrefInt("no_hints", -1), 7);
    }
    auto again = openIn(data);
    EXPECT_EQ(again->host->GetPrefString("RateApp", ""), "Ignore");
    EXPECT_EQ(again->host->GetPrefInt("no_hints", -1), 7);
    EXPECT_FALSE(again->host->GetPrefBool("play_music", true));
    EXPECT_EQ(again->host->ReadCustomLevels(), "5;0`0,1,2\n6;1`3,4\n");
    // The exact list also shows that no temporary file stays behind after the writes.
    EXPECT_EQ(TempFolder::namesIn(data),
              (std::vector<std::string>{"custom_levels.txt", "preferences.json", "veloop.lock"}));
    EXPECT_TRUE(again->log.empty());
}

TEST(DesktopHost, ADamagedStoreIsKeptAsideAndTheGameStartsWithDefaults) {
    TempFolder folder;
    // Valid up to the middle of a text, like a file cut off while being written.
    const std::string damaged = "{\"no_hints\": 4, \"my_progress\": \"1-1=";
    TempFolder::writeText(folder.file("preferences.json"), damaged);

    auto opened = openIn(folder.path());
    // The default comes back although the damaged text still shows a 4: nothing is salvaged from a
    // store that does not parse.
    EXPECT_EQ(opened->host->GetPrefInt("no_hints", -1), -1);
    std::string aside = opened->host->preferences().setAsidePath();
    ASSERT_NE(aside, "");
    EXPECT_EQ(TempFolder::readText(aside), damaged);
    ASSERT_EQ(opened->log.size(), 1u);
    EXPECT_NE(opened->log[0].find("kept as " + aside), std::string::npos) << opened->log[0];
    EXPECT_NE(opened->log[0].find("a text in double quotes is not closed"), std::string::npos);

    opened->host->SetPrefInt("no_hints", 1);
    // Ends the host so that the folder is free for the next open.
    opened.reset();
    auto reopened = openIn(folder.path());
    EXPECT_EQ(reopened->host->GetPrefInt("no_hints", -1), 1);
    // Neither the new store's write nor the second open may touch the copy kept aside.
    EXPECT_EQ(TempFolder::readText(aside), damaged);
    EXPECT_TRUE(reopened->log.empty());
}

TEST(DesktopHost, AnUnreadableStoreIsKeptAsideToo) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("preferences.json")); // reading a folder fails
    auto opened = openIn(folder.path());
    std::string aside = opened->host->preferences().setAsidePath();
    ASSERT_NE(aside, "");
    EXPECT_TRUE(std::filesystem::is_directory(aside));
    opened->host->SetPrefBool("play_sfx", false);
    opened.reset();
    // The temporary returned by openIn lives until the end of the full expression, so the host is
    // still there while the value is read.
    EXPECT_FALSE(openIn(folder.path())->host->GetPrefBool("play_sfx", true));
}

TEST(DesktopHost, AFolderThatCannotBeUsedIsReportedInPlainWords) {
    TempFolder folder;
    TempFolder::writeText(folder.file("plain_file"), "x");
    // A folder cannot be made below a plain file, so creation fails with the system's "Not a
    // directory".
    DesktopHost::OpenResult underFile = DesktopHost::open(folder.file("plain_file/veloop"));
    EXPECT_EQ(underFile.host, nullptr);
    EXPECT_EQ(underFile.error, "the data folder " + folder.file("plain_file/veloop") +
                                   " cannot be created (" + folder.file("plain_file/veloop") +
                                   ": Not a directory)");
    DesktopHost::OpenResult isFile = DesktopHost::open(folder.file("plain_file"));
    EXPECT_EQ(isFile.error, "the data folder " + folder.file("plain_file") + " is not a folder");
    EXPECT_NE(DesktopHost::open("").error, "");
}

// Goes down the order of precedence row by row: option, the program's own variable, the XDG data
// folder, then the home folder. Null stands for an unset variable, and an empty text counts as not
// given. A relative XDG path is skipped, so "relative" with home "/h" gives
// "/h/.local/share/veloop". With nothing set the result is empty, which open reports as an error.
TEST(DesktopHost, ChoosesTheDataFolderByOptionThenEnvironment) {
    struct Case {
        const char* option;
        const char* veloopData;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/d", "/v", "/x", "/h", "/opt/d"},
        {"", "/v", "/x", "/h", "/v"},
        {"", "", "/x", "/h", "/x/veloop"},
        {"", nullptr, "relative", "/h", "/h/.local/share/veloop"},
        {"", nullptr, nullptr, "/h", "/h/.local/share/veloop"},
        {"", nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // The values are passed in as arguments, so the test need not change the environment of
        // its own process.
        EXPECT_EQ(DesktopHost::chooseDataDir(c.option, c.veloopData, c.xdg, c.home), c.expected) << c.option;
    }
}

TEST(DesktopHost, APostIsAnsweredOnTheGameThreadWhenTheQueueIsDrained) {
    TempFolder folder;
    auto opened = openIn(folder.path());
    std::vector<std::string> statuses;
    // The queue is shared by the whole process; a callback left by another case would spoil the
    // count that drain returns.
    host::HostCallbackQueue::instance().clear();
    opened->host->setPostStatusListener([&](const std::string& status) { statuses.push_back(status); });
    opened->host->PostScreenshot("1-5", "I solved it");
    // The status must not arrive from inside PostScreenshot, only once the queue is drained.
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(host::HostCallbackQueue::instance().drain(), 1u);
    // No picture writer is set in this case, so the post is answered with "N".
    EXPECT_EQ(statuses, std::vector<std::string>{"N"});
}

TEST(DesktopHost, APostIsSavedAsPictureAndTextInsideThePicturesFolder) {
    TempFolder folder;
    std::string data = folder.file("data");
    auto opened = openIn(data);
    std::vector<std::string> statuses;
    host::HostCallbackQueue::instance().clear();
    opened->host->setPostStatusListener([&](const std::string& status) { statuses.push_back(status); });
    bool drawable = true;
    // Captures drawable by reference, so changing it later makes the same writer report a failure.
    opened->host->setPostPictureWriter([&](const std::string& path) {
        // The file is written even when the writer then returns false, so the failed post leaves a
        // picture that the host has to remove.
        TempFolder::writeText(path, "PNG of the board");
        return drawable;
    });

    // Ids with separators, dots and marks must not steer the file anywhere else.
    for (const char* levelId : {"a12", "../../escaped", "!3", "/tmp/x", ""}) {
        opened->host->PostScreenshot(levelId, "Just finished");
    }
    drawable = false;
    opened->host->PostScreenshot("a13", "Not drawn");
    host::HostCallbackQueue::instance().drain();

    EXPECT_EQ(statuses, (std::vector<std::string>{"Y", "Y", "Y", "Y", "Y", "N"}));
    // An id that had climbed out of the pictures folder would show up here beside "data".
    EXPECT_EQ(TempFolder::namesIn(folder.path()), std::vector<std::string>{"data"});
    // No preference was set, so there is no preferences.json to list.
    EXPECT_EQ(TempFolder::namesIn(data), (std::vector<std::string>{"pictures", "veloop.lock"}));
    std::vector<std::string> saved = TempFolder::namesIn(data + "/pictures");
    ASSERT_EQ(saved.size(), 10u); // a picture and a text for each drawn post, nothing of the failed one
    std::vector<std::string> prefixes;
    // The names are taken in pairs: files of one post share everything but the ending, and ".png"
    // sorts before ".txt".
    for (std::size_t i = 0; i < saved.size(); i += 2) {
        std::string picture = saved[i + 0];
        std::string text = saved[i + 1];
        ASSERT_EQ(picture.substr(picture.size() - 4), ".png");
        EXPECT_EQ(text, picture.substr(0, picture.size() - 4) + ".txt");
        EXPECT_EQ(TempFolder::readText(data + "/pictures/" + picture), "PNG of the board");
        EXPECT_EQ(TempFolder::readText(data + "/pictures/" + text), "Just finished\n");
        // The search starts at 6, just past "level-", and so finds the dash after the id. For a
        // name starting "level-a12-" that dash is at 9, and the first 10 characters are kept.
        prefixes.push_back(picture.substr(0, picture.find('-', 6) + 1));
    }
    // Separators, dots and marks each become an underscore, so "../../escaped" gets six of them,
    // and an empty id becomes "none". The underscore sorts before small letters, which gives this
    // order.
    EXPECT_EQ(prefixes, (std::vector<std::string>{"level-_3-", "level-______escaped-", "level-_tmp_x-",
                                                  "level-a12-", "level-none-"}));
}

TEST(DesktopHost, OpeningRemovesWritesCutShortButNotThoseOfARunningProgram) {
    // The child exits at once and is waited for, which yields a process id that belonged to a real
    // program that has ended.
    pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    TempFolder folder;
    const std::string endedSuffix = ".tmp." + std::to_string(ended);
    // The parent of the test process is still running, so its id marks files that must be left
    // alone.
    const std::string runningSuffix = ".tmp." + std::to_string(::getppid());
    for (const std::string& name :
         {"preferences.json" + endedSuffix, "custom_levels.txt" + endedSuffix,
          "preferences.json" + runningSuffix, "custom_levels.txt" + runningSuffix}) {
        TempFolder::writeText(folder.file(name), "half written");
    }
    auto opened = openIn(folder.path());
    // Only the ended program's two files are gone. Opening by itself writes neither store, so the
    // lock is the one new name.
    EXPECT_EQ(TempFolder::namesIn(folder.path()),
              (std::vector<std::string>{"custom_levels.txt" + runningSuffix,
                                        "preferences.json" + runningSuffix, "veloop.lock"}));
}
