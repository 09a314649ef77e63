#include "menus/MenuGlobals.h"

int SelectLevelPageNo = -1;

void ResetMenuGlobals() {
    SelectLevelPageNo = -1;
}
