// con_area.cpp: the constructions dragged over several tiles: roads and walls along a route, and
// housing plots, clear land, plaza and parks over a rectangle.
#include "map/con.h"

#include <algorithm>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "map/map_terrain.h"
#include "map/model.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/fin.h"
#include "sim/pop.h"
#include "ui/ui_construction.h"
#include "ui/ui_popup.h"
#include "ui/ui_window.h"
#include "ui/warn.h"

// Lays or clears what the player drags over several tiles and leaves the count of affected tiles
// in construction_tiles, from which a cost can be worked out. Except for housing, each
// construction first restores grids from the undo snapshot, so a new preview replaces the last one
// instead of adding to it. Roads and walls then follow a distance flood from the start tile, while
// the others visit a sorted and clamped rectangle. Clear land over a fort or bridge saves the
// rectangle in clear_land_rect and opens a question; the clearing runs later and reads the stored
// answers.
clear_land_rectangle clear_land_rect;
int32_t clear_land_fort_answer = 0;
int32_t clear_land_bridge_answer = 0;

namespace {

// A dragged rectangle sorted and clamped to the map.
struct con_rect {
  int32_t x0, y0, x1, y1;
};

// A drag from (12, 7) to (9, -2) becomes x 9..12 and y 0..7. A drag wholly off one side ends with
// its low bound above its high one, such as x 0..-2, and so covers no tile.
con_rect conNormalise(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  con_rect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  r.x0 = std::max(r.x0, 0);
  r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, map_view.map_width - 1);
  r.y1 = std::min(r.y1, map_view.map_height - 1);
  return r;
}

// Calls visit (x, y, grid offset) for every tile of the rectangle, row by row from the top-left.
template <typename Visit> void conForEachTile(const con_rect& r, Visit visit) {
  for (int32_t y = r.y0; y <= r.y1; y++)
    for (int32_t x = r.x0; x <= r.x1; x++)
      visit(x, y, mapOffset(x, y));
}

// 1 when the tile exists and carries none of the bits.
int conEndTileFree(int32_t x, int32_t y, uint16_t blocking) {
  return mapInside(x, y) && !(map_terrain[mapOffset(x, y)] & blocking);
}

} // namespace

// ============================================================================
// Roads and walls
// ============================================================================

// What may not lie under either end of a road; a wall's ends may not carry a road, aqueduct or
// ramp either, but may carry wall.
constexpr uint16_t CON_LINE_END_BLOCKING = TERRAIN_BUILDING | TERRAIN_TREE | TERRAIN_ROCK | TERRAIN_WATER |
                                           TERRAIN_SHRUB | TERRAIN_PARK | TERRAIN_ELEVATION | TERRAIN_RUBBLE;

void conRoadLine(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Takes back the road of the previous preview; otherwise the routes the mouse passed over would
  // stay on the map and bend or block the next one.
  undoRestoreTerrain();
  undoRestoreImages();
  construction_tiles = 0;
  const uint16_t blocking = CON_LINE_END_BLOCKING | TERRAIN_WALL;
  // Both ends are checked before the flood, so a blocked end lays nothing and leaves the tile
  // count at 0. Existing road or aqueduct under an end is accepted, as neither is in the mask.
  if (!conEndTileFree(x1, y1, blocking) || !conEndTileFree(x2, y2, blocking))
    return;
  if (!routeFloodConstruction(x1, y1, 0))
    return;
  if (!routeApplyPath(x1, y1, x2, y2, ROUTE_APPLY_ROAD))
    return; // not reached: nothing laid; too long: laid in part
  if (!plan) {
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    full_redraw = 1;
  }
}

void conWallLine(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  undoRestoreTerrain();
  undoRestoreImages();
  construction_tiles = 0;
  const uint16_t blocking = CON_LINE_END_BLOCKING | TERRAIN_ROAD | TERRAIN_AQUADUCT | TERRAIN_ACCESS_RAMP;
  if (!conEndTileFree(x1, y1, blocking) || !conEndTileFree(x2, y2, blocking))
    return;
  if (!routeFloodWallConstruction(x1, y1))
    return;
  if (!routeApplyPath(x1, y1, x2, y2, ROUTE_APPLY_WALL))
    return;
  if (!plan) {
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    routeBuildWallGrid();
    full_redraw = 1;
  }
}

