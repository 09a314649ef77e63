/*
 * Lets the frame rebuild the time-trial screen from its scene number alone.
 */
#include "menus/TimeTrialScreens.h"

#include "frame/FrameHooks.h"
#include "menus/TimeTrialLayer.h"

void TimeTrialScreens::Register() {
    FrameHooks::RegisterScene(SceneNo::TimeTrial, [](const MyScene&) { return TimeTrialLayer::scene(); });
}
