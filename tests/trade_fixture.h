// trade_fixture.h: the economy's small map with the empire and trade state cleared, trade cities
// set up by hand, the default prices, and the messages the emperor, the events, the empire and
// trade post captured in a list.
#pragma once

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "econ_fixture.h"
#include "editor/ed.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/trade.h"

namespace tradet {

// The messages posted since the last reset: type, first and second parameter.
inline std::vector<std::array<int32_t, 3>> posted;
inline void tradeCapture(int32_t type, int32_t p1, int32_t p2) { posted.push_back({type, p1, p2}); }
// How many messages of the type were posted.
inline int postedCount(int32_t type) {
  int n = 0;
  for (const auto& m : posted)
    n += m[0] == type;
  return n;
}

// Live figures of the type (any type for -1).
inline int figCount(int type = -1) {
  int n = 0;
  for (int id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].state != FIGURE_STATE_FREE && (type < 0 || figures[id].type == type))
      n++;
  return n;
}

// econReset, then no empire, no trade cities, routes, traders, figures or routes, the default
// prices, difficulty 3 (100 %) and the message list empty.
inline void tradeReset() {
  econt::econReset();
  std::memset(empire_objects, 0, sizeof(empire_objects));
  std::memset(empire_cities, 0, sizeof(empire_cities));
  std::memset(route_limits, 0, sizeof(route_limits));
  std::memset(route_traded, 0, sizeof(route_traded));
  std::memset(trade_exportable, 0, sizeof(trade_exportable));
  std::memset(trade_importable, 0, sizeof(trade_importable));
  std::memset(formations, 0, sizeof(formations));
  tradeClearTraders();
  tradeResetPrices();
  no_dock_message_weeks = 0;
  figClearAll();
  figRoutesClear();
  std::memset(map_figure_id, 0, sizeof(map_figure_id));
  editor_mode = 0;
  settings.difficulty = 3;
  game_type = 2;
  career_rank = 0;
  scenario_active.river_entry = {-1, -1};
  scenario_active.river_exit = {-1, -1};
  posted.clear();
  event_message_trace = tradeCapture;
}

// A trade city in slot on the route, selling and buying the goods at the route limit.
inline empire_city& tradeCity(int32_t slot, int32_t route, std::initializer_list<int32_t> sells,
                              std::initializer_list<int32_t> buys, int32_t limit = 40, int open = 1, int sea = 0) {
  empire_city& c = empire_cities[slot];
  c = empire_city{};
  c.in_use = 1;
  c.city_kind = EMPIRE_CITY_TRADE;
  c.route_id = static_cast<uint8_t>(route);
  c.is_open = static_cast<uint8_t>(open);
  c.is_sea_trade = static_cast<int16_t>(sea);
  c.object_index = static_cast<int16_t>(slot);
  c.trader_timer = 4; // as built
  for (int32_t r : sells) {
    c.sells[r] = 1;
    route_limits[route][r] = limit;
  }
  for (int32_t r : buys) {
    c.buys[r] = 1;
    route_limits[route][r] = limit;
  }
  return c;
}

} // namespace tradet
