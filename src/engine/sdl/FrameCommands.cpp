#include "engine/sdl/FrameCommands.h"

#include <algorithm>

namespace engine::sdl {
namespace {

Uint8 darkened(Uint8 value, Uint8 alpha) {
    return static_cast<Uint8>((value * (255 - alpha) + 127) / 255);
}

bool sameClip(bool clippedA, const SDL_Rect& a, bool clippedB, const SDL_Rect& b) {
    if (clippedA != clippedB)
        return false;
    return !clippedA || (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h);
}

} // namespace

void FrameCommands::begin(Color4B clearColor) {
    commands_.clear();
    vertices_.clear();
    clear_ = clearColor;
    clearPending_ = true;
    flushed_ = false;
}

void FrameCommands::add(SDL_Texture* texture, SDL_BlendMode mode, bool keepColour, bool saturates,
                        const SDL_Rect* clip, const SDL_Vertex* vertices, const int* indices,
                        std::size_t indexCount) {
    const SDL_Rect noClip{0, 0, 0, 0};
    const bool clipped = clip != nullptr;
    const SDL_Rect& area = clipped ? *clip : noClip;
    const Command* last = commands_.empty() ? nullptr : &commands_.back();
    const bool extendsLast = last && last->texture == texture && last->mode == mode &&
                             sameClip(last->clipped, last->clip, clipped, area);
    if (!extendsLast)
        commands_.push_back(
            Command{texture, mode, keepColour, saturates, clipped, area, vertices_.size(), 0});
    for (std::size_t i = 0; i < indexCount; ++i)
        vertices_.push_back(vertices[indices[i]]);
    commands_.back().vertexCount += indexCount;
}

bool FrameCommands::veil(Uint8 alpha) {
    if (flushed_ ||
        std::any_of(commands_.begin(), commands_.end(), [](const Command& c) { return c.saturates; }))
        return false;
    clear_ =
        Color4B(darkened(clear_.r, alpha), darkened(clear_.g, alpha), darkened(clear_.b, alpha), clear_.a);
    for (const Command& c : commands_) {
        for (std::size_t v = c.firstVertex; v < c.firstVertex + c.vertexCount && !c.keepColour; ++v) {
            SDL_Color& colour = vertices_[v].color;
            colour = SDL_Color{darkened(colour.r, alpha), darkened(colour.g, alpha),
                               darkened(colour.b, alpha), colour.a};
        }
    }
    return true;
}

void FrameCommands::flush(SDL_Renderer* renderer) {
    if (!holding())
        return;
    if (clearPending_) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(renderer);
        clearPending_ = false;
    }
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    for (const Command& c : commands_) {
        if (!sameClip(clipped, clip, c.clipped, c.clip) || &c == &commands_.front()) {
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            clipped = c.clipped;
            clip = c.clip;
        }
        if (c.texture)
            SDL_SetTextureBlendMode(c.texture, c.mode);
        else
            SDL_SetRenderDrawBlendMode(renderer, c.mode);
        SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), nullptr, 0);
    }
    commands_.clear();
    vertices_.clear();
    flushed_ = true;
}

} // namespace engine::sdl
