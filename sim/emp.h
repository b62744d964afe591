// emp.h: the empire map: the empire files, the objects of the current empire, the trade cities
// built from them, the empire's expansion, the view's scrolling and the editor's object routines.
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
constexpr int EMP_MAP_WIDTH = 2000;        // the empire picture in pixels
constexpr int EMP_MAP_HEIGHT = 1000;
constexpr int EMP_ROUTES = 20;             // trade routes 0..19
constexpr int EMP_SELLS = 10;              // entries of an object's list of goods sold
constexpr int EMP_BUYS = 8;                // and bought
constexpr int EMP_IMAGE_MAX = 9999;        // highest image number an object may show

// ---- empire_object_kind: the values of empire_object.kind ----
enum empire_object_kind : uint8_t {
  EMPIRE_OBJECT_NONE = 0,
  EMPIRE_OBJECT_CITY = 1,
  EMPIRE_OBJECT_INVASION_STEP = 3, // a step of an invasion path
  EMPIRE_OBJECT_LAND_ROUTE = 4,    // a marker of a land trade route
  EMPIRE_OBJECT_SEA_ROUTE = 5,     // a marker of a sea trade route
  EMPIRE_OBJECT_ARMY_STEP = 6,     // a step of the city's legions on their way to a distant battle
  EMPIRE_OBJECT_ENEMY_STEP = 7,    // a step of the enemy army marching on the battle city
};

// ---- empire_city_kind: the values of city_kind of a city object and a trade city ----
enum empire_city_kind : uint8_t {
  EMPIRE_CITY_NONE = 0,            // a Roman city that does not trade
  EMPIRE_CITY_OURS = 1,            // the player's city; its goods sold are what it can produce
  EMPIRE_CITY_TRADE = 2,
  EMPIRE_CITY_FUTURE_TRADE = 3,    // trades once the empire expands
  EMPIRE_CITY_NO_TRADE = 4,
  EMPIRE_CITY_DISTANT_BATTLE = 5,
  EMPIRE_CITY_VANISHES = 6,        // gone once the empire expands
};
constexpr int EMPIRE_CITY_KIND_MAX = 6;

// One empire's entry of the file header: 32 bytes.
struct empire_header {
  int16_t scroll_x;       // +0 initial scroll x of the empire map
  int16_t scroll_y;       // +2 initial scroll y
  int16_t own_city_flag;  // +4 written by the editor's own-city check; the game does not read it
  uint8_t reserved_06[26]; // +6
};
static_assert(sizeof(empire_header) == 32);
static_assert(offsetof(empire_header, scroll_y) == 2);
static_assert(offsetof(empire_header, own_city_flag) == 4);
static_assert(offsetof(empire_header, reserved_06) == 6);

// One object of the empire map: 64 bytes.
struct empire_object {
  uint8_t kind;               // +0 empire_object_kind
  uint8_t in_use;             // +1 0 free, 1 being placed in the editor, 2 placed
  uint8_t reserved_02[2];     // +2
  int16_t x;                  // +4 position on the map
  int16_t y;                  // +6
  int16_t width;              // +8 of its image
  int16_t height;             // +10
  int16_t image_id;           // +12
  int16_t expanded_image_id;  // +14 image after the empire's expansion
  uint8_t anim_frame;         // +16 the empire screen's animation frame (high bit: backward)
  uint8_t path_step;          // +17 1-based step of a kind 6 or 7 object
  uint8_t reserved_12[2];     // +18
  int16_t expanded_x;         // +20 position after the expansion
  int16_t expanded_y;         // +22
  uint8_t city_kind;          // +24 empire_city_kind
  uint8_t name_id;            // +25 city name, item of text group 21
  uint8_t route_id;           // +26 trade route 0..19
  uint8_t trade_open;         // +27 the route is open
  int16_t trade_cost;         // +28 denarii to open the route
  uint8_t sells[EMP_SELLS];   // +30 resources sold, 0 empty
  uint8_t linked_object;      // +40 route marker: the city object of its route
  uint8_t timer;              // +41 editor countdown
  uint8_t buys[EMP_BUYS];     // +42 resources bought
  uint8_t invasion_path;      // +50 path number of a kind 3 object
  uint8_t invasion_step;      // +51 step along that path
  uint16_t amount_level_masks[3]; // +52 bit r: resource r traded at amount level 3, 2, 1
  uint8_t reserved_3a[6];     // +58
};
static_assert(sizeof(empire_object) == 64);
static_assert(offsetof(empire_object, in_use) == 1);
static_assert(offsetof(empire_object, reserved_02) == 2);
static_assert(offsetof(empire_object, x) == 4);
static_assert(offsetof(empire_object, y) == 6);
static_assert(offsetof(empire_object, width) == 8);
static_assert(offsetof(empire_object, height) == 10);
static_assert(offsetof(empire_object, image_id) == 12);
static_assert(offsetof(empire_object, expanded_image_id) == 14);
static_assert(offsetof(empire_object, anim_frame) == 16);
static_assert(offsetof(empire_object, path_step) == 17);
static_assert(offsetof(empire_object, reserved_12) == 18);
static_assert(offsetof(empire_object, expanded_x) == 20);
static_assert(offsetof(empire_object, expanded_y) == 22);
static_assert(offsetof(empire_object, city_kind) == 24);
static_assert(offsetof(empire_object, name_id) == 25);
static_assert(offsetof(empire_object, route_id) == 26);
static_assert(offsetof(empire_object, trade_open) == 27);
static_assert(offsetof(empire_object, trade_cost) == 28);
static_assert(offsetof(empire_object, sells) == 30);
static_assert(offsetof(empire_object, linked_object) == 40);
static_assert(offsetof(empire_object, timer) == 41);
static_assert(offsetof(empire_object, buys) == 42);
static_assert(offsetof(empire_object, invasion_path) == 50);
static_assert(offsetof(empire_object, invasion_step) == 51);
static_assert(offsetof(empire_object, amount_level_masks) == 52);
static_assert(offsetof(empire_object, reserved_3a) == 58);