// ============================================================================
// Housing plots
// ============================================================================

void conHousingPlots(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  con_rect r = conNormalise(x1, y1, x2, y2);
  construction_tiles = 0;
  undoClearList();
  int far_from_road = 0;
  conForEachTile(r, [&](int32_t x, int32_t y, int32_t offset) {
    if (map_terrain[offset] & TERRAIN_NOT_CLEAR)
      return;
    if (plan) {
      map_bitfields[offset] |= MAP_BIT_PLANNED;
      construction_tiles++;
      return;
    }
    int32_t id = bldCreate(city_index, BUILDING_HOUSE_0, x, y);
    undoAddBuilding(id);
    if (!id)
      return; // no record left (warning 65): the other tiles are still tried
    // Counted only after a record was obtained, so with room for 3 houses on 5 clear tiles the
    // count is 3.
    construction_tiles++;
    mapAddBuilding(id, x, y, 1, 1, image_groups[36], TERRAIN_BUILDING);
    // One plot without a road within 2 tiles is enough to set the flag; the warning waits until
    // after the loop so that it appears once per drag.
    if (!mapHasFlagWithin(x, y, 1, 2, TERRAIN_ROAD))
      far_from_road = 1;
  });
  if (plan)
    return;
  warnCheckHousing(BUILDING_HOUSE_0);
  if (far_from_road)
    warnShow(62, 0, 0);
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  full_redraw = 1;
}

// ============================================================================
// Clear land
// ============================================================================

constexpr int32_t CON_QUESTION_FORT = 14;   // clear the fort?
constexpr int32_t CON_QUESTION_BRIDGE = 18; // clear the bridge?

void conClearLandAfterAnswer() {
  conClearLand(0, clear_land_rect.x1, clear_land_rect.y1, clear_land_rect.x2, clear_land_rect.y2);
  construction_last_cost = utilMulSaturated(modelBuilding(BUILDING_CLEAR_LAND).cost, construction_tiles);
  finChargeConstruction(city_index, construction_last_cost);
  undoSetReady();
}

int conClearLandConfirm(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Both answers are reset on each call, so a yes given for an earlier rectangle cannot clear a
  // fort or bridge in this one.
  clear_land_fort_answer = 0;
  clear_land_bridge_answer = 0;
  if (plan) {
    conClearLand(1, x1, y1, x2, y2);
    return 0;
  }
  int fort = 0, bridge = 0;
  conForEachTile(conNormalise(x1, y1, x2, y2), [&](int32_t, int32_t, int32_t offset) {
    int32_t id = map_building_id[offset];
    if (bldIdValid(id) && (buildings[id].type == BUILDING_FORT || buildings[id].type == BUILDING_FORT_GROUND))
      fort = 1;
    if ((map_terrain[offset] & TERRAIN_WATER) && map_sprite[offset])
      bridge = 1;
  });
  // Saved before a popup opens, since the arguments are gone by the time the answer arrives.
  clear_land_rect = {x1, y1, x2, y2};
  if (fort) {
    uiOpenPopup(CON_QUESTION_FORT, uiClearLandFortAnswer, 2);
    return 1;
  }
  if (bridge) {
    uiOpenPopup(CON_QUESTION_BRIDGE, uiClearLandBridgeAnswer, 2);
    return 1;
  }
  conClearLand(0, x1, y1, x2, y2);
  return 0;
}

