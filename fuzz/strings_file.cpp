// Feeds arbitrary bytes to the reader of the strings file (key=text lines). Every key it keeps came
// from a line of the input, holds no line break or "=", and the text is that line's second piece.
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MyStrings.clear();
    TarnoUtil::ParseStrings(text);
    for (const auto& [key, value] : MyStrings) {
        if (key.find('\n') != std::string::npos || key.find('=') != std::string::npos ||
            value.find('\n') != std::string::npos || value.find('=') != std::string::npos ||
            text.find(key + "=" + value) == std::string::npos)
            std::abort();
    }
    return 0;
}
