// store_granary.cpp: granaries: their food, the weekly lists and statistics, the choosers of
// granary carts and cart pushers, taking and adding food, and the houses' monthly meal.
#include "sim/store.h"

#include <cstring>

#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"

// Keeps each granary's food and free room in its building record and answers questions about them
// for the rest of the simulation. storeGranaryStats refreshes road access and the city totals,
// storeListGranariesWithFood builds the list of giving granaries, and the choosers then read both,
// so stale results there mean stale choices. storeGranaryAdd and storeGranaryTake move units
// between room and food so that their sum stays the same. A transfer between granaries runs from
// storeGranaryTask through storeFindGranaryToGetFrom to storeGranaryTakeFood. Once Rome supplies
// wheat, most of this is bypassed and fixed values are used instead.
static const int32_t store_granary_foods[4] = {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT};

// The granary's free room and food by resource 1..6 in building.inventory.
static int16_t& storeGranaryRoom(building& b) { return b.inventory[1]; }
// Wheat (1) is in inventory[2] and meat (6) in inventory[7]. Resource 0 would give the free room
// itself, so callers must keep to 1..6.
static int16_t& storeGranaryFood(building& b, int32_t resource) { return b.inventory[1 + resource]; }

// The ids in the kept lists are tested again with this before use, as a listed id alone does not
// prove that the building is still a working granary.
static int storeIsGranary(int32_t id) {
  return bldIdValid(id) && buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].type == BUILDING_GRANARY;
}

static int storeGets(const storage_setting& setting, int32_t resource) {
  return setting.resource_state[resource] == STORAGE_GET;
}

// Sums all six slots from wheat to meat, including the two ids between fruit and meat that
// store_granary_foods leaves out.
static int32_t storeGranaryTotal(building& b) {
  int32_t total = 0;
  for (int32_t r = RESOURCE_WHEAT; r <= RESOURCE_MEAT; r++)
    total += storeGranaryFood(b, r);
  return total;
}

// ============================================================================
// Weekly lists and statistics
// ============================================================================

void storeListGranariesWithFood() {
  // The list and the totals are rebuilt from nothing, so granaries that lost their road or their
  // food since the last call drop out.
  granaries_giving_count = 0;
  std::memset(granaries_giving, 0, sizeof(granaries_giving));
  std::memset(granary_food_giveable, 0, sizeof(granary_food_giveable));
  const int16_t* granary_ids;
  int32_t granary_count = bldListOfType(BUILDING_GRANARY, &granary_ids);
  for (int32_t i = 0; i < granary_count; i++) {
    int32_t id = granary_ids[i];
    if (!storeIsGranary(id))
      continue;
    building& b = buildings[id];
    if (!b.has_road_access || b.rome <= 0)
      continue;
    const storage_setting& setting = storeSettingOf(id);
    int32_t sum = 0;
    // A food that the granary has a get order for is not offered to others; otherwise two
    // granaries could keep fetching the same food from each other.
    for (int32_t food : store_granary_foods) {
      if (storeGets(setting, food))
        continue;
      // The city-wide total grows even when this granary ends up with too little to be listed. Two
      // granaries with 60 wheat each give a total of 120, yet neither passes the test below.
      granary_food_giveable[food] += storeGranaryFood(b, food);
      sum += storeGranaryFood(b, food);
    }
    // The sum covers all the foods on offer together, so 60 wheat and 50 fruit make 110 and the
    // granary is listed. Once the list is full, later granaries are left out.
    if (sum > 100 && granaries_giving_count < STORE_GRANARIES_LISTED)
      granaries_giving[granaries_giving_count++] = static_cast<int16_t>(id);
  }
}

