// store.cpp: the storage settings, the shared helpers of the choosers, and the loads held in the
// warehouses: recount, adding, removing, spreading over the city.
#include "sim/store.h"

#include <cstring>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"

// Keeps the special orders of granaries and warehouses in a table of slots, and moves loads in and
// out of warehouse spaces. A building reaches its orders through storage_id; a space goes through
// its warehouse first. The city-wide calls walk the warehouses in turn from a saved mark and pass
// the work to the single-warehouse routines, which change the space, the city's room and stock
// figures and the tile image together. storeRecountWarehouses rebuilds those figures from the
// spaces, counting the warehouses that have road access.
storage_setting storage_settings[STORAGE_SETTING_COUNT];

int32_t storage_skipped_understaffed;
// Set by storeWarehouseTask just before it returns 0; after another result it still holds an older
// choice.
int32_t warehouse_get_resource;
int32_t granary_take_resource;
int16_t granaries_giving[STORE_GRANARIES_GIVING_MAX];
int32_t granaries_giving_count;
int32_t granary_food_giveable[RESOURCE_COUNT];
// Indexed by the resource number itself, so the seven entries end at RESOURCE_MEAT (6); higher
// goods must be ruled out before indexing.
int32_t granaries_accepting[STORE_GRANARY_FOODS];
int32_t granaries_getting[STORE_GRANARY_FOODS];

// ============================================================================
// Helpers
// ============================================================================

int32_t storeDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t d1, int32_t d2) {
  int32_t distance = utilTileDistance(x1, y1, x2, y2);
  // A d1 of -1 drops the second term whatever d2 is. Tiles 10 apart with d1 30 and d2 42 give 10 +
  // 12 = 22.
  if (d1 != -1)
    distance += d1 > d2 ? d1 - d2 : d2 - d1;
  return distance;
}

// An invalid id reads as 0 percent, which falls below the staffing thresholds of the callers.
int32_t storeStaffing(int32_t building_id) {
  if (!bldIdValid(building_id))
    return 0;
  const building& b = buildings[building_id];
  return utilPercentRatio(b.employees, modelBuilding(b.type).laborers);
}

int storeIsGranaryFood(int32_t resource) {
  return resource == RESOURCE_WHEAT || resource == RESOURCE_VEGETABLES || resource == RESOURCE_FRUIT ||
         resource == RESOURCE_MEAT;
}

// The kind is also the index into the city's workshop_raw_room and workshop_raw_stock and is
// compared with a workshop's sub_type, so the numbering must agree in all these places.
int32_t storeRawKind(int32_t resource) {
  switch (resource) {
  case RESOURCE_OLIVES: return 1;
  case RESOURCE_VINES: return 2;
  case RESOURCE_IRON: return 3;
  case RESOURCE_TIMBER: return 4;
  case RESOURCE_CLAY: return 5;
  default: return 0;
  }
}

int32_t storeResourceImageOffset(int32_t resource, int32_t use) {
  static const int32_t fish_offsets[4] = {40, 648, 8, 11};
  constexpr int32_t wharf_entry = (1546 - 1472) / 2; // the allowed-buildings entry of shipyards and wharves
  // Limits use to the four entries of fish_offsets before it becomes an index; wharf_entry works
  // out to 37.
  if (resource != RESOURCE_MEAT || use < 0 || use > 3 || !scenario_active.allowed_buildings[wharf_entry])
    return 0;
  return fish_offsets[use];
}

// Gives nullptr for a city number out of range; the callers test it before they touch any figures.
static city_record* storeCity(int32_t city) {
  return city >= 0 && city < CITY_RECORD_COUNT ? &city_records[city] : nullptr;
}

// ============================================================================
// Settings
// ============================================================================

const storage_setting& storeSettingOf(int32_t building_id) {
  // All zero means STORAGE_ACCEPT for every resource and empty_all off, so this record can serve a
  // building that has no slot.
  static const storage_setting accept_all = {};
  int32_t owner = storeWarehouseOf(building_id);
  // A granary belongs to no warehouse, so storeWarehouseOf gives 0 and the building's own
  // storage_id is used.
  if (!owner)
    owner = building_id;
  if (!bldIdValid(owner))
    return accept_all;
  int32_t slot = buildings[owner].storage_id;
  if (slot <= 0 || slot >= STORAGE_SETTING_COUNT)
    return accept_all;
  return storage_settings[slot];
}

void storeClearSettings() { std::memset(storage_settings, 0, sizeof(storage_settings)); }

