// city.h: the city record: everything the simulation keeps about a city as a whole.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "city records are stored little-endian");

// The 18,068-byte city record, saved byte for byte. Only the fields the map and the buildings
// use so far are named; the rest keep their places as reserved bytes.
struct city_record {
  uint8_t reserved_00000[5];      // +0
  uint8_t reserved_00005;         // +5 copied into every new building record, which never reads it
  uint8_t reserved_00006[9950];   // +6
  int32_t people_lost;            // +9956 people lost with destroyed or collapsed houses
  uint8_t reserved_09960[152];    // +9960
  uint8_t senate_x;               // +10112 tile of the senate (one per city)
  uint8_t senate_y;               // +10113
  int16_t senate_grid_offset;     // +10114 0 when no senate stands
  int32_t senate_building_id;     // +10116
  uint8_t reserved_10120[6772];   // +10120
  int32_t hippodrome_placed;      // +16892 1 while a hippodrome stands
  uint8_t reserved_16896[268];    // +16896
  int16_t nof_docks;              // +17164 docks counted
  int16_t senate_placed;          // +17166 1 while a senate stands
  uint8_t reserved_17168[28];     // +17168
  uint8_t barracks_x;             // +17196 tile of the barracks (one per city)
  uint8_t barracks_y;             // +17197
  int16_t barracks_grid_offset;   // +17198 0 when no barracks stands
  int32_t barracks_building_id;   // +17200
  uint8_t reserved_17204[324];    // +17204
  uint8_t reserved50_x;           // +17528 tile of the single building of type 50
  uint8_t reserved50_y;           // +17529
  int16_t reserved50_grid_offset; // +17530 0 when none stands
  int32_t reserved50_building_id; // +17532
  int32_t reserved50_placed;      // +17536 1 while it stands
  uint8_t reserved_17540[528];    // +17540
};
static_assert(sizeof(city_record) == 18068);
static_assert(offsetof(city_record, reserved_00005) == 5);
static_assert(offsetof(city_record, people_lost) == 9956);
static_assert(offsetof(city_record, senate_x) == 10112);
static_assert(offsetof(city_record, senate_grid_offset) == 10114);
static_assert(offsetof(city_record, senate_building_id) == 10116);
static_assert(offsetof(city_record, hippodrome_placed) == 16892);
static_assert(offsetof(city_record, nof_docks) == 17164);
static_assert(offsetof(city_record, senate_placed) == 17166);
static_assert(offsetof(city_record, barracks_x) == 17196);
static_assert(offsetof(city_record, barracks_grid_offset) == 17198);
static_assert(offsetof(city_record, barracks_building_id) == 17200);
static_assert(offsetof(city_record, reserved50_x) == 17528);
static_assert(offsetof(city_record, reserved50_grid_offset) == 17530);
static_assert(offsetof(city_record, reserved50_building_id) == 17532);
static_assert(offsetof(city_record, reserved50_placed) == 17536);

constexpr int CITY_RECORD_COUNT = 2;
extern city_record city_records[CITY_RECORD_COUNT];
extern int32_t city_index; // the played record: 0 at program start, 1 once a game starts