// Marks a building and its other parts as deleted by the player and lists them for undo.
static void conMarkDeleted(int32_t id) {
  // The building keeps its record and footprint for now; its state changes, and bldSweepStates
  // later removes and frees it unless it is undone first.
  building& b = buildings[id];
  if (b.alive != BUILDING_STATE_DELETED_BY_PLAYER) {
    construction_tiles++; // a building counts once, whatever its size
    undoAddBuilding(id);
  }
  b.alive = BUILDING_STATE_DELETED_BY_PLAYER;
  b.undo_mark = 1;
  // The part list is walked back and then forward, so it does not matter which part was hit. The
  // 9-step limit ends the walk even if the links form a loop. A building of three linked parts
  // counts as one.
  int32_t part = b.prev_part_id;
  for (int32_t step = 0; step < 9 && bldIdValid(part); step++) {
    undoAddBuilding(part);
    buildings[part].alive = BUILDING_STATE_DELETED_BY_PLAYER;
    part = buildings[part].prev_part_id;
  }
  part = b.next_part_id;
  for (int32_t step = 0; step < 9 && bldIdValid(part); step++) {
    undoAddBuilding(part);
    buildings[part].alive = BUILDING_STATE_DELETED_BY_PLAYER;
    part = buildings[part].next_part_id;
  }
}

// Clear land on a building tile.
static void conClearBuilding(int32_t plan, int32_t offset) {
  int32_t id = map_building_id[offset];
  if (!bldIdValid(id))
    return;
  building& b = buildings[id];
  switch (b.type) {
  case BUILDING_BURNING_RUIN:
  case BUILDING_NATIVE_HUT:
  case BUILDING_NATIVE_MEETING:
  case BUILDING_NATIVE_CROPS:
    return;
  default: break;
  }
  // A building is met once per tile it covers: for a 3x3 one wholly inside the rectangle the first
  // tile marks it and the other eight stop here.
  if (b.alive == BUILDING_STATE_DELETED_BY_PLAYER)
    return;
  if (b.type == BUILDING_FORT || b.type == BUILDING_FORT_GROUND) {
    if (!plan && clear_land_fort_answer != 1)
      return;
    if (!plan)
      undo_valid = 0; // a cleared fort cannot be undone
  }
  // Only placing sends people away, since a preview must not change the population. The house is
  // then emptied, so its people are not held in two places at once.
  if (!plan && b.house_size > 0 && b.pop > 0) {
    popSendHomeless(city_index, b.x, b.y, b.pop);
    b.pop = 0;
  }
  conMarkDeleted(id);
}

// Clear land on an aqueduct tile: the neighbours' shapes that joined it end there now.
static void conClearAqueduct(int32_t x, int32_t y, int32_t offset) {
  map_terrain[offset] &= TERRAIN_KEPT_UNDER_FOOTPRINT;
  map_aqueduct[offset] = 0;
  construction_tiles++;
  // Each row holds the step to a neighbour, the shape it must have and the shape it gets. Clearing
  // (10, 10) turns a shape 5 at (10, 9) into 1 and a shape 6 at (11, 10) into 2; other shapes stay
  // as they are.
  static const int32_t joins[4][4] = {{0, -1, 5, 1}, {1, 0, 6, 2}, {0, 1, 5, 3}, {-1, 0, 6, 4}};
  for (const auto& join : joins) {
    int32_t neighbour = mapGridOffsetSafe(x + join[0], y + join[1]);
    if (neighbour >= 0 && map_aqueduct[neighbour] == join[2])
      map_aqueduct[neighbour] = static_cast<uint8_t>(join[3]);
  }
}

