#include "android/JavaString.h"

#include "android/Utf16Codec.h"

namespace host {

jstring JavaString::fromUtf8(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = Utf16Codec::FromUtf8(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JavaString::toUtf8(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // GetStringRegion copies without pinning, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16Codec::ToUtf8(units);
}

} // namespace host
