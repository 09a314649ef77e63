/*
 * Checks the scene tree: child order, drawing order, stage calls, actions and timers across
 * removal, transforms, cascading looks, and changes to the tree that are refused or come in the
 * middle of a call. Probe nodes write each stage call and draw into the fixture's journal, and
 * tests compare it whole, so an extra or misplaced call fails as surely as a missing one. The
 * harness puts scenes on stage and advances time by hand. Two tests expect different results by
 * build: a debug build must die in a child process, while a release build carries on and has its
 * tree checked.
 */
#include "../support/EngineHarness.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes its stage calls and draws into a shared journal.
class Probe : public Node {
public:
    // Keeps a reference to the journal, so the journal must outlive every probe, including those
    // that leave the stage only when the harness is torn down.
    Probe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // Writes its entry before calling the base, which passes the call on to the children. That is
    // why a parent's name comes before its children's in the expected journals; the other stage
    // calls do the same.
    void onEnter() override {
        journal_.push_back(name_ + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal_.push_back(name_ + ".entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        journal_.push_back(name_ + ".exit");
        Node::onExit();
    }
    void draw(Renderer&, const AffineTransform&) override { journal_.push_back(name_ + ".draw"); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// Draws nothing, so a visit can be tested without a window or pixels.
class NullRenderer : public Renderer {
public:
    void beginFrame() override {}
    void endFrame() override {}
    void fillRect(const AffineTransform&, Size, Color4B) override {}
    void pushClip(Rect) override {}
    void popClip() override {}
};

class NodeTest : public ::testing::Test {
protected:
    // Declared first so that it outlives the scenes the harness tears down.
    std::vector<std::string> journal;
    testsupport::EngineHarness harness;
};

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderMovesToTheBackOfItsZ) {
    Ptr<Node> parent = Node::create();
    Ptr<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    auto order = [&] {
        std::vector<Node*> out;
        for (auto& child : parent->getChildren()) {
            out.push_back(child);
        }
        return out;
    };
    // a and c share z 1, so the order they were added in decides between them.
    EXPECT_EQ(order(), (std::vector<Node*>{b, d, a, c}));
    // The z stays the same, yet a moves behind c: reordering counts as arriving anew.
    parent->reorderChild(a, 1);
    EXPECT_EQ(order(), (std::vector<Node*>{b, d, c, a}));
    c->setLocalZOrder(-5);
    EXPECT_EQ(order(), (std::vector<Node*>{c, b, d, a}));
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenFirstAndSkipsHiddenSubtrees) {
    Ptr<Probe> root = make<Probe>(journal, "root");
    Ptr<Probe> back = make<Probe>(journal, "back");
    Ptr<Probe> front = make<Probe>(journal, "front");
    Ptr<Probe> hidden = make<Probe>(journal, "hidden");
    hidden->addChild(make<Probe>(journal, "underHidden"));
    // The child of the hidden node is itself visible. It stays undrawn because the visit never
    // goes below a hidden node.
    hidden->setVisible(false);
    root->addChild(front, 2);
    root->addChild(back, -1);
    root->addChild(hidden, 1);
    NullRenderer renderer;
    root->visit(renderer, AffineTransform::identity());
    // The root is drawn between its children: z -1 comes before it, z 2 after it. It was never put
    // on stage, so the journal holds draws only.
    EXPECT_EQ(journal, (std::vector<std::string>{"back.draw", "root.draw", "front.draw"}));
}

TEST_F(NodeTest, EnterAndExitReachChildrenInOrderAndNodesAddedLaterToo) {
    Ptr<Scene> scene = Scene::create();
    Ptr<Probe> a = make<Probe>(journal, "a");
    a->addChild(make<Probe>(journal, "a1"));
    scene->addChild(a);
    scene->addChild(make<Probe>(journal, "b"), -1);
    harness.runScene(scene);
    // The whole tree enters before the first node hears that the transition has finished. Both
    // passes go by z and then into each child, so b at -1 comes before a, although it was added
    // later.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.enter", "a.enter", "a1.enter", "b.entered", "a.entered",
                                                 "a1.entered"}));
    journal.clear();
    scene->addChild(make<Probe>(journal, "late"));
    // The scene is already on stage, so a new child gets both calls within addChild and waits for
    // no frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.enter", "late.entered"}));
    journal.clear();
    scene->removeChild(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "a1.exit"}));
    EXPECT_FALSE(a->isRunning());
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndTimersWithoutItKeepsThem) {
    Ptr<Scene> scene = Scene::create();
    harness.runScene(scene);
    Ptr<Node> kept = Node::create(), cleaned = Node::create();
    // Raw pointers are enough here, as kept and cleaned own the nodes and keep them alive after
    // the scene lets them go.
    for (Node* n : {kept.get(), cleaned.get()}) {
        scene->addChild(n);
        n->runAction(MoveBy::create(1, Vec2(100, 0)));
        n->schedule(
            "t", [](float) {}, 0.1f);
    }
    scene->removeChild(kept, false);
    scene->removeChild(cleaned, true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("t"));
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("t"));
    // Back on the stage, the kept action carries on from where it paused.
    harness.advance(0.5);
    // Half a second passed while the node was off the stage, and its paused action must not have
    // used any of it.
    EXPECT_FLOAT_EQ(kept->getPositionX(), 0);
    scene->addChild(kept);
    harness.advance(0.5);
    // Half of the one-second move by 100. Had the time off the stage counted, the node would be at
    // 100.
    EXPECT_NEAR(kept->getPositionX(), 50, 1e-3);
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePositionAndConvertBothWays) {
    Ptr<Node> parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Ptr<Node> child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90); // clockwise: the node's +x axis points down
    parent->addChild(child);

    // (20, 10) is the middle of the 40 x 20 child and so its anchor. It lands on the child's
    // position (10, 10), doubled and moved by the parent: (120, 220).
    Vec2 centre = child->convertToWorldSpace(Vec2(20, 10));
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 220, 1e-4);
    // This point lies 20 to the right of the anchor. Turned clockwise it lies 20 below, and the
    // parent's scale makes that 40: 220 - 40 = 180.
    Vec2 right = child->convertToWorldSpace(Vec2(40, 10));
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 180, 1e-4);
    Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 40, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);

    // The box is in the parent's space, so the parent's scale and position do not count. The
    // quarter turn makes 40 x 20 into 20 x 40 around (10, 10): x from 0 to 20, y from -10 to 30.
    Rect box = child->boundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-4);
    EXPECT_NEAR(box.getMaxX(), 20, 1e-4);
    EXPECT_NEAR(box.getMinY(), -10, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 30, 1e-4);
}

