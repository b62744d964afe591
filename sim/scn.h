// scn.h: the scenario record, the blank scenario, and the start of a game from a map file.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int SCN_REQUESTS = 20;        // emperor requests per scenario
constexpr int SCN_INVASIONS = 20;       // scheduled invasions
constexpr int SCN_CHANGES = 20;         // demand changes, and price changes
constexpr int SCN_HERD_POINTS = 4;
constexpr int SCN_FISHING_POINTS = 8;
constexpr int SCN_INVASION_POINTS = 8;
constexpr int SCN_ALLOWED_BUILDINGS = 50;
constexpr int SCN_RANDOM_EVENTS = 7;
constexpr int SCN_BRIEF_SIZE = 64;
constexpr int SCN_BRIEF_EDITABLE = 24;  // characters the editor lets the player type
constexpr int SCN_DESCRIPTION_SIZE = 500;
constexpr int SCN_SIZE_CLASSES = 6;
constexpr int SCN_EMPIRES = 40;         // empires of an empire file
constexpr int SCN_ENEMY_SETS = 20;
constexpr int SCN_CLIMATES = 3;
constexpr int SCN_PICTURES = 16;
constexpr int SCN_RANK_MAX = 10;        // highest rank a salary exists for
constexpr int SCN_RESOURCE_MAX = 15;    // goods 1..15, 0 none
constexpr int SCN_REQUEST_RESOURCE_MAX = 17; // goods, 16 denarii, 17 troops
constexpr int SCN_ROUTE_MAX = 19;       // trade routes 0..19
constexpr int SCN_INVASION_TYPE_MAX = 4;
constexpr int SCN_INVASION_ATTACK_MAX = 4;
constexpr int SCN_DIFFICULTIES = 5;

#pragma pack(push, 1)
// A map point: x, y in map coordinates; -1 means none (or the default for the entry and exit).
struct scenario_point {
  int16_t x; // +0
  int16_t y; // +2
};
static_assert(sizeof(scenario_point) == 4);

// Points stored as all x values, then all y values.
template <int N> struct scenario_points {
  int16_t x[N]; // +0
  int16_t y[N]; // +2N
};

