/*
 * Runs actions on nodes of a live scene, moves time forward through the harness and compares
 * position, scale, rotation, colour and callback counts with values worked out by hand. A call to
 * frame takes one step of the given length, which lets a test overshoot an action's end on
 * purpose, while advance covers a longer span in ordinary frames. The expected numbers follow from
 * elapsed time divided by duration, so changing a duration or a step means working them out again.
 * Later tests cover what happens when actions are stopped, shared, cloned or restarted while they
 * run.
 */
#include "../support/EngineHarness.h"

#include "engine/ActionManager.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseBackOut.h"
#include "engine/EaseBounceOut.h"
#include "engine/EaseIn.h"
#include "engine/EaseInOut.h"
#include "engine/EaseOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/Hide.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "engine/TintTo.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

class ActionTest : public ::testing::Test {
protected:
    // The scene must be running before the tests start, because actions on a node outside the
    // stage do not progress. The node is added afterwards and so enters at once.
    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // Members are destroyed in reverse order, so the node and scene pointers are released while
    // the harness still exists.
    testsupport::EngineHarness harness;
    Ptr<Scene> scene;
    Ptr<Node> node;
};

TEST_F(ActionTest, SequenceHandsLeftOverTimeToTheNextAction) {
    node->runAction(
        Sequence::create({MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))}));
    // One step overshoots the first move by 0.2 s. That remainder is 0.2 / 0.5 of the second move,
    // which gives y = 40; if it were dropped, y would still be 0.
    harness.frame(0.7f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3) << "0.2 s into the second half-second move";
    harness.frame(0.3f);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, DurationsEndOnTheExpectedFrameAtSixtyFramesASecond) {
    int calls = 0;
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
    // The delay needs 30 frames, so 29 stop just short of it. The frame after must finish it even
    // though the summed steps carry rounding error.
    harness.advance(29 * testsupport::EngineHarness::kFrame);
    EXPECT_EQ(calls, 0);
    harness.frame();
    EXPECT_EQ(calls, 1) << "the 30th frame completes half a second";
    harness.advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, InstantActionsInSequencesRunOnceEvenWhenOneStepCoversEverything) {
    std::vector<int> order;
    node->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }), Hide::create(),
                                      DelayTime::create(0.1f), CallFunc::create([&] { order.push_back(2); }),
                                      Show::create(), CallFunc::create([&] { order.push_back(3); })}));
    // This step ends halfway through the delay, so the first callback and the Hide have run and
    // nothing behind the delay has.
    harness.frame(0.05f);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_FALSE(node->isVisible());
    // The first long step covers the rest of the delay and the three instant actions behind it.
    // The second shows that a finished sequence does not fire them again.
    harness.frame(5);
    harness.frame(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, EasesGiveTheirKnownValues) {
    struct Case {
        const char* name;
        std::function<Ptr<ActionInterval>(ActionInterval*)> wrap;
        float t;
        float expected;
    };
    // With rate 2, ease-in is t squared and ease-out is the square root of t. In-out applies the
    // square to each half: 0.5 * (2 * 0.25)^2 = 0.125, and 1 - 0.5 * (2 - 2 * 0.75)^2 = 0.875.
    // Back-out passes its goal before settling, so a value above 1 is right. Bounce-out touches 1
    // at t = 1 / 2.75, then falls back to 0.765625 at 0.5.
    const Case cases[] = {
        {"in 2 at 0.5", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f},
        {"out 2 at 0.25", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.25f, 0.5f},
        {"in-out 2 at 0.25", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.25f, 0.125f},
        {"in-out 2 at 0.75", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.75f, 0.875f},
        {"back-out at 0.5", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f, 1.0876975f},
        {"bounce-out first impact", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 1 / 2.75f, 1},
        {"bounce-out at 0.5", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f, 0.765625f},
        {"bounce-out at the end", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 1, 1},
    };
    for (const auto& c : cases) {
        Ptr<Node> target = Node::create();
        scene->addChild(target);
        // A one-second move makes the step length equal to t, and 1000 units of travel magnify the
        // curve: back-out at 0.5 must stand near 1087.7. A new target for each case keeps earlier
        // moves out of the result.
        target->runAction(c.wrap(MoveBy::create(1, Vec2(1000, 0))));
        harness.frame(c.t);
        EXPECT_NEAR(target->getPositionX(), 1000 * c.expected, 0.05) << c.name;
    }
}

