#include "engine/sdl/ScaledCopies.h"

#include "engine/sdl/BakedLook.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/NativeTexture.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace engine::sdl {
namespace {

int packed(SDL_Color c) {
    return static_cast<int>((Uint32{c.r} << 24 | Uint32{c.g} << 16 | Uint32{c.b} << 8 | c.a) ^ 0x80000000u);
}

std::size_t bytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace

ScaledCopies::Key ScaledCopies::keyOf(const SDL_Rect& source, int width, int height, const Look& look) {
    return Key{source.x,
               source.y,
               source.w,
               source.h,
               width,
               height,
               packed(look.color),
               look.quarterTurn ? 1 : 0,
               static_cast<int>(look.flip)};
}

const ScaledCopies::Stretched* ScaledCopies::find(SDL_Renderer* renderer, Texture& texture,
                                                  const SDL_Rect& source, int width, int height,
                                                  const Look& look, CopyBudget& budget, std::uint64_t frame,
                                                  Texture** reread) {
    budget_ = &budget;
    if (frame != sweptAt_)
        dropStale(frame);
    const Key key = keyOf(source, width, height, look);
    if (auto it = kept_.find(key); it != kept_.end()) {
        it->second.lastDrawn = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    const bool decodes = texture.pixelsReleased();
    if (!roomForAnother(source, width, height, look) || !mayReadAgain(texture, frame) ||
        !budget.mayMakeIn(frame, bytesOf(width, height), decodes) || !askedBefore(key, look, frame) ||
        !makeRoom(bytesOf(width, height), budget, frame))
        return nullptr;
    if (decodes)
        rereadAt_ = frame;
    // A failure is kept too, so that it is not tried every frame.
    Stretched& made = kept_[key] = make(renderer, texture, source, width, height, look);
    if (Texture* read = std::exchange(reread_, nullptr); read && reread)
        *reread = read;
    else if (read)
        read->releasePixels();
    made.lastDrawn = frame;
    budget.take(made.bytes);
    budget.madeIn(frame, bytesOf(width, height), decodes);
    return made.texture ? &made : nullptr;
}

// Asked for in an earlier frame; an opacity of its own, kSteadyFrames before, so that a fade is not kept.
bool ScaledCopies::askedBefore(const Key& key, const Look& look, std::uint64_t frame) {
    const auto [asked, first] = askedAt_.emplace(key, frame);
    const std::uint64_t wait = look.color.a == 255 ? 1 : kSteadyFrames;
    if (first || frame < asked->second + wait)
        return false;
    askedAt_.erase(asked);
    return true;
}

// A picture whose pixels were freed is decoded again to be copied: in any one frame as often as needed
// (a screen's first labels), then not again for a while (a pulsing label comes back to its sizes after
// they went stale, and would stall a frame on its font's atlas every time).
bool ScaledCopies::mayReadAgain(const Texture& texture, std::uint64_t frame) const {
    return !texture.pixelsReleased() || !rereadAt_ || frame == *rereadAt_ ||
           frame >= *rereadAt_ + kRereadFrames;
}

// An animated scale or a slow fade (an opacity held for a frame or two) comes back to its sizes or
// asks for each opacity twice: only so many sizes of one rectangle, and opacities of it, are kept.
// The key starts with the rectangle, so its copies lie together.
bool ScaledCopies::roomForAnother(const SDL_Rect& source, int width, int height, const Look& look) const {
    const Key first{source.x, source.y, source.w, source.h, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    std::set<std::pair<int, int>> sizes;
    std::set<int> opacities;
    for (auto it = kept_.lower_bound(first);
         it != kept_.end() && it->first[0] == source.x && it->first[1] == source.y &&
         it->first[2] == source.w && it->first[3] == source.h;
         ++it) {
        if (it->first[4] != width || it->first[5] != height)
            sizes.emplace(it->first[4], it->first[5]);
        if (const int opacity = it->first[6] & 0xff; opacity != 255 && opacity != look.color.a)
            opacities.insert(opacity);
    }
    return sizes.size() < kMostSizes && (look.color.a == 255 || opacities.size() < kMostOpacities);
}

bool ScaledCopies::makeRoom(std::size_t bytes, CopyBudget& budget, std::uint64_t frame) {
    while (!budget.fits(bytes)) {
        auto stalest = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->second.lastDrawn + 1 < frame &&
                (stalest == kept_.end() || it->second.lastDrawn < stalest->second.lastDrawn))
                stalest = it;
        if (stalest == kept_.end())
            return false;
        drop(stalest);
    }
    return true;
}

// Sizes an animation passed through, looks a sprite no longer has: what a texture has not drawn for a
// while is given back, so that the budget holds what the screens draw now.
void ScaledCopies::dropStale(std::uint64_t frame) {
    sweptAt_ = frame;
    for (auto it = kept_.begin(); it != kept_.end();) {
        auto next = std::next(it);
        if (it->second.lastDrawn + kStaleFrames < frame)
            drop(it);
        it = next;
    }
    std::erase_if(askedAt_, [&](const auto& asked) { return asked.second + kStaleFrames < frame; });
}

void ScaledCopies::drop(std::map<Key, Stretched>::iterator it) {
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    if (budget_)
        budget_->give(it->second.bytes);
    kept_.erase(it);
}

ScaledCopies::Stretched ScaledCopies::make(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source,
                                           int width, int height, const Look& look) {
    Stretched made;
    SurfacePtr stretched = stretch(texture, source, width, height);
    if (!stretched)
        return made;
    const SDL_Color plain{255, 255, 255, 255};
    if (look.color.r != plain.r || look.color.g != plain.g || look.color.b != plain.b ||
        look.color.a != plain.a)
        BakedLook::modulate(*stretched, look.color);
    if (SurfacePtr turned = BakedLook::turn(*stretched, look.quarterTurn, look.flip))
        stretched = std::move(turned);
    made.visible = visibleParts(*stretched, picture_ == Picture::LightenSource);
    if (SurfacePtr cropped = cropToVisible(*stretched, made))
        stretched = std::move(cropped);
    made.opaque = BakedLook::isOpaque(*stretched);
    made.texture = NativeTexture::fromSurface(renderer, stretched.get(), made.opaque);
    made.bytes = made.texture ? bytesOf(stretched->w, stretched->h) : 0;
    return made;
}

// The rectangle at the size it is drawn, as SDL's scaled blit samples it (a copy at its own size is
// its pixels as they are); for the lighten source, made from the rectangle's pixels alone.
SurfacePtr ScaledCopies::stretch(Texture& texture, const SDL_Rect& source, int width, int height) {
    const bool wasReleased = texture.pixelsReleased();
    SurfacePtr pixels = ImageLoader::view(texture.image());
    SurfacePtr out = ImageLoader::createRgba(width, height);
    SDL_Rect from = source;
    if (pixels && out && picture_ == Picture::LightenSource) {
        SurfacePtr part = ImageLoader::createRgba(source.w, source.h);
        SDL_SetSurfaceBlendMode(pixels.get(), SDL_BLENDMODE_NONE);
        if (part && SDL_BlitSurface(pixels.get(), &from, part.get(), nullptr) == 0)
            pixels = ImageLoader::lightenSource(part.get(), 0);
        else
            pixels.reset();
        from = SDL_Rect{0, 0, source.w, source.h};
    }
    bool done = false;
    if (pixels && out) {
        SDL_SetSurfaceBlendMode(pixels.get(), SDL_BLENDMODE_NONE);
        done = width == from.w && height == from.h
                   ? SDL_BlitSurface(pixels.get(), &from, out.get(), nullptr) == 0
                   : SDL_SoftStretchLinear(pixels.get(), &from, out.get(), nullptr) == 0;
    }
    pixels.reset();
    if (wasReleased)
        reread_ = &texture;
    return done ? std::move(out) : nullptr;
}

// A line piece, an outline, a logo: most of a copy may be clear. Only the box around its visible parts
// is kept (the parts move with it, offset says where the box lies); null when there is nothing to cut.
SurfacePtr ScaledCopies::cropToVisible(SDL_Surface& rgba, Stretched& made) {
    if (made.visible.empty())
        return nullptr;
    SDL_Rect box = made.visible.front();
    for (const SDL_Rect& part : made.visible)
        SDL_UnionRect(&box, &part, &box);
    if (box.w == rgba.w && box.h == rgba.h)
        return nullptr;
    SurfacePtr cropped = ImageLoader::createRgba(box.w, box.h);
    SDL_SetSurfaceBlendMode(&rgba, SDL_BLENDMODE_NONE);
    if (!cropped || SDL_BlitSurface(&rgba, &box, cropped.get(), nullptr) != 0)
        return nullptr;
    for (SDL_Rect& part : made.visible) {
        part.x -= box.x;
        part.y -= box.y;
    }
    made.offset = SDL_Point{box.x, box.y};
    return cropped;
}

// The multiply blend's source has alpha 0 throughout: there a pixel changes nothing where its colour
// is black.
std::vector<SDL_Rect> ScaledCopies::visibleParts(const SDL_Surface& rgba, bool byColour) {
    const Uint32 shown = byColour ? ~Uint32{0} : Uint32{0xff} << 24; // RGBA32: alpha is the last byte
    auto clear = [&](const std::uint8_t* row, int x) {
        Uint32 pixel;
        std::memcpy(&pixel, row + x * 4, 4);
        return (SDL_SwapLE32(pixel) & shown) == 0;
    };
    std::vector<SDL_Rect> parts;
    for (int top = 0; top < rgba.h; top += kBandRows) {
        const int rows = std::min(kBandRows, rgba.h - top);
        int left = rgba.w, right = 0;
        for (int y = top; y < top + rows; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
            int x = 0;
            while (x < left && clear(row, x))
                ++x;
            left = std::min(left, x);
            x = rgba.w;
            while (x > right && clear(row, x - 1))
                --x;
            right = std::max(right, x);
        }
        if (left >= right)
            continue;
        // A band with the columns of the one above grows it instead of adding a blit.
        if (!parts.empty() && parts.back().x == left && parts.back().w == right - left &&
            parts.back().y + parts.back().h == top)
            parts.back().h += rows;
        else
            parts.push_back(SDL_Rect{left, top, right - left, rows});
    }
    return parts;
}

void ScaledCopies::destroyAll() {
    while (!kept_.empty())
        drop(kept_.begin());
}

} // namespace engine::sdl
