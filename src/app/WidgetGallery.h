#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Size.h"

#include <optional>
#include <string>

class DialogLayer;
class PageScrollLayer;
class PageScrollProgress;
class SliderControl;
namespace engine {
class TtfLabel;
}

// A developer's screen with every shared widget to look at and try, opened with
//   --gallery                 the widgets; "Next dialog" shows each dialog type in turn
//   --gallery-dialog TYPE     the same, with that dialog already open
// Escape or the back button ends the program.
class WidgetGallery : public engine::Layer {
public:
    struct Request {
        int dialogType = -1;
    };

    // Removes the gallery's options from the command line. Null when there are none; with a message
    // in error for a bad dialog type.
    static std::optional<Request> TakeOptions(int& argc, char** argv, std::string& error);
    static engine::Ptr<engine::Scene> scene(const Request& request);

    explicit WidgetGallery(const Request& request);

    void keyBackClicked() override;
    void update(float dt) override;
    void onEnter() override;

private:
    void Build();
    void AddButtons();
    void AddSpritesAndSlider();
    void AddPages();
    void AddTextPanel();
    void ShowDialog(int type);
    void menuCallback(engine::Ref* sender);
    void Report(const std::string& text);
    engine::Vec2 Cell(int column, int row) const;

    Request request_;
    engine::Size builtFor_;
    int nextDialog_ = 0;
    engine::Ptr<DialogLayer> dialog_;
    engine::Ptr<SliderControl> slider_;
    engine::Ptr<PageScrollLayer> pages_;
    engine::Ptr<PageScrollProgress> dots_;
    engine::Ptr<engine::TtfLabel> status_;
    engine::Ptr<engine::Ref> nextDialogButton_, toggleButton_, backButton_, closeSprite_, levelSprite_;
};
