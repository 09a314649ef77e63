/*
 * Runs time trials from the count-in to the end dialog and checks the clock, the solved count, the
 * record and what interruptions do. A run counts in for 3.5 seconds with the board covered, then
 * opens the board and starts the clock; each solved board brings another until the time is up. All
 * time comes from the harness, so a test can stop a hair before or after a tick, and sums of the
 * advanced steps matter. Going to the background counts in anew and keeps the seconds left,
 * whereas a rotation lets a running countdown go on.
 */
#include "GameFixture.h"

#include "catalogue/MyLevel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "frame/VeloopApp.h"
#include "game/TutorialLayer.h"
#include "model/MyGame.h"
#include "widgets/DialogType.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The cast also gives null for a null node, so a missing label reads as a plain mismatch in a
// check instead of a crash.
std::string TextOf(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "<no label>";
}

// When the board's ends appear and the clock starts.
constexpr double kCountIn = 3.5;

} // namespace

class TimeTrialRunTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Stands in for the set-up screen: it only counts how often it is built and carries the
        // tag of that scene.
        FrameHooks::RegisterScene(SceneNo::TimeTrial, [this](const MyScene&) {
            ++setUpScreensBuilt;
            engine::Ptr<engine::Scene> setUp = engine::Scene::create();
            setUp->setTag(static_cast<int>(SceneNo::TimeTrial));
            return setUp;
        });
    }

    GameLayer& OpenTrial(int size, long seconds) {
        // The stack as a player would have it on arriving here, with the set-up screen beneath the
        // game, so that Quit has somewhere to return to.
        Scenes = {{SceneNo::Landing, TransitionType::FadeQuick, 0},
                  {SceneNo::TimeTrial, TransitionType::PushIn, 0},
                  {SceneNo::Game, TransitionType::FadeQuick, 0}};
        engine::Ptr<engine::Scene> scene = GameLayer::sceneTimeTrial(size, seconds);
        harness->runScene(scene);
        // Sets the fixture's own pointer, which the helpers below work on, so opening another
        // trial moves them to the new run.
        layer = testsupport::NodeFinder::firstOf<GameLayer>(scene.get());
        return *layer;
    }

    // Both parts are needed, as the same dialog object also shows other messages.
    bool Ended() const { return layer->dialog->isShowing && DialogCurrent == DialogTimeTrialOver; }
    std::string Title() const { return TextOf(layer->dialog->getTitleLabel()); }
    std::string Message() const { return TextOf(layer->dialog->getTextLabel()); }
    std::string Key() const {
        return MyLevel::GetTimeTrialId(layer->boardSize, static_cast<int>(layer->duration));
    }

    // Runs the clock out with `solved` boards counted.
    void FinishWith(int solved) {
        // boardNumber is the board in play, which is not solved yet, so it is one more than the
        // solved count.
        layer->boardNumber = solved + 1;
        // The extra tenth of a second carries the run safely past its last tick.
        harness->advance(kCountIn + static_cast<double>(layer->duration) + 0.1);
        ASSERT_TRUE(Ended());
    }

    int setUpScreensBuilt = 0;
};