int32_t storeAllocSettings() {
  // Slot 0 is left out because 0 is both the answer for a full table and the storage_id of a
  // building without orders.
  for (int32_t slot = 1; slot < STORAGE_SETTING_COUNT; slot++) {
    if (storage_settings[slot].in_use)
      continue;
    // A slot that is no longer in use may still carry old orders; clearing it lets the new owner
    // start by accepting everything.
    std::memset(&storage_settings[slot], 0, sizeof(storage_setting));
    storage_settings[slot].in_use = 1;
    return slot;
  }
  return 0;
}

int32_t storeAllocSettingsFor(int32_t building_id) {
  int32_t slot = storeAllocSettings();
  if (slot > 0)
    storage_settings[slot].building_id = static_cast<int16_t>(building_id);
  return slot;
}

void storeRelinkSettings() {
  // building_id serves as the claimed mark in the pass below, so the saved owners are wiped first;
  // otherwise slots would look taken by their own building.
  for (storage_setting& s : storage_settings)
    s.building_id = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive == BUILDING_STATE_UNUSED || (b.type != BUILDING_GRANARY && b.type != BUILDING_WAREHOUSE))
      continue;
    int32_t slot = b.storage_id;
    if (slot == 0)
      continue;
    // Ids rise, so of two buildings sharing slot 7 the lower id keeps it with its orders and the
    // higher one gets a cleared slot. The range test comes first because it guards the table
    // reads.
    if (slot >= STORAGE_SETTING_COUNT || !storage_settings[slot].in_use ||
        storage_settings[slot].building_id != 0) {
      slot = storeAllocSettings();
      b.storage_id = static_cast<uint8_t>(slot);
      if (slot == 0)
        continue;
    }
    storage_settings[slot].building_id = static_cast<int16_t>(id);
  }
}

// ============================================================================
// Warehouses
// ============================================================================

int32_t storeWarehouseOf(int32_t building_id) {
  if (!bldIdValid(building_id))
    return 0;
  const building& b = buildings[building_id];
  if (b.type == BUILDING_WAREHOUSE)
    return building_id;
  if (b.type != BUILDING_WAREHOUSE_SPACE)
    return 0;
  int32_t main = bldFirstPart(building_id);
  // The first part is checked too, so a space whose chain does not lead to a warehouse gives 0.
  return bldIdValid(main) && buildings[main].type == BUILDING_WAREHOUSE ? main : 0;
}

int32_t storeWarehouseSpaces(int32_t warehouse_id, int32_t spaces[STORE_WAREHOUSE_SPACES]) {
  int32_t count = 0;
  if (!bldIdValid(warehouse_id) || buildings[warehouse_id].type != BUILDING_WAREHOUSE)
    return 0;
  int32_t id = buildings[warehouse_id].next_part_id;
  // The count limit stops a chain that loops from writing past the array. Entries beyond the
  // returned count stay unset.
  while (count < STORE_WAREHOUSE_SPACES && bldIdValid(id) && buildings[id].type == BUILDING_WAREHOUSE_SPACE) {
    spaces[count++] = id;
    id = buildings[id].next_part_id;
  }
  return count;
}

// Shows the space's resource and loads on its tile.
static void storeDrawSpace(int32_t space_id) {
  const building& s = buildings[space_id];
  if (!mapOffsetValid(s.grid_offset))
    return;
  int32_t image = image_groups[83];
  // Four images in a row per good, one for each load count. Vegetables (2) with 3 loads give 4 * 1
  // + 2 = 6 past the start of group 84.
  if (s.sub_type > 0 && s.goods > 0)
    image = image_groups[84] + 4 * (s.sub_type - 1) + storeResourceImageOffset(s.sub_type, 0) + s.goods - 1;
  map_image_id[s.grid_offset] = static_cast<int16_t>(image);
}

int32_t storeWarehouseAmount(int32_t warehouse_id, int32_t resource) {
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  // The sum below runs over the whole array, so all eight entries must have been filled.
  if (storeWarehouseSpaces(warehouse_id, spaces) != STORE_WAREHOUSE_SPACES)
    return 0;
  int32_t loads = 0;
  for (int32_t space : spaces)
    if (buildings[space].sub_type == resource)
      loads += buildings[space].goods;
  return loads;
}

