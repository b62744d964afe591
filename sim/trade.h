// trade.h: trade with the cities of the empire: prices, the per-route limits and traded loads,
// what may be bought and sold, the records of the caravans and ships, the sending of traders,
// the warehouses caravans and dockers go to and how one load changes hands.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/emp.h"
#include "sim/store.h"

// The prices of one resource: what the city pays for a load it imports and earns for a load it
// exports. 8 bytes; trade_prices is saved raw.
struct trade_price {
  int32_t import_price; // +0
  int32_t export_price; // +4
};
static_assert(sizeof(trade_price) == 8);
static_assert(offsetof(trade_price, export_price) == 4);

// What one caravan or ship has done, seen from the trader: 48 bytes, saved raw.
struct trader {
  int32_t imports;                // +0 loads the trader took from the city (the city's exports)
  int32_t exports;                // +4 loads the trader delivered to the city (the city's imports)
  uint8_t imported[RESOURCE_COUNT]; // +8 per resource, loads taken
  uint8_t exported[RESOURCE_COUNT]; // +24 per resource, loads delivered
  int32_t import_value;           // +40 import prices of the loads taken
  int32_t export_value;           // +44 export prices of the loads delivered
};
static_assert(sizeof(trader) == 48);
static_assert(offsetof(trader, exports) == 4);
static_assert(offsetof(trader, imported) == 8);
static_assert(offsetof(trader, exported) == 24);
static_assert(offsetof(trader, import_value) == 40);
static_assert(offsetof(trader, export_value) == 44);

constexpr int TRADER_COUNT = 100;          // trader records, handed out in turn
constexpr int32_t TRADE_LOADS_MAX = 8;     // loads a caravan takes, and delivers, at most
constexpr int32_t TRADE_SHIP_LOADS = 12;   // loads a ship brings, and takes away, at most
constexpr int32_t TRADE_STATUS_NONE = 0;   // values of city_record.trade_status
constexpr int32_t TRADE_STATUS_IMPORT = 1;
constexpr int32_t TRADE_STATUS_EXPORT = 2;
constexpr int32_t TRADE_NO_DOCK_WEEKS = 384; // passes between two reminders that ships need a dock

extern trade_price trade_prices[RESOURCE_COUNT]; // by resource; changed by scenario events
extern const trade_price trade_default_prices[RESOURCE_COUNT];
extern trader traders[TRADER_COUNT];
extern int32_t trader_next;                      // the next record to hand out, 0..99
// Loads a year allowed (0, 15, 25 or 40) and loads traded this year, by route and resource.
extern int32_t route_limits[EMP_ROUTES][RESOURCE_COUNT];
extern int32_t route_traded[EMP_ROUTES][RESOURCE_COUNT];
// What the last warehouse search found the city may export and import, by resource.
extern int32_t trade_exportable[RESOURCE_COUNT];
extern int32_t trade_importable[RESOURCE_COUNT];
extern int32_t no_dock_message_weeks;            // passes until the no-dock reminder may come again

// ============================================================================
// trade.cpp: what may be traded, the records and the sending of traders
// ============================================================================

// New game: every price from trade_default_prices.
void tradeResetPrices();
// 1 when the city may sell a load of the resource: to the trade city in slot (0 = any) when it
// buys it and its route's limit is not reached; the warehouses hold more than the loads kept
// back; and the player set the resource to export.
int tradeCanExport(int32_t city, int32_t slot, int32_t resource);
// 1 when the city may buy a load: from the trade city in slot (0 = any) when it sells it and its
// route's limit is not reached; the resource is set to import; and the warehouses hold less than
// the city needs of it.
int tradeCanImport(int32_t city, int32_t slot, int32_t resource);
// Whether any open trade city sells (buys) the resource; the same for sellers, open or not.
int tradeOpenCitySells(int32_t resource);
int tradeOpenCityBuys(int32_t resource);
int tradeAnyCitySells(int32_t resource);
// 1 when the city can obtain the resource: for wine, oil, weapons, furniture and pottery when an
// open trade city sells their raw material; otherwise when the city produces it itself.
int tradeCanObtain(int32_t resource);
// As tradeCanObtain, with trade cities whose route is not open yet counted.
int tradeCanObtainAny(int32_t resource);
// The amount level 0..3 of the resource on a city object's route (only for city kinds 2..5;
// others read 0 and are not changed).
int32_t tradeRouteAmountLevel(int32_t object, int32_t resource);
void tradeSetRouteAmountLevel(int32_t object, int32_t resource, int32_t level);
// After an empire is read: a city with levels set keeps them for what it trades only; a city
// with none gets level 2 for everything.
void tradeNormaliseAmountLevels();

