#include "host/PrefMap.h"

namespace host {

template <typename T> T PrefMap::get(const std::string& key, const T& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return defaultValue;
}

std::string PrefMap::getString(const std::string& key, const std::string& defaultValue) const {
    return get<std::string>(key, defaultValue);
}

int PrefMap::getInt(const std::string& key, int defaultValue) const {
    return get<int>(key, defaultValue);
}

bool PrefMap::getBool(const std::string& key, bool defaultValue) const {
    return get<bool>(key, defaultValue);
}

void PrefMap::set(const std::string& key, PrefValue value) {
    values_[key] = std::move(value);
}

const PrefValue* PrefMap::find(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

} // namespace host
