/*
 * Keeps preferences in one sorted map and reads them with a few lenient conversions. Each typed
 * getter looks its key up with find, hands the variant to the matching helper, and answers the
 * caller's default when the key is absent or the helper gives nothing. unreadableAs runs the same
 * helpers, so its answer agrees with what the getters do. Reading never changes an entry.
 */
#include "host/PrefMap.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace host {

namespace {

// Only a whole decimal number within int reads as one: " 7", "7x" and "1e3" do not.
std::optional<int> plainInt(const std::string& text) {
    // The first character is tested because strtoll itself would skip leading blanks and accept a
    // plus sign. Twelve characters leave room for the longest int, "-2147483648", which has
    // eleven.
    if (text.empty() || text.size() > 12 || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // refuse a good number.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // "3000000000" fits a long long but not an int, so it is refused here rather than cut down by
    // the cast.
    if (errno != 0 || *end != '\0' || end == text.c_str() || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::string> asString(const PrefValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    // The game's texts that hold numbers ("LastFacebookHint", "RateApp") keep their meaning.
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    return std::nullopt;
}

std::optional<int> asInt(const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return *number;
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return plainInt(*text);
    }
    return std::nullopt;
}

std::optional<bool> asBool(const PrefValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        if (*text == "true") {
            return true;
        }
        if (*text == "false") {
            return false;
        }
    }
    // An int is not read as a flag: a stored 1 answers the default.
    return std::nullopt;
}

} // namespace

std::string PrefMap::getString(const std::string& key, const std::string& defaultValue) const {
    const PrefValue* value = find(key);
    return value ? asString(*value).value_or(defaultValue) : defaultValue;
}

int PrefMap::getInt(const std::string& key, int defaultValue) const {
    const PrefValue* value = find(key);
    return value ? asInt(*value).value_or(defaultValue) : defaultValue;
}

bool PrefMap::getBool(const std::string& key, bool defaultValue) const {
    const PrefValue* value = find(key);
    return value ? asBool(*value).value_or(defaultValue) : defaultValue;
}

bool PrefMap::unreadableAs(const std::string& key, Kind kind) const {
    const PrefValue* value = find(key);
    if (value == nullptr) {
        return false;
    }
    switch (kind) {
    case Kind::String:
        return !asString(*value);
    case Kind::Int:
        return !asInt(*value);
    case Kind::Bool:
        return !asBool(*value);
    }
    return false;
}

void PrefMap::set(const std::string& key, PrefValue value) {
    values_[key] = std::move(value);
}

// The pointer outlasts later insertions, since std::map does not move its nodes, but set on the
// same key changes the value behind it.
const PrefValue* PrefMap::find(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

} // namespace host
