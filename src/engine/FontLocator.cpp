/*
 * Resolves a font name to a file path by trying the named asset, then the default asset, then a
 * system font. The set of reported names persists between calls, so repeated lookups of a missing
 * font warn once.
 */
#include "engine/FontLocator.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// When the game's assets have not been built yet (early tests), a system font keeps text visible.
constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

bool readable(const std::string& path) {
    return !path.empty() && FileUtils::exists(path);
}

bool hasFontExtension(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = name.substr(dot);
    // Only the copied extension is lowered, so "A.TTF" counts as a font file. The unsigned char
    // parameter matters because tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf";
}

} // namespace

FontLocator& FontLocator::instance() {
    static FontLocator locator;
    return locator;
}

std::string FontLocator::assetNameFor(const std::string& fontName) {
    // File names keep their case; only family names are lowered.
    if (hasFontExtension(fontName))
        return fontName;
    std::string lower = fontName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return "fonts/" + lower + ".ttf";
}

std::string FontLocator::locate(const std::string& fontName) {
    // An empty name asks for the default font directly.
    std::string wanted = FileUtils::fullPath(assetNameFor(fontName.empty() ? kDefaultFont : fontName));
    if (readable(wanted))
        return wanted;
    std::string fallback = FileUtils::fullPath(kDefaultFont);
    if (!readable(fallback))
        fallback = readable(kSystemFallback) ? kSystemFallback : "";
    // insert reports true only the first time a name is added.
    if (reported_.insert(fontName).second)
        logWarning("font: %s not found, using %s", fontName.c_str(),
            fallback.empty() ? "nothing" : fallback.c_str());
    return fallback;
}

} // namespace engine
