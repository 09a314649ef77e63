#include "EditorFixture.h"

#include "editor/UniquenessCheck.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// The note the saved dialog gains once the solver has counted the level's solutions.
class UniquenessNoteTest : public EditorFixture {
protected:
    // The worker runs in real time, the frames in game time: frames go on until it has answered.
    void stepUntilAnswered(LevelEditorLayer* e) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (e->getUniquenessCheck() && std::chrono::steady_clock::now() < giveUp) {
            harness->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(e->getUniquenessCheck(), nullptr) << "the check never answered";
    }
    static std::string savedWith(const std::string& noteKey) {
        return shown("msg_saved_level_text") + "\n" + shown(noteKey);
    }
    // Two flows that can share the top two rows three ways, above three rows of one flow each.
    void placeTwoWayLevel() {
        placeFlow(0, {0, 1, 6, 5});
        placeFlow(1, {4, 3, 2, 7, 8, 9});
        for (int r = 2; r < 5; ++r)
            placeFlow(r, row(r));
    }
};

TEST_F(UniquenessNoteTest, TheSavedDialogSaysWhetherTheLevelHasOneSolution) {
    struct Case {
        std::function<void()> place;
        const char* note;
    };
    const Case cases[] = {
        {[this] { fillFiveRows(); }, "msg_solutions_unique"},
        {[this] { placeTwoWayLevel(); }, "msg_solutions_multiple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        storeLevels("");
        LevelEditorLayer* e = openNewLevel();
        c.place();
        saveFromPause();
        ASSERT_EQ(DialogCurrent, DialogSavedLevel);
        const std::string saved = e->getGame()->GetLevelString();
        EXPECT_EQ(storedLevels(), saved + "\n") << "the level is stored before any answer";
        stepUntilAnswered(e);
        ASSERT_TRUE(e->getDialog()->isShowing);
        EXPECT_EQ(DialogCurrent, DialogSavedLevel);
        EXPECT_EQ(dialogText(e->getDialog()), savedWith(c.note));
        // The dialog laid out again still answers as the saved dialog does.
        answerDialog(e->getDialog(), 0);
        settle();
        EXPECT_NE(list(), nullptr);
    }
}

TEST_F(UniquenessNoteTest, LeavingRightAfterSavingStopsTheCheck) {
    struct Case {
        const char* how;
        std::function<void(LevelEditorLayer*)> leave;
    };
    const Case cases[] = {
        {"OK at once", [this](LevelEditorLayer* e) { answerDialog(e->getDialog(), 0); }},
        {"a rotation", [this](LevelEditorLayer*) { rotate(1280, 720); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        useScreen(720, 1280);
        LevelEditorLayer* e = openNewLevel();
        // Held past the screen's end, to ask it what it left running.
        engine::Ptr<LevelEditorLayer> keep(e);
        fillFiveRows();
        tap(e->getMenuSprite());
        harness->advance(0.3);
        tap(e->getPauseLayer()->getSaveButton());
        ASSERT_NE(e->getUniquenessCheck(), nullptr);
        c.leave(e);
        EXPECT_EQ(e->getUniquenessCheck(), nullptr) << "stopped and joined before the answer came";
        settle();
        EXPECT_EQ(e->getUniquenessCheck(), nullptr);
        EXPECT_FALSE(e->getDialog()->isShowing) << "no note brings a dialog back";
    }
}

} // namespace