// One scenario's settings: 1,720 bytes, little-endian, saved verbatim in map files and saved
// games. Reserved fields are written back as they were read.
struct scenario {
  int16_t start_year;                          // +0x000 first year of play; negative is BC
  int16_t reserved_002;                        // +0x002
  int16_t empire_index;                        // +0x004 empire 0..39 of the empire file
  uint8_t reserved_006[4];                     // +0x006
  int16_t size_class_value;                    // +0x00a 10, 20, 30, 40, 50 or 70 by size class
  int16_t reserved_00c;                        // +0x00c size_class_value again
  int16_t request_year[SCN_REQUESTS];          // +0x00e year offset of each request, 0 none
  int16_t request_resource[SCN_REQUESTS];      // +0x036 resource 1..15, 16 denarii, 17 troops
  int16_t request_amount[SCN_REQUESTS];        // +0x05e
  int16_t request_deadline[SCN_REQUESTS];      // +0x086 years allowed
  int16_t invasion_year[SCN_INVASIONS];        // +0x0ae year offset of each invasion
  int16_t invasion_type[SCN_INVASIONS];        // +0x0d6 0 none, 1..4
  int16_t invasion_amount[SCN_INVASIONS];      // +0x0fe soldiers before the difficulty factor
  int16_t invasion_entry[SCN_INVASIONS];       // +0x126 invasion point 0..7, 8 random
  int16_t invasion_attack[SCN_INVASIONS];      // +0x14e attack kind 0..4
  uint8_t reserved_176[2];                     // +0x176
  int32_t funds;                               // +0x178 starting funds before the difficulty factor
  int16_t enemy_set;                           // +0x17c enemy image set 0..19
  uint8_t reserved_17e[6];                     // +0x17e
  int32_t map_width;                           // +0x184 playable block in tiles
  int32_t map_height;                          // +0x188
  int32_t map_start;                           // +0x18c grid offset of map tile (0, 0)
  int32_t map_row_skip;                        // +0x190 162 - width
  char brief[SCN_BRIEF_SIZE];                  // +0x194 short text, NUL-terminated
  char description[SCN_DESCRIPTION_SIZE];      // +0x1d4 NUL-terminated
  uint8_t reserved_3c8[22];                    // +0x3c8
  uint8_t request_can_comply_shown[SCN_REQUESTS]; // +0x3de the city-can-comply message was posted
  int16_t picture;                             // +0x3f2 picture 0..15 shown with the scenario
  int16_t open_play;                           // +0x3f4 not 0: no win or lose check
  int16_t custom_rank;                         // +0x3f6 governor's rank outside the career
  scenario_points<SCN_HERD_POINTS> herd_points; // +0x3f8
  int16_t demand_change_year[SCN_CHANGES];     // +0x408 year offset, 0 none
  uint8_t demand_change_month[SCN_CHANGES];    // +0x430 drawn at start
  uint8_t demand_change_resource[SCN_CHANGES]; // +0x444
  uint8_t demand_change_route[SCN_CHANGES];    // +0x458 trade route 0..19
  uint8_t demand_change_rise[SCN_CHANGES];     // +0x46c 1 rise, 0 fall
  int16_t price_change_year[SCN_CHANGES];      // +0x480
  uint8_t price_change_month[SCN_CHANGES];     // +0x4a8 drawn at start
  uint8_t price_change_resource[SCN_CHANGES];  // +0x4bc
  uint8_t price_change_amount[SCN_CHANGES];    // +0x4d0
  uint8_t price_change_rise[SCN_CHANGES];      // +0x4e4
  int32_t gladiator_revolt_enabled;            // +0x4f8
  int32_t gladiator_revolt_year_offset;        // +0x4fc
  int32_t dated_event_enabled;                 // +0x500
  int32_t dated_event_year_offset;             // +0x504
  // sea trade cut, land trade cut, wages up, wages down, bad water, mine collapse, clay pit flood
  int32_t random_events[SCN_RANDOM_EVENTS];    // +0x508
  scenario_points<SCN_FISHING_POINTS> fishing_points; // +0x524
  uint8_t request_favour[SCN_REQUESTS];        // +0x544 favour reward of each request
  uint8_t invasion_month[SCN_INVASIONS];       // +0x558 drawn at start
  uint8_t request_month[SCN_REQUESTS];         // +0x56c drawn at start
  uint8_t request_state[SCN_REQUESTS];         // +0x580
  uint8_t request_visible[SCN_REQUESTS];       // +0x594 the request was announced
  uint8_t request_months_left[SCN_REQUESTS];   // +0x5a8
  int32_t rome_supplies_wheat;                 // +0x5bc houses are fed without stored food
  int16_t allowed_buildings[SCN_ALLOWED_BUILDINGS]; // +0x5c0 build-menu entries, 1 = available
  int32_t goal_culture;                        // +0x624 rating goals
  int32_t goal_prosperity;                     // +0x628
  int32_t goal_peace;                          // +0x62c
  int32_t goal_favour;                         // +0x630
  uint8_t goal_enabled[4];                     // +0x634 culture, prosperity, peace, favour
  int32_t time_limit_enabled;                  // +0x638
  int32_t time_limit_years;                    // +0x63c years after the start
  int32_t survival_enabled;                    // +0x640
  int32_t survival_years;                      // +0x644 years after the start
  int32_t earthquake_severity;                 // +0x648 0 none, 1..3
  int32_t earthquake_year_offset;              // +0x64c
  int32_t population_goal_enabled;             // +0x650
  int32_t population_goal;                     // +0x654
  scenario_point earthquake_point;             // +0x658
  scenario_point entry_point;                  // +0x65c -1 default: middle of the right edge
  scenario_point exit_point;                   // +0x660 -1 default: the entry point
  scenario_points<SCN_INVASION_POINTS> invasion_points; // +0x664
  scenario_point river_entry;                  // +0x684
  scenario_point river_exit;                   // +0x688
  int32_t rescue_loan;                         // +0x68c base of the emperor's one-time rescue sum
  int32_t milestone_years[3];                  // +0x690 years for 25, 50, 75 % of the goals
  // image numbers stored when a map file is written: the first native hut, the meeting place
  // (hut + 2), the first native crops; they identify native images when the map is set up
  int32_t image_bases[3];                      // +0x69c
  uint8_t climate;                             // +0x6a8 0..2
  uint8_t flotsam_enabled;                     // +0x6a9 flotsam drifts on the river
  uint8_t reserved_6aa[2];                     // +0x6aa
  int32_t empire_expansion;                    // +0x6ac 1 once future trade cities opened
  int32_t empire_expansion_year_offset;        // +0x6b0
  uint8_t army_route_length;                   // +0x6b4 steps of the legions' route to a battle
  uint8_t enemy_route_length;                  // +0x6b5 steps of the enemy army's route
  uint8_t open_play_text;                      // +0x6b6 text item shown for an open-play scenario
  uint8_t reserved_6b7;                        // +0x6b7
};
#pragma pack(pop)
static_assert(sizeof(scenario) == 1720);