// One trade city built from a city object of the empire: 66 bytes, saved as one block.
struct empire_city {
  uint8_t in_use;              // +0 1 for a built entry
  uint8_t reserved_01;         // +1
  uint8_t city_kind;           // +2 empire_city_kind
  uint8_t name_id;             // +3
  uint8_t route_id;            // +4 trade route 0..19
  uint8_t is_open;             // +5 trade is open
  uint8_t buys[16];            // +6 entry r = 1: the city buys resource r (entry 0 unused)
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
static_assert(offsetof(empire_city, reserved_01) == 1);
static_assert(offsetof(empire_city, city_kind) == 2);
static_assert(offsetof(empire_city, name_id) == 3);
static_assert(offsetof(empire_city, route_id) == 4);
static_assert(offsetof(empire_city, is_open) == 5);
static_assert(offsetof(empire_city, buys) == 6);
static_assert(offsetof(empire_city, sells) == 22);
static_assert(offsetof(empire_city, cost_to_open) == 38);
static_assert(offsetof(empire_city, reserved_28) == 40);
static_assert(offsetof(empire_city, trader_timer) == 42);
static_assert(offsetof(empire_city, trader_pending) == 44);
static_assert(offsetof(empire_city, object_index) == 46);
static_assert(offsetof(empire_city, is_sea_trade) == 48);
static_assert(offsetof(empire_city, trader_figure_ids) == 50);
static_assert(offsetof(empire_city, reserved_38) == 56);

constexpr int EMPIRE_CITY_COUNT = 41; // slot 0 is never used
constexpr size_t EMPIRE_CITY_BLOCK_SIZE = EMPIRE_CITY_COUNT * sizeof(empire_city); // 2706 bytes saved

extern empire_header empire_headers[EMP_EMPIRES]; // the header last read
extern empire_object empire_objects[EMP_OBJECTS]; // the current empire, read at every start
extern empire_city empire_cities[EMPIRE_CITY_COUNT]; // the trade cities of the current empire
extern int32_t empire_index;                      // 0..39, from the scenario
extern int32_t empire_scroll_x;                   // empire map scroll position in pixels
extern int32_t empire_scroll_y;
extern int32_t empire_object_count;               // the editor's count of placed objects

// ============================================================================
// emp.cpp: the empire file and the trade cities
// ============================================================================

// Reads the empire file (flag 0 "qz.emp", 1 "qz2.emp"): the header and the objects of empire
// empire_index, checked before anything changes, then the images rebased. A file that cannot be
// read leaves the header as it was and the objects cleared; so does a file of the wrong length or
// with a bad value, after one log line. Returns 1 when the objects were read.
int empLoad(int32_t file_flag);
// Checks the header and the 200 objects of one empire as read from a file: every value that
// indexes a table or places something on the map. 1 when they may be used; 0 after one log
// line naming the first bad object and field.
int empCheckEmpire(const empire_header* header, const empire_object* objects);
// Moves every image of the objects by the difference between the own city's image and the first
// image of the own city's group now.
void empRebaseImages();
// Takes the empire map's scroll position from the header entry of the current empire.
void empTakeHeaderScroll();

// Builds empire_cities from the city objects, with the route limits of their goods.
void empBuildCities();
// city_record.battle_city: the slot of the last trade city of kind 5, 0 when none.
void empFindBattleCity();
// The slot built from the object, 0 when none.
int32_t empCityOfObject(int32_t object);
// 1 when the first object in use of the route is a sea route marker.
int32_t empIsSeaRoute(int32_t route);
// is_open of the first trade city on the route (0 when none), and that city's slot.
int32_t empRouteOpen(int32_t route);
int32_t empCityOfRoute(int32_t route);
// Year end: future trade cities start trading and vanishing cities go, once, in the year the
// scenario names or later.
void empExpand();
// 1 when the resource is among the object's 10 goods sold (8 goods bought).
int empObjectSells(int32_t object, int32_t resource);
int empObjectBuys(int32_t object, int32_t resource);
// Checks a block of empire_cities read from a saved game: kinds, routes, flags, object indexes
// and trader ids. 1 when it may be used; 0 after one log line.
int empCheckCities(const empire_city* cities);

// ============================================================================
// emp_edit.cpp: scrolling and the editor's routines
// ============================================================================

// Moves the view 20 pixels (0 up, then clockwise to 7 up and left; 8 nothing), then clamps.
void empScroll(int32_t direction);
// Keeps the scroll position inside the map, its 16-pixel frame and its 120-pixel lower panel.
void empClampScroll();
// Each city object gets the image of its city kind and that image's size.
void empSetCityImages();
// Editor: makes empire n (0..39) of "qz2.emp" the current one and writes the file back.
void empSelect(int32_t n);
// Editor: writes the header and the current empire's objects into "qz2.emp" (through a
// temporary name). 1 on success.
int empSave();
void empDeleteObject(int32_t n);     // removes object n, moving the following ones down
void empCountObjects();              // empire_object_count: placed objects from the first
void empClearObjectTrade(int32_t n); // empties its goods sold and bought
void empCompactResourceLists(int32_t n); // moves the goods of both lists to their front
void empLinkRouteCity(int32_t n);    // a route marker takes the first city object of its route
void empCopyRouteOpenFlags();        // route markers take the open flag of their city
void empCheckOwnCity();              // exactly one own city, or the unmarked ones lose the kind
void empFillExpandedDefaults();      // objects without an expanded layout take their own
