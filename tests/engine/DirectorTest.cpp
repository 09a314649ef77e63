/*
 * Checks how the director changes scenes, runs fades between them, holds input back and shuts
 * down. Scene requests are only noted when made and take effect at a later tick, so tests step the
 * harness before looking at the result. Journal scenes write their stage calls into a shared list,
 * which makes the exact order of enter, exit and finished calls the thing tested. A recording
 * renderer does the same for the colours filled in a frame. Other tests look at stillness, touch
 * registration and the actions of covered scenes.
 */
#include "../support/EngineHarness.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionFade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A scene that writes its stage calls into a journal.
class JournalScene : public Scene {
public:
    // The scene keeps a reference to the journal, which therefore has to outlive it, since leaving
    // the stage still writes an entry.
    JournalScene(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void onEnter() override {
        // The entry is written before the base class call, so it precedes whatever entering causes
        // further down.
        journal_.push_back(name_ + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal_.push_back(name_ + ".entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        journal_.push_back(name_ + ".exit");
        Scene::onExit();
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// Remembers the rectangles of the last frame.
class RecordingRenderer : public Renderer {
public:
    std::vector<Color4B> fills;
    int frames = 0;
    // Clearing here means fills holds just the latest frame, in drawing order, so the last entry
    // lies on top.
    void beginFrame() override { fills.clear(); }
    void endFrame() override { ++frames; }
    void fillRect(const AffineTransform&, Size, Color4B color) override { fills.push_back(color); }
    void pushClip(Rect) override {}
    void popClip() override {}
};

// Counts the back key presses that reach it, to show which scene was listening.
class BackLayer : public Layer {
public:
    int presses = 0;
    void keyBackClicked() override { ++presses; }
};

class DirectorTest : public ::testing::Test {
protected:
    Director& director() { return Director::instance(); }

    // Declared first so that it outlives the scenes the harness tears down.
    std::vector<std::string> journal;
    testsupport::EngineHarness harness{Size(800, 600)};
};

TEST_F(DirectorTest, SceneChangesHappenAtTheNextTickAndCleanUpTheOldScene) {
    Ptr<JournalScene> first = make<JournalScene>(journal, "first");
    // The request is only stored, so no scene is running until the next frame.
    director().runWithScene(first);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    harness.frame();
    EXPECT_EQ(director().getRunningScene(), first.get());
    EXPECT_EQ(first->getContentSize(), Size(800, 600));

    Ptr<Node> mover = Node::create();
    first->addChild(mover);
    mover->runAction(MoveBy::create(5, Vec2(1, 0)));
    Ptr<JournalScene> second = make<JournalScene>(journal, "second");
    // The old scene leaves before the new one enters. The first pointer keeps the old scene and
    // its child alive, so the missing action proves a cleanup and not a deletion.
    director().replaceScene(second);
    harness.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.enter", "first.entered", "first.exit", "second.enter",
                                                 "second.entered"}));
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorTest, FadeThroughBlackDarkensThenRevealsAndCallsEnterAndExitAtTheEnds) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Ptr<JournalScene> oldScene = make<JournalScene>(journal, "old");
    oldScene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    harness.runScene(oldScene);
    Ptr<JournalScene> newScene = make<JournalScene>(journal, "new");
    newScene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // Drops the old scene's own arrival, so the journal holds only what the transition causes.
    journal.clear();

    director().replaceScene(TransitionFade::create(1.0f, newScene));
    // A step of zero length puts the transition on the stage without using up fade time, so the
    // following steps count from its very start.
    harness.frame(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"new.enter"}));
    // The curtain darkens for the first 0.5 s. At 0.25 s it is half dark, and 127.5 rounds to an
    // alpha of 128.
    harness.advance(0.25);
    ASSERT_EQ(renderer.fills.size(), 2u);
    EXPECT_EQ(renderer.fills[0], Color4B(255, 0, 0, 255)) << "first half shows the old scene";
    EXPECT_EQ(renderer.fills[1], Color4B(0, 0, 0, 128)) << "under a half-dark curtain";
    // At 0.75 s the curtain is halfway through lifting, so the alpha is 128 again but the scene
    // below has changed.
    harness.advance(0.5);
    ASSERT_EQ(renderer.fills.size(), 2u);
    EXPECT_EQ(renderer.fills[0], Color4B(0, 0, 255, 255)) << "second half shows the new scene";
    EXPECT_EQ(renderer.fills[1], Color4B(0, 0, 0, 128));
    EXPECT_EQ(journal, (std::vector<std::string>{"new.enter"}));

    // Only at the end does the old scene exit, and it does so before the new one is told that its
    // entrance is finished.
    harness.advance(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"new.enter", "old.exit", "new.entered"}));
    EXPECT_EQ(director().getRunningScene(), newScene.get());
    // One more frame is drawn without the transition, so the curtain's fill is gone.
    harness.frame();
    ASSERT_EQ(renderer.fills.size(), 1u);
    EXPECT_EQ(renderer.fills[0], Color4B(0, 0, 255, 255));
}

