// con.h: construction state shared by the build menu, the construction mouse and the tick gate.
#pragma once

#include <cstdint>

extern int32_t construction_type;    // building type chosen in the build menu, 0 none; 9 clears land
extern int32_t building_in_progress; // 1 while a construction drag is under way

// ---- the plan and its cost (con.cpp) ----
extern int32_t construction_cost;      // cost of the planned construction, drawn beside the preview
extern int32_t construction_last_cost; // charged by the last placement; undo refunds it
extern int32_t construction_tiles;     // tiles (or buildings) counted by the line and area routines
extern int32_t construction_size;      // side of the single building previewed or placed
extern int32_t plan_drawn;             // 1 once the plan marked its tiles (or a shore building fits); cleared every frame
extern int32_t construction_free_orientation; // 1 or 2: a gatehouse's or arch's orientation where no road fixes one
// Requirement flags set by the build menu for the chosen type (at most one is set).
extern int32_t construction_needs_meadow; // farms 100..105
extern int32_t construction_needs_rock;   // quarry 106, mine 107
extern int32_t construction_needs_trees;  // timber yard 108
extern int32_t construction_needs_water;  // clay pit 109
extern int32_t construction_needs_wall;   // tower 59

// ---- clear land waiting for the player's answer (con_area.cpp) ----
struct clear_land_rectangle {
  int32_t x1, y1, x2, y2; // as dragged, unsorted
};
extern clear_land_rectangle clear_land_rect;
extern int32_t clear_land_fort_answer;   // 0 no question asked, 1 yes, -1 any other answer
extern int32_t clear_land_bridge_answer; // the same for the bridge question

// ---- con_place.cpp ----

// While the left button is held on the map: checks the plan from the start tile (x1, y1) to the
// end tile under the mouse (x2, y2), marks the tiles it would cover and leaves its cost in
// construction_cost. The result is not used.
void conPreviewCost(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type);
// On release: checks the construction in order, stops at the first failing check with an
// on-screen warning (leaving the map as it was before the press), otherwise creates the
// records, writes the footprints, lists them for undo and charges the played city.
void conPlace(int32_t city, int32_t rotation, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type);
// Clears the plan marks (MAP_BIT_PLANNED and MAP_BIT_DELETED) from every tile.
void conClearPlanMarks();
// Takes the plan of a construction of the type off the map (a failed placement or a cancelled
// drag): the grids the line and area plans wrote are copied back from the press's snapshot, the
// buildings a planned clear land marked go back into use, and the plan marks are cleared.
void conCancelPlan(int32_t type);

// ---- con_area.cpp: roads, walls, housing plots, clear land, plaza and parks ----
// Each runs in plan mode (plan 1, the preview) or place mode (plan 0) with the same arguments
// and leaves the tiles it acts on in construction_tiles.

// A road or a wall along the construction route from (x1, y1) to (x2, y2).
void conRoadLine(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void conWallLine(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Housing plots on the clear tiles of the rectangle.
void conHousingPlots(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Clear land; in place mode a rectangle holding a fort or a bridge first asks the player (the
// clearing then runs from the answer). Returns 1 when a question was asked, else 0.
int conClearLandConfirm(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The clearing of the rectangle saved with the question, after the answer was stored: charged
// for what it clears and undoable.
void conClearLandAfterAnswer();
// The clearing itself.
void conClearLand(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Plaza on the plain road tiles of the rectangle.
void conPlaza(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// 1 when the three other tiles of the 2x2 block from grid offset g are plaza road tiles without
// water, building or image; for the plaza image routine.
int mapIsPlazaBlock(int32_t g);
// Park on the clear tiles of the rectangle.
void conParks(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
