// mil.cpp: invasions (the warnings along the invasion paths, the monthly arrivals, the launch of
// an army at its entry), the building target lists and the military checks other modules ask.
#include "figures/mil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "editor/ed.h"
#include "engine/log.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/city_fire.h"
#include "sim/emp.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"

// Turns the scenario's list of invasions into armies on the map. Setup gives each listed army a
// chain of warning records taken from the invasion steps on the empire map; the monthly pass
// counts them down, posts messages and, on the due date, lets the step 1 record launch the army.
// Launches share one routine that scales the size, finds an entry tile and fills formations with
// soldiers, returning the tile offset or -1, and callers announce an arrival only for an offset.
// The warnings must be set up, or read from a saved block, before the monthly pass. The remaining
// routines search buildings and figures for other modules.
invasion_warning invasion_warnings[INVASION_WARNING_COUNT];
// The path the next listed army will use, from 1 up to invasion_path_count and then round again.
int32_t invasion_path_next;
// The highest path number found among the empire objects; 0 means that no warnings are built.
int32_t invasion_path_count;
// Number of the latest invasion, running from 1 to INVASION_COUNTER_MAX and then back to 1. It is
// stamped on every formation of the invasion and sent with its message.
int16_t invasion_counter;

// Bounds the steps looked up for each path and also the step accepted from a saved block.
constexpr int32_t INVASION_PATH_STEPS = 7;
// Applied to x and y separately, so the area watched is a square of 25 by 25 tiles around a point.
constexpr int32_t ENEMY_NEAR_TILES = 12;

enum invasion_message : int32_t {
  MESSAGE_UPRISING = 22,
  MESSAGE_ENEMY_ARRIVES = 23,      // enemy kinds 0..4
  MESSAGE_EMPEROR_ARRIVES = 24,
  MESSAGE_WARNING_FAR = 25,
  MESSAGE_WARNING_NEAR = 26,
  MESSAGE_WARNING_CLOSE = 27,
  MESSAGE_ENEMY_ARRIVES_OTHER = 114, // enemy kinds 5..11
  MESSAGE_WAR_GOD_INVASION = 121,
};

// Percentages: an amount of 50 becomes 20 at difficulty 0 and 60 at difficulty 4.
const int32_t invasion_size_by_difficulty[5] = {40, 60, 80, 100, 120};
// Indexed by career mission; 0 means the war god sends nobody in that mission. Difficulty still
// scales the number.
const int32_t invasion_size_by_mission[20] = {0, 0, 0, 0, 0, 3, 3, 3, 0, 6, 6, 6, 6, 6, 9, 9, 9, 9, 9, 9};
// Indexed by the scenario's enemy_set; each value picks a row of invasion_mix.
const int32_t enemy_kind_by_nation[20] = {0, 7, 7, 10, 8, 8, 9, 5, 6, 3, 3, 3, 2, 2, 4, 4, 4, 6, 1, 6};

