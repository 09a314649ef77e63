#pragma once

#include <SDL.h>
#include <vector>

namespace engine::sdl {

// The parts of the output a frame paints again: a few rectangles that never overlap, so that each pixel
// is painted in one of them at most and a draw that lies wholly inside one lies outside the others.
// Rectangles that overlap are joined into the box around them; past kMostAreas the two whose box grows
// least are joined, since every area costs a pass over the frame's draws.
class RepaintAreas {
public:
    static constexpr std::size_t kMostAreas = 8;

    explicit RepaintAreas(SDL_Rect output) : output_(output) {}
    // Adds a rectangle, clipped to the output; empty ones are ignored. True when the areas grew.
    bool add(const SDL_Rect& rect);
    bool touches(const SDL_Rect& rect) const;
    // Whether one area holds the whole rectangle (it is painted unclipped by the areas).
    bool holds(const SDL_Rect& rect) const;
    bool empty() const { return areas_.empty(); }
    const std::vector<SDL_Rect>& areas() const { return areas_; }
    // Pixels painted again, over the output's.
    double share() const;

private:
    void joinOverlapping();
    void joinClosestPair();

    SDL_Rect output_;
    std::vector<SDL_Rect> areas_;
};

} // namespace engine::sdl
