#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace host {

// The host classes the game calls. Their order indexes the class table.
enum class HostClass { TarnoUtil, FacebookManager, AdManager };

// The process's link to the Java VM: the VM itself, the environment of each thread, the host classes
// and the log of everything that goes wrong on the way.
//
// Classes are looked up once, in install(), and kept as global references: install() runs where the
// application's class loader is visible (JNI_OnLoad, or a native method of an application class),
// while FindClass on a thread attached from native code would only search the system class loader.
class JniEnvironment {
public:
    // Remembers the VM and looks the host classes up with the calling thread's class loader.
    // Returns false (and logs which) when a class cannot be found; the others remain usable.
    static bool install(JavaVM* vm);
    // Drops the global references; the bridge is inert afterwards.
    static void uninstall();

    // The environment of the calling thread, attaching it to the VM first if needed (it is
    // detached again when the thread ends). Null, with a log line, when there is none to be had.
    static JNIEnv* env();

    // Null when the class was not found at install().
    static jclass hostClass(HostClass which);
    static const char* hostClassName(HostClass which);
    // Changes with every install(), so that method IDs resolved against older classes are dropped.
    static unsigned generation();

    // If a Java exception is pending: logs it with where it arose, clears it and returns true.
    // Call it after every call into Java; nothing may use a result when it returns true.
    static bool clearException(JNIEnv* env, std::string_view where);

    // To the engine's log, like every other line of the game.
    static void log(const std::string& line);
};

} // namespace host
