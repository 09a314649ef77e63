#pragma once

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "menus/MyTimePeriod.h"

#include <vector>

class CatchAllLayer;
class MyButton;
class SliderControl;

// The time trial's set-up: the board size (a button that opens a slider for 5 to 9) and one line
// per duration with the best result for that size; tapping a duration starts the run. Its root
// holds the three containers the sideways change from the pack selection moves: background,
// content and a fixed top layer with the back button.
class TimeTrialLayer : public engine::Layer {
public:
    static constexpr int MinBoardSize = 5, MaxBoardSize = 9;

    static engine::Ptr<engine::Scene> scene();

    TimeTrialLayer();

    // Builds every child for the current metrics; again after a rotation.
    void init();
    void AddMenu();
    void SetButtons();
    void menuCallback(engine::Ref* sender);
    void keyBackClicked() override;
    void orientationChanged();
    void onEnter() override;
    void onExit() override;

    // Whether the slider panel is open.
    bool IsSliderOpen() const;

    std::vector<MyTimePeriod> periods;
    float top = 0;
    engine::Ptr<engine::Layer> backgroundLayer, contentLayer, topLayer;
    engine::Ptr<MyButton> sizeButton;
    engine::Ptr<CatchAllLayer> catchAll;
    engine::Ptr<SliderControl> slider;
    engine::Ptr<engine::Menu> menu;
    engine::Ptr<MyButton> backButton;

private:
    void AddTitle();
    void AddSizeChoice();
    void ShowSlider(bool open);
    void StartRun(int periodIndex);
};
