#pragma once

#include <string>

// What the level editor keeps between its visits, for the life of the process.

// The 1-based number of the custom level being edited, or -1 for a level never saved; after a first
// save it holds the new level's number, and the custom levels list opens at that page.
extern int EditorLevelNo;
// The board size the editor starts with and the size slider shows.
extern int EditorBoardSize;
// A level the history may rebuild the editor from; no screen stores one yet.
extern std::string EditorLevelString;

// Puts the globals above back to their values at process start. For tests.
void ResetEditorGlobals();
