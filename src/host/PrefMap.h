#pragma once

#include <map>
#include <string>
#include <variant>

namespace host {

// A typed preference value: each key keeps the type it was last written with.
using PrefValue = std::variant<bool, int, std::string>;

// The flat typed map behind both hosts' preference stores. A read with another type than the stored
// one answers the default, as an absent key would: every key of the game has one fixed type, so a
// mismatch means a foreign or damaged entry, which is kept untouched rather than reinterpreted.
class PrefMap {
public:
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    bool getBool(const std::string& key, bool defaultValue) const;

    void set(const std::string& key, PrefValue value);
    bool contains(const std::string& key) const { return values_.count(key) != 0; }
    const PrefValue* find(const std::string& key) const;

    const std::map<std::string, PrefValue>& entries() const { return values_; }
    bool empty() const { return values_.empty(); }

    bool operator==(const PrefMap& other) const = default;

private:
    template <typename T> T get(const std::string& key, const T& defaultValue) const;

    std::map<std::string, PrefValue> values_;
};

} // namespace host
