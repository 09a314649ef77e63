#include "engine/sdl/RectCopy.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::sdl {
namespace {

// How far a corner may sit from the rectangle that replaces the quad; well under what a pixel shows.
constexpr double kPixelSlack = 0.05;
constexpr double kTexelSlack = 1e-3;
// Within this of a quarter turn the angle becomes exact, which SDL turns by moving pixels, not
// resampling them.
constexpr double kQuarterTurnSlack = 1e-3;

struct Point {
    double x, y;
};

Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
double length(Point a) {
    return std::sqrt(dot(a, a));
}

bool wholeTexel(double value, int& out) {
    const double rounded = std::round(value);
    if (std::fabs(value - rounded) > kTexelSlack)
        return false;
    out = static_cast<int>(rounded);
    return true;
}

// Degrees in [0, 360), quarter turns made exact.
double normalisedAngle(double degrees) {
    const double quarter = std::round(degrees / 90.0) * 90.0;
    if (std::fabs(degrees - quarter) < kQuarterTurnSlack)
        degrees = quarter;
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

bool isQuarterTurn(double degrees) {
    return std::fmod(degrees, 90.0) == 0.0;
}

struct Corners {
    Point position[4];
    Point texel[4];
};

// A mirrored quad is the same rectangle seen from behind: swapping its left and right corners gives
// an upright one whose texture runs the other way.
void faceForward(Corners& c) {
    if (cross(minus(c.position[1], c.position[0]), minus(c.position[0], c.position[3])) >= 0)
        return;
    std::swap(c.position[0], c.position[1]);
    std::swap(c.position[2], c.position[3]);
    std::swap(c.texel[0], c.texel[1]);
    std::swap(c.texel[2], c.texel[3]);
}

// Source rectangle and flips, if the texture coordinates outline a rectangle of whole texels inside
// the texture.
bool textureRect(const Corners& c, int textureWidth, int textureHeight, SDL_Rect& source, int& flip) {
    int x[4], y[4];
    for (int i = 0; i < 4; ++i)
        if (!wholeTexel(c.texel[i].x, x[i]) || !wholeTexel(c.texel[i].y, y[i]))
            return false;
    if (y[0] != y[1] || y[2] != y[3] || x[0] != x[3] || x[1] != x[2])
        return false;
    const int left = x[3], right = x[1], top = y[3], bottom = y[0];
    source = SDL_Rect{std::min(left, right), std::min(top, bottom), std::abs(right - left),
                      std::abs(bottom - top)};
    if (source.w == 0 || source.h == 0 || source.x < 0 || source.y < 0 ||
        source.x + source.w > textureWidth || source.y + source.h > textureHeight)
        return false;
    flip = (left > right ? SDL_FLIP_HORIZONTAL : 0) | (top > bottom ? SDL_FLIP_VERTICAL : 0);
    return true;
}

// Where the rectangle goes before the turn, in whole pixels, and the turn's centre within it.
void place(RectCopy& copy, Point centre, double width, double height) {
    if (!isQuarterTurn(copy.angle)) {
        const double x = std::round(centre.x - width / 2), y = std::round(centre.y - height / 2);
        copy.destination = SDL_FRect{static_cast<float>(x), static_cast<float>(y),
                                     static_cast<float>(std::round(centre.x + width / 2) - x),
                                     static_cast<float>(std::round(centre.y + height / 2) - y)};
        copy.centre = SDL_FPoint{copy.destination.w / 2, copy.destination.h / 2};
        return;
    }
    // A half turn is both flips; three quarters are one quarter and both flips.
    if (copy.angle >= 180) {
        copy.angle -= 180;
        copy.flip = static_cast<SDL_RendererFlip>(copy.flip ^ (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    }
    // The output box gets rounded edges, so that pieces laid side by side meet without gap or overlap.
    const bool turned = copy.angle == 90;
    const double boxW = turned ? height : width, boxH = turned ? width : height;
    const int x0 = static_cast<int>(std::round(centre.x - boxW / 2)),
              x1 = static_cast<int>(std::round(centre.x + boxW / 2));
    const int y0 = static_cast<int>(std::round(centre.y - boxH / 2)),
              y1 = static_cast<int>(std::round(centre.y + boxH / 2));
    if (!turned) {
        copy.destination = SDL_FRect{static_cast<float>(x0), static_cast<float>(y0),
                                     static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
        copy.centre = SDL_FPoint{0, 0};
        return;
    }
    // SDL turns about a whole pixel: turning a w x h rectangle a quarter about (k, k) puts its left
    // edge 2k - h from the rectangle's own.
    const int w = y1 - y0, h = x1 - x0, k = h / 2;
    copy.destination = SDL_FRect{static_cast<float>(x0 + h - 2 * k), static_cast<float>(y0),
                                 static_cast<float>(w), static_cast<float>(h)};
    copy.centre = SDL_FPoint{static_cast<float>(k), static_cast<float>(k)};
}

} // namespace

std::optional<RectCopy> RectCopy::fromQuad(const SDL_Vertex* corners, int textureWidth, int textureHeight) {
    Corners c;
    for (int i = 0; i < 4; ++i) {
        c.position[i] = {corners[i].position.x, corners[i].position.y};
        c.texel[i] = {static_cast<double>(corners[i].tex_coord.x) * textureWidth,
                      static_cast<double>(corners[i].tex_coord.y) * textureHeight};
    }
    faceForward(c);
    const Point across = minus(c.position[1], c.position[0]);
    const Point down = minus(c.position[0], c.position[3]);
    const double width = length(across), height = length(down);
    if (width < kPixelSlack || height < kPixelSlack)
        return std::nullopt;
    if (length(minus(plus(c.position[3], across), c.position[2])) > kPixelSlack ||
        std::fabs(dot(across, down)) > kPixelSlack * std::min(width, height))
        return std::nullopt;

    RectCopy copy;
    int flip = 0;
    if (!textureRect(c, textureWidth, textureHeight, copy.source, flip))
        return std::nullopt;
    copy.flip = static_cast<SDL_RendererFlip>(flip);
    copy.angle = normalisedAngle(std::atan2(across.y, across.x) * 180.0 / M_PI);
    place(copy, Point{(c.position[0].x + c.position[2].x) / 2, (c.position[0].y + c.position[2].y) / 2},
          width, height);
    copy.color = corners[0].color;
    return copy;
}

} // namespace engine::sdl
