#pragma once

// The menus' part of start-up: how the scene history builds each menu screen again.
class MenuScreens {
public:
    MenuScreens() = delete;

    // Registers the builders of the main menu, settings, credits, achievements, pack selection and
    // level selection with the frame. Call once before the first screen is shown.
    static void Register();
};
