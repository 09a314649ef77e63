#pragma once

#include "engine/Layer.h"
#include "widgets/DialogType.h"
#include "widgets/SenderCallback.h"

#include <string>
#include <vector>

class CatchAllLayer;
class MyButton;
class MySprite;

// The game's modal message box: a framed panel with an optional title, a text, a row or column of
// buttons and an optional close button, over a darkened backdrop that swallows every other touch.
// A screen keeps one and reuses it; the answer goes to the screen's handler with the dialog as the
// sender, and the screen reads clickedNo and DialogCurrent.
class DialogLayer : public engine::Layer {
public:
    static engine::Ptr<DialogLayer> create(SenderCallback handler);
    template <class T> static engine::Ptr<DialogLayer> create(T* target, void (T::*selector)(engine::Ref*)) {
        return create(BindSender(target, selector));
    }

    // buttons: text-table keys separated by "|"; the i-th is button i. A dialog still showing is
    // taken down first, without telling the owner.
    void Show(DialogType type, const std::string& title, const std::string& text, const std::string& buttons,
              bool closeButton, bool vertical);
    // Replaces the text of the dialog showing (a key or the text itself) and lays it out again in
    // place, without the entrance: for a dialog whose message completes after it opened.
    void SetText(const std::string& text);
    engine::Ptr<MyButton> GetButton(const std::string& key, float x, float y, int index, bool wide);
    void menuCallback(engine::Ref* sender);
    void SetClickedNo(int n);
    // Takes the dialog down without telling the owner.
    void Hide();
    // Shows the rating prompt on the given dialog when it is due.
    static void CheckRateApp(DialogLayer* dialog);

    int clickedNo = 0;
    bool isShowing = false;

    CatchAllLayer* getCatchAll() const { return catchAll.get(); }
    MySprite* getCloseSprite() const { return closeSprite.get(); }
    engine::Node* getFrame() const { return frame.get(); }
    engine::Node* getTitleLabel() const { return titleLabel.get(); }
    engine::Node* getTextLabel() const { return textLabel.get(); }
    const std::vector<engine::Ptr<MyButton>>& getButtons() const { return buttonList; }
    float getButtonWidth() const { return buttonWidth; }
    float getButtonHeight() const { return buttonHeight; }
    float getFrameWidth() const { return frameWidth; }
    float getFrameHeight() const { return frameHeight; }

    static constexpr float kEntranceSeconds = 0.15f;
    static constexpr std::uint8_t kDimmedBackdrop = 100;

private:
    // What Show was given, kept for SetText.
    struct Content {
        std::string title, text, buttons;
        bool closeButton = false, vertical = false;
    };

    void Build(bool withEntrance);
    void placeButtons(const std::vector<std::string>& keys, float buttonsY, float buttonsBlock, bool vertical,
                      bool wide);
    void enter(engine::Node* element);

    SenderCallback handler;
    Content shown;
    bool entering = true;
    engine::Ptr<CatchAllLayer> catchAll;
    engine::Ptr<MySprite> closeSprite;
    engine::Ptr<engine::Node> frame, titleLabel, textLabel;
    std::vector<engine::Ptr<MyButton>> buttonList;
    float buttonWidth = 0, buttonHeight = 0;
    float frameWidth = 0, frameHeight = 0;
};
