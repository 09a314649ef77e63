/*
 * Drives node timers with simulated time and checks when they run, how often and which elapsed
 * time they are given. Each test schedules callbacks on a node in a running scene, moves the clock
 * by whole spans or single frames, then compares counters the callbacks filled. The later tests
 * change timers from inside callbacks, reuse keys, and take nodes off the stage or drop their last
 * outside owner.
 */
#include "../support/EngineHarness.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        // The node has to hang in a running scene, because timers of nodes off the stage are
        // paused and no callback would run.
        harness.runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // Declared first so that it is destroyed last, after the scene and node pointers have let go.
    testsupport::EngineHarness harness;
    Ptr<Scene> scene;
    Ptr<Node> node;
};

TEST_F(SchedulerTest, IntervalTimersRunOnTimeAndPassTheTimeSinceTheirLastRun) {
    std::vector<float> runs;
    node->schedule(
        "tick", [&](float dt) { runs.push_back(dt); }, 0.7f);
    harness.advance(0.69);
    EXPECT_TRUE(runs.empty());
    harness.advance(1.41);
    ASSERT_EQ(runs.size(), 3u) << "at 0.7, 1.4 and 2.1 s";
    for (float dt : runs) {
        EXPECT_NEAR(dt, 0.7f, 0.02f);
    }
}

TEST_F(SchedulerTest, OneLongFrameCatchesUpOnMissedRuns) {
    int runs = 0;
    node->schedule(
        "tick", [&](float) { ++runs; }, 0.25f);
    // One second holds four intervals of 0.25 s, so a single frame must make four calls rather
    // than one.
    harness.frame(1.0f);
    EXPECT_EQ(runs, 4);
}

TEST_F(SchedulerTest, DelayRepeatAndOnceCountRunsExactly) {
    std::vector<double> at;
    double now = 0;
    node->schedule(
        "r", [&](float) { at.push_back(now); }, 0.5f, 2, 1.0f);
    int once = 0;
    node->scheduleOnce(
        "once", [&](float) { ++once; }, 0.3f);
    // 240 frames make 4 s, well past the last expected run at 2.0 s, so a surplus run would show
    // in the count.
    for (int i = 0; i < 240; ++i) {
        harness.frame(1.0f / 60);
        // Moved on after the frame, so callbacks record the time their frame began, up to 1/60 s
        // early; the 0.02 tolerance covers that.
        now += 1.0 / 60;
    }
    ASSERT_EQ(at.size(), 3u) << "first run after the delay, then repeat = 2 more";
    EXPECT_NEAR(at[0], 1.0, 0.02);
    EXPECT_NEAR(at[1], 1.5, 0.02);
    EXPECT_NEAR(at[2], 2.0, 0.02);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_FALSE(node->isScheduled("r"));
}

TEST_F(SchedulerTest, UpdateRunsEveryFrame) {
    class Ticker : public Node {
    public:
        int frames = 0;
        void update(float) override { ++frames; }
    };
    Ptr<Ticker> ticker = make<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    harness.advance(0.5);
    EXPECT_EQ(ticker->frames, 30);
    ticker->unscheduleUpdate();
    harness.advance(0.5);
    EXPECT_EQ(ticker->frames, 30);
}

