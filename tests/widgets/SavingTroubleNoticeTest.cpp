/*
 * Exercises the box that tells the player a save failed, from the failed write to the OK button.
 * Both tests follow the same order: Install first, then a host save armed to fail, then a
 * preference write that triggers it, then a drain of the callback queue, which is what makes the
 * box appear. The text table and the current dialog are globals that the tests change directly.
 */
#include "WidgetFixture.h"

#include "engine/TtfLabel.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/SavingTroubleNotice.h"

using SavingTroubleNoticeTest = WidgetFixture;

TEST_F(SavingTroubleNoticeTest, ShowsOneBoxOverTheRunningScreenWithoutTouchingTheScreensOwnDialog) {
    SavingTroubleNotice::Install();
    DialogCurrent = DialogResetProgress; // the screen's own box is up
    host.failNextSaveWith("cannot create /data/preferences.json.tmp.42: No space left on device");
    TarnoUtil::SetPrefInt("no_hints", 2);
    EXPECT_EQ(SavingTroubleNotice::Current(), nullptr)
        << "shown on the game thread, when the queue is drained";
    host::HostCallbackQueue::instance().drain();

    DialogLayer* notice = SavingTroubleNotice::Current();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isShowing);
    auto* text = dynamic_cast<engine::TtfLabel*>(notice->getTextLabel());
    ASSERT_NE(text, nullptr);
    // Only the part after the colon of the armed reason is shown, without the path, and the bar in
    // the message has become a line break.
    EXPECT_EQ(text->getString(),
              "Your progress cannot be saved right now (No space left on device).\nThe game goes "
              "on; free some disk space or check the data folder, and it is saved again.");
    EXPECT_EQ(DialogCurrent, DialogResetProgress);

    // A second report reuses the box; OK takes it down.
    host.failNextSaveWith("cannot flush: Read-only file system");
    TarnoUtil::SetPrefInt("no_hints", 1);
    host::HostCallbackQueue::instance().drain();
    EXPECT_EQ(SavingTroubleNotice::Current(), notice);
    ASSERT_EQ(notice->getButtons().size(), 1u);
    // The callback is called directly with the box's single button, so no touch position is
    // involved.
    notice->menuCallback(notice->getButtons()[0].get());
    EXPECT_FALSE(notice->isShowing);
}

// The texts come from the text table; a table without them (damaged or old) still gives the message.
TEST_F(SavingTroubleNoticeTest, TextsComeFromTheTableAndStandWithoutIt) {
    const std::string reason = "cannot flush /data/custom_levels.txt: Read-only file system";
    const std::string shipped = SavingTroubleNotice::Message(reason);
    EXPECT_EQ(shipped, "Your progress cannot be saved right now (Read-only file system).|The game goes on; free "
                       "some disk space or check the data folder, and it is saved again.");
    // A replaced table entry is used as the template: %s takes the shortened reason, and without a
    // bar the result is one line.
    MyStrings["msg_progress_not_saved_text"] = "Not saved: %s";
    EXPECT_EQ(SavingTroubleNotice::Message(reason), "Not saved: Read-only file system");

    // With both entries gone, message and title must fall back to wording equal to the shipped
    // table's.
    MyStrings.erase("msg_progress_not_saved");
    MyStrings.erase("msg_progress_not_saved_text");
    EXPECT_EQ(SavingTroubleNotice::Message(reason), shipped);
    SavingTroubleNotice::Install();
    host.failNextSaveWith(reason);
    TarnoUtil::SetPrefInt("no_hints", 2);
    host::HostCallbackQueue::instance().drain();
    ASSERT_NE(SavingTroubleNotice::Current(), nullptr);
    auto* title = dynamic_cast<engine::TtfLabel*>(SavingTroubleNotice::Current()->getTitleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Progress not saved");
}
