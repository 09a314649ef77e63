#pragma once

#include "host/TextStore.h"

// The page's local storage, through a small bridge to the browser: written before set returns, so
// closing the tab right after a write loses nothing.
class LocalStorage : public host::TextStore {
public:
    std::optional<std::string> get(const std::string& key) override;
    std::string set(const std::string& key, const std::string& text) override;
};
