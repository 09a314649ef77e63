#pragma once

// Process-wide state of the widgets, read and written directly by the screens.

// The type of the dialog shown last, by whichever DialogLayer showed it; owners dispatch on it when
// their dialog reports an answer.
extern int DialogCurrent;

// Puts the globals above back to their values at process start. For tests.
void ResetWidgetGlobals();
