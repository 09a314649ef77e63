/*
 * Queues a frame's triangles as commands over one shared vertex array, so that a black veil can be
 * applied by rewriting colours before anything is drawn. A frame runs begin, then add and veil in
 * any mix, then flush, which sends the clear and the commands in order. Once a flush has sent
 * something, veil refuses until the next begin. Commands name their vertices by index and count,
 * not by pointer, so the array may grow while they are held.
 */
#include "engine/sdl/FrameCommands.h"

#include "engine/sdl/PointBounds.h"
#include "engine/sdl/RectPartition.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// value × (1 − alpha / 255), with 127 added to round to the nearest: 200 under alpha 128 gives
// (200 × 127 + 127) / 255 = 100.
Uint8 darkened(Uint8 value, Uint8 alpha) {
    return static_cast<Uint8>((value * (255 - alpha) + 127) / 255);
}

// Two unclipped draws match whatever their rectangles hold.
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
    // The indices are resolved here, so what is kept is a plain triangle list and the caller's
    // arrays need not outlive the call.
    for (std::size_t i = 0; i < indexCount; ++i)
        vertices_.push_back(vertices[indices[i]]);
    commands_.back().vertexCount += indexCount;
}

void FrameCommands::darken(Command& command, Uint8 alpha) {
    if (command.keepColour)
        return;
    // The vertex alpha stays as it is: it decides how much of what lies beneath shows through, and
    // that has been darkened already.
    for (std::size_t v = command.firstVertex; v < command.firstVertex + command.vertexCount; ++v) {
        SDL_Color& colour = vertices_[v].color;
        colour = SDL_Color{darkened(colour.r, alpha), darkened(colour.g, alpha), darkened(colour.b, alpha),
                           colour.a};
    }
}

// Appends two untextured triangles to vertices_ but puts the command in the given list, because
// veil builds its new list beside commands_.
void FrameCommands::addRect(const SDL_Rect& rect, SDL_Color colour, SDL_BlendMode mode,
                            std::vector<Command>& into) {
    const float x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
    const float x1 = static_cast<float>(rect.x + rect.w), y1 = static_cast<float>(rect.y + rect.h);
    into.push_back(Command{nullptr, mode, false, false, false, SDL_Rect{}, vertices_.size(), 6});
    for (const SDL_FPoint& p : {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1},
                                SDL_FPoint{x0, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1}})
        vertices_.push_back(SDL_Vertex{p, colour, SDL_FPoint{0, 0}});
}

// Every pixel whose centre a triangle of the command may hold, and no more than its clip.
SDL_Rect FrameCommands::pixelBounds(const Command& command) const {
    PointBounds box;
    for (std::size_t v = command.firstVertex; v < command.firstVertex + command.vertexCount; ++v)
        box.add(vertices_[v].position);
    // The empty rectangle stands for a command that reaches no pixel, here or when its clip misses
    // it; veil then neither counts it as saturating nor draws it again.
    if (box.empty())
        return SDL_Rect{};
    const SDL_Rect bounds = box.pixels();
    SDL_Rect clipped;
    if (command.clipped && !SDL_IntersectRect(&bounds, &command.clip, &clipped))
        return SDL_Rect{};
    return command.clipped ? clipped : bounds;
}

// The first count commands with darkened copies of their vertices (a lighten source keeps its own).
std::vector<FrameCommands::Command> FrameCommands::darkenedCopies(std::size_t count, Uint8 alpha) {
    std::vector<Command> dark(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(count));
    for (Command& c : dark) {
        if (c.keepColour)
            continue;
        // The copies get vertices of their own at the end of the array, since the originals are
        // still needed undarkened for the parts where the veil is blended.
        const std::size_t first = vertices_.size();
        vertices_.reserve(first + c.vertexCount);
        for (std::size_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; ++v)
            vertices_.push_back(vertices_[v]);
        c.firstVertex = first;
        darken(c, alpha);
    }
    return dark;
}

bool FrameCommands::veil(Uint8 alpha, const SDL_Rect& output, std::vector<SDL_Rect>& blended) {
    if (flushed_)
        return false;
    const Color4B clear = clear_;
    // held counts the commands up to and including the last saturating one. For normal, additive,
    // normal it is 2; when none saturates the search ends at rend(), held is 0 and every command
    // is simply darkened in place.
    const auto lastSaturating =
        std::find_if(commands_.rbegin(), commands_.rend(), [](const Command& c) { return c.saturates; });
    const std::size_t held = static_cast<std::size_t>(commands_.rend() - lastSaturating);
    std::vector<SDL_Rect> bounds(held), saturated;
    for (std::size_t i = 0; i < held; ++i) {
        bounds[i] = pixelBounds(commands_[i]);
        if (commands_[i].saturates && !SDL_RectEmpty(&bounds[i]))
            saturated.push_back(bounds[i]);
    }
    const RectPartition parts = RectPartition::of(output, saturated);
    // Decided before clear_, the commands or blended are touched, so a refusal leaves the frame as
    // it was.
    if (parts.inside.size() + parts.outside.size() > kMostParts)
        return false;

    clear_ = Color4B(darkened(clear.r, alpha), darkened(clear.g, alpha), darkened(clear.b, alpha), clear.a);
    std::vector<Command> veiled;
    // What is held up to the last saturating blend, drawn again clipped to one part.
    auto drawAgain = [&](const std::vector<Command>& from, const SDL_Rect& part) {
        for (std::size_t i = 0; i < held; ++i) {
            // bounds[i] already lies within the command's own clip, so replacing that clip with
            // this overlap loses nothing of it.
            SDL_Rect within;
            if (!SDL_IntersectRect(&bounds[i], &part, &within))
                continue;
            veiled.push_back(from[i]);
            veiled.back().clipped = true;
            veiled.back().clip = within;
        }
    };
    if (!parts.outside.empty()) {
        const std::vector<Command> dark = darkenedCopies(held, alpha);
        for (const SDL_Rect& part : parts.outside)
            drawAgain(dark, part);
    }
    // The pending clear will lay down the darkened colour everywhere, so each inside part first
    // gets the original clear colour back, unblended, and then its commands in their original
    // colours.
    const SDL_Color undarkened{clear.r, clear.g, clear.b, clear.a};
    for (const SDL_Rect& part : parts.inside) {
        addRect(part, undarkened, SDL_BLENDMODE_NONE, veiled);
        drawAgain(commands_, part);
    }
    // The veil comes after the held commands because the stop at full brightness must happen
    // first. Two additive 200s stop at 255, and a veil of 128 leaves 127; darkening each source
    // beforehand would give 100 + 100 = 200.
    for (const SDL_Rect& part : parts.inside) {
        addRect(part, SDL_Color{0, 0, 0, alpha}, SDL_BLENDMODE_BLEND, veiled);
        blended.push_back(part);
    }
    // Nothing after the last saturating command stops at 1, so these are darkened and drawn once
    // over both kinds of part, on top of the blended veil.
    for (std::size_t i = held; i < commands_.size(); ++i) {
        darken(commands_[i], alpha);
        veiled.push_back(commands_[i]);
    }
    commands_ = std::move(veiled);
    return true;
}

void FrameCommands::flush(SDL_Renderer* renderer) {
    if (!holding())
        return;
    // Only the first flush of a frame clears; a later one in the same frame draws over what is
    // there.
    if (clearPending_) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(renderer);
        clearPending_ = false;
    }
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    for (const Command& c : commands_) {
        // The first command sets the clip in any case, since the renderer may hold one from
        // elsewhere; after that it is set only on a change. The last command's clip is left in
        // place.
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
