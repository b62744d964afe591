// store.h: storage: the special orders of granaries and warehouses, the city's storage
// statistics, the destination choosers of the carts, the load routines that move goods in and
// out, the month-end feeding of the houses and the market's choice of supplier.
//
// The choosers take the walker's tile, the resource, the walker's road distance from the map
// entry (-1 for none) and its road network. They scan building ids 1..1999 and keep the strictly
// smallest score below 10000, so the lowest id wins a tie; they return a building id, 0 for
// none, and leave the tile to walk to in map_query_x and map_query_y.
#pragma once

#include <cstddef>
#include <cstdint>

// Special orders of one granary or warehouse (32 bytes, saved raw).
struct storage_setting {
  uint8_t reserved_0[4];      // +0
  int16_t building_id;        // +4 granary or warehouse owning the slot
  uint8_t reserved_6[2];      // +6
  uint8_t in_use;             // +8 1 for an allocated slot
  uint8_t empty_all;          // +9 1 = send every load away, accept nothing
  uint8_t resource_state[16]; // +10 by resource: storage_order
  uint8_t reserved_26[6];     // +26
};
static_assert(sizeof(storage_setting) == 32);
static_assert(offsetof(storage_setting, building_id) == 4);
static_assert(offsetof(storage_setting, in_use) == 8);
static_assert(offsetof(storage_setting, empty_all) == 9);
static_assert(offsetof(storage_setting, resource_state) == 10);
static_assert(offsetof(storage_setting, reserved_26) == 26);

// ---- storage_order: the values of storage_setting.resource_state ----
enum storage_order : uint8_t {
  STORAGE_ACCEPT = 0,
  STORAGE_REFUSE = 1,
  STORAGE_GET = 2,
};

constexpr int STORAGE_SETTING_COUNT = 200; // slot 0 is never handed out
extern storage_setting storage_settings[STORAGE_SETTING_COUNT];

// ---- resource_type: the goods ----
enum resource_type : int32_t {
  RESOURCE_NONE = 0,
  RESOURCE_WHEAT = 1,
  RESOURCE_VEGETABLES = 2,
  RESOURCE_FRUIT = 3,
  RESOURCE_OLIVES = 4,
  RESOURCE_VINES = 5,
  RESOURCE_MEAT = 6,
  RESOURCE_WINE = 7,
  RESOURCE_OIL = 8,
  RESOURCE_IRON = 9,
  RESOURCE_TIMBER = 10,
  RESOURCE_CLAY = 11,
  RESOURCE_MARBLE = 12,
  RESOURCE_WEAPONS = 13,
  RESOURCE_FURNITURE = 14,
  RESOURCE_POTTERY = 15,
};
constexpr int RESOURCE_COUNT = 16; // 0 none, goods 1..15

constexpr int32_t STORE_SCORE_NONE = 10000;      // the best score a chooser starts from; never wins
constexpr int32_t STORE_SPACE_LOADS = 4;         // loads one warehouse space holds
constexpr int32_t STORE_WAREHOUSE_SPACES = 8;    // spaces of a warehouse
constexpr int32_t STORE_LOAD_UNITS = 100;        // granary units of one cart load
constexpr int32_t STORE_GRANARY_CAPACITY = 2400; // free room of a new granary
constexpr int32_t STORE_GRANARY_TAKE_MAX = 800;  // units a granary cart fetches at most
constexpr int32_t STORE_WORKSHOP_LOADS = 2;      // raw loads delivered to a workshop
constexpr int32_t STORE_GRANARIES_GIVING_MAX = 100;
constexpr int32_t STORE_GRANARIES_LISTED = 98;   // granaries that are listed as giving at most
constexpr int32_t STORE_GRANARY_FOODS = 7;       // food indexes 0..6 of the granary counts

