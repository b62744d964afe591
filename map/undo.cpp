// undo.cpp: the undo capture of the last construction: snapshots and the building list.
#include "map/undo.h"

#include <cstring>

#include "map/con.h"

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
  undo_window = 500;
  undo_cost = construction_last_cost;
}

void undoTick() {} // the undo window and the undo itself come with the undo button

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