void conClearLand(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  construction_tiles = 0;
  undoClearList();
  undoRestoreTerrain();
  undoRestoreImages();
  con_rect r = conNormalise(x1, y1, x2, y2);
  int figure_on_bridge = 0;
  conForEachTile(r, [&](int32_t x, int32_t y, int32_t offset) {
    uint16_t t = map_terrain[offset] & TERRAIN_NOT_CLEAR;
    if (t & (TERRAIN_ROCK | TERRAIN_ELEVATION))
      return;
    if (t & TERRAIN_BUILDING) {
      conClearBuilding(plan, offset);
    } else if (map_terrain[offset] & TERRAIN_AQUADUCT) {
      // Reached before the general branch below, which would clear the terrain but leave
      // map_aqueduct and the neighbours' shapes behind.
      conClearAqueduct(x, y, offset);
    } else if (t & TERRAIN_WATER) {
      if (!plan && conBridgeCountFigures(offset) > 0) {
        figure_on_bridge = 1;
      } else if (clear_land_bridge_answer == 1) {
        // Takes the bridge from bank to bank, even the tiles outside the rectangle.
        conBridgeRemove(offset, plan);
        construction_tiles++;
      }
    } else if (t) {
      map_terrain[offset] &= TERRAIN_KEPT_UNDER_FOOTPRINT;
      construction_tiles++;
    }
  });
  if (figure_on_bridge)
    warnShow(55, 0, 0); // that bridge stays
  mapUpdateGrassImages(r.x0, r.y0, r.x1, r.y1);
  mapUpdateMeadowImages(r.x0, r.y0, r.x1, r.y1);
  mapUpdateRubbleImages(r.x0, r.y0, r.x1, r.y1);
  mapUpdateParkImages();
  // The routines below take one size for both directions, so it comes from the longer side: 5 by 3
  // tiles give 2 + 5 = 7.
  int32_t n = 2 + std::max(r.x1 - r.x0 + 1, r.y1 - r.y0 + 1);
  mapUpdateRoadImagesAround(r.x0, r.y0, n);
  mapUpdateWallImagesAround(r.x0, r.y0, n);
  mapUpdatePlazaImages(0, 0, map_view.map_width - 1, map_view.map_height - 1, 1);
  if (!plan) {
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    routeBuildWallGrid();
    routeBuildWaterGrid();
    figSentriesRecheckWalls(); // sentries on walls just cleared step onto a wall near or go home
    full_redraw = 1;
  }
}

// ============================================================================
// Plaza and parks
// ============================================================================

void conPlaza(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)plan; // the same in both modes
  undoRestoreTerrain();
  undoRestoreBitfields();
  undoRestoreImages();
  con_rect r = conNormalise(x1, y1, x2, y2);
  construction_tiles = 0;
  conForEachTile(r, [](int32_t, int32_t, int32_t offset) {
    uint16_t t = map_terrain[offset];
    if (!(t & TERRAIN_ROAD) || (t & (TERRAIN_AQUADUCT | TERRAIN_WATER | TERRAIN_BUILDING)))
      return;
    // Tiles that are already plaza are laid again but not counted: 6 road tiles with 2 of them
    // plaza count 4.
    if (!(map_bitfields[offset] & MAP_BIT_PLAZA_OR_CRACK))
      construction_tiles++;
    // Image 0 marks the tile as having no plaza picture yet; mapIsPlazaBlock rejects a tile whose
    // image is set.
    map_image_id[offset] = 0;
    map_bitfields[offset] = static_cast<uint8_t>((map_bitfields[offset] & 0xf0) | MAP_BIT_PLAZA_OR_CRACK);
    map_edge[offset] |= EDGE_DRAW_TILE;
  });
  mapUpdatePlazaImages(0, 0, map_view.map_width - 1, map_view.map_height - 1, 1);
}

// Only road adds a point, so the sum reaches 3 just when all three tiles are road and nothing was
// deducted; three roads with one image already set give 2. The tile at g itself is not checked
// here.
int mapIsPlazaBlock(int32_t g) {
  int32_t score = 0;
  for (int32_t step : {1, MAP_GRID_SIZE, MAP_GRID_SIZE + 1}) {
    int32_t o = g + step;
    if (!mapOffsetValid(o))
      return 0;
    if (map_terrain[o] & TERRAIN_ROAD)
      score++;
    if (!(map_bitfields[o] & MAP_BIT_PLAZA_OR_CRACK))
      score--;
    if (map_terrain[o] & TERRAIN_WATER)
      score--;
    if (map_terrain[o] & TERRAIN_BUILDING)
      score--;
    if (map_image_id[o] != 0)
      score--;
  }
  return score == 3;
}

void conParks(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)plan; // the same in both modes
  undoRestoreTerrain();
  undoRestoreBitfields();
  undoRestoreImages();
  con_rect r = conNormalise(x1, y1, x2, y2);
  construction_tiles = 0;
  conForEachTile(r, [](int32_t, int32_t, int32_t offset) {
    // Looks at the terrain after the restore above, so the parks of the last preview do not count
    // as obstacles.
    if (map_terrain[offset] & TERRAIN_NOT_CLEAR)
      return;
    map_terrain[offset] |= TERRAIN_PARK;
    construction_tiles++;
  });
  mapUpdateParkImages();
}
