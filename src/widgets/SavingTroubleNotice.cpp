#include "widgets/SavingTroubleNotice.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frame/TarnoUtil.h"
#include "host/Host.h"
#include "widgets/DialogLayer.h"
#include "widgets/WidgetGlobals.h"

namespace {

// Above every layer a screen adds, its own dialogs included.
constexpr int kOnTop = 100000;
// The box is found again on the scene by its tag: the scene owns it and takes it along when it goes.
constexpr int kNoticeTag = 0x5a7e;

DialogLayer* noticeOn(engine::Scene* scene) {
    return scene ? dynamic_cast<DialogLayer*>(scene->getChildByTag(kNoticeTag)) : nullptr;
}

void showOnRunningScene(const std::string& reason) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene == nullptr) {
        engine::logWarning("progress is not being saved, and there is no screen to say so: %s",
                           reason.c_str());
        return;
    }
    DialogLayer* dialog = noticeOn(scene);
    if (dialog == nullptr) {
        engine::Ptr<DialogLayer> made = DialogLayer::create([](engine::Ref*) {});
        made->setTag(kNoticeTag);
        scene->addChild(made, kOnTop);
        dialog = made.get();
    }
    // A screen reads DialogCurrent to interpret the answer to its own box, which may still be up.
    const int screensDialog = DialogCurrent;
    dialog->Show(DialogProgressNotSaved, "Progress not saved", SavingTroubleNotice::Message(reason), "msg_ok",
                 false, false);
    DialogCurrent = screensDialog;
}

} // namespace

void SavingTroubleNotice::Install() {
    TarnoUtil::GetHost()->setSavingTroubleListener(
        [](const std::string& reason) { showOnRunningScene(reason); });
}

std::string SavingTroubleNotice::Message(const std::string& reason) {
    std::size_t cause = reason.rfind(": ");
    std::string text = cause == std::string::npos ? reason : reason.substr(cause + 2);
    return "Your progress cannot be saved right now (" + text +
           ").|The game goes on; free some disk space or check the data folder, and it is saved again.";
}

DialogLayer* SavingTroubleNotice::Current() {
    return noticeOn(engine::Director::instance().getRunningScene());
}
