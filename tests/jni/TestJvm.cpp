/*
 * Runs a Java VM inside the test process and wraps the JNI calls the tests need. start() creates
 * the VM and attaches the calling thread; env() and everything built on it throw until then. Host
 * classes are loaded through HostSandbox.load rather than FindClass, then cached as global
 * references. Text the VM prints goes through a hook into a locked buffer, which takeOutput()
 * empties. Java exceptions are cleared and rethrown as C++ ones, so a failed call does not leave
 * one pending for the next.
 */
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

JavaVM* theVm = nullptr;
std::mutex outputMutex;
std::string output;
std::map<std::string, jclass> hostClasses;

// Formats in two passes, the first only to measure. A va_list cannot be read twice, so the
// measuring pass uses a copy. For "abc" it yields 3, the buffer gets 4 bytes to fit the
// terminator, and 3 are appended.
jint JNICALL captureVmOutput(FILE* /*stream*/, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return 0;
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    std::lock_guard lock(outputMutex);
    output.append(text.data(), static_cast<std::size_t>(length));
    return length;
}

// The exception is cleared before the throw because few JNI calls are allowed while one is
// pending.
void failOnJavaException(JNIEnv* env, const std::string& what) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error("Java exception in test harness: " + what);
    }
}

jclass sandboxClass(JNIEnv* env) {
    // Runs once, on first use. If it throws, the static stays uninitialised and the next call
    // tries again. The global reference is needed because a local one would not outlive the native
    // frame that made it.
    static jclass sandbox = [env] {
        jclass local = env->FindClass("HostSandbox");
        failOnJavaException(env, "FindClass HostSandbox");
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    }();
    return sandbox;
}

// A null text becomes a null Java reference, not an empty string.
jstring asciiString(JNIEnv* env, const char* text) {
    return text ? env->NewStringUTF(text) : nullptr;
}

jmethodID staticMethod(JNIEnv* env, jclass owner, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(owner, name, signature);
    failOnJavaException(env, std::string("GetStaticMethodID ") + name);
    return id;
}

} // namespace

void TestJvm::start() {
    if (theVm != nullptr) {
        return;
    }
    std::string classPath = "-Djava.class.path=" VELOOP_JNI_BOOT_CLASSES;
    std::string hostClassesDir = "-Dveloop.host.classes=" VELOOP_JNI_HOST_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(hostClassesDir.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes startup fail instead of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&theVm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        throw std::runtime_error("could not start the Java VM");
    }
}

JavaVM* TestJvm::vm() {
    return theVm;
}

JNIEnv* TestJvm::env() {
    JNIEnv* env = nullptr;
    // GetEnv only looks the thread up and never attaches it, so a thread the VM does not know ends
    // in the throw. The version is the lowest acceptable one, which a 1.8 VM satisfies.
    if (theVm == nullptr || theVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        throw std::runtime_error("thread not attached to the test VM");
    }
    return env;
}

jclass TestJvm::hostClass(const std::string& dottedName) {
    auto found = hostClasses.find(dottedName);
    if (found != hostClasses.end()) {
        return found->second;
    }
    JNIEnv* env = TestJvm::env();
    jclass sandbox = sandboxClass(env);
    jmethodID load = staticMethod(env, sandbox, "load", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = asciiString(env, dottedName.c_str());
    jobject local = env->CallStaticObjectMethod(sandbox, load, name);
    // Checked before the result is used or cached, so a class that failed to load is not
    // remembered.
    failOnJavaException(env, "HostSandbox.load " + dottedName);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(name);
    hostClasses[dottedName] = global;
    return global;
}

std::string TestJvm::takeOutput() {
    std::lock_guard lock(outputMutex);
    std::string taken;
    taken.swap(output);
    return taken;
}

// A null Java result comes back as empty text, so callers cannot tell the two apart. The argument
// is passed even for a signature such as "()Ljava/lang/String;", where the VM reads no variadic
// arguments and ignores it.
std::string TestJvm::callString(const std::string& dottedClass, const char* method, const char* signature,
                                const char* asciiArg) {
    JNIEnv* env = TestJvm::env();
    jclass owner = hostClass(dottedClass);
    jmethodID id = staticMethod(env, owner, method, signature);
    jstring arg = asciiString(env, asciiArg);
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(owner, id, arg));
    failOnJavaException(env, method);
    std::string text;
    if (result != nullptr) {
        const char* chars = env->GetStringUTFChars(result, nullptr);
        text = chars;
        env->ReleaseStringUTFChars(result, chars);
        env->DeleteLocalRef(result);
    }
    if (arg != nullptr) {
        env->DeleteLocalRef(arg);
    }
    return text;
}

void TestJvm::callVoid(const std::string& dottedClass, const char* method, const char* signature,
                       const char* asciiArg) {
    JNIEnv* env = TestJvm::env();
    jclass owner = hostClass(dottedClass);
    jmethodID id = staticMethod(env, owner, method, signature);
    jstring arg = asciiString(env, asciiArg);
    env->CallStaticVoidMethod(owner, id, arg);
    failOnJavaException(env, method);
    if (arg != nullptr) {
        env->DeleteLocalRef(arg);
    }
}
