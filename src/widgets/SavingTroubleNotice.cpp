#include "widgets/SavingTroubleNotice.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "host/Host.h"
#include "widgets/DialogLayer.h"
#include "widgets/WidgetGlobals.h"

namespace {

// Above every layer a screen adds, its own dialogs included.
constexpr int kOnTop = 100000;
// The box is found again on the scene by its tag: the scene owns it and takes it along when it goes.
constexpr int kNoticeTag = 0x5a7e;

constexpr const char* kTitleKey = "msg_progress_not_saved";
constexpr const char* kTextKey = "msg_progress_not_saved_text";
constexpr const char* kCause = "%s"; // in the text, where the cause goes
// This notice is about the player's data: it must be readable even when the text table is damaged.
constexpr const char* kOwnTitle = "Progress not saved";
constexpr const char* kOwnText =
    "Your progress cannot be saved right now (%s).|The game goes on; free some disk "
    "space or check the data folder, and it is saved again.";

std::string tableText(const char* key, const char* ownText) {
    const auto found = MyStrings.find(key);
    return found == MyStrings.end() ? ownText : found->second;
}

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
    dialog->Show(DialogProgressNotSaved, tableText(kTitleKey, kOwnTitle),
                 SavingTroubleNotice::Message(reason), "msg_ok", false, false);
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
    return TarnoUtil::StrReplace(tableText(kTextKey, kOwnText), kCause, text);
}

DialogLayer* SavingTroubleNotice::Current() {
    return noticeOn(engine::Director::instance().getRunningScene());
}
