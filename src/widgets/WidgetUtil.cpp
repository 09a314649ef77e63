/*
 * Builds the back button in either of two looks and places it for the caller.
 */
#include "widgets/WidgetUtil.h"

#include "frame/FrameGlobals.h"
#include "widgets/MyButton.h"

engine::Ptr<MyButton> WidgetUtil::CreateBtnPrevScreen(engine::Ref* target, engine::Control::Action action,
                                                      bool blue) {
    engine::Ptr<MyButton> button =
        MyButton::create(target, std::move(action), blue ? "button_round_blue2.png" : "button_round.png",
                         engine::Color3B::white(), "prev_screen.png", "", "", 0, 0, 0, -1, false);
    if (button) {
        engine::Size size = button->getContentSize();
        // Half the scaled size on each axis, since the position given is that of the button's
        // centre.
        button->setPosition(size.width * MyScale / 2, size.height * MyScale / 2);
    }
    return button;
}
