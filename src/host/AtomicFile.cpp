/*
 * Reads and replaces whole files through POSIX calls and hands trouble back as text. A write finds
 * the real target behind any links, fills a temporary file beside it, flushes and closes that,
 * renames it over the target and then flushes the folder; that order is what makes the replacement
 * crash-safe. Setting a file aside is either a rename or a read followed by a write, both under a
 * name that was free when checked. No state is kept between calls: cleaning up recognises an
 * interrupted write purely by the temporary file's name, which ends in the writer's process id.
 */
#include "host/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// Reads errno, so it has to run before any cleanup: a close or unlink in between could replace the
// reason of the failure.
std::string describe(const std::string& action, const std::string& path) {
    return "cannot " + action + " " + path + ": " + std::strerror(errno);
}

// Works on the text alone: "a/b" gives "a", "/b" gives "/" and "b" gives ".", so the result can be
// opened as a folder in each case.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    // One call may accept only part of the data, so the loop continues from where it stopped.
    // Empty content skips the loop and counts as written.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return describe("open the folder", folder);
    }
    std::string error;
    // EINVAL means that this kind of descriptor cannot be flushed at all, which is no failure of
    // the write before it.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        error = describe("flush the folder", folder);
    }
    ::close(fd);
    return error;
}

const char* temporaryInfix = ".tmp.";

// A temporary file named after a program that is still running is that program's write in
// progress (two windows of the game may share a data folder), not a leftover.
bool writerIsRunning(const std::string& pidText) {
    char* end = nullptr;
    long pid = std::strtol(pidText.c_str(), &end, 10);
    // The whole text must be one positive number: "123" passes, while "" and "12x" do not. Zero
    // and negative values must not reach kill, where they stand for groups of processes.
    if (end == pidText.c_str() || *end != '\0' || pid <= 0) {
        return false;
    }
    // Signal 0 delivers nothing and only checks that the process exists. EPERM also means it
    // exists, but belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The file a write must replace: the path itself, or the file a symbolic link there points to
// (followed through every link, even when the last one names a file not made yet).
std::string writeTarget(const std::string& path) {
    std::string target = path;
    // The bound ends a circle of links; the name reached by then is returned.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return target;
        }
        // readlink cuts a long link short without an error. With one spare byte, a completely
        // filled buffer shows that the link may be incomplete, and it is not followed.
        std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
        ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
            return target;
        }
        link.resize(static_cast<std::size_t>(length));
        // A relative link counts from the folder that holds it: "/a/b/link" pointing to "../c"
        // becomes "/a/b/../c".
        target = link[0] == '/' ? link : folderOf(target) + "/" + link;
    }
    return target;
}

// "<path>.<tag>-<time>", with "-<n>" added while that name is taken.
std::string freeAsideName(const std::string& path, const std::string& tag) {
    std::string base = path + "." + tag + "-" + AtomicFile::timeStamp();
    std::string candidate = base;
    for (int n = 2; AtomicFile::exists(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

} // namespace

AtomicFile::ReadResult AtomicFile::read(const std::string& path) {
    ReadResult result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a name that does not exist is Missing; a refused permission, for example, is
        // Failed, so callers can tell an absent file from one they must not overwrite.
        if (errno == ENOENT) {
            result.status = ReadStatus::Missing;
        } else {
            result.status = ReadStatus::Failed;
            result.errorNumber = errno;
            result.error = describe("read", path);
        }
        return result;
    }
    char buffer[65536];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = ReadStatus::Failed;
            result.errorNumber = errno;
            result.error = describe("read", path);
            // Drops what was read before the failure, so half a file is never passed on as
            // content.
            result.content.clear();
            ::close(fd);
            return result;
        }
        if (got == 0) {
            break;
        }
        result.content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

std::string AtomicFile::write(const std::string& linkOrPath, const std::string& content) {
    // Renaming over a link would replace the link itself, and rename cannot cross file systems, so
    // the temporary file is placed beside the resolved target.
    const std::string path = writeTarget(linkOrPath);
    // The process id keeps two programs sharing a data folder from writing one temporary file.
    std::string temporary = path + temporaryInfix + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return describe("create", temporary);
    }
    if (!writeAll(fd, content)) {
        std::string error = describe("write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    // The data must be on the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        std::string error = describe("flush", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    // Some file systems report a failed write only at close, so the old file is not replaced until
    // this succeeds.
    if (::close(fd) != 0) {
        std::string error = describe("close", temporary);
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string error = describe("replace", path);
        ::unlink(temporary.c_str());
        return error;
    }
    // The new content is already in place here; an error means only that the rename might not
    // survive a crash.
    return syncFolder(folderOf(path));
}

AtomicFile::MoveResult AtomicFile::moveAside(const std::string& path, const std::string& tag) {
    MoveResult result;
    std::string candidate = freeAsideName(path, tag);
    if (::rename(path.c_str(), candidate.c_str()) != 0) {
        result.error = describe("rename", path);
        return result;
    }
    result.newPath = candidate;
    // A failed flush leaves both fields filled: the file has moved, but the move may not be on the
    // disk yet. A caller that needs to know whether it moved tests newPath.
    if (std::string error = syncFolder(folderOf(path)); !error.empty()) {
        result.error = error;
    }
    return result;
}

AtomicFile::MoveResult AtomicFile::copyAside(const std::string& path, const std::string& tag) {
    MoveResult result;
    ReadResult original = read(path);
    if (original.status != ReadStatus::Ok) {
        result.error = original.status == ReadStatus::Missing ? "there is no " + path : original.error;
        return result;
    }
    std::string candidate = freeAsideName(path, tag);
    result.error = write(candidate, original.content);
    // Unlike moveAside, this gives newPath only when every step succeeded.
    if (result.error.empty()) {
        result.newPath = candidate;
    }
    return result;
}

void AtomicFile::removeLeftovers(const std::string& path) {
    std::string folder = folderOf(path);
    std::size_t slash = path.rfind('/');
    std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + temporaryInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // For "levels" the prefix is "levels.tmp.", so "levels.tmp.123" is removed unless process
        // 123 is running. An ending that is not a process id counts as not running and is removed
        // too.
        if (name.compare(0, prefix.size(), prefix) == 0 && !writerIsRunning(name.substr(prefix.size()))) {
            ::unlink((folder + "/" + name).c_str());
        }
    }
    ::closedir(dir);
}

bool AtomicFile::exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

std::string AtomicFile::timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace host
