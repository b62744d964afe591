// trade_store.cpp: trade at the warehouses: the warehouse a caravan or a docker goes to, and one
// load bought or sold there at the trade prices, booked on the ledger.
#include "sim/trade.h"

#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "sim/city.h"

// ============================================================================
// Helpers
// ============================================================================

static int tradeResourceOk(int32_t r) { return r > RESOURCE_NONE && r < RESOURCE_COUNT; }

// The next resource of a rotation 1..15 (a value out of range starts at 1).
static int32_t tradeNextResource(int32_t r) { return r < 1 || r >= RESOURCE_COUNT - 1 ? 1 : r + 1; }

// An id outside the resource range counts as not refused, and the range test comes first so that
// it never indexes resource_state.
static int tradeRefuses(const storage_setting& setting, int32_t r) {
  return tradeResourceOk(r) && setting.resource_state[r] == STORAGE_REFUSE;
}

// The warehouse (main building) standing in use, 0 for anything else.
static int32_t tradeWarehouse(int32_t id) {
  // The id is validated before it is used as an index, so callers may pass any number, including
  // the 0 that stands for no warehouse.
  return bldIdValid(id) && buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].type == BUILDING_WAREHOUSE ? id : 0;
}

// Null for a city index out of range; the callers in this file test for it before they touch the
// treasury or a rotation.
static city_record* tradeCityRecord(int32_t city) {
  return city >= 0 && city < CITY_RECORD_COUNT ? &city_records[city] : nullptr;
}

// Moves the rotation on until the test allows its resource, trying the current one first and at
// most 15 steps; 0 when none is allowed.
template <typename Test> static int32_t tradeRotateTo(int32_t& rotation, Test test) {
  // Sixteen passes for fifteen resources: a rotation out of range fails the first pass, is set to
  // 1 and still has all of 1..15 tried.
  for (int32_t step = 0; step <= RESOURCE_COUNT - 1; step++) {
    if (tradeResourceOk(rotation) && test(rotation))
      return rotation;
    rotation = tradeNextResource(rotation);
  }
  // The rotation has moved even on failure: sixteen advances round fifteen resources leave a valid
  // value one past its start, so 5 ends as 6.
  return 0;
}

// The earnings of one exported load of the resource (twice while the exports are blessed).
static int32_t tradeExportEarnings(const city_record& c, int32_t r) {
  // With the doubling on, an export price of 40 earns 80; the price table itself is not changed.
  return trade_prices[r].export_price * (c.export_price_doubled ? 2 : 1);
}

// Takes one load of the resource from the warehouse and books it as an export.
static int tradeSellFromWarehouse(int32_t city, int32_t warehouse, int32_t r) {
  city_record* c = tradeCityRecord(city);
  // The load has to leave the warehouse first: any result but 0 ends the sale here, before money
  // is booked. The treasury and the ledger then change by the same amount.
  if (!c || storeRemoveFromWarehouse(city, warehouse, r, 1) != 0)
    return 0;
  int32_t earned = tradeExportEarnings(*c, r);
  c->treasury += earned;
  c->ledger_exports_this_year += earned;
  return 1;
}

// The space of a warehouse that takes an import of r: the first with 1..3 loads of it, else the
// first empty one; 0 when none.
static int32_t tradeImportSpace(const int32_t* spaces, int32_t count, int32_t r) {
  // Two passes, so that a started space is filled before an empty one is opened. With an empty
  // space first and a space holding 2 loads of r after it, the second is chosen.
  for (int32_t i = 0; i < count; i++) {
    const building& s = buildings[spaces[i]];
    if (s.sub_type == r && s.goods > 0 && s.goods < STORE_SPACE_LOADS)
      return spaces[i];
  }
  for (int32_t i = 0; i < count; i++)
    if (buildings[spaces[i]].sub_type == RESOURCE_NONE)
      return spaces[i];
  return 0;
}

