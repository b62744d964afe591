// undo.cpp: the one-step undo of the last construction: the snapshots taken at the press, the
// building list, the undo window and the undo itself with its refund.
#include "map/undo.h"

#include <cstring>

#include "engine/gfx_image.h"
#include "figures/fig.h"
#include "map/con.h"
#include "map/map_footprint.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/event.h"
#include "sim/store.h"
#include "ui/ui_window.h"

int32_t undo_valid = 0;
int32_t undo_ready = 0;
int32_t undo_window = 0;
int32_t undo_cost = 0;
int32_t undo_construction_type = 0;
int32_t undo_buildings = 0;
int16_t undo_building_ids[UNDO_BUILDING_MAX];
building undo_building_copies[UNDO_BUILDING_MAX];

int16_t map_image_id_backup[MAP_GRID_CELLS];
uint16_t map_terrain_backup[MAP_GRID_CELLS];
uint8_t map_aqueduct_backup[MAP_GRID_CELLS];
uint8_t map_bitfields_backup[MAP_GRID_CELLS];
uint8_t map_edge_backup[MAP_GRID_CELLS];
uint8_t map_sprite_backup[MAP_GRID_CELLS];

int16_t undo_touched[MAP_GRID_CELLS];
int32_t undo_touched_count = 0;

