// qzsim_trade.cpp: the headless city runner's trade: the script's commands that set what the city
// imports and exports, open a route and put loads into the warehouses, and the trade report.
#include "sim/qzsim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim/city.h"
#include "sim/emp.h"
#include "sim/fin.h"
#include "sim/store.h"
#include "sim/trade.h"

// The names a script gives the goods, by resource 1..15.
static const char* const qzsim_resource_names[RESOURCE_COUNT] = {
    "",     "wheat",  "vegetables", "fruit",  "olives",  "vines",     "meat",   "wine",
    "oil",  "iron",   "timber",     "clay",   "marble",  "weapons",   "furniture", "pottery",
};

// The resource a word names (a name or a number 1..15), 0 none.
static int32_t qzsimResourceByName(const std::string& word) {
  // Starting at 1 keeps the empty name in element 0 from matching an empty word.
  for (int32_t r = 1; r < RESOURCE_COUNT; r++)
    if (word == qzsim_resource_names[r])
      return r;
  char* end = nullptr;
  errno = 0;
  // The whole word must be digits that strtol accepts: "7" gives 7, while "7x", "0", "16" and an
  // empty word all give 0.
  long v = std::strtol(word.c_str(), &end, 10);
  return errno == 0 && end != word.c_str() && *end == 0 && v > 0 && v < RESOURCE_COUNT ? static_cast<int32_t>(v) : 0;
}

// A whole number low..high, -1 when the word is not one.
static int32_t qzsimNumber(const std::string& word, int32_t low, int32_t high) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  long v = std::strtol(word.c_str(), &end, 10);
  // As -1 means failure, low must not be negative, or a valid result could be taken for an error.
  if (errno != 0 || end == word.c_str() || *end != 0 || v < low || v > high)
    return -1;
  return static_cast<int32_t>(v);
}

// Returns an empty string on success and otherwise the message to show. words must hold at least
// the verb. After an error out may be partly filled, so it should be used only when the result is
// empty.
std::string qzsimParseTrade(const std::vector<std::string>& words, qzsim_trade_command* out) {
  const std::string& verb = words[0];
  *out = {};
  if (verb == "open_route") {
    out->kind = qzsim_trade_command::OPEN_ROUTE;
    // The slot travels in the resource field, which qzsimRunTrade reads back as an index into
    // empire_cities. The size test comes first so that words[1] is read only when it exists.
    if (words.size() != 2 || (out->resource = qzsimNumber(words[1], 1, EMPIRE_CITY_COUNT - 1)) < 0)
      return "open_route takes a trade city slot 1.." + std::to_string(EMPIRE_CITY_COUNT - 1);
    return "";
  }
  if (words.size() < 3)
    return verb + " takes a resource and a value";
  out->resource = qzsimResourceByName(words[1]);
  if (!out->resource)
    return "unknown resource " + words[1];
  if (verb == "stock") {
    out->kind = qzsim_trade_command::STOCK;
    // This bounds the number only; whether the loads fit is found out when qzsimRunTrade stores
    // them.
    if (words.size() != 3 || (out->value = qzsimNumber(words[2], 0, 32 * STORE_WAREHOUSE_SPACES * STORE_SPACE_LOADS)) < 0)
      return "stock takes a resource and a number of loads";
    return "";
  }
  // Any verb other than open_route and stock is parsed as a trade status from here on.
  out->kind = qzsim_trade_command::STATUS;
  const std::string& status = words[2];
  // "none" is a valid 0, so an unknown word needs the separate -1 that the next test looks for.
  out->value = status == "import" ? TRADE_STATUS_IMPORT : status == "export" ? TRADE_STATUS_EXPORT : status == "none" ? 0 : -1;
  if (out->value < 0 || words.size() > 4)
    return "trade takes a resource, import, export or none, and the loads kept back";
  // The fourth word is optional; without it keep stays as the reset at the top left it.
  if (words.size() == 4 && (out->keep = qzsimNumber(words[3], 0, 999)) < 0)
    return "bad number of loads kept back " + words[3];
  return "";
}

