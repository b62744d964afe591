// dbg.h: the debug panels over the city window.
#pragma once

// ---- dbg.cpp ---- (each draws only while its flag is set; least forms: no panel is drawn yet)
void dbgDrawCityInfo();
void dbgDrawEvolveInfo();
void dbgDrawBuildingInfo();
void dbgDrawFigureInfo();
