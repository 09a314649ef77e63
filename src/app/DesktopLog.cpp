#include "DesktopLog.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

// Start-up logs a handful of lines before the data folder is open; a screen that never opens one
// (the developer screens) must not hoard its whole log.
constexpr std::size_t kEarlyLines = 64;

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? text : "";
}

} // namespace

DesktopLog::DesktopLog(bool verbose) : verbose_(verbose) {
    engine::setLogOutput([this](engine::LogLevel level, const std::string& line) { write(level, line); });
}

DesktopLog::~DesktopLog() {
    engine::setLogOutput({});
}

void DesktopLog::openFile(const std::string& dataDir) {
    file_ = std::make_unique<LogFile>((std::filesystem::path(dataDir) / kFileName).string());
    for (const std::string& line : early_)
        file_->write(line);
    early_.clear();
    if (!file_->isOpen())
        engine::logWarning("veloop: cannot write the log file %s", file_->path().c_str());
}

void DesktopLog::write(engine::LogLevel level, const std::string& line) {
    const std::string stamped = timestamp() + " " + engine::logLevelName(level) + ": " + line;
    if (file_)
        file_->write(stamped);
    else if (early_.size() < kEarlyLines)
        early_.push_back(stamped);
    if (verbose_ || level != engine::LogLevel::Info)
        std::fprintf(stderr, "%s\n", line.c_str());
}
