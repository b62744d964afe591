// tip.h: tooltips over controls and overlay tiles.
#pragma once

#include <cstdint>

extern int32_t tooltip_text;   // 0 no tooltip; else the text item (1 for overlay and ratings tooltips)
extern uint8_t tooltip_window; // the window whose background the tooltip covers

// ---- tip.cpp ----
void tipUpdateHover();      // picks the control tooltip under the mouse
void tipBuildOverlayText(); // picks the overlay tooltip of the tile under the mouse
void tipDraw();             // draws the active tooltip
void tipClose();            // ends the active tooltip
