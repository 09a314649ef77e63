/*
 * Checks PageScrollLayer, a row of pages moved by swipes, wheel or direct calls, and
 * PageScrollProgress, its row of dots. Touches go through the harness, then the clock is advanced
 * so that the page move can finish. The layer's handler notes the current page in reports at each
 * call, which lets the tests check both where the layer ends and how often it told its owner. Page
 * numbers start at 1, while the index given to getLayerNo and deleteLayer starts at 0.
 */
#include "WidgetFixture.h"

#include "widgets/PageScrollLayer.h"
#include "widgets/PageScrollProgress.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

using engine::Vec2;

namespace {

// Pages as wide as the window (1536, so a third of a page is exactly 512).
class PageScrollLayerTest : public WidgetFixture {
protected:
    engine::Ptr<PageScrollLayer> addPages(int count, bool singlePageSwipe) {
        std::vector<engine::Ptr<engine::Layer>> pages;
        for (int i = 0; i < count; ++i) {
            pages.push_back(engine::Layer::create());
        }
        engine::Ptr<PageScrollLayer> layer =
            PageScrollLayer::create(pages, 0, 0, singlePageSwipe, [this](engine::Ref* sender) {
                // The handler reads the scroller member, so that must point to the layer before
                // the first report. It follows the latest layer made, and earlier ones should be
                // gone before a new one is swiped.
                EXPECT_EQ(sender, scroller.get());
                reports.push_back(scroller->getCurrentPage());
            });
        scroller = layer;
        root->addChild(layer);
        return layer;
    }

    // A horizontal swipe of dx through the middle of the window, then time for the page move.
    void swipe(float dx) {
        harness->drag({Vec2(768, 1000), Vec2(768 + dx / 2, 1000), Vec2(768 + dx, 1000)});
        // Longer than the 0.3 used for page moves in these tests, so the layer is at rest
        // afterwards.
        harness->advance(0.5);
    }

    engine::Ptr<PageScrollLayer> scroller;
    std::vector<int> reports;
};

TEST_F(PageScrollLayerTest, PagesStandSideBySideAndATapReSnapsWithOneReport) {
    engine::Ptr<PageScrollLayer> layer = addPages(3, true);
    EXPECT_FLOAT_EQ(layer->getPageWidth(), 1536);
    // Index 2 is the third page, two page widths from the start.
    EXPECT_FLOAT_EQ(layer->getLayerNo(2)->getPositionX(), 2 * 1536);
    harness->tap(Vec2(100, 100));
    harness->advance(0.5);
    EXPECT_EQ(reports, std::vector<int>{1});
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
}

// Each notch of the mouse wheel turns one page, and the wheel stops at the first and last pages.
TEST_F(PageScrollLayerTest, TheWheelTurnsOnePageANotch) {
    engine::Ptr<PageScrollLayer> layer = addPages(3, true);
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    auto wheel = [&](Vec2 delta) {
        bool used = touches.scrollWheel(Vec2(768, 1000), delta);
        harness->advance(0.5);
        return used;
    };
    // The result tells whether the notch was used. Up or left goes back and down or right goes
    // forward; a notch refused at either end adds no report, so five notches leave the three
    // reports 2, 3, 2.
    EXPECT_FALSE(wheel(Vec2(0, 1))) << "no page before the first";
    EXPECT_TRUE(wheel(Vec2(0, -1)));
    EXPECT_EQ(layer->getCurrentPage(), 2);
    EXPECT_EQ(layer->getPosition(), Vec2(-1536, 0));
    EXPECT_TRUE(wheel(Vec2(1, 0))) << "a sideways wheel to the right";
    EXPECT_FALSE(wheel(Vec2(0, -1))) << "no page after the last";
    EXPECT_TRUE(wheel(Vec2(-1, 0)));
    EXPECT_EQ(layer->getCurrentPage(), 2);
    EXPECT_EQ(reports, (std::vector<int>{2, 3, 2}));
}

TEST_F(PageScrollLayerTest, ASwipeOfAThirdOfAPageStaysAndOneUnitMoreTurnsIt) {
    engine::Ptr<PageScrollLayer> layer = addPages(3, true);
    swipe(-512);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    // The drag must be longer than a third of the page, 1536 / 3 = 512, so 512 snaps back and 513
    // turns the page.
    swipe(-513);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    EXPECT_EQ(layer->getPosition(), Vec2(-1536, 0));
    swipe(512);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    swipe(513);
    // Swipe by swipe the list is 1, then 2 2, then 2, then 1 1: a turn reports twice, a snap back
    // once.
    EXPECT_EQ(layer->getCurrentPage(), 1);
    // Every release reports; a completed move reports only a page it has not reported before.
    EXPECT_EQ(reports, (std::vector<int>{1, 2, 2, 2, 1, 1}));
}

TEST_F(PageScrollLayerTest, SwipeLengthsChooseHowManyPagesToMove) {
    struct Case {
        bool single;
        int pages, from;
        float dx;
        int to;
    };
    const float w = 1536;
    // With single-page swipes even two widths move one page. Otherwise more than one width moves
    // two pages and more than one and a half, 2304 units, moves three; exactly 2304 still moves
    // two. The target is held within the first and last page: from page 3 of 5, three pages back
    // gives 1, not 0.
    for (Case c : {Case{true, 5, 1, -2 * w, 2}, Case{false, 5, 1, -(w + 1), 3},
                   Case{false, 5, 1, -(1.5f * w + 1), 4}, Case{false, 5, 1, -1.5f * w, 3},
                   Case{false, 3, 2, -(1.5f * w + 1), 3}, Case{false, 5, 5, 1.5f * w + 1, 2},
                   Case{false, 5, 3, 1.5f * w + 1, 1}, Case{true, 3, 3, -w, 3}, Case{true, 3, 1, w, 1}}) {
        engine::Ptr<PageScrollLayer> layer = addPages(c.pages, c.single);
        // Brings the layer to the starting page and lets it settle, so that the swipe is measured
        // from rest.
        layer->moveToPage(c.from, 0.3f);
        harness->advance(0.5);
        swipe(c.dx);
        EXPECT_EQ(layer->getCurrentPage(), c.to) << c.pages << " pages, from " << c.from << " by " << c.dx;
        // Page n rests at -(n - 1) page widths, so page 3 is at -3072.
        EXPECT_FLOAT_EQ(layer->getPositionX(), -(c.to - 1) * w);
        layer->removeFromParent();
    }
}

TEST_F(PageScrollLayerTest, ADragStopsAPageMoveInFlightAndTheNextReleaseDecidesFromItsTarget) {
    engine::Ptr<PageScrollLayer> layer = addPages(4, true);
    layer->moveToPage(3, 0.3f);
    harness->advance(0.1);
    harness->touchDown(Vec2(768, 1000));
    // A move of no length is enough: after it the old page move no longer runs, and the position
    // is that of page 3.
    harness->touchMove(Vec2(768, 1000));
    harness->advance(0.5);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -2 * 1536) << "the pages follow the finger from the target page";
    EXPECT_TRUE(reports.empty()) << "the interrupted move never reports";
    // The drag is 100 - 768 = -668, more than 512, so the release turns from page 3 to page 4 and
    // not from where the move was interrupted.
    harness->touchMove(Vec2(100, 1000));
    harness->touchUp(Vec2(100, 1000));
    harness->advance(0.5);
    EXPECT_EQ(layer->getCurrentPage(), 4);
    EXPECT_EQ(reports, (std::vector<int>{4, 4}));
}

