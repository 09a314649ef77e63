#pragma once

// The number of a screen, kept as the tag of the screen's scene and in the history.
enum class SceneNo : int {
    Landing = 0,
    Settings = 1,
    Credits = 2,
    Achievements = 3,
    SelectGroup = 4,
    SelectLevel = 5,
    Game = 6,
    CustomLevels = 7,
    LevelEditor = 8,
    TimeTrial = 9,
};
