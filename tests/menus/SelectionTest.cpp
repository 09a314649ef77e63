/*
 * Checks the pack list and the level selection: which packs and levels open, what a tap on a
 * closed one does, and how progress shows on the way back. Tests reach a state either by touch or
 * by writing to the globals MyProgress and UnlockedPacks and saving them, which spares them from
 * playing levels. The screens are then read through their buttons, images, dialogs and scroll
 * positions. The catalogue has to be loaded before a pack is looked up, by the splash or by
 * TarnoUtil::Init.
 */
#include "MenuFixture.h"

#include "catalogue/LevelRecord.h"
#include "engine/ScrollView.h"
#include "engine/TtfLabel.h"
#include "widgets/PageScrollProgress.h"

namespace {

class SelectionTest : public MenuFixture {
public:
    void openPackList() {
        startToMainMenu();
        tapAndSettle(screen<LandingLayer>()->getPlayButton());
        tapAndSettle(face("Play"));
    }
    // Gives a record to every level from 1 to levelCount, as level numbers start at 1, and then
    // saves them together.
    void solveAll(const std::string& packId) {
        const MyLevelGroup& pack = *GroupLookup.at(packId);
        for (int n = 1; n <= pack.levelCount; ++n) {
            MyProgress[pack.GetLevelId(n, true)] = "1|9|30";
        }
        MyLevel::SaveProgress();
    }
    void swipeLeft() {
        // Moves the finger 450 units to the left at half the height of the 1280 window; the settle
        // lets the page come to rest.
        harness->drag({{600, 640}, {450, 640}, {300, 640}, {150, 640}}, 0, 1.0 / 60);
        settle(0.5);
    }
};

TEST_F(SelectionTest, ALockedPackOffersAFreeUnlockInsteadOfOpening) {
    openPackList();
    SelectGroupLayer* list = screen<SelectGroupLayer>();
    // A reference into the list's own sprites. It stays in use to the end of the test, which works
    // because unlocking swaps the two faces in place and does not rebuild the list.
    const GroupSprites& pack = list->getGroupSprites().at("pack_b");
    ASSERT_TRUE(pack.lockedButton);
    EXPECT_TRUE(pack.lockedButton->isVisible());
    EXPECT_FALSE(pack.button->isVisible());
    EXPECT_FALSE(list->getGroupSprites().at("pack_p1").lockedButton)
        << "premium packs are open from the start";

    // Tapped without tapAndSettle, so that the delay can be split: the first check comes 0.1
    // seconds before the offer is due, the second 0.4 seconds after.
    harness->tap(centreOf(pack.lockedButton.get()));
    settle(SelectGroupLayer::kUnlockOfferDelay - 0.1);
    EXPECT_FALSE(list->getDialog()->isShowing) << "the offer waits for the busy indicator";
    settle(0.5);
    ASSERT_TRUE(list->getDialog()->isShowing);
    EXPECT_EQ(DialogCurrent, DialogUnlockPack);
    EXPECT_EQ(runningScreen(), SceneNo::SelectGroup);
    harness->pressBack();
    settle(0.1);
    EXPECT_EQ(runningScreen(), SceneNo::SelectGroup) << "back does nothing while the offer is open";

    tapAndSettle(list->getDialog()->getButtons()[1].get()); // msg_cancel
    EXPECT_FALSE(MyLevel::IsPackUnlocked(GroupLookup.at("pack_b")));
    EXPECT_TRUE(pack.lockedButton->isVisible());

    unlockThroughOffer("pack_b");
    EXPECT_TRUE(UnlockedPacks.count("pack_b"));
    EXPECT_FALSE(pack.lockedButton->isVisible()) << "the faces swapped under the highlight";
    EXPECT_TRUE(pack.button->isVisible());
    EXPECT_EQ(pack.highlight->getOpacity(), 0);
    // Main menu, mode menu and pack list: neither refusing nor taking the offer adds an entry.
    EXPECT_EQ(history().size(), 3u);

    tapAndSettle(pack.button.get());
    EXPECT_EQ(runningScreen(), SceneNo::SelectLevel);
}

TEST_F(SelectionTest, APackWaitsUntilTheOneBeforeIsFinished) {
    TarnoUtil::Init();
    // Both packs are unlocked directly, so no offer gets in the way and only the unfinished pack_b
    // can hold pack_c back.
    UnlockedPacks = {"pack_b", "pack_c"};
    MyLevel::SaveUnlockedPacks();
    solveAll("pack_b");
    // One level without a record is enough to leave pack_b unfinished.
    MyProgress.erase("b7");
    MyLevel::SaveProgress();
    openPackList();
    tapAndSettle(face("pack_c"));
    EXPECT_EQ(runningScreen(), SceneNo::SelectGroup);
    EXPECT_EQ(DialogCurrent, DialogPackLocked);
    EXPECT_TRUE(screen<SelectGroupLayer>()->getDialog()->isShowing);
    tapAndSettle(screen<SelectGroupLayer>()->getDialog()->getButtons()[0].get());

    // Changed in memory only, with the list still on screen. The next tap opens the pack, so the
    // condition is worked out at the tap and not when the list was built.
    MyProgress["b7"] = "1|9|30";
    tapAndSettle(face("pack_c"));
    EXPECT_EQ(runningScreen(), SceneNo::SelectLevel);
}

TEST_F(SelectionTest, OnlyOpenLevelsStartTheGameAndAWinShowsOnTheWayBack) {
    startToMainMenu();
    openPack("pack_a");
    ASSERT_EQ(runningScreen(), SceneNo::SelectLevel);
    EXPECT_EQ(levelButton(1)->getImageName(), "level_normal.png");
    ASSERT_FALSE(levelButton(2)->getEnabled());
    tapAndSettle(levelButton(2));
    EXPECT_EQ(runningScreen(), SceneNo::SelectLevel) << "a locked level cannot be opened";

    tapAndSettle(levelButton(1));
    ASSERT_EQ(runningScreen(), SceneNo::Game);
    // The game screen's win stores the record; here it is stored the same way, without playing.
    MyProgress[GroupLookup.at("pack_a")->GetLevelId(1, true)] = "2|5|12";
    MyLevel::SaveProgress();
    backAndSettle();
    ASSERT_EQ(runningScreen(), SceneNo::SelectLevel);
    // A record that begins with 2 gives the perfect image; the one beginning with 1 in the next
    // test gives level_passed.png. The button is looked up afresh after the return.
    EXPECT_EQ(levelButton(1)->getImageName(), "level_perfect.png");
    EXPECT_TRUE(levelButton(2)->getEnabled()) << "the next level opened";
    // A win opens one level further and no more: with level 1 solved, level 2 is open and level 3
    // still shut.
    EXPECT_FALSE(levelButton(3)->getEnabled());

    // Back on the pack list, the pack counts its solved level.
    backAndSettle();
    std::vector<std::string> texts = testsupport::NodeFinder::visibleTexts(face("pack_a"));
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "1/" + std::to_string(GroupLookup.at("pack_a")->levelCount)),
        texts.end());
}

