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
    std::uint64_t angle;
    std::memcpy(&angle, &look.angle, sizeof angle);
    std::uint32_t centreX, centreY;
    std::memcpy(&centreX, &look.centre.x, sizeof centreX);
    std::memcpy(&centreY, &look.centre.y, sizeof centreY);
    return Key{source.x,
               source.y,
               source.w,
               source.h,
               width,
               height,
               packed(look.color),
               look.quarterTurn ? 1 : 0,
               static_cast<int>(look.flip),
               static_cast<int>(angle >> 32),
               static_cast<int>(angle & 0xffffffffu),
               static_cast<int>(centreX),
               static_cast<int>(centreY)};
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
    if (refusedThisFrame_.contains(key))
        return nullptr;
    const bool decodes = texture.pixelsReleased();
    // Copies of a picture read again in this frame are made in it, however many bytes: left for
    // later, they would wait kRereadFrames for the picture to be read again.
    const bool readThisFrame = rereadAt_ == frame;
    if (!roomForAnother(source, width, height, look) || !mayReadAgain(texture, key, frame) ||
        (!readThisFrame && !budget.mayMakeIn(frame, bytesOf(width, height), decodes)) ||
        !askedBefore(key, look, frame) || !makeRoom(bytesOf(width, height), budget, frame)) {
        refusedThisFrame_.insert(key);
        return nullptr;
    }
    if (decodes)
        rereadAt_ = frame;
    // A failure is kept too, so that it is not tried every frame.
    Stretched& made = kept_[key] = make(renderer, texture, source, width, height, look);
    if (Texture* read = std::exchange(reread_, nullptr); read && reread)
        *reread = read;
    else if (read)
        read->releasePixels();
    made.lastDrawn = frame;
    // A copy may hold more than its size (a turned picture's box, a twin without alpha): room is made
    // for what it holds; where there is none the twin goes, and then the copy (kept as a failure).
    if (!makeRoom(made.bytes, budget, frame) && made.flat) {
        SDL_DestroyTexture(std::exchange(made.flat, nullptr));
        made.bytes /= 2;
    }
    if (!budget.take(made.bytes) && made.texture) {
        SDL_DestroyTexture(std::exchange(made.texture, nullptr));
        made.bytes = 0;
    }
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
// they went stale, and would stall a frame on its font's atlas every time), unless the look has been
// asked for in every frame for kSteadyFrames: a dialog come to rest after its entrance had the picture
// read for the sizes it passed through, and no pulsing label holds a size that long.
bool ScaledCopies::mayReadAgain(const Texture& texture, const Key& key, std::uint64_t frame) {
    if (!texture.pixelsReleased() || !rereadAt_ || frame == *rereadAt_ || frame >= *rereadAt_ + kRereadFrames)
        return true;
    auto [waiting, first] = waitingToRead_.emplace(key, Frames{frame, frame});
    if (!first && waiting->second.last + 1 < frame)
        waiting->second.first = frame; // not asked for in every frame: it starts again
    waiting->second.last = frame;
    return frame >= waiting->second.first + kSteadyFrames;
}

// An animated scale, turn or a slow fade (an opacity held for a frame or two) comes back to its sizes,
// angles or opacities: only so many sizes of one rectangle, and angles and opacities of it, are kept.
// The key starts with the rectangle, so its copies lie together.
bool ScaledCopies::roomForAnother(const SDL_Rect& source, int width, int height, const Look& look) const {
    Key first;
    first.fill(INT_MIN);
    first[0] = source.x, first[1] = source.y, first[2] = source.w, first[3] = source.h;
    const Key asked = keyOf(source, width, height, look);
    std::set<std::pair<int, int>> sizes, angles;
    std::set<int> opacities;
    for (auto it = kept_.lower_bound(first);
         it != kept_.end() && it->first[0] == source.x && it->first[1] == source.y &&
         it->first[2] == source.w && it->first[3] == source.h;
         ++it) {
        if (it->first[4] != width || it->first[5] != height)
            sizes.emplace(it->first[4], it->first[5]);
        if (const int opacity = it->first[6] & 0xff; opacity != 255 && opacity != look.color.a)
            opacities.insert(opacity);
        if (const std::pair angle{it->first[9], it->first[10]};
            (angle.first != 0 || angle.second != 0) && angle != std::pair{asked[9], asked[10]})
            angles.insert(angle);
    }
    return sizes.size() < kMostSizes && (look.color.a == 255 || opacities.size() < kMostOpacities) &&
           (look.angle == 0 || angles.size() < kMostAngles);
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
    refusedThisFrame_.clear();
    for (auto it = kept_.begin(); it != kept_.end();) {
        auto next = std::next(it);
        if (it->second.lastDrawn + kStaleFrames < frame)
            drop(it);
        it = next;
    }
    std::erase_if(askedAt_, [&](const auto& asked) { return asked.second + kStaleFrames < frame; });
    std::erase_if(waitingToRead_,
                  [&](const auto& waiting) { return waiting.second.last + kStaleFrames < frame; });
}

