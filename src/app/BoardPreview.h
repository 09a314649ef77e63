#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

#include <memory>
#include <optional>
#include <string>

class MyBoard;
class MyGame;

// A developer's screen: one bare board to play with the mouse, opened with
//   --board "LEVEL STRING"   or   --board LEVEL_FILE [N]   (line N of the file, from 1)
// and --board-labels to draw the flow letters. Escape ends the program; resizing the window lays
// the board out again.
class BoardPreview : public engine::Layer {
public:
    struct Request {
        std::string level;
        bool labels = false;
    };

    // Removes the preview's options from the command line. Null when there are none; with a message
    // in error when the level cannot be read.
    static std::optional<Request> TakeOptions(int& argc, char** argv, std::string& error);
    static engine::Ptr<engine::Scene> scene(const Request& request);

    explicit BoardPreview(const Request& request);
    ~BoardPreview() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void menuObjCallback(engine::Ref* sender, int* code);

private:
    static std::optional<std::string> ReadLevel(const std::string& argument, const std::string& lineNumber,
                                                bool& usedLineNumber, std::string& error);
    void Layout();
    void orientationChanged();

    std::unique_ptr<MyGame> game_;
    engine::Ptr<MyBoard> board_;
};
