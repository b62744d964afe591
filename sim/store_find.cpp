// store_find.cpp: where a cart takes a load or fetches one: warehouse spaces, warehouses holding a
// good, workshops and the barracks; the workshops' recount; the warehouse cart's next task.
#include "sim/store.h"

#include <cstring>

#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/scn.h"

// Chooses where a cart delivers or fetches a load and what a warehouse's cart does next. The
// choosers filter the candidates, score the rest by distance, some with additions for stock or
// orders, and finish by finding the road tile to walk to, left in map_query_x and map_query_y.
// Those two are shared, so a caller must read them before another search. storeWarehouseTask names
// the good to move from figures that storeRecountWarehouses and storeWorkshopStats gathered
// earlier, and the receive routines book a load on arrival.
int storeWarehouseDoor(int32_t warehouse_id) {
  if (!bldIdValid(warehouse_id))
    return 0;
  const building& main = buildings[warehouse_id];
  // The value 1 dates from the last storeRecountWarehouses and saves a search; otherwise the edge
  // of the 3x3 block is searched afresh.
  if (main.has_road_access == 1) {
    map_query_x = main.x;
    map_query_y = main.y;
    return 1;
  }
  return mapFindRoadAccess(main.x, main.y, 3);
}

// ============================================================================
// Warehouses
// ============================================================================

int32_t storeFindWarehouseSpace(int32_t source_id, int32_t x, int32_t y, int32_t resource, int32_t rome,
                                int32_t network) {
  int32_t source_warehouse = storeWarehouseOf(source_id);
  int32_t best = 0, best_score = STORE_SCORE_NONE;
  // A warehouse comes up once per space, so without this mark one understaffed warehouse could add
  // 8 to the shared counter.
  uint8_t counted[BUILDING_COUNT] = {}; // warehouses already counted as understaffed
  // The spaces in rising id, from the kept list of their type.
  const int16_t* space_ids;
  const int32_t spaces = bldListOfType(BUILDING_WAREHOUSE_SPACE, &space_ids);
  for (int32_t i = 0; i < spaces; i++) {
    const int32_t id = space_ids[i];
    const building& space = buildings[id];
    if (space.alive != BUILDING_STATE_IN_USE || space.type != BUILDING_WAREHOUSE_SPACE)
      continue;
    int32_t main = storeWarehouseOf(id);
    if (!main || buildings[main].has_road_access == 0 || space.rome <= 0 || space.roadnet != network)
      continue;
    if (main == source_warehouse)
      continue;
    const storage_setting& setting = storeSettingOf(main);
    // Emptying and refusing warehouses drop out before the staffing test and so are not counted as
    // understaffed. A full one can be, because room is tested after staffing.
    if (setting.empty_all || (resource > 0 && resource < RESOURCE_COUNT && setting.resource_state[resource] == STORAGE_REFUSE))
      continue;
    if (storeStaffing(main) < 100) {
      if (!counted[main]) {
        storage_skipped_understaffed++;
        counted[main] = 1;
      }
      continue;
    }
    if (space.sub_type != RESOURCE_NONE && (space.sub_type != resource || space.goods >= STORE_SPACE_LOADS))
      continue;
    int32_t score = storeDistance(space.x, space.y, x, y, rome, space.rome);
    if (score < best_score) {
      best_score = score;
      best = id;
    }
  }
  // The score used the space's own tile, but the walker heads for the warehouse's door. The result
  // is still the id of the space.
  if (!best || !storeWarehouseDoor(storeWarehouseOf(best)))
    return 0;
  return best;
}

int32_t storeFindWarehouseWith(int32_t source_id, int32_t resource) {
  if (!bldIdValid(source_id))
    return 0;
  const building& source = buildings[source_id];
  int32_t source_warehouse = storeWarehouseOf(source_id);
  int32_t best = 0, best_score = STORE_SCORE_NONE;
  // The warehouses in rising id, from the kept list of their type.
  const int16_t* warehouse_ids;
  const int32_t warehouses = bldListOfType(BUILDING_WAREHOUSE, &warehouse_ids);
  for (int32_t i = 0; i < warehouses; i++) {
    const int32_t id = warehouse_ids[i];
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_WAREHOUSE || id == source_warehouse || id == source_id)
      continue;
    int32_t total = storeWarehouseAmount(id, resource);
    if (total <= 0)
      continue;
    int32_t score = storeDistance(b.x, b.y, source.x, source.y, source.rome, b.rome);
    // A get order makes a warehouse a poor source, since it wants to keep the good: 200 outweighs
    // the 128 points that 32 loads can earn below.
    if (resource > 0 && resource < RESOURCE_COUNT && storeSettingOf(id).resource_state[resource] == STORAGE_GET)
      score += 200;
    // Each load held is worth 4 tiles, and scores may go negative. Distance 30 with 20 loads
    // scores -50 and beats distance 10 with 2 loads, which scores 2.
    score -= 4 * total;
    if (score < best_score) {
      best_score = score;
      best = id;
    }
  }
  if (!best || !storeWarehouseDoor(best))
    return 0;
  return best;
}

