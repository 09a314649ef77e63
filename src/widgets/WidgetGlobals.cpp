/*
 * Defines the shared dialog type and its reset to 0.
 */
#include "widgets/WidgetGlobals.h"

int DialogCurrent = 0;

void ResetWidgetGlobals() {
    DialogCurrent = 0;
}
