// Feeds arbitrary bytes to the JNI string codec both ways. Valid UTF-8 must survive the trip through
// UTF-16 byte for byte; anything else must come back as valid UTF-8; odd bytes read as UTF-16 units
// must come out as valid UTF-8 and round-trip from there.
#include "android/Utf16Codec.h"
#include "util/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string back = host::Utf16Codec::ToUtf8(host::Utf16Codec::FromUtf8(bytes));
    if (!util::Utf8::IsValid(back) || (util::Utf8::IsValid(bytes) && back != bytes))
        std::abort();

    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const std::string utf8 = host::Utf16Codec::ToUtf8(units);
    if (!util::Utf8::IsValid(utf8) || host::Utf16Codec::ToUtf8(host::Utf16Codec::FromUtf8(utf8)) != utf8)
        std::abort();
    return 0;
}
