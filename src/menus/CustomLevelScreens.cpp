/*
 * Gives the frame a builder for two scene numbers; both builders ignore the history entry they
 * receive, so nothing stored in it shapes the screen.
 */
#include "menus/CustomLevelScreens.h"

#include "editor/LevelEditorLayer.h"
#include "frame/FrameHooks.h"
#include "menus/CustomLevelLayer.h"

void CustomLevelScreens::Register() {
    FrameHooks::RegisterScene(SceneNo::CustomLevels,
                              [](const MyScene&) { return CustomLevelLayer::scene(); });
    FrameHooks::RegisterScene(SceneNo::LevelEditor,
                              [](const MyScene&) { return LevelEditorLayer::sceneLast(); });
}
