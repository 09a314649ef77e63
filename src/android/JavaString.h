#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace host {

// Conversions between the game's UTF-8 and Java strings, through UTF-16 (see Utf16Codec).
class JavaString {
public:
    // A new local reference, or null with an exception pending (out of memory).
    static jstring fromUtf8(JNIEnv* env, std::string_view utf8);
    // The text of a non-null Java string.
    static std::string toUtf8(JNIEnv* env, jstring text);
};

} // namespace host
