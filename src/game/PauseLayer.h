#pragma once

#include "engine/Layer.h"

#include <functional>

class CatchAllLayer;
class MyButton;
class MySprite;

// The side panel that moves in from the left over a dimmed screen: the effects and music toggles,
// which it handles itself, and a column of action buttons whose number it reports to its owner.
// The owner keeps one panel for its lifetime; every Show builds the content anew.
class PauseLayer : public engine::Layer {
public:
    using Handler = std::function<void(engine::Node* sender, int* number)>;

    // The numbers reported to the owner.
    static constexpr int kSave = 4;
    static constexpr int kMainMenu = 6;
    static constexpr int kHelp = 7;

    static engine::Ptr<PauseLayer> create(Handler handler);
    template <class T>
    static engine::Ptr<PauseLayer> create(T* target, void (T::*selector)(engine::Node*, int*)) {
        return create(
            [target, selector](engine::Node* sender, int* number) { (target->*selector)(sender, number); });
    }

    // withSave puts "Save" at the top of the column.
    void Show(bool withSave);
    void Hide();
    static void fadeCallback(engine::Node* node);
    void menuCallback(engine::Ref* sender);

    // "Help" is offered only by owners that have something to show for it.
    void SetHelpShown(bool shown) { helpShown = shown; }

    bool isShowing = false;
    float panelWidth = 0;

    engine::Node* getPanel() const { return panel.get(); }
    CatchAllLayer* getCatchAll() const { return catchAll.get(); }
    MySprite* getResumeSprite() const { return resumeSprite.get(); }
    MyButton* getMusicButton() const { return musicButton.get(); }
    MyButton* getSfxButton() const { return sfxButton.get(); }
    MyButton* getSaveButton() const { return saveButton.get(); }
    MyButton* getMainMenuButton() const { return mainMenuButton.get(); }
    MyButton* getHelpButton() const { return helpButton.get(); }

    static constexpr float kSlideSeconds = 0.2f;
    static constexpr unsigned char kDimmedBackdrop = 150;

private:
    void ShowBanner() const;
    void AddBackground(float height);
    engine::Ptr<MyButton> AddToggle(const std::string& icon, bool on, float x, float y);
    engine::Ptr<MyButton> AddAction(const std::string& icon, const std::string& text, float x, float y);
    void Report(int number);

    Handler handler;
    bool helpShown = true;
    engine::Ptr<CatchAllLayer> catchAll;
    engine::Ptr<engine::Layer> panel;
    engine::Ptr<MySprite> resumeSprite;
    engine::Ptr<MyButton> musicButton, sfxButton, saveButton, mainMenuButton, helpButton;
};
