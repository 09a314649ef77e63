/*
 * Keeps the installed functions in one record that every setter writes and every getter reads.
 * Start-up steps are required, so asking for them too early ends the program; a missing screen
 * builder merely gives a null scene, and the first scene and picture writer come back as empty
 * functions if never set.
 */
#include "frame/FrameHooks.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Installed {
    // Tells steps that were never set from a set whose members are empty; GetStartupSteps checks
    // only this.
    bool haveStartupSteps = false;
    FrameHooks::StartupSteps startupSteps;
    FrameHooks::SceneFactory firstScene;
    std::map<SceneNo, FrameHooks::SceneBuilder> sceneBuilders;
    FrameHooks::PictureWriter postPictureWriter;
};

// Built on first use, so a hook can be set even from another file's static initialiser.
Installed& installed() {
    static Installed hooks;
    return hooks;
}

} // namespace

void FrameHooks::SetStartupSteps(StartupSteps steps) {
    installed().startupSteps = std::move(steps);
    installed().haveStartupSteps = true;
}

const FrameHooks::StartupSteps& FrameHooks::GetStartupSteps() {
    if (!installed().haveStartupSteps) {
        std::fprintf(stderr,
                     "veloop: the level catalogue's start-up steps are not installed (FrameHooks::SetStartupSteps)\n");
        std::abort();
    }
    return installed().startupSteps;
}

void FrameHooks::SetFirstScene(SceneFactory factory) {
    installed().firstScene = std::move(factory);
}

const FrameHooks::SceneFactory& FrameHooks::GetFirstScene() {
    return installed().firstScene;
}

void FrameHooks::RegisterScene(SceneNo sceneNo, SceneBuilder builder) {
    // A second registration for the same screen replaces the first.
    installed().sceneBuilders[sceneNo] = std::move(builder);
}

bool FrameHooks::IsSceneRegistered(SceneNo sceneNo) {
    return installed().sceneBuilders.count(sceneNo) != 0;
}

engine::Ptr<engine::Scene> FrameHooks::BuildScene(const MyScene& entry) {
    auto found = installed().sceneBuilders.find(entry.sceneNo);
    if (found == installed().sceneBuilders.end()) {
        return nullptr;
    }
    return found->second(entry);
}

void FrameHooks::SetPostPictureWriter(PictureWriter writer) {
    installed().postPictureWriter = std::move(writer);
}

const FrameHooks::PictureWriter& FrameHooks::GetPostPictureWriter() {
    return installed().postPictureWriter;
}

void FrameHooks::Clear() {
    // Resets haveStartupSteps as well, so GetStartupSteps aborts until steps are set again.
    // References handed out earlier now see the emptied record.
    installed() = Installed{};
}