TEST_F(DirectorTest, AChangeRequestedDuringATransitionTakesOverFromTheSceneBeingBroughtIn) {
    harness.runScene(make<JournalScene>(journal, "a"));
    Ptr<JournalScene> b = make<JournalScene>(journal, "b");
    director().replaceScene(TransitionFade::create(1.0f, b));
    harness.advance(0.25);
    // The running fade is cut short: a exits and b is told that it has entered before c starts to
    // come in.
    director().replaceScene(TransitionFade::create(0.5f, make<JournalScene>(journal, "c")));
    harness.advance(0.1);
    // The same happens again with a plain change: b exits and c finishes entering, then c leaves
    // for d. Each scene thus gets a complete set of calls, even one that was never fully shown.
    director().replaceScene(make<JournalScene>(journal, "d"));
    harness.advance(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.enter", "a.entered", "b.enter", "a.exit", "b.entered", "c.enter",
                                        "b.exit", "c.entered", "c.exit", "d.enter", "d.entered"}));
    EXPECT_FALSE(b->isRunning());
    // Both interrupted fades had switched touches off, so cutting them short must switch them on
    // again.
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEnabled());
}

TEST_F(DirectorTest, TouchesAndTheBackKeyAreHeldBackDuringATransition) {
    Ptr<Scene> oldScene = Scene::create();
    Ptr<BackLayer> oldLayer = make<BackLayer>();
    oldLayer->setKeypadEnabled(true);
    oldScene->addChild(oldLayer);
    harness.runScene(oldScene);
    harness.pressBack();
    EXPECT_EQ(oldLayer->presses, 1);

    Ptr<Scene> newScene = Scene::create();
    Ptr<BackLayer> newLayer = make<BackLayer>();
    newLayer->setKeypadEnabled(true);
    newScene->addChild(newLayer);
    director().replaceScene(TransitionFade::create(0.5f, newScene));
    harness.frame();
    EXPECT_FALSE(director().getTouchDispatcher().isDispatchEnabled());
    // Neither layer may hear this press, so the sum stays at the one press made before the
    // transition.
    harness.pressBack();
    EXPECT_EQ(oldLayer->presses + newLayer->presses, 1);
    // This is longer than the 0.5 s fade, so the new scene is in place and the next press belongs
    // to it alone.
    harness.advance(0.6);
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEnabled());
    harness.pressBack();
    EXPECT_EQ(oldLayer->presses, 1);
    EXPECT_EQ(newLayer->presses, 1);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeButStartResumesIt) {
    Ptr<Scene> scene = Scene::create();
    harness.runScene(scene);
    Ptr<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    director().stopAnimation();
    // Time passed while stopped is lost, not made up later: after the restart, half a second gives
    // 30 of the 60 units.
    harness.advance(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    director().startAnimation();
    harness.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

// A window draws a still picture seldom, so everything that moves must keep the director from being still.
TEST_F(DirectorTest, IsStillOnlyWithoutMovingActionsOrAWaitingScene) {
    Ptr<Scene> scene = Scene::create();
    director().runWithScene(scene);
    EXPECT_FALSE(director().isStill()) << "a scene waits to be shown";
    harness.advance(0.1);
    EXPECT_TRUE(director().isStill());
    Ptr<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
    // Starting an action counts at once, before any frame has stepped it.
    EXPECT_FALSE(director().isStill());
    node->pauseSchedulerAndActions();
    EXPECT_TRUE(director().isStill()) << "a paused action moves nothing";
    node->resumeSchedulerAndActions();
    harness.advance(0.6);
    EXPECT_TRUE(director().isStill()) << "the move ended";
    director().replaceScene(TransitionFade::create(1, Scene::create()));
    harness.advance(0.5);
    EXPECT_FALSE(director().isStill()) << "halfway through a transition";
    // Together with the step before, this makes 1.1 s and so passes the end of the one-second
    // fade.
    harness.advance(0.6);
    EXPECT_TRUE(director().isStill());
}

TEST_F(DirectorTest, EndTearsTheScenesDownAtTheNextTick) {
    Ptr<JournalScene> scene = make<JournalScene>(journal, "only");
    harness.runScene(scene);
    Ptr<Node> node = Node::create();
    scene->addChild(node);
    // The end is requested from inside an action while the scene is being stepped, so the teardown
    // has to wait for the next tick. The 0.2 s leave several frames for it.
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([] { Director::instance().end(); })}));
    harness.advance(0.2);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(journal.back(), "only.exit");
}

