#pragma once

#include <optional>
#include <string>

namespace host {

// A synchronous store of named texts, such as a browser's local storage: a text set is kept before
// the call returns, so a page closed right after a write loses nothing.
class TextStore {
public:
    virtual ~TextStore() = default;

    // The text under key; nothing when there is none.
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // The empty text when the text was kept, otherwise why not in plain words (a full quota).
    virtual std::string set(const std::string& key, const std::string& text) = 0;
};

} // namespace host
