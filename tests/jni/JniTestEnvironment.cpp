/*
 * Brings up the state that the JNI tests of this program share, before the first test runs. Static
 * initialisation registers an environment with GoogleTest, whose SetUp starts the VM, routes the
 * engine's log into a buffer, binds native functions to host classes and boots the bridge. The
 * order matters: binding needs a running VM, and nativeOnLoad has to be bound before the boot call
 * that leads to it. Tests then drain the buffer through takeLog.
 */
#include "JniTestEnvironment.h"

#include "TestJvm.h"
#include "engine/Log.h"
#include "android/JniBridge.h"
#include "android/NativeEntries.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

namespace {

std::mutex logMutex;
std::string logLines;

// Because this is a native method of HostBoot, a FindClass made below it resolves through
// HostBoot's class loader rather than the system one.
void JNICALL nativeOnLoad(JNIEnv* /*env*/, jclass /*bootClass*/) {
    host::JniBridge::onLoad(TestJvm::vm());
}

JNINativeMethod nativeMethod(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

void registerNatives(const std::string& dottedClass, const JNINativeMethod* methods, jint count) {
    JNIEnv* env = TestJvm::env();
    if (env->RegisterNatives(TestJvm::hostClass(dottedClass), methods, count) != JNI_OK) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error("RegisterNatives failed for " + dottedClass);
    }
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        TestJvm::start();
        engine::setLogSink([](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines += line + "\n";
        });
        // What the VM would bind by name when the application loads the shared library.
        const JNINativeMethod tarnoUtil[] = {
            nativeMethod("jniInit", "(Ljava/lang/String;FFZZ)V",
                         reinterpret_cast<void*>(&Java_tarno_veloop_TarnoUtil_jniInit)),
            nativeMethod("SendUpdateMessages", "(Ljava/lang/String;)V",
                         reinterpret_cast<void*>(&Java_tarno_veloop_TarnoUtil_SendUpdateMessages)),
        };
        const JNINativeMethod facebookManager[] = {
            nativeMethod("FacebookCallback", "(Ljava/lang/String;)V",
                         reinterpret_cast<void*>(&Java_tarno_veloop_FacebookManager_FacebookCallback)),
        };
        const JNINativeMethod boot[] = {
            nativeMethod("nativeOnLoad", "()V", reinterpret_cast<void*>(&nativeOnLoad))};
        // The counts are written by hand and must match the arrays above, since the VM reads
        // exactly that many entries.
        registerNatives("tarno.veloop.TarnoUtil", tarnoUtil, 2);
        registerNatives("tarno.veloop.FacebookManager", facebookManager, 1);
        registerNatives("tarno.veloop.HostBoot", boot, 1);
        JniTestEnvironment::bootBridge();
    }
};

// GoogleTest takes ownership of the object. Registration must come before RUN_ALL_TESTS, which
// initialisation ahead of main ensures.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

void JniTestEnvironment::bootBridge() {
    TestJvm::callVoid("tarno.veloop.HostBoot", "boot", "()V");
}

std::string JniTestEnvironment::takeLog() {
    std::lock_guard lock(logMutex);
    std::string taken;
    taken.swap(logLines);
    return taken;
}
