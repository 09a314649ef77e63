#pragma once

#include <functional>
#include <string>

namespace engine {

// Where log lines go; the default writes them to stderr. Tests install a sink to capture lines.
using LogSink = std::function<void(const std::string& line)>;

// Replaces the sink; an empty function restores the default.
void setLogSink(LogSink sink);

// printf-style debug line, without the trailing newline.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