TEST_F(TimeTrialRunTest, CountsInThreeTwoOneGoThenShowsTheEndsAndOpensTheBoard) {
    GameLayer& run = OpenTrial(5, 30);
    // Ticks come every 0.7 seconds, five in all: 0.7, 1.4, 2.1 and 2.8 each set a figure shrinking
    // from scale 3.5 to 1, and the one at 3.5 opens the board. The \"3\" stands still until the
    // first tick.
    struct Moment {
        double at;
        const char* label; // empty: hidden
        float scale;
        bool open;
    };
    // Each moment a hair after its tick, except the first.
    const Moment timeline[] = {
        {0.0, "3", 3.5f, false},   {0.71, "3", 3.5f, false}, {1.0, "3", 1.0f, false},
        {1.41, "2", 3.5f, false},  {2.11, "1", 3.5f, false}, {2.81, "GO", 3.5f, false},
        {3.45, "GO", 1.0f, false}, {3.51, "", 1.0f, true},
    };
    double now = 0;
    for (const Moment& m : timeline) {
        // The table holds times since the start, while the harness wants the step from the
        // previous moment.
        harness->advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(testing::Message() << "at " << m.at << " s");
        const bool shown = *m.label != '\0';
        EXPECT_EQ(run.countdownLabel->isVisible(), shown);
        if (shown) {
            EXPECT_EQ(run.countdownLabel->getString(), m.label);
            EXPECT_NEAR(run.countdownLabel->getScale(), m.scale, 0.1f);
        }
        EXPECT_EQ(run.board->touchEnabled, m.open);
        EXPECT_EQ(run.board->showPieces, m.open);
        EXPECT_EQ(run.ShowPieces(), m.open);
        // The clock shows its full time through the whole count-in, and still does just after the
        // board opens.
        EXPECT_EQ(run.timeLabel->getString(), TarnoUtil::GetTimeMinsSecs(30));
    }
    EXPECT_EQ(run.boardNoLabel->getString(), "BOARD 1");
    EXPECT_EQ(Stat(1), "solved: 0");
    EXPECT_EQ(run.game->rows, 5);
    // The run is now 4.51 seconds old, 1.01 of them on the clock, so 30 has become 29.
    harness->advance(1.0);
    EXPECT_EQ(run.secondsLeft, 29);
}

TEST_F(TimeTrialRunTest, TheClockRunsItsDurationOfGameTimeAndEndsOnceWhateverTheFrameLength) {
    // Frames of a sixtieth, slow frames, uneven ones, and one frame longer than the whole run.
    for (float step : {1.0f / 60, 0.25f, 0.37f, 2.3f, 40.0f}) {
        SCOPED_TRACE(testing::Message() << "frames of " << step << " s");
        GameLayer& run = OpenTrial(6, 30);
        double t = 0;
        // Goes on for two seconds beyond the end, so the checks also cover frames after the clock
        // has reached zero.
        while (t < kCountIn + 32) {
            harness->frame(step);
            t += step;
            const double running = t - kCountIn;
            // A second is taken off only when it is complete: 5.4 seconds on the clock leave 25.
            // The small amount added makes up for rounding in the summed steps. A single frame of
            // 40 seconds puts 36.5 on the clock, which is held at 0, not -6.
            const int expected =
                running < 0 ? 30 : std::max(0, 30 - static_cast<int>(std::floor(running + 1e-6)));
            ASSERT_EQ(run.secondsLeft, expected) << "at " << t << " s";
            ASSERT_EQ(Ended(), running >= 30 - 1e-6) << "at " << t << " s";
        }
        // Taken down without an answer: were the run to end again, the dialog would come back.
        run.dialog->Hide();
        harness->advance(5);
        EXPECT_FALSE(run.dialog->isShowing);
        EXPECT_FALSE(run.countdownActive);
        // The board stays closed even with the dialog gone, so closing the dialog alone does not
        // let play go on.
        EXPECT_FALSE(run.board->touchEnabled);
    }
}

TEST_F(TimeTrialRunTest, ASolvedBoardCountsAndBringsANewBoardOfTheSameSize) {
    GameLayer& run = OpenTrial(7, 60);
    harness->advance(kCountIn + 0.1);
    // Remembered to show that the next level uses the other of two boards, as an ordinary level
    // change does.
    MyBoard* first = run.board;
    const std::string firstLevel = run.game->GetLevelString();
    SolveAll();
    EXPECT_EQ(run.boardNumber, 2);
    // No time has been advanced since the solve, so the swap and the touch settings take effect at
    // once; only the slide needs time.
    EXPECT_NE(run.board, first) << "the new board comes in on the other board";
    EXPECT_TRUE(run.board->touchEnabled);
    EXPECT_FALSE(first->touchEnabled);
    EXPECT_EQ(run.game->rows, 7);
    EXPECT_EQ(run.game->moves, 0);
    EXPECT_EQ(run.boardNoLabel->getString(), "BOARD 2");
    EXPECT_EQ(Stat(1), "solved: 1");
    EXPECT_EQ(run.secondsLeft, 60) << "the clock keeps running through the change";
    harness->advance(GameLayer::ChangeLevelSeconds + 0.1);
    EXPECT_EQ(run.board->game, run.game.get());

    harness->advance(61);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Message(), "You solved 1 board in 60 seconds.");
    // The record's key is made of the board size and the duration, and its value is the bare
    // number of boards.
    EXPECT_EQ(MyProgress.at("TT-7-60"), "1");
    EXPECT_FALSE(run.game->paths.empty()) << "the board in play when time ran out stays as it was";
}