namespace {

// The building ids at the press, and the terrain and building ids the placement left, for the
// tiles it touched.
int16_t undo_building_id_backup[MAP_GRID_CELLS];
uint16_t undo_after_terrain[MAP_GRID_CELLS];
int16_t undo_after_building[MAP_GRID_CELLS];

// Bits the water tick rewrites every week; they never tell a tile changed hands.
constexpr uint16_t UNDO_RANGE_BITS = TERRAIN_RESERVOIR_RANGE | TERRAIN_FOUNTAIN_RANGE;
constexpr uint8_t UNDO_PLAN_MARKS = MAP_BIT_PLANNED | MAP_BIT_DELETED;

// The side panel shows or hides the undo button.
void undoAskRedraw() { full_redraw = 1; }

void undoCancel() {
  undo_valid = 0;
  undoAskRedraw();
}

// Constructions that are no building records: their undo puts the touched tiles back.
int undoRestoresTiles(int32_t type) {
  switch (type) {
  case BUILDING_ROAD:
  case BUILDING_WALL:
  case BUILDING_RESERVOIR_PAIR:
  case BUILDING_AQUADUCT:
  case BUILDING_CLEAR_LAND:
  case BUILDING_PLAZA:
  case BUILDING_PARK:
  case BUILDING_LOW_BRIDGE:
  case BUILDING_SHIP_BRIDGE:
    return 1;
  default:
    return 0;
  }
}

// The listed entry holding building id, or -1.
int32_t undoListIndex(int32_t id) {
  if (id <= 0)
    return -1;
  for (int32_t i = 0; i < UNDO_BUILDING_MAX; i++)
    if (undo_building_ids[i] == id)
      return i;
  return -1;
}

void undoTouch(int32_t g, uint8_t* seen) {
  if (!mapOffsetValid(g) || seen[g])
    return;
  seen[g] = 1;
  undo_touched[undo_touched_count++] = static_cast<int16_t>(g);
}

// The tiles the construction changed, and for clear land the footprints of the buildings it
// deleted with the tiles their removal re-picks (the sweep may remove them before the undo).
void undoCollectTouched() {
  static uint8_t seen[MAP_GRID_CELLS];
  std::memset(seen, 0, sizeof(seen));
  undo_touched_count = 0;
  for (int32_t y = 0; y < map_view.map_height; y++) {
    for (int32_t x = 0; x < map_view.map_width; x++) {
      int32_t g = mapOffset(x, y);
      if (map_terrain[g] != map_terrain_backup[g] || map_aqueduct[g] != map_aqueduct_backup[g] ||
          map_sprite[g] != map_sprite_backup[g] || map_image_id[g] != map_image_id_backup[g] ||
          map_edge[g] != map_edge_backup[g] || map_building_id[g] != undo_building_id_backup[g] ||
          ((map_bitfields[g] ^ map_bitfields_backup[g]) & ~UNDO_PLAN_MARKS))
        undoTouch(g, seen);
    }
  }
  if (undo_construction_type == BUILDING_CLEAR_LAND) {
    for (int32_t i = 0; i < UNDO_BUILDING_MAX; i++) {
      const building& b = undo_building_copies[i];
      if (!undo_building_ids[i])
        continue;
      // The sweep's removal of a footprint also re-picks the grass one tile beyond its east and
      // south sides.
      int32_t side = b.type >= BUILDING_WHEAT_FARM && b.type <= BUILDING_MEAT_FARM ? 3 : b.size;
      for (int32_t r = 0; r <= side; r++)
        for (int32_t c = 0; c <= side; c++)
          if (mapInside(b.x + c, b.y + r))
            undoTouch(mapOffset(b.x + c, b.y + r), seen);
    }
  }
  for (int32_t i = 0; i < undo_touched_count; i++) {
    int32_t g = undo_touched[i];
    undo_after_terrain[g] = map_terrain[g];
    undo_after_building[g] = map_building_id[g];
  }
}

// 1 when the building the placement left on a tile is a listed one that the sweep has removed
// since (the tile is then free again, as the clear land meant).
int undoSweptListed(int32_t after_id) {
  return undoListIndex(after_id) >= 0 && buildings[after_id].alive == BUILDING_STATE_UNUSED;
}

// 1 while every touched tile is as the placement left it, but for the water ranges and the
// listed buildings the sweep removed: nothing has moved onto the tiles an undo puts back.
int undoTilesUnchanged() {
  for (int32_t i = 0; i < undo_touched_count; i++) {
    int32_t g = undo_touched[i];
    int32_t after_id = undo_after_building[g];
    if (map_building_id[g] == after_id &&
        ((map_terrain[g] ^ undo_after_terrain[g]) & ~UNDO_RANGE_BITS) == 0)
      continue;
    if (map_building_id[g] == 0 && undoSweptListed(after_id))
      continue;
    return 0;
  }
  return 1;
}

// Puts the touched tiles back as they were at the press.
void undoRestoreTouched() {
  for (int32_t i = 0; i < undo_touched_count; i++) {
    int32_t g = undo_touched[i];
    map_terrain[g] = static_cast<uint16_t>((map_terrain_backup[g] & ~UNDO_RANGE_BITS) | (map_terrain[g] & UNDO_RANGE_BITS));
    map_aqueduct[g] = map_aqueduct_backup[g];
    map_sprite[g] = map_sprite_backup[g];
    map_image_id[g] = map_image_id_backup[g];
    map_edge[g] = map_edge_backup[g];
    map_bitfields[g] = static_cast<uint8_t>(map_bitfields_backup[g] & ~UNDO_PLAN_MARKS);
    map_building_id[g] = undo_building_id_backup[g];
  }
}

// A record the sweep freed comes back: the references that freeing dropped are taken up again,
// and the figures it pointed to are no longer its own.
void undoRelink(int32_t id) {
  building& b = buildings[id];
  b.agent = b.subagent = b.immigrant = 0;
  if (b.storage_id > 0 && b.storage_id < STORAGE_SETTING_COUNT && !storage_settings[b.storage_id].in_use)
    storage_settings[b.storage_id].in_use = 1;
  else if (b.storage_id)
    b.storage_id = static_cast<uint8_t>(storeAllocSettings());
  if (b.storage_id)
    storage_settings[b.storage_id].building_id = static_cast<int16_t>(id);
  if (city_index < 0 || city_index >= CITY_RECORD_COUNT)
    return;
  city_record& c = city_records[city_index];
  switch (b.type) {
  case BUILDING_SENATE:
    if (c.senate_grid_offset == 0) {
      c.senate_x = b.x;
      c.senate_y = b.y;
      c.senate_grid_offset = b.grid_offset;
      c.senate_building_id = id;
    }
    c.senate_placed = 1;
    break;
  case BUILDING_BARRACKS:
    if (c.barracks_grid_offset == 0) {
      c.barracks_x = b.x;
      c.barracks_y = b.y;
      c.barracks_grid_offset = b.grid_offset;
      c.barracks_building_id = id;
    }
    break;
  case BUILDING_RESERVED_50:
    if (c.reserved50_grid_offset == 0) {
      c.reserved50_x = b.x;
      c.reserved50_y = b.y;
      c.reserved50_grid_offset = b.grid_offset;
      c.reserved50_building_id = id;
    }
    c.reserved50_placed = 1;
    break;
  case BUILDING_DOCK:
    c.nof_docks++;
    b.dock_worker = 0;
    b.dockers[0] = b.dockers[1] = b.dockers[2] = 0;
    b.ship_id = 0;
    break;
  case BUILDING_HIPPODROME:
    c.hippodrome_placed = 1;
    break;
  default:
    break;
  }
}

} // namespace

