#pragma once

#include "board/MyBoard.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"
#include "frame/SceneNo.h"
#include "model/MyGame.h"
#include "model/MyPath.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CatchAllLayer;
class MySprite;
class MyScrollView;

// The animated tutorial: a panel comes in from the right with a small board of the first starter
// level and a text, and a hand draws flows on that board square by square until the player closes
// it. On the game screen the hand draws the level's first two flows; in the editor it builds five
// flows one after another, as a player would in the editor. The layer is created empty with its
// screen; nothing is built until it is shown, and closing it takes everything down again.
class TutorialLayer : public engine::Layer {
public:
    static constexpr int Game = static_cast<int>(SceneNo::Game);
    static constexpr int Editor = static_cast<int>(SceneNo::LevelEditor);

    static engine::Ptr<TutorialLayer> create(int kind);
    explicit TutorialLayer(int kind);
    ~TutorialLayer() override;

    // Opens the tutorial 1 s from now on the screen's first visit only. The visit is remembered at
    // once, so a player who leaves before it opens does not get it again.
    void ShowIfNeeded();
    void ShowTutorial(float);
    void Show();
    void Hide();
    void HideCallback(engine::Ref* sender);
    // The close button hides the tutorial; a touch on the dimmed backdrop changes nothing.
    void menuCallback(engine::Ref* sender);

    void PathStart(float);
    void PathSetNext(float);
    void PathMove(float);

    // Told once the tutorial has moved out and taken itself down.
    void setCloseHandler(std::function<void()> handler) { closeHandler = std::move(handler); }
    // Waiting to open, moving in, or demonstrating: a screen rebuilding itself shows it again.
    bool IsOpen() const;
    const char* PreferenceKey() const;
    // How many flows the hand draws before starting over.
    std::size_t FlowsToDraw() const;

    int kind;
    engine::Ptr<engine::Node> panel;
    // The space picture that frames the panel.
    engine::Ptr<engine::Sprite> background;
    engine::Ptr<CatchAllLayer> catchAll;
    std::unique_ptr<MyGame> game;
    engine::Ptr<MyBoard> board;
    // Editor variant: the level's flows as loaded; each round puts copies of them on the board.
    std::vector<std::unique_ptr<MyPath>> savedPaths;
    engine::Ptr<engine::Sprite> hand;
    engine::Ptr<engine::Node> text;
    engine::Ptr<MyScrollView> textView;
    engine::Ptr<MySprite> closeSprite;
    std::size_t pathIndex = 0;
    std::size_t squareIndex = 0;
    engine::Vec2 handTarget;
    float handStep = 0;

    static constexpr const char* kShowStep = "tutorial_show";
    static constexpr const char* kStartStep = "tutorial_path_start";
    static constexpr const char* kNextStep = "tutorial_path_next";
    static constexpr const char* kMoveStep = "tutorial_path_move";

private:
    void AddPanelBackground(const engine::Rect& frame);
    bool LoadDemonstration();
    void AddBoard(const engine::Rect& rect);
    void AddHand();
    void AddText(const engine::Rect& box);
    // Rectangles measured from the window's top.
    engine::Rect CloseRect(const engine::Rect& frame) const;
    engine::Rect TextRect(const engine::Rect& frame, float side, float top) const;
    engine::Vec2 SquareCentre(int square) const;
    void TakeDown();

    std::function<void()> closeHandler;
    bool pending = false;
    bool showing = false;
    bool hiding = false;
};
