/*
 * Lays out the time-trial set-up screen and turns its touches into a new board size or a started
 * run. build() adds the title, the size button, a hidden slider and the duration lines; from then
 * on the controls report to menuCallback, which tells them apart by the sender's pointer. The
 * chosen size lives in the global TimeTrialBoardSize, and both the button text and the record
 * lines are derived from it, so both are refreshed after a change. The slider, its backdrop and
 * the menu's enabled state are switched together by ShowSlider.
 */
#include "menus/TimeTrialLayer.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "engine/BitmapFontLabel.h"
#include "engine/MenuItemLabel.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/SceneNo.h"
#include "frame/TarnoUtil.h"
#include "game/GameLayer.h"
#include "menus/MenuGlobals.h"
#include "menus/MenuLayout.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyButton.h"
#include "widgets/SliderControl.h"
#include "widgets/WidgetUtil.h"

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kLineFont = "fonts/amaranth_regular_shadow.fnt";
constexpr engine::Color3B kRecordGrey{180, 180, 180};
constexpr std::uint8_t kBackdropOpacity = 100;
// The lines keep this much of the window free on the right.
constexpr float kEdgeMargin = 30;

Ptr<engine::BitmapFontLabel> LineLabel(const std::string& text) {
    return engine::BitmapFontLabel::create(text, kLineFont);
}

// Looks the key up with find, so a missing one gives an empty text and leaves MyStrings unchanged.
std::string Text(const std::string& key) {
    auto found = MyStrings.find(key);
    return found == MyStrings.end() ? std::string() : found->second;
}

} // namespace

Ptr<engine::Scene> TimeTrialLayer::scene() {
    return sceneOf<TimeTrialLayer>(SceneNo::TimeTrial);
}

// A period's position in this list becomes the tag of its menu items, and StartRun uses that tag
// to find the seconds again.
TimeTrialLayer::TimeTrialLayer()
    : periods{{30, "time_30"}, {60, "time_60"}, {120, "time_120"}, {240, "time_240"}} {}

void TimeTrialLayer::build() {
    // Comes first because the steps below add their nodes to contentLayer and topLayer.
    AddPushInContainers();

    const float s = MyScale;
    // Centres a block 1160 units high in the window and starts 120 units below its upper edge. At
    // scale 1 and height 1360 that is 120 + 100 = 220. The value is measured downwards, so
    // positions are written as Height minus it.
    top = 120 * s + (Height - 1160 * s) / 2;
    AddTitle();
    AddSizeChoice();
    // Forgets a menu from an earlier build, so that AddMenu does not try to remove it from
    // contentLayer.
    menu = nullptr;
    AddMenu();

    backButton = WidgetUtil::CreateBtnPrevScreen(this, &TimeTrialLayer::menuCallback, false);
    if (backButton)
        topLayer->addChild(backButton, 100);
    // The global size may be left from an earlier visit, so the button's initial 5x5 has to be
    // replaced.
    SetButtons();
    setKeypadEnabled(true);
}

void TimeTrialLayer::AddTitle() {
    const float s = MyScale;
    MenuLayout::AddTitle(contentLayer.get(), "TIME TRIAL", 280 * s, Vec2(Width / 2, Height - top));

    Ptr<engine::BitmapFontLabel> caption = LineLabel("Board Size");
    caption->setScale(s);
    caption->setPosition(Width / 2, Height - (top + 240 * s));
    contentLayer->addChild(caption);
}

void TimeTrialLayer::AddSizeChoice() {
    const float s = MyScale;
    // The text is set by SetButtons; a button made without one would have no label to set.
    sizeButton = MyButton::create(this, &TimeTrialLayer::menuCallback, "blank.png", engine::Color3B::white(),
                                  "arrow_down.png", "5x5", MyFonts.empty() ? std::string() : MyFonts[0],
                                  SizeAdjust * 98, 600 * s, 250 * s, -1, false);
    if (sizeButton) {
        sizeButton->setPosition(Width / 2, Height - (top + 380 * s));
        contentLayer->addChild(sizeButton);
    }

    // Order 100 puts the backdrop above the lines at 0 and below the slider at 101. Its callback
    // closes the slider.
    catchAll = CatchAllLayer::create(kBackdropOpacity, this, &TimeTrialLayer::menuCallback);
    if (catchAll) {
        catchAll->setVisible(false);
        contentLayer->addChild(catchAll, 100);
    }

    slider = SliderControl::SliderWithFiles("slider_track.png", "slider_knob.png", MinBoardSize, MaxBoardSize,
                                            TimeTrialBoardSize, this, &TimeTrialLayer::menuCallback);
    if (slider) {
        slider->setPosition(Width / 2, Height - (top + 640 * s));
        slider->SetValue(TimeTrialBoardSize, false);
        slider->setVisible(false);
        contentLayer->addChild(slider, 101);
    }
}

