/*
 * Follows reference counts through smart pointers, parents, running actions, timers and the
 * director by watching how many instances of a counting node are alive. Each test drops its own
 * pointers step by step, so that the owner under test is the last one left, then makes that owner
 * let go and expects the count to fall.
 */
#include "../support/EngineHarness.h"

#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts live instances so a test can see exactly when the last owner lets go.
class Counted : public Node {
public:
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

class OwnershipTest : public ::testing::Test {
protected:
    // The count is static and outlives a test, so it starts again from zero here.
    void SetUp() override { Counted::alive = 0; }
    testsupport::EngineHarness harness;
};

TEST_F(OwnershipTest, PtrCopiesAndMovesKeepOneCountPerOwner) {
    Ptr<Counted> a = make<Counted>();
    EXPECT_EQ(a->referenceCount(), 1);
    {
        Ptr<Counted> b = a;
        Ptr<Node> asBase = b;
        // The owners are a, b and asBase; a pointer to the base class shares the same count.
        EXPECT_EQ(a->referenceCount(), 3);
        // A move hands the reference over: the source becomes null and the count stays at 3.
        Ptr<Node> moved = std::move(asBase);
        EXPECT_EQ(asBase.get(), nullptr);
        EXPECT_EQ(a->referenceCount(), 3);
    }
    EXPECT_EQ(a->referenceCount(), 1);
    a = a; // self-assignment must not free the object
    EXPECT_EQ(Counted::alive, 1);
    a = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(OwnershipTest, ParentOwnsChildrenAndRemovalReleasesThem) {
    Ptr<Node> parent = Node::create();
    parent->addChild(make<Counted>());
    parent->addChild(make<Counted>(), 0, 7);
    EXPECT_EQ(Counted::alive, 2);
    parent->removeChildByTag(7);
    EXPECT_EQ(Counted::alive, 1);
    parent = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(OwnershipTest, RunningActionKeepsItsTargetAliveUntilItEnds) {
    Ptr<Scene> scene = Scene::create();
    harness.runScene(scene);
    Ptr<Counted> node = make<Counted>();
    scene->addChild(node);
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    // Passing false takes the node off its parent but leaves its action in place, which becomes
    // the sole owner once the local pointer is cleared.
    node->removeFromParent(false);
    node = nullptr;
    EXPECT_EQ(Counted::alive, 1) << "the action still holds the node";
    harness.advance(1.0);
    EXPECT_EQ(Counted::alive, 1) << "off the stage the action is paused, so it never ends";
    Director::reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(OwnershipTest, CleanupReleasesTargetsHeldByActionsAndTimers) {
    Ptr<Scene> scene = Scene::create();
    harness.runScene(scene);
    Ptr<Counted> node = make<Counted>();
    scene->addChild(node);
    node->runAction(DelayTime::create(10));
    node->schedule(
        "tick", [](float) {}, 1.0f);
    // A plain pointer adds no reference, so it can still reach the node after the local owner is
    // gone without keeping it alive.
    Counted* raw = node;
    node = nullptr;
    // Passing true also drops the action and the timer. Neither has run out, as no time was
    // advanced, so only this cleanup can bring the count to zero.
    raw->removeFromParent(true);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(OwnershipTest, ResetFreesWholeRunningScene) {
    Ptr<Scene> scene = Scene::create();
    for (int i = 0; i < 5; ++i) {
        Ptr<Counted> child = make<Counted>();
        // The action and the update are set up before the child has a parent or a running scene.
        child->runAction(MoveBy::create(3, Vec2(1, 1)));
        child->scheduleUpdate();
        scene->addChild(child);
    }
    harness.runScene(scene);
    scene = nullptr;
    // Half a second of a three-second move leaves every action unfinished, so the reset has to
    // release nodes that are still in use.
    harness.advance(0.5);
    EXPECT_EQ(Counted::alive, 5);
    Director::reset();
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
