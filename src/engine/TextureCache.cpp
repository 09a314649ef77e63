/*
 * Loads each combination of file and recipe once and shares the resulting texture. addImage brings
 * the recipe into a standard form, spells it into a key and looks that up; on a miss it either
 * reads just the size from the file's header or decodes the picture at once, as the backend
 * decides. The map holds one reference to each texture, and the removal methods drop those that
 * nobody else holds.
 */
#include "engine/TextureCache.h"

#include "engine/Backend.h"
#include "engine/FileUtils.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"
#include "engine/UnusedEntries.h"

#include <iterator>
#include <utility>

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Ptr<Texture> TextureCache::addImage(const std::string& path, int quarterTurns) {
    ImageRecipe recipe;
    recipe.quarterTurns = quarterTurns;
    return addImage(path, recipe);
}

Ptr<Texture> TextureCache::addImage(const std::string& path, const ImageRecipe& asked) {
    if (path.empty())
        return nullptr;
    std::string full = FileUtils::fullPath(path);
    ImageRecipe recipe = asked;
    // Brings the turns into 0 to 3, negative ones too: -1 gives (-1 + 4) % 4 = 3, and 5 gives 1.
    // Equal turns thus share one key.
    recipe.quarterTurns = ((recipe.quarterTurns % 4) + 4) % 4;
    // Each part of the recipe that has an effect adds its own suffix, so one turn stretched to 64
    // x 32 ends in "#turned1#stretched64x32". A plain picture has the bare path as its key, which
    // is what textureForKey expects.
    std::string key =
        recipe.quarterTurns == 0 ? full : full + "#turned" + std::to_string(recipe.quarterTurns);
    if (recipe.width > 0 && recipe.height > 0)
        key += "#stretched" + std::to_string(recipe.width) + "x" + std::to_string(recipe.height);
    else
        recipe.width = recipe.height = 0;
    // Like a stretch with a side missing, a cut without effect is reset, so the recipe kept for
    // later reads agrees with the key.
    if (const PixelCut& cut = recipe.cut; cut.any())
        key += "#cut" + std::to_string(cut.x) + "," + std::to_string(cut.y) + "," +
               std::to_string(cut.width) + "x" + std::to_string(cut.height);
    else
        recipe.cut = PixelCut{};
    const ColorMix& mix = recipe.mix;
    if (mix.amount != 0)
        key += "#mixed" + std::to_string(mix.colour.r) + "," + std::to_string(mix.colour.g) + "," +
               std::to_string(mix.colour.b) + "," + std::to_string(mix.amount);
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    std::string error;
    Ptr<Texture> texture =
        Backend::current().decodesPixels() ? unread(full, recipe, error) : decoded(full, recipe, error);
    if (!texture && error.empty())
        error = "unreadable";
    if (!texture) {
        // Keyed by path alone, so a file that fails under several recipes is logged once. The
        // failure itself is not cached: the next call tries the file again.
        if (reportedMissing_.insert(full).second)
            logWarning("texture: cannot load %s: %s", full.c_str(), error.c_str());
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

// The size the file claims, made what the recipe makes of it; the pixels wait for their first use.
Ptr<Texture> TextureCache::unread(const std::string& full, const ImageRecipe& recipe, std::string& error) {
    ImageHeader::Size size;
    if (!ImageHeader::check(full, 0, size, &error))
        return nullptr;
    // The recipe is applied to an image without pixels just to get the final size, which Texture
    // later compares with the decoded picture.
    return Texture::createUnread(recipe.applyTo(Image(size.width, size.height, false)), full, recipe,
                                 size.opaque);
}

Ptr<Texture> TextureCache::decoded(const std::string& full, const ImageRecipe& recipe, std::string& error) {
    Image image;
    if (!Backend::current().decodeImageWith(full, recipe, image, &error))
        return nullptr;
    Ptr<Texture> texture = Texture::createWithImage(std::move(image));
    if (texture)
        texture->setSourceFile(full, recipe); // the renderer may drop the pixels once uploaded
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    forgetUnused(textures_);
    // Starts the two-call count of removeTexturesLeftBehind afresh.
    unusedBefore_.clear();
}

void TextureCache::removeTexturesLeftBehind() {
    forgetUnusedTwice(textures_, unusedBefore_);
}

std::set<std::string> TextureCache::keys() const {
    std::set<std::string> held;
    // The map is already in key order, so the hint at the end makes each insertion cheap.
    for (const auto& entry : textures_)
        held.insert(held.end(), entry.first);
    return held;
}

void TextureCache::removeUnusedSince(const std::set<std::string>& before) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        const bool loadedSince = before.count(it->first) == 0;
        // A count of 1 is the cache's own reference. erase returns the next iterator, so the loop
        // must not step again.
        it = loadedSince && it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

} // namespace engine