TEST_F(DirectorTest, EndDuringATransitionTakesBothScenesOffTheStage) {
    harness.runScene(make<JournalScene>(journal, "old"));
    Ptr<JournalScene> incoming = make<JournalScene>(journal, "new");
    Ptr<Layer> layer = Layer::create();
    layer->setTouchEnabled(true);
    incoming->addChild(layer);
    director().replaceScene(TransitionFade::create(1, incoming));
    // During the fade both scenes are on the stage, and the layer of the incoming one is already
    // registered for touches.
    harness.advance(0.3);
    ASSERT_TRUE(incoming->isRunning());
    // Ending has to take the incoming scene off the stage as well as the old one, or its layer
    // would stay registered with the dispatcher.
    director().end();
    harness.frame();
    EXPECT_FALSE(incoming->isRunning());
    EXPECT_EQ(journal.back(), "new.exit");
    EXPECT_FALSE(director().getTouchDispatcher().isRegistered(layer));
}

TEST_F(DirectorTest, PushAndPopKeepTheCoveredSceneAlive) {
    Ptr<JournalScene> base = make<JournalScene>(journal, "base");
    harness.runScene(base);
    Ptr<Node> node = Node::create();
    base->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    // Pushing keeps the base scene on the stack below the new one, unlike replaceScene, which
    // removes the actions of the scene it drops.
    director().pushScene(make<JournalScene>(journal, "top"));
    harness.frame();
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    director().popScene();
    harness.frame();
    EXPECT_EQ(director().getRunningScene(), base.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "pushing does not clean the covered scene up";
    // Popping the last scene ends the director, and hasEnded reports this without another tick.
    director().popScene();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(DirectorTest, ASceneCoveredThroughATransitionComesBackShownAndRunning) {
    Ptr<Scene> base = Scene::create();
    harness.runScene(base);
    Ptr<Node> node = Node::create();
    base->addChild(node);
    // Five seconds are long enough for the move to be unfinished at the end, so a missing action
    // would mean that it was removed.
    node->runAction(MoveBy::create(5, Vec2(10, 0)));
    // The second half of a fade shows only the new scene, so the covered one must be made visible
    // again when it comes back.
    director().pushScene(TransitionFade::create(0.5f, Scene::create()));
    harness.advance(1);
    director().popScene();
    harness.frame();
    EXPECT_EQ(director().getRunningScene(), base.get());
    EXPECT_TRUE(base->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(DirectorTest, SurfaceSizeChangesAreRecordedAndReported) {
    Size told;
    director().setSurfaceSizeListener([&](Size s) { told = s; });
    // The listener is called during this call, with no frame in between, and the frame interval is
    // unaffected.
    director().surfaceSizeChanged(Size(600, 800));
    EXPECT_EQ(director().getWinSize(), Size(600, 800));
    EXPECT_EQ(told, Size(600, 800));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(DirectorTest, LayersTakeTouchesOnlyWhileOnTheStage) {
    class TouchLayer : public Layer {
    public:
        int began = 0;
        bool touchBegan(Touch*) override {
            ++began;
            return true;
        }
    };
    Ptr<Scene> scene = Scene::create();
    Ptr<TouchLayer> layer = make<TouchLayer>();
    layer->setTouchEnabled(true);
    // The three taps come before the layer is on the stage, while it is there and after its
    // removal. Only the middle one may count, although touches stay enabled on the layer
    // throughout.
    harness.tap(Vec2(1, 1));
    scene->addChild(layer);
    harness.runScene(scene);
    harness.tap(Vec2(1, 1));
    layer->removeFromParent();
    harness.tap(Vec2(1, 1));
    EXPECT_EQ(layer->began, 1);
    EXPECT_FALSE(director().getTouchDispatcher().isRegistered(layer));
}

} // namespace