// One row per enemy kind: shares in percent, the figure type of each part, and the layout. The
// launch works out the second and third shares and gives the first part whatever remains.
const invasion_mix_row invasion_mix[ENEMY_KIND_COUNT] = {
    {{100, 0, 0}, {FIGURE_ENEMY_WARRIOR, 0, 0}, LAYOUT_TRIBE},                                           // 0
    {{40, 60, 0}, {FIGURE_ENEMY_WARRIOR, FIGURE_ENEMY_JAVELIN_THROWER, 0}, LAYOUT_TRIBE},                // 1
    {{50, 50, 0}, {FIGURE_ENEMY_BLADESMAN, FIGURE_ENEMY_AXEMAN, 0}, LAYOUT_TRIBE},                       // 2
    {{80, 20, 0}, {FIGURE_ENEMY_BLADESMAN, FIGURE_ENEMY_HORSEMAN, 0}, LAYOUT_TRIBE},                     // 3
    {{50, 50, 0}, {FIGURE_ENEMY_WARRIOR, FIGURE_ENEMY_HORSE_ARCHER, 0}, LAYOUT_TRIBE},                   // 4
    {{30, 70, 0}, {FIGURE_ENEMY_CLUBMAN, FIGURE_ENEMY_SPEAR_THROWER, 0}, LAYOUT_TIGHT},                  // 5
    {{50, 50, 0}, {FIGURE_ENEMY_CLUBMAN, FIGURE_ENEMY_SPEAR_THROWER, 0}, LAYOUT_NONE},                   // 6
    {{50, 50, 0}, {FIGURE_ENEMY_SWORDSMAN, FIGURE_ENEMY_SPEAR_THROWER, 0}, LAYOUT_NONE},                 // 7
    {{80, 20, 0}, {FIGURE_ENEMY_SWORDSMAN, FIGURE_ENEMY_SPEAR_THROWER, 0}, LAYOUT_NONE},                 // 8
    {{80, 20, 0}, {FIGURE_ENEMY_CLUBMAN, FIGURE_ENEMY_CAMEL, 0}, LAYOUT_COLUMN},                         // 9
    {{90, 10, 0}, {FIGURE_ENEMY_SWORDSMAN, FIGURE_ENEMY_ELEPHANT, 0}, LAYOUT_COLUMN},                    // 10
    {{100, 0, 0}, {FIGURE_IMPERIAL_LEGIONARY, 0, 0}, LAYOUT_TIGHT},                                      // 11
};

// Rows shorter than TARGET_LIST_LENGTH are filled up with zeros by the language.
const int16_t enemy_target_lists[TARGET_LIST_ROWS][TARGET_LIST_LENGTH] = {
    {71, 72, 70, 100, 101, 102, 103, 104, 105},                                                      // food
    {85, 84, 87, 86},                                                                                 // government
    {79, 78, 77, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10},     // people
    {94, 55},                                                                                         // defence
    {79, 78, 77, 29, 28, 27, 26, 25, 85, 84, 32, 33, 98, 65, 66, 67, 68, 69, 87, 86, 30, 31, 47, 52, 46, 48,
     53, 51, 24, 23, 22, 21, 20, 46, 48, 114, 113, 112, 111, 110, 71, 72, 70, 74, 75, 76, 60, 61, 62, 63, 64,
     34, 36, 37, 35, 94, 19, 18, 17, 16, 15, 49, 106, 107, 109, 108, 90, 100, 101, 102, 103, 104, 105, 55, 81,
     91, 92, 14, 13, 12, 11, 10},                                                                     // anything
};
// Position is priority: milPickPriorityTarget prefers the earlier entry and stops at the first 0.
// Types 46 and 48 are listed twice, and only their first place has an effect.
const int16_t general_target_list[TARGET_LIST_LENGTH] = {
    79, 78, 77, 29, 28, 27, 26, 25, 85, 84, 32, 33, 98, 65, 66, 67, 68, 69, 87, 86, 30, 31, 47, 52, 46, 48,
    53, 51, 24, 23, 22, 21, 20, 46, 48, 114, 113, 112, 111, 110, 71, 72, 70, 74, 75, 76, 60, 61, 62, 63, 64,
    34, 36, 37, 35, 94, 19, 18, 17, 16, 15, 49, 106, 107, 109, 108, 90, 100, 101, 102, 103, 104, 105, 55, 81,
    91, 92, 14, 13, 12, 11, 10};

// ============================================================================
// Warnings
// ============================================================================

int32_t milInvasionPathObject(int32_t step) {
  // Looks along the current path, invasion_path_next. The result is the index plus one, so that 0
  // can mean no such step; callers take the one off again.
  for (int32_t i = 0; i < EMP_OBJECTS; i++) {
    const empire_object& o = empire_objects[i];
    if (o.in_use && o.kind == EMPIRE_OBJECT_INVASION_STEP && o.invasion_path == invasion_path_next &&
        o.invasion_step == step)
      return i + 1;
  }
  return 0;
}

