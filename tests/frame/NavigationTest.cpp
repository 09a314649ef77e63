/*
 * Drives screen changes through NextScene and PrevScene and checks the Scenes history, the
 * transition that runs and the scene left running at the end. Going forward records an entry;
 * going back drops entries and asks the builder registered for the target screen to make it again.
 * The fixture's builders log each entry they are given in rebuilt, so a test can see what was
 * asked for. A requested change becomes the running scene at the next director tick, which is why
 * tests call tick(0) before they inspect a transition.
 */
#include "../support/FrameFixture.h"

#include "engine/Layer.h"
#include "engine/TransitionFade.h"
#include "frame/PushInTransition.h"
#include "frame/FrameHooks.h"

namespace {

// A stand-in screen: a scene tagged with its number whose root layer has the three containers
// (background, moving content, fixed overlay) that push-in screens are built of.
engine::Ptr<engine::Scene> standIn(SceneNo sceneNo, int value = 0) {
    auto scene = engine::Scene::create();
    scene->setTag(static_cast<int>(sceneNo));
    scene->setUserValue(value);
    auto root = engine::Layer::create();
    // The last argument numbers the containers 0 to 2, and the push-in test asks for them by these
    // numbers.
    for (int i = 0; i < 3; ++i) {
        root->addChild(engine::Node::create(), 0, i);
    }
    scene->addChild(root, 0, 0);
    return scene;
}

class Navigation : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        setScreen(720, 1280);
        // SceneNo::Game gets no builder here, and the test of a screen that can't be rebuilt
        // depends on that.
        for (SceneNo no :
             {SceneNo::Landing, SceneNo::Settings, SceneNo::SelectGroup, SceneNo::CustomLevels}) {
            FrameHooks::RegisterScene(no, [this](const MyScene& entry) {
                rebuilt.push_back(entry);
                return standIn(entry.sceneNo, entry.value);
            });
        }
        // The first scene is started without NextScene, so its history entry has to be written by
        // hand to match.
        engine::Director::instance().runWithScene(standIn(SceneNo::Landing));
        Scenes = {{SceneNo::Landing, TransitionType::FadeSlow, 0}};
        tick(0);
    }

    // The zero step lets a requested scene change take effect without using up any of its time.
    // The rest runs in steps of 1/60 s, so tick(0.6f) outlasts a quick fade of 0.5 s, while
    // tick(0) shows a transition at its very start.
    void tick(float seconds) {
        engine::Director& director = engine::Director::instance();
        director.tick(0);
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            director.tick(1.0f / 60);
        }
    }
    engine::Scene* running() { return engine::Director::instance().getRunningScene(); }
    SceneNo runningScreen() { return static_cast<SceneNo>(running()->getTag()); }

    std::vector<MyScene> rebuilt;
};

} // namespace

TEST_F(Navigation, BackFromSettingsRebuildsTheMenuWithTheQuickFade) {
    TarnoUtil::NextScene(standIn(SceneNo::Settings), TransitionType::FadeQuick);
    tick(0);
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    tick(0.6f);
    EXPECT_EQ(runningScreen(), SceneNo::Settings);
    // With two entries this names the one below the top. At the end of the test only one entry is
    // left, and the same call returns that one.
    EXPECT_EQ(TarnoUtil::CheckLastScene(), SceneNo::Landing);

    TarnoUtil::PrevScene(1);
    tick(0);
    fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f); // left the way it was entered
    tick(0.6f);
    EXPECT_EQ(runningScreen(), SceneNo::Landing);
    // Landing keeps its own FadeSlow, so the 0.5 s fade back came from the dropped Settings entry
    // and not from the entry returned to.
    EXPECT_EQ(Scenes, (std::vector<MyScene>{{SceneNo::Landing, TransitionType::FadeSlow, 0}}));
    EXPECT_EQ(TarnoUtil::CheckLastScene(), SceneNo::Landing);
}

TEST_F(Navigation, HistoriesGoingBack) {
    // Back from the only entry rebuilds that same screen, with the transition it was entered by.
    TarnoUtil::PrevScene(1);
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0].sceneNo, SceneNo::Landing);
    EXPECT_EQ(Scenes.size(), 1u);
    tick(0);
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    tick(1.1f);

    // Going back ten from four deep stops at the first screen; the pack selection's mode is recorded.
    TarnoUtil::NextScene(standIn(SceneNo::SelectGroup, 2), TransitionType::FadeQuick);
    // History is written at the call itself, so several screens can be stacked without a tick
    // between them. The 2 given to the pack selection's scene as its user value ends up in its
    // entry.
    TarnoUtil::NextScene(standIn(SceneNo::CustomLevels), TransitionType::PushIn);
    TarnoUtil::NextScene(standIn(SceneNo::Settings), TransitionType::FadeQuick);
    EXPECT_EQ(Scenes[1], (MyScene{SceneNo::SelectGroup, TransitionType::FadeQuick, 2}));
    EXPECT_EQ(TarnoUtil::CheckLastScene(), SceneNo::CustomLevels);
    // Drops Settings and CustomLevels, which leaves Landing and SelectGroup.
    TarnoUtil::PrevScene(2);
    EXPECT_EQ(rebuilt.back(), (MyScene{SceneNo::SelectGroup, TransitionType::FadeQuick, 2}));
    EXPECT_EQ(Scenes.size(), 2u);
    TarnoUtil::NextScene(standIn(SceneNo::Settings), TransitionType::FadeQuick);
    TarnoUtil::PrevScene(10);
    EXPECT_EQ(Scenes, (std::vector<MyScene>{{SceneNo::Landing, TransitionType::FadeSlow, 0}}));
    EXPECT_EQ(rebuilt.back().sceneNo, SceneNo::Landing);
}