int undoBegin() {
  undo_valid = 1;
  undo_ready = 0;
  undo_window = 0;
  undo_cost = 0;
  undo_buildings = 0;
  undo_construction_type = construction_type;
  std::memset(undo_building_copies, 0, sizeof(undo_building_copies));
  std::memset(undo_building_ids, 0, sizeof(undo_building_ids));
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    if (buildings[id].alive == BUILDING_STATE_DELETED_BY_PLAYER)
      undo_valid = 0; // a clear land still waiting for the sweep
    if (buildings[id].alive == BUILDING_STATE_REMOVE) {
      undo_valid = 0;
      return 0;
    }
  }
  std::memcpy(map_image_id_backup, map_image_id, sizeof(map_image_id));
  std::memcpy(map_terrain_backup, map_terrain, sizeof(map_terrain));
  std::memcpy(map_aqueduct_backup, map_aqueduct, sizeof(map_aqueduct));
  std::memcpy(map_bitfields_backup, map_bitfields, sizeof(map_bitfields));
  std::memcpy(map_edge_backup, map_edge, sizeof(map_edge));
  std::memcpy(map_sprite_backup, map_sprite, sizeof(map_sprite));
  std::memcpy(undo_building_id_backup, map_building_id, sizeof(map_building_id));
  undo_touched_count = 0;
  return 1;
}

void undoClearList() {
  for (int32_t i = 0; i < undo_buildings && i < UNDO_BUILDING_MAX; i++) {
    int32_t id = undo_building_ids[i];
    if (!bldIdValid(id))
      continue;
    if (buildings[id].alive == BUILDING_STATE_DELETED_BY_PLAYER)
      buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].undo_mark = 0;
  }
  undo_buildings = 0;
  std::memset(undo_building_copies, 0, sizeof(undo_building_copies));
  std::memset(undo_building_ids, 0, sizeof(undo_building_ids));
}

int undoAddBuilding(int32_t id) {
  if (id <= 0)
    return 0;
  int32_t listed = 0;
  for (int16_t entry : undo_building_ids) {
    if (entry == id)
      return 0;
    if (entry)
      listed++;
  }
  undo_buildings = listed;
  for (int32_t i = 0; i < UNDO_BUILDING_MAX; i++) {
    if (undo_building_ids[i])
      continue;
    if (bldIdValid(id))
      undo_building_copies[i] = buildings[id];
    undo_building_ids[i] = static_cast<int16_t>(id);
    undo_buildings++;
    return 1;
  }
  undo_valid = 0; // a construction touching more than 50 records cannot be undone
  return 0;
}

int undoHoldsBuilding(int32_t id) {
  if (id <= 0 || undo_ready != 1 || undo_valid != 1 || undo_buildings <= 0)
    return 0;
  for (int16_t listed : undo_building_ids)
    if (listed == id)
      return 1;
  return 0;
}

void undoSetReady() {
  undo_ready = 1;
  undo_window = UNDO_WINDOW_TICKS;
  undo_cost = construction_last_cost;
  undoCollectTouched();
  undoAskRedraw();
}

void undoTick() {
  if (undo_valid != 1 || undo_ready != 1)
    return;
  if (undo_window <= 0 || quake_state == 1) {
    undoCancel();
    std::memset(undo_building_copies, 0, sizeof(undo_building_copies));
    std::memset(undo_building_ids, 0, sizeof(undo_building_ids));
    return;
  }
  undo_window--;
  int32_t type = undo_construction_type;
  if (undoRestoresTiles(type) && !undoTilesUnchanged()) {
    undoCancel(); // something moved onto the tiles the undo would put back
    return;
  }
  switch (type) {
  case BUILDING_ROAD:
  case BUILDING_WALL:
  case BUILDING_AQUADUCT:
  case BUILDING_CLEAR_LAND:
  case BUILDING_PLAZA:
  case BUILDING_PARK:
  case BUILDING_LOW_BRIDGE:
  case BUILDING_SHIP_BRIDGE:
    return;
  default:
    break;
  }
  if (undo_buildings <= 0) {
    undoCancel();
    return;
  }
  for (int32_t i = 0; i < UNDO_BUILDING_MAX; i++) {
    int32_t id = undo_building_ids[i];
    if (!bldIdValid(id))
      continue;
    const building& b = buildings[id];
    const building& copy = undo_building_copies[i];
    if ((type == BUILDING_HOUSE_0 && b.pop != 0) || b.alive == BUILDING_STATE_REMOVE ||
        b.alive == BUILDING_STATE_RUBBLE || b.alive == BUILDING_STATE_DELETED || b.grid_offset != copy.grid_offset ||
        b.type != copy.type) {
      undoCancel();
      return;
    }
  }
}