TEST_F(ActionTest, RepeatForeverWrapsOverflowIntoTheNextRound) {
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))})));
    // A round lasts 1 s, so 0.25 s spills into the next one and covers half of its first move,
    // giving x = 5.
    harness.frame(1.25f);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    // Ten whole rounds end at the same point of the cycle. The tolerance is wider because rounding
    // adds up over many frames.
    harness.advance(10);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
    // The rounds end at 0.1, 0.2 and 0.3 s, so two calls are due by now.
    harness.advance(0.25);
    EXPECT_EQ(calls, 2);
    harness.advance(1);
    EXPECT_EQ(calls, 3);

    int instant = 0;
    // An instant action takes no time, so all four rounds fit into a single frame.
    node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 4));
    harness.frame();
    EXPECT_EQ(instant, 4);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    node->runAction(
        Spawn::create({MoveTo::create(1, Vec2(100, 0)), ScaleTo::create(0.5f, 3), FadeTo::create(0.25f, 0)}));
    // The move is half done, while the scale and the fade have already ended and must hold their
    // final values. The spawn still counts as one running action until the move ends.
    harness.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness.advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PropertyActionsStartFromTheValuesAtTheirStart) {
    node->setScale(2);
    node->setRotation(350);
    node->setColor(Color3B(0, 0, 0));
    node->setOpacity(100);
    node->runAction(Spawn::create({ScaleBy::create(1, 1.5f), RotateTo::create(1, 10),
                                   TintTo::create(1, 200, 100, 50), FadeIn::create(1)}));
    // Scale goes from 2 to 2 * 1.5 = 3 and is 2.5 halfway. Rotation from 350 to 10 is a turn of
    // +20, so it reads 360 now and 370 at the end, without being wrapped. Half of 255 is 127.5,
    // which rounds to opacity 128.
    harness.advance(0.5);
    EXPECT_FLOAT_EQ(node->getScale(), 2.5f);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3) << "turns the short way through 0";
    EXPECT_EQ(node->getColor(), Color3B(100, 50, 25));
    EXPECT_EQ(node->getOpacity(), 128) << "a fade-in runs from transparent whatever the opacity was";
    harness.advance(0.5);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
}

TEST_F(ActionTest, TaggedActionsCanBeFoundAndStoppedOneByOne) {
    Action* a = node->runAction(MoveBy::create(1, Vec2(100, 0)));
    a->setTag(1);
    Action* b = node->runAction(RotateTo::create(1, 90));
    b->setTag(2);
    EXPECT_EQ(node->getActionByTag(2), b);
    // The move is stopped before its first step, so x stays 0 while the rotation goes on alone.
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness.advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TheManagerCountsTheRunningActionsOfEveryTarget) {
    ActionManager& actions = Director::instance().getActionManager();
    // The manager belongs to the shared director, so the test compares against the count found
    // here instead of assuming zero.
    const std::size_t before = actions.numberOfRunningActions();
    Ptr<Node> other = Node::create();
    scene->addChild(other);
    node->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    other->runAction(MoveBy::create(1, Vec2(10, 0)));
    EXPECT_EQ(actions.numberOfRunningActions(), before + 2);
    harness.advance(0.2);
    EXPECT_EQ(actions.numberOfRunningActions(), before + 1) << "an action that ended is gone";
    other->stopAllActions();
    EXPECT_EQ(actions.numberOfRunningActions(), before);
}

TEST_F(ActionTest, ActionsOfNodesOffTheStageWaitUntilTheyEnter) {
    Ptr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(1, Vec2(100, 0)));
    // Time spent off the stage must not be saved up: after entering, half a second gives x = 50,
    // not 100.
    harness.advance(0.5);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    harness.advance(0.5);
    EXPECT_NEAR(loose->getPositionX(), 50, 1e-3);
}

TEST_F(ActionTest, CallbacksMayStopActionsAndRemoveTheirNode) {
    Ptr<Node> other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1, Vec2(100, 0)));
    Node* seen = nullptr;
    // The callback runs inside the step of its own sequence and stops that sequence as well as
    // another node's action, so stepping has to survive both changes.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                          seen = n;
                                          other->stopAllActions();
                                          n->stopAllActions();
                                      }),
                                      MoveBy::create(1, Vec2(0, 100))}));
    harness.advance(0.2);
    EXPECT_EQ(seen, node.get());
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    harness.advance(1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0) << "the move after the stop never starts";

    // The fixture's pointer keeps the node alive after it leaves its parent, so it can still be
    // examined.
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    harness.advance(0.2);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ClonesAndReversesAreIndependentActions) {
    Ptr<ActionInterval> move =
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 20))});
    Ptr<Node> other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    // A clone is needed here because running the same action on a second node would take it away
    // from the first.
    other->runAction(ptr_cast<Action>(move->clone()));
    harness.advance(1);
    EXPECT_EQ(other->getPosition(), node->getPosition());
    node->runAction(ptr_cast<Action>(move->reverse()));
    harness.advance(1);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);

    // An in-out curve is symmetric, so its reverse keeps the rate: a quarter in it has gone 1/8.
    node->runAction(EaseInOut::create(MoveBy::create(1, Vec2(-80, 0)), 2)->reverse());
    // The reverse travels +80 from x = 0, so an eighth of the way is 10.
    harness.advance(0.25);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

TEST_F(ActionTest, RunningAnActionThatIsStillRunningRestartsIt) {
    Ptr<MoveBy> move = MoveBy::create(1, Vec2(100, 0));
    node->runAction(move);
    harness.advance(0.5);
    // The action must not be listed twice, or it would be stepped twice a frame and pass 75. The
    // new run starts at x = 50 and adds a quarter of 100.
    node->runAction(move);
    harness.advance(0.25);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3) << "from 50 again, stepped once a frame";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    Ptr<Node> other = Node::create();
    scene->addChild(other);
    // An action has one target at a time, so starting it here ends it on the first node, which
    // stays where it was.
    other->runAction(move);
    harness.advance(0.25);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3) << "the action moved over to the other node";
    EXPECT_NEAR(other->getPositionX(), 25, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