// The loads of one resource held in a warehouse's spaces and the room it has for more.
struct store_space_counts {
  int32_t loads;
  int32_t room;
};
// Spaces holding another good add nothing. For clay, an empty space, one with 3 clay and one with
// 4 wine give 3 loads and 4 + 1 = 5 room.
static store_space_counts storeSpaceCounts(const int32_t* spaces, int32_t count, int32_t resource) {
  store_space_counts counts = {0, 0};
  for (int32_t i = 0; i < count; i++) {
    const building& s = buildings[spaces[i]];
    if (s.sub_type == RESOURCE_NONE) {
      counts.room += STORE_SPACE_LOADS;
    } else if (s.sub_type == resource) {
      counts.loads += s.goods;
      counts.room += STORE_SPACE_LOADS - s.goods;
    }
  }
  return counts;
}

// The first space in chain order holding loads of a resource that the test accepts.
template <typename Test> static int32_t storeFirstSpaceWith(const int32_t* spaces, int32_t count, Test test) {
  for (int32_t i = 0; i < count; i++) {
    const building& s = buildings[spaces[i]];
    // The range check precedes the test because the tests use the good as an array index. The good
    // itself is returned, not the space, so 0 can mean none.
    if (s.goods > 0 && s.sub_type > RESOURCE_NONE && s.sub_type < RESOURCE_COUNT && test(s.sub_type))
      return s.sub_type;
  }
  return 0;
}

// The order of the steps is the priority: get orders, weapons, raw materials, granaries with a get
// order, other accepting granaries, and last the emptying of the warehouse. The first match
// returns, and stockpiled goods are passed over in every step but the last.
int32_t storeWarehouseTask(int32_t warehouse_id) {
  int32_t main = storeWarehouseOf(warehouse_id);
  if (!main || storeStaffing(main) < 50)
    return -1;
  const city_record& city = cityPlayed();
  const building& b = buildings[main];
  const storage_setting& setting = storeSettingOf(main);
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(main, spaces);
  auto stockpiled = [&](int32_t r) { return city.resource_stockpiled[r] != 0; };

  for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
    if (setting.resource_state[r] != STORAGE_GET || stockpiled(r))
      continue;
    store_space_counts here = storeSpaceCounts(spaces, count, r);
    // Fetching needs room for 8 loads, at most 4 here and more than 4 elsewhere. With 3 here, room
    // 9 and a city stock of 8, the other 5 are enough; a city stock of 7 leaves 4 and is not.
    if (here.room >= 8 && here.loads <= 4 && city.warehouse_stock[r] - here.loads > 4) {
      warehouse_get_resource = r;
      return 0;
    }
  }
  int32_t barracks = city.barracks_building_id;
  // Delivery starts below 4 loads, while storeFindBarracksForWeapons still accepts a barracks
  // holding 4.
  if (count_barracks_working > 0 && bldIdValid(barracks) && buildings[barracks].goods < 4 &&
      city.legionary_legions > 0 && buildings[barracks].roadnet == b.roadnet &&
      storeFirstSpaceWith(spaces, count, [&](int32_t r) { return r == RESOURCE_WEAPONS && !stockpiled(r); }))
    return RESOURCE_WEAPONS;
  if (int32_t raw = storeFirstSpaceWith(spaces, count, [&](int32_t r) {
        // The kind is tested first, so workshop_raw_room is read only at 1..5.
        return storeRawKind(r) && !stockpiled(r) && city.workshop_raw_room[storeRawKind(r)] > 0;
      }))
    return raw;
  // This call fills granaries_getting, so it must come before the reads in the test below.
  if (storeCountGranariesGetting()) {
    if (int32_t food = storeFirstSpaceWith(spaces, count, [&](int32_t r) {
          // The food test has to stay in front: granaries_getting has seven entries, and goods run
          // up to 15.
          return storeIsGranaryFood(r) && !stockpiled(r) && granaries_getting[r] > 0;
        }))
      return food;
  }
  // The count is refreshed here for the same reason; wheat supplied by Rome switches off this step
  // but not the get orders above.
  if (storeCountGranariesAccepting() && !scenario_active.rome_supplies_wheat) {
    if (int32_t food = storeFirstSpaceWith(spaces, count, [&](int32_t r) {
          return storeIsGranaryFood(r) && !stockpiled(r) && granaries_accepting[r] > 0;
        }))
      return food;
  }
  if (setting.empty_all) {
    // Accepts stockpiled goods too, since an emptying warehouse sends everything away.
    if (int32_t any = storeFirstSpaceWith(spaces, count, [](int32_t) { return 1; }))
      return any;
  }
  return -1;
}

// ============================================================================
// Workshops and the barracks
// ============================================================================

