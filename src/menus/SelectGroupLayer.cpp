/*
 * Shows the entries of LevelGroups that have one type as a list of tiles, either the top menu or
 * the packs, and opens what lies behind a tile. A tile's tag is its group's index in LevelGroups,
 * which is how menuCallback finds the group again. Tapping a locked pack leads through an
 * hourglass and a dialog to MyLevel::UnlockPack, while the tile itself changes only on the
 * "unlocked_packs_changed" notification. For that change a locked pack carries two faces on the
 * same spot, one of them hidden.
 */
#include "menus/SelectGroupLayer.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "engine/BitmapFontLabel.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "menus/AchievementsLayer.h"
#include "menus/MenuActions.h"
#include "menus/MenuGlobals.h"
#include "menus/MenuLayout.h"
#include "menus/SelectLevelLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/WidgetGlobals.h"
#include "widgets/WidgetUtil.h"

#include <optional>

using engine::Ptr;
using engine::Vec2;

namespace {

const char* const kFont = "fonts/amaranth_bold_shadow.fnt";
// How much a tile whose screen is not part of this build is dimmed.
constexpr std::uint8_t kUnavailableOpacity = 90;

// One condition for opening a pack that is already unlocked: the prerequisite must be far enough
// along, or the message is shown instead.
struct PackRequirement {
    const char* pack;
    const char* prerequisite;
    const char* messageKey;
};

// The conditions form a chain from pack_b to pack_p5; a pack that is not in the first column opens
// without one.
constexpr PackRequirement kRequirements[] = {
    {"pack_c", "pack_b", "msg_beat_8"},
    {"pack_p4", "pack_c", "msg_beat_9"},
    {"pack_p5", "pack_p4", "msg_beat_10"},
};

// The screen each top-level tile leads to, other than the pack list and the achievements.
std::optional<SceneNo> tileScreen(const std::string& id) {
    if (id == "Custom") {
        return SceneNo::CustomLevels;
    }
    if (id == "TimeTrial") {
        return SceneNo::TimeTrial;
    }
    // No value does not mean unavailable: opensScreen lets such a tile stay enabled.
    return std::nullopt;
}

} // namespace

// Distances run downward from the window's top: `top` is kept free for the title, firstY is the
// gap from there to the first tile, and total is the height of the content when it scrolls.
struct SelectGroupLayer::Layout {
    float top, width, height, gap, bottom, total, firstY;
    bool scrolling;
};

// The look of one tile; the initial values are those of a pack. Name offsets go up from the tile's
// middle and textOffset goes down, all multiplied by MyScale when used, whereas xOffset is already
// scaled.
struct SelectGroupLayer::Face {
    std::string image;
    float widthFactor = 1, xOffset = 0;
    float nameScale = 0.8f, textSize = 52, nameOffset = 90, lockedNameOffset = 58, textOffset = 25;
    float delay = 0;
    bool sharesRow = false;
};

namespace {

SelectGroupLayer::Face faceFor(const std::string& id, float entryWidth) {
    float s = MyScale;
    SelectGroupLayer::Face face;
    auto big = [&face](const char* image, float delay) {
        face.image = image;
        face.nameScale = 1.08f;
        face.textSize = 70;
        face.nameOffset = face.lockedNameOffset = 35;
        face.textOffset = 50;
        face.delay = delay;
    };
    // A sign of -1 is the left half, +1 the right. With s = 1 and an entry width of 1200 a half is
    // 620 wide and its centre is 290 off the middle, so it reaches from 20 beyond the middle to
    // 600: the outer edges line up with a full tile and the two halves overlap slightly.
    auto half = [&face, entryWidth, s](const char* image, float sign, float delay) {
        face.image = image;
        face.widthFactor = 0.517f;
        face.xOffset = sign * (entryWidth / 4 - 10 * s);
        face.nameScale = 0.8f;
        face.textSize = 52;
        face.nameOffset = face.lockedNameOffset = 25;
        face.textOffset = 35;
        face.delay = delay;
    };
    if (id == "Play") {
        big("button_rectangle_green.png", 0.4f);
    } else if (id == "Custom") {
        big("button_rectangle_blue.png", 0.5f);
    } else if (id == "TimeTrial") {
        half("button_rectangle_orange.png", -1, 0.6f);
        // The row does not advance after this tile, so the next one of the same type in
        // LevelGroups lands beside it.
        face.sharesRow = true;
    } else if (id == "Achievements") {
        half("button_rectangle_pink.png", +1, 0.65f);
    } else {
        face.image = "group_background.png";
    }
    return face;
}

SelectGroupLayer::Layout layoutFor(GroupType type, int n) {
    float s = MyScale;
    SelectGroupLayer::Layout l{};
    if (type == GroupType::Top) {
        // The negative gap lets the rows overlap. With s = 1, four tiles and a Height of 1920,
        // total is 4 * 300 + 120 + 40 = 1360 and firstY is 280 + 170 - 30 = 420; n counts tiles,
        // not rows, even where two share one.
        l = {0, 1200 * s, 340 * s, -40 * s, 0, 0, 0, false};
        l.total = n * (l.height + l.gap) + 120 * s + l.bottom - l.gap;
        l.firstY = (Height - l.total) / 2 + l.height / 2 - 30 * s;
    } else {
        l = {330 * s, 900 * s, 310 * s, 40 * s, 160 * s, 0, 50 * s, false};
        // With s = 1 and a Height of 1920 there is room for 1590: three packs need 3 * 350 + 280 =
        // 1330 and stand still, five need 2030 and scroll.
        l.total = n * (l.height + l.gap) + 120 * s + l.bottom;
        l.scrolling = l.total > Height - l.top;
    }
    return l;
}

} // namespace

