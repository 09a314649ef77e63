/*
 * Shows each dialog text on four screen sizes and checks that the text box adds no line breaks of
 * its own. For each screen the window and the layout metrics are set first, then one dialog is
 * built and reused for all the texts. The label the dialog made is compared with a second label of
 * the same string, font and size that has no box. Equal heights mean that the breaks written in
 * the text are the only ones.
 */
#include "GameFixture.h"

#include "engine/TtfLabel.h"
#include "widgets/DialogLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DialogTextTest : public GameFixture {};

// The dialog texts of the text table are broken into lines by hand, each meant to fit the dialog's
// text box; a line that is too long wraps as well and leaves a short stray line under it. The real
// fonts decide, at the sizes of phone, tablet and large tablet.
TEST_F(DialogTextTest, EveryLineOfTheTextTableDialogsFitsItsBox) {
    // Title and text are keys of the text table, and an empty title stands for a dialog without
    // one. Several buttons are joined with a bar, as in the rating dialog.
    struct Body {
        DialogType type;
        std::string title, text;
        std::string buttons = "msg_ok";
    };
    const std::vector<Body> bodies = {
        {DialogDeleteLevel, "msg_delete_level", "msg_delete_level_text"},
        {DialogNewVersion, "msg_new_version", "msg_new_version_text"},
        {DialogAlmostThere, "msg_almost_there", "msg_almost_there_text"},
        {DialogSquareUsed, "", "msg_square_used"},
        {DialogInvalidLevel, "msg_invalid_level", "msg_validate_3_colors"},
        {DialogInvalidLevel, "msg_invalid_level", "msg_validate_all_squares"},
        {DialogInvalidLevel, "msg_invalid_level", "msg_validate_path_length_3"},
        {DialogSavedLevel, "msg_saved_level", "msg_saved_level_text"},
        {DialogSavedLevel, "msg_saved_level", "msg_solutions_checking"},
        {DialogSavedLevel, "msg_saved_level", "msg_solutions_unique"},
        {DialogSavedLevel, "msg_saved_level", "msg_solutions_multiple"},
        {DialogSavedLevel, "msg_saved_level", "msg_solutions_none"},
        {DialogSavedLevel, "msg_saved_level", "msg_solutions_undecided"},
        {DialogChangeBoardSize, "", "msg_change_board_size"},
        {DialogResetProgress, "msg_reset_progress", "msg_reset_progress_text"},
        {DialogProgressReset, "", "msg_progress_reset"},
        {DialogRateApp, "msg_rate", "msg_rate_text", "msg_ok|msg_no_thanks|msg_never"},
        {DialogPackLocked, "", "msg_beat_8"},
        {DialogPackLocked, "", "msg_beat_9"},
        {DialogPackLocked, "", "msg_beat_10"},
    };
    struct Screen {
        float width, height, deviceSize;
    };
    for (const Screen& screen :
         {Screen{720, 1280, 4.7f}, Screen{1080, 1920, 4.7f}, Screen{800, 1280, 7}, Screen{1536, 2048, 10}}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        // The window and the metrics have to agree, and both must be set before the dialog is
        // created, since its sizes follow from them.
        harness->setWindowSize({screen.width, screen.height});
        setScreen(screen.width, screen.height, screen.deviceSize);
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        engine::Ptr<DialogLayer> dialog = DialogLayer::create(nullptr);
        scene->addChild(dialog);
        harness->runScene(scene);
        for (const Body& body : bodies) {
            dialog->Show(body.type, body.title, body.text, body.buttons, false, false);
            auto* text = dynamic_cast<engine::TtfLabel*>(dialog->getTextLabel());
            ASSERT_NE(text, nullptr);
            // A missing key would give an empty text, which fits any box, so the height check
            // alone wouldn't notice it.
            EXPECT_FALSE(text->getString().empty()) << body.text;
            // Made without dimensions, this label breaks only where the text itself does. If a
            // text of two lines wrapped once in the dialog, the dialog's label would be three
            // lines high against two here.
            engine::Ptr<engine::TtfLabel> unwrapped =
                engine::TtfLabel::create(text->getString(), text->getFontName(), text->getFontSize());
            EXPECT_EQ(text->getContentSize().height, unwrapped->getContentSize().height)
                << body.text << ": its longest line is " << unwrapped->getContentSize().width
                << " wide in a box of " << text->getDimensions().width;
            // Hidden before the next text so that each Show starts from a closed dialog.
            dialog->Hide();
        }
    }
}

} // namespace