// Rebuilds the food figures of the played city from its granaries. The order matters: road access
// first, then staffing, then stock, as a granary failing one test adds nothing to the later ones.
void storeGranaryStats() {
  city_record& city = cityPlayed();
  std::memset(city.granary_stock, 0, sizeof(city.granary_stock));
  city.food_stored = city.food_kinds_stored = city.food_months = 0;
  city.granaries_working = city.granaries_understaffed = 0;
  city.granaries_low_staff = city.granaries_low_staff_with_food = 0;
  city.food_needed = 0;
  const int16_t* granary_ids;
  int32_t granary_count = bldListOfType(BUILDING_GRANARY, &granary_ids);
  for (int32_t i = 0; i < granary_count; i++) {
    int32_t id = granary_ids[i];
    if (!storeIsGranary(id))
      continue;
    building& b = buildings[id];
    // This stored flag is what the list builder, the counters and the choosers read, so a changed
    // road takes effect for them only after this has run.
    b.has_road_access = static_cast<uint8_t>(mapFindRoadAccessMid3(b.x, b.y) ? 1 : 0);
    if (!b.has_road_access)
      continue;
    int32_t staffing = storeStaffing(id);
    if (staffing < 100)
      city.granaries_understaffed++;
    // Staffing below 50 counts in both staff figures and keeps the food out of the city's stock.
    // From 50 to 99 the granary is understaffed but still counts as working.
    if (staffing < 50) {
      city.granaries_low_staff++;
      if (storeGranaryTotal(b) > 0)
        city.granaries_low_staff_with_food++;
      continue;
    }
    // Slot 0 of the city's stock holds free room, not food, which is why the food sums below start
    // at wheat.
    city.granary_stock[0] += storeGranaryRoom(b);
    for (int32_t r = RESOURCE_WHEAT; r <= RESOURCE_MEAT; r++)
      city.granary_stock[r] += storeGranaryFood(b, r);
    city.granaries_working++;
    // The flag is set before the message is posted, so the tutorial step happens once, at the
    // first working granary holding more than 400.
    if (!tutorial_granary_filled && storeGranaryTotal(b) > 400) {
      tutorial_granary_filled = 1;
      simRunSteps(sim_build_menu_refresh_steps, sim_build_menu_refresh_step_count);
      message_popup_wanted = 1;
      msgPost(MESSAGE_GRANARY_FILLED, 0, 0);
    }
  }
  for (int32_t r = RESOURCE_WHEAT; r <= RESOURCE_MEAT; r++) {
    city.food_stored += city.granary_stock[r];
    if (city.granary_stock[r] > 0)
      city.food_kinds_stored++;
  }
  // A month's need is half a unit a head. With 1,000 people the need is 500, and 1,700 stored
  // gives 3 months, rounded down. With no need, any food at all counts as one month, which also
  // avoids a division by zero.
  city.food_needed = city.population * 50 / 100;
  if (city.food_needed > 0)
    city.food_months = city.food_stored / city.food_needed;
  else
    city.food_months = city.food_stored > 0 ? 1 : 0;
  // Overrides the figures just computed, so it has to come last.
  if (scenario_active.rome_supplies_wheat) {
    city.food_kinds_stored = 1;
    city.food_months = 12;
  }
}

// Recomputes on each call while the played city's record is in use. When Rome supplies wheat it
// also sets the wheat slot of the markets to 200, since no granary will be chosen to supply them.
void storeGranaryStatsIfDirty() {
  if (!city_records[CITY_PLAYED].in_use)
    return;
  storeGranaryStats();
  if (!scenario_active.rome_supplies_wheat)
    return;
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    if (buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].type == BUILDING_MARKET)
      buildings[id].market_stock[0] = 200;
}

// The granaries that may take food: road access, full staff, not emptying.
static int storeGranaryOpen(building& b, int32_t id) {
  return b.has_road_access && storeStaffing(id) >= 100 && !storeSettingOf(id).empty_all;
}

// Counts, by resource id, the granaries that could take a food, and returns 1 if there is at least
// one. One granary may raise several counters. The room needed here, 1,200, is far more than the
// 100 that storeFindGranary asks for, so a count of zero does not mean that a load would find no
// place.
int storeCountGranariesAccepting() {
  std::memset(granaries_accepting, 0, sizeof(granaries_accepting));
  if (scenario_active.rome_supplies_wheat)
    return 0;
  int any = 0;
  const int16_t* granary_ids;
  int32_t granary_count = bldListOfType(BUILDING_GRANARY, &granary_ids);
  for (int32_t i = 0; i < granary_count; i++) {
    int32_t id = granary_ids[i];
    if (!storeIsGranary(id))
      continue;
    building& b = buildings[id];
    if (!storeGranaryOpen(b, id) || storeGranaryRoom(b) < 1200)
      continue;
    const storage_setting& setting = storeSettingOf(id);
    for (int32_t food = 0; food < STORE_GRANARY_FOODS; food++)
      if (setting.resource_state[food] != STORAGE_REFUSE) {
        granaries_accepting[food]++;
        any = 1;
      }
  }
  return any;
}

