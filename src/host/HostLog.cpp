/*
 * Prints one prefixed, newline-terminated log line to stderr.
 */
#include "host/HostLog.h"

#include <cstdio>

namespace host {

void logToStderr(const std::string& line) {
    std::fprintf(stderr, "veloop: %s\n", line.c_str());
}

} // namespace host