Ptr<engine::Scene> SelectGroupLayer::scene(GroupType type, bool animate) {
    Ptr<engine::Scene> scene = engine::Scene::create();
    scene->setTag(static_cast<int>(SceneNo::SelectGroup));
    // The pack list and the top menu share one scene number, so the type travels along as the
    // scene's value. sceneOf cannot pass a type to the layer, which is why the scene is put
    // together here.
    scene->setUserValue(static_cast<int>(type));
    Ptr<SelectGroupLayer> layer = engine::make<SelectGroupLayer>();
    layer->initGroupType(type, animate);
    scene->addChild(layer);
    return scene;
}

void SelectGroupLayer::build() {
    // Reached when the window changed size: the same list again, without its entrance.
    initGroupType(groupType, false);
}

void SelectGroupLayer::initGroupType(GroupType type, bool animate) {
    groupType = type;
    // On a rebuild these still hold nodes of the former layout. Old labels left in descriptions
    // would also take part in ShrinkToSmallest and could shrink the new ones.
    groupSprites.clear();
    faces.clear();
    descriptions.clear();
    unlockGroup = nullptr;
    AddPushInContainers();

    int n = 0;
    for (const auto& group : LevelGroups) {
        n += group->type == type ? 1 : 0;
    }
    Layout layout = layoutFor(type, n);
    if (type == GroupType::Pack) {
        addTitle();
    }
    // Settled before addEntries, because the tiles and the message below them are added to
    // listParent.
    listParent = contentLayer;
    if (layout.scrolling) {
        float viewHeight = Height - layout.top;
        Ptr<engine::ScrollView> scroll = engine::ScrollView::create(engine::Size(Width, viewHeight));
        scroll->setDirection(engine::ScrollDirection::Vertical);
        scroll->setPosition(0, 0);
        scroll->setContentSize(engine::Size(Width, layout.total));
        // Starts the list at its top: a view of 1590 over content of 2030 gives an offset of -440.
        scroll->setContentOffset(Vec2(0, viewHeight - layout.total));
        contentLayer->addChild(scroll);
        listParent = scroll;
    }
    addEntries(layout, animate);
    // Each description shrank to fit its own tile: side by side, the tiles' texts differed in size.
    MenuLayout::ShrinkToSmallest(descriptions);

    dialog = DialogLayer::create(this, &SelectGroupLayer::menuCallback);
    contentLayer->addChild(dialog);
    Ptr<MyButton> back = WidgetUtil::CreateBtnPrevScreen(this, &SelectGroupLayer::menuCallback, false);
    backButton = back;
    topLayer->addChild(back, 100);
    setKeypadEnabled(true);
}

void SelectGroupLayer::addTitle() {
    float s = MyScale;
    // The 330 is the height layoutFor keeps free for packs; the title stands 30 * s below the
    // middle of it.
    MenuLayout::AddTitle(contentLayer.get(), "LEVEL PACKS", 240 * s,
                         Vec2(Width / 2, Height - (330 * s / 2 + 30 * s)));
}

