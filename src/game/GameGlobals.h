#pragma once

// Process-wide state of the game screen.

// The notice that every flow is joined but squares are empty has been shown in this process.
extern bool ShownKeepPlaying;

// Puts the globals above back to their values at process start. For tests.
void ResetGameGlobals();