TEST_F(Navigation, AScreenWithoutABuilderLeavesHistoryAndScreenAlone) {
    TarnoUtil::NextScene(standIn(SceneNo::Game), TransitionType::FadeQuick);
    TarnoUtil::NextScene(standIn(SceneNo::Settings), TransitionType::FadeQuick);
    tick(0.6f);
    std::vector<MyScene> before = Scenes;
    TarnoUtil::PrevScene(1); // back to the game screen, which is never rebuilt
    EXPECT_EQ(Scenes, before);
    tick(0);
    EXPECT_EQ(runningScreen(), SceneNo::Settings);
    // Two steps back pass over the game entry and land on Landing, which has a builder, so this
    // time the history does shrink.
    TarnoUtil::PrevScene(2);
    EXPECT_EQ(Scenes.size(), 1u);
}

TEST_F(Navigation, PushInMovesOnlyTheContentsSideways) {
    const float distance = 720 - 0.5f;
    engine::Scene* menu = running();
    // The owning pointer keeps this scene alive after it has been left, because its content's
    // final position is read at the end.
    engine::Ptr<engine::Scene> list = standIn(SceneNo::CustomLevels);
    TarnoUtil::NextScene(list, TransitionType::PushIn);
    tick(0);
    auto* push = dynamic_cast<PushInTransition*>(running());
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(push->isForward());
    // The outgoing screen's background and overlay are hidden at once, so just its content slides,
    // over the incoming screen's background.
    EXPECT_FALSE(PushInTransition::rootChild(menu, 0)->isVisible());
    EXPECT_TRUE(PushInTransition::rootChild(menu, 1)->isVisible());
    EXPECT_FALSE(PushInTransition::rootChild(menu, 2)->isVisible());
    EXPECT_TRUE(PushInTransition::rootChild(list, 0)->isVisible());
    EXPECT_EQ(PushInTransition::rootChild(list, 1)->getPosition(), engine::Vec2(distance, 0));

    // One direct step of 0.1 s hits the middle of the 0.2 s push, which the helper's 1/60 steps
    // might miss. The content has then moved 719.5 * 0.7071, about 508.8, so the new one stands
    // near 210.7 and the old one near -508.8.
    engine::Director::instance().tick(0.1f); // half way: ease-out of rate 2 has gone sqrt(0.5)
    float moved = distance * std::sqrt(0.5f);
    EXPECT_NEAR(PushInTransition::rootChild(list, 1)->getPosition().x, distance - moved, 0.05f);
    EXPECT_NEAR(PushInTransition::rootChild(menu, 1)->getPosition().x, -moved, 0.05f);
    tick(0.2f);
    EXPECT_EQ(running(), list.get());
    EXPECT_NEAR(PushInTransition::rootChild(list, 1)->getPosition().x, 0, 1e-3);

    // Leaving it brings the pack list's content back in from the left.
    TarnoUtil::PrevScene(1);
    tick(0);
    push = dynamic_cast<PushInTransition*>(running());
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->isForward());
    engine::Scene* back = push->getInScene();
    EXPECT_EQ(PushInTransition::rootChild(back, 1)->getPosition(), engine::Vec2(-distance, 0));
    tick(0.3f);
    EXPECT_EQ(running(), back);
    EXPECT_NEAR(PushInTransition::rootChild(back, 1)->getPosition().x, 0, 1e-3);
    EXPECT_NEAR(PushInTransition::rootChild(list, 1)->getPosition().x, distance, 1e-3);
}

TEST_F(Navigation, OrientationChangeNeedsAReallyDifferentWindow) {
    EXPECT_FALSE(TarnoUtil::IsValidOrientationChange());
    // Resizing the window alone leaves the stored dimensions at 720 x 1280, and that mismatch is
    // what counts as a change. GetDimensions takes over the new size, so the answer turns false
    // again.
    engine::Director::instance().setWinSize({1280, 720});
    EXPECT_TRUE(TarnoUtil::IsValidOrientationChange());
    TarnoUtil::GetDimensions();
    EXPECT_FALSE(TarnoUtil::IsValidOrientationChange());
}
