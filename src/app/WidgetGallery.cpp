/*
 * Builds one screen that holds the shared widgets and shows in a status line what was last used.
 * TakeOptions takes the gallery's options off the command line, and scene sets up the in-memory
 * host, dimensions, strings and fonts before it makes the layer, because the constructor already
 * calls Build. When the window size changes, update removes the children and calls Build again.
 * The widgets report to menuCallback, which tells them apart by comparing the sender with the
 * pointers kept at build time, so those members have to be refilled on each build.
 */
#include "WidgetGallery.h"

#include "engine/Director.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "host/MemoryHost.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MyScrollView.h"
#include "widgets/MySprite.h"
#include "widgets/PageScrollLayer.h"
#include "widgets/PageScrollProgress.h"
#include "widgets/SliderControl.h"
#include "widgets/WidgetGlobals.h"
#include "widgets/WidgetUtil.h"

#include <array>
#include <cstdlib>

using engine::Ptr;
using engine::Vec2;

namespace {

// One host for the whole run, made on first use. scene hands its address to TarnoUtil, so it must
// outlive that call.
host::MemoryHost& GalleryHost() {
    static host::MemoryHost host;
    return host;
}

// The arguments of one DialogLayer::Show call. type is cast to DialogType, so it has to match that
// enum's numbers; buttons holds the captions divided by bars, three of them for type 10.
struct DialogSample {
    int type;
    const char* title;
    const char* text;
    const char* buttons;
    bool closeButton;
    bool vertical;
};

// One of each kind the game shows, with the texts its owners pass.
constexpr std::array<DialogSample, 14> kDialogs{{
    {0, "msg_delete_level", "msg_delete_level_text", "msg_yes|msg_no", false, false},
    {1, "msg_new_version", "msg_new_version_text", "msg_update|msg_cancel", false, false},
    {2, "msg_new_record", "You solved 12 boards|in 60 seconds", "msg_play_again|msg_quit", false, true},
    {3, "msg_almost_there", "msg_almost_there_text", "msg_keep_playing|msg_get_hint", false, true},
    {4, "", "msg_square_used", "msg_ok", false, false},
    {5, "msg_invalid_level", "Every flow needs at least 3 squares.", "msg_ok", false, false},
    {6, "msg_saved_level", "msg_saved_level_text", "msg_ok", false, false},
    {7, "", "msg_change_board_size", "msg_ok|msg_cancel", false, false},
    {8, "msg_reset_progress", "msg_reset_progress_text", "msg_yes|msg_no", false, false},
    {9, "", "msg_progress_reset", "msg_ok", false, false},
    {10, "msg_rate", "msg_rate_text", "msg_ok|msg_no_thanks|msg_never", false, false},
    {11, "Unlock Pack", "Unlock this pack for 3 hints?", "msg_unlock|msg_cancel", true, false},
    {12, "", "msg_beat_10", "msg_ok", false, false},
    {14, "Hints Awarded", "Your 30 coins became 3 hints.", "msg_ok", false, false},
}};

// Searches by type because a type is not a position in the table: there is no 13, so type 14 sits
// at index 13. TakeOptions refuses a number on null, and ShowDialog does nothing.
const DialogSample* FindDialog(int type) {
    for (const DialogSample& d : kDialogs) {
        if (d.type == type) {
            return &d;
        }
    }
    return nullptr;
}

// Shifts the later arguments down over the removed ones. The loop reaches argv[argc], so the
// closing null moves too: with argc 4, from 1 and count 2, argv[3] goes to argv[1], the null in
// argv[4] goes to argv[2], and argc becomes 2.
void RemoveArguments(int& argc, char** argv, int from, int count) {
    for (int i = from; i + count <= argc; ++i) {
        argv[i] = argv[i + count];
    }
    argc -= count;
}

} // namespace

