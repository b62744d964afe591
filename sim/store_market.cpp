// store_market.cpp: the market's choice of supplier and item for its buyer, and the largest
// stocks its walkers read.
#include "sim/store.h"

#include "engine/util.h"
#include "map/bld.h"
#include "sim/city.h"
#include "sim/scn.h"

// The market's item slots (building.market_stock order) and the resource fetched for each.
enum store_market_item : int32_t {
  MARKET_ITEM_WHEAT = 0,
  MARKET_ITEM_VEGETABLES = 1,
  MARKET_ITEM_FRUIT = 2,
  MARKET_ITEM_MEAT = 3,
  MARKET_ITEM_WINE = 4,
  MARKET_ITEM_OIL = 5,
  MARKET_ITEM_FURNITURE = 6,
  MARKET_ITEM_POTTERY = 7,
};
constexpr int32_t MARKET_ITEMS = 8;
constexpr int32_t MARKET_SUPPLIER_RANGE = 40; // tiles; a supplier this far or further is never used

static const int32_t market_item_resource[MARKET_ITEMS] = {
    RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT,     RESOURCE_MEAT,
    RESOURCE_WINE,  RESOURCE_OIL,        RESOURCE_FURNITURE, RESOURCE_POTTERY,
};

// The order in which items are tested: foods, then pottery, furniture, oil, wine.
static const int32_t market_item_order[MARKET_ITEMS] = {
    MARKET_ITEM_WHEAT,   MARKET_ITEM_VEGETABLES, MARKET_ITEM_FRUIT, MARKET_ITEM_MEAT,
    MARKET_ITEM_POTTERY, MARKET_ITEM_FURNITURE,  MARKET_ITEM_OIL,   MARKET_ITEM_WINE,
};

// The market's demand counters (building.market_demand) and the item each stands for.
static const int32_t market_demand_item[4] = {MARKET_ITEM_POTTERY, MARKET_ITEM_FURNITURE, MARKET_ITEM_OIL, MARKET_ITEM_WINE};

struct store_market_slot {
  int32_t candidates;
  int32_t best_distance;
  int32_t best;
};

int32_t storeMarketChooseSupplier(int32_t market_id) {
  if (!bldIdValid(market_id))
    return 0;
  building& market = buildings[market_id];
  const city_record& city = cityPlayed();
  store_market_slot slots[MARKET_ITEMS];
  for (store_market_slot& slot : slots)
    slot = {0, MARKET_SUPPLIER_RANGE, 0};
  auto offer = [&](int32_t item, int32_t distance, int32_t id) {
    slots[item].candidates++;
    if (distance < slots[item].best_distance) {
      slots[item].best_distance = distance;
      slots[item].best = id;
    }
  };

  // The granaries, then the warehouses, each by rising id from the kept lists of their type
  // rather than all 2,000 records: granaries offer only foods and warehouses only goods, so the
  // order within each kind is the only order that counts.
  const int16_t* ids = nullptr;
  const int32_t granaries = bldListOfType(BUILDING_GRANARY, &ids);
  for (int32_t i = 0; i < granaries; i++) {
    const int32_t id = ids[i];
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_GRANARY)
      continue;
    if (scenario_active.rome_supplies_wheat || !b.has_road_access || b.rome <= 0 || b.roadnet != market.roadnet)
      continue;
    int32_t distance = utilTileDistance(market.x, market.y, b.x, b.y);
    if (distance >= MARKET_SUPPLIER_RANGE)
      continue;
    for (int32_t item = MARKET_ITEM_WHEAT; item <= MARKET_ITEM_MEAT; item++)
      if (storeGranaryAmount(id, market_item_resource[item]) > 0)
        offer(item, distance, id);
  }
  const int32_t warehouses = bldListOfType(BUILDING_WAREHOUSE, &ids);
  for (int32_t i = 0; i < warehouses; i++) {
    const int32_t id = ids[i];
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_WAREHOUSE)
      continue;
    if (!b.has_road_access || b.rome <= 0)
      continue;
    int32_t distance = utilTileDistance(market.x, market.y, b.x, b.y);
    if (distance >= MARKET_SUPPLIER_RANGE)
      continue;
    for (int32_t item = MARKET_ITEM_WINE; item <= MARKET_ITEM_POTTERY; item++) {
      int32_t resource = market_item_resource[item];
      if (!city.resource_stockpiled[resource] && storeWarehouseAmount(id, resource) >= 1)
        offer(item, distance, id);
    }
  }

  for (int32_t k = 0; k < 4; k++) {
    int16_t& demand = market.market_demand[k];
    if (demand > 0)
      demand = static_cast<int16_t>(demand - 1);
    else
      slots[market_demand_item[k]].candidates = 0;
  }

  int any = 0;
  for (const store_market_slot& slot : slots)
    any |= slot.candidates > 0;
  if (!any)
    return 0;

  int32_t chosen = -1;
  for (int32_t item : market_item_order) {
    if (slots[item].candidates > 0 && market.market_stock[item] <= 0) {
      chosen = item;
      break;
    }
  }
  if (chosen < 0) {
    int32_t lowest = 50;
    for (int32_t item : market_item_order) {
      if (slots[item].candidates > 0 && market.market_stock[item] < lowest) {
        lowest = market.market_stock[item];
        chosen = item;
      }
    }
  }
  if (chosen < 0) {
    for (int32_t item = MARKET_ITEM_WHEAT; item <= MARKET_ITEM_MEAT; item++) {
      int32_t limit = item == MARKET_ITEM_WHEAT ? 600 : 400;
      if (slots[item].candidates > 0 && market.market_stock[item] < limit)
        chosen = item;
    }
  }
  if (chosen < 0)
    return 0;
  market.market_fetch_item = static_cast<uint8_t>(chosen);
  return slots[chosen].best;
}

static int32_t storeMarketMax(int32_t building_id, int32_t first) {
  if (!bldIdValid(building_id) || buildings[building_id].type != BUILDING_MARKET)
    return 0;
  const building& b = buildings[building_id];
  int32_t best = 0;
  for (int32_t item = first; item < first + 4; item++)
    if (b.market_stock[item] > best)
      best = b.market_stock[item];
  return best;
}

int32_t storeMarketMaxFood(int32_t building_id) { return storeMarketMax(building_id, MARKET_ITEM_WHEAT); }
int32_t storeMarketMaxGoods(int32_t building_id) { return storeMarketMax(building_id, MARKET_ITEM_WINE); }