void milInvasionWarningsInit() {
  std::memset(invasion_warnings, 0, sizeof(invasion_warnings));
  invasion_path_next = 1;
  // In the editor the table stays empty and the path count is left as it was.
  if (editor_mode)
    return;
  invasion_path_count = 0;
  for (const empire_object& o : empire_objects)
    if (o.in_use && o.kind == EMPIRE_OBJECT_INVASION_STEP && o.invasion_path > invasion_path_count)
      invasion_path_count = o.invasion_path;
  // Without paths the scenario's invasion months are not redrawn either.
  if (invasion_path_count == 0)
    return;
  scenario& s = scenario_active;
  // Slot 0 stays empty: the loops over warnings start at 1, and the saved block check refuses a
  // used slot 0.
  int32_t next_free = 1;
  for (int32_t i = 0; i < SCN_INVASIONS; i++) {
    // Drawn before the type test, so the number of random draws does not depend on which list
    // entries are filled.
    utilRandomNext();
    if (s.invasion_type[i] == INVASION_TYPE_NONE)
      continue;
    // Gives a month from 2 to 9 and writes it into the active scenario, where the due date tests
    // read it.
    s.invasion_month[i] = static_cast<uint8_t>((random_7bit & 7) + 2);
    // Other types, uprisings among them, keep their drawn month but get no warnings and use up no
    // path.
    if (s.invasion_type[i] != INVASION_TYPE_ENEMY_ARMY && s.invasion_type[i] != INVASION_TYPE_IMPERIAL_ARMY)
      continue;
    // Steps missing from the empire map are skipped, and the chain is cut short once the table is
    // full.
    for (int32_t step = 1; step <= INVASION_PATH_STEPS && next_free < INVASION_WARNING_COUNT; step++) {
      int32_t object = milInvasionPathObject(step);
      if (!object)
        continue;
      const empire_object& o = empire_objects[object - 1];
      invasion_warning& w = invasion_warnings[next_free++];
      w.in_use = 1;
      w.announced = 0;
      w.path = o.invasion_path;
      w.step = o.invasion_step;
      w.x = o.x;
      w.y = o.y;
      w.image_id = o.image_id;
      w.invasion_type = s.invasion_type[i];
      // Each step lies a year further ahead. An invasion in year 5, month 4 gives step 3 a value
      // of 60 + 4 - 36 = 28. A value of 0 or less is announced at the first monthly pass.
      w.months_until_due = 12 * s.invasion_year[i] + s.invasion_month[i] - 12 * step;
      w.invasion_index = static_cast<uint8_t>(i);
    }
    // Armies take the paths in turn: with three paths the order is 1, 2, 3, 1.
    invasion_path_next = invasion_path_next >= invasion_path_count ? 1 : invasion_path_next + 1;
  }
}

// True between a warning's announcement and its invasion's due date, when in_use is cleared.
int milInvasionWarningActive() {
  if (editor_mode)
    return 0;
  for (int32_t i = 1; i < INVASION_WARNING_COUNT; i++)
    if (invasion_warnings[i].in_use && invasion_warnings[i].announced)
      return 1;
  return 0;
}

// Optional hook, null until someone sets it, called after each message posted through
// milPostMessage.
void (*mil_message_trace)(int32_t type, int32_t param1, int32_t param2);

void milPostMessage(int32_t type, int32_t param1, int32_t param2, int32_t popup) {
  // Raised before the post, so the flag already stands while msgPost runs.
  if (popup)
    message_popup_wanted = 1;
  msgPost(type, param1, param2);
  if (mil_message_trace)
    mil_message_trace(type, param1, param2);
}

// Posts a message as a popup with the invasion's number and its entry tile.
static void milPopupInvasion(int32_t message, int32_t entry_offset) {
  milPostMessage(message, invasion_counter, entry_offset, 1);
}

// The arrival message of an army of the enemy kind.
static int32_t milArrivalMessage(int32_t enemy_kind) {
  return enemy_kind <= 4 ? MESSAGE_ENEMY_ARRIVES : MESSAGE_ENEMY_ARRIVES_OTHER;
}

