/*
 * Defines the menus' shared values; the reset repeats the starting values, so both places must
 * change together.
 */
#include "menus/MenuGlobals.h"

int SelectLevelPageNo = -1;
int TimeTrialBoardSize = 5;

void ResetMenuGlobals() {
    SelectLevelPageNo = -1;
    TimeTrialBoardSize = 5;
}
