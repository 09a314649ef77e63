/*
 * Carries text between C++ strings and the browser's localStorage. The two JavaScript functions
 * return a malloc'd UTF-8 copy or null, and take copies that into a std::string and frees it, so
 * it must never be given null.
 */
#include "LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Both hand back a string the caller frees, or null: no text under the key, or no error.
EM_JS(char*, veloop_storage_get, (const char* key), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null)
            return 0;
        // lengthBytesUTF8 does not count the closing zero, hence the extra byte.
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (e) {
        // An exception from the browser becomes null, so get answers it like a missing key.
        return 0;
    }
});

EM_JS(char*, veloop_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        const message = "the browser refused to store it (" + String((e && e.name) || e) + ")";
        const size = lengthBytesUTF8(message) + 1;
        const copy = _malloc(size);
        stringToUTF8(message, copy, size);
        return copy;
    }
});

std::string take(char* text) {
    std::string out(text);
    std::free(text);
    return out;
}

} // namespace

std::optional<std::string> LocalStorage::get(const std::string& key) {
    // A stored empty text arrives as a lone zero byte, not null, and so stays distinct from a
    // missing key.
    char* text = veloop_storage_get(key.c_str());
    if (!text)
        return std::nullopt;
    return take(text);
}

std::string LocalStorage::set(const std::string& key, const std::string& text) {
    char* error = veloop_storage_set(key.c_str(), text.c_str());
    return error ? take(error) : std::string();
}
