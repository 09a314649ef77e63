/*
 * Holds settings as text in one map shared by the whole process, whatever type they were set with.
 * The typed getters parse that text on each read and return the fallback when the key is absent or
 * its text is not of the type asked for.
 */
#include "engine/KeyValueStore.h"

#include <charconv>

namespace engine {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    int value = fallback;
    const std::string& text = it->second;
    // The whole text must be a number that fits an int: "42" is read, while "42px", "+42", an
    // empty text and an overflowing number give the fallback.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    values_[key] = std::to_string(value);
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    // Only these exact spellings count, so a value set as the integer 1 reads back as the
    // fallback.
    if (it->second == "true") {
        return true;
    }
    if (it->second == "false") {
        return false;
    }
    return fallback;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    values_[key] = value ? "true" : "false";
}

} // namespace engine
