#pragma once

#include <string>

namespace assetgen {

// Copies the TrueType files the game opens by name ("fonts/amaranth.ttf", the system names
// "Arial" and "Helvetica", ...) from Debian's font packages into the assets folder.
class FontInstaller {
public:
    explicit FontInstaller(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    // False with the reason in *error when a source font is missing or a copy fails.
    bool install(int* copied, std::string* error) const;

private:
    std::string assetsDir_;
};

} // namespace assetgen
