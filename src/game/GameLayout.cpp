#include "game/GameLayout.h"

#include "frame/FrameGlobals.h"

#include <algorithm>

GameLayout GameLayout::ForScreen() {
    return Compute(Width, Height, MyScale, MyScaleFull, BoardSide(DimensionSmall, MyScale), IsPortrait);
}

// The board's outline is drawn 1.11 times as wide as its rectangle: at the full side it ran past the
// window's short sides, its rounded corners cut off. The board gives way just enough to keep it whole.
float GameLayout::BoardSide(float smallDimension, float s) {
    const float fullSide = smallDimension + 10 * s;
    const float framedSide = (smallDimension - 2 * EdgeGap * s) / OutlineFactor;
    return std::min(fullSide, framedSide);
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
    // The row is 1335 units from the back button's left edge to the hint button's right edge, as
    // wide as a 16:9 phone (1336 units) and 12 units off its centre: it moves left to stay on screen,
    // and the band behind it is no wider than the window.
    const float hintRight = W / 2 + 470 * s + PortraitHintWidth * s / 2;
    const float shift = std::min(0.0f, W - EdgeGap * s - hintRight);
    // Where even that leaves the back button off the left edge, the buttons left of reset close up.
    const float resetX = W / 2 + 145 * s + shift;
    const float minBackX = (EdgeGap + RoundButtonWidth / 2) * s;
    const float unsqueezedBackX = resetX - 700 * s;
    const float q = unsqueezedBackX >= minBackX ? 1.0f : (resetX - minBackX) / (700 * s);
    l.backButton = engine::Vec2(resetX - 700 * s * q, H - U);
    l.put("facebook", resetX - 440 * s * q, U, H);
    l.put("undo", resetX - 220 * s * q, U, H);
    l.put("reset", resetX, U, H);
    l.put("hint", resetX + 325 * s, U, H);
    l.hintSize = engine::Size(PortraitHintWidth * s, PortraitHintHeight * s);
    const bool bandFits = 1400 * s <= W;
    l.bandCentre = engine::Vec2(bandFits ? W / 2 + 5 * s : W / 2, H - U);
    l.bandSize = engine::Size(bandFits ? 1400 * s : W, 260 * s);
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
    l.boardRect = engine::Rect(panelLeft + 618 * s + g, (H - side) / 2, side, side);
    l.put("level", px, T, H);
    l.put("level_no", px, T - 32 * s, H);
    l.put("level_pack", px, T + 48 * s, H);
    // On 4:3 screens the panel is barely wider than its 618 units: the arrows and the hint button
    // are kept inside it, off the board.
    const float arrow = std::min(260 * s, 309 * s - ArrowWidth * s / 2);
    l.put("prev", px - arrow, T, H);
    l.put("next", px + arrow, T, H);
    l.put("stats", px, R, H);
    l.put("facebook", px - 200 * s, U, H);
    l.put("undo", px, U, H);
    l.put("reset", px + 200 * s, U, H);
    l.PlaceLandscapeBackAndHint(px, V, H, s);
    const float statsTop = R - 200 * s;
    const float statsBottom = U + 90 * s + 50 * S;
    l.statsCentre = engine::Vec2(px, H - (statsTop + statsBottom) / 2);
    l.statsSize = engine::Size(618 * s, statsBottom - statsTop);
    return l;
}

// The back button left of the hint button, both inside the panel: on 4:3 screens the panel is too
// narrow for both at their full widths, and the hint button gives way.
void GameLayout::PlaceLandscapeBackAndHint(float px, float V, float H, float s) {
    const float panelLeft = px - 309 * s + EdgeGap * s, panelRight = px + 309 * s - EdgeGap * s;
    const float gap = 10 * s, round = RoundButtonWidth * s;
    float hintWidth = LandscapeHintWidth * s;
    float hintX = std::min(px + 115 * s, panelRight - hintWidth / 2);
    float backX = std::min(px - 200 * s, hintX - hintWidth / 2 - gap - round / 2);
    if (backX - round / 2 < panelLeft) {
        backX = panelLeft + round / 2;
        hintWidth = panelRight - (backX + round / 2 + gap);
        hintX = panelRight - hintWidth / 2;
    }
    put("hint", hintX, V, H);
    backButton = engine::Vec2(backX, H - V);
    hintSize = engine::Size(hintWidth, LandscapeHintHeight * s);
}
