#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"

#include <string>

// The game screen on one level of a shipped pack, opened straight from the command line with
//   --play PACK LEVEL
// through the normal start-up and the player's own data, so a level won there stays won.
class PlayStart {
public:
    // The empty text when the pack ships and has that level; otherwise what is wrong, in plain words.
    static std::string Check(const std::string& packId, int levelNo);
    // The first screen: runs the game's start-up, then opens the level.
    static engine::Ptr<engine::Scene> FirstScene(const std::string& packId, int levelNo);
    // The first screen of --time-trial: the start-up, then the time trial's set-up, or a run on top
    // of it when a board size is given (0: none). Its builder must be registered (TimeTrialScreens).
    static engine::Ptr<engine::Scene> TimeTrialFirstScene(int boardSize, int seconds);

private:
    // Back from the game screen goes to the main menu; where there is none yet, it ends the program.
    static void RegisterMenuStandIn();
};