TEST_F(TimeTrialRunTest, ABetterCountIsStoredAndAnnouncedAWorseOrEqualOneIsNot) {
    struct Case {
        const char* previous; // null: no record
        int solved;
        const char* stored;
        const char* title;
        const char* message;
    };
    // A first result is stored, even a zero, but is not announced as a record; that takes an
    // earlier count to beat.
    const Case cases[] = {
        {nullptr, 0, "0", "Time's Up!", "You solved 0 boards in 30 seconds."},
        {"0", 3, "3", "New Record!", "You solved 3 boards in 30 seconds."},
        {"3", 3, "3", "Time's Up!", "You solved 3 boards in 30 seconds."},
        {"5", 2, "5", "Time's Up!", "You solved 2 boards in 30 seconds."},
        {nullptr, 1, "1", "Time's Up!", "You solved 1 board in 30 seconds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "record " << (c.previous ? c.previous : "none") << ", solved " << c.solved);
        MyProgress.clear();
        // Memory and store are both emptied, or the result of the previous case would count as
        // this one's record.
        host.SetPrefString("my_progress", "");
        if (c.previous)
            MyProgress["TT-5-30"] = c.previous;
        OpenTrial(5, 30);
        FinishWith(c.solved);
        EXPECT_EQ(MyProgress.at("TT-5-30"), c.stored);
        // The store was emptied above and the earlier record put in memory only, so the entry is
        // found there exactly when this run saved one. With \"3\" and 3 solved nothing is saved
        // and both sides are false.
        EXPECT_EQ(host.GetPrefString("my_progress", "").find("TT-5-30=" + std::string(c.stored)) !=
                      std::string::npos,
                  !c.previous || std::string(c.previous) != c.stored)
            << "stored only when better";
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Stat(2), std::string("best: ") + c.stored);
        EXPECT_EQ(MyProgress.count("TT-5-60") + MyProgress.count("TT-6-30"), 0u)
            << "each setting has its own";
    }
}

TEST_F(TimeTrialRunTest, PlayAgainStartsAFreshRunWithOneClock) {
    GameLayer& run = OpenTrial(5, 30);
    harness->advance(kCountIn + 0.1);
    SolveAll();
    harness->advance(31);
    ASSERT_TRUE(Ended());
    // Button 0 of the end dialog starts again and button 1 quits.
    Tap(run.dialog->getButtons().at(0).get());

    EXPECT_FALSE(run.dialog->isShowing);
    EXPECT_EQ(run.boardNumber, 1);
    EXPECT_EQ(run.secondsLeft, 30);
    EXPECT_EQ(run.countdownLabel->getString(), "3");
    EXPECT_EQ(run.boardNoLabel->getString(), "BOARD 1");
    EXPECT_EQ(run.game->rows, 5);
    EXPECT_FALSE(run.board->touchEnabled) << "the new board waits for the countdown";
    EXPECT_FALSE(run.board->showPieces);
    harness->advance(0.71);
    // The step counts down at each tick from 3, so a leftover handler from the first run would
    // already have brought it to 1.
    EXPECT_EQ(run.countdownStep, 2) << "one tick, not two";
    harness->advance(kCountIn - 0.71 + 0.1);
    EXPECT_TRUE(run.board->touchEnabled);
    // Together with the tenth of a second after the count-in this puts 10.1 seconds on the clock,
    // hence 20 left.
    harness->advance(10);
    EXPECT_EQ(run.secondsLeft, 20) << "one second a second: a second handler would take two";
    harness->advance(20);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Message(), "You solved 0 boards in 30 seconds.");
}

