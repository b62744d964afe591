// map_water.cpp: reservoirs, aqueducts, fountains, wells and the docks' access from the river.
#include "map/map_water.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "map/route.h"
#include "sim/scn.h"

// ============================================================================
// Aqueducts
// ============================================================================

constexpr int32_t MAP_AQUEDUCT_FULL_TO_EMPTY = 15; // an aqueduct image's empty form is 15 images on

// Working storage of the water job: the reservoirs in id order and the aqueduct flood's ring.
static int16_t map_reservoirs[BUILDING_COUNT];
static int32_t map_reservoir_count = 0;
static int16_t map_aqueduct_queue[MAP_GRID_CELLS];

// Moves an aqueduct tile's image to its empty (empty 1) or full form. Images outside the two
// halves of the aqueduct group are left alone.
static void mapAqueductForm(int32_t offset, int empty) {
  int32_t k = map_image_id[offset] - image_groups[19];
  if (empty && k >= 0 && k < MAP_AQUEDUCT_FULL_TO_EMPTY)
    map_image_id[offset] = static_cast<int16_t>(map_image_id[offset] + MAP_AQUEDUCT_FULL_TO_EMPTY);
  else if (!empty && k >= MAP_AQUEDUCT_FULL_TO_EMPTY && k < 2 * MAP_AQUEDUCT_FULL_TO_EMPTY)
    map_image_id[offset] = static_cast<int16_t>(map_image_id[offset] - MAP_AQUEDUCT_FULL_TO_EMPTY);
}

void mapEmptyAqueducts() {
  for (int32_t y = 0; y < map_view.map_height; y++) {
    int32_t offset = mapOffset(0, y);
    for (int32_t x = 0; x < map_view.map_width; x++, offset++) {
      // Most tiles carry no aqueduct: eight at a time are passed with one test of their terrain
      // words read whole (emptying changes only images and water, never the terrain).
      if (x + 8 <= map_view.map_width) {
        uint64_t terrain8[2];
        std::memcpy(terrain8, &map_terrain[offset], sizeof(terrain8));
        if (!((terrain8[0] | terrain8[1]) & (0x0001000100010001ull * TERRAIN_AQUADUCT))) {
          x += 7;
          offset += 7;
          continue;
        }
      }
      if (!(map_terrain[offset] & TERRAIN_AQUADUCT))
        continue;
      map_aqueduct[offset] = 0;
      mapAqueductForm(offset, 1);
    }
  }
}

// An aqueduct tile that water reaches.
static void mapAqueductFill(int32_t offset) {
  map_aqueduct[offset] = 1;
  mapAqueductForm(offset, 0);
}

// A reservoir beside the aqueduct tile gets water when the tile touches it at the middle of a
// side (not at a corner of its 3x3) and it is dry.
static void mapAqueductFeedReservoir(int32_t offset) {
  int32_t id = map_building_id[offset];
  building& b = buildings[id];
  int32_t ex = map_edge[offset] & EDGE_X_MASK, ey = (map_edge[offset] & EDGE_Y_MASK) >> 3;
  int corner = (ex == 0 || ex == 2) && (ey == 0 || ey == 2);
  if (!corner && b.water_sup == 0)
    b.water_sup = 2;
}

void mapFillAqueductsFrom(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset) || !(map_terrain[grid_offset] & TERRAIN_AQUADUCT))
    return;
  static const int32_t steps[4] = {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1};
  // A tile is filled as it is taken or queued, so it is queued at most once and the ring, which
  // holds every grid cell, can never drop a tile of a long aqueduct.
  int32_t head = 0, tail = 0;
  int32_t current = grid_offset;
  mapAqueductFill(current);
  for (int32_t visited = 0; visited < MAP_GRID_CELLS; visited++) {
    int32_t next = -1;
    for (int32_t step : steps) {
      int32_t n = current + step;
      int32_t id = map_building_id[n];
      if (bldIdValid(id) && buildings[id].type == BUILDING_RESEVOIR) {
        mapAqueductFeedReservoir(n);
        continue;
      }
      if (!(map_terrain[n] & TERRAIN_AQUADUCT) || map_aqueduct[n] != 0)
        continue;
      mapAqueductFill(n);
      if (next < 0) {
        next = n;
      } else {
        map_aqueduct_queue[tail] = static_cast<int16_t>(n);
        tail = tail + 1 == MAP_GRID_CELLS ? 0 : tail + 1;
      }
    }
    if (next < 0) {
      if (head == tail)
        return;
      next = map_aqueduct_queue[head];
      head = head + 1 == MAP_GRID_CELLS ? 0 : head + 1;
    }
    current = next;
  }
}