// Arguments it does not know stay in their order for the next parser. Null comes back both for no
// gallery option and for a bad type, so the caller must look at error to tell them apart.
std::optional<WidgetGallery::Request> WidgetGallery::TakeOptions(int& argc, char** argv, std::string& error) {
    std::optional<Request> request;
    // The loop header has no step: after a removal the next argument already stands at i, so only
    // the last branch moves on.
    for (int i = 1; i < argc;) {
        const std::string arg = argv[i];
        if (arg == "--gallery") {
            // Keeps a type given earlier, so "--gallery-dialog 3 --gallery" still opens dialog 3.
            request = request.value_or(Request{});
            RemoveArguments(argc, argv, i, 1);
        } else if (arg == "--gallery-dialog") {
            char* end = nullptr;
            // Without a value after the option, end stays null; the test below checks the count
            // first and so does not read through it.
            long type = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
            if (i + 1 >= argc || *end != '\0' || !FindDialog(static_cast<int>(type))) {
                error = "--gallery-dialog wants a dialog type: 0 to 12 or 14";
                return std::nullopt;
            }
            request = Request{static_cast<int>(type)};
            RemoveArguments(argc, argv, i, 2);
        } else {
            ++i;
        }
    }
    return request;
}

Ptr<engine::Scene> WidgetGallery::scene(const Request& request) {
    TarnoUtil::SetHost(&GalleryHost());
    TarnoUtil::GetDimensions();
    TarnoUtil::InitStrings();
    // MyFonts is global and outlasts the scene, so the fonts are set up only while it is empty.
    if (MyFonts.empty()) {
        TarnoUtil::InitFonts();
    }
    Ptr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(engine::make<WidgetGallery>(request));
    return scene;
}

WidgetGallery::WidgetGallery(const Request& request) : request_(request) {
    setKeypadEnabled(true);
    // Build must come first, since ShowDialog uses the dialog_ it creates. The default type of -1
    // opens no dialog.
    Build();
    if (request_.dialogType >= 0) {
        ShowDialog(request_.dialogType);
    }
}

void WidgetGallery::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

// Resizing the window is a rotation: the gallery lays itself out again for the new shape.
void WidgetGallery::update(float) {
    engine::Size now = engine::Director::instance().getWinSize();
    if (now == builtFor_) {
        return;
    }
    // Read before the children go: Build puts a new DialogLayer in dialog_, so an open dialog is
    // remembered by its type and shown again afterwards. -1 means none was open.
    int showing = dialog_ && dialog_->isShowing ? DialogCurrent : -1;
    // Comes before Build, which places everything by Width, Height and IsPortrait.
    TarnoUtil::GetDimensions();
    removeAllChildren(true);
    setContentSize(now);
    Build();
    if (showing >= 0) {
        ShowDialog(showing);
    }
}

Vec2 WidgetGallery::Cell(int column, int row) const {
    int columns = IsPortrait ? 2 : 4;
    int rows = IsPortrait ? 8 : 4;
    int index = row * 2 + column;
    int c = index % columns, r = index / columns;
    return Vec2(Width * (static_cast<float>(c) + 0.5f) / static_cast<float>(columns),
                Height * (1.0f - (static_cast<float>(r) + 0.8f) / static_cast<float>(rows + 1)));
}

void WidgetGallery::Build() {
    // update compares the window with this size, so it has to be recorded on each build or the
    // gallery would be rebuilt every frame.
    builtFor_ = engine::Director::instance().getWinSize();
    addChild(BackgroundLayer::create(), 0);
    status_ = engine::TtfLabel::create("Tap, drag and swipe the widgets", MyFonts.empty() ? "" : MyFonts[0],
                                       60 * MyScale);
    status_->setPosition(Width / 2, Height - 60 * MyScale);
    addChild(status_, 5);
    AddButtons();
    AddSpritesAndSlider();
    AddPages();
    AddTextPanel();
    Ptr<MyButton> back = WidgetUtil::CreateBtnPrevScreen(this, &WidgetGallery::menuCallback, false);
    addChild(back, 100);
    backButton_ = back;
    dialog_ = DialogLayer::create(this, &WidgetGallery::menuCallback);
    // The highest z order here, so that the dialog lies over the widgets (1), the status line (5)
    // and the back button (100).
    addChild(dialog_, 200);
}

