/*
 * Holds the state shared by all native threads: the VM, a global reference per host class and a
 * count of installs. install() fills it, env() then gives each thread its own environment, and
 * hostClass() hands out the references, null before an install or after uninstall(). Java
 * exceptions end in clearException(), which turns them into log lines so that the next JNI call
 * may run.
 */
#include "android/JniEnvironment.h"

#include "engine/Log.h"
#include "android/JavaString.h"
#include "android/ScopedLocalFrame.h"

#include <array>
#include <atomic>

namespace host {

namespace {

// Indexed by the value of HostClass, so a new class needs its entry at the same position in both
// lists.
constexpr std::array<const char*, 3> kClassNames = {"tarno/veloop/TarnoUtil", "tarno/veloop/FacebookManager",
                                                    "tarno/veloop/AdManager"};

std::atomic<JavaVM*> installedVm{nullptr};
std::array<std::atomic<jclass>, kClassNames.size()> classRefs{};
std::atomic<unsigned> installGeneration{0};

// Detaches, at thread exit, a thread that env() attached: an attached thread that ends without
// detaching leaves the VM waiting for it forever. Threads that Java created (or that attached
// themselves) are left alone: they are not ours to detach.
class AttachedThread {
public:
    void attached(JavaVM* vm) { vm_ = vm; }
    ~AttachedThread() {
        if (vm_ != nullptr) {
            vm_->DetachCurrentThread();
        }
    }

private:
    JavaVM* vm_ = nullptr;
};

thread_local AttachedThread attachedThread;

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>("veloop-native"), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK || env == nullptr) {
        JniEnvironment::log("Failed to get the environment using AttachCurrentThread()");
        return nullptr;
    }
    // Reached only after GetEnv reported the thread as detached, so this attachment is ours to
    // undo.
    attachedThread.attached(vm);
    return env;
}

// Throwable.toString(): the class name and the message. Runs with no exception pending.
std::string describeThrowable(JNIEnv* env, jthrowable thrown) {
    ScopedLocalFrame frame(env, 4);
    if (!frame.ok()) {
        return "(exception not described: out of memory)";
    }
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // Covers a failed lookup as well as a toString() that throws. The exception is cleared
    // directly, because clearException() would call this function again and could recurse without
    // end.
    if (env->ExceptionCheck() || text == nullptr) {
        env->ExceptionClear();
        return "(exception could not be described)";
    }
    std::string description = JavaString::toUtf8(env, text);
    env->ExceptionClear();
    return description;
}

} // namespace

bool JniEnvironment::install(JavaVM* vm) {
    // Releases the references of an earlier install before their slots are overwritten.
    uninstall();
    installGeneration.fetch_add(1);
    installedVm.store(vm);
    JNIEnv* env = JniEnvironment::env();
    if (env == nullptr) {
        return false;
    }
    bool allFound = true;
    for (std::size_t i = 0; i < kClassNames.size(); ++i) {
        jclass local = env->FindClass(kClassNames[i]);
        if (clearException(env, std::string("FindClass ") + kClassNames[i]) || local == nullptr) {
            allFound = false;
            continue;
        }
        // The reference from FindClass is local to this thread and call; only a global one may be
        // kept and used from other threads.
        classRefs[i].store(static_cast<jclass>(env->NewGlobalRef(local)));
        env->DeleteLocalRef(local);
    }
    return allFound;
}

void JniEnvironment::uninstall() {
    JavaVM* vm = installedVm.load();
    JNIEnv* env = nullptr;
    // Asks the VM directly instead of through env(), which would attach a detached thread and log
    // an error when no VM is installed, as on the first install().
    const bool haveEnv =
        vm != nullptr && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK;
    for (auto& ref : classRefs) {
        // Taking the reference and emptying the slot is one atomic step, so no reference is
        // deleted twice.
        jclass global = ref.exchange(nullptr);
        if (global != nullptr && haveEnv) {
            env->DeleteGlobalRef(global);
        }
    }
    installedVm.store(nullptr);
}

JNIEnv* JniEnvironment::env() {
    JavaVM* vm = installedVm.load();
    if (vm == nullptr) {
        log("Failed to get the environment using GetEnv()");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    switch (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4)) {
    case JNI_OK:
        return env;
    case JNI_EDETACHED:
        return attachCurrentThread(vm);
    case JNI_EVERSION:
        log("JNI interface version 1.4 not supported");
        return nullptr;
    default:
        log("Failed to get the environment using GetEnv()");
        return nullptr;
    }
}

jclass JniEnvironment::hostClass(HostClass which) {
    return classRefs[static_cast<std::size_t>(which)].load();
}

unsigned JniEnvironment::generation() {
    return installGeneration.load();
}

const char* JniEnvironment::hostClassName(HostClass which) {
    return kClassNames[static_cast<std::size_t>(which)];
}

bool JniEnvironment::clearException(JNIEnv* env, std::string_view where) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the description: JNI forbids most calls, FindClass among them, while an
    // exception is pending. The local reference in thrown stays valid after the clear.
    env->ExceptionClear();
    log("JNI exception in " + std::string(where) + ": " + describeThrowable(env, thrown));
    env->DeleteLocalRef(thrown);
    return true;
}

void JniEnvironment::log(const std::string& line) {
    // The line is passed as an argument, not as the format, so a percent sign in a Java message is
    // printed as it stands.
    engine::log("%s", line.c_str());
}

} // namespace host