// Replaces the whole menu, since the record texts belong to one board size. It runs once from
// build() and again on each slider callback, so it can run while the slider is open.
void TimeTrialLayer::AddMenu() {
    if (menu)
        contentLayer->removeChild(menu, true);
    const float s = MyScale;
    std::vector<Ptr<engine::MenuItem>> items;
    float y = top + 640 * s;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        // Makes one item of a line. The duration and its record carry the same tag, so tapping
        // either starts the same run.
        auto add = [&](const std::string& text, float left, bool record) {
            Ptr<engine::BitmapFontLabel> label = LineLabel(text);
            if (record)
                label->setColor(kRecordGrey);
            Ptr<engine::MenuItemLabel> item = engine::MenuItemLabel::create(
                label.get(), [this](engine::Ref* sender) { menuCallback(sender); });
            item->setTag(static_cast<int>(i));
            // Anchored at its left edge, so the left offset says where the text begins whatever
            // its length.
            item->setAnchorPoint(Vec2(0, 0.5f));
            item->setPosition(Width / 2 + left * s, Height - y);
            item->setScale(s);
            // A long record on a narrow window shrinks rather than run past the edge.
            MenuLayout::FitWidth(item.get(), Width - kEdgeMargin * s - item->getPositionX());
            items.push_back(item);
        };
        add(Text(periods[i].textKey), -520, false);
        // Records are keyed by size and seconds together; without an entry the line shows the
        // duration alone.
        auto record = MyProgress.find(MyLevel::GetTimeTrialId(TimeTrialBoardSize, periods[i].seconds));
        if (record != MyProgress.end())
            add(record->second + " SOLVED", 100, true);
        y += 120 * s;
    }
    menu = engine::Menu::create(items);
    menu->setPosition(0, 0);
    // While the slider is open its backdrop shields the lines, which would otherwise take touches
    // ahead of it.
    menu->setEnabled(!IsSliderOpen());
    contentLayer->addChild(menu, 0);
}

void TimeTrialLayer::SetButtons() {
    const std::string size = TarnoUtil::IntToString(TimeTrialBoardSize);
    if (sizeButton)
        sizeButton->SetText(size + "x" + size);
}

// The slider's own visibility is the state, with no separate flag to keep in step; a missing
// slider counts as closed.
bool TimeTrialLayer::IsSliderOpen() const {
    return slider && slider->isVisible();
}

void TimeTrialLayer::ShowSlider(bool open) {
    if (catchAll)
        catchAll->setVisible(open);
    if (slider)
        slider->setVisible(open);
    if (menu)
        menu->setEnabled(!open);
}

void TimeTrialLayer::menuCallback(engine::Ref* sender) {
    // Without this check a null sender would match the first control whose own pointer is null.
    if (!sender)
        return;
    if (sender == backButton.get()) {
        TarnoUtil::PrevScene(1);
    } else if (sender == sizeButton.get()) {
        ShowSlider(true);
    } else if (sender == catchAll.get()) {
        ShowSlider(false);
    } else if (sender == slider.get()) {
        // The size is stored first because AddMenu and SetButtons both read the global.
        TimeTrialBoardSize = slider->GetValue();
        AddMenu();
        SetButtons();
    } else if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) {
        // The lines are not kept in fields, so they are recognised by type and told apart by tag.
        StartRun(item->getTag());
    }
}

void TimeTrialLayer::StartRun(int periodIndex) {
    // Ignores an item whose tag is not an index into periods.
    if (periodIndex < 0 || periodIndex >= static_cast<int>(periods.size()))
        return;
    TarnoUtil::PlayEffect("click", 1.0f);
    // The temporary Ptr holds the new scene until NextScene has returned.
    TarnoUtil::NextScene(
        GameLayer::sceneTimeTrial(TimeTrialBoardSize, periods[static_cast<std::size_t>(periodIndex)].seconds)
            .get(),
        TransitionType::FadeQuick);
}

void TimeTrialLayer::keyBackClicked() {
    goBack();
}