void SelectGroupLayer::addEntries(const Layout& layout, bool animate) {
    float y = layout.firstY;
    int placed = 0;
    for (std::size_t index = 0; index < LevelGroups.size(); ++index) {
        MyLevelGroup& group = *LevelGroups[index];
        if (group.type != groupType) {
            continue;
        }
        Face face = faceFor(group.id, layout.width);
        // Turns the downward y into a node position. For y = 50 and a height of 310, the centre is
        // 2030 - 50 - 155 = 1825 in scrolled content 2030 high, or 1920 - (330 + 50 + 155) = 1385
        // in a window 1920 high.
        float centreY = layout.scrolling ? layout.total - y - layout.height / 2
                                         : Height - (layout.top + y + layout.height / 2);
        Vec2 position(Width / 2 + face.xOffset, centreY);
        bool locked = groupType == GroupType::Pack && !MyLevel::IsPackUnlocked(&group);
        int tag = static_cast<int>(index);
        // Both faces are made now, so that unlocking only has to switch their visibility. The
        // highlight is added after them on the same spot to cover the switch.
        if (locked) {
            GroupSprites& sprites = groupSprites[group.id];
            sprites.lockedButton = addFace(group, tag, face, true, position, animate, placed);
            sprites.button = addFace(group, tag, face, false, position, animate, placed);
            sprites.button->setVisible(false);
            faces[group.id] = sprites.button;
            Ptr<engine::Sprite> highlight = TarnoUtil::GetScaledSprite("group_highlight.png", MyScale, false);
            highlight->setPosition(position);
            highlight->setVisible(false);
            listParent->addChild(highlight);
            sprites.highlight = highlight;
        } else {
            Ptr<MyButton> button = addFace(group, tag, face, false, position, animate, placed);
            faces[group.id] = button;
            // lockedButton and highlight stay null for an unlocked pack; unlockedPacksChanged
            // takes the null highlight as the sign that nothing has to change.
            if (groupType == GroupType::Pack) {
                groupSprites[group.id].button = button;
            }
        }
        // Counts tiles and sets the slide-in delays, while y moves on only when a row is full.
        ++placed;
        if (!face.sharesRow) {
            y += layout.height + layout.gap;
        }
    }
    if (groupType == GroupType::Pack) {
        addMessage(y, layout.scrolling, layout.total);
    }
}

Ptr<MyButton> SelectGroupLayer::addFace(const MyLevelGroup& group, int tag, const Face& face, bool locked,
                                        Vec2 position, bool animate, int placed) {
    bool top = groupType == GroupType::Top;
    float width = top ? face.widthFactor * 1200 * MyScale : 0;
    float height = top ? 340 * MyScale : 0;
    Ptr<MyButton> button = MyButton::create(this, &SelectGroupLayer::menuCallback, face.image,
                                            engine::Color3B::white(), "", "", "", 0, width, height, 1, false);
    button->setTag(tag);
    button->setPosition(position);
    listParent->addChild(button);
    addFaceTexts(button.get(), group, face, locked);
    if (top && !opensScreen(group)) {
        // The screen behind this tile is not part of this build: shown, but not offered.
        button->setEnabled(false);
        button->setOpacity(kUnavailableOpacity);
    }
    // The entrance has to come after addFaceTexts, which divides by the button's scale: GrowIn
    // sets that scale to 0.
    if (animate && top) {
        MenuActions::GrowIn(button.get(), face.delay, MyScale);
    } else if (animate) {
        // The tiles follow one another by 0.07 s, so the third starts at 0.22 s. Both faces of a
        // locked pack get the same `placed` and move as one.
        MenuActions::SlideIn(button.get(), 0.08f + 0.07f * placed, Width);
    }
    return button;
}

