// event.cpp: the scenario's events: the earthquake, the gladiator revolt and the dated message
// tested every tick, the random events and the demand and price changes of each month end, and
// their set-up at the start of a game.
#include "sim/event.h"

#include "editor/ed.h"
#include "engine/snd.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_terrain.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/city_fire.h"
#include "sim/emp.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim/trade.h"

// Runs the scenario's dated events, random events and demand and price changes. eventInitScenario
// draws the dates and sets the states to 0, so it must come before the ticks; each tick compares
// the current year and month with its date and advances its state, which keeps an event from
// starting twice. The month-end routines change wages, trade, health, route limits and prices in
// place, using months that the two month set-up routines wrote into the scenario. Messages leave
// through eventPostPopup, and in the editor the ticks and month-end routines do nothing.
int32_t quake_state;
int32_t quake_year;
int32_t quake_month;
int32_t quake_steps;
int32_t quake_max_steps;
int32_t quake_step_delay;
int32_t quake_ticks;
event_point quake_branches[EVENT_QUAKE_BRANCHES];
int32_t revolt_state;
int32_t revolt_year;
int32_t revolt_month;
int32_t revolt_end_month;
int32_t dated_event_state;
int32_t dated_event_year;
int32_t dated_event_month;

void (*event_message_trace)(int32_t type, int32_t param1, int32_t param2);

void eventPostPopup(int32_t type, int32_t param1, int32_t param2) {
  if (event_message_trace)
    event_message_trace(type, param1, param2);
  // Raised before the call, so the flag is already set while msgPost handles the message.
  message_popup_wanted = 1;
  msgPost(type, param1, param2);
}

constexpr int32_t SOUND_BUILDING_DESTROYED = 5;

// ============================================================================
// Earthquake
// ============================================================================

// The branch a random value 0..15 moves and its step.
struct quake_step {
  int8_t branch, dx, dy;
};
// Each branch has four of the sixteen entries: two in its own direction, one to either side and
// none backwards. Branch 0 tends up, 1 right, 2 down and 3 left, so the cracks spread away from
// the starting point.
static const quake_step quake_steps_by_random[16] = {
    {0, 0, -1}, {1, 1, 0}, {2, 0, 1}, {3, -1, 0},  // 0..3
    {0, 0, -1}, {0, -1, 0}, {0, 1, 0}, {1, 1, 0},  // 4..7
    {1, 0, -1}, {1, 0, 1}, {2, 0, 1}, {2, -1, 0},  // 8..11
    {2, 1, 0}, {3, -1, 0}, {3, 0, -1}, {3, 0, 1},  // 12..15
};

int eventEarthquakeTileOk(int32_t x, int32_t y) {
  // Tested first, because a point off the map has no valid offset to read terrain at.
  if (!mapInside(x, y))
    return 0;
  return (map_terrain[mapOffset(x, y)] & (TERRAIN_ROCK | TERRAIN_WATER | TERRAIN_ELEVATION)) == 0;
}

// Checks only that the tile is on the map. eventQuakeStep tests the terrain beforehand, while the
// scenario's starting point is cracked whatever its terrain.
void eventEarthquakeCrack(int32_t x, int32_t y) {
  if (!mapInside(x, y))
    return;
  const int32_t g = mapOffset(x, y);
  int32_t b = map_building_id[g];
  // A building already burning is left out, so it is not damaged and turned to ruin again; the
  // block below still removes its record.
  if (bldIdValid(b) && buildings[b].alive == BUILDING_STATE_IN_USE && buildings[b].type != BUILDING_BURNING_RUIN) {
    sndPlayEffect(SOUND_BUILDING_DESTROYED);
    cityDamageAllParts(b, 1);
    bldToRuin(b, 0);
  }
  // The crack takes the tile: whatever record still stands on it goes with it.
  b = map_building_id[g];
  // The number is read again after bldToRuin, so that if the ruin stands under another record,
  // that one is marked deleted.
  if (bldIdValid(b) && buildings[b].alive != BUILDING_STATE_UNUSED)
    buildings[b].alive = BUILDING_STATE_DELETED;
  map_building_id[g] = 0;
  // All old terrain bits go before the crack is set, so nothing of the former tile remains under
  // it.
  map_terrain[g] = 0;
  mapSetCrack(x, y, 1);
  const int32_t w = map_view.map_width - 1, h = map_view.map_height - 1;
  mapUpdateCrackImages(0, 0, w, h);
  mapUpdateRockImages();
  mapUpdateGrassImages(0, 0, w, h);
  // The tile's terrain and building have changed, so the routing grids are rebuilt after the map
  // is final; built earlier, they would still describe the old tile.
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWaterGrid();
  routeBuildWallGrid();
  figCreateExplosion(x, y, 1);
}

