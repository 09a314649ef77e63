#pragma once

// Process-wide state of the time-trial set-up, read and written directly by the screens.

// The board size chosen on the set-up screen; kept for the process, never stored.
extern int TimeTrialBoardSize;

// Puts the globals above back to their values at process start. For tests.
void ResetTimeTrialGlobals();
