/*
 * Checks how a control passes events to its registered handlers and how a menu turns touches into
 * item activations. The control tests record calls in order and change the registrations between
 * sends or from inside a handler. The menu tests share a small screen with two labels and send
 * touches through the harness, then look at the selection and at the list of activated items.
 */
#include "../support/EngineHarness.h"

#include "engine/Control.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemLabel.h"
#include "engine/Scene.h"
#include "engine/TtfLabel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Vec2;

TEST(Control, SendsEachEventToTheTargetsRegisteredForIt) {
    auto control = engine::make<engine::Control>();
    std::vector<std::string> calls;
    auto record = [&](const char* who) {
        // The name is captured by value because the returned handler outlives this call; the list
        // is captured by reference so that all handlers write into one journal.
        return
            [&calls, who](engine::Ref*, engine::ControlEvent e) { calls.push_back(who + std::to_string(e)); };
    };
    engine::Ref* ownerA = control.get();
    // Its address serves only as an identity for the second owner. This works as long as the
    // control compares targets and never follows the pointer.
    int ownerB = 0;
    control->addTargetWithActionForControlEvents(ownerA, record("a"), engine::kControlEventTouchUpInside);
    control->addTargetWithActionForControlEvents(reinterpret_cast<engine::Ref*>(&ownerB), record("b"),
                                                 engine::kControlEventTouchUpInside |
                                                     engine::kControlEventTouchDown);
    // The combined mask is sent one event at a time, lowest bit first, and within an event in
    // order of registration. So b's touch-down (1) comes before a's touch-up (32), although a
    // registered first.
    control->sendActionsForControlEvents(engine::kControlEventTouchDown | engine::kControlEventTouchUpInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a32", "b32"}));

    calls.clear();
    // Only the touch-up bit is taken from b's registration, so its touch-down still fires.
    control->removeTargetWithActionForControlEvents(reinterpret_cast<engine::Ref*>(&ownerB),
                                                    engine::kControlEventTouchUpInside);
    control->sendActionsForControlEvents(engine::kControlEventTouchDown | engine::kControlEventTouchUpInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a32"}));
}

TEST(Control, EnablingSetsTheStateAndAHandlerMayRemoveItself) {
    auto control = engine::make<engine::Control>();
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), engine::kControlStateDisabled);
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), engine::kControlStateNormal);
    int calls = 0;
    engine::Ref* self = control.get();
    control->addTargetWithActionForControlEvents(
        self,
        [&](engine::Ref* sender, engine::ControlEvent) {
            ++calls;
            // An event mask of 0 removes the target's registration whatever its events are. The
            // handler is running at this moment, so the control must cope with its list changing
            // during a send.
            static_cast<engine::Control*>(sender)->removeTargetWithActionForControlEvents(self, 0);
        },
        engine::kControlEventValueChanged);
    control->sendActionsForControlEvents(engine::kControlEventValueChanged);
    control->sendActionsForControlEvents(engine::kControlEventValueChanged);
    EXPECT_EQ(calls, 1);
}

// A dialog's first handler closes it and unhooks the other owner, which may then be gone.
TEST(Control, APairRemovedByAnEarlierHandlerDoesNotFire) {
    auto control = engine::make<engine::Control>();
    auto closer = engine::make<engine::Node>();
    auto other = engine::make<engine::Node>();
    std::vector<std::string> calls;
    control->addTargetWithActionForControlEvents(
        closer.get(),
        [&](engine::Ref*, engine::ControlEvent) {
            calls.push_back("closer");
            // This takes the touch-up away from the second owner while that same event is being
            // sent. Its cancel registration remains, which is why the later send still gives
            // other128.
            control->removeTargetWithActionForControlEvents(other.get(), engine::kControlEventTouchUpInside);
        },
        engine::kControlEventTouchUpInside);
    control->addTargetWithActionForControlEvents(
        other.get(),
        [&](engine::Ref*, engine::ControlEvent e) { calls.push_back("other" + std::to_string(e)); },
        engine::kControlEventTouchUpInside | engine::kControlEventTouchCancel);
    control->sendActionsForControlEvents(engine::kControlEventTouchUpInside);
    control->sendActionsForControlEvents(engine::kControlEventTouchCancel);
    EXPECT_EQ(calls, (std::vector<std::string>{"closer", "other128"}));
}

namespace {

// The harness is the first member, so it exists before the scene and labels are created and is
// destroyed after them.
struct MenuScreen {
    testsupport::EngineHarness engine{engine::Size(400, 400)};
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    std::vector<engine::Ref*> activated;
    engine::Ptr<engine::MenuItemLabel> first, second;
    MenuScreen() {
        // The handler holds this, so a MenuScreen has to stay where it was built and must not be
        // copied.
        auto callback = [this](engine::Ref* sender) { activated.push_back(sender); };
        first = engine::MenuItemLabel::create(engine::TtfLabel::create("First", "", 40), callback);
        second = engine::MenuItemLabel::create(engine::TtfLabel::create("Second", "", 40), callback);
        // The items are 200 units apart, which leaves y = 200 as a spot that touches neither.
        first->setPosition(200, 300);
        second->setPosition(200, 100);
        scene->addChild(engine::Menu::create({first, second}));
        engine.runScene(scene);
    }
};

} // namespace

TEST(Menu, ATapActivatesTheItemUnderTheFinger) {
    MenuScreen screen;
    screen.engine.tap(Vec2(200, 100));
    ASSERT_EQ(screen.activated.size(), 1u);
    EXPECT_EQ(screen.activated[0], screen.second.get());
}

TEST(Menu, SelectionFollowsTheFingerAndOnlyTheLastItemFires) {
    MenuScreen screen;
    screen.engine.touchDown(Vec2(200, 300));
    EXPECT_TRUE(screen.first->isSelected());
    // Between the items nothing is selected, but the touch is still followed and can pick up
    // another item.
    screen.engine.touchMove(Vec2(200, 200));
    EXPECT_FALSE(screen.first->isSelected());
    screen.engine.touchMove(Vec2(200, 100));
    EXPECT_TRUE(screen.second->isSelected());
    // Lifting the finger activates the item selected at that moment and clears its selection. The
    // item where the touch began gets no call.
    screen.engine.touchUp(Vec2(200, 100));
    EXPECT_FALSE(screen.second->isSelected());
    ASSERT_EQ(screen.activated.size(), 1u);
    EXPECT_EQ(screen.activated[0], screen.second.get());
}

TEST(Menu, TouchesBesideTheItemsAndOnDisabledItemsPassThrough) {
    MenuScreen screen;
    struct Behind : engine::Layer {
        int touches = 0;
        // Counts the touch and then claims it by returning true.
        bool touchBegan(engine::Touch*) override { return ++touches, true; }
    };
    auto behind = engine::make<Behind>();
    behind->setTouchEnabled(true);
    screen.scene->addChild(behind);
    screen.second->setEnabled(false);
    // The first tap misses both items and the second lands on the disabled one. Neither may be
    // swallowed by the menu, so the layer counts two.
    screen.engine.tap(Vec2(20, 20));
    screen.engine.tap(Vec2(200, 100));
    EXPECT_TRUE(screen.activated.empty());
    EXPECT_EQ(behind->touches, 2);
}