int32_t storeWarehouseFullness(int32_t warehouse_id) {
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(warehouse_id, spaces);
  int32_t loads = 0;
  for (int32_t i = 0; i < count; i++) {
    // One space without a good settles the answer, so the total matters only when every space
    // found is taken. Eight taken spaces with 31 loads give 2.
    if (buildings[spaces[i]].sub_type == RESOURCE_NONE)
      return 0;
    loads += buildings[spaces[i]].goods;
  }
  return loads >= STORE_WAREHOUSE_SPACES * STORE_SPACE_LOADS ? 1 : 2;
}

void storeRecountWarehouses() {
  city_record& city = cityPlayed();
  std::memset(city.warehouse_room, 0, sizeof(city.warehouse_room));
  std::memset(city.warehouse_stock, 0, sizeof(city.warehouse_stock));
  // Road access gets a pass of its own because a space may have a lower id than its warehouse and
  // would otherwise read the value of the previous recount.
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& main = buildings[id];
    if (main.alive != BUILDING_STATE_IN_USE || main.type != BUILDING_WAREHOUSE)
      continue;
    // 1 means a road touches the main tile, 2 that one was found only around the 3x3 block;
    // storeWarehouseDoor depends on the difference.
    main.has_road_access = mapFindRoadAccess(main.x, main.y, 1) ? 1 : mapFindRoadAccess(main.x, main.y, 3) ? 2 : 0;
  }
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& space = buildings[id];
    if (space.alive != BUILDING_STATE_IN_USE || space.type != BUILDING_WAREHOUSE_SPACE)
      continue;
    int32_t main = storeWarehouseOf(id);
    if (!main || buildings[main].has_road_access == 0)
      continue;
    space.has_road_access = buildings[main].has_road_access;
    // Empty spaces are booked under index 0, as room open to any good. A space with 3 clay adds 1
    // to the room and 3 to the stock of clay.
    if (space.sub_type <= RESOURCE_NONE || space.sub_type >= RESOURCE_COUNT) {
      city.warehouse_room[0] = static_cast<int16_t>(city.warehouse_room[0] + STORE_SPACE_LOADS);
    } else {
      city.warehouse_room[space.sub_type] =
          static_cast<int16_t>(city.warehouse_room[space.sub_type] + STORE_SPACE_LOADS - space.goods);
      city.warehouse_stock[space.sub_type] = static_cast<int16_t>(city.warehouse_stock[space.sub_type] + space.goods);
    }
  }
}

// No change flag is tested: the recount runs on each call while the played city's record is in
// use.
void storeRecountIfDirty() {
  if (city_records[CITY_PLAYED].in_use)
    storeRecountWarehouses();
}

// The first time pottery is stored: the build menu opens its next entries and message 61 pops up.
static void storeTutorialGoodsStored(const city_record& city) {
  // Needs the new load to be booked in warehouse_stock before the call, which is why storeAddLoad
  // calls it last.
  if (city.warehouse_stock[RESOURCE_POTTERY] < 1 || tutorial_goods_stored)
    return;
  tutorial_goods_stored = 1;
  tutorial_goods_stored_year = year;
  simRunSteps(sim_build_menu_refresh_steps, sim_build_menu_refresh_step_count);
  message_popup_wanted = 1;
  msgPost(MESSAGE_FIRST_GOODS_STORED, 0, 0);
}

// All checks come before the first write, so a result of 0 leaves the space, the city's figures
// and the tile as they were.
int32_t storeAddLoad(int32_t city_id, int32_t building_id, int32_t resource) {
  city_record* city = storeCity(city_id);
  int32_t main = storeWarehouseOf(building_id);
  if (!city || !main || resource <= RESOURCE_NONE || resource >= RESOURCE_COUNT ||
      buildings[main].alive != BUILDING_STATE_IN_USE || buildings[building_id].alive != BUILDING_STATE_IN_USE)
    return 0;
  int32_t space = building_id;
  const building& given = buildings[building_id];
  // A given space is kept when it is empty or holds the same good with room. Otherwise the chain
  // is searched from its start, and an empty space early on wins over a partly filled one further
  // along.
  if (given.type == BUILDING_WAREHOUSE || (given.sub_type != RESOURCE_NONE && given.sub_type != resource) ||
      given.goods >= STORE_SPACE_LOADS) {
    int32_t spaces[STORE_WAREHOUSE_SPACES];
    int32_t count = storeWarehouseSpaces(main, spaces);
    space = 0;
    for (int32_t i = 0; i < count && !space; i++) {
      const building& s = buildings[spaces[i]];
      if (s.sub_type == RESOURCE_NONE || (s.sub_type == resource && s.goods < STORE_SPACE_LOADS))
        space = spaces[i];
    }
    if (!space)
      return 0;
  }
  building& s = buildings[space];
  s.sub_type = static_cast<int16_t>(resource);
  city->warehouse_room[resource] = static_cast<int16_t>(city->warehouse_room[resource] - 1);
  city->warehouse_stock[resource] = static_cast<int16_t>(city->warehouse_stock[resource] + 1);
  s.goods = static_cast<int16_t>(s.goods + 1);
  storeDrawSpace(space);
  storeTutorialGoodsStored(*city);
  return 1;
}

