#include "TempFolder.h"

#include "host/DesktopHost.h"
#include "host/PrefJson.h"
#include "host/PrefMap.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using host::DesktopHost;

namespace {

// Every write waits for the disk twice; VELOOP_RACE_KEYS makes a longer run (300 for the figures).
const int keysPerWriter = std::getenv("VELOOP_RACE_KEYS") ? std::atoi(std::getenv("VELOOP_RACE_KEYS")) : 60;
constexpr int levelEvery = 3; // one custom level per three keys
constexpr int refused = 4;

std::string keyOf(char writer, int i) {
    std::string n = std::to_string(i);
    return std::string(1, writer) + "_" + std::string(3 - n.size(), '0') + n;
}

std::string levelOf(char writer, int i) {
    return std::string(1, writer) + "-" + std::to_string(i) + ";0`0,1";
}

// One program: takes the folder, resumes where its own keys end, and writes the rest. The custom
// levels are kept the way the game keeps them: read once at start, rewritten whole after each change.
[[noreturn]] void runWriter(const std::string& folder, char writer) {
    DesktopHost::OpenResult opened = DesktopHost::open(folder, [](const std::string&) {});
    if (!opened.host) {
        ::_exit(opened.error.find("is in use by") != std::string::npos ? refused : 2);
    }
    DesktopHost& host = *opened.host;
    std::string levels = host.ReadCustomLevels();
    for (int i = 0; i < keysPerWriter; ++i) {
        if (host.GetPrefString(keyOf(writer, i), "") == "") {
            host.SetPrefString(keyOf(writer, i), "value " + std::to_string(i));
        }
        if (i % levelEvery == 0 && levels.find(levelOf(writer, i) + "\n") == std::string::npos) {
            levels += levelOf(writer, i) + "\n";
            host.WriteCustomLevels(levels);
        }
    }
    ::_exit(0);
}

pid_t startWriter(const std::string& folder, char writer) {
    pid_t child = ::fork();
    if (child == 0) {
        runWriter(folder, writer);
    }
    return child;
}

std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

TEST(DataFolderLock, ASecondProgramIsRefusedInPlainWordsUntilTheFirstEnds) {
    TempFolder folder;
    DesktopHost::OpenResult first = DesktopHost::open(folder.path(), [](const std::string&) {});
    ASSERT_NE(first.host, nullptr) << first.error;
    DesktopHost::OpenResult second = DesktopHost::open(folder.path(), [](const std::string&) {});
    EXPECT_EQ(second.host, nullptr);
    EXPECT_EQ(second.error, "the data folder " + folder.path() +
                                " is in use by the program with process id " + std::to_string(::getpid()) +
                                "; close that window first, or pass --data DIR for a separate player");
    first.host.reset();
    EXPECT_NE(DesktopHost::open(folder.path(), [](const std::string&) {}).host, nullptr);
}

// Two real programs start together over and over on one folder, and are killed at random moments.
// Whichever holds the folder writes; the other is refused and tries again. Nothing either wrote is
// ever lost: at the end both stores hold exactly every key and every level of both writers.
TEST(DataFolderLock, TwoProgramsRacingOnOneFolderLoseNothing) {
    TempFolder folder;
    std::mt19937 random(2412);
    std::uniform_int_distribution<int> killAfterMicros(0, 20000);
    int kills = 0, refusals = 0, rounds = 0;
    bool finished[2] = {false, false};
    const char writers[2] = {'a', 'b'};
    while (!(finished[0] && finished[1])) {
        ++rounds;
        ASSERT_LT(rounds, 2000) << "the writers make no progress";
        pid_t children[2];
        for (int w = 0; w < 2; ++w) {
            children[w] = startWriter(folder.path(), writers[w]);
            ASSERT_GE(children[w], 0);
        }
        // Every fourth round runs to the end; the others kill the program that holds the folder (the
        // other one has been refused by then, or is still starting and is killed too).
        if (rounds % 4 != 0) {
            ::usleep(static_cast<useconds_t>(killAfterMicros(random)));
            for (pid_t child : children) {
                ::kill(child, SIGKILL);
            }
        }
        for (int w = 0; w < 2; ++w) {
            int status = 0;
            ASSERT_EQ(::waitpid(children[w], &status, 0), children[w]);
            kills += WIFSIGNALED(status);
            if (WIFEXITED(status)) {
                ASSERT_NE(WEXITSTATUS(status), 2) << "a writer failed to open the folder for another reason";
                finished[w] = finished[w] || WEXITSTATUS(status) == 0;
                refusals += WEXITSTATUS(status) == refused;
            }
        }
    }

    host::PrefMap expected;
    std::vector<std::string> expectedLevels;
    for (char writer : writers) {
        for (int i = 0; i < keysPerWriter; ++i) {
            expected.set(keyOf(writer, i), "value " + std::to_string(i));
            if (i % levelEvery == 0) {
                expectedLevels.push_back(levelOf(writer, i));
            }
        }
    }
    std::sort(expectedLevels.begin(), expectedLevels.end());
    EXPECT_EQ(TempFolder::readText(folder.file("preferences.json")), host::PrefJson::write(expected));
    EXPECT_EQ(sortedLines(TempFolder::readText(folder.file("custom_levels.txt"))), expectedLevels);
    EXPECT_GT(refusals, 0) << "the programs never overlapped";
    std::printf("[ race ] %d rounds, %d kills, %d refusals, %d keys and %zu levels kept\n", rounds, kills,
                refusals, 2 * keysPerWriter, expectedLevels.size());
}
