#include "engine/TextureCache.h"

#include "engine/Backend.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// A picture whose clear border holds at least a quarter of it, and this many bytes, keeps only what
// is inside the border (a logo on a wide transparent canvas); smaller savings are not worth a texture
// that differs from its picture.
constexpr std::size_t kLeastTrimmedBytes = 256 * 1024;
// Clear pixels kept around what shows, so that filtering at its edges still blends toward clear, as
// it does in the whole picture (a scaled draw samples up to two texels away).
constexpr int kTrimMargin = 2;

PixelRect worthKeeping(const Image& image) {
    PixelRect shown = shownBounds(image);
    if (shown.empty())
        return {};
    const int left = std::max(0, shown.left - kTrimMargin), top = std::max(0, shown.top - kTrimMargin);
    const int right = std::min(image.width, shown.left + shown.width + kTrimMargin);
    const int bottom = std::min(image.height, shown.top + shown.height + kTrimMargin);
    const PixelRect kept{left, top, right - left, bottom - top};
    const std::size_t whole = image.byteSize(), held = static_cast<std::size_t>(kept.width) * kept.height * 4;
    return held * 4 <= whole * 3 && whole - held >= kLeastTrimmedBytes ? kept : PixelRect{};
}

} // namespace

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
    recipe.quarterTurns = ((recipe.quarterTurns % 4) + 4) % 4;
    std::string key =
        recipe.quarterTurns == 0 ? full : full + "#turned" + std::to_string(recipe.quarterTurns);
    if (recipe.width > 0 && recipe.height > 0)
        key += "#stretched" + std::to_string(recipe.width) + "x" + std::to_string(recipe.height);
    else
        recipe.width = recipe.height = 0;
    const ColorMix& mix = recipe.mix;
    if (mix.amount != 0)
        key += "#mixed" + std::to_string(mix.colour.r) + "," + std::to_string(mix.colour.g) + "," +
               std::to_string(mix.colour.b) + "," + std::to_string(mix.amount);
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    std::string error;
    Image image;
    Ptr<Texture> texture;
    if (Backend::current().decodeImage(full, image, &error))
        texture = Texture::createWithImage(recipe.applyTo(std::move(image)));
    if (texture) {
        if (const PixelRect kept = worthKeeping(texture->image()); !kept.empty())
            texture->trimTo(kept);
        texture->setSourceFile(full, recipe); // the renderer may drop the pixels once uploaded
    } else if (error.empty())
        error = "unreadable";
    if (!texture) {
        if (reportedMissing_.insert(full).second)
            logWarning("texture: cannot load %s: %s", full.c_str(), error.c_str());
        return nullptr;
    }
    textures_[key] = texture;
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
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

} // namespace engine
