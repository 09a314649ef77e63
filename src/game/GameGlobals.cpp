/*
 * Defines the game screen's process-wide flag and its reset.
 */
#include "game/GameGlobals.h"

bool ShownKeepPlaying = false;

void ResetGameGlobals() {
    ShownKeepPlaying = false;
}