void SelectGroupLayer::addFaceTexts(MyButton* button, const MyLevelGroup& group, const Face& face,
                                    bool locked) {
    float s = MyScale;
    bool top = groupType == GroupType::Top;
    float faceScale = button->getScale();
    engine::Size size = button->getContentSize();
    float faceWidth = size.width * faceScale;
    // The holder cancels the button's scale, so its children are laid out in the list's own units.
    // Its origin is the middle of the left edge: on a button 1800 wide at scale 0.5, faceWidth is
    // 900 and x = 450 is the centre.
    Ptr<engine::Node> holder = engine::Node::create();
    holder->setScale(1 / faceScale);
    holder->setAnchorPoint(Vec2(0, 0));
    holder->setPosition(0, size.height / 2);
    button->addChild(holder);

    engine::Color3B packColour = TarnoUtil::ColorFromString(group.color);
    // The texts keep clear of the icon on the left, and by as much on the right to stay centred.
    float textWidth = faceWidth - 40 * s;
    if (!top) {
        button->setOpacity(190);
        Ptr<engine::Sprite> icon =
            TarnoUtil::GetScaledSprite(locked ? "group_locked.png" : "group_unlocked.png", s, false);
        icon->setAnchorPoint(Vec2(0, 0.5f));
        icon->setColor(packColour);
        holder->addChild(icon);
        textWidth = faceWidth - 2 * icon->getContentSize().width * icon->getScaleX();
    }
    Ptr<engine::BitmapFontLabel> name = engine::BitmapFontLabel::create(group.name, kFont);
    name->setScale(s * face.nameScale);
    name->setPosition(faceWidth / 2, s * (locked ? face.lockedNameOffset : face.nameOffset));
    name->setColor(top      ? engine::Color3B(204, 204, 204)
                   : locked ? packColour
                            : engine::Color3B(187, 187, 187));
    MenuLayout::FitWidth(name.get(), textWidth);
    holder->addChild(name);

    // Only the normal face of a paid pack gets the prefix; the locked face says "Free" in its last
    // line.
    std::string description = (!locked && group.IsPaid() ? "Premium " : "") + group.description;
    Ptr<engine::TtfLabel> text = engine::TtfLabel::create(description, MyFonts[0], s * face.textSize);
    text->setPosition(faceWidth / 2, -s * face.textOffset);
    text->setColor(top ? engine::Color3B(217, 217, 217) : engine::Color3B(170, 170, 170));
    MenuLayout::FitWidth(text.get(), textWidth);
    holder->addChild(text);
    // Collected for ShrinkToSmallest, which runs once all tiles exist; the labels on hidden faces
    // count as well.
    descriptions.push_back(text);

    if (!top) {
        // A pack with 12 of its 50 levels complete reads "12/50".
        std::string solved =
            locked ? "Free"
                   : std::to_string(group.GetNoLevelsComplete(1)) + "/" + std::to_string(group.levelCount);
        Ptr<engine::TtfLabel> progress = engine::TtfLabel::create(solved, MyFonts[0], 50 * s);
        progress->setPosition(faceWidth / 2, -85 * s);
        progress->setColor(engine::Color3B(170, 170, 170));
        holder->addChild(progress);
    }
}

void SelectGroupLayer::addMessage(float y, bool scrolling, float total) {
    float s = MyScale;
    Ptr<engine::TtfLabel> message =
        engine::TtfLabel::create(MyStrings["msg_select_group_msg"], MyFonts[0], 60 * s);
    message->setColor(engine::Color3B(187, 187, 187));
    // y already lies past the last pack and its gap. Five packs at s = 1 give y = 50 + 5 * 350 =
    // 1800 and fromTop = 1850, which is 180 above the bottom of content 2030 high.
    float fromTop = y + 80 * s - 30 * s;
    message->setPosition(Width / 2, scrolling ? total - fromTop : Height - (330 * s + fromTop));
    listParent->addChild(message);
}

bool SelectGroupLayer::opensScreen(const MyLevelGroup& group) {
    std::optional<SceneNo> screen = tileScreen(group.id);
    // Only tiles that name a scene number can be unavailable; "Custom", for example, depends on
    // CustomLevelScreens::Register having run.
    return !screen || FrameHooks::IsSceneRegistered(*screen);
}

MyButton* SelectGroupLayer::faceOf(const std::string& id) const {
    // For a pack that was locked when the list was built this is the normal face, which may still
    // be hidden; an id not in the list gives null.
    auto found = faces.find(id);
    return found == faces.end() ? nullptr : found->second.get();
}

void SelectGroupLayer::onEnter() {
    MenuLayer::onEnter();
    engine::NotificationCenter::instance().addObserver(this, "unlocked_packs_changed",
                                                       [this](engine::Ref*) { unlockedPacksChanged(); });
}

void SelectGroupLayer::onExit() {
    engine::NotificationCenter::instance().removeObserver(this, "unlocked_packs_changed");
    MenuLayer::onExit();
}

void SelectGroupLayer::keyBackClicked() {
    // While the dialog is up, the back key does not leave the screen.
    if (dialog && dialog->isShowing) {
        return;
    }
    goBack();
}

void SelectGroupLayer::menuCallback(engine::Ref* sender) {
    if (sender == backButton.get()) {
        TarnoUtil::PrevScene(1);
        return;
    }
    if (sender == dialog.get()) {
        // DialogCurrent tells the unlock offer from the "pack locked" message, which uses the same
        // dialog and needs no action. The value 0 belongs to the first caption, msg_unlock.
        if (DialogCurrent == DialogUnlockPack && dialog->clickedNo == 0 && unlockGroup) {
            MyLevel::UnlockPack(unlockGroup->id);
        }
        return;
    }
    auto* face = dynamic_cast<engine::Node*>(sender);
    // The tag becomes an index below, so a sender that is no node or has a tag outside the list is
    // dropped here.
    if (!face || face->getTag() < 0 || face->getTag() >= static_cast<int>(LevelGroups.size())) {
        return;
    }
    openEntry(LevelGroups[face->getTag()].get());
}

