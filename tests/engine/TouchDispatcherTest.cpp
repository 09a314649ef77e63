/*
 * Checks which delegates hear a touch, in what order, and what happens when delegates are added or
 * removed while a touch is open. Tests register delegates with the Director's dispatcher, drive
 * made-up touches through the harness and compare what was heard with what is expected. Recorders
 * in a test write to one shared journal, so the order between delegates is checked as well as the
 * calls each one gets. A delegate is offered a touch through touchBegan, and its answer there
 * decides whether it hears the rest.
 */
#include "../support/EngineHarness.h"

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A delegate that writes what it receives into a journal and claims as told.
class Recorder : public TouchDelegate {
public:
    // The journal is held by reference, so it must outlive the recorder; the fixture's member
    // does, as recorders are locals of the test body.
    Recorder(std::vector<std::string>& journal, std::string name, bool claims)
        : claims(claims), journal_(journal), name_(std::move(name)) {}
    // Runs inside touchBegan, after the entry is written and before the claim is returned, so a
    // test can change the dispatcher in the middle of an offer.
    std::function<void()> onBegan;
    // Read after onBegan has run, and public so that a test can change the answer between two
    // touches.
    bool claims;

    bool touchBegan(Touch* t) override {
        journal_.push_back(name_ + ".began" + std::to_string(t->getId()));
        // Calling an empty std::function throws, and most recorders have no hook.
        if (onBegan) {
            onBegan();
        }
        return claims;
    }
    void touchMoved(Touch* t) override { journal_.push_back(name_ + ".moved" + std::to_string(t->getId())); }
    void touchEnded(Touch* t) override { journal_.push_back(name_ + ".ended" + std::to_string(t->getId())); }
    void touchCancelled(Touch* t) override {
        journal_.push_back(name_ + ".cancelled" + std::to_string(t->getId()));
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    TouchDispatcher& dispatcher() { return Director::instance().getTouchDispatcher(); }

    testsupport::EngineHarness harness;
    std::vector<std::string> journal;
};

// Priority -1 goes before 0, although screen was added first. Among the three at -1 the latest
// comes first: buttonNew declines, backdrop claims and swallows, so buttonOld and screen are never
// asked.
TEST_F(TouchDispatcherTest, OffersInAscendingPriorityLatestFirstAmongEqualsUntilASwallowerClaims) {
    Recorder buttonOld(journal, "buttonOld", false), buttonNew(journal, "buttonNew", false);
    Recorder backdrop(journal, "backdrop", true), screen(journal, "screen", true);
    dispatcher().addTargetedDelegate(&screen, 0, true);
    dispatcher().addTargetedDelegate(&buttonOld, -1, true);
    dispatcher().addTargetedDelegate(&backdrop, -1, true);
    dispatcher().addTargetedDelegate(&buttonNew, -1, true);
    harness.tap(Vec2(10, 10));
    EXPECT_EQ(journal, (std::vector<std::string>{"buttonNew.began0", "backdrop.began0", "backdrop.ended0"}));
}

// scroll was added after passer at the same priority, so it is asked first. Its claim does not
// swallow, so the offer goes on to passer, which declines and hears no more, and then to tile.
TEST_F(TouchDispatcherTest, NonSwallowingClaimersShareTheTouchAndOnlyClaimersHearTheRest) {
    Recorder scroll(journal, "scroll", true), passer(journal, "passer", false), tile(journal, "tile", true);
    dispatcher().addTargetedDelegate(&tile, 1, true);
    dispatcher().addTargetedDelegate(&passer, 0, false);
    dispatcher().addTargetedDelegate(&scroll, 0, false);
    harness.drag({Vec2(0, 0), Vec2(5, 0)});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"scroll.began0", "passer.began0", "tile.began0", "scroll.moved0",
                                        "tile.moved0", "scroll.ended0", "tile.ended0"}));
}

TEST_F(TouchDispatcherTest, TouchesCarryTheirIdPreviousAndStartLocations) {
    class Watcher : public TouchDelegate {
    public:
        Vec2 start, previous, location;
        // No touch here has the id -1, so a move that never arrived would show.
        int id = -1;
        bool touchBegan(Touch*) override { return true; }
        void touchMoved(Touch* t) override {
            start = t->getStartLocation();
            previous = t->getPreviousLocation();
            location = t->getLocation();
            id = t->getId();
        }
    } watcher;
    dispatcher().addTargetedDelegate(&watcher, 0, true);
    harness.touchDown(Vec2(1, 2), 3);
    harness.touchMove(Vec2(4, 5), 3);
    // The second move tells the two older locations apart: previous is now (4, 5) while start
    // stays (1, 2).
    harness.touchMove(Vec2(7, 9), 3);
    EXPECT_EQ(watcher.id, 3);
    EXPECT_EQ(watcher.start, Vec2(1, 2));
    EXPECT_EQ(watcher.previous, Vec2(4, 5));
    EXPECT_EQ(watcher.location, Vec2(7, 9));
}

