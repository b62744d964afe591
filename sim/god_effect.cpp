// god_effect.cpp: the gods' blows and gifts to the buildings (also used by random events): the
// fullest store damaged or burnt, the emptiest granary filled, a building of a type destroyed.
#include "sim/god.h"

#include "engine/snd.h"
#include "map/bld.h"
#include "map/map_footprint.h"
#include "map/undo.h"
#include "sim/city_fire.h"
#include "sim/msg.h"
#include "sim/store.h"

constexpr int32_t GOD_WAREHOUSE_LOSS = 16;  // loads a warehouse loses to the mild blow
constexpr int32_t GOD_GRANARY_LOSS = 1600;  // food units a granary loses to it
constexpr int32_t GOD_GRANARY_GIFT_LOADS = 6; // loads of each food the commerce god gives
constexpr int32_t GOD_GRANARY_GIFT_BELOW = 10000;
constexpr int32_t SOUND_FIRE = 5;

static const int32_t granary_foods[4] = {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT};

// Food units of every kind the granary holds.
static int32_t godGranaryUnits(int32_t id) {
  int32_t units = 0;
  for (int32_t r = RESOURCE_WHEAT; r <= RESOURCE_MEAT; r++)
    units += storeGranaryAmount(id, r);
  return units;
}

// Loads of every good the warehouse holds.
static int32_t godWarehouseLoads(int32_t id) {
  int32_t loads = 0;
  for (int32_t r = 1; r < RESOURCE_COUNT; r++)
    loads += storeWarehouseAmount(id, r);
  return loads;
}

void godDamageStorage(int32_t severity) {
  int32_t fullest = 0, most = -1;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    int32_t amount;
    if (b.type == BUILDING_WAREHOUSE)
      amount = godWarehouseLoads(id);
    else if (b.type == BUILDING_GRANARY)
      amount = godGranaryUnits(id) / 100;
    else
      continue;
    if (amount > most) {
      most = amount;
      fullest = id;
    }
  }
  if (!fullest)
    return;
  building& b = buildings[fullest];
  if (severity == 1) {
    message_sound_allowed = 0;
    msgPost(MESSAGE_FIRE, b.type, b.grid_offset);
    cityBurnBuilding(fullest);
    cityRebuildGrids();
    return;
  }
  if (b.type == BUILDING_WAREHOUSE) {
    storeRemoveAnyFromWarehouse(fullest, GOD_WAREHOUSE_LOSS);
    return;
  }
  int32_t missing = GOD_GRANARY_LOSS;
  for (int32_t food : granary_foods)
    missing = storeGranaryRemove(fullest, food, missing);
}

void godFillGranary() {
  int32_t emptiest = 0, least = GOD_GRANARY_GIFT_BELOW;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    if (buildings[id].alive != BUILDING_STATE_IN_USE || buildings[id].type != BUILDING_GRANARY)
      continue;
    int32_t units = godGranaryUnits(id);
    if (units < least) {
      least = units;
      emptiest = id;
    }
  }
  if (!emptiest)
    return;
  for (int32_t food : granary_foods)
    for (int32_t load = 0; load < GOD_GRANARY_GIFT_LOADS; load++)
      storeGranaryAdd(emptiest, food, 0);
}

int32_t godDestroyFirstOfType(int32_t type) {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != type)
      continue;
    b.alive = BUILDING_STATE_RUBBLE;
    undo_valid = 0;
    mapRemoveBuildingToRubble(id, b.x, b.y, b.size, b.size);
    sndPlayEffect(SOUND_FIRE);
    cityRebuildGrids();
    return b.grid_offset;
  }
  return 0;
}
