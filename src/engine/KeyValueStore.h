#pragma once

#include <map>
#include <string>

namespace engine {

// The engine's own small key-value store, kept in memory: empty unless something puts values in it.
class KeyValueStore {
public:
    static KeyValueStore& instance();

    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setString(const std::string& key, const std::string& value);
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    bool getBool(const std::string& key, bool fallback = false) const;
    void setBool(const std::string& key, bool value);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void remove(const std::string& key) { values_.erase(key); }
    void clear() { values_.clear(); }

private:
    KeyValueStore() = default;

    std::map<std::string, std::string> values_;
};

} // namespace engine
