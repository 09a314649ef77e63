// Feeds arbitrary command lines to the desktop program's option reader: the input split at NUL bytes
// is the argument list. Every command line is either accepted or refused with a message.
#include "AppOptions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"veloop"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty())
        arguments.push_back(current);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::string error;
    std::optional<AppOptions> options =
        AppOptions::parse(static_cast<int>(arguments.size()), argv.data(), error);
    if (!options && error.empty())
        std::abort();
    return 0;
}
