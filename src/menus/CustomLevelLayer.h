#pragma once

#include "engine/Layer.h"
#include "engine/Rect.h"
#include "engine/Scene.h"
#include "menus/MenuLayer.h"

#include <memory>
#include <string>
#include <vector>

class DialogLayer;
class MyButton;
class MyGame;
class MySprite;
class PageScrollLayer;

// The player's own levels as a row of pages swiped sideways: one page per custom level with a
// picture of its board, its number and a play button, "EDIT" and "DELETE" below, and a last page
// that creates a new level. Only the pages near the current one hold pictures.
class CustomLevelLayer : public MenuLayer {
public:
    static engine::Ptr<engine::Scene> scene();

    CustomLevelLayer();
    ~CustomLevelLayer() override;

    void GetLevelStrings();
    void FillLayers();
    void SetButtons();
    void DeleteLevel();
    void menuCallback(engine::Ref* sender);

    void keyBackClicked() override;

    // Pages further than this from the current one are emptied.
    static constexpr int kFilledDistance = 4;

    float pageSize = 0;
    float boardSide = 0;
    engine::Rect boardRect; // in page coordinates, y measured from the top
    std::vector<std::string> levelStrings;

    PageScrollLayer* getScrollLayer() const { return scrollLayer.get(); }
    MyButton* getEditButton() const { return editButton.get(); }
    MyButton* getDeleteButton() const { return deleteButton.get(); }
    MySprite* getCreateButton() const { return createButton.get(); }
    DialogLayer* getDialog() const { return dialog.get(); }
    engine::Node* getBackButton() const { return backButton.get(); }
    // The page's level could not be read; its page says so instead of showing a board.
    bool IsLevelValid(int index) const;

protected:
    void build() override;
    void stopBeforeRebuild() override;

private:
    int LevelCount() const { return static_cast<int>(levelStrings.size()); }
    engine::Node* Page(int index) const;
    void FillLevelPage(engine::Node* page, int index);
    void FillCreatePage(engine::Node* page);
    void EmptyPage(int index);
    void DeleteCurrentLevel();

    engine::Ptr<PageScrollLayer> scrollLayer;
    engine::Ptr<MyButton> editButton, deleteButton;
    engine::Ptr<MySprite> createButton;
    engine::Ptr<DialogLayer> dialog;
    engine::Ptr<engine::Node> backButton;
    // The page shown when the window turned, to come back to after the rebuild; 0 when none.
    int pageBeforeRebuild = 0;
    // The models of the pictures shown, by page index; the boards only point at them.
    std::vector<std::unique_ptr<MyGame>> pageGames;
};