// 1 once the scheduled date of list entry i has come.
static int milInvasionDue(int32_t i) {
  const scenario& s = scenario_active;
  // The listed year counts from the scenario's start: start year 100, invasion year 3 and month 6
  // come due in month 6 of year 103.
  return year >= s.start_year + s.invasion_year[i] && month >= s.invasion_month[i];
}

void milInvasionsMonthly() {
  if (editor_mode)
    return;
  const scenario& s = scenario_active;
  for (int32_t n = 1; n < INVASION_WARNING_COUNT; n++) {
    invasion_warning& w = invasion_warnings[n];
    if (!w.in_use)
      continue;
    w.months_until_due = utilAddSaturated(w.months_until_due, -1); // a warning may stand for ever
    // The announced flag keeps the message from repeating each month while the record waits for
    // its date.
    if (w.months_until_due <= 0 && !w.announced) {
      w.announced = 1;
      w.month_announced = static_cast<int16_t>(month);
      w.year_announced = static_cast<int16_t>(year);
      milPostMessage(w.step == 1 ? MESSAGE_WARNING_CLOSE : w.step == 2 ? MESSAGE_WARNING_NEAR : MESSAGE_WARNING_FAR, 0, 0, 0);
    }
    // An index beyond the list falls back to entry 0, so the scenario arrays are never read out of
    // range.
    int32_t i = w.invasion_index < SCN_INVASIONS ? w.invasion_index : 0;
    if (!milInvasionDue(i))
      continue;
    // Freed before the launch, so an invasion that cannot be placed is not tried again next month.
    w.in_use = 0;
    // All steps of one invasion share a due date, but only step 1 brings the army; otherwise every
    // step would launch its own.
    if (w.step != 1)
      continue;
    int32_t imperial = w.invasion_type == INVASION_TYPE_IMPERIAL_ARMY;
    int32_t set = s.enemy_set >= 0 && s.enemy_set < 20 ? s.enemy_set : 0;
    int32_t kind = imperial ? ENEMY_KIND_IMPERIAL : enemy_kind_by_nation[set];
    int32_t entry = milInvasionStart(kind, s.invasion_amount[i], s.invasion_entry[i], s.invasion_attack[i], i);
    // Offset 0 is a valid tile, so success is tested as not negative.
    if (entry >= 0)
      milPopupInvasion(imperial ? MESSAGE_EMPEROR_ARRIVES : milArrivalMessage(kind), entry);
  }
  for (int32_t i = 0; i < SCN_INVASIONS; i++) {
    // Uprisings have no record to clear, so their date must match exactly: with one call a month
    // each starts once.
    if (s.invasion_type[i] != INVASION_TYPE_UPRISING || year != s.start_year + s.invasion_year[i] ||
        month != s.invasion_month[i])
      continue;
    int32_t entry = milInvasionStart(0, s.invasion_amount[i], s.invasion_entry[i], s.invasion_attack[i], i);
    if (entry >= 0)
      milPopupInvasion(MESSAGE_UPRISING, entry);
  }
}

// ============================================================================
// The launch
// ============================================================================

// The entry tile of an invasion into (x, y): the emperor's armies at the map's entry, others at
// an invasion point (the exit point when none is set). 0 when it lies off the map.
static int milInvasionEntry(int32_t enemy_kind, int32_t entry, int32_t* x, int32_t* y) {
  const scenario& s = scenario_active;
  if (enemy_kind == ENEMY_KIND_IMPERIAL) {
    *x = s.entry_point.x;
    *y = s.entry_point.y;
  } else {
    int32_t set = 0;
    for (int32_t i = 0; i < SCN_INVASION_POINTS; i++)
      if (s.invasion_points.x[i] != -1 && s.invasion_points.y[i] != -1)
        set++;
    int32_t start = entry;
    // The mask keeps the draw near the number of points set: up to two give 0 or 1, up to four
    // give 0 to 3, more give 0 to 7. An entry out of range is treated as random.
    if (entry == INVASION_ENTRY_RANDOM || entry < 0 || entry >= SCN_INVASION_POINTS)
      start = random_7bit & (set <= 2 ? 1 : set <= 4 ? 3 : 7);
    *x = *y = -1;
    // Walks on from the start and wraps round until it meets a point that is set, so an unset
    // choice still finds one if any exists.
    for (int32_t tries = 0; tries < SCN_INVASION_POINTS; tries++) {
      int32_t p = (start + tries) % SCN_INVASION_POINTS;
      if (s.invasion_points.x[p] != -1 && s.invasion_points.y[p] != -1) {
        *x = s.invasion_points.x[p];
        *y = s.invasion_points.y[p];
        break;
      }
    }
    if (*x == -1 || *y == -1) {
      *x = s.exit_point.x;
      *y = s.exit_point.y;
    }
  }
  return mapInside(*x, *y);
}