// Like the accepting count, but for get orders only and with any room above 100. An understaffed
// or emptying granary is left out even if its orders stand.
int storeCountGranariesGetting() {
  std::memset(granaries_getting, 0, sizeof(granaries_getting));
  if (scenario_active.rome_supplies_wheat)
    return 0;
  int any = 0;
  const int16_t* granary_ids;
  int32_t granary_count = bldListOfType(BUILDING_GRANARY, &granary_ids);
  for (int32_t i = 0; i < granary_count; i++) {
    int32_t id = granary_ids[i];
    if (!storeIsGranary(id))
      continue;
    building& b = buildings[id];
    if (!storeGranaryOpen(b, id) || storeGranaryRoom(b) <= 100)
      continue;
    const storage_setting& setting = storeSettingOf(id);
    for (int32_t food = 0; food < STORE_GRANARY_FOODS; food++)
      if (setting.resource_state[food] == STORAGE_GET) {
        granaries_getting[food]++;
        any = 1;
      }
  }
  return any;
}

// ============================================================================
// Choosers
// ============================================================================

// A granary for a food: getting 0 any that does not refuse it (with room of at least 100, the
// understaffed counted), getting 1 one with a get order for it (room above 100).
static int32_t storeFindGranary(int32_t x, int32_t y, int32_t resource, int32_t rome, int32_t network, int getting) {
  int32_t best = 0, best_score = STORE_SCORE_NONE;
  const int16_t* granary_ids;
  int32_t granary_count = bldListOfType(BUILDING_GRANARY, &granary_ids);
  for (int32_t i = 0; i < granary_count; i++) {
    int32_t id = granary_ids[i];
    if (!storeIsGranary(id))
      continue;
    building& b = buildings[id];
    if (!b.has_road_access || b.rome <= 0 || b.roadnet != network)
      continue;
    // The skip is counted before the settings are looked at, so it includes granaries that would
    // have refused the food anyway. The counter is only raised here, not cleared.
    if (storeStaffing(id) < 100) {
      if (!getting)
        storage_skipped_understaffed++;
      continue;
    }
    const storage_setting& setting = storeSettingOf(id);
    if (setting.empty_all || setting.resource_state[resource] == STORAGE_REFUSE)
      continue;
    // Room of exactly 100 is enough for an ordinary delivery but not for a get order.
    if (getting ? !storeGets(setting, resource) || storeGranaryRoom(b) <= 100 : storeGranaryRoom(b) < 100)
      continue;
    int32_t score = storeDistance(b.x + 1, b.y + 1, x, y, rome, b.rome);
    // The strict comparison keeps the earlier granary of the list when two score the same.
    if (score < best_score) {
      best_score = score;
      best = id;
    }
  }
  // The target tile is one in from the building's corner on both axes. When nothing is found,
  // map_query_x and map_query_y keep their former values, so they may be read only after a result
  // other than 0.
  if (best) {
    map_query_x = buildings[best].x + 1;
    map_query_y = buildings[best].y + 1;
  }
  return best;
}

int32_t storeFindGranarySpace(int32_t force, int32_t x, int32_t y, int32_t resource, int32_t rome,
                              int32_t network) {
  if (scenario_active.rome_supplies_wheat || !storeIsGranaryFood(resource))
    return 0;
  // A stockpiled food is kept out of the granaries unless the caller forces the delivery.
  if (cityPlayed().resource_stockpiled[resource] && !force)
    return 0;
  return storeFindGranary(x, y, resource, rome, network, 0);
}

int32_t storeFindGranaryGetting(int32_t x, int32_t y, int32_t resource, int32_t rome, int32_t network) {
  if (scenario_active.rome_supplies_wheat || !storeIsGranaryFood(resource) ||
      cityPlayed().resource_stockpiled[resource])
    return 0;
  return storeFindGranary(x, y, resource, rome, network, 1);
}

