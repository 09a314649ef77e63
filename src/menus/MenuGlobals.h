#pragma once

// Process-wide state of the menus, read and written directly by the screens.

// The page the level selection opens at, 1-based; -1 means the first page. Kept while the game
// screen is open so that coming back shows the page the level was chosen from.
extern int SelectLevelPageNo;

// The board size chosen on the time trial's set-up screen; kept for the process, never stored.
extern int TimeTrialBoardSize;

// Puts the globals above back to their values at process start. For tests.
void ResetMenuGlobals();
