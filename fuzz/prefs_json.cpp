// Feeds arbitrary bytes to the preference file's reader. What it accepts must be written and read
// back to the same values and the same bytes, and every value must answer each typed read.
#include "host/PrefJson.h"
#include "host/PrefMap.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::PrefJson::ParseResult parsed = host::PrefJson::parse(text);
    if (!parsed.ok())
        return 0;
    const std::string written = host::PrefJson::write(parsed.values);
    host::PrefJson::ParseResult again = host::PrefJson::parse(written);
    if (!again.ok() || !(again.values == parsed.values) || host::PrefJson::write(again.values) != written)
        std::abort();
    for (const auto& entry : parsed.values.entries()) {
        const std::string& key = entry.first;
        parsed.values.getString(key, "");
        parsed.values.getInt(key, 0);
        parsed.values.getBool(key, false);
        for (auto kind : {host::PrefMap::Kind::String, host::PrefMap::Kind::Int, host::PrefMap::Kind::Bool})
            parsed.values.unreadableAs(key, kind);
    }
    return 0;
}