TEST_F(TimeTrialRunTest, QuitGoesBackToTheSetUpScreen) {
    GameLayer& run = OpenTrial(9, 30);
    FinishWith(0);
    Tap(run.dialog->getButtons().at(1).get());
    harness->advance(0.6);
    EXPECT_EQ(setUpScreensBuilt, 1);
    // The game's entry is gone from the stack, which leaves the landing page and the set-up screen
    // on top of it.
    ASSERT_EQ(Scenes.size(), 2u);
    EXPECT_EQ(Scenes.back().sceneNo, SceneNo::TimeTrial);
}

TEST_F(TimeTrialRunTest, TheBackgroundStopsTheClockCoversTheBoardAndCountsInAgain) {
    GameLayer& run = OpenTrial(5, 30);
    // 5.4 seconds on the clock are five whole ones, so 25 are left and the sixth is partly used.
    harness->advance(kCountIn + 5.4);
    ASSERT_EQ(run.secondsLeft, 25);

    VeloopApp::applicationDidEnterBackground();
    // Ten minutes, far longer than the whole run: neither the clock nor the new count-in may move
    // until the foreground returns.
    harness->advance(600);
    EXPECT_EQ(run.secondsLeft, 25) << "no time passes in the background";
    EXPECT_FALSE(run.board->touchEnabled);
    EXPECT_FALSE(run.board->showPieces) << "a stopped clock gives no look at the board";
    EXPECT_EQ(run.countdownLabel->getString(), "3");

    VeloopApp::applicationWillEnterForeground();
    // Stops 0.05 seconds before the full count-in is over, so a count-in that had begun in the
    // background would show up as an open board.
    harness->advance(kCountIn - 0.05);
    EXPECT_FALSE(run.board->touchEnabled);
    harness->advance(0.1);
    EXPECT_TRUE(run.board->touchEnabled);
    EXPECT_TRUE(run.board->showPieces);
    // 0.4 s of the sixth second had run before the interruption; 0.6 s are left of it.
    harness->advance(0.5);
    EXPECT_EQ(run.secondsLeft, 25);
    harness->advance(0.1);
    EXPECT_EQ(run.secondsLeft, 24);
    // The clock stood at 6.05 seconds, so this brings it to 30.05. The part of a second used
    // before the interruption is neither lost nor counted twice.
    harness->advance(24);
    EXPECT_TRUE(Ended());
}

TEST_F(TimeTrialRunTest, ARotationMidRunKeepsTheClockAndTheCountdown) {
    GameLayer& run = OpenTrial(5, 30);
    harness->advance(1.5);
    engine::Director::instance().setWinSize({kHeight, kWidth});
    engine::NotificationCenter::instance().postNotification("ori_change");
    // No frame has run since the notification was posted, so the new layout must be in place when
    // the post returns.
    EXPECT_FALSE(run.layoutPoints.portrait);
    EXPECT_FALSE(run.board->touchEnabled);
    // Only the rest of the first count-in is advanced; had the rotation started it again, the
    // board would still be closed here.
    harness->advance(kCountIn - 1.5 + 0.1);
    EXPECT_TRUE(run.board->touchEnabled);
    EXPECT_TRUE(run.board->showPieces);
    EXPECT_FALSE(run.countdownLabel->isVisible());
    harness->advance(30);
    EXPECT_TRUE(Ended());
}