// Granaries and warehouses skipped by the choosers for being staffed below 100 %. The choosers
// only add to it: a walker sets it to 0 before its series of searches and reads it after.
extern int32_t storage_skipped_understaffed;
extern int32_t warehouse_get_resource; // the good storeWarehouseTask chose to fetch
extern int32_t granary_take_resource;  // the food storeGranaryTakeFood took
extern int16_t granaries_giving[STORE_GRANARIES_GIVING_MAX]; // granaries with food to give (tick 8)
extern int32_t granaries_giving_count;
extern int32_t granary_food_giveable[RESOURCE_COUNT]; // food in granaries that do not get it
extern int32_t granaries_accepting[STORE_GRANARY_FOODS]; // by food: granaries that accept it
extern int32_t granaries_getting[STORE_GRANARY_FOODS];   // by food: granaries with a get order

// ============================================================================
// store.cpp: settings, helpers and the warehouses' loads
// ============================================================================

// utilTileDistance between the tiles plus the difference of the road distances from the entry;
// the second term is 0 when d1 is -1.
int32_t storeDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t d1, int32_t d2);
// Staffing of a building in percent of its type's workers.
int32_t storeStaffing(int32_t building_id);
// 1 for the foods a granary keeps (wheat, vegetables, fruit, meat).
int storeIsGranaryFood(int32_t resource);
// Workshop kind 1..5 of a raw material (olives, vines, iron, timber, clay), else 0.
int32_t storeRawKind(int32_t resource);

// The special orders of a granary or warehouse (of a space: its warehouse's). A building without
// a valid slot reads as accepting everything.
const storage_setting& storeSettingOf(int32_t building_id);
// New game: clears all 200 slots.
void storeClearSettings();
// The first slot 1..199 not in use, cleared and marked in use; 0 when every slot is taken.
int32_t storeAllocSettings();
// After loading: every granary and warehouse gets a slot of its own. A slot id out of range, a
// slot not in use or a slot another building already holds is replaced by a new slot.
void storeRelinkSettings();

// Offset added to a resource's image (use 0 space, 1 cart, 2 cart of several loads, 3 icon):
// meat shows as fish while the scenario allows the wharf.
int32_t storeResourceImageOffset(int32_t resource, int32_t use);

// The warehouse (main building) of a warehouse or warehouse space, 0 for anything else.
int32_t storeWarehouseOf(int32_t building_id);
// The spaces of a warehouse in chain order, fewer than eight when the chain is broken; returns
// how many it found.
int32_t storeWarehouseSpaces(int32_t warehouse_id, int32_t spaces[STORE_WAREHOUSE_SPACES]);
// Loads of the resource in the warehouse's spaces (0 when its chain of eight spaces is broken).
int32_t storeWarehouseAmount(int32_t warehouse_id, int32_t resource);
// 0 when a space is empty, 1 when all eight are used with 32 loads, 2 when used with fewer.
int32_t storeWarehouseFullness(int32_t warehouse_id);

// Tick 16 (on city 1 while it is in use): road access of every warehouse and the city's room
// and stock per resource.
void storeRecountWarehouses();
void storeRecountIfDirty();
// One load into the warehouse that holds the building (a space of the resource with room, else
// the first space with room along the chain). 1 done, 0 no room or no warehouse standing there.
int32_t storeAddLoad(int32_t city, int32_t building_id, int32_t resource);
// Spreads n loads over the city's warehouses in turn; returns the loads that found no room.
int32_t storeAddLoads(int32_t city, int32_t resource, int32_t n);
// Takes up to n loads from the city's warehouses in turn; returns the loads taken.
int32_t storeRemoveLoads(int32_t city, int32_t resource, int32_t n);
// Takes up to n loads of the resource from one warehouse; returns how many are still missing.
int32_t storeRemoveFromWarehouse(int32_t city, int32_t warehouse_id, int32_t resource, int32_t n);
// The same for any goods, space by space (the played city).
int32_t storeRemoveAnyFromWarehouse(int32_t warehouse_id, int32_t n);

// ============================================================================
// store_find.cpp: warehouse, workshop and barracks choosers, the warehouse cart's task
// ============================================================================

// The tile a walker heads for at a warehouse (main building): its own tile when a road touches
// it, else a road around its 3x3 block, in map_query_x and map_query_y. 0 when there is none.
int storeWarehouseDoor(int32_t warehouse_id);
// A warehouse space for a load, skipping the source's own warehouse (source 0 for none).
int32_t storeFindWarehouseSpace(int32_t source_id, int32_t x, int32_t y, int32_t resource, int32_t rome,
                                int32_t network);
