#pragma once

#include "host/HostLog.h"
#include "host/PrefMap.h"

#include <string>

namespace host {

// The desktop preference store: a PrefMap mirrored in one JSON file, rewritten whole and atomically
// on every change, so that a value set is on the disk before the call returns.
class JsonPrefStore {
public:
    JsonPrefStore(std::string path, HostLog log);

    // Reads the file. A missing file is a first start; a file that cannot be parsed or read is moved
    // aside (never deleted), reported once, and the store starts empty. A file the program may not
    // read is refused instead: it is not damaged, and moving it would hide the player's progress.
    // Returns the empty text, or why the store cannot be opened.
    std::string load();

    const PrefMap& values() const { return values_; }
    void set(const std::string& key, PrefValue value);

    // Reads for the game. A value of a type no getter can read answers the default; since the game
    // will then write its own value over it, a copy of the file is kept aside first, once.
    std::string getString(const std::string& key, const std::string& defaultValue);
    int getInt(const std::string& key, int defaultValue);
    bool getBool(const std::string& key, bool defaultValue);

    const std::string& path() const { return path_; }
    // Where a damaged file was put by load(), empty if there was none.
    const std::string& setAsidePath() const { return setAsidePath_; }
    // Why the last write failed, empty while the store is being saved.
    const std::string& saveProblem() const { return lastWriteError_; }

private:
    void setAsideDamaged(const std::string& reason);
    void keepCopyBeforeOverwriting(const std::string& key, PrefMap::Kind kind);
    void save();

    std::string path_;
    HostLog log_;
    PrefMap values_;
    std::string setAsidePath_;
    // False while a damaged file could not be moved away: writing would destroy it.
    bool mayWrite_ = true;
    std::string lastWriteError_;
    bool copyKept_ = false;
};

} // namespace host
