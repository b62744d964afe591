// store.h: storage: the special-order settings of granaries and warehouses.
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
  uint8_t resource_state[16]; // +10 by resource: 0 accept, 1 refuse, 2 get
  uint8_t reserved_26[6];     // +26
};
static_assert(sizeof(storage_setting) == 32);
static_assert(offsetof(storage_setting, building_id) == 4);
static_assert(offsetof(storage_setting, in_use) == 8);
static_assert(offsetof(storage_setting, resource_state) == 10);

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

// ---- store.cpp ----

// The first slot 1..199 not in use, cleared and marked in use; 0 when every slot is taken.
int32_t storeAllocSettings();
// Takes up to n loads of the resource out of the city's warehouses; returns the loads taken.
int32_t storeRemoveLoads(int32_t city, int32_t resource, int32_t n);
// Puts up to n loads of the resource into the city's warehouses; returns the loads that found
// no room.
int32_t storeAddLoads(int32_t city, int32_t resource, int32_t n);

// What a warehouse's cart does next: a resource to deliver, 0 to fetch warehouse_get_resource for
// a get order, or -1 nothing.
int32_t storeWarehouseTask(int32_t warehouse_id);
// What a granary's cart does next: -1 nothing, 0 fetch food for a get order, or (emptying) a food
// held.
int32_t storeGranaryTask(int32_t granary_id);
// The granary or warehouse the market's buyer fetches from, 0 when none; the item to fetch goes
// into the market's market_fetch_item.
int32_t storeMarketChooseSupplier(int32_t market_id);
extern int32_t warehouse_get_resource; // the good storeWarehouseTask chose to fetch
