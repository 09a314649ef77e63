#pragma once

#include "board/BoardBackdrop.h"
#include "board/MyBoardSprite.h"
#include "board/MySquareDraw.h"
#include "board/SpriteDetails.h"
#include "engine/Color.h"
#include "engine/Layer.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class MyGame;
class MyPath;

// The layer that shows one MyGame in a rectangle of the screen: a framed grid and the flows as
// sprites, redrawn from the model after every change, and the finger's touches turned into model
// calls. Rectangles measure y downward from the top of the screen; positions are view coordinates
// (y upward). The owner places the layer at the centre of boardRect; children are laid out around it.
//
// The owner hears about touches through the callback, with the board and a code: 0 a drag step
// reached the model, 1 the finger lifted (or the system cancelled the touch), 2 (editor) a dragged
// flow was dropped outside touchRect.
class MyBoard : public engine::Layer {
public:
    // How much wider than the board's rectangle its outline is drawn.
    static constexpr float OutlineFactor = 1.11f;

    using Callback = std::function<void(MyBoard* board, int* code)>;

    static engine::Ptr<MyBoard> create(engine::Ref* target, Callback callback, bool touchEnabled,
                                       bool screenshotMode);
    // For owners that pass one of their member functions, as the screens do.
    template <class T, class Sender>
    static engine::Ptr<MyBoard> create(T* target, void (T::*callback)(Sender*, int*), bool touchEnabled,
                                       bool screenshotMode) {
        Callback bound;
        if (target && callback)
            bound = [target, callback](MyBoard* board, int* code) { (target->*callback)(board, code); };
        return create(static_cast<engine::Ref*>(target), std::move(bound), touchEnabled, screenshotMode);
    }

    MyBoard(engine::Ref* target, Callback callback, bool touchEnabled, bool screenshotMode);
    ~MyBoard() override;

    // --- layout, grid and sprite bookkeeping ---------------------------------------------------------

    void InitGame(MyGame* game, engine::Rect rect, bool showPieces);
    void DrawGrid();
    void DrawBoard();
    float GetX(int i) const;
    float GetY(int j) const;
    // p with y measured from the top.
    MySquareDraw* GetSquare(engine::Vec2 p);
    engine::SpriteBatch* GetBatchNode(const std::string& name, float scale);
    static bool CompareSprite(const SpriteDetails& a, const SpriteDetails& b);
    // The first board with a game shown in the subtree: the one a player's finger would find.
    static MyBoard* FindShown(engine::Node* root);
    bool IsSpriteNeeded(const SpriteDetails& d) const;
    bool IsSpritePainted(const SpriteDetails& d) const;

    // --- flows ---------------------------------------------------------------------------------------

    void DrawPath(const MyPath& flow, bool glow);
    float GetRotate(const MyPath& flow, int i) const;
    void DrawEnd(const MyPath& flow, int square);
    void GlowSprite(const MyPath& flow, const MySquareDraw& square, const std::string& image, float scale,
                    float rotation);
    static void fadeCallback(engine::Node* node);
    void DrawTouch();

    // --- touches -------------------------------------------------------------------------------------

    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // How many sprites redraws have made and taken away since the board was created.
    std::uint64_t CreatedSpriteCount() const { return createdCount_; }
    std::uint64_t RemovedSpriteCount() const { return removedCount_; }

    engine::Ref* target = nullptr; // not owned: the owner holds the board
    Callback callback;
    bool touchEnabled;
    bool screenshotMode;
    bool showLabels = false;
    MyGame* game = nullptr; // not owned
    engine::Rect boardRect;
    engine::Rect gridRect;
    engine::Rect touchRect;
    float offsetX = 0;
    float offsetY = 0;
    float gridWidth = 0;
    float squareSize = 0;
    float endScale = 0;
    float lineScale = 0;
    bool showPieces = false;
    std::vector<std::unique_ptr<MySquareDraw>> squareDraws;
    int lastSquare = -1;
    engine::Vec2 touchPoint;
    engine::Ptr<engine::Sprite> fingerCircle;
    std::vector<SpriteDetails> wanted;
    std::vector<std::unique_ptr<MyBoardSprite>> painted;
    std::map<std::string, engine::Ptr<engine::SpriteBatch>> batchNodes;

private:
    void BuildSquareDraws();
    void AddFingerCircle();
    engine::Ptr<engine::Sprite> AddFramePicture(const std::string& image, float assetScale, bool lighten);
    void ShowCoveredSquares();
    void WantFlows();
    void PaintNewSprites();
    void RemoveUnwantedSprites();
    engine::Ptr<engine::Node> MakeSprite(const SpriteDetails& d);
    MyBoardSprite* FindPainted(const SpriteDetails& d, std::uint64_t hash) const;
    void ForgetPainted();

    const MySquareDraw* SquareDrawOf(int square) const;
    static engine::Color3B ColourOf(int colour);
    const std::string& PieceImage(const MyPath& flow, int i, int last, bool glow, float& rotation) const;
    // The light rim drawn beneath a pipe piece.
    static const std::string& RimImage(const std::string& piece);
    bool IsTouchOutsideTouchRect(engine::Vec2 viewPoint) const;
    void FinishDrag();
    void Report(int code);

    static constexpr int kNoTouch = -1;
    // The touch that took a flow, until it ends or, when the board left the stage meanwhile, until the
    // board is back.
    int dragTouchId_ = kNoTouch;

    std::unordered_multimap<std::uint64_t, MyBoardSprite*> paintedByHash_;
    std::uint64_t redrawStamp_ = 0;
    std::uint64_t createdCount_ = 0;
    std::uint64_t removedCount_ = 0;
    std::vector<unsigned char> covered_;
    std::unique_ptr<BoardBackdrop> backdrop_; // the frame and grid as pictures, once laid out
};