// The best candidate so far of a warehouse search.
struct trade_best {
  // Lower is better. A warehouse must be strictly below the best total to replace it, so on a tie
  // the one offered first stays, which is the lowest id since both searches go upwards.
  int32_t id = 0;
  int32_t score = STORE_SCORE_NONE;
  void offer(int32_t warehouse, int32_t score_left, int32_t x, int32_t y, int32_t rome) {
    // 32 is the score every search starts from, so an untouched 32 means that no space offered a
    // trade, and distance cannot make up for that.
    if (score_left == 32)
      return; // nothing to trade there
    const building& b = buildings[warehouse];
    int32_t total = score_left + storeDistance(b.x, b.y, x, y, rome, b.rome);
    if (total < score) {
      score = total;
      id = warehouse;
    }
  }
  // Only the winner is asked for its door. If it has none the whole search gives 0; the runner-up
  // is not tried.
  int32_t result() const { return id && storeWarehouseDoor(id) ? id : 0; }
};

// ============================================================================
// Caravans
// ============================================================================

int32_t tradeFindCaravanWarehouse(int32_t figure_id, int32_t x, int32_t y, int32_t slot, int32_t rome) {
  if (!figIdValid(figure_id))
    return 0;
  const figure& f = figures[figure_id];
  city_record* c = tradeCityRecord(f.ruler);
  if (!c)
    return 0;
  // The two tables are shared with the dockers' searches and are refilled on each call. loads_sold
  // limits what the city exports to this caravan and loads_bought what it imports from it; at 8
  // loads the whole table on that side is 0.
  int32_t importable_count = 0;
  for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
    trade_exportable[r] = tradeCanExport(f.ruler, slot, r) && f.loads_sold < TRADE_LOADS_MAX;
    trade_importable[r] = tradeCanImport(f.ruler, slot, r) && f.loads_bought < TRADE_LOADS_MAX;
    importable_count += trade_importable[r];
  }
  trade_best best;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (!tradeWarehouse(id) || b.has_road_access == 0 || b.rome <= 0)
      continue;
    const storage_setting& setting = storeSettingOf(id);
    int32_t takes = 0; // importable goods it does not refuse
    for (int32_t r = 1; r < RESOURCE_COUNT; r++)
      takes += trade_importable[r] && !tradeRefuses(setting, r);
    int32_t spaces[STORE_WAREHOUSE_SPACES];
    int32_t count = storeWarehouseSpaces(id, spaces);
    // Each space with exportable goods takes off 4, an empty space 16 and a part-filled space of
    // the rotation's resource 8. One exportable and one empty space leave 32 - 4 - 16 = 12, and at
    // distance 10 the total is 22.
    int32_t score = 32;
    for (int32_t i = 0; i < count; i++) {
      const building& s = buildings[spaces[i]];
      if (s.goods > 0 && tradeResourceOk(s.sub_type) && trade_exportable[s.sub_type])
        score -= 4;
      // Without a possible import the space can only count as an export, and the city's import
      // rotation stays where it is.
      if (importable_count == 0 || takes == 0 || setting.empty_all)
        continue;
      // The import rotation moves on once per space, past the goods this warehouse refuses.
      int32_t& rotation = c->trade_import_resource;
      // This is the city's own rotation, held by reference, so a search alone already changes it.
      // From 15 it goes to 1, and if this warehouse refuses 1, on to 2.
      rotation = tradeNextResource(rotation);
      tradeRotateTo(rotation, [&](int32_t r) { return !tradeRefuses(setting, r); });
      if (tradeRefuses(setting, rotation))
        continue;
      if (s.sub_type == RESOURCE_NONE)
        score -= 16;
      else if (s.sub_type == rotation && trade_importable[rotation] && s.goods < STORE_SPACE_LOADS)
        score -= 8;
    }
    best.offer(id, score, x, y, rome);
  }
  return best.result();
}

int tradeWarehouseHasExport(int32_t figure_id, int32_t city, int32_t warehouse_id, int32_t slot) {
  if (!tradeWarehouse(warehouse_id) || !figIdValid(figure_id) || figures[figure_id].loads_sold >= TRADE_LOADS_MAX)
    return 0;
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(warehouse_id, spaces);
  for (int32_t i = 0; i < count; i++) {
    const building& s = buildings[spaces[i]];
    if (s.goods > 0 && tradeCanExport(city, slot, s.sub_type))
      return 1;
  }
  return 0;
}