static int storeIsWorkshop(const building& b) {
  // Relies on the workshop types forming one unbroken run in the building type enum; a type
  // inserted between them would count as a workshop.
  return b.type >= BUILDING_WINE_WORKSHOP && b.type <= BUILDING_POTTERY_WORKSHOP;
}

void storeWorkshopStats() {
  city_record& city = cityPlayed();
  std::memset(city.workshop_raw_stock, 0, sizeof(city.workshop_raw_stock));
  std::memset(city.workshop_raw_room, 0, sizeof(city.workshop_raw_room));
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || !storeIsWorkshop(b))
      continue;
    // Stored on the building because storeFindWorkshop filters by it later.
    b.has_road_access = static_cast<uint8_t>(mapFindRoadAccess(b.x, b.y, b.size) ? 1 : 0);
    // Besides skipping workshops without a road, this keeps sub_type inside the kinds 1..5 that
    // index the two arrays.
    if (!b.has_road_access || b.sub_type <= 0 || b.sub_type > 5)
      continue;
    int32_t room = STORE_WORKSHOP_LOADS - b.goods;
    // Stock can pass the limit of 2, as the ByStock search ignores it. A workshop with 3 loads
    // adds 3 to the stock and 0 room, not -1, which would hide room in others.
    city.workshop_raw_room[b.sub_type] += room > 0 ? room : 0;
    city.workshop_raw_stock[b.sub_type] += b.goods;
  }
}

void storeWorkshopStatsIfDirty() {
  if (city_records[CITY_PLAYED].in_use)
    storeWorkshopStats();
}

// The workshops of the raw material's kind; by_stock drops the limit of two loads.
static int32_t storeFindWorkshop(int32_t x, int32_t y, int32_t resource, int32_t rome, int32_t network, int by_stock) {
  int32_t kind = storeRawKind(resource);
  // Kind 0 returns first, so resource_stockpiled is indexed only with a real raw material.
  if (!kind || cityPlayed().resource_stockpiled[resource])
    return 0;
  int32_t best = 0, best_score = STORE_SCORE_NONE;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || !storeIsWorkshop(b) || !b.has_road_access || b.rome <= 0 ||
        b.sub_type != kind || b.roadnet != network)
      continue;
    if (!by_stock && b.goods >= STORE_WORKSHOP_LOADS)
      continue;
    int32_t score = storeDistance(b.x, b.y, x, y, rome, b.rome);
    // By stock, distance 12 with 3 loads scores 42 and loses to an empty workshop at 30. Otherwise
    // a workshop that got this far holds at most 1 load, hence the flat 20.
    if (by_stock)
      score += 10 * b.goods;
    else if (b.goods > 0)
      score += 20;
    if (score < best_score) {
      best_score = score;
      best = id;
    }
  }
  // Searched again for the winner because this call leaves the tile to walk to, which the stored
  // has_road_access does not hold.
  if (!best || !mapFindRoadAccess(buildings[best].x, buildings[best].y, buildings[best].size))
    return 0;
  return best;
}

int32_t storeFindWorkshopForRaw(int32_t x, int32_t y, int32_t resource, int32_t rome, int32_t network) {
  return storeFindWorkshop(x, y, resource, rome, network, 0);
}

int32_t storeFindWorkshopForRawByStock(int32_t x, int32_t y, int32_t resource, int32_t rome, int32_t network) {
  return storeFindWorkshop(x, y, resource, rome, network, 1);
}

// The position goes unused: the city has one barracks on record, so there is nothing to compare by
// distance.
int32_t storeFindBarracksForWeapons(int32_t, int32_t, int32_t resource, int32_t network) {
  const city_record& city = cityPlayed();
  if (resource != RESOURCE_WEAPONS || city.resource_stockpiled[RESOURCE_WEAPONS] || count_barracks_working <= 0)
    return 0;
  int32_t id = city.barracks_building_id;
  if (!bldIdValid(id))
    return 0;
  const building& b = buildings[id];
  if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_BARRACKS || b.goods >= 5 || city.legionary_legions <= 0)
    return 0;
  if (!mapFindRoadAccess(b.x, b.y, b.size) || b.roadnet != network)
    return 0;
  return id;
}

int32_t storeWorkshopReceive(int32_t workshop_id) {
  if (!bldIdValid(workshop_id))
    return 0;
  building& b = buildings[workshop_id];
  if (b.alive != BUILDING_STATE_IN_USE || !storeIsWorkshop(b))
    return 0;
  // No limit is tested here. The two-load limit belongs to storeFindWorkshopForRaw, so several
  // carts under way to one workshop can take it past 2.
  b.goods = static_cast<int16_t>(b.goods + 1);
  return 1;
}

// Unlike the workshop form, it does not check the type, so the caller must pass a building whose
// goods field counts loads.
int32_t storeBuildingReceive(int32_t building_id) {
  if (!bldIdValid(building_id))
    return 0;
  building& b = buildings[building_id];
  if (b.alive != BUILDING_STATE_IN_USE)
    return 0;
  b.goods = static_cast<int16_t>(b.goods + 1);
  return 1;
}