TEST_F(NodeTest, LayersAndScenesIgnoreTheAnchorForTheirPosition) {
    Ptr<Scene> scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Director::instance().getWinSize());
    scene->setPosition(5, 6);
    // If the anchor counted, a scene as large as the window would have its origin shifted by a
    // part of that size, and not at its position.
    Vec2 origin = scene->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(origin.x, 5);
    EXPECT_FLOAT_EQ(origin.y, 6);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereTheParentOptsIn) {
    Ptr<Node> parent = Node::create();
    Ptr<Node> child = Node::create();
    Ptr<Node> grandChild = Node::create();
    parent->addChild(child);
    child->addChild(grandChild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade yet";

    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 255) << "the child itself does not cascade";
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 64);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(255, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    // The cascade changes only the displayed colour. The node's own colour stays as set, so it can
    // be combined anew when the parent changes.
    EXPECT_EQ(child->getColor(), Color3B(255, 255, 255));

    Ptr<Node> added = Node::create();
    parent->addChild(added);
    EXPECT_EQ(added->getDisplayedOpacity(), 128) << "a new child takes the cascade at once";
}

// A bad child is a programming error: debug and sanitizer builds stop there, release builds refuse
// it and leave the tree as it was.
TEST_F(NodeTest, ABadChildStopsDebugBuildsAndIsRefusedInRelease) {
    // In this style the child process runs the test from its start up to the statement that should
    // die, and does not continue from a fork, which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ptr<Node> root = Node::create(), middle = Node::create(), leaf = Node::create(), other = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });

    // In a debug build the call runs and dies in a child process, so this process keeps its tree
    // untouched. In a release build the call runs right here and must refuse. The checks at the
    // end therefore hold for both.
    EXPECT_DEBUG_DEATH(other->addChild(nullptr), "addChild: no child");
    EXPECT_DEBUG_DEATH(other->addChild(leaf), "already has a parent");
    EXPECT_DEBUG_DEATH(other->addChild(other), "this node or an ancestor");
    // The root has no parent, so only the search through leaf's ancestors can refuse this.
    // Accepting it would close the tree into a ring.
    EXPECT_DEBUG_DEATH(leaf->addChild(root), "this node or an ancestor");
    EXPECT_DEBUG_DEATH(other->addChild(nullptr), "addChild: no child");
    // The sink refers to a local vector, so it is cleared before the vector goes out of scope.
    setLogSink(nullptr);
#ifdef NDEBUG
    // Five refusals give three lines: the second null child repeats the first, and adding a node
    // to itself or to its descendant is caught at the same place.
    EXPECT_EQ(logged.size(), 3u) << "release builds log each place once";
#endif

    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(leaf->getChildrenCount(), 0u);
    EXPECT_EQ(leaf->getParent(), middle.get());
    EXPECT_EQ(root->getParent(), nullptr);
}

