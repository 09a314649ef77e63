/*
 * Answers the game's requests on a desktop: preferences and custom levels are kept in a data
 * folder, social posts become picture and text files there, and requests for ads, store pages and
 * analytics are only logged. A host is obtained through open, which prepares the folder, locks it
 * and loads the preferences before handing the host out. Custom levels share a flag between
 * reading and writing, so that a file that could not be read is set aside before new text takes
 * its place. Saving trouble is remembered per store, so a lasting problem is reported once and not
 * at every save.
 */
#include "host/DesktopHost.h"

#include "host/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// A variable that is set but empty counts as not set.
bool isSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// mkdir -p; returns the empty text or what failed.
std::string makeFolders(const std::string& path) {
    // Creates one level at a time: "/a/b" makes "/a" and then "/a/b". The search starts at 1 so
    // that the leading slash does not yield an empty first part, and the last pass, with no slash
    // left, takes the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = slash == std::string::npos ? path : path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            return "the data folder " + path + " cannot be created (" + part + ": " + std::strerror(errno) +
                   ")";
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // mkdir also answers EEXIST when a plain file has the name, so the kind is checked here. stat
    // follows links, so a link to a folder is accepted.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return "the data folder " + path + " is not a folder";
    }
    // Creating or renaming files in a folder needs search permission as well as write permission.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        return "the data folder " + path + " is not writable (" + std::strerror(errno) + ")";
    }
    return {};
}

// The level id comes from the game's data: only letters, digits, '-' and '_' reach the file name, so
// that no id can name a file outside the pictures folder.
std::string safeFileNamePart(const std::string& text) {
    // The limit counts bytes and keeps the file name short. Every other byte becomes '_', so
    // "../x" turns into "___x", and a letter outside ASCII gives several of them.
    constexpr std::size_t longest = 40;
    std::string safe;
    for (char c : text.substr(0, longest)) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        safe += plain ? c : '_';
    }
    return safe.empty() ? "none" : safe;
}

