#pragma once

#include "editor/DraggableGroup.h"
#include "engine/Layer.h"
#include "engine/Rect.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TtfLabel.h"
#include "engine/Vec2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CatchAllLayer;
class DialogLayer;
class MyBoard;
class MyButton;
class MyGame;
class MySprite;
class PauseLayer;
class SliderControl;
class TutorialLayer;
class UniquenessCheck;

// The screen on which the player builds a level of their own: a board in editor mode, a palette of
// the flow colours to drag onto it, the board size, undo, reset, and the pause panel whose "Save"
// checks the level and stores it among the custom levels. The model lives as long as the screen and
// survives rotations.
class LevelEditorLayer : public engine::Layer {
public:
    // A new, empty level of EditorBoardSize.
    static engine::Ptr<engine::Scene> sceneNew();
    // Custom level n (1-based) of the store.
    static engine::Ptr<engine::Scene> scene(int n);
    // For the history: the level held in EditorLevelString, else custom level EditorLevelNo as stored,
    // else a new level.
    static engine::Ptr<engine::Scene> sceneLast();

    static constexpr int kMinBoardSize = 5;
    static constexpr int kMaxBoardSize = 14;
    static constexpr int kColourCount = 16;

    LevelEditorLayer();
    ~LevelEditorLayer() override;

    void initUI();
    void AddDraggableGroups();
    void SetButtons();
    void ShowNoRemaining();
    // p with y measured from the top; null when no cell lies under it.
    DraggableGroup* GetGroupUnder(engine::Vec2 p);

    bool ValidateLevel();
    void ShowValidationError(const std::string& key);
    void Save();
    void Undo();
    void Reset();
    void ShowPause();
    void ChangeBoardSize();

    void menuCallback(engine::Ref* sender);
    void menuObjCallback(engine::Node* node, int* data);
    void orientationChanged();

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

    MyGame* getGame() const { return game.get(); }
    MyBoard* getBoard() const { return board.get(); }
    const std::vector<std::unique_ptr<DraggableGroup>>& getGroups() const { return groups; }
    const DraggableGroup* getDragGroup() const { return dragGroup; }
    engine::Sprite* getDragSprite() const { return dragSprite.get(); }
    engine::TtfLabel* getSizeLabel() const { return sizeLabel.get(); }
    MyButton* getSizeButton() const { return sizeButton.get(); }
    SliderControl* getSlider() const { return slider.get(); }
    MySprite* getMenuSprite() const { return menuSprite.get(); }
    MyButton* getUndoButton() const { return undoButton.get(); }
    MyButton* getResetButton() const { return resetButton.get(); }
    PauseLayer* getPauseLayer() const { return pauseLayer.get(); }
    TutorialLayer* getTutorial() const { return tutorial.get(); }
    DialogLayer* getDialog() const { return dialog.get(); }
    CatchAllLayer* getCatchAll() const { return catchAll.get(); }
    MyButton* getDeleteButton() const { return deleteButton.get(); }
    // The solution count being worked out for the level just saved; null when none is.
    UniquenessCheck* getUniquenessCheck() const { return uniquenessCheck.get(); }
    engine::Rect getBoardRect() const { return boardRect; }
    engine::Rect getPaletteRect() const { return paletteRect; }
    // The layout points by name ("board_size", "board_size_value", "slider", "undo", "reset").
    const std::map<std::string, engine::Vec2>& getLayoutPoints() const { return points; }

private:
    static engine::Ptr<engine::Scene> SceneWith(std::unique_ptr<MyGame> game);
    static std::string EndImage(int color);
    void LayOutPortrait();
    void LayOutLandscape();
    void AddControls();
    void AddOverlays();
    void ShowGame();
    void DropColour(engine::Vec2 fromTop);
    void EndColourDrag();
    void ShowDeleteButton(engine::Vec2 at);
    void DeleteDraggedFlow();
    void CloseOverlays();
    void HandleDialog();
    void ShowSavedLevel();
    void StartUniquenessCheck();
    void PollUniquenessCheck();
    void StopUniquenessCheck();

    std::unique_ptr<MyGame> game;
    engine::Ptr<MyBoard> board;
    engine::Rect boardRect;
    engine::Rect paletteRect;
    std::map<std::string, engine::Vec2> points;
    std::vector<std::unique_ptr<DraggableGroup>> groups;
    DraggableGroup* dragGroup = nullptr;
    engine::Ptr<engine::Sprite> dragSprite;
    engine::Ptr<engine::TtfLabel> sizeLabel;
    engine::Ptr<MyButton> sizeButton;
    engine::Ptr<SliderControl> slider;
    engine::Ptr<MySprite> menuSprite;
    engine::Ptr<MyButton> undoButton, resetButton;
    engine::Ptr<PauseLayer> pauseLayer;
    engine::Ptr<TutorialLayer> tutorial;
    engine::Ptr<DialogLayer> dialog;
    engine::Ptr<CatchAllLayer> catchAll;
    engine::Ptr<MyButton> deleteButton;
    std::unique_ptr<UniquenessCheck> uniquenessCheck;
};