void ScaledCopies::drop(std::map<Key, Stretched>::iterator it) {
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    if (it->second.flat)
        SDL_DestroyTexture(it->second.flat);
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
    SDL_Point turnedAt{0, 0};
    if (look.angle != 0)
        stretched =
            turnedBySdl(std::move(stretched), look, width == source.w && height == source.h, turnedAt);
    else if (SurfacePtr turned = BakedLook::turn(*stretched, look.quarterTurn, look.flip))
        stretched = std::move(turned);
    if (!stretched)
        return made;
    made.parts = BlitParts::of(*stretched, picture_ == Picture::LightenSource);
    SDL_Point box{0, 0};
    if (SurfacePtr cropped = cropToParts(*stretched, made.parts, box))
        stretched = std::move(cropped);
    made.offset = SDL_Point{turnedAt.x + box.x, turnedAt.y + box.y};
    made.opaque = BakedLook::isOpaque(*stretched);
    made.texture = NativeTexture::fromSurface(renderer, stretched.get(), made.opaque);
    made.bytes = made.texture ? bytesOf(stretched->w, stretched->h) : 0;
    long long evenPixels = 0;
    for (const BlitParts::Part& part : made.parts)
        if (part.even())
            evenPixels += static_cast<long long>(part.rect.w) * part.rect.h;
    if (made.texture && evenPixels >= kLeastEvenPixels &&
        NativeTexture::formatFor(renderer, true) == SDL_PIXELFORMAT_RGB888)
        made.flat = NativeTexture::fromSurface(renderer, stretched.get(), true);
    if (made.flat)
        made.bytes += bytesOf(stretched->w, stretched->h);
    return made;
}

// The copy turned as SDL's software renderer turns a texture at every draw. At its own size that is
// the texture's rectangle, sampled smoothly as the texture is; stretched, it is the kept stretched copy,
// whose pixels are at their size already and are taken as they are, cut to the box around its marks
// and turned about the same point. topLeft: where the turned picture's top-left corner lies from the
// upright copy's.
SurfacePtr ScaledCopies::turnedBySdl(SurfacePtr upright, const Look& look, bool ownSize, SDL_Point& topLeft) {
    SDL_Point box{0, 0};
    if (!ownSize) {
        const int wholeW = upright->w, wholeH = upright->h;
        std::vector<BlitParts::Part> parts = BlitParts::of(*upright, false);
        if (SurfacePtr cropped = cropToParts(*upright, parts, box))
            upright = std::move(cropped);
        // Mirrored, the box lies mirrored in the whole.
        if (look.flip & SDL_FLIP_HORIZONTAL)
            box.x = wholeW - box.x - upright->w;
        if (look.flip & SDL_FLIP_VERTICAL)
            box.y = wholeH - box.y - upright->h;
    }
    const SDL_FPoint centre{look.centre.x - static_cast<float>(box.x),
                            look.centre.y - static_cast<float>(box.y)};
    SDL_Point at{0, 0};
    SurfacePtr turned = BakedLook::turnBySdl(*upright, look.angle, centre, look.flip, ownSize, at);
    topLeft = SDL_Point{box.x + at.x, box.y + at.y};
    return turned;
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

// A line piece, an outline, a logo: most of a copy may be clear. Only the box around its parts is
// kept (the parts move with it, box says where it lies); null when there is nothing to cut.
SurfacePtr ScaledCopies::cropToParts(SDL_Surface& rgba, std::vector<BlitParts::Part>& parts, SDL_Point& box) {
    if (parts.empty())
        return nullptr;
    SDL_Rect around = parts.front().rect;
    for (const BlitParts::Part& part : parts)
        SDL_UnionRect(&around, &part.rect, &around);
    if (around.w == rgba.w && around.h == rgba.h)
        return nullptr;
    SurfacePtr cropped = ImageLoader::createRgba(around.w, around.h);
    SDL_SetSurfaceBlendMode(&rgba, SDL_BLENDMODE_NONE);
    if (!cropped || SDL_BlitSurface(&rgba, &around, cropped.get(), nullptr) != 0)
        return nullptr;
    for (BlitParts::Part& part : parts) {
        part.rect.x -= around.x;
        part.rect.y -= around.y;
    }
    box = SDL_Point{around.x, around.y};
    return cropped;
}

void ScaledCopies::destroyAll() {
    while (!kept_.empty())
        drop(kept_.begin());
}

} // namespace engine::sdl
