// dbg.h: the debug panels over the city window: the switches that show them, the city block,
// the panels of figures, networks, evolution and buildings, and the interface reset that
// switches them off.
#pragma once

#include <cstdint>

// Each display draws only while its switch is 1. Nothing in play switches one on: the reset
// of every game switches the figure, evolve and building panels off, the others start off.
extern int32_t debug_city_info;     // the city block
extern int32_t debug_figure_info;   // "Figure info (F1)"; also shows the debug tile values
extern int32_t debug_network_info;  // "Network info (F2)"
extern int32_t debug_evolve_info;   // "Evolve info (F3)"; also shows the debug tile values
extern int32_t debug_building_info; // "Building info (F4)"; also shows the debug tile values
extern int32_t debug_city_values;   // the happiness and maximum prosperity lines
// The figure the F1 panel watches, 0 none.
extern int32_t debug_watched_figure;

// ---- dbg.cpp ----
// The city window's foreground calls the block and the F3, F4 and F1 panels, in that order,
// after its texts and the cost label; the F4 panel is also drawn in the editor's.
void dbgDrawCityInfo();
void dbgDrawEvolveInfo();
void dbgDrawBuildingInfo();
void dbgDrawFigureInfo();
// Every frame after the tooltips.
void dbgDrawNetworkInfo();
// The happiness and maximum prosperity lines (the side panel's city texts draw them).
void dbgDrawCityValues();
// The interface reset of a game: the figure, evolve and building panels off.
void dbgPanelsOff();