// Taking a child away while its parent passes onEnter or onExit on to its children is a programming
// error; release builds skip the child that left and bring the rest of the tree on or off the stage.
class RemovesSiblingOnStageCall : public Probe {
public:
    using Probe::Probe;
    // Not owned. It stays null until the test arms it, and while it is null the node acts as a
    // plain probe.
    Node* sibling = nullptr;
    bool onEnterToo = false;
    // The base runs first, so this node has fully entered before it takes the sibling out of the
    // list its parent is still going through.
    void onEnter() override {
        Probe::onEnter();
        if (onEnterToo && sibling)
            sibling->removeFromParent();
    }
    void onExit() override {
        Probe::onExit();
        if (!onEnterToo && sibling)
            sibling->removeFromParent();
    }
};

TEST_F(NodeTest, TakingAChildAwayDuringAStageCallStopsDebugBuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool onEnter : {true, false}) {
        SCOPED_TRACE(onEnter ? "during onEnter" : "during onExit");
        journal.clear();
        Ptr<Scene> scene = Scene::create();
        Ptr<Node> layer = Node::create();
        Ptr<RemovesSiblingOnStageCall> remover = make<RemovesSiblingOnStageCall>(journal, "remover");
        Ptr<Probe> sibling = make<Probe>(journal, "sibling");
        Ptr<Probe> last = make<Probe>(journal, "last");
        remover->onEnterToo = onEnter;
        // The order matters: the sibling leaves before its turn comes, and last shows whether the
        // parent still reaches the children after the gap.
        layer->addChild(remover);
        layer->addChild(sibling);
        layer->addChild(last);
        scene->addChild(layer);
        if (!onEnter)
            harness.runScene(scene);
        remover->sibling = sibling;

        // A scene gets onEnter by being run, and onExit by having another scene run in its place.
        const auto stageCall = [&] {
            if (onEnter)
                harness.runScene(scene);
            else
                harness.runScene(Scene::create());
        };
        EXPECT_DEBUG_DEATH(stageCall(), "left its parent while the parent passed a stage call on");
#ifdef NDEBUG
        EXPECT_EQ(sibling->getParent(), nullptr);
        EXPECT_FALSE(sibling->isRunning());
        // last ends up running after an enter and stopped after an exit, so one comparison with
        // onEnter covers both rounds.
        EXPECT_EQ(last->isRunning(), onEnter) << "the rest of the children still get the call";
#endif
        remover->sibling = nullptr; // in debug builds the scene is still running here
    }
}

// Unlike the test before, the scene here is not passing a call on to all its children but removing
// one of them. Its onExit may therefore take out another, and the removal under way must cope with
// a list that has become shorter.
TEST_F(NodeTest, RemovingASiblingFromOnExitIsSafe) {
    Ptr<Scene> scene = Scene::create();
    harness.runScene(scene);
    Ptr<Node> sibling = Node::create();
    class RemovesSibling : public Node {
    public:
        Node* sibling = nullptr;
        void onExit() override {
            Node::onExit();
            if (sibling) {
                sibling->removeFromParent();
            }
        }
    };
    Ptr<RemovesSibling> remover = make<RemovesSibling>();
    remover->sibling = sibling;
    scene->addChild(remover);
    scene->addChild(sibling);
    scene->removeChild(remover);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ANodeThatRemovesItselfWhileLeavingLeavesOnce) {
    class LeavesOnItsOwn : public Probe {
    public:
        using Probe::Probe;
        void onExit() override {
            // Called before the base onExit, while the outer removeChild is still at work. If this
            // nested removal started a second exit it would come straight back here, so the single
            // journal entry shows that it does not.
            removeFromParent();
            Probe::onExit();
        }
    };
    Ptr<Scene> scene = Scene::create();
    harness.runScene(scene);
    Ptr<LeavesOnItsOwn> node = make<LeavesOnItsOwn>(journal, "n");
    scene->addChild(node);
    // Drops the entries from entering, so that only the exit is compared.
    journal.clear();
    scene->removeChild(node);
    EXPECT_EQ(journal, std::vector<std::string>{"n.exit"});
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
