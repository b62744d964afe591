// scn.h: the scenario record and the scenario being played.
#pragma once

#include <cstddef>
#include <cstdint>

struct scenario_point {
  int16_t x; // -1 not set
  int16_t y;
};

// The 1720-byte scenario record (saved raw with the game). Only the fields the map reads are
// named so far; the others keep their places as reserved bytes.
struct scenario {
  uint8_t reserved_0000[1628];  // +0
  scenario_point entry_point;   // +1628 where people and caravans arrive
  scenario_point exit_point;    // +1632 where they leave
  uint8_t reserved_1636[84];    // +1636
};
static_assert(sizeof(scenario) == 1720);
static_assert(offsetof(scenario, entry_point) == 1628);
static_assert(offsetof(scenario, exit_point) == 1632);

extern scenario scenario_active; // the scenario being played