// The direction an invasion faces from the map edge it comes in by.
static int32_t milEntryOrientation(int32_t x, int32_t y) {
  // The order decides corners: at (0, 0) the y test wins and gives 4, not 2. Tiles away from the
  // edges also get 4.
  if (y == 0)
    return 4;
  if (y == map_view.map_height - 1)
    return 0;
  if (x == 0)
    return 2;
  if (x == map_view.map_width - 1)
    return 6;
  return 4;
}

// The formations of one part of n soldiers: 1 up to 16, 2 up to 32, else 3; the first takes
// the remainder.
static int32_t milSplitPart(int32_t n, int32_t sizes[3]) {
  // The sizes always add up to n: 17 splits into 9 and 8, and 40 into 14, 13 and 13.
  if (n <= 0)
    return 0;
  if (n <= 16) {
    sizes[0] = n;
    return 1;
  }
  if (n <= 32) {
    sizes[0] = n - n / 2;
    sizes[1] = n / 2;
    return 2;
  }
  sizes[0] = n - 2 * (n / 3);
  sizes[1] = sizes[2] = n / 3;
  return 3;
}

// Returns the entry tile's offset, or -1 if no formation was created. Refusals on the arguments or
// the entry tile come before any formation is made.
int32_t milInvasionStart(int32_t enemy_kind, int32_t amount, int32_t entry, int32_t attack, int32_t list_index) {
  if (amount <= 0 || enemy_kind < 0 || enemy_kind >= ENEMY_KIND_COUNT)
    return -1;
  // An unknown difficulty counts as the hardest.
  int32_t d = difficulty >= 0 && difficulty < 5 ? difficulty : 4;
  int32_t size = amount * invasion_size_by_difficulty[d] / 100;
  if (size > INVASION_SIZE_MAX)
    size = INVASION_SIZE_MAX;
  // Advanced before the entry is checked, so an invasion refused there still uses up a number.
  invasion_counter = static_cast<int16_t>(invasion_counter >= INVASION_COUNTER_MAX ? 1 : invasion_counter + 1);
  const invasion_mix_row& mix = invasion_mix[enemy_kind];
  int32_t parts[3];
  // Rounding losses go to the first part. A size of 33 for enemy kind 3 gives 6 horsemen and 27
  // bladesmen, whom milSplitPart then divides into 14 and 13.
  parts[1] = size * mix.share[1] / 100;
  parts[2] = size * mix.share[2] / 100;
  parts[0] = size - parts[1] - parts[2];
  int32_t x, y;
  if (!milInvasionEntry(enemy_kind, entry, &x, &y))
    return -1;
  int32_t orientation = milEntryOrientation(x, y);
  int32_t offset = mapOffset(x, y);
  uint16_t t = map_terrain[offset];
  if (t & (TERRAIN_TREE | TERRAIN_ROCK | TERRAIN_ELEVATION))
    return -1;
  // Water is accepted only where a road crosses it.
  if ((t & TERRAIN_WATER) && !(t & TERRAIN_ROAD))
    return -1;
  // Structures on the entry tile do not stop an invasion; they are destroyed before the soldiers
  // are placed there.
  if (t & (TERRAIN_BUILDING | TERRAIN_AQUADUCT | TERRAIN_WALL | TERRAIN_GATEHOUSE))
    cityDestroyTile(x, y, offset);
  // An index outside the tracking slots, including a negative one, goes to the slot shared with
  // the war god's invasions.
  int32_t slot = list_index >= 0 && list_index < ARMY_TRACKING_SLOTS ? list_index : INVASION_LIST_GOD;
  int32_t created = 0;
  for (int32_t p = 0; p < 3; p++) {
    int32_t sizes[3] = {};
    int32_t count = milSplitPart(parts[p], sizes);
    for (int32_t k = 0; k < count; k++) {
      int32_t type = mix.figure_type[p];
      int32_t id = formCreateArmy(type, mix.layout, orientation, x, y);
      // A formation that cannot be made is skipped with its soldiers, and the remaining ones are
      // still tried.
      if (!id)
        continue;
      formation& f = formations[id];
      f.attack_list = static_cast<int16_t>(attack >= 0 && attack <= 4 ? attack : 0);
      f.orientation = static_cast<uint8_t>(orientation);
      f.enemy_kind = static_cast<uint8_t>(enemy_kind);
      f.invasion_slot = static_cast<uint8_t>(slot);
      f.invasion_id = invasion_counter;
      for (int32_t j = 0; j < sizes[k]; j++) {
        int32_t soldier = figCreate(0, type, x, y, orientation);
        // When no more figures can be had, the formation keeps the soldiers it already has and
        // still counts as created.
        if (!soldier)
          break;
        figure& e = figures[soldier];
        e.friendly = 0;
        e.action = FIGURE_ACTION_ENEMY_WAITING;
        // Staggers the soldiers: the first formation gets 10, 20, 30 and so on, and the second
        // starts at 210.
        e.timer = static_cast<int16_t>((20 * created + 1 + j) * 10);
        e.formation = static_cast<int16_t>(id);
        figAssignName(soldier);
        e.ghost = 1;
      }
      created++;
    }
  }
  // An invasion of which not one formation could be made has not come: nothing to announce.
  if (created == 0)
    return -1;
  return offset;
}

