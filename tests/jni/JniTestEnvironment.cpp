#include "JniTestEnvironment.h"

#include "TestJvm.h"
#include "host/jni/JniEnvironment.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

namespace {

std::mutex logMutex;
std::string logLines;

void JNICALL nativeOnLoad(JNIEnv* /*env*/, jclass /*bootClass*/) {
    host::JniEnvironment::install(TestJvm::vm());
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
        host::JniEnvironment::setLog([](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines += line + "\n";
        });
        const JNINativeMethod boot[] = {{const_cast<char*>("nativeOnLoad"), const_cast<char*>("()V"),
                                         reinterpret_cast<void*>(&nativeOnLoad)}};
        registerNatives("tarno.veloop.HostBoot", boot, 1);
        JniTestEnvironment::bootBridge();
    }
};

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