TEST_F(TimeTrialRunTest, ARunThatIsOverKeepsItsEndDialogThroughARotation) {
    GameLayer& run = OpenTrial(5, 30);
    FinishWith(2);
    engine::Director::instance().setWinSize({kHeight, kWidth});
    engine::NotificationCenter::instance().postNotification("ori_change");
    // The rotation lays the screen out again, and a finished run has to come back with its dialog
    // and its count, not as a new run.
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Message(), "You solved 2 boards in 30 seconds.");
    EXPECT_EQ(MyProgress.at("TT-5-30"), "2");
    // The button has to work after the rotation as well, and it starts a full count-in with a full
    // clock.
    Tap(run.dialog->getButtons().at(0).get());
    EXPECT_EQ(run.countdownStep, 3);
    EXPECT_EQ(run.secondsLeft, 30);
}

TEST_F(TimeTrialRunTest, TheBackgroundDuringTheCountInStartsItAgainFromThree) {
    GameLayer& run = OpenTrial(5, 30);
    harness->advance(1.5); // "2" shrinking
    VeloopApp::applicationDidEnterBackground();
    VeloopApp::applicationWillEnterForeground();
    EXPECT_EQ(run.countdownLabel->getString(), "3");
    // Less than the 0.7 seconds to the first tick, so the figure must be at full scale; a shrink
    // left over from the old \"2\" would have made it smaller.
    harness->advance(0.5);
    EXPECT_FLOAT_EQ(run.countdownLabel->getScale(), 3.5f) << "the new \"3\" stands still";
    harness->advance(kCountIn - 0.5 + 0.05);
    EXPECT_TRUE(run.board->touchEnabled);
    EXPECT_EQ(run.secondsLeft, 30);
}

TEST_F(TimeTrialRunTest, TheBoardButtonsCannotChangeOrShowTheCoveredBoard) {
    GameLayer& run = OpenTrial(5, 30);
    harness->advance(kCountIn + 1);
    Solve(0);
    // Interrupted: the board has a move to take back while it is covered again.
    VeloopApp::applicationDidEnterBackground();
    VeloopApp::applicationWillEnterForeground();
    const int hints = NoHints;
    // These two conditions give the taps below something they could do: without a hint to spend or
    // a move to take back, unchanged values would prove nothing.
    ASSERT_GT(hints, 0);
    ASSERT_TRUE(run.undoButton->isEnabled());
    // The number of pieces before the taps; a hint or an undo that drew its result would change
    // it.
    const std::size_t shown = run.board->painted.size();
    // The buttons are of different types, and a braced list to loop over needs a single one, hence
    // the casts to their common base.
    for (engine::Node* button :
         {static_cast<engine::Node*>(run.hintButton.get()), static_cast<engine::Node*>(run.undoButton.get()),
          static_cast<engine::Node*>(run.resetBoardButton.get())})
        Tap(button);
    EXPECT_EQ(NoHints, hints);
    EXPECT_EQ(run.game->moves, 1);
    EXPECT_TRUE(run.game->paths[0]->MatchesSolution());
    EXPECT_EQ(run.board->painted.size(), shown) << "nothing drawn on the covered board";
    harness->advance(kCountIn + 0.1);
    Tap(run.undoButton.get());
    EXPECT_FALSE(run.game->paths[0]->MatchesSolution()) << "once the clock runs the buttons work again";
}

TEST_F(TimeTrialRunTest, AFirstVisitTutorialWaitsForALevelRatherThanEatTheClock) {
    // Marks the tutorial as not yet seen, the state in which it is due to open.
    host.SetPrefBool("showed_tutorial_game", false);
    GameLayer& run = OpenTrial(5, 30);
    // Two seconds into the running clock, so neither the count-in nor the opening of the board has
    // brought the tutorial up.
    harness->advance(kCountIn + 2);
    EXPECT_FALSE(run.tutorialLayer->IsOpen());
    EXPECT_FALSE(host.GetPrefBool("showed_tutorial_game", false)) << "still due for the first level";
    Solve(0);
    EXPECT_TRUE(run.game->paths[0]->MatchesSolution()) << "the board takes the player's touches";
}
