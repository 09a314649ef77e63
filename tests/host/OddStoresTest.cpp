/*
 * Opens a DesktopHost on folders prepared with unusual preference files and checks what the game
 * reads, what ends up on disk and what is reported. Values of another type are either converted
 * or, where that is impossible, preserved in a copy before they are overwritten. Further tests
 * cover symlinked stores, a file without read permission and saves that fail. Saving trouble
 * travels through the shared HostCallbackQueue, so it reaches the listener when the test drains
 * that queue.
 */
#include "TempFolder.h"

#include "host/DesktopHost.h"
#include "host/HostCallbackQueue.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using host::DesktopHost;

namespace {

// The part of the name after the prefix varies, so the copy is searched for by its start. An empty
// result means that no copy was made; of several copies the first in sorted order is returned.
std::string keptAside(const std::string& folder) {
    for (const std::string& name : TempFolder::namesIn(folder)) {
        if (name.rfind("preferences.json.damaged-", 0) == 0) {
            return folder + "/" + name;
        }
    }
    return {};
}

// The callback drops its lines when no vector is given. It holds the bare pointer and may be
// called after open() has returned, so callers declare the vector before the host and it is
// destroyed later.
DesktopHost::OpenResult openQuietly(const std::string& folder, std::vector<std::string>* log = nullptr) {
    return DesktopHost::open(folder, [log](const std::string& line) {
        if (log) {
            log->push_back(line);
        }
    });
}

} // namespace

TEST(OddStores, ValuesOfAPlainlyOtherTypeAreReadForWhatTheyMean) {
    TempFolder folder;
    // Four values have another type than the getter used on them below: two quoted booleans, a
    // quoted number and a bare number read as text. The escaped newline in unlocked_packs reaches
    // the file as backslash and n, and is a real newline once parsed.
    const std::string stored = "{\"FixSharedPrefs\": \"true\", \"no_hints\": \"7\", \"RateApp\": 1234, "
                               "\"play_music\": \"false\", \"unlocked_packs\": \"pack_b\\n\"}";
    TempFolder::writeText(folder.file("preferences.json"), stored);
    std::vector<std::string> log;
    DesktopHost::OpenResult opened = openQuietly(folder.path(), &log);
    ASSERT_NE(opened.host, nullptr) << opened.error;
    DesktopHost& host = *opened.host;
    // The defaults differ from the stored values throughout, so a getter that fell back to its
    // default would be noticed.
    EXPECT_TRUE(host.GetPrefBool("FixSharedPrefs", false));
    EXPECT_FALSE(host.GetPrefBool("play_music", true));
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), 7);
    EXPECT_EQ(host.GetPrefString("RateApp", ""), "1234");
    EXPECT_EQ(host.GetPrefString("unlocked_packs", ""), "pack_b\n");
    // Readable values need no copy: the file is the player's, not damaged.
    EXPECT_EQ(keptAside(folder.path()), "");
    EXPECT_TRUE(log.empty());
}

TEST(OddStores, AValueOfNoReadableTypeKeepsTheFileAsideBeforeTheGameWritesOverIt) {
    TempFolder folder;
    const std::string stored = "{\"no_hints\": \"lots\", \"no_launches\": true, \"my_progress\": \"1-1=3\"}";
    TempFolder::writeText(folder.file("preferences.json"), stored);
    std::vector<std::string> log;
    DesktopHost::OpenResult opened = openQuietly(folder.path(), &log);
    ASSERT_NE(opened.host, nullptr) << opened.error;
    DesktopHost& host = *opened.host;
    // Neither the text "lots" nor the boolean true converts to an integer, so both getters yield
    // the default passed.
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), -1);
    EXPECT_EQ(host.GetPrefInt("no_launches", 0), 0);
    // This write replaces "lots" by 3, which is why the original must have been copied by then.
    // The value of no_launches stays true in the file, although it reads as 0, because nothing has
    // set that key.
    host.SetPrefInt("no_hints", 3);

    std::string aside = keptAside(folder.path());
    ASSERT_NE(aside, "");
    // The copy is the original text byte for byte, not the preferences written out again.
    EXPECT_EQ(TempFolder::readText(aside), stored);
    ASSERT_EQ(log.size(), 1u) << "one copy, one line, however many keys are odd";
    EXPECT_NE(log[0].find("\"no_hints\""), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(aside), std::string::npos) << log[0];
    // The other keys are still there, in the file too.
    EXPECT_EQ(TempFolder::readText(folder.file("preferences.json")),
              "{\n  \"my_progress\": \"1-1=3\",\n  \"no_hints\": 3,\n  \"no_launches\": true\n}\n");
}

TEST(OddStores, AByteOrderMarkIsNotDamage) {
    TempFolder folder;
    // The bytes EF BB BF are the UTF-8 byte order mark that some editors put at the start of a
    // file. The parser has to start behind them, or the expected '{' would not come first.
    TempFolder::writeText(folder.file("preferences.json"), "\xEF\xBB\xBF{\"no_hints\": 9}");
    DesktopHost::OpenResult opened = openQuietly(folder.path());
    ASSERT_NE(opened.host, nullptr);
    EXPECT_EQ(opened.host->GetPrefInt("no_hints", -1), 9);
    EXPECT_EQ(opened.host->preferences().setAsidePath(), "");
}

