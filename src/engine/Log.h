#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Captures lines, as tests and input scripts do. Replaces the sink; an empty function removes it.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// The program's own destination for lines (a log file, the terminal). A sink and the output both get
// every line; with neither, lines go to stderr. An empty function removes the output.
using LogOutput = std::function<void(LogLevel level, const std::string& line)>;
void setLogOutput(LogOutput output);

// printf-style lines, without the trailing newline: diagnostics the game logs by design, and
// problems a player or a maintainer should hear about.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

const char* logLevelName(LogLevel level);

} // namespace engine
