/*
 * Defines the shared time-trial board size, which starts at 5 and resets to 5.
 */
#include "menus/TimeTrialGlobals.h"

int TimeTrialBoardSize = 5;

void ResetTimeTrialGlobals() {
    TimeTrialBoardSize = 5;
}
