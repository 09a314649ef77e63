#pragma once

#include <string>
#include <string_view>

namespace host {

// The game keeps text as standard UTF-8; Java strings are UTF-16. Going through UTF-16 (rather than
// the VM's modified UTF-8) keeps NUL and characters outside the basic plane intact both ways.
// Malformed input never fails: each bad sequence becomes U+FFFD, so a broken byte can cost one
// character but never the rest of the text.
class Utf16Codec {
public:
    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
};

} // namespace host
