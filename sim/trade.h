// trade.h: trade with the cities of the empire.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- trade.cpp ----

// 1 when the city can obtain the resource: for wine, oil, weapons, furniture and pottery when an
// open trade city sells their raw material; otherwise when the city produces it itself.
int tradeCanObtain(int32_t resource);
// As tradeCanObtain, with trade cities whose route is not open yet counted.
int tradeCanObtainAny(int32_t resource);

constexpr int TRADER_COUNT = 100; // trader records, handed out in turn
extern int32_t trader_next;       // the next record to hand out, 0..99
// Gives a new trade caravan or ship its trader record: figure.trader = trader_next, which then
// moves on (wrapping at 100).
void tradeNewTrader(int32_t figure_id);

// What one caravan or ship has done, seen from the trader (48 bytes; saved raw).
struct trader {
  int32_t imports;          // +0 loads the trader took from the city (the city's exports)
  int32_t exports;          // +4 loads the trader delivered to the city (the city's imports)
  uint8_t imported[16];     // +8 loads taken, by resource
  uint8_t exported[16];     // +24 loads delivered, by resource
  int32_t import_value;     // +40 import prices of the loads taken
  int32_t export_value;     // +44 export prices of the loads delivered
};
static_assert(sizeof(trader) == 48);
static_assert(offsetof(trader, exports) == 4);
static_assert(offsetof(trader, imported) == 8);
static_assert(offsetof(trader, exported) == 24);
static_assert(offsetof(trader, import_value) == 40);
static_assert(offsetof(trader, export_value) == 44);
extern trader traders[TRADER_COUNT];

// The loads a trader figure (its figure.trader record) took from the city or delivered to it.
void tradeRecordImport(int32_t figure_id, int32_t resource);
void tradeRecordExport(int32_t figure_id, int32_t resource);

// ---- the warehouses of traders and dockers (least forms: no warehouse trades yet) ----

// The warehouse a trader (caravan or native trader) at (x, y) of trade city slot (0 any) should
// go to; its id with the tile in map_query_x, map_query_y, or 0.
int32_t tradeFindCaravanWarehouse(int32_t trader_figure, int32_t x, int32_t y, int32_t slot, int32_t road_distance);
// 1 when the warehouse holds a load the trader may take.
int tradeWarehouseHasExport(int32_t trader_figure, int32_t city, int32_t warehouse, int32_t slot);
// 1 when the warehouse takes a load the trader may deliver.
int tradeWarehouseTakesImport(int32_t trader_figure, int32_t city, int32_t warehouse, int32_t slot);
// The trader takes one load from the warehouse: the resource, 0 when none.
int32_t tradeCaravanBuy(int32_t city, int32_t warehouse, int32_t slot);
// The warehouse a docker carries an import to, or fetches an export from; its id with the tile
// in map_query_x, map_query_y, or 0.
int32_t tradeFindDockerImportWarehouse(int32_t x, int32_t y, int32_t slot, int32_t road_distance, int32_t road_network);
int32_t tradeFindDockerExportWarehouse(int32_t x, int32_t y, int32_t slot, int32_t road_distance, int32_t road_network);
// A docker puts one load into the warehouse, or takes one from it: 1 done, 0 not possible.
int tradeDockerUnload(int32_t warehouse, int32_t resource, int32_t slot);
int tradeDockerLoad(int32_t warehouse, int32_t resource, int32_t slot);
