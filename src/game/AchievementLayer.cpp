/*
 * Shows achievement tiles one at a time at the top of the window. Show either presents a tile at
 * once or queues it; the tile's action sequence ends in menuCallback, which empties the layer and
 * presents the next in line. Having children is what marks the layer as busy, so nothing else may
 * be added to it.
 */
#include "game/AchievementLayer.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseBackOut.h"
#include "engine/EaseOut.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "frame/FrameGlobals.h"
#include "game/AchievementTile.h"

using engine::Vec2;

namespace {

constexpr float kTileHeight = 290, kLeaveEaseRate = 1.5f;

} // namespace

engine::Ptr<AchievementLayer> AchievementLayer::create() {
    return engine::make<AchievementLayer>();
}

void AchievementLayer::Show(const MyAchievement& achievement) {
    // The queue is checked as well, so a new notice cannot overtake those already waiting.
    if (IsShowingTile() || !waiting.empty()) {
        waiting.push_back(achievement);
        return;
    }
    Present(achievement);
}

void AchievementLayer::Present(const MyAchievement& achievement) {
    const float s = MyScale;
    const float margin = IsPortrait ? 30 * s : 450 * s;
    const float half = kTileHeight * s / 2;
    // Half a tile beyond and half a tile inside the top edge: at MyScale 0.5 the height is 145, so
    // y runs from Height + 72.5 to Height - 72.5.
    const Vec2 above(Width / 2, Height + half), shown(Width / 2, Height - half);
    engine::Ptr<engine::NineSliceSprite> tile =
        AchievementTile::Add(achievement, this, above, Width - 2 * margin, kTileHeight * s);
    if (!tile)
        return;
    tile->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::MoveTo::create(kDropSeconds, shown)),
         engine::DelayTime::create(kHoldSeconds),
         engine::EaseOut::create(engine::MoveTo::create(kLeaveSeconds, above), kLeaveEaseRate),
         engine::CallFunc::create([this] { menuCallback(this); })}));
}

void AchievementLayer::menuCallback(engine::Ref*) {
    // Must come before Present, or the old tile would stay beneath the new one.
    removeAllChildren(true);
    if (waiting.empty())
        return;
    // Copied, since pop_front destroys the element that front refers to.
    MyAchievement next = waiting.front();
    waiting.pop_front();
    Present(next);
}
