// event.h: the scenario's events: the dated ones (earthquake, gladiator revolt, dated message),
// the random events, the changes of demand and prices, and the emperor's requests.
#pragma once

#include <cstdint>

struct event_point {
  int32_t x; // +0
  int32_t y; // +4
};

constexpr int EVENT_QUAKE_BRANCHES = 4;
constexpr int EVENT_RANDOM_TABLE_SIZE = 128;

// ---- random_event_kind: the values of random_event_table ----
enum random_event_kind : uint8_t {
  RANDOM_EVENT_NONE = 0,
  RANDOM_EVENT_WAGES_UP = 1,
  RANDOM_EVENT_WAGES_DOWN = 2,
  RANDOM_EVENT_LAND_TRADE_CUT = 3,
  RANDOM_EVENT_SEA_TRADE_CUT = 4,
  RANDOM_EVENT_BAD_WATER = 5,
  RANDOM_EVENT_MINE_COLLAPSE = 6,
  RANDOM_EVENT_CLAY_PIT_FLOOD = 7,
};

// ---- the enables of scenario.random_events, in their order ----
enum random_event_enable : int32_t {
  RANDOM_ENABLE_SEA_TRADE_CUT = 0,
  RANDOM_ENABLE_LAND_TRADE_CUT = 1,
  RANDOM_ENABLE_WAGES_UP = 2,
  RANDOM_ENABLE_WAGES_DOWN = 3,
  RANDOM_ENABLE_BAD_WATER = 4,
  RANDOM_ENABLE_MINE_COLLAPSE = 5,
  RANDOM_ENABLE_CLAY_PIT_FLOOD = 6,
};

// ---- request_state: the values of scenario.request_state ----
enum request_state : uint8_t {
  REQUEST_OPEN = 0,
  REQUEST_OVERDUE = 1,
  REQUEST_SENT = 2,
  REQUEST_SENT_LATE = 3,
  REQUEST_FAILED = 4,
  REQUEST_DONE = 5,
};
constexpr int32_t REQUEST_DENARII = 16; // request resources beyond the goods
constexpr int32_t REQUEST_TROOPS = 17;

extern int32_t quake_state;      // 0 waiting, 1 cracking, 2 over
extern int32_t quake_year;
extern int32_t quake_month;
extern int32_t quake_steps;
extern int32_t quake_max_steps;
extern int32_t quake_step_delay; // ticks between two steps
extern int32_t quake_ticks;
extern event_point quake_branches[EVENT_QUAKE_BRANCHES]; // the four crack heads
extern int32_t revolt_state;     // 0 waiting, 1 running, 2 over
extern int32_t revolt_year;
extern int32_t revolt_month;
extern int32_t revolt_end_month;
extern int32_t dated_event_state; // 1 once posted
extern int32_t dated_event_year;
extern int32_t dated_event_month;

extern const uint8_t random_event_table[EVENT_RANDOM_TABLE_SIZE]; // kind by random_7bit

// When set, every message the emperor, the events, the empire and trade post is handed to it as
// well (for tests).
extern void (*event_message_trace)(int32_t type, int32_t param1, int32_t param2);
// Posts the message as a popup (message_popup_wanted, then msgPost).
void eventPostPopup(int32_t type, int32_t param1, int32_t param2);

// ============================================================================
// event.cpp: the dated events, the random events, demand and price changes
// ============================================================================

// Every tick after the figures (nothing in the editor): the earthquake, the gladiator revolt
// and the dated message.
void eventEarthquakeTick();
void eventGladiatorRevoltTick();
void eventDatedTick();
// A crack at map tile (x, y): what stands there burns, the tile becomes a crack.
void eventEarthquakeCrack(int32_t x, int32_t y);
// 1 when the crack may run onto the tile: none of rock, water and elevation.
int eventEarthquakeTileOk(int32_t x, int32_t y);

// Month end: one random event by random_7bit, when the scenario enables it.
void eventRandom();
// Month end: the demand changes and price changes due this month.
void eventUpdateDemandChanges();
void eventUpdatePriceChanges();

// Scenario start: the earthquake, revolt and dated-message state from scenario_active, drawn
// with the one random value random_7bit.
void eventInitScenario();
// Scenario start: for each of the 20 demand (price) changes, step the random generator; an entry
// with a year gets a month.
void eventInitDemandMonths();
void eventInitPriceMonths();

// ============================================================================
// event_request.cpp: the emperor's requests
// ============================================================================

// Scenario start: for each request with a resource, step the random generator and draw its
// month; its months left are its deadline in months (kept in a byte).
void eventRequestsPickMonths();
// Month end: requests are announced, remind, fall overdue, fail, or arrive with their reward.
void eventUpdateRequests();
// 1 when the city could send request i now: the goods in its warehouses, the denarii in its
// treasury, or the people and weapons for troops.
int eventRequestCanSend(int32_t i);
// The emperor advisor's list entry n: a distant battle first while one is pending (-4 no
// legions, -2 legions marked for the empire, -3 otherwise), then the open announced requests:
// index + 1 when it can be sent now, -1 when not; 0 past the end.
int32_t eventGetOpenRequest(int32_t n);
// Sends request i (open or overdue): the goods, denarii or troops leave the city.
void eventDispatchRequest(int32_t i);
