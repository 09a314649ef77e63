/*
 * Keeps the preferences in memory and rewrites the whole file after a change. Loading fills the
 * map from the file, or leaves it empty when the file is missing or had to be set aside; only a
 * permission refusal comes back as an error. The flag mayWrite_ goes off when the old contents
 * could be neither read nor preserved, and from then on saving does nothing. Call load() before
 * the first set(), because a set writes the current map over whatever the file holds.
 */
#include "host/JsonPrefStore.h"

#include "host/AtomicFile.h"
#include "host/PrefJson.h"

#include <cerrno>
#include <cstring>

namespace host {

JsonPrefStore::JsonPrefStore(std::string path, HostLog log) : path_(std::move(path)), log_(std::move(log)) {
    if (!log_) {
        log_ = logToStderr;
    }
}

namespace {

// Some editors start a UTF-8 file with a byte-order mark; it is not part of the JSON text.
std::string withoutByteOrderMark(std::string text) {
    // A text shorter than three bytes simply compares unequal, so an empty file passes through
    // unchanged.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return text;
}

bool notPermitted(int errorNumber) {
    return errorNumber == EACCES || errorNumber == EPERM;
}

} // namespace

std::string JsonPrefStore::load() {
    // Emptied first, so that the early returns below leave no values from an earlier load.
    values_ = PrefMap();
    AtomicFile::removeLeftovers(path_);
    AtomicFile::ReadResult file = AtomicFile::read(path_);
    if (file.status == AtomicFile::ReadStatus::Missing) {
        return {};
    }
    if (file.status == AtomicFile::ReadStatus::Failed) {
        if (notPermitted(file.errorNumber)) {
            mayWrite_ = false;
            return "the preferences in " + path_ + " may not be read (" + std::strerror(file.errorNumber) +
                   "); nothing was changed. Give your user read and write access to the file, or pass " +
                   "--data DIR for another folder";
        }
        setAsideDamaged(file.error);
        return {};
    }
    // The mark has to go before parsing, since the parser accepts nothing but white space ahead of
    // the opening '{'.
    PrefJson::ParseResult parsed = PrefJson::parse(withoutByteOrderMark(std::move(file.content)));
    if (!parsed.ok()) {
        setAsideDamaged(parsed.error);
        return {};
    }
    values_ = std::move(parsed.values);
    return {};
}

std::string JsonPrefStore::getString(const std::string& key, const std::string& defaultValue) {
    keepCopyBeforeOverwriting(key, PrefMap::Kind::String);
    return values_.getString(key, defaultValue);
}

int JsonPrefStore::getInt(const std::string& key, int defaultValue) {
    keepCopyBeforeOverwriting(key, PrefMap::Kind::Int);
    return values_.getInt(key, defaultValue);
}

bool JsonPrefStore::getBool(const std::string& key, bool defaultValue) {
    keepCopyBeforeOverwriting(key, PrefMap::Kind::Bool);
    return values_.getBool(key, defaultValue);
}

void JsonPrefStore::keepCopyBeforeOverwriting(const std::string& key, PrefMap::Kind kind) {
    if (copyKept_ || !values_.unreadableAs(key, kind)) {
        return;
    }
    // Set before the copy is tried, so a failed copy is not repeated on every read. One copy is
    // enough for other keys too, as it holds the whole file.
    copyKept_ = true;
    AtomicFile::MoveResult copy = AtomicFile::copyAside(path_, "damaged");
    if (copy.newPath.empty()) {
        mayWrite_ = false;
        log_("the preference \"" + key + "\" in " + path_ + " has a value of the wrong type, and " +
             copy.error + "; the game will not save its settings, so that nothing in the file is lost");
        return;
    }
    log_("the preference \"" + key + "\" in " + path_ +
         " has a value of the wrong type and reads as its default; the file as it was is kept as " +
         copy.newPath);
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
    // The map changes even when saving is off, so later reads in this run still see the new value.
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
    // Stored on success too, as the empty text: the same failure before and after a good save is
    // logged twice, but twice in a row only once.
    lastWriteError_ = error;
}

} // namespace host