TEST(OddStores, SymlinkedStoresAreWrittenThroughAndStayLinks) {
    TempFolder folder;
    std::filesystem::create_directories(folder.file("synced"));
    std::filesystem::create_directories(folder.file("data"));
    TempFolder::writeText(folder.file("synced/prefs.json"), "{\"no_hints\": 2}");
    // A relative target is resolved from the folder that holds the link, so from data/ this leads
    // to synced/prefs.json.
    std::filesystem::create_symlink("../synced/prefs.json", folder.file("data/preferences.json"));
    // A link to a file not made yet: the first save makes it at the link's target.
    std::filesystem::create_symlink(folder.file("synced/levels.txt"), folder.file("data/custom_levels.txt"));
    {
        // The host lives in this block alone, so the files are examined after it is gone.
        DesktopHost::OpenResult opened = openQuietly(folder.file("data"));
        ASSERT_NE(opened.host, nullptr) << opened.error;
        EXPECT_EQ(opened.host->GetPrefInt("no_hints", -1), 2);
        opened.host->SetPrefInt("no_hints", 5);
        opened.host->WriteCustomLevels("5;0`0,1\n");
    }
    // Renaming a finished temporary file onto the link itself would replace the link by a plain
    // file and cut the tie to the synced folder.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("data/preferences.json")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("data/custom_levels.txt")));
    EXPECT_EQ(TempFolder::readText(folder.file("synced/prefs.json")), "{\n  \"no_hints\": 5\n}\n");
    EXPECT_EQ(TempFolder::readText(folder.file("synced/levels.txt")), "5;0`0,1\n");
    // The exact list also shows that no temporary file stays behind next to the link targets.
    EXPECT_EQ(TempFolder::namesIn(folder.file("synced")),
              (std::vector<std::string>{"levels.txt", "prefs.json"}));
}

// Root reads every file, so the check runs as an unprivileged user where it can.
TEST(OddStores, AStoreThatMayNotBeReadIsRefusedAndLeftWhereItIs) {
    TempFolder folder;
    const std::string stored = "{\"my_progress\": \"1-1=3\"}";
    TempFolder::writeText(folder.file("preferences.json"), stored);
    ::chmod(folder.file("preferences.json").c_str(), 0200);
    const uid_t nobody = 65534;
    // Root is not held back by the mode 0200. The folder changes owner as well, because mkdtemp
    // gives access to the owner alone and the child could not enter it otherwise.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(folder.file("preferences.json").c_str(), nobody, nobody), 0);
    }
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Giving up root can't be undone, so it happens in a child process and the test process keeps
    // its rights.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group has to change first: after setuid the process no longer has the right to
        // change it.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(3);
        }
        // The child reports through the pipe and its exit code: 0 for refused, 1 for opened, 3
        // when it could not change its user. Leaving with _exit skips the destructors, so the
        // child's TempFolder does not delete the folder the parent still examines.
        DesktopHost::OpenResult opened = openQuietly(folder.path());
        std::string error = opened.error;
        ssize_t ignored = ::write(pipeFds[1], error.data(), error.size());
        (void)ignored;
        ::_exit(opened.host ? 1 : 0);
    }
    ::close(pipeFds[1]);
    std::string error;
    char buffer[512];
    // read returns 0 once no write end is open. The parent has closed its own above; had it kept
    // it, this loop would wait forever after the child's exit.
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        error.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store was opened";
    EXPECT_NE(error.find("may not be read (Permission denied); nothing was changed"), std::string::npos)
        << error;
    ::chmod(folder.file("preferences.json").c_str(), 0600);
    // The read permission is back by now; without it a parent that isn't root would get an empty
    // text here.
    EXPECT_EQ(TempFolder::readText(folder.file("preferences.json")), stored);
    EXPECT_EQ(keptAside(folder.path()), "");
}

TEST(OddStores, TheGameIsToldOnceWhenAStoreStopsBeingSavedAndAgainAfterItRecovered) {
    TempFolder folder;
    DesktopHost::OpenResult opened = openQuietly(folder.path());
    ASSERT_NE(opened.host, nullptr);
    DesktopHost& host = *opened.host;
    std::vector<std::string> told;
    host.setSavingTroubleListener([&](const std::string& reason) { told.push_back(reason); });
    host::HostCallbackQueue::instance().clear();
    // Even root cannot write a file where a folder of that name stands: the write fails as on a full disk.
    const std::string blocker = folder.file("preferences.json.tmp." + std::to_string(::getpid()));
    // The process id is part of the temporary file's name, so the blocker has to be built with the
    // same id to stand in its way.
    std::filesystem::create_directory(blocker);
    host.SetPrefInt("no_hints", 4);
    host.SetPrefInt("no_hints", 5);
    host::HostCallbackQueue::instance().drain();
    // Two saves failed, but the second continues the same trouble and is not told again.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Is a directory"), std::string::npos) << told[0];
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), 5) << "the game goes on with what it set";

    std::filesystem::remove(blocker);
    // This save succeeds and ends the first trouble, so the failure after the next blocker counts
    // as new: the second message.
    host.SetPrefInt("no_hints", 6);
    std::filesystem::create_directory(blocker);
    host.SetPrefInt("no_hints", 7);
    std::filesystem::create_directory(folder.file("custom_levels.txt.tmp." + std::to_string(::getpid())));
    // The custom levels are a store with its own temporary file and its own trouble, which makes
    // the third message.
    host.WriteCustomLevels("5;0`0,1\n");
    host::HostCallbackQueue::instance().drain();
    EXPECT_EQ(told.size(), 3u) << "each store tells of its own trouble";
}
