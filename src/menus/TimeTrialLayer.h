#pragma once

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "menus/MenuLayer.h"
#include "menus/MyTimePeriod.h"

#include <vector>

class CatchAllLayer;
class MyButton;
class SliderControl;

// The time trial's set-up: the board size (a button that opens a slider for 5 to 9) and one line
// per duration with the best result for that size; tapping a duration starts the run. Its root
// holds the three containers the sideways change from the pack selection moves: background,
// content and a fixed top layer with the back button.
class TimeTrialLayer : public MenuLayer {
public:
    static constexpr int MinBoardSize = 5, MaxBoardSize = 9;

    static engine::Ptr<engine::Scene> scene();

    TimeTrialLayer();

    void AddMenu();
    void SetButtons();
    void menuCallback(engine::Ref* sender);
    void keyBackClicked() override;

    // Whether the slider panel is open.
    bool IsSliderOpen() const;

    std::vector<MyTimePeriod> periods;
    float top = 0;
    engine::Ptr<MyButton> sizeButton;
    engine::Ptr<CatchAllLayer> catchAll;
    engine::Ptr<SliderControl> slider;
    engine::Ptr<engine::Menu> menu;
    engine::Ptr<MyButton> backButton;

protected:
    void build() override;

private:
    void AddTitle();
    void AddSizeChoice();
    void ShowSlider(bool open);
    void StartRun(int periodIndex);
};
