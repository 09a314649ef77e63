// Feeds arbitrary text to the input script reader: it either returns steps that each name the line
// they came from, or refuses with a message that names the file.
#include "ScriptReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto steps = ScriptReader::read(text, "fuzz.txt", error);
    if (!steps) {
        if (error.rfind("fuzz.txt:", 0) != 0)
            std::abort();
        return 0;
    }
    for (const ScriptStep& step : *steps) {
        if (step.line < 1 || step.source.empty())
            std::abort();
    }
    return 0;
}
