#pragma once

#include "engine/BitmapFontData.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

#include <string>
#include <vector>

namespace engine {

// A loaded .fnt file with its page pictures; loaded once per file and shared by all labels.
class BitmapFont : public Ref {
public:
    // Null when the file or one of its pages cannot be read (logged once per file).
    static Ptr<BitmapFont> load(const std::string& fntFile);
    static void clearCache();
    // Forgets the fonts no label holds (their pages then belong to the texture cache alone).
    static void removeUnusedFonts();
    // Forgets the fonts no label has held since the call before (see forgetUnusedTwice).
    static void removeFontsLeftBehind();

    const BitmapFontData& data() const { return data_; }
    Texture* page(int index) const;

    BitmapFont(BitmapFontData data, std::vector<Ptr<Texture>> pages);

private:
    BitmapFontData data_;
    std::vector<Ptr<Texture>> pages_;
};

} // namespace engine