// "<folder>/level-<id>-<local time>" with "-<n>" added when a post of that second already exists.
std::string freePostBase(const std::string& folder, const std::string& levelId) {
    std::string base = folder + "/level-" + safeFileNamePart(levelId) + "-" + AtomicFile::timeStamp();
    std::string candidate = base;
    // Picture and text share one base name, so it is free only when neither file exists.
    for (int n = 2; AtomicFile::exists(candidate + ".png") || AtomicFile::exists(candidate + ".txt"); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

} // namespace

// The preferences are built from the folder and the log, so those two members must stay declared
// before them. An empty log function is replaced by the one that writes to stderr.
DesktopHost::DesktopHost(std::string dataDir, HostLog log)
    : dataDir_(std::move(dataDir)), log_(log ? std::move(log) : HostLog(logToStderr)),
      preferences_(dataDir_ + "/" + preferencesFileName, log_) {}

// Each step that fails returns its error with no host, so a caller gets either a usable host or a
// reason.
DesktopHost::OpenResult DesktopHost::open(const std::string& dataDir, HostLog log) {
    OpenResult result;
    if (dataDir.empty()) {
        result.error = "no data folder: set HOME, XDG_DATA_HOME or VELOOP_DATA, or pass --data DIR";
        return result;
    }
    if (std::string error = makeFolders(dataDir); !error.empty()) {
        result.error = error;
        return result;
    }
    // The lock comes before the preferences are loaded, so that another running game cannot change
    // them between this read and later saves.
    DataFolderLock::TakeResult lock = DataFolderLock::take(dataDir);
    if (!lock.lock.held()) {
        result.error = lock.error;
        return result;
    }
    std::unique_ptr<DesktopHost> host(new DesktopHost(dataDir, std::move(log)));
    if (std::string error = host->preferences_.load(); !error.empty()) {
        result.error = error;
        return result;
    }
    // Until here the lock belongs to the local result, so a failed load releases it on return.
    // From now on it lasts as long as the host.
    host->folderLock_ = std::move(lock.lock);
    result.host = std::move(host);
    AtomicFile::removeLeftovers(result.host->customLevelsPath());
    return result;
}

std::string DesktopHost::chooseDataDir(const std::string& dataOption) {
    return chooseDataDir(dataOption, std::getenv("VELOOP_DATA"), std::getenv("XDG_DATA_HOME"),
                         std::getenv("HOME"));
}

// The first usable source wins: the option, VELOOP_DATA, XDG_DATA_HOME, then HOME. The first two
// name the data folder itself, while the others get a subfolder: HOME "/home/me" gives
// "/home/me/.local/share/veloop". With none of them the result is empty, which open refuses.
std::string DesktopHost::chooseDataDir(const std::string& dataOption, const char* veloopData,
                                       const char* xdgDataHome, const char* home) {
    if (!dataOption.empty()) {
        return dataOption;
    }
    if (isSet(veloopData)) {
        return veloopData;
    }
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (isSet(xdgDataHome) && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/veloop";
    }
    if (isSet(home)) {
        return std::string(home) + "/.local/share/veloop";
    }
    return {};
}

std::string DesktopHost::GetPrefString(const std::string& key, const std::string& defaultValue) {
    return preferences_.getString(key, defaultValue);
}

int DesktopHost::GetPrefInt(const std::string& key, int defaultValue) {
    return preferences_.getInt(key, defaultValue);
}

bool DesktopHost::GetPrefBool(const std::string& key, bool defaultValue) {
    return preferences_.getBool(key, defaultValue);
}

void DesktopHost::SetPrefString(const std::string& key, const std::string& value) {
    preferences_.set(key, value);
    noteSavedPreferences();
}

void DesktopHost::SetPrefInt(const std::string& key, int value) {
    preferences_.set(key, value);
    noteSavedPreferences();
}

void DesktopHost::SetPrefBool(const std::string& key, bool value) {
    preferences_.set(key, value);
    noteSavedPreferences();
}

// Reports only the change from working to failing. Of the results fail, fail, success, fail, the
// first and the last are reported. It must therefore be called after successes too, since an empty
// error is what arms the next report.
void DesktopHost::noteSaveResult(std::string& lastProblem, const std::string& error) {
    if (!error.empty() && lastProblem.empty()) {
        reportSavingTrouble(error);
    }
    lastProblem = error;
}

std::string DesktopHost::ReadCustomLevels() {
    AtomicFile::ReadResult file = AtomicFile::read(customLevelsPath());
    // A missing file is no failure: the game gets empty text and the next write creates the file.
    // After a real failure the text is empty as well, and only this flag tells the two apart.
    customLevelsUnread_ = file.status == AtomicFile::ReadStatus::Failed;
    if (customLevelsUnread_) {
        log_("custom levels not read: " + file.error);
    }
    return file.content;
}

void DesktopHost::WriteCustomLevels(const std::string& text) {
    // The game never saw what the unread file holds, so its text lacks those levels and writing
    // over the file would lose them.
    if (customLevelsUnread_) {
        AtomicFile::MoveResult moved = AtomicFile::moveAside(customLevelsPath(), "unread");
        // Tests the new name and not the error, because a file that moved but whose folder could
        // not be flushed is already out of the way. If it did not move, the flag stays set and the
        // next save tries again.
        if (moved.newPath.empty()) {
            log_("custom levels not saved, the unreadable file is left in place: " + moved.error);
            return;
        }
        log_("the unreadable custom levels were kept as " + moved.newPath);
        customLevelsUnread_ = false;
    }
    std::string error = AtomicFile::write(customLevelsPath(), text);
    if (!error.empty()) {
        log_("custom levels not saved: " + error);
    }
    noteSaveResult(customLevelsProblem_, error);
}

void DesktopHost::GoToGooglePlayLink(const std::string& link) {
    log_("store page requested (\"" + link + "\"); the desktop has no store page");
}

void DesktopHost::AnalyticsRecordView(const std::string& name) {
    log_("analytics view " + name);
}

void DesktopHost::AnalyticsRecordEvent(const std::string& name) {
    log_("analytics event " + name);
}

void DesktopHost::ShowHourglass(bool on) {
    log_(std::string("busy indicator ") + (on ? "on" : "off"));
}

void DesktopHost::ShowMoreApps() {
    log_("other games requested; the desktop has no such page");
}

void DesktopHost::PostScreenshot(const std::string& levelId, const std::string& message) {
    // The game waits for an answer either way; "N" reads as a failed post.
    if (std::string error = savePost(levelId, message); !error.empty()) {
        log_("social post of level " + levelId + " not saved: " + error);
        reportPostStatus("N");
        return;
    }
    reportPostStatus("Y");
}

// Returns the empty text on success. The picture is finished before the message is written, so a
// text file is not left without its picture.
std::string DesktopHost::savePost(const std::string& levelId, const std::string& message) {
    // Checked before anything is created, so a host without a picture writer leaves no empty
    // folder behind.
    if (!postPictureWriter()) {
        return "nothing draws the board picture";
    }
    std::string folder = dataDir_ + "/" + picturesFolderName;
    if (std::string error = makeFolders(folder); !error.empty()) {
        return error;
    }
    std::string base = freePostBase(folder, levelId);
    std::string picture = base + ".png";
    // Drawn under a temporary name, so that a picture cut short never looks like a finished one.
    std::string drawing = picture + ".tmp";
    if (!postPictureWriter()(drawing)) {
        ::unlink(drawing.c_str());
        return "the board picture could not be drawn";
    }
    // Both names are in one folder, so the finished picture appears under its final name in a
    // single step.
    if (::rename(drawing.c_str(), picture.c_str()) != 0) {
        std::string error = "cannot name the picture " + picture + ": " + std::strerror(errno);
        ::unlink(drawing.c_str());
        return error;
    }
    // If this fails the picture stays in the folder, although the game is told that the post
    // failed.
    if (std::string error = AtomicFile::write(base + ".txt", message + "\n"); !error.empty()) {
        return error;
    }
    log_("social post of level " + levelId + " saved as " + picture);
    return {};
}

// Any nonzero value of bottom is logged as the bottom position.
void DesktopHost::ShowAd(int x, int y, int bottom) {
    log_("banner at " + std::to_string(x) + ", " + std::to_string(y) + (bottom ? " (bottom)" : " (top)") +
         "; the desktop shows no ads");
}

void DesktopHost::HideAd() {
    log_("banner removed");
}

void DesktopHost::ShowInterstitial() {
    log_("interstitial requested; the desktop shows no ads");
}

} // namespace host
