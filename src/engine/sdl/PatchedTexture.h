#pragma once

#include "engine/Image.h"
#include "engine/TexturedQuad.h"
#include "engine/sdl/TexelCoverage.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

// A large picture of which only small pieces show (a bitmap font's page of glyphs, of which a screen
// shows a few dozen; a logo piece with wide clear margins), held on a GPU renderer as those pieces
// alone, packed on shelves of a smaller texture. Each quad is first cut to the part of its texels that
// can change a pixel (TexelCoverage of the whole picture): what is cut away samples only clear texels,
// which change no pixel under the blends drawn this way. A piece is the texel rectangle of a cut quad
// with one texel around it: a sample taken inside the rectangle with linear filtering mixes no texel
// further out, so a quad moved onto its piece gives the pixels it gave on the whole picture. Around a
// piece at the picture's edge the edge texels are repeated, as clamping repeats them there.
class PatchedTexture {
public:
    // Pictures of fewer texels are uploaded whole: the saving would not pay for the packing.
    static constexpr long kSmallestPicture = 512L * 1024;
    // Past this share of the picture, the pieces are better held as the whole picture.
    static constexpr long kLargestShareDivisor = 2;

    PatchedTexture(int pictureWidth, int pictureHeight);

    // The quads cut to the texels of theirs that can change a pixel, after the coverage of the whole
    // picture (those that have none left out); false when some quad is not a parallelogram over an
    // upright rectangle of texels.
    static bool cut(const TexelCoverage& coverage, const TexturedQuad* quads, std::size_t count,
                    std::vector<TexturedQuad>& out);
    // Every quad's rectangle is packed already.
    bool holds(const TexturedQuad* quads, std::size_t count) const;
    // The quads with their texels moved onto their pieces; every rectangle must be held.
    void moved(const TexturedQuad* quads, std::size_t count, std::vector<TexturedQuad>& out) const;

    // Part of the picture and where it lies in it (x, y from its top left).
    using StripSink = std::function<void(const Image& strip, int x, int y)>;
    // Hands the whole picture to the sink in strips (Texture::readStrips); false when it cannot be read.
    using PictureStrips = std::function<bool(const StripSink& sink)>;
    // Packs the quads' rectangles not held yet, their texels copied out of the picture's strips as they
    // come, so that the picture is never held whole (read only once the new pieces are known to fit).
    // beforeReplacing is called before the texture that held drawing may read from is destroyed for a
    // larger one. False when the pieces would no longer be small against the picture, the strips did
    // not give every texel of them, or SDL failed: the picture is then better uploaded whole.
    bool add(SDL_Renderer* renderer, const PictureStrips& picture, const TexturedQuad* quads,
             std::size_t count, const std::function<void()>& beforeReplacing);

    SDL_Texture* texture() const { return texture_; }
    int width() const { return textureWidth_; }
    int height() const { return textureHeight_; }
    // Of the packed pieces, in the texture's texels.
    const TexelCoverage& coverage() const { return *coverage_; }
    // Destroys the texture (while its renderer exists).
    void destroy();

private:
    struct Piece {
        SDL_Rect rect; // in the picture, without the texel around it
        SDL_Point at;  // where the texel around it begins in the texture
    };
    static std::uint64_t keyOf(const SDL_Rect& rect);
    SDL_Rect rectOf(const TexturedQuad& quad) const;
    const Piece* find(const SDL_Rect& rect) const;
    bool place(const SDL_Rect& rect);
    std::size_t copyPieces(const Image& strip, int x, int y, Image& into) const;
    std::size_t packedTexels() const;
    bool upload(SDL_Renderer* renderer, const Image& pixels, const std::function<void()>& beforeReplacing);

    static bool cutQuad(const TexturedQuad& quad, const TexelCoverage& coverage, TexturedQuad& into,
                        bool& visible);

    int pictureWidth_, pictureHeight_;
    int shelfWidth_;
    std::vector<Piece> pieces_;
    std::unordered_map<std::uint64_t, std::size_t> byRect_;
    int shelfTop_ = 0, shelfHeight_ = 0, shelfX_ = 0; // the shelf being filled
    long packedArea_ = 0;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::optional<TexelCoverage> coverage_;
};

} // namespace engine::sdl
