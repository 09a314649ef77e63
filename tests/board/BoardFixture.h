#pragma once

#include "../support/EngineHarness.h"
#include "../support/FrameFixture.h"
#include "board/MyBoard.h"
#include "engine/Scene.h"
#include "model/MyGame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// One pipe piece as the scene graph shows it.
struct BoardPiece {
    int square;
    std::string image;
    float rotation;
    bool operator==(const BoardPiece&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BoardPiece& p) {
    return out << "{" << p.square << " " << p.image << " " << p.rotation << "}";
}

// A portrait phone screen with a board of the real model on the running scene.
class BoardFixture : public FrameFixture {
protected:
    static constexpr float kWidth = 720, kHeight = 1280;

    void SetUp() override {
        FrameFixture::SetUp();
        OpenScreen(kWidth, kHeight);
    }

    // A fresh director on a screen of this size with an empty scene running (whatever was shown goes).
    void OpenScreen(float width, float height, float deviceSize = 4.7f) {
        board = nullptr;
        scene = nullptr;
        game.reset();
        harness.reset();
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(width, height));
        setScreen(width, height, deviceSize);
        TarnoUtil::InitColors();
        scene = engine::Scene::create();
        harness->runScene(scene);
    }

    void TearDown() override {
        board = nullptr;
        scene = nullptr;
        game.reset();
        harness.reset();
        FrameFixture::TearDown();
    }

    // Nearly the width of the screen, with room for the frame around it.
    virtual engine::Rect BoardRect() const { return engine::Rect(40, 200, kWidth - 80, kWidth - 80); }

    MyBoard& Show(const std::string& level, bool editorMode = false, bool touchEnabled = true,
                  bool screenshotMode = false) {
        game = std::make_unique<MyGame>(editorMode);
        EXPECT_TRUE(game->LoadGame(level)) << game->lastError();
        board = MyBoard::create(nullptr, nullptr, touchEnabled, screenshotMode);
        board->setPosition(-board->offsetX, -board->offsetY);
        scene->addChild(board);
        board->InitGame(game.get(), BoardRect(), true);
        board->setPosition(-board->offsetX, -board->offsetY);
        return *board;
    }

    // Centre of a square in view coordinates, the place a finger would touch.
    engine::Vec2 At(int square) const {
        return board->squareDraws.at(static_cast<std::size_t>(square))->centre;
    }

    void Drag(const std::vector<int>& squares) {
        harness->touchDown(At(squares.front()));
        for (std::size_t i = 1; i < squares.size(); ++i)
            harness->touchMove(At(squares[i]));
        harness->touchUp(At(squares.back()));
    }

    // The sprites of one image on the board.
    std::vector<engine::Node*> SpritesOf(const std::string& image) const {
        std::vector<engine::Node*> out;
        auto found = board->batchNodes.find(image);
        if (found == board->batchNodes.end())
            return out;
        for (const auto& child : found->second->getChildren())
            out.push_back(child.get());
        return out;
    }

    // The square whose centre (plus the board's offsets) a sprite sits on, or -1.
    int SquareUnder(const engine::Node* sprite) const {
        for (const auto& square : board->squareDraws) {
            if (std::abs(square->centre.x + board->offsetX - sprite->getPositionX()) < 0.01f &&
                std::abs(square->centre.y + board->offsetY - sprite->getPositionY()) < 0.01f)
                return square->square;
        }
        return -1;
    }

    using Piece = BoardPiece;

    // Every pipe piece on the board (glows excluded), in square order.
    std::vector<Piece> Pieces() const {
        std::vector<Piece> out;
        for (const char* image : {"line_end.png", "line_whole.png", "line_corner.png"}) {
            for (engine::Node* sprite : SpritesOf(image))
                out.push_back({SquareUnder(sprite), image, sprite->getRotation()});
        }
        std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.square < b.square; });
        return out;
    }

    std::unique_ptr<testsupport::EngineHarness> harness;
    engine::Ptr<engine::Scene> scene;
    std::unique_ptr<MyGame> game;
    engine::Ptr<MyBoard> board;
};
