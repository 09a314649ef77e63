#pragma once

// The player's own levels in the screen history: how the custom levels list and the level editor
// are built again when the player comes back to them. Called once at start-up.
class CustomLevelScreens {
public:
    CustomLevelScreens() = delete;
    static void Register();
};