// Every-frame timers (interval 0) are told each frame's length, and after a delay the time since it ran
// out, as interval timers are.
TEST_F(SchedulerTest, EveryFrameTimersGetTheTimeOfEachFrame) {
    std::vector<float> everyFrame, delayed;
    node->schedule("frame", [&](float dt) { everyFrame.push_back(dt); });
    node->schedule(
        "delayed", [&](float dt) { delayed.push_back(dt); }, 0, kRepeatForever, 0.5f);
    // The frames end at about 0.017, 0.05, 0.3, 0.6 and 0.8 s. The delayed timer first runs in the
    // fourth and is given 0.5, not 0.6; the fifth gives it 0.8 - 0.5 = 0.3.
    for (float dt : {1.0f / 60, 1.0f / 30, 0.25f, 0.3f, 0.2f})
        harness.frame(dt);
    EXPECT_THAT(everyFrame,
                ::testing::Pointwise(::testing::FloatNear(1e-6f), {1.0f / 60, 1.0f / 30, 0.25f, 0.3f, 0.2f}));
    EXPECT_THAT(delayed, ::testing::Pointwise(::testing::FloatNear(1e-5f), {0.5f, 0.3f}))
        << "due at 0.5 s, run in the frame that ended at 0.6 s, then given the time since 0.5 s";
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesOthersAndEverything) {
    int a = 0, b = 0, c = 0;
    node->schedule("a", [&](float) {
        ++a;
        node->unschedule("a");
        node->unschedule("b");
    });
    node->schedule("b", [&](float) { ++b; });
    // Clears every timer of the node, its own included, while it is running. The timer added
    // afterwards must survive that and wait a frame, which is why c is 1 after the first frame and
    // 2 after the second.
    node->schedule("c", [&](float) {
        ++c;
        node->unscheduleAllSelectors();
        node->schedule("d", [&](float) { ++c; }); // starts with the next frame
    });
    harness.frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "unscheduled before its turn in the same frame";
    EXPECT_EQ(c, 1);
    harness.frame();
    EXPECT_EQ(c, 2);
    EXPECT_EQ(a, 1);
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesItsIntervalInPlace) {
    int runs = 0;
    node->schedule(
        "count",
        [&](float) {
            ++runs;
            node->schedule(
                "count", [&](float) { ++runs; }, 1.0f);
        },
        0.5f);
    harness.advance(0.5);
    EXPECT_EQ(runs, 1);
    // Now at 1.4 s. Had the old 0.5 s interval stayed, a run at 1.0 s would have shown; the new
    // one is due at 0.5 + 1.0 = 1.5 s.
    harness.advance(0.9);
    EXPECT_EQ(runs, 1);
    harness.advance(0.1);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, ScheduleOnceOverAnEndlessTimerRunsOnceAfterItsDelay) {
    int endless = 0, once = 0;
    node->schedule(
        "t", [&](float) { ++endless; }, 0.1f);
    // The endless timer runs once at 0.1 s and has waited 0.05 s towards its next run when the key
    // is reused, so the new callback is due 0.45 s later: not after 0.4 s, but within 0.5 s.
    harness.advance(0.15);
    node->scheduleOnce(
        "t", [&](float) { ++once; }, 0.5f);
    harness.advance(0.4);
    EXPECT_EQ(once, 0) << "the 0.05 s already waited counts towards the delay";
    harness.advance(0.1);
    EXPECT_EQ(once, 1);
    harness.advance(2);
    EXPECT_EQ(endless, 1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(SchedulerTest, TimerCountLeavesOutFinishedAndUnscheduledTimers) {
    Scheduler& scheduler = Director::instance().getScheduler();
    // Compared against this starting count, so timers that exist already do not matter.
    const std::size_t before = scheduler.timerCount();
    Ptr<Node> other = Node::create();
    scene->addChild(other);
    node->schedule("endless", [](float) {});
    other->scheduleOnce("once", [](float) {}, 0.1f);
    EXPECT_EQ(scheduler.timerCount(), before + 2) << "timers of every target count";
    harness.advance(0.2);
    EXPECT_EQ(scheduler.timerCount(), before + 1) << "a timer that ran out is gone";
    node->unschedule("endless");
    EXPECT_EQ(scheduler.timerCount(), before);
}

TEST_F(SchedulerTest, TimersOfNodesOffTheStageArePaused) {
    int runs = 0;
    Ptr<Node> loose = Node::create();
    loose->schedule(
        "t", [&](float) { ++runs; }, 0.1f);
    harness.advance(1);
    EXPECT_EQ(runs, 0);
    scene->addChild(loose);
    // The second spent off the stage is not made up for: one interval after joining the scene
    // there is one run, not ten more.
    harness.advance(0.1);
    EXPECT_EQ(runs, 1);
    loose->removeFromParent(false);
    harness.advance(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, ATimerKeepsItsTargetAliveThroughACallbackThatRemovesIt) {
    class Flagged : public Node {
    public:
        bool* gone;
        explicit Flagged(bool* g) : gone(g) {}
        ~Flagged() override { *gone = true; }
    };
    bool gone = false;
    int tagAfterRemoval = 0;
    Flagged* raw = nullptr;
    {
        // This pointer ends with the block, leaving the scene as the owner; raw does not keep the
        // node alive.
        Ptr<Flagged> n = make<Flagged>(&gone);
        n->setTag(42);
        scene->addChild(n);
        raw = n;
    }
    raw->scheduleOnce(
        "later",
        [&](float) {
            raw->removeFromParent(); // drops the scene's reference, the last owner besides the timer
            tagAfterRemoval = raw->getTag();
        },
        0.2f);
    harness.advance(0.1);
    EXPECT_FALSE(gone);
    // Passes the due time of 0.2 s. The tag is read after the scene let go, so the node must
    // outlive its callback, yet be destroyed by the time this returns.
    harness.advance(0.2);
    EXPECT_EQ(tagAfterRemoval, 42);
    EXPECT_TRUE(gone);
}

} // namespace
