#pragma once

#include "catalogue/MyAchievement.h"
#include "menus/MenuLayer.h"

class MyScrollView;

// The list of every achievement as tiles under a title, achieved ones bright, the others faded.
// Its tile routine is shared with the achievement pop-up.
class AchievementsLayer : public MenuLayer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<AchievementsLayer> create();

    // A tile of width x height window pixels centred at `position`, added to parent and returned;
    // drawn as the game screen's pop-up draws it.
    static engine::Ptr<engine::Node> AddAchievement(const MyAchievement* achievement, engine::Node* parent,
                                                    engine::Vec2 position, float width, float height,
                                                    bool unused = false);

    void menuCallback(engine::Ref* sender);
    void keyBackClicked() override;

    MyScrollView* getScrollView() const { return scrollView.get(); }
    engine::Node* getBackButton() const { return backButton.get(); }


protected:
    void build() override;

private:
    engine::Ptr<MyScrollView> scrollView;
    engine::Ptr<engine::Node> backButton;
};
