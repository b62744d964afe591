// emp.h: the empire map: the empire files and the objects of the current empire.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int EMP_EMPIRES = 40;            // empires of an empire file
constexpr int EMP_OBJECTS = 200;           // objects of one empire
constexpr int EMP_HEADER_SIZE = 1280;      // 40 header entries of 32 bytes
constexpr int EMP_BLOCK_SIZE = 12800;      // 200 objects of 64 bytes
constexpr int EMP_FILE_SIZE = EMP_HEADER_SIZE + EMP_EMPIRES * EMP_BLOCK_SIZE;
constexpr const char* EMP_FILE_CAREER = "qz.emp";  // career games
constexpr const char* EMP_FILE_CUSTOM = "qz2.emp"; // other scenarios, map files and the editor

// One empire's entry of the file header: 32 bytes.
struct empire_header {
  int16_t scroll_x;       // +0 initial scroll x of the empire map
  int16_t scroll_y;       // +2 initial scroll y
  int16_t own_city_flag;  // +4 written by the editor's own-city check; the game does not read it
  uint8_t reserved_06[26]; // +6
};
static_assert(sizeof(empire_header) == 32);

// One object of the empire map: 64 bytes.
struct empire_object {
  uint8_t kind;               // +0 1 city, 3 invasion step, 4 land route, 5 sea route, 6/7 army steps
  uint8_t in_use;             // +1 nonzero for a used object
  uint8_t reserved_02[2];     // +2
  int16_t x;                  // +4 position on the map
  int16_t y;                  // +6
  int16_t width;              // +8 of its image
  int16_t height;             // +10
  int16_t image_id;           // +12
  int16_t expanded_image_id;  // +14 image after the empire's expansion
  uint8_t reserved_10;        // +16
  uint8_t path_step;          // +17 1-based step of a kind 6 or 7 object
  uint8_t reserved_12[2];     // +18
  int16_t expanded_x;         // +20 position after the expansion
  int16_t expanded_y;         // +22
  uint8_t city_kind;          // +24 0 none, 1 own, 2 trade, 3 future trade, 4 no trade, 5 battle, 6 vanishing
  uint8_t name_id;            // +25 city name, item of text group 21
  uint8_t route_id;           // +26 trade route 0..19
  uint8_t trade_open;         // +27 the route is open
  int16_t trade_cost;         // +28 denarii to open the route
  uint8_t sells[10];          // +30 resources sold, 0 empty
  uint8_t linked_object;      // +40 route marker: the city object of its route
  uint8_t timer;              // +41 editor countdown
  uint8_t buys[8];            // +42 resources bought
  uint8_t invasion_path;      // +50 path number of a kind 3 object
  uint8_t invasion_step;      // +51 step along that path
  uint16_t amount_level_masks[3]; // +52 bit r: resource r traded at amount level 3, 2, 1
  uint8_t reserved_3a[6];     // +58
};
static_assert(sizeof(empire_object) == 64);
static_assert(offsetof(empire_object, x) == 4);
static_assert(offsetof(empire_object, image_id) == 12);
static_assert(offsetof(empire_object, path_step) == 17);
static_assert(offsetof(empire_object, expanded_x) == 20);
static_assert(offsetof(empire_object, city_kind) == 24);
static_assert(offsetof(empire_object, trade_cost) == 28);
static_assert(offsetof(empire_object, sells) == 30);
static_assert(offsetof(empire_object, linked_object) == 40);
static_assert(offsetof(empire_object, buys) == 42);
static_assert(offsetof(empire_object, invasion_path) == 50);
static_assert(offsetof(empire_object, amount_level_masks) == 52);

// One trade city built from a city object of the empire: 66 bytes, saved as one block.
struct empire_city {
  uint8_t in_use;              // +0 1 for a built entry
  uint8_t reserved_01;         // +1
  uint8_t city_kind;           // +2 as empire_object.city_kind
  uint8_t name_id;             // +3
  uint8_t route_id;            // +4 trade route 0..19
  uint8_t is_open;             // +5 trade is open
  uint8_t buys[16];            // +6 entry r = 1: the city buys resource r
  uint8_t sells[16];           // +22 entry r = 1: the city sells resource r
  int16_t cost_to_open;        // +38 denarii
  int16_t reserved_28;         // +40 10 when built; nothing reads it
  int16_t trader_timer;        // +42 weeks to the next trader
  int16_t trader_pending;      // +44 nonzero: no new trader is sent (cleared when its trader is deleted)
  int16_t object_index;        // +46 empire object it was built from
  int16_t is_sea_trade;        // +48 1 = served by ships
  int16_t trader_figure_ids[3]; // +50 its current trader figures
  uint8_t reserved_38[10];     // +56
};
static_assert(sizeof(empire_city) == 66);
static_assert(offsetof(empire_city, city_kind) == 2);
static_assert(offsetof(empire_city, buys) == 6);
static_assert(offsetof(empire_city, sells) == 22);
static_assert(offsetof(empire_city, cost_to_open) == 38);
static_assert(offsetof(empire_city, trader_timer) == 42);
static_assert(offsetof(empire_city, trader_pending) == 44);
static_assert(offsetof(empire_city, object_index) == 46);
static_assert(offsetof(empire_city, is_sea_trade) == 48);
static_assert(offsetof(empire_city, trader_figure_ids) == 50);

constexpr int EMPIRE_CITY_COUNT = 41; // slot 0 is never used

extern empire_header empire_headers[EMP_EMPIRES]; // the header last read
extern empire_object empire_objects[EMP_OBJECTS]; // the current empire, read at every start
extern empire_city empire_cities[EMPIRE_CITY_COUNT]; // the trade cities of the current empire
extern int32_t empire_index;                      // 0..39, from the scenario
extern int32_t empire_scroll_x;                   // empire map scroll position in pixels
extern int32_t empire_scroll_y;

// ---- emp.cpp ----

// Reads the empire file (flag 0 "qz.emp", 1 "qz2.emp"): the header and the objects of empire
// empire_index. A file that cannot be read, or is too short, leaves the header as it was and the
// objects cleared (one log line when it is too short).
void empLoad(int32_t file_flag);
// Takes the empire map's scroll position from the header entry of the current empire.
void empTakeHeaderScroll();
