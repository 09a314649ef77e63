// Feeds arbitrary level strings and finger scripts to the model. The first line of the input is the
// level; every following byte pair is one touch: an action byte and a square byte.
#include "model/MyGame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void PlayScript(MyGame& game, std::string_view script) {
    const int squareCount = game.rows * game.columns;
    for (std::size_t i = 0; i + 1 < script.size(); i += 2) {
        // Mostly squares on the board, now and then one just off it.
        const int square = static_cast<unsigned char>(script[i + 1]) % (squareCount + 2) - 1;
        switch (static_cast<unsigned char>(script[i]) % 8) {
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
            game.Hint();
            break;
        default:
            game.HideScreenshotSquares();
            game.GetPipeComplete();
            game.AreAllSquaresFilled();
            game.RevertGame();
            break;
        }
    }
    game.TouchUp();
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
        const bool valid = game.LoadGame(level);
        if (!valid && !game.paths.empty())
            __builtin_trap();
        PlayScript(game, script);
        if (valid && editorMode) {
            // What the editor writes must read back.
            MyGame reread(true);
            reread.LoadGame(game.GetLevelString());
        }
    }
    return 0;
}