// New game: clears the 100 records; trader_next = 0.
void tradeClearTraders();
// Gives a new trade caravan or ship its trader record: figure.trader = trader_next, that record
// cleared, and trader_next moves on (wrapping at 100).
void tradeNewTrader(int32_t figure_id);
// The trader took (delivered) one load of the resource: its record counts it at the import
// (export) price.
void tradeRecordImport(int32_t figure_id, int32_t resource);
void tradeRecordExport(int32_t figure_id, int32_t resource);
// Year end: nothing traded yet this year on the routes of the open trade cities.
void tradeResetTraded();
// Tick 32: counts the open trade cities and sends at most one caravan or ship.
void tradeSpawnTraders();
// The trade level 0..3 of a trade city: the average amount level of what it trades, rounded up.
int32_t tradeCityLevel(int32_t slot);
// One more load traded on the route of the trade city in slot (nothing for slot 0).
void tradeCountLoad(int32_t slot, int32_t resource);

// ============================================================================
// trade_store.cpp: the warehouses of the caravans and dockers, and the loads
// ============================================================================

// The warehouse a caravan at (x, y) of the trade city in slot goes to, by what it may buy and
// sell there and the distance (road distance from the entry, -1 none); 0 when none. The tile
// to walk to goes into map_query_x, map_query_y.
int32_t tradeFindCaravanWarehouse(int32_t figure_id, int32_t x, int32_t y, int32_t slot, int32_t rome);
// 1 when the building is a warehouse holding a load the caravan may buy.
int tradeWarehouseHasExport(int32_t figure_id, int32_t city, int32_t warehouse_id, int32_t slot);
// The caravan takes one load from the warehouse: the city earns its export price. The resource,
// 0 when none.
int32_t tradeCaravanBuy(int32_t city, int32_t warehouse_id, int32_t slot);
// 1 when the warehouse would take a load the caravan may sell (the import rotation moves to it).
int tradeWarehouseTakesImport(int32_t figure_id, int32_t city, int32_t warehouse_id, int32_t slot);
// The caravan delivers one load into the warehouse: the city pays its import price. The
// resource, 0 when none.
int32_t tradeCaravanSell(int32_t city, int32_t warehouse_id, int32_t slot);
// One load of the resource into the warehouse space, paid at the import price and booked on the
// imports line. 1 done, 0 when the space cannot take it.
int tradeAddImportLoad(int32_t city, int32_t space_id, int32_t resource);
// The warehouse a docker takes an import load to (the resource in
// city_record.docker_import_resource), on the road network; 0 when none.
int32_t tradeFindDockerImportWarehouse(int32_t x, int32_t y, int32_t slot, int32_t rome, int32_t network);
// A docker puts the load into the warehouse; 1 done, 0 not a warehouse or no room.
int tradeDockerUnload(int32_t warehouse_id, int32_t resource, int32_t slot);
// The warehouse a docker fetches an export load from (city_record.docker_export_resource); 0 none.
int32_t tradeFindDockerExportWarehouse(int32_t x, int32_t y, int32_t slot, int32_t rome, int32_t network);
// A docker takes a load of the resource from the warehouse; 1 done, 0 none.
int tradeDockerLoad(int32_t warehouse_id, int32_t resource, int32_t slot);