// Only the buttons that menuCallback treats specially are kept in members; a press on another one
// ends in its general "button tapped".
void WidgetGallery::AddButtons() {
    const float s = MyScale;
    const std::string font = MyFonts.empty() ? "" : MyFonts[0];
    auto add = [&](Ptr<MyButton> button, Vec2 at) {
        button->setPosition(at);
        addChild(button, 1);
        return button;
    };
    Ptr<MyButton> next = add(MyButton::create(this, &WidgetGallery::menuCallback, "button_rectangle_blue.png",
                                              engine::Color3B::white(), "", "Next dialog", font, 70, 450 * s,
                                              200 * s, -1, false),
                             Cell(0, 0));
    nextDialogButton_ = next;
    add(MyButton::create(this, &WidgetGallery::menuCallback, "button_rectangle.png",
                         engine::Color3B{87, 178, 6}, "settings.png", "Settings", font, 70, 600 * s, 200 * s,
                         -1, false),
        Cell(1, 0));
    add(MyButton::create(this, &WidgetGallery::menuCallback, "button_rectangle_purple.png",
                         engine::Color3B::white(), "arrow_down.png", "7 x 7", font, 70, 600 * s, 200 * s, -1,
                         false),
        Cell(0, 1));
    // Its image string names two files divided by a bar. The selected state is switched in
    // menuCallback.
    Ptr<MyButton> toggle =
        add(MyButton::create(this, &WidgetGallery::menuCallback, "button_round.png|button_round_green.png",
                             engine::Color3B::white(), "music.png", "", "", 0, 0, 0, -1, false),
            Cell(1, 1));
    toggleButton_ = toggle;
    // Shares one cell with the big button: each is moved 120 scaled units from the centre, to
    // opposite sides.
    Ptr<MyButton> disabled =
        add(MyButton::create(this, &WidgetGallery::menuCallback, "button_round.png", engine::Color3B::white(),
                             "undo.png", "", "", 0, 0, 0, -1, false),
            Cell(0, 2) - Vec2(120 * s, 0));
    disabled->setEnabled(false);
    Ptr<MyButton> big =
        add(MyButton::create(this, &WidgetGallery::menuCallback, "button_round_big_green.png",
                             engine::Color3B::white(), "next_level.png", "", "", 0, 0, 0, -1, true),
            Cell(0, 2) + Vec2(120 * s, 0));
    big->setZoomFactor(0.8f);
    big->setScale(0.8f * MyScaleFull);
    // Shows a caption from a .fnt file, with 0.7 passed where the buttons using MyFonts pass 70.
    add(MyButton::create(this, &WidgetGallery::menuCallback, "button_rectangle_orange.png",
                         engine::Color3B::white(), "", "Bitmap font", "fonts/amaranth_regular_shadow.fnt",
                         0.7f, 450 * s, 200 * s, -1, false),
        Cell(1, 2));
}

void WidgetGallery::AddSpritesAndSlider() {
    const float s = MyScale;
    Ptr<MySprite> close = MySprite::create(this, &WidgetGallery::menuCallback, "close.png", s);
    close->setPosition(Cell(0, 3) - Vec2(120 * s, 0));
    addChild(close, 1);
    closeSprite_ = close;
    Ptr<MySprite> level =
        MySprite::create(this, &WidgetGallery::menuCallback, "level_passed.png", s, s, 1, false);
    // Lets the disabled state be seen when a tap on the close sprite switches this one off.
    level->setDimWhenDisabled(true);
    level->setPosition(Cell(0, 3) + Vec2(120 * s, 0));
    addChild(level, 1);
    levelSprite_ = level;

    slider_ = SliderControl::SliderWithFiles("slider_track.png", "slider_knob.png", 5, 9, 7, this,
                                             &WidgetGallery::menuCallback);
    // A slider that could not be made just leaves its cell empty; menuCallback checks for null as
    // well.
    if (slider_) {
        slider_->setScale(0.5f);
        slider_->setPosition(Cell(1, 3));
        addChild(slider_, 1);
    }
}

void WidgetGallery::AddPages() {
    const float s = MyScale;
    std::vector<Ptr<engine::Layer>> pages;
    for (int i = 1; i <= 4; ++i) {
        Ptr<engine::Layer> page = engine::Layer::create();
        page->setContentSize(engine::Size(Width, 200 * s));
        Ptr<engine::TtfLabel> label = engine::TtfLabel::create("Page " + std::to_string(i) + " — swipe me",
                                                               MyFonts.empty() ? "" : MyFonts[0], 80 * s);
        label->setPosition(Width / 2, 100 * s);
        page->addChild(label);
        pages.push_back(page);
    }
    Ptr<engine::Node> strip = engine::Node::create();
    // The strip starts half a page height (100 of 200 scaled units) below the cell's centre, which
    // centres the pages on it. The dots go 40 units below the strip.
    strip->setPosition(0, Cell(0, 4).y - 100 * s);
    addChild(strip, 1);
    pages_ = PageScrollLayer::create(pages, 0, 0, true, this, &WidgetGallery::menuCallback);
    strip->addChild(pages_);
    dots_ = PageScrollProgress::create(1, 4);
    dots_->setPosition(0, Cell(0, 4).y - 140 * s);
    addChild(dots_, 1);
}

