#include "engine/sdl/BlitParts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::sdl {
namespace {

enum class Kind { Clear, Even, Blended };

// A column of a band, or a run of such columns: clear in every row, of one alpha in every row (255:
// opaque), or anything else.
struct Run {
    Kind kind;
    Uint8 alpha; // of an even run
    int left, right;
    bool sameAs(const Run& other) const {
        return kind == other.kind && (kind != Kind::Even || alpha == other.alpha);
    }
};

std::vector<Run> columnsOf(const SDL_Surface& rgba, int top, int rows, bool byColour) {
    const Uint32 shown = byColour ? ~Uint32{0} : Uint32{0xff} << 24; // RGBA32: alpha is the last byte
    std::vector<std::uint8_t> anyShown(static_cast<std::size_t>(rgba.w), 0);
    std::vector<std::uint8_t> even(static_cast<std::size_t>(rgba.w), byColour ? 0 : 1);
    std::vector<Uint8> alpha(static_cast<std::size_t>(rgba.w), 0);
    for (int y = top; y < top + rows; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            Uint32 pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            pixel = SDL_SwapLE32(pixel);
            const auto a = static_cast<Uint8>(pixel >> 24);
            anyShown[x] |= (pixel & shown) != 0;
            even[x] &= y == top || a == alpha[x];
            alpha[x] = a;
        }
    }
    std::vector<Run> columns;
    for (int x = 0; x < rgba.w; ++x) {
        const auto i = static_cast<std::size_t>(x);
        const Kind kind = !anyShown[i] ? Kind::Clear : even[i] ? Kind::Even : Kind::Blended;
        columns.push_back(Run{kind, alpha[i], x, x + 1});
    }
    return columns;
}

void append(std::vector<Run>& runs, const Run& run) {
    if (!runs.empty() && runs.back().sameAs(run))
        runs.back().right = run.right;
    else
        runs.push_back(run);
}

// The band's runs without the clear ones at either end; with more than one, short clear and even
// runs are blended with their neighbours.
std::vector<Run> runsOf(const std::vector<Run>& columns) {
    std::vector<Run> raw;
    for (const Run& column : columns)
        append(raw, column);
    if (!raw.empty() && raw.back().kind == Kind::Clear)
        raw.pop_back();
    if (!raw.empty() && raw.front().kind == Kind::Clear)
        raw.erase(raw.begin());
    if (raw.size() <= 1)
        return raw;
    std::vector<Run> runs;
    for (Run run : raw) {
        if (run.kind != Kind::Blended && run.right - run.left < BlitParts::kLeastRun)
            run.kind = Kind::Blended;
        append(runs, run);
    }
    std::erase_if(runs, [](const Run& run) { return run.kind == Kind::Clear; });
    return runs;
}

// Grows the part of the band above with the same columns and alpha, or adds one.
void add(std::vector<BlitParts::Part>& parts, const SDL_Rect& rect, Uint8 alpha) {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if (it->alpha == alpha && it->rect.x == rect.x && it->rect.w == rect.w &&
            it->rect.y + it->rect.h == rect.y) {
            it->rect.h += rect.h;
            return;
        }
    parts.push_back(BlitParts::Part{rect, alpha});
}

} // namespace

std::vector<BlitParts::Part> BlitParts::of(const SDL_Surface& rgba, bool byColour) {
    std::vector<Part> parts;
    for (int top = 0; top < rgba.h; top += kBandRows) {
        const int rows = std::min(kBandRows, rgba.h - top);
        for (const Run& run : runsOf(columnsOf(rgba, top, rows, byColour)))
            add(parts, SDL_Rect{run.left, top, run.right - run.left, rows},
                run.kind == Kind::Even ? run.alpha : Uint8{0});
    }
    return parts;
}

} // namespace engine::sdl
