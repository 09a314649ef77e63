#include "host/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

namespace {

// The holder writes its process id into the file, only to name it in the refusal.
std::string holderOf(int fd) {
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid = got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid.empty() ? "another program" : "the program with process id " + pid;
}

// The id is only for the message of a refused program: the lock holds without it, so a failure to
// write it is of no consequence.
void recordHolder(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
}

} // namespace

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the flock
    }
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::TakeResult DataFolderLock::take(const std::string& folder) {
    TakeResult result;
    std::string path = folder + "/" + fileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = "cannot open " + path + ": " + std::strerror(errno);
        return result;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno == EWOULDBLOCK) {
            result.error = "the data folder " + folder + " is in use by " + holderOf(fd) +
                           "; close that window first, or pass --data DIR for a separate player";
        } else {
            result.error = "cannot lock " + path + ": " + std::strerror(errno);
        }
        ::close(fd);
        return result;
    }
    recordHolder(fd);
    result.lock = DataFolderLock(fd);
    return result;
}

} // namespace host