// One step of the cracking: a branch chosen by the random value moves one tile when it may.
static void eventQuakeStep() {
  // Only the low four bits choose: a random value of 37 gives 5, which moves branch 0 one tile
  // left.
  const quake_step& s = quake_steps_by_random[random_7bit & 15];
  event_point& p = quake_branches[s.branch];
  int32_t x = p.x + s.dx, y = p.y + s.dy;
  // A step over the edge is pulled back onto it: a head at x = 0 moving left stays on its tile,
  // which is then tested like any other.
  x = x < 0 ? 0 : x >= map_view.map_width ? map_view.map_width - 1 : x;
  y = y < 0 ? 0 : y >= map_view.map_height ? map_view.map_height - 1 : y;
  // A blocked head stays put, yet the step is spent, as eventEarthquakeTick has already counted
  // it.
  if (!eventEarthquakeTileOk(x, y))
    return;
  p.x = x;
  p.y = y;
  eventEarthquakeCrack(x, y);
}

void eventEarthquakeTick() {
  const scenario& s = scenario_active;
  // A coordinate of -1 means the scenario has no earthquake point.
  if (editor_mode || s.earthquake_severity <= 0 || s.earthquake_point.x == -1 || s.earthquake_point.y == -1)
    return;
  if (quake_state == 0) {
    if (year != quake_year || month != quake_month)
      return;
    quake_state = 1;
    quake_steps = 0;
    quake_ticks = 0;
    // The first crack opens in the tick the date is met. The four heads already stand on this
    // point from eventInitScenario.
    eventEarthquakeCrack(s.earthquake_point.x, s.earthquake_point.y);
    eventPostPopup(MESSAGE_EARTHQUAKE, 0, mapOffset(s.earthquake_point.x, s.earthquake_point.y));
  } else if (quake_state == 1) {
    quake_ticks += 1;
    // With a delay of 10, nine ticks return here and the tenth makes a step.
    if (quake_ticks < quake_step_delay)
      return;
    quake_ticks = 0;
    quake_steps += 1;
    // The state ends before the last step is made, so that step still runs and exactly
    // quake_max_steps steps are tried after the first crack.
    if (quake_steps >= quake_max_steps)
      quake_state = 2;
    eventQuakeStep();
  }
}

// ============================================================================
// Gladiator revolt and the dated message
// ============================================================================

void eventGladiatorRevoltTick() {
  if (editor_mode || !scenario_active.gladiator_revolt_enabled || revolt_state >= 2)
    return;
  if (revolt_state == 0) {
    if (year != revolt_year || month != revolt_month)
      return;
    // Looked at only when the revolt falls due; pits that start working later do not bring it
    // back.
    if (count_glad_pit_working == 0) {
      revolt_state = 2; // no gladiators to revolt: called off for good
      return;
    }
    revolt_state = 1;
    eventPostPopup(MESSAGE_GLADIATOR_REVOLT, 0, 0);
  } else if (month == revolt_end_month) {
    revolt_state = 2;
    eventPostPopup(MESSAGE_GLADIATOR_REVOLT_OVER, 0, 0);
  }
}

void eventDatedTick() {
  if (editor_mode || !scenario_active.dated_event_enabled || dated_event_state != 0)
    return;
  if (year != dated_event_year || month != dated_event_month)
    return;
  // The state changes on the first tick of the due month, so the month's other ticks post nothing.
  dated_event_state = 1;
  eventPostPopup(MESSAGE_DATED_EVENT, 0, 0);
}

// ============================================================================
// Random events
// ============================================================================

const uint8_t random_event_table[EVENT_RANDOM_TABLE_SIZE] = {
    0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 3, 0, 0, 0, 0, // 0..15
    0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 6, // 16..31
    0, 0, 2, 0, 0, 0, 7, 0, 5, 0, 0, 7, 0, 0, 0, 0, // 32..47
    0, 7, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, // 48..63
    6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, // 64..79
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 6, 0, 0, // 80..95
    0, 7, 0, 1, 6, 0, 0, 0, 0, 0, 2, 0, 0, 4, 0, 0, // 96..111
    0, 0, 3, 0, 7, 4, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, // 112..127
};

// The scenario's enable of each kind 1..7.
static const int32_t random_event_enable_of_kind[8] = {
    -1,
    RANDOM_ENABLE_WAGES_UP,
    RANDOM_ENABLE_WAGES_DOWN,
    RANDOM_ENABLE_LAND_TRADE_CUT,
    RANDOM_ENABLE_SEA_TRADE_CUT,
    RANDOM_ENABLE_BAD_WATER,
    RANDOM_ENABLE_MINE_COLLAPSE,
    RANDOM_ENABLE_CLAY_PIT_FLOOD,
};