TEST_F(SelectionTest, ComingBackFromALevelShowsThePageItWasChosenFrom) {
    startToMainMenu();
    openPack("pack_p1"); // premium and not progressive: every level open
    SelectLevelLayer* levels = screen<SelectLevelLayer>();
    ASSERT_NE(levels, nullptr);
    // Without a second page the swipe would have nowhere to go.
    ASSERT_GE(levels->getScrollLayer()->getPageCount(), 2);
    swipeLeft();
    // Pages count from 1, so one swipe from the first page leads to 2.
    ASSERT_EQ(levels->getScrollLayer()->getCurrentPage(), 2);
    EXPECT_TRUE(levels->getProgressDots()->isDotWhite(2));

    // Level 45 is on the second page, so this choice is what makes page 2 the one to come back to.
    harness->tap(centreOf(levelButton(45)));
    settle();
    ASSERT_EQ(runningScreen(), SceneNo::Game);
    MyProgress[GroupLookup.at("pack_p1")->GetLevelId(45, true)] = "1|20|40";
    MyLevel::SaveProgress();
    backAndSettle();
    // Looked up again, because the layer shown after the return need not be the one that was left.
    levels = screen<SelectLevelLayer>();
    EXPECT_EQ(levels->getScrollLayer()->getCurrentPage(), 2);
    EXPECT_TRUE(levels->getProgressDots()->isDotWhite(2));
    EXPECT_EQ(levelButton(45)->getImageName(), "level_passed.png");

    // Leaving by the back button forgets the page.
    tapAndSettle(levels->getBackButton());
    tapAndSettle(face("pack_p1"));
    EXPECT_EQ(screen<SelectLevelLayer>()->getScrollLayer()->getCurrentPage(), 1);
}

// The same layer class shows both lists, but only the long one gets a scroll view.
TEST_F(SelectionTest, TheModeMenuNeverScrollsAndALongPackListStartsAtItsTop) {
    startToMainMenu();
    tapAndSettle(screen<LandingLayer>()->getPlayButton());
    EXPECT_EQ(testsupport::NodeFinder::firstOf<engine::ScrollView>(running()), nullptr);
    MyButton* timeTrial = face("TimeTrial");
    MyButton* achievements = face("Achievements");
    EXPECT_FLOAT_EQ(centreOf(timeTrial).y, centreOf(achievements).y) << "the last two tiles share a row";
    EXPECT_LT(centreOf(timeTrial).x, centreOf(achievements).x);

    tapAndSettle(face("Play"));
    auto* scroll = testsupport::NodeFinder::firstOf<engine::ScrollView>(running());
    ASSERT_NE(scroll, nullptr) << "eight packs are taller than a phone";
    // The content's y axis points up, so its top shows when the offset is view height minus
    // content height. A view of 1000 over a content of 1500, for example, would start at -500.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y,
                    scroll->getViewSize().height - scroll->getContentSize().height);
    // Together with the next check, this puts the centre of the first pack in the top 400 scaled
    // units of the view.
    EXPECT_LT(centreOf(face("pack_a")).y, scroll->getViewSize().height);
    EXPECT_GT(centreOf(face("pack_a")).y, scroll->getViewSize().height - 400 * MyScale);

    // The descriptions, long and short, are printed at one size.
    std::vector<float> descriptionScales;
    for (engine::TtfLabel* label : testsupport::NodeFinder::allOf<engine::TtfLabel>(scroll)) {
        for (const auto& group : LevelGroups) {
            // Compares only the end of the text, so a label that prints something ahead of the
            // description is still found.
            if (group->type == GroupType::Pack && label->getString().ends_with(group->description))
                descriptionScales.push_back(label->getScaleX());
        }
    }
    // Makes sure that labels were found at all; with an empty list the loop below would pass
    // without comparing anything.
    ASSERT_GE(descriptionScales.size(), 8u);
    for (float scale : descriptionScales)
        EXPECT_FLOAT_EQ(scale, descriptionScales.front());
}

} // namespace