// The warehouse that holds the resource, by distance from the source, its stock and its orders.
int32_t storeFindWarehouseWith(int32_t source_id, int32_t resource);
// Tick 18 (on city 1 while in use): the workshops' road access, their raw stock and room by kind.
void storeWorkshopStats();
void storeWorkshopStatsIfDirty();
// A workshop of the raw material's kind holding fewer than 2 loads (one already holding a load
// scores 20 more); the ByStock form takes any of them, 10 more per load held.
int32_t storeFindWorkshopForRaw(int32_t x, int32_t y, int32_t resource, int32_t rome, int32_t network);
int32_t storeFindWorkshopForRawByStock(int32_t x, int32_t y, int32_t resource, int32_t rome, int32_t network);
// The city's barracks when it wants weapons and is on the network, else 0.
int32_t storeFindBarracksForWeapons(int32_t x, int32_t y, int32_t resource, int32_t network);
// What the warehouse's cart does next: a resource to deliver, 0 to fetch warehouse_get_resource
// for a get order, or -1 nothing.
int32_t storeWarehouseTask(int32_t warehouse_id);
// A load arriving at a workshop or at the barracks: building.goods + 1. 1 done, 0 when the
// building is not standing (or, for the workshop form, is not a workshop): the cart keeps it.
int32_t storeWorkshopReceive(int32_t workshop_id);
int32_t storeBuildingReceive(int32_t building_id);

// ============================================================================
// store_granary.cpp: granaries and the feeding of the houses
// ============================================================================

// Tick 8: the granaries with more than 100 units of food they do not get, and the food giveable.
void storeListGranariesWithFood();
// Tick 17 and before feeding: the granaries' road access and the city's food statistics.
void storeGranaryStats();
void storeGranaryStatsIfDirty();
// Fill granaries_accepting and granaries_getting by food; 1 when any count is not 0.
int storeCountGranariesAccepting();
int storeCountGranariesGetting();
// A granary with room for the food (force 1: also when the food is kept in warehouses).
int32_t storeFindGranarySpace(int32_t force, int32_t x, int32_t y, int32_t resource, int32_t rome,
                              int32_t network);
// The nearest granary with a get order for the food.
int32_t storeFindGranaryGetting(int32_t x, int32_t y, int32_t resource, int32_t rome, int32_t network);
// The granary the granary's cart fetches from.
int32_t storeFindGranaryToGetFrom(int32_t granary_id);
// Takes the food the destination gets and the source does not (the largest stock) from the
// source: whole loads only, at most 800 units and the destination's free room. Returns the loads;
// the food goes into granary_take_resource.
int32_t storeGranaryTakeFood(int32_t destination_id, int32_t source_id);
// One load of food into the granary (100 units, or its free room when less); count 1 also books
// 100 on the food stored this month. 1 done, 0 refused (no granary standing, no such food, full).
int32_t storeGranaryAdd(int32_t granary_id, int32_t resource, int32_t count);
// Units of the food in the granary, 0 for anything else.
int32_t storeGranaryAmount(int32_t granary_id, int32_t resource);
// Removes up to amount units of the food; the units go back to the free room. Returns the
// amount still missing: a stock not above the amount is taken whole.
int32_t storeGranaryTake(int32_t city, int32_t granary_id, int32_t resource, int32_t amount);
// The same on the played city.
int32_t storeGranaryRemove(int32_t granary_id, int32_t resource, int32_t amount);
// What the granary's cart does next: -1 nothing, 0 fetch food for a get order, or (while
// emptying) the first food held.
int32_t storeGranaryTask(int32_t granary_id);
// Month end: the houses eat their rations from their food stocks.
void storeFeedHouses();

// ============================================================================
// store_market.cpp: markets
// ============================================================================

// The granary or warehouse the market's buyer fetches from, 0 when none; the item to fetch goes
// into the market's market_fetch_item.
int32_t storeMarketChooseSupplier(int32_t market_id);
// The largest of the market's four food stocks, and of its four goods stocks (0 for a building
// that is not a market).
int32_t storeMarketMaxFood(int32_t building_id);
int32_t storeMarketMaxGoods(int32_t building_id);