constexpr int32_t EVENT_WAGES_MAX = 45;  // Rome's wages rise no further
constexpr int32_t EVENT_WAGES_MIN = 5;
constexpr int16_t EVENT_TRADE_CUT_WEEKS = 48;
constexpr int32_t EVENT_BAD_WATER_POPULATION = 200;

void eventRandom() {
  if (editor_mode)
    return;
  const int32_t kind = random_event_table[random_7bit & (EVENT_RANDOM_TABLE_SIZE - 1)];
  // The kind is tested before the lookup, since entry 0 of the enable table is -1 and would index
  // in front of random_events.
  if (kind <= 0 || !scenario_active.random_events[random_event_enable_of_kind[kind]])
    return;
  city_record& c = cityPlayed();
  switch (kind) {
  case RANDOM_EVENT_WAGES_UP:
    // The limit is tested before the rise of 1 to 4, so wages of 44 may end at 48, and only then
    // do rises stop.
    if (c.wages_rome < EVENT_WAGES_MAX) {
      // The amount uses the second random value, as random_7bit has already chosen the kind.
      c.wages_rome += (random_b_7bit & 3) + 1;
      eventPostPopup(MESSAGE_WAGES_UP, 0, 0);
    }
    break;
  case RANDOM_EVENT_WAGES_DOWN:
    // Tested before the fall in the same way: 6 may drop to 2, the lowest this event can reach.
    if (c.wages_rome > EVENT_WAGES_MIN) {
      c.wages_rome -= (random_b_7bit & 3) + 1;
      eventPostPopup(MESSAGE_WAGES_DOWN, 0, 0);
    }
    break;
  case RANDOM_EVENT_LAND_TRADE_CUT:
    // Without a city trading by land there is nothing to cut, and no message is posted.
    if (c.land_trade_cities > 0) {
      c.land_trade_cut_weeks = EVENT_TRADE_CUT_WEEKS;
      eventPostPopup(scenario_active.climate == 2 ? MESSAGE_LAND_TRADE_CUT_DESERT : MESSAGE_LAND_TRADE_CUT, 0, 0);
    }
    break;
  case RANDOM_EVENT_SEA_TRADE_CUT:
    if (c.sea_trade_cities > 0) {
      c.sea_trade_cut_weeks = EVENT_TRADE_CUT_WEEKS;
      eventPostPopup(MESSAGE_SEA_TRADE_CUT, 0, 0);
    }
    break;
  case RANDOM_EVENT_BAD_WATER:
    if (c.population > EVENT_BAD_WATER_POPULATION) {
      // A healthier city is hit harder: 90 asks for a change of -50, 70 for -40 and 60 for -25.
      cityChangeHealth(c.health > 80 ? -50 : c.health > 60 ? -40 : -25);
      eventPostPopup(MESSAGE_BAD_WATER, 0, 0);
    }
    break;
  case RANDOM_EVENT_MINE_COLLAPSE:
  case RANDOM_EVENT_CLAY_PIT_FLOOD: {
    const int mine = kind == RANDOM_EVENT_MINE_COLLAPSE;
    int32_t offset = godDestroyFirstOfType(mine ? BUILDING_MINE : BUILDING_CLAY);
    // Offset 0 is taken as nothing destroyed, so no message is posted; otherwise it tells the
    // message where.
    if (offset)
      eventPostPopup(mine ? MESSAGE_MINE_COLLAPSE : MESSAGE_CLAY_PIT_FLOOD, 0, offset);
    break;
  }
  default: break;
  }
}

// ============================================================================
// Demand and price changes
// ============================================================================

// 1 when a change at the year offset and month falls due now.
static int eventChangeDue(int32_t year_offset, int32_t change_month) {
  // A year offset of 0 marks an unused entry. The month must match exactly, so a change whose
  // month has passed is not made up later.
  return year_offset != 0 && year == scnYearAfter(scenario_active.start_year, year_offset) && month == change_month;
}

void eventUpdateDemandChanges() {
  if (editor_mode)
    return;
  const scenario& s = scenario_active;
  for (int i = 0; i < SCN_CHANGES; i++) {
    if (!eventChangeDue(s.demand_change_year[i], s.demand_change_month[i]))
      continue;
    const int32_t route = s.demand_change_route[i], r = s.demand_change_resource[i];
    if (route >= EMP_ROUTES || r <= 0 || r >= RESOURCE_COUNT)
      continue;
    // A reference, so the new value goes straight into the table. Limits move along the ladder 0,
    // 15, 25, 40, one rung per change: a fall takes 25 to 15, a rise takes it to 40. Values
    // between the rungs stay as they are.
    int32_t& limit = route_limits[route][r];
    if (!s.demand_change_rise[i]) {
      if (limit <= 0)
        continue;
      limit = limit == 15 ? 0 : limit == 25 ? 15 : limit == 40 ? 25 : limit;
      // The limit changes on a closed route too; only the message depends on the route being open.
      if (empRouteOpen(route))
        eventPostPopup(limit == 0 ? MESSAGE_DEMAND_ENDS : MESSAGE_DEMAND_FALLS, empCityOfRoute(route), r);
    } else {
      // At the top rung there is nothing to raise, so no message is posted either.
      if (limit >= 40)
        continue;
      limit = limit == 0 ? 15 : limit == 15 ? 25 : limit == 25 ? 40 : limit;
      if (empRouteOpen(route))
        eventPostPopup(MESSAGE_DEMAND_RISES, empCityOfRoute(route), r);
    }
  }
}

