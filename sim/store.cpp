// store.cpp: the storage settings and the loads held in the city's warehouses.
#include "sim/store.h"

#include <cstring>

#include "sim/city.h"

storage_setting storage_settings[STORAGE_SETTING_COUNT];

int32_t storeAllocSettings() {
  for (int32_t slot = 1; slot < STORAGE_SETTING_COUNT; slot++) {
    if (storage_settings[slot].in_use)
      continue;
    std::memset(&storage_settings[slot], 0, sizeof(storage_setting));
    storage_settings[slot].in_use = 1;
    return slot;
  }
  return 0;
}

// The warehouses' spaces come with the storage; until then the city's stock statistic is the
// store of loads.
int32_t storeRemoveLoads(int32_t city, int32_t resource, int32_t n) {
  if (city < 0 || city >= CITY_RECORD_COUNT || resource <= 0 || resource >= RESOURCE_COUNT || n <= 0)
    return 0;
  int16_t& stock = city_records[city].warehouse_stock[resource];
  int32_t taken = stock < n ? stock : n;
  if (taken < 0)
    taken = 0;
  stock = static_cast<int16_t>(stock - taken);
  return taken;
}

int32_t storeAddLoads(int32_t city, int32_t resource, int32_t n) {
  if (city < 0 || city >= CITY_RECORD_COUNT || resource <= 0 || resource >= RESOURCE_COUNT || n <= 0)
    return n > 0 ? n : 0;
  int16_t& stock = city_records[city].warehouse_stock[resource];
  stock = static_cast<int16_t>(stock + n);
  return 0;
}

int32_t warehouse_get_resource;

int32_t storeWarehouseTask(int32_t warehouse_id) {
  (void)warehouse_id; // the carts' tasks come with storage
  return -1;
}

int32_t storeGranaryTask(int32_t granary_id) {
  (void)granary_id;
  return -1;
}

int32_t storeMarketChooseSupplier(int32_t market_id) {
  (void)market_id;
  return 0;
}
