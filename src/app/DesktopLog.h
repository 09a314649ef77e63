#pragma once

#include "LogFile.h"

#include "engine/Log.h"

#include <memory>
#include <string>
#include <vector>

// Where the desktop program's log goes: every line to veloop.log in the player's data folder, and to
// the terminal only warnings and errors, or everything with --verbose. Installed for its lifetime.
class DesktopLog {
public:
    static constexpr const char* kFileName = "veloop.log";

    explicit DesktopLog(bool verbose);
    ~DesktopLog();
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;

    // From here on every line also goes to the data folder's log file, starting with the lines
    // logged before the folder was known.
    void openFile(const std::string& dataDir);

private:
    void write(engine::LogLevel level, const std::string& line);

    bool verbose_;
    std::unique_ptr<LogFile> file_;
    std::vector<std::string> early_; // held until the file opens; a few start-up lines
};
