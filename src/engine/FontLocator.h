#pragma once

#include <set>
#include <string>

namespace engine {

// Turns a font name into a TrueType file: a file name ("fonts/amaranth.ttf") is looked up in the
// assets, a family name ("Arial", "Helvetica") maps to "fonts/<lower-case name>.ttf". A font that is
// missing falls back to the shipped default font, logged once per name.
class FontLocator {
public:
    static FontLocator& instance();

    // Full path of the file to open; empty only when not even a fallback font exists.
    std::string locate(const std::string& fontName);
    // The asset that stands in for missing fonts.
    static constexpr const char* kDefaultFont = "fonts/arial.ttf";

private:
    FontLocator() = default;
    static std::string assetNameFor(const std::string& fontName);
    std::set<std::string> reported_;
};

} // namespace engine
