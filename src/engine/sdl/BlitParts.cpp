#include "engine/sdl/BlitParts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::sdl {
namespace {

enum class Kind { Clear, Opaque, Blended };

struct Run {
    Kind kind;
    int left, right;
};

// Each column of the band [top, top + rows): clear in every row, opaque in every row, or neither.
std::vector<Kind> columnsOf(const SDL_Surface& rgba, int top, int rows, bool byColour) {
    const Uint32 shown = byColour ? ~Uint32{0} : Uint32{0xff} << 24; // RGBA32: alpha is the last byte
    std::vector<std::uint8_t> anyShown(static_cast<std::size_t>(rgba.w), 0);
    std::vector<std::uint8_t> allOpaque(static_cast<std::size_t>(rgba.w), byColour ? 0 : 1);
    for (int y = top; y < top + rows; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            Uint32 pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            pixel = SDL_SwapLE32(pixel);
            anyShown[x] |= (pixel & shown) != 0;
            allOpaque[x] &= (pixel >> 24) == 0xff;
        }
    }
    std::vector<Kind> columns(static_cast<std::size_t>(rgba.w));
    for (std::size_t x = 0; x < columns.size(); ++x)
        columns[x] = !anyShown[x] ? Kind::Clear : allOpaque[x] ? Kind::Opaque : Kind::Blended;
    return columns;
}

void append(std::vector<Run>& runs, Kind kind, int left, int right) {
    if (!runs.empty() && runs.back().kind == kind)
        runs.back().right = right;
    else
        runs.push_back(Run{kind, left, right});
}

// The band's runs of one kind of column without the clear ones at either end; with more than one,
// short clear and opaque runs are blended with their neighbours.
std::vector<Run> runsOf(const std::vector<Kind>& columns) {
    std::vector<Run> raw;
    for (int x = 0; x < static_cast<int>(columns.size()); ++x)
        append(raw, columns[static_cast<std::size_t>(x)], x, x + 1);
    if (!raw.empty() && raw.back().kind == Kind::Clear)
        raw.pop_back();
    if (!raw.empty() && raw.front().kind == Kind::Clear)
        raw.erase(raw.begin());
    if (raw.size() <= 1)
        return raw;
    std::vector<Run> runs;
    for (const Run& run : raw) {
        const bool apart = run.kind == Kind::Blended || run.right - run.left >= BlitParts::kLeastRun;
        append(runs, apart ? run.kind : Kind::Blended, run.left, run.right);
    }
    std::erase_if(runs, [](const Run& run) { return run.kind == Kind::Clear; });
    return runs;
}

// Grows the part of the band above with the same columns and kind, or adds one.
void add(std::vector<BlitParts::Part>& parts, const SDL_Rect& rect, bool opaque) {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if (it->opaque == opaque && it->rect.x == rect.x && it->rect.w == rect.w &&
            it->rect.y + it->rect.h == rect.y) {
            it->rect.h += rect.h;
            return;
        }
    parts.push_back(BlitParts::Part{rect, opaque});
}

} // namespace

std::vector<BlitParts::Part> BlitParts::of(const SDL_Surface& rgba, bool byColour) {
    std::vector<Part> parts;
    for (int top = 0; top < rgba.h; top += kBandRows) {
        const int rows = std::min(kBandRows, rgba.h - top);
        for (const Run& run : runsOf(columnsOf(rgba, top, rows, byColour)))
            add(parts, SDL_Rect{run.left, top, run.right - run.left, rows}, run.kind == Kind::Opaque);
    }
    return parts;
}

} // namespace engine::sdl
