/*
 * Formats printf-style messages into a string and hands each one to a replaceable sink and output.
 * Both destinations are process-wide and may be set or removed at any time; stderr serves only
 * while neither is set.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// A function-local static is built on first use, so logging works even from the constructors of
// other static objects.
LogSink& sink() {
    static LogSink s;
    return s;
}

LogOutput& output() {
    static LogOutput o;
    return o;
}

std::string format(const char* pattern, va_list args) {
    // Measuring consumes an argument list, so it is done on a copy and the original is kept for
    // the real formatting below.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    // Zero is an empty message and a negative value a formatting error; both are delivered as an
    // empty line.
    if (length <= 0)
        return {};
    // The extra byte is for the terminating zero, which the returned string leaves out.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    return {buffer.data(), static_cast<std::size_t>(length)};
}

void deliver(LogLevel level, const std::string& line) {
    if (sink())
        sink()(line);
    if (output())
        output()(level, line);
    else if (!sink())
        std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void setLogOutput(LogOutput o) {
    output() = std::move(o);
}

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Info:
        break;
    }
    return "info";
}

void log(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    deliver(LogLevel::Info, format(pattern, args));
    va_end(args);
}

void logWarning(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    deliver(LogLevel::Warning, format(pattern, args));
    va_end(args);
}

void logError(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    deliver(LogLevel::Error, format(pattern, args));
    va_end(args);
}

} // namespace engine