// The ids with a fixed destination are tested first, and what remains is opened as a pack only in
// the pack list; an unknown id in the top menu does nothing.
void SelectGroupLayer::openEntry(MyLevelGroup* group) {
    if (group->id == "Play") {
        TarnoUtil::NextScene(scene(GroupType::Pack, true), TransitionType::PushIn);
    } else if (group->id == "Achievements") {
        TarnoUtil::NextScene(AchievementsLayer::scene(), TransitionType::FadeQuick);
    } else if (std::optional<SceneNo> screen = tileScreen(group->id)) {
        TarnoUtil::NextScene(FrameHooks::BuildScene({*screen, TransitionType::PushIn, 0}),
                             TransitionType::PushIn);
    } else if (groupType == GroupType::Pack) {
        openPack(group);
    }
}

void SelectGroupLayer::openPack(MyLevelGroup* group) {
    // Tested before the requirements, so a locked pack is offered for unlocking even if its
    // prerequisite is not met yet.
    if (!MyLevel::IsPackUnlocked(group)) {
        UnlockFreePack(group);
        return;
    }
    for (const PackRequirement& r : kRequirements) {
        auto required = GroupLookup.find(r.prerequisite);
        // A prerequisite missing from GroupLookup imposes no condition.
        if (group->id == r.pack && required != GroupLookup.end() &&
            !required->second->HasCompletedLevelBlocks(1)) {
            dialog->Show(DialogPackLocked, "", r.messageKey, "msg_ok", false, false);
            return;
        }
    }
    // The pack is turned back into its index, because the builder in MenuScreens finds it through
    // LevelGroupNo when level selection is built again.
    for (std::size_t index = 0; index < LevelGroups.size(); ++index) {
        if (LevelGroups[index].get() == group) {
            LevelGroupNo = static_cast<int>(index);
        }
    }
    // Without this the new pack could open at the page left over from another one.
    SelectLevelPageNo = -1;
    TarnoUtil::NextScene(SelectLevelLayer::scene(group), TransitionType::FadeQuick);
}

void SelectGroupLayer::UnlockFreePack(MyLevelGroup* group) {
    // Kept in a member because the answer arrives much later, through menuCallback.
    unlockGroup = group;
    TarnoUtil::ShowHourglass(true);
    scheduleOnce(
        "unlock_offer", [this](float) { unlock1Callback(); }, kUnlockOfferDelay);
}

void SelectGroupLayer::unlock1Callback() {
    // The hourglass goes 0.2 s after the dialog is asked to show, not at the same moment.
    scheduleOnce(
        "unlock_busy_off", [this](float) { unlock2Callback(); }, 0.2f);
    dialog->Show(DialogUnlockPack, "Unlock " + unlockGroup->name,
                 "Unlock " + unlockGroup->NameAndPack() + " with " + std::to_string(unlockGroup->levelCount) +
                     " Puzzles for free?",
                 "msg_unlock|msg_cancel", false, false);
}

void SelectGroupLayer::unlock2Callback() {
    TarnoUtil::ShowHourglass(false);
}

void SelectGroupLayer::unlockedPacksChanged() {
    // PackUnlocked holds the id of the pack concerned; a pack not in this list, or one built as
    // unlocked, is ignored.
    auto found = groupSprites.find(PackUnlocked);
    if (found == groupSprites.end() || !found->second.highlight) {
        return;
    }
    engine::Node* highlight = found->second.highlight.get();
    // A copy, since the callback runs 0.4 s later and the global may name another pack by then.
    std::string id = PackUnlocked;
    // A second notification during the fade starts it afresh. The opacity is cleared before the
    // node is shown, so it does not flash up at full strength.
    highlight->stopAllActions();
    highlight->setOpacity(0);
    highlight->setVisible(true);
    highlight->runAction(
        engine::Sequence::create({engine::FadeIn::create(0.4f).get(),
                                  engine::CallFunc::create([this, id] { highlightCallback(id); }).get()}));
}

// Runs when the highlight is fully opaque, so the faces change places beneath it; it then holds
// for 0.05 s and fades away. The entry must have all three nodes, which the check in
// unlockedPacksChanged ensures.
void SelectGroupLayer::highlightCallback(const std::string& packId) {
    GroupSprites& sprites = groupSprites[packId];
    sprites.lockedButton->setVisible(false);
    sprites.button->setVisible(true);
    sprites.highlight->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.05f).get(), engine::FadeOut::create(0.4f).get()}));
}
