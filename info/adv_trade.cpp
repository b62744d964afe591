// adv_trade.cpp: the trade advisor's lists of the resources the city can obtain, which the
// special orders of granaries and warehouses list too.
#include "info/adv.h"

#include <cstring>

#include "sim/scn.h"
#include "sim/store.h"
#include "sim/trade.h"

int32_t trade_resource_list[16];
int32_t trade_resource_count;
int32_t food_resource_list[16];
int32_t food_resource_count;

// The allowed-buildings entry of shipyards and wharves: meat then comes from the sea.
constexpr int32_t ALLOWED_WHARF_ENTRY = 37;

static int advResourceObtainable(int32_t r) {
  if (tradeCanObtain(r) || tradeOpenCitySells(r))
    return 1;
  return r == RESOURCE_MEAT && scenario_active.allowed_buildings[ALLOWED_WHARF_ENTRY] != 0;
}

void advBuildResourceLists() {
  std::memset(trade_resource_list, 0, sizeof trade_resource_list);
  std::memset(food_resource_list, 0, sizeof food_resource_list);
  trade_resource_count = food_resource_count = 0;
  for (int32_t r = RESOURCE_WHEAT; r < RESOURCE_COUNT; r++) {
    if (!advResourceObtainable(r))
      continue;
    trade_resource_list[trade_resource_count++] = r;
    if (r == RESOURCE_WHEAT || r == RESOURCE_VEGETABLES || r == RESOURCE_FRUIT || r == RESOURCE_MEAT)
      food_resource_list[food_resource_count++] = r;
  }
}