constexpr int32_t EVENT_PRICE_FLOOR_IMPORT = 2; // what an import costs once its export price is gone

void eventUpdatePriceChanges() {
  if (editor_mode)
    return;
  const scenario& s = scenario_active;
  for (int i = 0; i < SCN_CHANGES; i++) {
    if (!eventChangeDue(s.price_change_year[i], s.price_change_month[i]))
      continue;
    const int32_t r = s.price_change_resource[i], amount = s.price_change_amount[i];
    if (r <= 0 || r >= RESOURCE_COUNT)
      continue;
    trade_price& p = trade_prices[r];
    if (s.price_change_rise[i]) {
      p.import_price += amount;
      p.export_price += amount;
      eventPostPopup(MESSAGE_PRICE_RISES, amount, r);
    } else if (p.export_price > 0) {
      // Export 10 and import 14 with a fall of 4 become 6 and 10. A fall of 10 or more ends the
      // export price at 0 and sets the import price to 2, so neither goes negative. A resource
      // whose export price is already 0 is passed over without a message.
      if (p.export_price > amount) {
        p.import_price -= amount;
        p.export_price -= amount;
      } else {
        p.import_price = EVENT_PRICE_FLOOR_IMPORT;
        p.export_price = 0;
      }
      // Carries the scenario's amount, even where the floor made the real fall smaller.
      eventPostPopup(MESSAGE_PRICE_FALLS, amount, r);
    }
  }
}

// ============================================================================
// The start of a game
// ============================================================================

void eventInitScenario() {
  const scenario& s = scenario_active;
  // One value serves all the draws, so the dates are tied together. With 37 the earthquake falls
  // in month 7, the revolt in month 4 and the dated message in month 6.
  const int32_t v = random_7bit;
  quake_year = scnYearAfter(s.start_year, s.earthquake_year_offset);
  quake_month = (v & 7) + 2;
  switch (s.earthquake_severity) {
  case 1:
    quake_step_delay = 10;
    // Gives 25 to 56 steps; 37 makes 30, which at a delay of 10 take 300 ticks. Higher severities
    // take more steps with shorter waits.
    quake_max_steps = (v & 31) + 25;
    break;
  case 2:
    quake_step_delay = 8;
    quake_max_steps = (v & 63) + 100;
    break;
  case 3:
    quake_step_delay = 6;
    quake_max_steps = v + 250;
    break;
  default:
    quake_step_delay = 0;
    quake_max_steps = 0;
    break;
  }
  quake_state = 0;
  quake_steps = 0;
  quake_ticks = 0;
  // All four heads start on the same tile and part only through their steps.
  for (event_point& p : quake_branches) {
    p.x = s.earthquake_point.x;
    p.y = s.earthquake_point.y;
  }
  revolt_year = scnYearAfter(s.start_year, s.gladiator_revolt_year_offset);
  revolt_month = (v & 3) + 3;
  // The start lies in months 3 to 6, so the end lies in 6 to 9 of the same year; this lets
  // eventGladiatorRevoltTick compare the month alone.
  revolt_end_month = revolt_month + 3;
  revolt_state = 0;
  dated_event_year = scnYearAfter(s.start_year, s.dated_event_year_offset);
  dated_event_month = (v & 7) + 1;
  dated_event_state = 0;
}

void eventInitDemandMonths() {
  scenario& s = scenario_active;
  for (int i = 0; i < SCN_CHANGES; i++) {
    // Stepped for unused entries too, so the generator advances equally far whatever the scenario
    // fills in.
    utilRandomNext();
    // The month, 2 to 9, is written into the active scenario, where eventChangeDue gets it from
    // its caller.
    if (s.demand_change_year[i] != 0)
      s.demand_change_month[i] = (uint8_t)((random_7bit & 7) + 2);
  }
}

void eventInitPriceMonths() {
  scenario& s = scenario_active;
  for (int i = 0; i < SCN_CHANGES; i++) {
    // Stepped once per entry here too, so each price change draws from its own random value.
    utilRandomNext();
    if (s.price_change_year[i] != 0)
      s.price_change_month[i] = (uint8_t)((random_7bit & 7) + 2);
  }
}