int32_t tradeCaravanBuy(int32_t city, int32_t warehouse_id, int32_t slot) {
  if (!tradeWarehouse(warehouse_id))
    return 0;
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(warehouse_id, spaces);
  // The first space with a saleable load decides the resource, but the load is asked of the
  // warehouse as a whole, not of that space. If the removal fails the answer is 0 and later spaces
  // are not tried.
  for (int32_t i = 0; i < count; i++) {
    const building& s = buildings[spaces[i]];
    if (s.goods <= 0 || !tradeCanExport(city, slot, s.sub_type))
      continue;
    int32_t r = s.sub_type;
    return tradeSellFromWarehouse(city, warehouse_id, r) ? r : 0;
  }
  return 0;
}

int tradeWarehouseTakesImport(int32_t figure_id, int32_t city, int32_t warehouse_id, int32_t slot) {
  city_record* c = tradeCityRecord(city);
  if (!c || !tradeWarehouse(warehouse_id) || !figIdValid(figure_id) || figures[figure_id].loads_bought >= TRADE_LOADS_MAX)
    return 0;
  const storage_setting& setting = storeSettingOf(warehouse_id);
  if (setting.empty_all)
    return 0;
  int32_t importable[RESOURCE_COUNT] = {};
  for (int32_t r = 1; r < RESOURCE_COUNT; r++)
    importable[r] = tradeCanImport(city, slot, r);
  // The rotation is left on a resource that is both importable and accepted here. tradeCaravanSell
  // tries the current resource first, so a sale that follows directly starts with this one.
  if (!tradeRotateTo(c->trade_import_resource, [&](int32_t r) { return importable[r] && !tradeRefuses(setting, r); }))
    return 0;
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(warehouse_id, spaces);
  for (int32_t i = 0; i < count; i++) {
    const building& s = buildings[spaces[i]];
    // Part-filled spaces count for every importable resource, not just the rotation's, because
    // tradeCaravanSell can fall back on another one.
    if (s.sub_type == RESOURCE_NONE || (tradeResourceOk(s.sub_type) && importable[s.sub_type] && s.goods < STORE_SPACE_LOADS))
      return 1;
  }
  return 0;
}

int32_t tradeCaravanSell(int32_t city, int32_t warehouse_id, int32_t slot) {
  city_record* c = tradeCityRecord(city);
  if (!c || !tradeWarehouse(warehouse_id))
    return 0;
  auto can = [&](int32_t r) { return tradeCanImport(city, slot, r); };
  // This test covers only what the city may import. The warehouse's refusals and its emptying
  // order are tested in tradeWarehouseTakesImport, which therefore has to be asked first.
  int32_t r = tradeRotateTo(c->trade_import_resource, can);
  if (!r)
    return 0;
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(warehouse_id, spaces);
  int32_t space = tradeImportSpace(spaces, count, r);
  if (space && tradeAddImportLoad(city, space, r)) {
    // Moving past the resource just sold makes the next delivery begin with a different one, so
    // that the imports are spread.
    c->trade_import_resource = tradeNextResource(r);
    return r;
  }
  // No room for it: any other importable good for a space already holding some of it.
  int32_t& second = c->trade_import_resource2;
  // The second rotation advances before it tests, so from 3 it tries 4 first and 3 last, each
  // resource once. An empty space never matches here, so this fallback opens no new space.
  for (int32_t step = 0; step < RESOURCE_COUNT - 1; step++) {
    second = tradeNextResource(second);
    if (!can(second))
      continue;
    for (int32_t i = 0; i < count; i++) {
      const building& s = buildings[spaces[i]];
      if (s.sub_type == second && s.goods < STORE_SPACE_LOADS && tradeAddImportLoad(city, spaces[i], second))
        return second;
    }
  }
  return 0;
}

int tradeAddImportLoad(int32_t city, int32_t space_id, int32_t resource) {
  city_record* c = tradeCityRecord(city);
  // The resource is checked before it indexes the prices, and the load is stored before it is paid
  // for, so a full space costs nothing. The treasury is not tested for funds and may go below
  // zero.
  if (!c || !tradeResourceOk(resource) || !storeAddLoad(city, space_id, resource))
    return 0;
  int32_t price = trade_prices[resource].import_price;
  c->treasury -= price;
  c->ledger_imports_this_year += price;
  return 1;
}

// ============================================================================
// Dockers
// ============================================================================

