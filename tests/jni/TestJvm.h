#pragma once

#include <jni.h>

#include <string>

// The one Java VM of the test process, started in-process with CheckJNI on and the host classes
// behind a class loader of their own. Everything the VM prints (CheckJNI's warnings included) is
// captured rather than written out, so that tests can insist there was none.
class TestJvm {
public:
    static void start();
    static JavaVM* vm();
    // The environment of the calling thread, which must be attached.
    static JNIEnv* env();

    // A host class (for example "tarno.veloop.TarnoUtil") from the application's class loader, as a
    // global reference kept for the process.
    static jclass hostClass(const std::string& dottedName);

    // What the VM printed since the last call.
    static std::string takeOutput();

    // Static String method of a host class, for the tests' own inspection of the Java side; the
    // arguments are ASCII (modified UTF-8 equals UTF-8 there), so no conversion of ours is trusted.
    static std::string callString(const std::string& dottedClass, const char* method, const char* signature,
                                  const char* asciiArg = nullptr);
    static void callVoid(const std::string& dottedClass, const char* method, const char* signature,
                         const char* asciiArg = nullptr);
};
