/*
 * Defines the editor's process-wide state; the reset repeats the initial values.
 */
#include "editor/EditorGlobals.h"

int EditorLevelNo = -1;
int EditorBoardSize = 5;
std::string EditorLevelString;

void ResetEditorGlobals() {
    EditorLevelNo = -1;
    EditorBoardSize = 5;
    EditorLevelString.clear();
}