// Carries out one parsed command on the played city and returns 1, or 0 when it fails. The indexes
// are used unchecked, so c must come from a successful qzsimParseTrade.
int qzsimRunTrade(const qzsim_trade_command& c, char* error, size_t error_size) {
  city_record& city = cityPlayed();
  switch (c.kind) {
  case qzsim_trade_command::STATUS:
    // Both settings are written each time, so a command without a kept-back number also replaces
    // the earlier one. The parser's limit of 999 keeps the second cast from losing anything.
    city.trade_status[c.resource] = static_cast<int16_t>(c.value);
    city.export_over[c.resource] = static_cast<int16_t>(c.keep);
    return 1;
  case qzsim_trade_command::STOCK: {
    // The result is the number of loads that found no place, and that is what the message reports:
    // if 3 of 10 are left over, it says 3.
    int32_t left = storeAddLoads(city_index, c.resource, c.value);
    if (left > 0) {
      std::snprintf(error, error_size, "the warehouses have no room for %d loads", left);
      return 0;
    }
    return 1;
  }
  case qzsim_trade_command::OPEN_ROUTE: {
    empire_city& e = empire_cities[c.resource];
    // The slot is checked before any money is charged, so a refused command costs nothing.
    if (!e.in_use || e.city_kind != EMPIRE_CITY_TRADE) {
      std::snprintf(error, error_size, "slot %d holds no trade city", c.resource);
      return 0;
    }
    // Opening a route that is already open succeeds without charging again.
    if (!e.is_open) {
      finChargeConstruction(city_index, e.cost_to_open);
      e.is_open = 1;
    }
    return 1;
  }
  }
  return 0;
}

// Appends a JSON array of the values for resources 1..15.
template <typename Value> static void qzsimResourceArray(std::string* out, Value value) {
  *out += "[";
  // value is called once for each resource in ascending order, so element 0 of the array belongs
  // to resource 1.
  for (int32_t r = 1; r < RESOURCE_COUNT; r++)
    *out += (r > 1 ? ", " : "") + std::to_string(value(r));
  *out += "]";
}

void qzsimTradeResults(std::string* out) {
  *out += ", \"trade\": {\"cities\": [";
  // Slots can be skipped below, so the slot number cannot tell whether a comma is due; this flag
  // drops only after a city has been written.
  int first = 1;
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++) {
    const empire_city& e = empire_cities[slot];
    if (!e.in_use || e.city_kind != EMPIRE_CITY_TRADE)
      continue;
    // A route number at or past EMP_ROUTES is reported as route 0, which keeps the two table
    // lookups below from running past the end.
    const int32_t route = e.route_id < EMP_ROUTES ? e.route_id : 0;
    char head[160];
    std::snprintf(head, sizeof(head), "%s{\"slot\": %d, \"route\": %d, \"open\": %d, \"sea\": %d, \"limits\": ",
                  first ? "" : ", ", slot, route, e.is_open, e.is_sea_trade);
    *out += head;
    qzsimResourceArray(out, [&](int32_t r) { return route_limits[route][r]; });
    *out += ", \"traded\": ";
    qzsimResourceArray(out, [&](int32_t r) { return route_traded[route][r]; });
    *out += "}";
    first = 0;
  }
  // The records seen from the city: what the traders took is what it exported.
  *out += "], \"exported\": ";
  // Adds up the whole traders table, without stopping at trader_next.
  qzsimResourceArray(out, [](int32_t r) {
    int32_t sum = 0;
    for (const trader& t : traders)
      sum += t.imported[r];
    return sum;
  });
  *out += ", \"imported\": ";
  qzsimResourceArray(out, [](int32_t r) {
    int32_t sum = 0;
    for (const trader& t : traders)
      sum += t.exported[r];
    return sum;
  });
  const city_record& c = cityPlayed();
  char tail[256];
  // The fixed text takes 151 characters and seven 32-bit numbers at most 77, so 228 of the 256
  // bytes can be used; another member may need a larger buffer. The last brace closes "trade".
  std::snprintf(tail, sizeof(tail),
                ", \"traders\": %d, \"exports_this_year\": %d, \"exports_last_year\": %d, \"imports_this_year\": %d, "
                "\"imports_last_year\": %d, \"land_trade_cities\": %d, \"sea_trade_cities\": %d}",
                trader_next, c.ledger_exports_this_year, c.ledger_exports_last_year, c.ledger_imports_this_year,
                c.ledger_imports_last_year, c.land_trade_cities, c.sea_trade_cities);
  *out += tail;
}