// Returns 1 whenever the mission has an invasion listed, even if it could not be placed; only the
// message depends on that.
int milInvasionForMission() {
  int32_t mission = career_mission_id;
  if (mission < 0 || mission >= 20 || invasion_size_by_mission[mission] <= 0)
    return 0;
  int32_t entry = milInvasionStart(0, invasion_size_by_mission[mission], INVASION_ENTRY_RANDOM, 0, INVASION_LIST_GOD);
  if (entry >= 0)
    milPopupInvasion(MESSAGE_WAR_GOD_INVASION, entry);
  return 1;
}

// Difficulty still applies: at 0 only 40 percent of the maximum comes, and above 100 percent the
// launch caps the size again.
void milInvasionLaunchFull() {
  int32_t set = scenario_active.enemy_set >= 0 && scenario_active.enemy_set < 20 ? scenario_active.enemy_set : 0;
  int32_t kind = enemy_kind_by_nation[set];
  int32_t entry = milInvasionStart(kind, INVASION_SIZE_MAX, INVASION_ENTRY_RANDOM, 0, INVASION_LIST_GOD);
  if (entry >= 0)
    milPopupInvasion(milArrivalMessage(kind), entry);
}

// ============================================================================
// Checks and searches
// ============================================================================

int milEnemyNearPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    // Only living figures within the enemy type range count.
    if (f.state != FIGURE_STATE_ALIVE || f.type < FIGURE_ENEMY_FIRST || f.type > FIGURE_ENEMY_LAST)
      continue;
    if (std::abs(f.x - x1) <= ENEMY_NEAR_TILES && std::abs(f.y - y1) <= ENEMY_NEAR_TILES)
      return 1;
    if (std::abs(f.x - x2) <= ENEMY_NEAR_TILES && std::abs(f.y - y2) <= ENEMY_NEAR_TILES)
      return 1;
  }
  return 0;
}

// Gives 0 for an offset off the map and for a tile without a fort or fort ground.
int32_t milFortFormationAt(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t b = map_building_id[grid_offset];
  if (!bldIdValid(b) || (buildings[b].type != BUILDING_FORT && buildings[b].type != BUILDING_FORT_GROUND))
    return 0;
  return buildings[b].formation_id;
}

