/*
 * Builds one achievement tile: a stretched background with a title and a description, added to the
 * given parent. The background is sized in the units of its asset, while the texts hang on a
 * holder node that cancels the tile's scale. An achievement not yet earned gets a faded background
 * and faded texts.
 */
#include "game/AchievementTile.h"

#include "catalogue/MyAchievement.h"
#include "engine/BitmapFontLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kTitleFont = "fonts/amaranth_bold_shadow.fnt";
constexpr const char* kTextFont = "fonts/amaranth_regular_shadow.fnt";
constexpr engine::Color3B kTitleColour{255, 255, 100};

Ptr<engine::BitmapFontLabel> TileText(const std::string& text, const char* font, Vec2 at, bool achieved) {
    Ptr<engine::BitmapFontLabel> label =
        engine::BitmapFontLabel::create(text, font, 0, engine::TextHAlignment::Left);
    label->setScale(0.6f * MyScale);
    // Anchored at the middle of its left edge, so longer text grows to the right and the start
    // stays in line.
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(at);
    if (!achieved)
        label->setOpacity(AchievementTile::kFadedText);
    return label;
}

} // namespace

Ptr<engine::NineSliceSprite> AchievementTile::Add(const MyAchievement& achievement, engine::Node* parent,
                                                  Vec2 position, float width, float height) {
    const float s = MyScale;
    Ptr<engine::NineSliceSprite> tile = TarnoUtil::GetScaled9Sprite("button_rectangle.png", s, false, false);
    // Without a sprite the result is null; without a parent it is the bare tile, neither sized nor
    // given texts.
    if (!tile || !parent)
        return tile;
    const float a = TarnoUtil::GetScaleAdj(s);
    // Converts window pixels to asset units: with s = 0.5 and a = 1, a width of 600 asks for 1200.
    // This has to precede the reading of the content size below.
    tile->setPreferredSize(engine::Size(a * width / s, a * height / s));
    tile->setPosition(position);
    if (!achievement.achieved)
        tile->setOpacity(kFadedBackground);
    parent->addChild(tile, 0);

    // Undoes the tile's asset scale, so the texts are placed in window pixels from the middle of
    // the tile's left edge.
    Ptr<engine::Node> holder = engine::Node::create();
    // A tile scale of 0.5 gives the holder 2, so the two cancel out; a scale of 0 would divide by
    // zero and falls back to 1.
    holder->setScale(tile->getScaleX() != 0 ? 1 / tile->getScaleX() : 1);
    holder->setAnchorPoint(Vec2(0, 0));
    // Still in the tile's own units, as the holder's scale affects only its children.
    holder->setPosition(0, tile->getContentSize().height / 2);
    tile->addChild(holder);

    // The title sits 33 * s above the middle line and the description as far below it: 16.5 pixels
    // each at s = 0.5.
    Ptr<engine::BitmapFontLabel> title =
        TileText(achievement.title, kTitleFont, Vec2(110 * s, 33 * s), achievement.achieved);
    title->setColor(kTitleColour);
    holder->addChild(title);
    holder->addChild(
        TileText(achievement.description, kTextFont, Vec2(120 * s, -33 * s), achievement.achieved));
    return tile;
}
