#pragma once

#include "board/MyBoard.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <map>
#include <string>

// Where the game screen's elements sit for one window: computed from the window size and the scale
// factors, the same arrangement for any shape. Points are view coordinates (y upward); rectangles
// measure y downward from the top of the window, as the board expects.
struct GameLayout {
    // Every named place: "level", "level_no", "level_pack", "prev", "next", "stats", "facebook",
    // "undo", "reset", "hint".
    std::map<std::string, engine::Vec2> points;
    engine::Rect boardRect;
    engine::Vec2 backButton;
    engine::Size hintSize;
    // The status line's background, its centre in view coordinates and its size.
    engine::Vec2 statsCentre;
    engine::Size statsSize;
    // The button band's background (portrait only: zero size in landscape).
    engine::Vec2 bandCentre;
    engine::Size bandSize;
    bool portrait = true;

    // Sizes in units of the elements the places must keep apart.
    static constexpr float PortraitHintWidth = 420, PortraitHintHeight = 250;
    static constexpr float LandscapeHintWidth = 440, LandscapeHintHeight = 245;
    static constexpr float ArrowWidth = 150;
    static constexpr float RoundButtonWidth = 200;
    // The least room left between a button and the window's edge.
    static constexpr float EdgeGap = 5;
    // How much wider than the board's rectangle its outline is drawn.
    static constexpr float OutlineFactor = MyBoard::OutlineFactor;

    // The board's side for a window whose shorter side is smallDimension, its outline inside it.
    static float BoardSide(float smallDimension, float s);

    // s and S are the screen's layout and full scales; side the board's side in pixels.
    static GameLayout Compute(float width, float height, float s, float S, float side, bool portrait);
    // From the frame's current metrics.
    static GameLayout ForScreen();

    engine::Vec2 at(const std::string& name) const;

private:
    static GameLayout Portrait(float W, float H, float s, float S, float side);
    static GameLayout Landscape(float W, float H, float s, float S, float side);
    // Stores a point given with y measured from the top.
    void put(const std::string& name, float x, float yFromTop, float H);
    void PlaceLandscapeBackAndHint(float px, float V, float H, float s);
};