// Picks the granary to fetch from using the list made by storeListGranariesWithFood. The asking
// granary cannot pick itself: a food must be on get here and not on get at the source, and its own
// settings never satisfy both.
int32_t storeFindGranaryToGetFrom(int32_t granary_id) {
  if (!storeIsGranary(granary_id) || scenario_active.rome_supplies_wheat)
    return 0;
  building& g = buildings[granary_id];
  const storage_setting& setting = storeSettingOf(granary_id);
  if (setting.empty_all)
    return 0;
  int gets_any = 0;
  for (int32_t food : store_granary_foods)
    gets_any |= storeGets(setting, food);
  if (!gets_any)
    return 0;
  int32_t best = 0, best_score = STORE_SCORE_NONE;
  for (int32_t i = 0; i < granaries_giving_count && i < STORE_GRANARIES_GIVING_MAX; i++) {
    int32_t id = granaries_giving[i];
    if (!storeIsGranary(id) || buildings[id].roadnet != g.roadnet)
      continue;
    building& source = buildings[id];
    const storage_setting& source_setting = storeSettingOf(id);
    int32_t amount = 0;
    for (int32_t food : store_granary_foods)
      if (storeGets(setting, food) && !storeGets(source_setting, food))
        amount += storeGranaryFood(source, food);
    if (amount <= 0)
      continue;
    // A source with 400 or less of the wanted foods has its score doubled. At score 12 with 300
    // units it counts as 24 and loses to one at score 20 with 500.
    int32_t score = storeDistance(source.x + 1, source.y + 1, g.x + 1, g.y + 1, g.rome, source.rome);
    if (amount <= 400)
      score *= 2;
    if (score < best_score) {
      best_score = score;
      best = id;
    }
  }
  if (best) {
    map_query_x = buildings[best].x + 1;
    map_query_y = buildings[best].y + 1;
  }
  return best;
}

// Returns a resource id to carry out, 0 to fetch food from another granary, or -1 for no work.
// Staffing of 50 is enough here, while taking deliveries needs 100.
int32_t storeGranaryTask(int32_t granary_id) {
  if (!storeIsGranary(granary_id) || storeStaffing(granary_id) < 50)
    return -1;
  building& b = buildings[granary_id];
  const storage_setting& setting = storeSettingOf(granary_id);
  if (setting.empty_all) {
    for (int32_t r = RESOURCE_WHEAT; r <= RESOURCE_MEAT; r++)
      if (storeGranaryFood(b, r) > 0)
        return r;
    return -1;
  }
  if (storeGranaryRoom(b) <= 0)
    return -1;
  // The total is for the whole city and ignores road networks, so after a 0
  // storeFindGranaryToGetFrom may still find no source.
  for (int32_t food : store_granary_foods)
    if (storeGets(setting, food) && granary_food_giveable[food] > 100)
      return 0;
  return -1;
}

// ============================================================================
// Loads
// ============================================================================

int32_t storeGranaryAmount(int32_t granary_id, int32_t resource) {
  if (!bldIdValid(granary_id) || buildings[granary_id].type != BUILDING_GRANARY || !storeIsGranaryFood(resource))
    return 0;
  return storeGranaryFood(buildings[granary_id], resource);
}

// Puts in one load and returns 1, or 0 when nothing could be stored. If the room is smaller than a
// load, only that much is added and the room becomes 0. The count flag decides whether the month's
// stored food is raised too.
int32_t storeGranaryAdd(int32_t granary_id, int32_t resource, int32_t count) {
  if (!storeIsGranary(granary_id) || !storeIsGranaryFood(resource))
    return 0;
  building& b = buildings[granary_id];
  int32_t room = storeGranaryRoom(b);
  if (room <= 0)
    return 0;
  int32_t units = room < STORE_LOAD_UNITS ? room : STORE_LOAD_UNITS;
  storeGranaryFood(b, resource) = static_cast<int16_t>(storeGranaryFood(b, resource) + units);
  storeGranaryRoom(b) = static_cast<int16_t>(room - units);
  if (count)
    cityPlayed().food_stored_this_month += STORE_LOAD_UNITS;
  return 1;
}

// Returns the part of the amount that could not be taken, so 0 means full success. Asking for 400
// from a stock of 250 takes 250 and returns 150; a bad id or resource returns the whole amount.
int32_t storeGranaryTake(int32_t city, int32_t granary_id, int32_t resource, int32_t amount) {
  if (amount <= 0)
    return 0;
  if (city < 0 || city >= CITY_RECORD_COUNT || !bldIdValid(granary_id) ||
      buildings[granary_id].type != BUILDING_GRANARY || resource < RESOURCE_WHEAT || resource > RESOURCE_MEAT)
    return amount;
  building& b = buildings[granary_id];
  int32_t stock = storeGranaryFood(b, resource);
  int32_t taken = stock > amount ? amount : stock > 0 ? stock : 0;
  storeGranaryFood(b, resource) = static_cast<int16_t>(stock - taken);
  storeGranaryRoom(b) = static_cast<int16_t>(storeGranaryRoom(b) + taken);
  // Lowering the city's figure as well keeps it in step until storeGranaryStats next rebuilds it.
  city_records[city].granary_stock[resource] -= taken;
  return amount - taken;
}

