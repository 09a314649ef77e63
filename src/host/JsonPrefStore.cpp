#include "host/JsonPrefStore.h"

#include "host/AtomicFile.h"
#include "host/PrefJson.h"

namespace host {

JsonPrefStore::JsonPrefStore(std::string path, HostLog log) : path_(std::move(path)), log_(std::move(log)) {
    if (!log_) {
        log_ = logToStderr;
    }
}

void JsonPrefStore::load() {
    values_ = PrefMap();
    AtomicFile::removeLeftovers(path_);
    AtomicFile::ReadResult file = AtomicFile::read(path_);
    if (file.status == AtomicFile::ReadStatus::Missing) {
        return;
    }
    if (file.status == AtomicFile::ReadStatus::Failed) {
        setAsideDamaged(file.error);
        return;
    }
    PrefJson::ParseResult parsed = PrefJson::parse(file.content);
    if (!parsed.ok()) {
        setAsideDamaged(parsed.error);
        return;
    }
    values_ = std::move(parsed.values);
}

void JsonPrefStore::setAsideDamaged(const std::string& reason) {
    AtomicFile::MoveResult moved = AtomicFile::moveAside(path_, "damaged");
    if (moved.newPath.empty()) {
        mayWrite_ = false;
        log_("the preferences in " + path_ + " cannot be used (" + reason + ") and " + moved.error +
             "; the game runs with default settings and will not save them");
        return;
    }
    setAsidePath_ = moved.newPath;
    log_("the preferences in " + path_ + " cannot be used (" + reason + "); the file was kept as " +
         moved.newPath + " and the game starts with default settings");
}

void JsonPrefStore::set(const std::string& key, PrefValue value) {
    values_.set(key, std::move(value));
    save();
}

void JsonPrefStore::save() {
    if (!mayWrite_) {
        return;
    }
    std::string error = AtomicFile::write(path_, PrefJson::write(values_));
    // One line per kind of failure: a full disk would otherwise log on every move of the game.
    if (!error.empty() && error != lastWriteError_) {
        log_("preferences not saved: " + error);
    }
    lastWriteError_ = error;
}

} // namespace host
