#pragma once

#include <map>
#include <string>
#include <variant>

namespace host {

// A typed preference value: each key keeps the type it was last written with.
using PrefValue = std::variant<bool, int, std::string>;

// The flat typed map behind both hosts' preference stores. Every key of the game has one fixed type,
// but a store edited by hand or written by another tool may hold "true" for a flag or "7" for a
// number: such a value is read for what it plainly means. Any other mismatch answers the default, as
// an absent key would, and the entry is kept untouched rather than reinterpreted.
class PrefMap {
public:
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    bool getBool(const std::string& key, bool defaultValue) const;

    // Whether the key holds a value that no getter of that type can read (not merely absent).
    enum class Kind { String, Int, Bool };
    bool unreadableAs(const std::string& key, Kind kind) const;

    void set(const std::string& key, PrefValue value);
    bool contains(const std::string& key) const { return values_.count(key) != 0; }
    const PrefValue* find(const std::string& key) const;

    const std::map<std::string, PrefValue>& entries() const { return values_; }
    bool empty() const { return values_.empty(); }

    bool operator==(const PrefMap& other) const = default;

private:
    std::map<std::string, PrefValue> values_;
};

} // namespace host
