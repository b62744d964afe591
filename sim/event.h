// event.h: the scenario's dated events (earthquake, gladiator revolt, dated message) and the
// months of its requests, demand changes and price changes.
#pragma once

#include <cstdint>

struct event_point {
  int32_t x; // +0
  int32_t y; // +4
};

constexpr int EVENT_QUAKE_BRANCHES = 4;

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

// ---- event.cpp ----

// Every tick after the figures: the earthquake, the gladiator revolt and the dated message.
void eventEarthquakeTick();
void eventGladiatorRevoltTick();
void eventDatedTick();

// Scenario start: the earthquake, revolt and dated-message state from scenario_active, drawn
// with the one random value random_7bit.
void eventInitScenario();
// Scenario start: for each request with a resource, step the random generator and draw its
// month; its months left are its deadline in months.
void eventRequestsPickMonths();
// Scenario start: for each of the 20 demand (price) changes, step the random generator; an entry
// with a year gets a month.
void eventInitDemandMonths();
void eventInitPriceMonths();

