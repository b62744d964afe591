// info.h: the building information window: its state and its window routines.
#pragma once

#include <cstdint>

constexpr int INFO_FIGURES_MAX = 7; // figures listed for the clicked tile

struct info_window_state {
  int32_t kind;            // what the window shows
  int32_t building_id;     // building shown, 0 none
  int32_t worst_neighbour; // a house's panel: the building found lowering the area, 0 none
  int32_t figure_ids[INFO_FIGURES_MAX]; // figures listed for the clicked tile, 0 = empty place
  int32_t selected_figure; // index into figure_ids of the figure whose details show
  int32_t speech_phrase;   // the phrase chosen or played last; -1 for a silent figure
  int32_t speech_row;      // the voice of the figure played last
};
extern info_window_state info_window;

// ---- info.cpp ---- (least forms: no window opens yet)
// A right release over the city with no construction to cancel: opens the window on the tile
// under the mouse.
void infoOpenForTile();
void infoDrawBackground(); // 9, over the city background
void infoDrawForeground(); // 9: the panel's buttons, every frame
void infoHandleMouse();    // 9: a right release returns to the city
