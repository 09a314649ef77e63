#pragma once

#include "catalogue/MyAchievement.h"
#include "engine/Layer.h"

#include <deque>

// The pop-up over the game screen: a tile drops in from the top edge, stays three seconds and goes
// back up. A pop-up asked for while another is on display waits for it to leave, so every notice
// is seen in full, one after another.
class AchievementLayer : public engine::Layer {
public:
    static engine::Ptr<AchievementLayer> create();

    // The achievement is copied: a notice built for the occasion may go before its tile does.
    void Show(const MyAchievement& achievement);
    // The tile on display has gone: clears the layer and brings in the next waiting one.
    void menuCallback(engine::Ref* sender);

    bool IsShowingTile() const { return getChildrenCount() > 0; }
    std::size_t WaitingCount() const { return waiting.size(); }

    static constexpr float kDropSeconds = 0.3f, kHoldSeconds = 3.0f, kLeaveSeconds = 0.3f;

private:
    void Present(const MyAchievement& achievement);

    std::deque<MyAchievement> waiting;
};