TEST_F(PageScrollLayerTest, ACancelledTouchLeavesThePagesWhereTheDragLeftThem) {
    engine::Ptr<PageScrollLayer> layer = addPages(2, true);
    harness->touchDown(Vec2(768, 1000));
    harness->touchMove(Vec2(600, 1000));
    harness->touchCancel(Vec2(600, 1000));
    harness->advance(0.5);
    // 600 - 768 = -168. A cancel starts no snap back, so the offset stays and nothing is reported.
    EXPECT_FLOAT_EQ(layer->getPositionX(), -168);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PageScrollLayerTest, DeletingAPageKeepsTheOthersInPlace) {
    engine::Ptr<PageScrollLayer> layer = addPages(3, false);
    engine::Node* third = layer->getLayerNo(2);
    layer->deleteLayer(1);
    EXPECT_EQ(layer->getPageCount(), 2);
    // The third page moves up to index 1 in the list but keeps its place on screen at 3072,
    // leaving the gap of the deleted page.
    EXPECT_EQ(layer->getLayerNo(1), third);
    EXPECT_FLOAT_EQ(third->getPositionX(), 2 * 1536);
    // An index beyond the last page changes nothing.
    layer->deleteLayer(7);
    EXPECT_EQ(layer->getPageCount(), 2);
}

TEST_F(PageScrollLayerTest, TheIndicatorCentresOneDotPerPageAndMarksTheCurrentOne) {
    useScreen(720, 1280, 4.7f);
    const float s = MyScale;
    engine::Ptr<PageScrollProgress> dots = PageScrollProgress::create(2, 3);
    root->addChild(dots);
    EXPECT_TRUE(dots->isVisible());
    // Three dots of 61 with two gaps of 20 make 223 units before scaling. The row is centred, so
    // the first dot's middle is half a dot in from the left margin, and dots are 61 + 20 = 81
    // apart.
    const float row = 3 * 61 * s + 2 * 20 * s;
    EXPECT_FLOAT_EQ(dots->getDot(1)->getPositionX(), (720 - row) / 2 + 61 * s / 2);
    EXPECT_FLOAT_EQ(dots->getDot(3)->getPositionX() - dots->getDot(2)->getPositionX(), 81 * s);
    EXPECT_FALSE(dots->isDotWhite(1));
    EXPECT_TRUE(dots->isDotWhite(2));
    // The old dot must lose its mark as the new one gains it.
    dots->setCurrentScreen(3);
    EXPECT_FALSE(dots->isDotWhite(2));
    EXPECT_TRUE(dots->isDotWhite(3));

    // With a single page there is nothing to choose from, and the row is hidden.
    EXPECT_FALSE(PageScrollProgress::create(1, 1)->isVisible());
}

} // namespace
