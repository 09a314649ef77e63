#pragma once

#include "menus/MenuLayer.h"

#include <vector>

class DialogLayer;
class MyButton;

// Sound effects, music and flow labels switched at once and kept; the reset of all progress after
// a confirmation; the store page for a review. A banner is asked of the host while it is open.
class SettingsLayer : public MenuLayer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<SettingsLayer> create();

    void menuCallback(engine::Ref* sender);
    void SetButtons();
    void keyBackClicked() override;
    void onExit() override;

    const std::vector<engine::Ptr<MyButton>>& getButtons() const { return buttons; }
    MyButton* getSfxToggle() const { return sfxToggle.get(); }
    MyButton* getMusicToggle() const { return musicToggle.get(); }
    DialogLayer* getDialog() const { return dialog.get(); }
    engine::Node* getBackButton() const { return backButton.get(); }

protected:
    void build() override;

private:
    // The banner's height when it lies along the top edge, else 0.
    float showBanner();
    engine::Ptr<MyButton> makeToggle(const char* icon, const char* preference, engine::Vec2 position);
    void toggle(MyButton* button, void (*apply)(bool));

    std::vector<engine::Ptr<MyButton>> buttons;
    engine::Ptr<MyButton> sfxToggle, musicToggle;
    engine::Ptr<DialogLayer> dialog;
    engine::Ptr<engine::Node> backButton;
};
