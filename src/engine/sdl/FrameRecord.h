#pragma once

#include "engine/BlendFunc.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/TexturedQuad.h"
#include "engine/sdl/RectCopy.h"
#include "engine/sdl/RepaintAreas.h"
#include "engine/sdl/ScaledCopies.h"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::sdl {

// The draws of one software frame as they were asked for, kept until the frame is painted and then
// as the frame before the next, so that the next paints again only where the two differ. A pixel's
// colour follows from the clear colour and the draws that reach it, in order; where no draw that
// reaches a pixel changed, was added or went, the pixel the output holds from the frame before is
// already right.
class FrameRecord {
public:
    // What the frame is painted on: another output, scale or clear colour paints all of it.
    struct Setting {
        SDL_Rect output{0, 0, 0, 0};
        float viewHeight = 0; // in points: view y runs upward, output y downward
        float scaleX = 1, scaleY = 1;
        Color4B clear{0, 0, 0, 255};
        bool operator==(const Setting& other) const;
    };
    // A kept copy a draw was painted from (ScaledCopies::find's arguments), so that the copy stays
    // while the draw stays on screen unpainted.
    struct CopyUse {
        bool lightenSource = false;
        SDL_Rect source{0, 0, 0, 0};
        int width = 0, height = 0;
        ScaledCopies::Look look;
    };
    struct Draw {
        Ptr<Texture> texture;        // null: a fill of its one quad's colour
        std::uint64_t contentId = 0; // 0 for a fill
        int textureWidth = 0, textureHeight = 0;
        BlendFunc blend;
        std::size_t firstQuad = 0, quadCount = 0;
        std::optional<SDL_Rect> clip;
        SDL_Rect bounds{0, 0, 0, 0}; // every output pixel it can change
        // Learnt when it is painted: false when its pixels depend on where the clip cuts it (SDL's
        // stretched and turned blits move their source when clipped), so it must be painted whole.
        bool cutsExactly = true;
        // A quad turned by other than quarter turns (or sheared) is painted whole always: which way
        // each of its pieces goes (a copy kept turned, SDL's turn) can change from frame to frame.
        bool turned = false;
        std::vector<CopyUse> uses;
        bool painted = false; // in this frame
        // The same draw in the frame before, when there is one.
        std::optional<std::size_t> unchangedFrom;
    };

    void start(const Setting& setting);
    const Setting& setting() const { return setting_; }
    Draw& add(Texture* texture, BlendFunc blend, const TexturedQuad* quads, std::size_t count,
              const std::optional<SDL_Rect>& clip, const SDL_Rect& bounds);
    std::vector<Draw>& draws() { return draws_; }
    const std::vector<Draw>& draws() const { return draws_; }
    const TexturedQuad* quadsOf(const Draw& draw) const { return quads_.data() + draw.firstQuad; }
    // The blit one quad of a draw of a texture becomes on the output; nothing for a fill or a quad that
    // is no rectangle of its texture.
    std::optional<RectCopy> placementOf(const Draw& draw, std::size_t quad) const;

    // Pairs this frame's draws with the frame before's (one for one when their number holds, else the
    // runs they start and end with) and adds to areas where the two differ: both places of a draw
    // that changed, the place of one that came or went.
    void compareWith(const FrameRecord& before, RepaintAreas& areas);
    // What a draw left unpainted keeps from its counterpart, which gives it up (the frame before is not
    // painted again): how it cuts and the copies it uses.
    void inheritFrom(FrameRecord& before, Draw& draw) const;
    // Lets go of the pictures; what tells them apart stays for the comparison.
    void releasePictures();

private:
    bool same(const Draw& mine, const FrameRecord& before, const Draw& theirs) const;
    bool samePixels(const Draw& draw, const TexturedQuad& mine, const TexturedQuad& theirs) const;
    void pair(std::size_t mine, const FrameRecord& before, std::size_t theirs, std::vector<bool>& matched);

    Setting setting_;
    std::vector<Draw> draws_;
    std::vector<TexturedQuad> quads_;
};

} // namespace engine::sdl