// ============================================================================
// The water job
// ============================================================================

// Fills the reservoirs that stand in id order; each gets water (2: still to pass on) when water
// lies in the 5x5 square around it, else it is dry.
static void mapListReservoirs() {
  map_reservoir_count = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_RESEVOIR)
      continue;
    map_reservoirs[map_reservoir_count++] = static_cast<int16_t>(id);
    b.water_sup = mapHasFlagWithin(b.x, b.y, 3, 1, TERRAIN_WATER) ? 2 : 0;
  }
}

// Passes the water of every reservoir that has some on to its aqueducts, until a whole pass
// fills no further reservoir.
static void mapSpreadReservoirWater() {
  for (int changed = 1; changed;) {
    changed = 0;
    for (int32_t i = 0; i < map_reservoir_count; i++) {
      building& b = buildings[map_reservoirs[i]];
      if (b.water_sup != 2)
        continue;
      b.water_sup = 1;
      changed = 1;
      const int32_t sides[4][2] = {{b.x + 1, b.y - 1}, {b.x + 3, b.y + 1}, {b.x + 1, b.y + 3}, {b.x - 1, b.y + 1}};
      for (const auto& side : sides)
        if (mapInside(side[0], side[1]))
          mapFillAqueductsFrom(mapOffset(side[0], side[1]));
    }
  }
}

// Image group of a fountain standing on desirability d.
static int32_t mapFountainGroup(int32_t d) {
  if (d <= 20)
    return 54;
  if (d <= 40)
    return 55;
  if (d <= 60)
    return 56;
  return 53;
}

static void mapUpdateFountains() {
  const int32_t radius = scenario_active.climate == 2 ? 3 : 4;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_FOUNTAIN || !mapInside(b.x, b.y))
      continue;
    int32_t offset = mapOffset(b.x, b.y);
    mapAddBuilding(id, b.x, b.y, 1, 1, image_groups[mapFountainGroup(map_desirability[offset])], TERRAIN_BUILDING);
    if ((map_terrain[offset] & TERRAIN_RESERVOIR_RANGE) && b.employees != 0) {
      b.water_sup = 1;
      mapOrFlagsAround(b.x, b.y, 1, radius, TERRAIN_FOUNTAIN_RANGE);
    } else {
      b.water_sup = 0;
    }
  }
}

void mapUpdateWaterSupply() {
  for (uint16_t& t : map_terrain)
    t &= static_cast<uint16_t>(~(TERRAIN_RESERVOIR_RANGE | TERRAIN_FOUNTAIN_RANGE));
  mapEmptyAqueducts();
  mapListReservoirs();
  mapSpreadReservoirWater();
  for (int32_t i = 0; i < map_reservoir_count; i++) {
    const building& b = buildings[map_reservoirs[i]];
    if (b.water_sup != 0)
      mapOrFlagsAround(b.x, b.y, 3, 10, TERRAIN_RESERVOIR_RANGE);
  }
  mapUpdateFountains();
}

// ============================================================================
// Wells
// ============================================================================

void mapUpdateWellCoverage() {
  static int16_t wells[MAP_WELLS_MAX];
  int32_t well_count = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    if (b.type == BUILDING_WELL) {
      if (well_count < MAP_WELLS_MAX)
        wells[well_count++] = static_cast<int16_t>(id);
    } else if (b.house_size > 0) {
      b.water_sup = 0;
      b.well_sup = 0;
      if (mapAreaHasFlag(b.x, b.y, b.size, TERRAIN_FOUNTAIN_RANGE))
        b.water_sup = 1;
    }
  }
  for (int32_t i = 0; i < well_count; i++)
    mapMarkWellCoverage(wells[i], 2);
}

// ============================================================================
// Docks
// ============================================================================

void mapUpdateDockAccess() {
  routeFloodWater(scenario_active.river_entry.x, scenario_active.river_entry.y);
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size > 0 || b.type != BUILDING_DOCK)
      continue;
    b.water_sup = mapFindRoutedWaterAdjacent(b.x, b.y, 3) ? 1 : 0;
  }
}

int mapDockReachable(int32_t x, int32_t y) {
  routeFloodWater(scenario_active.river_entry.x, scenario_active.river_entry.y);
  return mapFindRoutedWaterAdjacent(x, y, 3);
}
