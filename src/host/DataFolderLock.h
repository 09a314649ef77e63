#pragma once

#include <string>

namespace host {

// Keeps a second program away from a data folder for as long as the first one runs. Both stores are
// rewritten whole from the game's memory, and the game keeps what it read (the hint balance, the
// custom levels) across many writes, so two programs on one folder would undo each other's changes
// however carefully each single write merged. The lock is an flock on "veloop.lock": the system drops
// it when the holder ends, even by SIGKILL, so no stale lock ever needs clearing by hand.
class DataFolderLock {
public:
    static constexpr const char* fileName = "veloop.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    struct TakeResult;
    // Takes the lock without waiting; on refusal the error names the holder's process id.
    static TakeResult take(const std::string& folder);

    bool held() const { return fd_ >= 0; }

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

struct DataFolderLock::TakeResult {
    DataFolderLock lock;
    std::string error; // in plain words, empty when the lock is held
};

} // namespace host
