#pragma once

#include <functional>
#include <string>

namespace host {

// Where a host writes its log lines; the program points it at the engine's log.
using HostLog = std::function<void(const std::string& line)>;

// Writes to stderr: the sink used when the program gives none.
void logToStderr(const std::string& line);

} // namespace host