// Bad arguments give n back unchanged, as loads still missing. Asked for 6 with spaces of 4 and 3,
// it takes 4, then 2, leaves 1 and returns 0.
int32_t storeRemoveFromWarehouse(int32_t city_id, int32_t warehouse_id, int32_t resource, int32_t n) {
  city_record* city = storeCity(city_id);
  int32_t main = storeWarehouseOf(warehouse_id);
  if (n <= 0)
    return 0;
  if (!city || !main || resource <= RESOURCE_NONE || resource >= RESOURCE_COUNT)
    return n;
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(main, spaces);
  for (int32_t i = 0; i < count && n > 0; i++) {
    building& s = buildings[spaces[i]];
    if (s.sub_type != resource || s.goods <= 0)
      continue;
    int32_t take = s.goods < n ? s.goods : n;
    s.goods = static_cast<int16_t>(s.goods - take);
    // An emptied space must lose its good, or it would stay closed to other goods.
    if (s.goods <= 0)
      s.sub_type = RESOURCE_NONE;
    city->warehouse_room[resource] = static_cast<int16_t>(city->warehouse_room[resource] + take);
    city->warehouse_stock[resource] = static_cast<int16_t>(city->warehouse_stock[resource] - take);
    n -= take;
    storeDrawSpace(spaces[i]);
  }
  return n;
}

int32_t storeRemoveAnyFromWarehouse(int32_t warehouse_id, int32_t n) {
  int32_t main = storeWarehouseOf(warehouse_id);
  if (n <= 0)
    return 0;
  if (!main)
    return n;
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(main, spaces);
  for (int32_t i = 0; i < count && n > 0; i++) {
    // Read anew for each space, because the call below takes the good from the whole warehouse.
    // With clay 4, wine 4, clay 2 and n 5, the first step takes 4 and 1 clay, and the wine stays.
    int32_t resource = buildings[spaces[i]].sub_type;
    if (resource > RESOURCE_NONE && resource < RESOURCE_COUNT)
      n = storeRemoveFromWarehouse(city_index, main, resource, n);
  }
  return n;
}

// Visits the city's warehouses in turn from the one after the round-robin mark, at most 1999
// buildings; each warehouse visited becomes the mark. step returns the loads still to move.
template <typename Step> static int32_t storeSpread(city_record& city, int32_t n, Step step) {
  int32_t id = city.warehouse_round_robin;
  for (int32_t visit = 0; visit < BUILDING_COUNT - 1 && n > 0; visit++) {
    // Wraps from the last id to 1 and also brings a negative mark back into range.
    id = id + 1 >= BUILDING_COUNT || id < 0 ? 1 : id + 1;
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_WAREHOUSE)
      continue;
    // The mark moves even when this warehouse can take or give nothing, so the next call starts
    // behind it.
    city.warehouse_round_robin = static_cast<int16_t>(id);
    n = step(id, n);
  }
  return n;
}

int32_t storeAddLoads(int32_t city_id, int32_t resource, int32_t n) {
  city_record* city = storeCity(city_id);
  if (n <= 0)
    return 0;
  if (!city || resource <= RESOURCE_NONE || resource >= RESOURCE_COUNT)
    return n;
  // Fills one warehouse until storeAddLoad refuses, then hands the rest to the next.
  return storeSpread(*city, n, [&](int32_t warehouse, int32_t left) {
    while (left > 0 && storeAddLoad(city_id, warehouse, resource))
      left--;
    return left;
  });
}

int32_t storeRemoveLoads(int32_t city_id, int32_t resource, int32_t n) {
  city_record* city = storeCity(city_id);
  if (n <= 0 || !city || resource <= RESOURCE_NONE || resource >= RESOURCE_COUNT)
    return 0;
  int32_t left = storeSpread(*city, n, [&](int32_t warehouse, int32_t rest) {
    return storeRemoveFromWarehouse(city_id, warehouse, resource, rest);
  });
  // storeSpread reports what is missing, the caller wants what was taken: 10 asked with 7 in store
  // leaves 3 and returns 7.
  return n - left;
}
