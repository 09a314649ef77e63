#pragma once

#include "catalogue/MyLevelGroup.h"
#include "engine/Rect.h"
#include "menus/MenuLayer.h"

class PageScrollLayer;
class PageScrollProgress;

// The levels of one pack as pages of 30 numbered buttons (not played, solved, perfect or locked),
// swiped sideways with dots under them. A tap on an open level starts the game screen on it; the page
// it was chosen from is remembered for the way back.
class SelectLevelLayer : public MenuLayer {
public:
    static engine::Ptr<engine::Scene> scene(MyLevelGroup* group);

    void initGroup(MyLevelGroup* group);
    void menuCallback(engine::Ref* sender);
    void keyBackClicked() override;

    MyLevelGroup* getGroup() const { return group; }
    PageScrollLayer* getScrollLayer() const { return scrollLayer.get(); }
    PageScrollProgress* getProgressDots() const { return progressDots.get(); }
    engine::Node* getBackButton() const { return backButton.get(); }
    const engine::Rect& getGridRect() const { return gridRect; }

    static constexpr int LevelsPerPage = MyLevelGroup::LevelsPerPage;

protected:
    void build() override;

private:
    engine::Ptr<engine::Layer> buildPage(const MyLevelPage& page, int& levelNo, int maxUnlocked, int columns,
                                         int rows, float shrink);
    void addLevelButton(engine::Layer* page, int levelNo, bool open, engine::Vec2 position, float scale);
    // The scale that fits a level number of the given size onto a button of the given size.
    static float numberScale(engine::Size number, engine::Size button);
    void addBanner();

    MyLevelGroup* group = nullptr;
    float gridWidth = 0, gridHeight = 0;
    engine::Rect gridRect;
    engine::Ptr<engine::Node> backButton;
    engine::Ptr<PageScrollLayer> scrollLayer;
    engine::Ptr<PageScrollProgress> progressDots;
};