void undoPerform() {
  if (undo_ready != 1 || undo_valid != 1)
    return;
  int32_t type = undo_construction_type;
  if (undoRestoresTiles(type) && !undoTilesUnchanged()) {
    undoCancel();
    return;
  }
  undo_valid = 0;
  if (city_index >= 0 && city_index < CITY_RECORD_COUNT) {
    city_record& c = city_records[city_index];
    c.treasury += undo_cost;
    c.ledger_construction_this_year -= undo_cost;
  }
  switch (type) {
  case BUILDING_CLEAR_LAND:
    for (int32_t i = 0; i < UNDO_BUILDING_MAX; i++) {
      int32_t id = undo_building_ids[i];
      if (!bldIdValid(id))
        continue;
      int swept = buildings[id].alive == BUILDING_STATE_UNUSED;
      buildings[id] = undo_building_copies[i];
      building_records_epoch++;
      undoRestoreBuilding(id);
      if (swept)
        undoRelink(id);
    }
    undoRestoreTouched();
    for (uint8_t& bits : map_bitfields)
      bits &= static_cast<uint8_t>(~UNDO_PLAN_MARKS);
    bldUpdateHighestId();
    break;
  case BUILDING_ROAD:
  case BUILDING_WALL:
  case BUILDING_AQUADUCT:
  case BUILDING_LOW_BRIDGE:
  case BUILDING_SHIP_BRIDGE:
  case BUILDING_PLAZA:
  case BUILDING_PARK:
    undoRestoreTouched();
    break;
  default:
    if (undo_buildings <= 0)
      break;
    // The new buildings leave the map at once, with every tile the placement changed around
    // them (the roads beside a gatehouse, the wall under a tower, the joining aqueduct of a
    // reservoir pair); their records are unlinked and left for the sweep to free.
    for (int32_t i = 0; i < UNDO_BUILDING_MAX; i++) {
      int32_t id = undo_building_ids[i];
      if (!bldIdValid(id))
        continue;
      int32_t t = buildings[id].type;
      if ((t >= BUILDING_LARGE_TEMPLE_FARM && t <= BUILDING_LARGE_TEMPLE_LOVE) || t == BUILDING_ORACLE)
        storeAddLoads(city_index, RESOURCE_MARBLE, 2);
      bldUnlink(id);
      buildings[id].alive = BUILDING_STATE_DELETED;
    }
    undoRestoreTouched();
    break;
  }
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWallGrid();
  routeBuildWaterGrid(); // a bridge taken back no longer stops or passes boats
  figSentriesRecheckWalls(); // a wall taken back leaves no sentry standing in the air
  undo_buildings = 0;
  undoAskRedraw();
}

void undoRestoreBuilding(int32_t id) {
  if (!bldIdValid(id))
    return;
  building& b = buildings[id];
  if (b.type >= BUILDING_WHEAT_FARM && b.type <= BUILDING_MEAT_FARM)
    mapAddFarm(id, b.x, b.y, image_groups[100] + 5 * (b.type - BUILDING_WHEAT_FARM), 0);
  else
    mapAddBuilding(id, b.x, b.y, b.size, b.size, 0, 0);
  if (b.type == BUILDING_WHARF)
    b.ship_id = 0;
  b.alive = BUILDING_STATE_IN_USE;
}

void undoRestoreImages() {
  for (int32_t y = 0; y < map_view.map_height; y++) {
    for (int32_t x = 0; x < map_view.map_width; x++) {
      int32_t offset = mapOffset(x, y);
      if (!map_building_id[offset])
        map_image_id[offset] = map_image_id_backup[offset];
    }
  }
}

void undoRestoreTerrain() {
  std::memcpy(map_terrain, map_terrain_backup, sizeof(map_terrain));
  std::memcpy(map_aqueduct, map_aqueduct_backup, sizeof(map_aqueduct));
}

void undoRestoreBitfields() {
  std::memcpy(map_bitfields, map_bitfields_backup, sizeof(map_bitfields));
  std::memcpy(map_edge, map_edge_backup, sizeof(map_edge));
}

void undoRestoreSprites() { std::memcpy(map_sprite, map_sprite_backup, sizeof(map_sprite)); }