// One size class of the blank scenario.
struct scenario_size {
  int32_t side;       // width and height in tiles
  int32_t start;      // grid offset of map tile (0, 0)
  int32_t row_skip;   // 162 - side
  int16_t class_value; // scenario.size_class_value
};
extern const scenario_size scenario_size_table[SCN_SIZE_CLASSES]; // by size class 0..5

extern scenario scenario_active;  // the scenario being played; saved with the game
extern scenario scenario_edit;    // the scenario of the map file last read, or the editor's
extern char scenario_file_name[65]; // the current scenario file name, without extension
extern int32_t mission_end_year;  // year in which the time limit or survival ends the mission

extern const int32_t difficulty_percent[SCN_DIFFICULTIES]; // start funds by difficulty 0..4
extern const int32_t salary_by_rank[SCN_RANK_MAX + 1];

// The year a number of years after a start year; offsets from files are any 32-bit value, so
// the sum is held to the 32-bit range.
inline int32_t scnYearAfter(int32_t start, int32_t years) {
  int64_t y = (int64_t)start + years;
  return y > INT32_MAX ? INT32_MAX : y < INT32_MIN ? INT32_MIN : (int32_t)y;
}

// ---- scn_blank.cpp ----

// The size class (0..5) of a playable side of 40..160 tiles; -1 when no class has that side.
int scnSizeClassOfSide(int32_t side);
// Fills a scenario with the blank defaults of size class s (0..5; others are taken as 0).
// The brief and description come from game text when it is loaded.
void scnBlankRecord(scenario* s, int size_class);
// Fills scenario_edit with a blank scenario of size class s and prepares an empty map of that
// size in the grids and the map view.
void scnNewBlank(int size_class);

// ---- scn_check.cpp ----

// Checks every value of a scenario read from a file that indexes a table or the grids: the map
// size and offsets, the empire, enemy set, climate, picture and custom rank, and every map point.
// 1 when it can be played; 0 after one log line naming the first bad value.
int scnCheckRecord(const scenario* s);
// Terminates the scenario's texts inside their fields.
void scnTerminateTexts(scenario* s);

// ---- scn_start.cpp ----

// 1 when the scenario's map file can be opened.
int scnFileExists(const char* name);
// Reads the map file named by scenario_file_name into the grids and scenario_edit and rebuilds
// what derives from the terrain. 1 on success; 0 (with a log line) leaves everything unchanged.
int scnLoadMap();
// Starts play on the named scenario (a map file name without extension): loads its map, copies
// scenario_edit into scenario_active and sets the city's start values. 1 on success; 0 when the
// map file cannot be read, with nothing changed.
int scnStart(const char* name);
// Clears all game state, then scnStart. The map file is read and checked first: when it fails,
// 0 is returned and the current game is left as it was.
int scnInitGame(const char* name);
// Starts a game on a blank scenario of size class s, as scnInitGame does for a map file.
void scnInitBlankGame(int size_class);
// Starts a game from the mission and scenario screens. A custom scenario (settings.custom_play
// not 0) starts from the named map file; a career mission (0) loads mission career_mission_id
// from the first mission pack that holds it and scales its treasury by the difficulty. A
// missing or damaged file changes nothing and returns 0. Then the career values come back and
// set the governor's favour, savings, rank and salary (a custom scenario's governor has no
// savings and the scenario's rank), and the tutorial steps by rank. 1 when the game started.
int scnStartMission(const char* name);
// The same on a blank scenario of size class s.
int scnStartBlankMission(int size_class);
// The per-game interface reset: view, random generator, text fields and warnings.
void scnResetSessionUi();
