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

    // Reads the file. A missing file is a first start; a file that cannot be read or parsed is moved
    // aside (never deleted), reported once, and the store starts empty.
    void load();

    const PrefMap& values() const { return values_; }
    void set(const std::string& key, PrefValue value);

    const std::string& path() const { return path_; }
    // Where a damaged file was put by load(), empty if there was none.
    const std::string& setAsidePath() const { return setAsidePath_; }

private:
    void setAsideDamaged(const std::string& reason);
    void save();

    std::string path_;
    HostLog log_;
    PrefMap values_;
    std::string setAsidePath_;
    // False while a damaged file could not be moved away: writing would destroy it.
    bool mayWrite_ = true;
    std::string lastWriteError_;
};

} // namespace host
