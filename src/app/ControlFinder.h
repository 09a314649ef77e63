#pragma once

#include "engine/Node.h"
#include "engine/Rect.h"

#include <string>
#include <vector>

// What a player could tap on the screen now: the enabled buttons and image buttons that are shown,
// inside the window, with the texts they carry and the picture they show. Scripts name a control by
// either, so a journey keeps working when a layout moves its buttons.
class ControlFinder {
public:
    struct Control {
        engine::Node* node = nullptr;
        engine::Rect area;              // in view pixels, y up
        std::vector<std::string> texts; // of the labels it shows
        std::string icon;               // the picture's file name without folder and extension
    };

    // The controls under root, in drawing order (the last is on top). Controls hold no controls.
    static std::vector<Control> tappable(engine::Node* root, engine::Size view);
    // The topmost control showing the text (any label, whole, ignoring case) or, byIcon, the picture.
    static const Control* find(const std::vector<Control>& controls, const std::string& name, bool byIcon);
    // "Play Game", icon settings, ... for a message.
    static std::string describe(const std::vector<Control>& controls);

private:
    static void collect(engine::Node* node, engine::Size view, std::vector<Control>& controls);
    static void collectTexts(engine::Node* node, std::vector<std::string>& texts);
};
