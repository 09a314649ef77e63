#pragma once

#include "engine/Texture.h"
#include "engine/sdl/BlitParts.h"
#include "engine/sdl/CopyBudget.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace engine::sdl {

// Rectangles of one texture stretched once to the sizes they are drawn at, for the software renderer:
// a scaled blit there stretches into a scratch surface every time, which costs far more than the copy
// that follows, so a sprite drawn at the same size frame after frame is better kept stretched. The
// stretch is SDL's own (SDL_SoftStretchLinear before any colour, alpha or blending), so the pixels are
// the ones a scaled blit gives. A copy may carry the draw's tint, opacity, quarter turn and mirror too
// (BakedLook), so that the blit is SDL's plain one; the same size in another look is another copy.
// A look is kept when it is asked for again in a later frame (an opacity, after kSteadyFrames): one
// that changes every frame (an animated scale or fade) is not worth a texture. The copies of all
// textures share one CopyBudget; when it is spent, a texture makes room by dropping its own copies
// drawn neither in this frame nor the one before, longest unused first (so copies in steady use never
// push each other out), and each drops what it has not drawn for kStaleFrames.
class ScaledCopies {
public:
    // Which of the texture's pictures is copied: its pixels, or the lighten blend's source made from
    // them for SDL's multiply blend (premultiplied, alpha 0).
    enum class Picture { Plain, LightenSource };

    // How the copy is drawn: the modulation baked into it and the turn after mirroring, as RectCopy
    // gives them (a quarter turn or none; half turns are both mirrors), or a turn by an angle that is no
    // quarter, about centre (from the upright copy's top-left corner), as SDL's software renderer
    // turns a picture. That one is made once from SDL's own turn and then blitted as it is; its
    // modulation is the blit's, as SDL's turned blit modulates after turning.
    struct Look {
        SDL_Color color{255, 255, 255, 255};
        bool quarterTurn = false;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        double angle = 0;
        SDL_FPoint centre{0, 0};
    };

    // A kept copy and the parts it is blitted in (BlitParts): a picture that is mostly clear (a logo,
    // an outline) need not be blitted, nor kept, where it is clear. The parts are in the texture's
    // pixels; the texture holds the box around them, which lies at offset from the top-left corner of
    // the destination (of the upright copy, for a copy turned by an angle).
    struct Stretched {
        SDL_Texture* texture = nullptr;
        SDL_Texture* flat = nullptr; // the same without its alpha, where parts have one alpha throughout
        std::vector<BlitParts::Part> parts;
        SDL_Point offset{0, 0};
        bool opaque = false; // every pixel of alpha 255 (made in the output's layout)
        std::size_t bytes = 0;
        std::uint64_t lastDrawn = 0;
    };

    explicit ScaledCopies(Picture picture = Picture::Plain) : picture_(picture) {}
    ~ScaledCopies() = default;
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The source rectangle of texture stretched to width x height (before the turn) in the look, or
    // null (not asked for before, too many sizes of the rectangle kept, no room in the budget, or no
    // pixels). frame: the number of the frame being drawn, which tells the copies in use from the
    // stale ones. A texture whose pixels had been freed has them read again to make a copy; they are
    // left in it for the other copies of the same frame, and *reread is set to it for the caller to
    // free them after that frame (a label's glyphs, a screen's buttons would otherwise read their
    // picture once each).
    const Stretched* find(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source, int width,
                          int height, const Look& look, CopyBudget& budget, std::uint64_t frame,
                          Texture** reread);
    // Destroys the kept textures (while their renderer and its budget exist).
    void destroyAll();

private:
    using Key = std::array<int, 13>;
    // Sizes, opacities and angles kept of one rectangle (see roomForAnother).
    static constexpr std::size_t kMostSizes = 8;
    static constexpr std::size_t kMostOpacities = 2;
    static constexpr std::size_t kMostAngles = 2;
    // Pixels of one alpha throughout (BlitParts) that are worth a copy without its alpha: a panel's
    // middle is, a glyph's or a line piece's are not.
    static constexpr long long kLeastEvenPixels = 128 * 128;
    // Frames a copy may go undrawn before it is dropped: about half a second.
    static constexpr std::uint64_t kStaleFrames = 30;
    // Frames an opacity must be asked for before it is kept (half a second): a fade holds each for a
    // frame or two, a stepped one for a few.
    static constexpr std::uint64_t kSteadyFrames = 30;
    // Frames after a picture was read again for its copies before it may be read again: two seconds.
    static constexpr std::uint64_t kRereadFrames = 120;
    static Key keyOf(const SDL_Rect& source, int width, int height, const Look& look);
    Stretched make(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source, int width, int height,
                   const Look& look);
    SurfacePtr stretch(Texture& texture, const SDL_Rect& source, int width, int height);
    static SurfacePtr turnedBySdl(SurfacePtr upright, const Look& look, bool ownSize, SDL_Point& topLeft);
    bool askedBefore(const Key& key, const Look& look, std::uint64_t frame);
    bool mayReadAgain(const Texture& texture, const Key& key, std::uint64_t frame);
    bool roomForAnother(const SDL_Rect& source, int width, int height, const Look& look) const;
    bool makeRoom(std::size_t bytes, CopyBudget& budget, std::uint64_t frame);
    void dropStale(std::uint64_t frame);
    void drop(std::map<Key, Stretched>::iterator it);
    static SurfacePtr cropToParts(SDL_Surface& rgba, std::vector<BlitParts::Part>& parts, SDL_Point& box);

    Picture picture_;
    CopyBudget* budget_ = nullptr;
    Texture* reread_ = nullptr; // while a copy is made
    std::uint64_t sweptAt_ = 0;
    std::optional<std::uint64_t> rereadAt_; // the frame the picture was last read again for a copy
    std::map<Key, Stretched> kept_;
    std::map<Key, std::uint64_t> askedAt_; // looks not kept yet, and the frame each was first asked for
    // Looks refused in the frame being drawn stay refused in it, however the frame goes on: a frame
    // painted twice (whole, or again where a copy came) must be painted from the same copies, and a
    // draw painted early must not miss a copy that a later one is given.
    std::set<Key> refusedThisFrame_;
    struct Frames {
        std::uint64_t first, last;
    };
    std::map<Key, Frames> waitingToRead_; // looks waiting for their picture to be read again, and since when
};

} // namespace engine::sdl
