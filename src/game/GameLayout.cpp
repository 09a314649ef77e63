#include "game/GameLayout.h"

#include "frame/FrameGlobals.h"

GameLayout GameLayout::ForScreen() {
    return Compute(Width, Height, MyScale, MyScaleFull, DimensionSmall + 10 * MyScale, IsPortrait);
}

GameLayout GameLayout::Compute(float width, float height, float s, float S, float side, bool portrait) {
    return portrait ? Portrait(width, height, s, S, side) : Landscape(width, height, s, S, side);
}

engine::Vec2 GameLayout::at(const std::string& name) const {
    auto found = points.find(name);
    return found == points.end() ? engine::Vec2() : found->second;
}

void GameLayout::put(const std::string& name, float x, float yFromTop, float H) {
    points[name] = engine::Vec2(x, H - yFromTop);
}

// A column of four bands, title, status, board and buttons, with the spare height spread between
// them: 20 % above the title, 5 % under it, 35 % above the board and 40 % under it.
GameLayout GameLayout::Portrait(float W, float H, float s, float /*S*/, float side) {
    GameLayout l;
    l.portrait = true;
    const float f = H - 180 * s - 130 * s - side - 260 * s;
    const float T = 90 * s + 0.2f * f;
    const float R = 155 * s + T + 0.05f * f;
    const float B = (130 * s + side) / 2 + R + 0.35f * f;
    const float U = (side + 260 * s) / 2 + B + 0.4f * f;
    l.boardRect = engine::Rect((W - side) / 2, B - side / 2, side, side);
    // The title row is centred on the window: pinned to the left at 510 units it sat in the left
    // half of any phone wider than 1020 units, with the right half of the row empty.
    l.put("level", W / 2, T, H);
    l.put("level_no", W / 2 - 190 * s, T, H);
    l.put("level_pack", W / 2 + 190 * s, T, H);
    l.put("prev", W / 2 - 430 * s, T, H);
    l.put("next", W / 2 + 430 * s, T, H);
    l.put("stats", W / 2, R, H);
    const float left = W / 2 - 555 * s;
    l.backButton = engine::Vec2(left, H - U);
    l.put("facebook", left + 260 * s, U, H);
    l.put("undo", left + 480 * s, U, H);
    l.put("reset", left + 700 * s, U, H);
    l.put("hint", left + 1025 * s, U, H);
    l.bandCentre = engine::Vec2(W / 2 + 5 * s, H - U);
    l.bandSize = engine::Size(1400 * s, 260 * s);
    l.statsCentre = engine::Vec2(W / 2, H - R);
    l.statsSize = engine::Size(W + 60 * s, 130 * s);
    return l;
}

// A panel on the left holds title, status and buttons; the board fills the height on its right.
GameLayout GameLayout::Landscape(float W, float H, float s, float S, float side) {
    GameLayout l;
    l.portrait = false;
    const float f = H - 1040 * s;
    const float T = 140 * s + 0.25f * f;
    const float R = 340 * s + T + 0.15f * f;
    const float U = 290 * s + R + 40 * S;
    const float V = 180 * s + U + 20 * S + 0.2f * f;
    const float g = W / H > 1.5f ? 60 * s : 20 * s;
    const float m = (W - 618 * s - g - side) / 2;
    const float panelLeft = m + 10 * s;
    const float px = panelLeft + 618 * s / 2;
    l.boardRect = engine::Rect(panelLeft + 618 * s + g, -5 * s, side, side);
    l.put("level", px, T, H);
    l.put("level_no", px, T - 32 * s, H);
    l.put("level_pack", px, T + 48 * s, H);
    l.put("prev", px - 260 * s, T, H);
    l.put("next", px + 260 * s, T, H);
    l.put("stats", px, R, H);
    l.put("facebook", px - 200 * s, U, H);
    l.put("undo", px, U, H);
    l.put("reset", px + 200 * s, U, H);
    l.put("hint", px + 115 * s, V, H);
    l.backButton = engine::Vec2(px - 200 * s, H - V);
    const float statsTop = R - 200 * s;
    const float statsBottom = U + 90 * s + 50 * S;
    l.statsCentre = engine::Vec2(px, H - (statsTop + statsBottom) / 2);
    l.statsSize = engine::Size(618 * s, statsBottom - statsTop);
    return l;
}
