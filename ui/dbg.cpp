// dbg.cpp: the debug panels (least forms: no panel is drawn yet).
#include "ui/dbg.h"

void dbgDrawCityInfo() {}
void dbgDrawEvolveInfo() {}
void dbgDrawBuildingInfo() {}
void dbgDrawFigureInfo() {}
