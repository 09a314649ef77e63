#pragma once

#include "engine/Ref.h"
#include "engine/Texture.h"

#include <map>
#include <set>
#include <string>

namespace engine {

// Textures loaded from image files, by full path. A file that cannot be loaded gives null and is
// logged once.
class TextureCache {
public:
    static TextureCache& instance();

    // path is resolved against the asset root unless it is absolute. With quarter turns, the picture
    // turned that many times clockwise once, as it is loaded (kept apart from the picture unturned).
    Ptr<Texture> addImage(const std::string& path, int quarterTurns = 0);
    // The picture made by the recipe once, as it loads: turned, stretched to the size it is shown at,
    // its colours mixed toward a veil's (each recipe kept apart). Read again from the file, the same.
    Ptr<Texture> addImage(const std::string& path, const ImageRecipe& recipe);
    // The texture of a file loaded unturned.
    Texture* textureForKey(const std::string& fullPath) const;
    void removeAllTextures();
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    // Drops the textures nothing else has held since the call before (see forgetUnusedTwice).
    void removeTexturesLeftBehind();
    // The keys of the textures held now. Given back to removeUnusedSince after an offscreen drawing,
    // the pictures that drawing loaded for itself alone go with it.
    std::set<std::string> keys() const;
    // Drops the textures loaded since `before` was taken that nothing else holds.
    void removeUnusedSince(const std::set<std::string>& before);
    std::size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    static Ptr<Texture> unread(const std::string& full, const ImageRecipe& recipe, std::string& error);
    static Ptr<Texture> decoded(const std::string& full, const ImageRecipe& recipe, std::string& error);
    std::map<std::string, Ptr<Texture>> textures_;
    std::set<std::string> unusedBefore_;
    std::set<std::string> reportedMissing_;
};

} // namespace engine
