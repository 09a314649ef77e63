#include "TempFolder.h"

#include "host/DesktopHost.h"

#include <array>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using host::DesktopHost;

namespace {

// The keys the writer changes, one of each type, and keys written once that must never be lost.
const std::array<const char*, 3> changingKeys = {"step", "echo", "odd"};
const int stableKeys = 20;

// What the writer tells the parent around each write; small enough for the pipe to keep it whole.
struct Report {
    int done; // 0: about to write, 1: written
    int key;
    int value;
};

void report(int fd, int done, int key, int value) {
    Report r{done, key, value};
    if (::write(fd, &r, sizeof r) != sizeof r) {
        ::_exit(3);
    }
}

// The child: resumes the counter where the store left it and writes the three keys for ever.
[[noreturn]] void writeForever(const std::string& folder, int reportFd) {
    DesktopHost::OpenResult opened = DesktopHost::open(folder, [](const std::string&) {});
    if (!opened.host) {
        ::_exit(2);
    }
    DesktopHost& host = *opened.host;
    for (int i = 0; i < stableKeys; ++i) {
        std::string key = "stable_" + std::to_string(i);
        if (host.GetPrefString(key, "") == "") {
            host.SetPrefString(key, "kept " + std::to_string(i));
        }
    }
    for (int step = host.GetPrefInt("step", 0) + 1;; ++step) {
        report(reportFd, 0, 0, step);
        host.SetPrefInt("step", step);
        report(reportFd, 1, 0, step);
        report(reportFd, 0, 1, step);
        host.SetPrefString("echo", std::to_string(step));
        report(reportFd, 1, 1, step);
        report(reportFd, 0, 2, step % 2);
        host.SetPrefBool("odd", step % 2 == 1);
        report(reportFd, 1, 2, step % 2);
    }
}

// A stored value as a number, -1 when absent.
int storedNumber(const DesktopHost& host, const char* key) {
    const host::PrefValue* value = host.preferences().values().find(key);
    if (value == nullptr) {
        return -1;
    }
    if (const bool* flag = std::get_if<bool>(value)) {
        return *flag ? 1 : 0;
    }
    if (const int* number = std::get_if<int>(value)) {
        return *number;
    }
    return std::stoi(std::get<std::string>(*value));
}

} // namespace

TEST(CrashSafety, PreferencesSurviveSigkillAtRandomMoments) {
    TempFolder folder;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> writesAfterStart(0, 6);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    std::array<int, 3> known = {-1, -1, -1};
    int writesSeen = 0;
    for (int kill = 0; kill < 30; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            writeForever(folder.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);

        Report pending{1, -1, 0}; // a write begun and not confirmed, when done is 0
        auto take = [&](const Report& r) {
            if (r.done) {
                known[r.key] = r.value;
                ++writesSeen;
            }
            pending = r;
        };
        // Kill at a random moment after a random number of completed writes, so that a slow disk
        // still sees kills in the middle of writes rather than only during start-up.
        int donesWanted = writesAfterStart(random);
        Report r{};
        for (int dones = 0; dones < donesWanted && ::read(pipeFds[0], &r, sizeof r) == sizeof r;) {
            take(r);
            dones += r.done;
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << status;
        while (::read(pipeFds[0], &r, sizeof r) == sizeof r) {
            take(r);
        }
        ::close(pipeFds[0]);

        std::vector<std::string> log;
        DesktopHost::OpenResult reopened =
            DesktopHost::open(folder.path(), [&](const std::string& line) { log.push_back(line); });
        ASSERT_NE(reopened.host, nullptr) << reopened.error;
        const DesktopHost& host = *reopened.host;
        ASSERT_EQ(host.preferences().setAsidePath(), "") << log.front();
        for (int key = 0; key < 3; ++key) {
            int value = storedNumber(host, changingKeys[key]);
            if (!pending.done && pending.key == key) {
                EXPECT_TRUE(value == known[key] || value == pending.value)
                    << changingKeys[key] << " = " << value << ", last written " << known[key]
                    << ", being written " << pending.value;
            } else {
                EXPECT_EQ(value, known[key]) << changingKeys[key];
            }
            known[key] = value;
        }
        if (known[0] > 0) {
            for (int i = 0; i < stableKeys; ++i) {
                EXPECT_EQ(host.preferences().values().getString("stable_" + std::to_string(i), ""),
                          "kept " + std::to_string(i));
            }
        }
    }
    EXPECT_GT(writesSeen, 30) << "too few writes completed for the kills to prove anything";
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos);
    }
}
