#pragma once

#include "engine/Color.h"

#include <SDL.h>
#include <cstddef>
#include <vector>

namespace engine::sdl {

// A frame's drawing held back until the frame is finished, so that a black veil over the whole output
// (the dim behind a dialog) need not be blended over every pixel: it darkens what was drawn before it
// instead. Veiling by alpha a maps a pixel p to p × k, k = 1 − a, and each blend in use is linear in
// what lies beneath with a source term that scales with the vertex colour: normal and additive
// (s × α + d × …) and blending off (s) scale by scaling the colour of their vertices, and the clear
// colour with them; the lighten blend (d × (1 + s)) scales with d alone, so its source keeps its colour.
// The additive and lighten blends stop at 1, though, where k × min(1, x) is not min(1, k × x), and the
// GL renderers take no minimum blend that could stop them at k. So the pixels those blends touch (the
// rectangles around them) keep what is drawn up to the last of them as it was, with the veil blended
// over them there, and only the rest of the output is darkened: what is held up to that point is
// drawn again for each part of the output, clipped to it.
class FrameCommands {
public:
    // Starts a frame cleared to clearColor; what was held is dropped.
    void begin(Color4B clearColor);
    // Holds triangles (vertices picked by indices) drawn with texture (or none) under mode and the
    // clip (null: none). keepColour: the colour is the lighten blend's source; saturates: the blend
    // stops at 1 (additive, lighten).
    void add(SDL_Texture* texture, SDL_BlendMode mode, bool keepColour, bool saturates, const SDL_Rect* clip,
             const SDL_Vertex* vertices, const int* indices, std::size_t indexCount);
    // Darkens everything held in output as a black veil of that opacity over it would, and appends to
    // blended the rectangles where the veil is still blended; false, and nothing done, when some of
    // the frame has already gone out (it can no longer be changed) or the output would be cut into
    // more than kMostParts.
    bool veil(Uint8 alpha, const SDL_Rect& output, std::vector<SDL_Rect>& blended);
    static constexpr std::size_t kMostParts = 64;
    // Draws what is held (the clear first, once a frame) and empties the list.
    void flush(SDL_Renderer* renderer);
    bool holding() const { return !commands_.empty() || clearPending_; }

private:
    struct Command {
        SDL_Texture* texture;
        SDL_BlendMode mode;
        bool keepColour;
        bool saturates;
        bool clipped;
        SDL_Rect clip;
        std::size_t firstVertex, vertexCount;
    };

    void darken(Command& command, Uint8 alpha);
    std::vector<Command> darkenedCopies(std::size_t count, Uint8 alpha);
    void addRect(const SDL_Rect& rect, SDL_Color colour, SDL_BlendMode mode, std::vector<Command>& into);
    SDL_Rect pixelBounds(const Command& command) const;

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    Color4B clear_;
    bool clearPending_ = false;
    bool flushed_ = false; // part of this frame already drawn
};

} // namespace engine::sdl
