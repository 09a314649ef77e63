// Feeds arbitrary level strings and finger scripts to the model. The first line of the input is the
// level; every following byte pair is one touch: an action byte and a square byte. A first line that
// is not a valid level is tried as a level and then replaced by one of a few fixed boards, so that
// the finger scripts reach the touch rules without waiting for the fuzzer to spell a level. After the
// load and after every step no square may lie on the shown part of two flows.
#include "model/LevelStringReader.h"
#include "model/MyGame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Sparse and full boards, small and large, with long flows to cross and cut.
const char* const kFallbackLevels[] = {
    "3;0,1,2;3,4,5;6,7,8",
    "5;0,1,2,3,4,9;5,6,7,8;10,15,20,21,22;11,12,13,14,19,24,23;16,17,18",
    "7;0,48;6,42;24,3;10,38;21,27;45,46",
    "14;0,195;13,182;97,98;50,150;7,189;84,111",
};

// While a flow is crossed by the dragged one only its squares up to breakIndex are shown.
std::size_t ShownSquareCount(const MyPath& path) {
    if (path.breakIndex < 0)
        return path.squares.size();
    return std::min(path.squares.size(), static_cast<std::size_t>(path.breakIndex) + 1);
}

void CheckNoSquareIsShared(const MyGame& game) {
    const int squareCount = game.rows * game.columns;
    std::vector<const MyPath*> owner(static_cast<std::size_t>(squareCount > 0 ? squareCount : 0), nullptr);
    for (const auto& path : game.paths) {
        for (std::size_t k = 0; k < ShownSquareCount(*path); ++k) {
            const int square = path->squares[k];
            if (square < 0 || square >= squareCount)
                __builtin_trap();
            const MyPath*& taken = owner[static_cast<std::size_t>(square)];
            if (taken != nullptr && taken != path.get())
                __builtin_trap();
            taken = path.get();
        }
    }
}

// The editor drops a new flow's first end on a square that no flow uses.
void PlaceFlow(MyGame& game, int square) {
    if (!game.IsOnBoard(square) || game.IsSquareOccupied(square, true, true, false))
        return;
    auto path = std::make_unique<MyPath>();
    path->number = static_cast<int>(game.paths.size()) + 1;
    path->color = static_cast<int>(game.paths.size()) % LevelStringReader::kPaletteSize;
    path->endA = path->endB = square;
    path->squares = {square};
    game.AddPath(std::move(path));
    game.AddOldPathsList(false);
}

void RemoveFlow(MyGame& game, int square) {
    if (!game.paths.empty())
        game.RemovePath(game.paths[static_cast<std::size_t>(square + 1) % game.paths.size()].get());
}

void PlayScript(MyGame& game, std::string_view script) {
    const int squareCount = game.rows * game.columns;
    for (std::size_t i = 0; i + 1 < script.size(); i += 2) {
        // Mostly squares on the board, now and then one just off it.
        const int square = static_cast<unsigned char>(script[i + 1]) % (squareCount + 2) - 1;
        switch (static_cast<unsigned char>(script[i]) % 11) {
        case 0:
            game.TouchDown(square);
            break;
        case 1:
        case 2:
        case 3:
            game.TouchMove(square);
            break;
        case 4:
            game.TouchUp();
            break;
        case 5:
            game.Undo();
            break;
        case 6:
            // Hints belong to play; the editor never asks for one.
            if (!game.editorMode)
                game.Hint();
            break;
        case 7:
            game.HideScreenshotSquares();
            game.GetPipeComplete();
            game.AreAllSquaresFilled();
            game.RevertGame();
            break;
        case 8:
            if (game.editorMode)
                PlaceFlow(game, square);
            break;
        case 9:
            // The editor deletes a flow dropped off the board, before the lift reaches the model.
            if (game.editorMode)
                RemoveFlow(game, square);
            break;
        default:
            game.Reset(game.editorMode);
            break;
        }
        CheckNoSquareIsShared(game);
    }
    game.TouchUp();
    CheckNoSquareIsShared(game);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string level(input.substr(0, lineEnd));
    const std::string_view script =
        lineEnd == std::string_view::npos ? std::string_view{} : input.substr(lineEnd + 1);

    for (const bool editorMode : {false, true}) {
        MyGame game(editorMode);
        bool valid = game.LoadGame(level);
        if (!valid && !game.paths.empty())
            __builtin_trap();
        CheckNoSquareIsShared(game);
        if (!valid) {
            PlayScript(game, script); // a board that failed to load must take touches safely
            const std::size_t pick = level.empty() ? 0 : static_cast<unsigned char>(level[0]);
            valid = game.LoadGame(kFallbackLevels[pick % std::size(kFallbackLevels)]);
            if (!valid)
                __builtin_trap();
        }
        PlayScript(game, script);
        // Removing flows or resetting may leave a board with no flow or an empty one: no level yet.
        const bool isLevel = !game.paths.empty() && game.GetShortestPath() > 0;
        if (valid && editorMode && isLevel) {
            // What the editor writes must read back.
            const std::string written = game.GetLevelString();
            MyGame reread(true);
            if (!reread.LoadGame(written) || reread.GetLevelString() != written)
                __builtin_trap();
        }
    }
    return 0;
}