int32_t storeGranaryRemove(int32_t granary_id, int32_t resource, int32_t amount) {
  return storeGranaryTake(city_index, granary_id, resource, amount);
}

// Takes one kind of food, the largest stock that the destination gets and the source does not, and
// returns the number of loads. The kind is left in granary_take_resource. The destination's
// inventory is not changed here; its room only limits the amount.
int32_t storeGranaryTakeFood(int32_t destination_id, int32_t source_id) {
  granary_take_resource = RESOURCE_NONE;
  if (!storeIsGranary(destination_id) || !storeIsGranary(source_id))
    return 0;
  building& destination = buildings[destination_id];
  building& source = buildings[source_id];
  const storage_setting& wanted = storeSettingOf(destination_id);
  const storage_setting& kept = storeSettingOf(source_id);
  int32_t food = RESOURCE_NONE, stock = 0;
  for (int32_t r : store_granary_foods) {
    if (!storeGets(wanted, r) || storeGets(kept, r))
      continue;
    if (storeGranaryFood(source, r) > stock) {
      stock = storeGranaryFood(source, r);
      food = r;
    }
  }
  if (food == RESOURCE_NONE)
    return 0;
  int32_t amount = stock < STORE_GRANARY_TAKE_MAX ? stock : STORE_GRANARY_TAKE_MAX;
  if (amount > storeGranaryRoom(destination))
    amount = storeGranaryRoom(destination);
  // Only whole loads leave the source, so no food is lost on the way.
  int32_t loads = amount / STORE_LOAD_UNITS;
  if (loads <= 0)
    return 0;
  storeGranaryTake(city_index, source_id, food, loads * STORE_LOAD_UNITS);
  granary_take_resource = food;
  return loads;
}

// ============================================================================
// The houses' meal
// ============================================================================

void storeFeedHouses() {
  // Runs the month's meal: the statistics are refreshed first, then each house eats from its own
  // inventory, not from the granaries.
  city_record& city = cityPlayed();
  storeGranaryStats();
  city.reserved_00032 = 0;
  city.food_kinds_eaten_max = 0;
  int32_t eaten_total = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size == 0)
      continue;
    int32_t kinds_needed = modelHouse(b.sub_type).food_types;
    // The ration is half a unit a head, split over the kinds needed: 60 people needing 2 kinds eat
    // 15 of each. The division is skipped for 0 or 1 kinds, so it never divides by zero.
    int32_t ration = b.pop * 50 / 100;
    if (kinds_needed > 1)
      ration /= kinds_needed;
    b.food_kinds_eaten = 0;
    if (scenario_active.rome_supplies_wheat) {
      b.inventory[0] = static_cast<int16_t>(ration);
      b.food_kinds_eaten = 1;
      city.food_kinds_eaten_max = 1;
      city.food_kinds_stored = 1;
      continue;
    }
    if (kinds_needed <= 0)
      continue;
    // In a house, slots 0 to 3 hold food, unlike a granary's layout. Empty slots are passed over,
    // so a house needing 2 kinds with stock in slots 0 and 2 eats from both.
    for (int32_t k = 0; k < 4 && b.food_kinds_eaten < kinds_needed; k++) {
      int16_t& stock = b.inventory[k];
      if (stock <= 0)
        continue;
      stock = static_cast<int16_t>(stock >= ration ? stock - ration : 0);
      b.food_kinds_eaten++;
      eaten_total += ration;
    }
    if (b.food_kinds_eaten > city.food_kinds_eaten_max)
      city.food_kinds_eaten_max = b.food_kinds_eaten;
  }
  city.food_eaten_this_month = eaten_total;
  // The finished month is saved before the counter is cleared; storeGranaryAdd then starts filling
  // it again.
  city.food_stored_last_month = city.food_stored_this_month;
  city.food_stored_this_month = 0;
}
