#pragma once

// A broken promise between parts of the program (never bad input, which gets a clear error instead).
// ENGINE_ASSERT(condition, message) is an expression that is true when the condition holds. When it
// does not, debug and sanitizer builds log the message and abort, so the fault shows where it is made;
// release builds log it once for that place and yield false, so the caller takes its safe way out:
//
//     if (!ENGINE_ASSERT(child != nullptr, "addChild: no child"))
//         return;
#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message)                                                                \
    (static_cast<bool>(condition) ||                                                                     \
     (::engine::reportBrokenPromiseOnce(                                                                 \
          [] {                                                                                           \
              static bool reported = false;                                                              \
              return &reported;                                                                          \
          }(),                                                                                           \
          #condition, message, __FILE__, __LINE__),                                                      \
      false))
#else
#define ENGINE_ASSERT(condition, message)                                                                \
    (static_cast<bool>(condition) || (::engine::failBrokenPromise(#condition, message, __FILE__, __LINE__), false))
#endif

namespace engine {

// Logs the broken promise and aborts.
[[noreturn]] void failBrokenPromise(const char* condition, const char* message, const char* file, int line);

// Logs the broken promise unless *reported is already set, then sets it.
void reportBrokenPromiseOnce(bool* reported, const char* condition, const char* message, const char* file,
                             int line);

} // namespace engine
