// qzsim_stock.cpp: the city's goods and food as JSON members of the runner's report: what the
// granaries, warehouses, markets and houses hold, and how the houses ate at the last month end.
#include "sim/qzsim.h"

#include <cstdio>

#include "map/bld.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/store.h"

// Appends a JSON array of count numbers.
static void qzsimAppendArray(std::string* out, const int64_t* values, int count) {
  *out += "[";
  for (int i = 0; i < count; i++) {
    char number[32];
    // Every element but the first brings its own comma, so a count of 0 gives "[]". The longest
    // text is two separator characters plus the 20 of the lowest int64_t, which fits the 32 bytes.
    std::snprintf(number, sizeof(number), "%s%lld", i ? ", " : "", static_cast<long long>(values[i]));
    *out += number;
  }
  *out += "]";
}

// Sums everything in one pass over the buildings, then writes it out. The text starts with a
// comma, so out must already hold an open JSON object with at least one member.
void qzsimStockResults(std::string* out) {
  int64_t granaries[4] = {}, warehouses[RESOURCE_COUNT - 1] = {}, markets[8] = {}, houses[8] = {};
  int64_t hungry = 0, fed = 0;
  static const int32_t foods[4] = {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT};
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    if (b.type == BUILDING_GRANARY) {
      for (int k = 0; k < 4; k++)
        granaries[k] += storeGranaryAmount(id, foods[k]);
    } else if (b.type == BUILDING_WAREHOUSE) {
      // Resource r lands in element r - 1, so the printed array starts with resource 1 and has no
      // entry for 0.
      for (int32_t r = 1; r < RESOURCE_COUNT; r++)
        warehouses[r - 1] += storeWarehouseAmount(id, r);
    } else if (b.type == BUILDING_MARKET) {
      for (int k = 0; k < 8; k++)
        markets[k] += b.market_stock[k];
    } else if (b.house_size != 0) {
      for (int k = 0; k < 8; k++)
        houses[k] += b.inventory[k];
      // An empty house still adds its inventory above but counts as neither fed nor hungry.
      if (b.pop > 0) {
        int32_t needed = modelHouse(b.sub_type).food_types;
        (b.food_kinds_eaten >= needed ? fed : hungry) += 1;
      }
    }
  }
  const city_record& c = cityPlayed();
  *out += ", \"stocks\": {\"granaries\": ";
  qzsimAppendArray(out, granaries, 4);
  *out += ", \"warehouses\": ";
  qzsimAppendArray(out, warehouses, RESOURCE_COUNT - 1);
  *out += ", \"markets\": ";
  qzsimAppendArray(out, markets, 8);
  *out += ", \"houses\": ";
  qzsimAppendArray(out, houses, 8);
  char tail[512];
  // The closing brace ends only the "stocks" object; the caller's object stays open.
  std::snprintf(tail, sizeof(tail),
                ", \"food_stored\": %d, \"food_eaten_last_month\": %d, \"food_stored_last_month\": %d, "
                "\"houses_fed\": %lld, \"houses_hungry\": %lld, \"workforce\": %d, \"workers_employed\": %d, "
                "\"unemployment_percent\": %d}",
                c.food_stored, c.food_eaten_this_month, c.food_stored_last_month, static_cast<long long>(fed),
                static_cast<long long>(hungry), c.workforce, c.workers_employed, c.unemployment_percent);
  *out += tail;
}
