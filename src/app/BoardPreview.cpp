/*
 * Shows a single playable board without the game's menus. TakeOptions pulls the preview's own
 * options out of argv and leaves the rest for another parser, while ReadLevel resolves the
 * argument to a level text and test loads it. scene then swaps in a memory host, sets up
 * dimensions and colours and builds the layer, in that order. The layer loads the level again,
 * lays the board out in the middle of the screen and repeats the layout when the screen changes
 * size.
 */
#include "BoardPreview.h"

#include "board/MyBoard.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "host/MemoryHost.h"
#include "model/MyGame.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

// The preview keeps the player's stored preferences out of it.
host::MemoryHost& PreviewHost() {
    // Being static, the host outlives the scene, so the pointer given to TarnoUtil::SetHost stays
    // valid until the program ends.
    static host::MemoryHost host;
    return host;
}

// At most six digits pass, so the later strtol cannot overflow. "0" passes as well and is refused
// in ReadLevel.
bool IsLineNumber(const std::string& text) {
    return !text.empty() && text.size() < 7 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The loop also moves the null that ends argv. With argc 5, from 1 and count 3, argv[1] takes
// argv[4], argv[2] takes the null at argv[5], and argc becomes 2.
void RemoveArguments(int& argc, char** argv, int from, int count) {
    for (int i = from; i + count <= argc; ++i)
        argv[i] = argv[i + count];
    argc -= count;
}

} // namespace

std::optional<BoardPreview::Request> BoardPreview::TakeOptions(int& argc, char** argv, std::string& error) {
    std::optional<Request> request;
    bool labels = false;
    // i advances only past foreign arguments: after a removal the next argument has slid into
    // place i.
    for (int i = 1; i < argc;) {
        const std::string arg = argv[i];
        if (arg == "--board-labels") {
            labels = true;
            RemoveArguments(argc, argv, i, 1);
        } else if (arg == "--board") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).substr(0, 2) == "--") {
                error = "--board wants a level string or a level file";
                return std::nullopt;
            }
            // The following argument is only offered as a line number. "--board levels.txt 3"
            // removes three arguments; "--board levels.txt --verbose" removes two and leaves the
            // option for later.
            const std::string next = i + 2 < argc ? argv[i + 2] : "";
            bool usedLineNumber = false;
            std::optional<std::string> level = ReadLevel(argv[i + 1], next, usedLineNumber, error);
            if (!level)
                return std::nullopt;
            request = Request{*level, false};
            RemoveArguments(argc, argv, i, usedLineNumber ? 3 : 2);
        } else {
            ++i;
        }
    }
    // Set at the end so that --board-labels works on either side of --board. A null result with
    // error untouched means that no board was asked for.
    if (request)
        request->labels = labels;
    return request;
}

std::optional<std::string> BoardPreview::ReadLevel(const std::string& argument, const std::string& lineNumber,
                                                   bool& usedLineNumber, std::string& error) {
    std::string level = argument;
    // The error_code overloads keep the file tests from throwing when a long level string is no
    // usable path.
    std::error_code ec;
    // Level strings always hold a ';': anything else names a file.
    if (argument.find(';') == std::string::npos && !std::filesystem::is_regular_file(argument, ec)) {
        error = std::filesystem::exists(argument, ec) ? "--board: " + argument + " is not a level file"
                                                      : "--board: the file " + argument + " does not exist";
        return std::nullopt;
    }
    // A file whose name holds a ';' is still read as a file, as this test looks only at the disk.
    if (std::filesystem::is_regular_file(argument, ec)) {
        usedLineNumber = IsLineNumber(lineNumber);
        const long wanted = usedLineNumber ? std::strtol(lineNumber.c_str(), nullptr, 10) : 1;
        std::ifstream in(argument);
        std::string line;
        long n = 0;
        while (n < wanted && std::getline(in, line))
            ++n;
        if (n < wanted || wanted < 1) {
            error = argument + " has no level " + std::to_string(wanted);
            return std::nullopt;
        }
        // getline leaves the '\r' of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        level = line;
    }
    // A throwaway game proves that the level loads, so the constructor can load the same text
    // without checking.
    MyGame check(false);
    if (!check.LoadGame(level)) {
        error = "not a level: " + check.lastError();
        return std::nullopt;
    }
    return level;
}

engine::Ptr<engine::Scene> BoardPreview::scene(const Request& request) {
    // The host must be replaced before the preference is written, or the label setting would go to
    // whichever host was set before.
    TarnoUtil::SetHost(&PreviewHost());
    PreviewHost().SetPrefBool("show_flow_labels", request.labels);
    TarnoUtil::GetDimensions();
    TarnoUtil::InitColors();
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(engine::make<BoardPreview>(request));
    return scene;
}

BoardPreview::BoardPreview(const Request& request) : game_(std::make_unique<MyGame>(false)) {
    game_->LoadGame(request.level);
    board_ = MyBoard::create(this, &BoardPreview::menuObjCallback, true, false);
    addChild(board_);
    Layout();
    setKeypadEnabled(true);
}

BoardPreview::~BoardPreview() = default;

// The board is a square of 95% of the shorter side, centred: on 1080 by 1920 the side is 1026 and
// the corner lies at (27, 447).
void BoardPreview::Layout() {
    const float side = std::min(Width, Height) * 0.95f;
    const engine::Rect rect((Width - side) / 2, (Height - side) / 2, side, side);
    board_->InitGame(game_.get(), rect, true);
    board_->setPosition(-board_->offsetX, -board_->offsetY);
}

void BoardPreview::onEnter() {
    engine::Layer::onEnter();
    // The handler holds a bare this, so onExit must remove it under the same name before the layer
    // can go away.
    engine::NotificationCenter::instance().addObserver(this, "ori_change",
                                                       [this](engine::Ref*) { orientationChanged(); });
}

void BoardPreview::onExit() {
    engine::NotificationCenter::instance().removeObserver(this, "ori_change");
    engine::Layer::onExit();
}

void BoardPreview::orientationChanged() {
    // GetDimensions overwrites Width and Height, so the old values are kept first; an unchanged
    // size leaves the board as it is.
    const float oldWidth = Width, oldHeight = Height;
    TarnoUtil::GetDimensions();
    if (Width != oldWidth || Height != oldHeight)
        Layout();
}

void BoardPreview::keyBackClicked() {
    engine::Director::instance().end();
}

void BoardPreview::menuObjCallback(engine::Ref*, int* code) {
    if (*code != 1)
        return;
    // Joined paths alone are not enough, as squares may still be empty. One move per path counts
    // as perfect: 5 paths in 5 moves.
    if (game_->AreAllPathsComplete() && game_->AreAllSquaresFilled())
        engine::log("board solved in %d moves (%s)", game_->moves,
                    game_->moves == static_cast<int>(game_->paths.size()) ? "perfect" : "not perfect");
}
