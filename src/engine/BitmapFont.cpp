/*
 * Loads bitmap fonts with their page textures and shares each one by its full path. A font enters
 * the cache only after its data has parsed and its named pages have loaded, so a failed load
 * leaves nothing behind and the next call tries again. The log, by contrast, remembers the failure
 * and stays quiet about that file until clearCache().
 */
#include "engine/BitmapFont.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/UnusedEntries.h"

#include <map>
#include <set>

namespace engine {
namespace {

std::set<std::string>& unusedBefore() {
    static std::set<std::string> keys;
    return keys;
}

std::map<std::string, Ptr<BitmapFont>>& cache() {
    static std::map<std::string, Ptr<BitmapFont>> fonts;
    return fonts;
}

std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}

void reportOnce(const std::string& file, const std::string& why) {
    // insert() reports true only for a new name, so a second fault in the same file is not logged,
    // even for a different reason.
    if (reported().insert(file).second)
        logWarning("bitmap font: %s: %s", file.c_str(), why.c_str());
}

// Keeps the slash so a page name can be appended directly: "fonts/a.fnt" gives "fonts/", and a
// bare file name gives an empty folder.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

BitmapFont::BitmapFont(BitmapFontData data, std::vector<Ptr<Texture>> pages)
    : data_(std::move(data)), pages_(std::move(pages)) {}

Texture* BitmapFont::page(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < pages_.size() ? pages_[index].get() : nullptr;
}

void BitmapFont::clearCache() {
    cache().clear();
    reported().clear();
}

void BitmapFont::removeUnusedFonts() {
    forgetUnused(cache());
    // Emptying the set makes the next removeFontsLeftBehind() start with no keys noted from
    // earlier sweeps.
    unusedBefore().clear();
}

void BitmapFont::removeFontsLeftBehind() {
    forgetUnusedTwice(cache(), unusedBefore());
}

Ptr<BitmapFont> BitmapFont::load(const std::string& fntFile) {
    std::string full = FileUtils::fullPath(fntFile);
    if (auto it = cache().find(full); it != cache().end())
        return it->second;
    if (!FileUtils::exists(full)) {
        reportOnce(full, "no such file");
        return nullptr;
    }
    std::string text = FileUtils::readFile(full);
    std::string error;
    std::optional<BitmapFontData> data = BitmapFontData::parse(text, &error);
    if (!data) {
        reportOnce(full, error);
        return nullptr;
    }
    std::vector<Ptr<Texture>> pages;
    for (const std::string& page : data->pages) {
        // An empty page name still takes a null slot, so page(i) keeps matching the i-th name in
        // the data.
        Ptr<Texture> t = page.empty() ? nullptr : TextureCache::instance().addImage(folderOf(full) + page);
        if (!page.empty() && !t) {
            reportOnce(full, "page " + page + " cannot be loaded");
            return nullptr;
        }
        pages.push_back(t);
    }
    Ptr<BitmapFont> font = make<BitmapFont>(std::move(*data), std::move(pages));
    cache()[full] = font;
    return font;
}

} // namespace engine
