#pragma once

#include "engine/ScrollView.h"

// The scroll view of the text panels: it takes the touches inside it ahead of the ordinary buttons
// and swallows them, and it does not coast: the text stays where the finger leaves it.
class MyScrollView : public engine::ScrollView {
public:
    static engine::Ptr<MyScrollView> create();
    MyScrollView();

    void onEnter() override;
    void onExit() override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    static constexpr int kTouchPriority = -1;

private:
    void stopSettling();
};
