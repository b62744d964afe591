// side_build.cpp: the build menu's choice of a construction type (the menu itself is not drawn
// yet, and every item is offered).
#include "ui/side_build.h"

#include "engine/sys.h"
#include "map/bld.h"
#include "map/con.h"
#include "ui/ui_construction.h"

int32_t last_build_choice_ms = 0;

void sideSelectBuildItem(int32_t type) {
  last_build_choice_ms = static_cast<int32_t>(now_ms);
  construction_type = type;
  construction_needs_meadow = construction_needs_rock = construction_needs_trees = 0;
  construction_needs_water = construction_needs_wall = 0;
  construction_free_orientation = 0;
  if (type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM)
    construction_needs_meadow = 1;
  else if (type == BUILDING_QUARRY || type == BUILDING_MINE)
    construction_needs_rock = 1;
  else if (type == BUILDING_TIMBER)
    construction_needs_trees = 1;
  else if (type == BUILDING_CLAY)
    construction_needs_water = 1;
  else if (type == BUILDING_TOWER)
    construction_needs_wall = 1;
  if (type == BUILDING_GATEHOUSE || type == BUILDING_ARCH)
    construction_free_orientation = 1;
  building_in_progress = 0;
  drag_start_x = drag_start_y = drag_end_x = drag_end_y = 0;
}

void sideUpdateBuildAvailability() {}