int32_t milPickPriorityTarget() {
  int32_t best = 0, best_rank = TARGET_LIST_LENGTH;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    // Only ranks better than the best so far are searched, so among buildings of the same type the
    // lowest id is kept.
    for (int32_t r = 0; r < best_rank && general_target_list[r] != 0; r++)
      if (general_target_list[r] == b.type) {
        best = id;
        best_rank = r;
        break;
      }
  }
  if (!best)
    return 0;
  if (buildings[best].type == BUILDING_WAREHOUSE) {
    // Attacked at its first storage space.
    int32_t space = buildings[best].next_part_id;
    if (bldIdValid(space) && buildings[space].type == BUILDING_WAREHOUSE_SPACE)
      best = space;
  }
  // The target's tile is handed back through the map_query pair, which stays untouched when
  // nothing is found.
  map_query_x = buildings[best].x;
  map_query_y = buildings[best].y;
  return best;
}

int32_t milFindMilitaryAcademy(int32_t legion_id) {
  if (!formIdValid(legion_id))
    return 0;
  int32_t fort = formations[legion_id].fort;
  // Distances run from the fort, or from the legion's home point if the fort id is not valid.
  int32_t fx = bldIdValid(fort) ? buildings[fort].x : formations[legion_id].home_x;
  int32_t fy = bldIdValid(fort) ? buildings[fort].y : formations[legion_id].home_y;
  int32_t best = 0, best_distance = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_MIL_ACAD)
      continue;
    // An academy short of its full staff is passed over, however near it is.
    if (b.employees < building_model[BUILDING_MIL_ACAD].laborers)
      continue;
    int32_t distance = utilTileDistance(fx, fy, b.x, b.y);
    // The test for no best yet is needed because best_distance starts at 0, which no distance
    // could beat.
    if (!best || distance < best_distance) {
      best = id;
      best_distance = distance;
    }
  }
  return best;
}

// ============================================================================
// The saved block of the warnings
// ============================================================================

static invasion_warning mil_scratch[INVASION_WARNING_COUNT];

// Returns 0 on purpose, so the checks below can log and refuse in one statement.
static int milWarningBad(int32_t n, const char* field) {
  char text[64];
  std::snprintf(text, sizeof(text), "warning %d, %s", (int)n, field);
  logWrite("ERR:Invasion warnings block refused: ", text);
  return 0;
}

int milCheckWarningsBlock(const uint8_t* data, size_t size) {
  // The size must be settled first, since the copy below reads a full table from data.
  if (!data || size != (size_t)INVASION_WARNING_BLOCK_SIZE) {
    logWrite("ERR:Invasion warnings block has the wrong size ", nullptr, (int32_t)size + 1);
    return 0;
  }
  // Checked in a scratch table, so a refused block leaves the live warnings alone.
  std::memcpy(mil_scratch, data, sizeof(mil_scratch));
  for (int32_t n = 0; n < INVASION_WARNING_COUNT; n++) {
    const invasion_warning& w = mil_scratch[n];
    if (w.in_use > 1 || w.announced > 1)
      return milWarningBad(n, "in use");
    // Slot 0 is never visited by the monthly pass, so a record there would never come due.
    if (n == 0 && w.in_use)
      return milWarningBad(n, "in use");
    if (w.step > INVASION_PATH_STEPS)
      return milWarningBad(n, "step");
    if (w.invasion_type < 0 || w.invasion_type > INVASION_TYPE_DISTANT_BATTLE)
      return milWarningBad(n, "invasion type");
    if (w.invasion_index >= SCN_INVASIONS)
      return milWarningBad(n, "invasion index");
  }
  return 1;
}

// Relies on the check having left its copy in mil_scratch; the live table is replaced only after
// every record has passed.
int milReadWarningsBlock(const uint8_t* data, size_t size) {
  if (!milCheckWarningsBlock(data, size))
    return 0;
  std::memcpy(invasion_warnings, mil_scratch, sizeof(invasion_warnings));
  return 1;
}
