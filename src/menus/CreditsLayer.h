#pragma once

#include "menus/MenuLayer.h"

class MyScrollView;

// The credits text scrolling under its title, with the maker's logo below.
class CreditsLayer : public MenuLayer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<CreditsLayer> create();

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