void WidgetGallery::AddTextPanel() {
    const float s = MyScale;
    Ptr<MyScrollView> view = MyScrollView::create();
    const engine::Size viewSize(Width * 0.8f, IsPortrait ? Height * 0.18f : Height * 0.2f);
    std::string text = TarnoUtil::ReadFile("credits.txt");
    if (text.empty()) {
        text = "Credits";
    }
    // The width is fixed to that of the view and the height left at 0, so the text's own height is
    // read from the label afterwards.
    Ptr<engine::TtfLabel> label = engine::TtfLabel::create(
        text, "Arial", 50 * s, engine::Size(viewSize.width, 0), engine::TextHAlignment::Left);
    label->setAnchorPoint(Vec2(0, 0));
    view->setViewSize(viewSize);
    view->setContentSize(label->getContentSize());
    view->setDirection(engine::ScrollDirection::Vertical);
    view->addChild(label);
    // Starts at the top of the text, as heights count from the bottom: with a view 300 high and a
    // text 1000 high the offset is -700, which brings the text's upper edge to 300.
    view->setContentOffset(Vec2(0, viewSize.height - label->getContentSize().height));
    view->setPosition(Width * 0.1f, Cell(0, 6).y - viewSize.height / 2);
    addChild(view, 1);
}

void WidgetGallery::ShowDialog(int type) {
    if (const DialogSample* d = FindDialog(type)) {
        dialog_->Show(static_cast<DialogType>(d->type), d->title, d->text, d->buttons, d->closeButton,
                      d->vertical);
    }
}

// The one target of all widgets. Comparing addresses is enough, because the members hold the very
// objects that Build added.
void WidgetGallery::menuCallback(engine::Ref* sender) {
    if (sender == dialog_.get()) {
        Report("dialog " + std::to_string(DialogCurrent) + " answered " + std::to_string(dialog_->clickedNo));
    } else if (sender == nextDialogButton_.get()) {
        // nextDialog_ is a position in kDialogs, not a type; after the last entry it wraps to 0.
        // It survives a rebuild, so the round goes on where it was.
        ShowDialog(kDialogs[static_cast<std::size_t>(nextDialog_)].type);
        nextDialog_ = (nextDialog_ + 1) % static_cast<int>(kDialogs.size());
    } else if (sender == toggleButton_.get()) {
        // The member is a plain Ref; the cast holds because AddButtons stores nothing but a
        // MyButton in it.
        auto* toggle = static_cast<MyButton*>(toggleButton_.get());
        toggle->setSelected(!toggle->isSelected());
        Report(toggle->isSelected() ? "toggle on" : "toggle off");
    } else if (sender == backButton_.get()) {
        engine::Director::instance().end();
    } else if (sender == closeSprite_.get()) {
        auto* level = static_cast<MySprite*>(levelSprite_.get());
        level->setEnabled(!level->getEnabled());
        Report(level->getEnabled() ? "level tile enabled" : "level tile disabled");
    } else if (sender == levelSprite_.get()) {
        Report("level tile tapped");
    } else if (slider_ && sender == slider_.get()) {
        Report("slider " + std::to_string(slider_->GetValue()));
    } else if (pages_ && sender == pages_.get()) {
        // The dots are not tied to the pages, so they are moved on here.
        dots_->setCurrentScreen(pages_->getCurrentPage());
        Report("page " + std::to_string(pages_->getCurrentPage()));
    } else {
        Report("button tapped");
    }
}

void WidgetGallery::Report(const std::string& text) {
    if (status_) {
        status_->setString(text);
    }
}

// An open dialog takes the key first and is hidden; only the next press ends the program.
void WidgetGallery::keyBackClicked() {
    if (dialog_ && dialog_->isShowing) {
        dialog_->Hide();
        return;
    }
    engine::Director::instance().end();
}