// The dockers' search: the warehouses in use with road access on the road network, by the score
// the test leaves from 32 (32 when it is no candidate) and the distance.
template <typename Score>
static int32_t tradeDockerSearch(int32_t x, int32_t y, int32_t rome, int32_t network, Score score) {
  trade_best best;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    // A docker can only use warehouses on its own road network, a condition the caravans' search
    // does not have.
    if (!tradeWarehouse(id) || b.has_road_access == 0 || b.rome <= 0 || b.roadnet != network)
      continue;
    int32_t spaces[STORE_WAREHOUSE_SPACES];
    int32_t count = storeWarehouseSpaces(id, spaces);
    best.offer(id, score(id, spaces, count), x, y, rome);
  }
  return best.result();
}

int32_t tradeFindDockerImportWarehouse(int32_t x, int32_t y, int32_t slot, int32_t rome, int32_t network) {
  city_record& c = cityPlayed();
  // Each search starts one resource further, so successive dockers carry different goods. From 5
  // it tries 6, and if 6 and 7 cannot be imported it stops at 8, which stays in the city record as
  // the resource to carry.
  c.docker_import_resource = tradeNextResource(c.docker_import_resource);
  for (int32_t r = 1; r < RESOURCE_COUNT; r++)
    trade_importable[r] = tradeCanImport(city_index, slot, r);
  const int32_t r = tradeRotateTo(c.docker_import_resource, [](int32_t k) { return trade_importable[k] != 0; });
  if (!r)
    return 0;
  return tradeDockerSearch(x, y, rome, network, [r](int32_t id, const int32_t* spaces, int32_t count) {
    const storage_setting& setting = storeSettingOf(id);
    if (tradeRefuses(setting, r) || setting.empty_all)
      return 32;
    // Empty spaces take off 8 and part-filled ones of r 4: three empty and one part-filled leave
    // 32 - 24 - 4 = 4. A warehouse with no room keeps 32 and drops out.
    int32_t score = 32;
    for (int32_t i = 0; i < count; i++) {
      const building& s = buildings[spaces[i]];
      if (s.sub_type == RESOURCE_NONE)
        score -= 8;
      else if (s.sub_type == r && s.goods < STORE_SPACE_LOADS)
        score -= 4;
    }
    return score;
  });
}

int tradeDockerUnload(int32_t warehouse_id, int32_t resource, int32_t slot) {
  // The id is first resolved to the main building, since the spaces are listed from there.
  int32_t main = storeWarehouseOf(warehouse_id);
  if (!tradeWarehouse(main) || !tradeResourceOk(resource))
    return 0;
  int32_t spaces[STORE_WAREHOUSE_SPACES];
  int32_t count = storeWarehouseSpaces(main, spaces);
  int32_t space = tradeImportSpace(spaces, count, resource);
  if (!space || !tradeAddImportLoad(city_index, space, resource))
    return 0;
  // Counted against the route's yearly limit only once the load is stored and paid for, so a
  // failed unloading uses up nothing.
  tradeCountLoad(slot, resource);
  return 1;
}

int32_t tradeFindDockerExportWarehouse(int32_t x, int32_t y, int32_t slot, int32_t rome, int32_t network) {
  city_record& c = cityPlayed();
  c.docker_export_resource = tradeNextResource(c.docker_export_resource);
  for (int32_t r = 1; r < RESOURCE_COUNT; r++)
    trade_exportable[r] = tradeCanExport(city_index, slot, r);
  const int32_t r = tradeRotateTo(c.docker_export_resource, [](int32_t k) { return trade_exportable[k] != 0; });
  if (!r)
    return 0;
  return tradeDockerSearch(x, y, rome, network, [r](int32_t, const int32_t* spaces, int32_t count) {
    // Each space holding r takes off just 1, whether it has one load or several, so distance
    // weighs far more than stock: three such spaces leave 29.
    int32_t score = 32;
    for (int32_t i = 0; i < count; i++)
      if (buildings[spaces[i]].sub_type == r && buildings[spaces[i]].goods > 0)
        score -= 1;
    return score;
  });
}

int tradeDockerLoad(int32_t warehouse_id, int32_t resource, int32_t slot) {
  int32_t main = storeWarehouseOf(warehouse_id);
  // The sale stands last in the condition because it has effects: it runs only for a valid
  // warehouse and resource, and the route is counted only if it succeeds.
  if (!tradeWarehouse(main) || !tradeResourceOk(resource) || !tradeSellFromWarehouse(city_index, main, resource))
    return 0;
  tradeCountLoad(slot, resource);
  return 1;
}