TEST_F(TouchDispatcherTest, SeveralFingersAreTrackedApart) {
    Recorder left(journal, "left", true), right(journal, "right", true);
    bool leftTaken = false;
    left.onBegan = [&] { leftTaken = true; };
    dispatcher().addTargetedDelegate(&right, 0, true);
    dispatcher().addTargetedDelegate(&left, 0, true);
    harness.touchDown(Vec2(0, 0), 1);
    // Taking left out drops its claim on touch 1, and adding it again does not bring the claim
    // back. The later touchUp of touch 1 therefore reaches nobody, as right was never offered that
    // touch.
    dispatcher().removeDelegate(&left);
    // At priority 1 left now comes after right, which swallows touch 2.
    dispatcher().addTargetedDelegate(&left, 1, true);
    harness.touchDown(Vec2(9, 9), 2);
    harness.touchUp(Vec2(0, 0), 1);
    harness.touchCancel(Vec2(9, 9), 2);
    EXPECT_TRUE(leftTaken);
    EXPECT_EQ(journal, (std::vector<std::string>{"left.began1", "right.began2", "right.cancelled2"}))
        << "left lost its claim on touch 1 when it was removed";
}

TEST_F(TouchDispatcherTest, DelegatesAddedDuringADispatchWaitForTheNextTouch) {
    Recorder first(journal, "first", false), added(journal, "added", true);
    // Priority -10 would come before first, yet the touch under way is not offered to the
    // newcomer.
    first.onBegan = [&] { dispatcher().addTargetedDelegate(&added, -10, true); };
    dispatcher().addTargetedDelegate(&first, 0, true);
    harness.tap(Vec2(1, 1));
    first.onBegan = nullptr;
    // Now added is asked before first and swallows the touch, so first writes no second entry.
    harness.tap(Vec2(1, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"first.began0", "added.began0", "added.ended0"}));
}

// remover runs first and takes out victim before its turn. Neither remover nor claimer swallows,
// so victim's silence comes from its removal alone. claimer still returns true after removing
// itself, but that claim brings it no ended call.
TEST_F(TouchDispatcherTest, DelegatesRemovedDuringADispatchHearNothingMore) {
    Recorder remover(journal, "remover", false), victim(journal, "victim", true),
        claimer(journal, "claimer", true);
    remover.onBegan = [&] { dispatcher().removeDelegate(&victim); };
    claimer.onBegan = [&] { dispatcher().removeDelegate(&claimer); };
    dispatcher().addTargetedDelegate(&victim, 1, true);
    dispatcher().addTargetedDelegate(&claimer, 0, false);
    dispatcher().addTargetedDelegate(&remover, -1, false);
    harness.tap(Vec2(1, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"remover.began0", "claimer.began0"}))
        << "a delegate that removed itself while claiming gets no end";
    EXPECT_FALSE(dispatcher().isRegistered(&victim));
}

TEST_F(TouchDispatcherTest, ATouchCancelledWhileItIsOfferedIsOfferedNoFurther) {
    Recorder canceller(journal, "canceller", true), later(journal, "later", true);
    // The cancel arrives while touchBegan is still running, before canceller has returned its
    // claim, so canceller gets no cancelled call either.
    canceller.onBegan = [&] { harness.touchCancel(Vec2(1, 1)); };
    dispatcher().addTargetedDelegate(&canceller, 0, false);
    dispatcher().addTargetedDelegate(&later, 1, false);
    harness.touchDown(Vec2(1, 1));
    dispatcher().removeDelegate(&canceller);
    // With later declining, a moved entry could only come from a claim left over from the
    // cancelled touch, which had the same id 0.
    later.claims = false;
    harness.touchDown(Vec2(1, 1));
    harness.touchMove(Vec2(2, 2));
    EXPECT_EQ(journal, (std::vector<std::string>{"canceller.began0", "later.began0"}))
        << "the cancelled touch is offered no further, so nothing claims the next touch with its id";
}

// Turning dispatch off hides touch 2 altogether and also drops the move of touch 1, but r still
// gets the end of the touch it claimed, so it is not left waiting.
TEST_F(TouchDispatcherTest, NewTouchesAreIgnoredWhileDispatchIsOffButOpenOnesStillEnd) {
    Recorder r(journal, "r", true);
    dispatcher().addTargetedDelegate(&r, 0, true);
    harness.touchDown(Vec2(0, 0), 1);
    dispatcher().setDispatchEnabled(false);
    harness.touchDown(Vec2(0, 0), 2);
    harness.touchMove(Vec2(3, 0), 1);
    harness.touchUp(Vec2(3, 0), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.began1", "r.ended1"}));
}

TEST_F(TouchDispatcherTest, ARefCountedDelegateStaysAliveWhileRegistered) {
    class LiveDelegate : public Ref, public TouchDelegate {
    public:
        bool* gone;
        explicit LiveDelegate(bool* g) : gone(g) {}
        ~LiveDelegate() override { *gone = true; }
        bool touchBegan(Touch*) override { return false; }
    };
    bool gone = false;
    // A plain pointer keeps nothing alive, so after the block only the dispatcher's own hold can
    // keep the delegate from being destroyed.
    LiveDelegate* raw = nullptr;
    {
        Ptr<LiveDelegate> d = make<LiveDelegate>(&gone);
        raw = d;
        dispatcher().addTargetedDelegate(d, 0, true);
    }
    EXPECT_FALSE(gone);
    // Removal gives up the last hold and the destructor runs. raw must not be used after this; the
    // flag can still be read because it belongs to the test body.
    dispatcher().removeDelegate(raw);
    EXPECT_TRUE(gone);
}

} // namespace
