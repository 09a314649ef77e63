#include "engine/Assert.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void failBrokenPromise(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr: a log sink a test installed would swallow the reason for the abort.
    std::fprintf(stderr, "%s:%d: programming error: %s (%s)\n", file, line, message, condition);
    std::abort();
}

void reportBrokenPromiseOnce(bool* reported, const char* condition, const char* message, const char* file,
                             int line) {
    // The engine runs on one thread; the flag only keeps a fault inside a loop from flooding the log.
    if (*reported)
        return;
    *reported = true;
    log("%s:%d: programming error: %s (%s)", file, line, message, condition);
}

} // namespace engine
