#pragma once

#include "host/PrefMap.h"

#include <string>
#include <string_view>

namespace host {

// The desktop preference file: one flat JSON object whose members are strings, whole numbers that
// fit an int, or booleans. The reader is strict (anything else is an error naming line and column)
// so that a damaged file is recognised as such instead of being half read.
class PrefJson {
public:
    struct ParseResult {
        PrefMap values;
        std::string error; // empty when the text parsed
        bool ok() const { return error.empty(); }
    };

    static std::string write(const PrefMap& values);
    static ParseResult parse(std::string_view text);
};

} // namespace host
