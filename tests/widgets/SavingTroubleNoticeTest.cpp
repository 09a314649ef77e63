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
    notice->menuCallback(notice->getButtons()[0].get());
    EXPECT_FALSE(notice->isShowing);
}
