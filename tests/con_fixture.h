// con_fixture.h: a fresh map for construction tests: the map fixture plus the construction,
// figure, formation, count and question state, a building model of known costs, the played city
// with funds, and helpers that build as the mouse does and read the warnings shown.
#pragma once

#include <cstring>
#include <vector>

#include "editor/ed.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "map/con.h"
#include "map/con_line.h"
#include "map/model.h"
#include "map/route.h"
#include "map_fixture.h"
#include "sim/city_count.h"
#include "ui/side_build.h"
#include "ui/ui_construction.h"
#include "ui/ui_popup.h"
#include "ui/warn.h"

namespace qzt {

constexpr int32_t FIXTURE_FUNDS = 10000;
inline int fixture_stock_records = 0; // records of the warehouses conFixtureStock made

// The fixture's unit cost of a construction type: the type number plus one.
constexpr int32_t fixtureCost(int type) { return type + 1; }

// Rebuilds the passability grids after a test changed the terrain.
inline void conFixtureGrids() {
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWaterGrid();
  routeBuildWallGrid();
}

// A size x size map as mapFixtureReset makes it, at view orientation 0, with nothing chosen, no
// figures or legions, every count 0, and the played city in use with FIXTURE_FUNDS.
inline void conFixtureReset(int size) {
  mapFixtureReset(size);
  // Every map in play draws each single tile from itself.
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++)
      map_edge[mapOffset(x, y)] = EDGE_DRAW_TILE;
  map_view.map_rotation = 0;
  editor_mode = 0;
  settings.paused = 0;
  for (int t = 0; t < MODEL_BUILDING_ROWS; t++) {
    building_model[t] = building_model_row{};
    building_model[t].cost = fixtureCost(t);
  }
  construction_type = building_in_progress = 0;
  construction_cost = construction_last_cost = construction_tiles = construction_size = plan_drawn = 0;
  construction_free_orientation = 1;
  construction_needs_meadow = construction_needs_rock = construction_needs_trees = 0;
  construction_needs_water = construction_needs_wall = 0;
  clear_land_fort_answer = clear_land_bridge_answer = 0;
  bridge_length = bridge_end = 0;
  uiPopupReset();
  std::memset(figures, 0, sizeof(figures));
  figLiveRebuild();
  std::memset(formations, 0, sizeof(formations));
  legion_count = 0;
  fixture_stock_records = 0;
  count_glad_pit_working = count_lion_pit_working = count_art_pit_working = count_char_pit_working = 0;
  count_market_working = count_resevoir_watered = count_barracks = count_barracks_working = 0;
  std::memset(industry_total, 0, sizeof(industry_total));
  std::memset(industry_active, 0, sizeof(industry_active));
  warn_road_access_shown = 0;
  undo_window = undo_cost = 0;
  city_records[1].in_use = 1;
  city_records[1].treasury = FIXTURE_FUNDS;
  std::memset(map_routing_distance, 0, sizeof(map_routing_distance));
  conFixtureGrids();
}

// One construction as the mouse makes it: the build menu's choice, a press on (x1, y1), a drag to
// (x2, y2) and the release there.
inline void conBuild(int type, int x1, int y1, int x2, int y2) {
  sideSelectBuildItem(type);
  uiConstructionPress(x1, y1);
  uiConstructionDrag(x2, y2);
  uiConstructionRelease(x2, y2);
}
inline void conBuild(int type, int x, int y) { conBuild(type, x, y, x, y); }

// The warnings shown since the slots were last cleared, in slot order.
inline std::vector<int> shownWarnings() {
  std::vector<int> shown;
  for (const warning_slot& slot : warning_slots)
    if (slot.in_use)
      shown.push_back(slot.warning_id);
  return shown;
}

// Building records not free.
inline int recordsInUse() {
  int n = 0;
  for (int id = 1; id < BUILDING_COUNT; id++)
    n += buildings[id].alive != BUILDING_STATE_UNUSED;
  return n;
}

// An enemy soldier standing on (x, y).
inline void placeEnemy(int id, int x, int y) {
  figures[id].state = FIGURE_STATE_ALIVE;
  figures[id].type = FIGURE_ENEMY_FIRST;
  figures[id].x = static_cast<uint8_t>(x);
  figures[id].y = static_cast<uint8_t>(y);
  figures[id].grid_offset = static_cast<int16_t>(mapOffset(x, y));
  figLiveRebuild();
}

// A warehouse of records only (no footprint, no tile images) holding loads of a resource, for
// the constructions that take goods from the warehouses; fixture_stock_records counts its records.
inline void conFixtureStock(int32_t resource, int32_t loads) {
  fixture_stock_records += 1 + STORE_WAREHOUSE_SPACES;
  int32_t prev = bldCreate(1, BUILDING_WAREHOUSE, 0, 0);
  buildings[prev].alive = BUILDING_STATE_IN_USE;
  buildings[prev].grid_offset = 0;
  for (int32_t i = 0; i < STORE_WAREHOUSE_SPACES; i++) {
    int32_t space = bldCreate(1, BUILDING_WAREHOUSE_SPACE, 0, 0);
    buildings[space].alive = BUILDING_STATE_IN_USE;
    buildings[space].grid_offset = 0;
    buildings[space].prev_part_id = static_cast<int16_t>(prev);
    buildings[prev].next_part_id = static_cast<int16_t>(space);
    prev = space;
  }
  storeAddLoads(1, resource, loads);
}

// A copy of the grids a placement may change, to compare before and after.
struct GridSnapshot {
  std::vector<uint16_t> terrain;
  std::vector<int16_t> image, building;
  std::vector<uint8_t> edge, bitfields, aqueduct, sprite;
  std::vector<uint8_t> states;

  static GridSnapshot take() {
    GridSnapshot s;
    s.terrain.assign(map_terrain, map_terrain + MAP_GRID_CELLS);
    s.image.assign(map_image_id, map_image_id + MAP_GRID_CELLS);
    s.building.assign(map_building_id, map_building_id + MAP_GRID_CELLS);
    s.edge.assign(map_edge, map_edge + MAP_GRID_CELLS);
    s.bitfields.assign(map_bitfields, map_bitfields + MAP_GRID_CELLS);
    s.aqueduct.assign(map_aqueduct, map_aqueduct + MAP_GRID_CELLS);
    s.sprite.assign(map_sprite, map_sprite + MAP_GRID_CELLS);
    for (int id = 0; id < BUILDING_COUNT; id++)
      s.states.push_back(buildings[id].alive);
    return s;
  }
  bool operator==(const GridSnapshot&) const = default;
};

} // namespace qzt
