/*
 * Builds the settings screen and carries out what its buttons ask for. build places three text
 * buttons, two toggles, a dialog and a back button, all of which report to menuCallback.
 * Preferences hold the state: the toggles and the label text are set from them, and a press writes
 * the new value back through TarnoUtil. The dialog serves both the reset question and later
 * notices, so its answers have to be told apart.
 */
#include "menus/SettingsLayer.h"

#include "catalogue/MyLevel.h"
#include "engine/Scene.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "menus/MenuActions.h"
#include "menus/MenuLayout.h"
#include "menus/StorePageNotice.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/WidgetGlobals.h"
#include "widgets/WidgetUtil.h"

using engine::Ptr;
using engine::Vec2;

namespace {

// These values are indexes into buttons and must match the order of texts in build.
enum TextButton { FlowLabels = 0, ResetProgress = 1, Review = 2 };

std::string flowLabelsText() {
    return std::string("Ball Labels: ") + (TarnoUtil::GetPrefBool("show_flow_labels", false) ? "On" : "Off");
}

} // namespace

Ptr<engine::Scene> SettingsLayer::scene() {
    return sceneOf<SettingsLayer>(SceneNo::Settings);
}

Ptr<SettingsLayer> SettingsLayer::create() {
    return created<SettingsLayer>();
}

// In portrait the returned height pushes the content down; in landscape the banner lies at the
// bottom and nothing moves. With Density 2 and Width 1080 the banner is 640 by 100 and starts at x
// = 220.
float SettingsLayer::showBanner() {
    int w = static_cast<int>(Density * 320);
    int h = static_cast<int>(Density * 50);
    int x = static_cast<int>((Width - w) / 2);
    if (IsPortrait) {
        TarnoUtil::ShowAd(x, 0, 0);
        return static_cast<float>(h);
    }
    TarnoUtil::ShowAd(x, static_cast<int>(Height - h), 1);
    return 0;
}

void SettingsLayer::build() {
    float s = MyScale, c = Width / 2;
    float a = showBanner();
    addChild(BackgroundLayer::create(), 0);
    // Centred in portrait: 100 units left of the middle it stood off-centre over the centred buttons.
    Vec2 titleAt = IsPortrait ? Vec2(c, Height - (260 * s + a)) : Vec2(550 * s, Height - 260 * s);
    Vec2 sfxAt = IsPortrait ? Vec2(c - 140 * s, Height - (580 * s + a)) : Vec2(1450 * s, Height - 970 * s);
    Vec2 musicAt = IsPortrait ? Vec2(c + 140 * s, Height - (580 * s + a)) : Vec2(1730 * s, Height - 970 * s);
    Vec2 firstAt = IsPortrait ? Vec2(c, Height - (940 * s + a)) : Vec2(660 * s, Height - 500 * s);

    MenuLayout::AddTitle(this, "SETTINGS", 280 * s, titleAt);

    // SetButtons and menuCallback index this list from 0, so buttons left from an earlier build
    // would be taken for the new ones.
    buttons.clear();
    // The button needs a text from the start to have a label that SetButtons can change.
    const std::string texts[] = {flowLabelsText(), "Reset Progress", "Review Veloop"};
    for (int i = 0; i < 3; ++i) {
        Ptr<MyButton> button = MyButton::create(
            this, &SettingsLayer::menuCallback,
            i == ResetProgress ? "button_rectangle_red.png" : "button_rectangle.png",
            engine::Color3B::white(), "", texts[i], MyFonts[0], 75, 1000 * s, 260 * s, -1, false);
        button->setPosition(firstAt.x, firstAt.y - i * 235 * s);
        button->setTag(i);
        addChild(button, 0);
        buttons.push_back(button);
    }
    sfxToggle = makeToggle("sfx.png", "play_sfx", sfxAt);
    musicToggle = makeToggle("music.png", "play_music", musicAt);

    // Sets the order in which the buttons grow in. Portrait appends the text buttons after the
    // toggles; landscape inserts each before the last two entries, so the toggles come last.
    // Either way the five start between 0.3 and 0.5, in steps of 0.05.
    std::vector<MyButton*> order = {sfxToggle.get(), musicToggle.get()};
    for (const Ptr<MyButton>& button : buttons) {
        order.insert(IsPortrait ? order.end() : order.end() - 2, button.get());
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        MenuActions::GrowIn(order[i], 0.3f + 0.05f * i, s);
    }

    dialog = DialogLayer::create(this, &SettingsLayer::menuCallback);
    addChild(dialog, 0);
    Ptr<MyButton> back = WidgetUtil::CreateBtnPrevScreen(this, &SettingsLayer::menuCallback, false);
    backButton = back;
    addChild(back, 100);
    setKeypadEnabled(true);
    SetButtons();
}

Ptr<MyButton> SettingsLayer::makeToggle(const char* icon, const char* preference, Vec2 position) {
    Ptr<MyButton> toggle =
        MyButton::create(this, &SettingsLayer::menuCallback, "button_red.png|button_green.png",
                         engine::Color3B::white(), icon, "", "", 0, 0, 0, -1, false);
    // Sound and music count as on until a preference says otherwise.
    toggle->setSelected(TarnoUtil::GetPrefBool(preference, true));
    toggle->setPosition(position);
    addChild(toggle, 0);
    return toggle;
}

// The banner is not a child of this layer, so it has to be taken down explicitly.
void SettingsLayer::onExit() {
    TarnoUtil::HideAd();
    MenuLayer::onExit();
}

void SettingsLayer::SetButtons() {
    buttons[FlowLabels]->SetText(flowLabelsText());
}

// While the dialog is showing, the key does not leave the screen.
void SettingsLayer::keyBackClicked() {
    if (dialog && dialog->isShowing) {
        return;
    }
    goBack();
}

// Flips the button first and hands its new state to apply, so the picture and the setting cannot
// drift apart.
void SettingsLayer::toggle(MyButton* button, void (*apply)(bool)) {
    button->setSelected(!button->isSelected());
    apply(button->isSelected());
}

void SettingsLayer::menuCallback(engine::Ref* sender) {
    if (sender == backButton.get()) {
        TarnoUtil::PrevScene(1);
    } else if (sender == sfxToggle.get()) {
        toggle(sfxToggle.get(), &TarnoUtil::SetSFX);
    } else if (sender == musicToggle.get()) {
        toggle(musicToggle.get(), &TarnoUtil::SetMusic);
    } else if (sender == dialog.get()) {
        // Both checks are needed. clickedNo 0 is the first choice, msg_yes, but it could equally
        // be the single msg_ok of a notice; DialogCurrent limits the reset to the reset question.
        if (DialogCurrent == DialogResetProgress && dialog->clickedNo == 0) {
            MyLevel::ResetProgress();
            MyLevel::ResetAchievements();
            dialog->Show(DialogProgressReset, "", "msg_progress_reset", "msg_ok", false, false);
        }
    } else if (sender == buttons[FlowLabels].get()) {
        // An unset preference reads as false, so the first press writes true. SetButtons then
        // reads the stored value back for the label.
        TarnoUtil::SetPrefBool("show_flow_labels", !TarnoUtil::GetPrefBool("show_flow_labels", false));
        SetButtons();
    } else if (sender == buttons[ResetProgress].get()) {
        dialog->Show(DialogResetProgress, "msg_reset_progress", "msg_reset_progress_text", "msg_yes|msg_no",
                     false, false);
    } else if (sender == buttons[Review].get()) {
        StorePageNotice::OpenStorePage(dialog.get());
    }
}
