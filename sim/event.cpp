// event.cpp: the scenario's dated events set up at the start of a game.
#include "sim/event.h"

#include "engine/util.h"
#include "sim/scn.h"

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

// The dated events themselves come with the scenario events; until then nothing happens.
void eventEarthquakeTick() {}
void eventGladiatorRevoltTick() {}
void eventDatedTick() {}

void eventInitScenario() {
  const scenario& s = scenario_active;
  const int32_t v = random_7bit;
  quake_year = scnYearAfter(s.start_year, s.earthquake_year_offset);
  quake_month = (v & 7) + 2;
  switch (s.earthquake_severity) {
  case 1:
    quake_step_delay = 10;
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
  for (event_point& p : quake_branches) {
    p.x = s.earthquake_point.x;
    p.y = s.earthquake_point.y;
  }
  revolt_year = scnYearAfter(s.start_year, s.gladiator_revolt_year_offset);
  revolt_month = (v & 3) + 3;
  revolt_end_month = revolt_month + 3;
  revolt_state = 0;
  dated_event_year = scnYearAfter(s.start_year, s.dated_event_year_offset);
  dated_event_month = (v & 7) + 1;
  dated_event_state = 0;
}

void eventRequestsPickMonths() {
  scenario& s = scenario_active;
  for (int i = 0; i < SCN_REQUESTS; i++) {
    if (s.request_resource[i] == 0)
      continue;
    utilRandomNext();
    s.request_month[i] = (uint8_t)((random_7bit & 7) + 2);
    s.request_months_left[i] = (uint8_t)(s.request_deadline[i] * 12); // kept in a byte
  }
}

void eventInitDemandMonths() {
  scenario& s = scenario_active;
  for (int i = 0; i < SCN_CHANGES; i++) {
    utilRandomNext();
    if (s.demand_change_year[i] != 0)
      s.demand_change_month[i] = (uint8_t)((random_7bit & 7) + 2);
  }
}

void eventInitPriceMonths() {
  scenario& s = scenario_active;
  for (int i = 0; i < SCN_CHANGES; i++) {
    utilRandomNext();
    if (s.price_change_year[i] != 0)
      s.price_change_month[i] = (uint8_t)((random_7bit & 7) + 2);
  }
}

