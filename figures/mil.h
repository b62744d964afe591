// mil.h: invasions with their warnings, distant battles, the building targets of armies,
// rioters and rebels, and the military checks other subsystems ask.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- enemy kinds (formation.enemy_kind) and invasion types (scenario.invasion_type) ----
constexpr int32_t ENEMY_KIND_COUNT = 12;
constexpr int32_t ENEMY_KIND_IMPERIAL = 11; // the emperor's legions

enum invasion_type : int32_t {
  INVASION_TYPE_NONE = 0,
  INVASION_TYPE_UPRISING = 1,
  INVASION_TYPE_ENEMY_ARMY = 2,
  INVASION_TYPE_IMPERIAL_ARMY = 3,
  INVASION_TYPE_DISTANT_BATTLE = 4,
};

constexpr int32_t INVASION_ENTRY_RANDOM = 8;   // scenario.invasion_entry: any invasion point
constexpr int32_t INVASION_LIST_GOD = 23;      // list index of unscheduled invasions
constexpr int32_t INVASION_LIST_EMPEROR = 24;  // list index of the emperor's punishment army
constexpr int32_t INVASION_SIZE_MAX = 150;

// ---- invasion warnings: 32 bytes, saved raw; record 0 is never used ----
struct invasion_warning {
  uint8_t in_use;            // +0  1 while the warning stands
  uint8_t announced;         // +1  1 once its message was posted
  uint8_t path;              // +2  invasion path number
  uint8_t step;              // +3  step 1..7 along the path; the step-1 warning launches
  int16_t x;                 // +4  position on the empire map
  int16_t y;                 // +6
  int16_t image_id;          // +8  image of the path object
  int16_t invasion_type;     // +10 type of the scheduled invasion
  int16_t month_announced;   // +12
  int16_t year_announced;    // +14
  int32_t months_until_due;  // +16 months until it is announced
  uint8_t invasion_index;    // +20 scheduled invasion 0..19
  uint8_t reserved_15[11];   // +21
};
static_assert(sizeof(invasion_warning) == 32);

constexpr int32_t INVASION_WARNING_COUNT = 101;
constexpr int32_t INVASION_WARNING_BLOCK_SIZE = INVASION_WARNING_COUNT * (int32_t)sizeof(invasion_warning); // 3,232
extern invasion_warning invasion_warnings[INVASION_WARNING_COUNT];
extern int32_t invasion_path_next;  // path the next scheduled army takes
extern int32_t invasion_path_count; // highest path number of the empire
constexpr int32_t INVASION_COUNTER_MAX = 32000; // invasion numbers run 1..32000 and start again
extern int16_t invasion_counter;    // number of the last invasion, 1..32000 (0 before the first); saved

// ---- tables ----
extern const int32_t invasion_size_by_difficulty[5];    // percent by difficulty
extern const int32_t invasion_size_by_mission[20];      // the war god's invasion by career mission
extern const int32_t enemy_kind_by_nation[20];          // by scenario.enemy_set
// Per enemy kind: three shares in percent, three figure types, the layout.
struct invasion_mix_row {
  int32_t share[3];
  int32_t figure_type[3];
  int32_t layout;
};
extern const invasion_mix_row invasion_mix[ENEMY_KIND_COUNT];

constexpr int32_t TARGET_LIST_ROWS = 5;
constexpr int32_t TARGET_LIST_LENGTH = 100;
// The building types armies attack by attack list, in priority order; 0 ends a row. Row 4 and
// the general list (rioters, riots, rebels and armies whose list found nothing) are the same.
extern const int16_t enemy_target_lists[TARGET_LIST_ROWS][TARGET_LIST_LENGTH];
extern const int16_t general_target_list[TARGET_LIST_LENGTH];
constexpr int32_t MIL_GENERAL_TARGETS = 82; // the entries of general_target_list before its end

// ============================================================================
// Invasions (mil.cpp)
// ============================================================================

// Posts a message of the military (as a popup when popup is 1). When mil_message_trace is set
// it also sees every such message, for traces in tests.
void milPostMessage(int32_t type, int32_t param1, int32_t param2, int32_t popup);
extern void (*mil_message_trace)(int32_t type, int32_t param1, int32_t param2);

// Scenario start: the warnings of the scheduled armies along the invasion paths.
void milInvasionWarningsInit();
// Month end: warnings move and announce; armies and uprisings arrive.
void milInvasionsMonthly();
// Launches an invasion of the enemy kind: amount before the difficulty factor, entry point 0..7
// or 8 (random), attack list 0..4, list index 0..24. Returns the entry tile's grid offset, or -1
// when nothing was launched.
int32_t milInvasionStart(int32_t enemy_kind, int32_t amount, int32_t entry, int32_t attack, int32_t list_index);
// The war god's invasion sized by the career mission: 1 when the mission has one (message 121
// pops up when it started), else 0.
int milInvasionForMission();
// The hidden combination: a full-size invasion of the scenario's enemy.
void milInvasionLaunchFull();
// 1 when an announced warning stands (0 in the editor).
int milInvasionWarningActive();
// The empire object of kind 3 on the next invasion path at the step, as index + 1; 0 none.
int32_t milInvasionPathObject(int32_t step);
// The same 3,232-byte block check for the invasion warnings of a saved game; the read replaces
// the table only when it passes.
int milCheckWarningsBlock(const uint8_t* data, size_t size);
int milReadWarningsBlock(const uint8_t* data, size_t size);

// ---- checks and searches other subsystems ask ----

// 1 when an enemy soldier in play stands within 12 tiles on both axes of (x1, y1) or of (x2, y2).
int milEnemyNearPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The legion of the fort or fort ground on the tile, 0 otherwise.
int32_t milFortFormationAt(int32_t grid_offset);
// The building in use of the earliest type of general_target_list (first in id order on equal
// rank; a warehouse gives its first storage space), its tile in map_query_x, map_query_y; 0 none.
int32_t milPickPriorityTarget();
// The working military academy nearest the legion's fort, 0 none.
int32_t milFindMilitaryAcademy(int32_t legion_id);

// ============================================================================
// Distant battles (mil_battle.cpp)
// ============================================================================

// Month end, not in the editor: a battle starts, the armies march, the battle is fought, the
// legions come home, the city is recaptured.
void milDistantBattleMonthly();
// The outcome by the two strengths, with the losses of the legions away: 1 won, 0 lost.
int milResolveDistantBattle();
// Number the objects of kind 6 (legions' route) or 7 (enemy's route) into path_step; the count
// becomes the route length of the active scenario (active 1) or the edited one (0).
void milNumberRomanRoute(int32_t active);
void milNumberEnemyRoute(int32_t active);
// city_record.battle_city = the first empire object of a distant-battle city, 0 none.
void milFindBattleCity();
// The battle city's empire_city kind becomes 4 (lost) or 5 again.
void milLoseBattleCity();
void milRestoreBattleCity();

// ============================================================================
// Native buildings, their land and restlessness (mil_native.cpp)
// ============================================================================

// Creates the native huts, meeting places and crops from the native images of a map just read
// (the scenario's stored image bases name them); other building images on tiles without a
// building are cleared. Each hut belongs to its nearest meeting place.
void milNativesInit();
// Weekly (tick 6): native land is laid anew around every hut and meeting place whose calm counter
// stands at 100 (the others' counters rise by one); a building of the city on it makes the
// natives restless for two weeks.
void milNativesUpdate();
