#pragma once

#include <string>

// Starts the VM once for the whole test program, binds the native entries to the host classes and
// boots the bridge from inside the application's class loader.
class JniTestEnvironment {
public:
    // Runs HostBoot.boot(): the bridge installs itself as the shared library's JNI_OnLoad would.
    static void bootBridge();
    // Every line of the engine's log since the last call, one per line.
    static std::string takeLog();
};
