// save_check.cpp: the checks a saved game's scratch image passes before it replaces the game:
// every value that indexes a table or the grids, free route slots included, the range of every
// small value, the calendar and the figures' tile lists; and the free records a load clears.
#include "sim/save_local.h"

#include "engine/log.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/city_fire.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "ui/ui_input.h"
#include "view/view.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace {

// Set by saveCheckScratch before any check runs, so that saveBad can name the file without each
// check passing it along. Only the pointer is kept, so the caller's string has to live until the
// checks are done.
const char* check_file = ""; // the file being checked, for the log line

// One log line: the file, the block and what is wrong with it, with the record or cell.
int saveBad(const char* block, const char* why, int32_t index = -1) {
  // A longer text is cut to LOG_PART_MAX characters by snprintf and never overruns.
  char text[LOG_PART_MAX + 1];
  std::snprintf(text, sizeof(text), "%s, %s %s", check_file, block, why);
  // The index is passed on plus one, which keeps 0 free for a call that has no index: cell 0 goes
  // out as 1, and the default of -1 as 0.
  logWrite("ERR:Saved game refused, bad value in ", text, index >= 0 ? index + 1 : 0);
  // Returns 0, the checks' failure value, so that a check can log and refuse in one statement.
  return 0;
}

// Both ends are included. The parameters are 64 bits wide so that a stored value of any width,
// signed or unsigned, is compared without wrapping.
int inRange(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }

// Reads a little-endian word at any address, aligned or not. Each byte is widened to unsigned
// before its shift, so a top byte of 0x80 or more does not overflow a signed int. FF FF FF FF
// gives 0xFFFFFFFF, which checkSmallValues then casts to -1.
uint32_t scratchWord(const uint8_t* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// The live global is only a key here: its address picks the row and its type the number of bytes,
// while the value returned is the one from the scratch image. The copy is needed because rows can
// lie at unaligned offsets.
template <class T> T scratchValue(const T& live) {
  T v;
  std::memcpy(&v, saveScratch(live), sizeof(T));
  return v;
}

// Checks the clock and the single ids, camera and flag values. They come from their own rows and
// so are absent from save_bounds; a new value of this kind needs either a test here or an entry
// there.
int checkCalendar() {
  // Counted from zero like week and month, so 49 is the last tick and 50 is refused.
  if (!inRange(scratchValue(tick), 0, 49))
    return saveBad("tick", "outside 0..49");
  if (!inRange(scratchValue(week), 0, 15))
    return saveBad("week", "outside 0..15");
  if (!inRange(scratchValue(month), 0, 11))
    return saveBad("month", "outside 0..11");
  // Only one value passes here, not a range.
  if (scratchValue(city_index) != CITY_PLAYED)
    return saveBad("city_index", "is not the played city");
  if (!inRange(scratchValue(last_building), 0, BUILDING_COUNT - 1))
    return saveBad("last_building", "outside the buildings");
  if (!inRange(scratchValue(buildings_ever), 0, BUILDING_COUNT - 1))
    return saveBad("buildings_ever", "outside the buildings");
  if (!inRange(scratchValue(trader_next), 0, TRADER_COUNT - 1))
    return saveBad("trader_next", "outside the traders");
  if (!inRange(scratchValue(map_view.camera_x), 0, SAVE_CAMERA_COLUMNS - 1) ||
      !inRange(scratchValue(map_view.camera_y), 0, SAVE_CAMERA_ROWS - 1))
    return saveBad("camera", "outside the view grid");
  if (!inRange(scratchValue(save_held.population_graph_layout), 0, 5))
    return saveBad("population_graph_layout", "outside 0..5");
  // -1 passes, unlike for the ids above; anything lower, or past the last cell, is refused.
  if (!inRange(scratchValue(entry_flag_offset), -1, MAP_GRID_CELLS - 1) ||
      !inRange(scratchValue(exit_flag_offset), -1, MAP_GRID_CELLS - 1))
    return saveBad("entry or exit flag", "outside the grid");
  return 1;
}

// The small values of a saved game and the range the game keeps each in. A row of several
// values (an array) has each of its elements of width bytes checked. The rows not listed take
// any value: the random registers, the reserved and held words, the version, and the years of
// the scenario's events (sums of the start year and a year offset from the file, held to the
// 32-bit range).
struct save_bound {
  // Compared by address with the data of a table row, so it has to be the start of a whole row. An
  // array name and the address of the array give the same address, so both forms work.
  const void* live; // the row's global
  // Must match the element type of the global, as it sets both the step through the row and how
  // the bytes are read. A width of 4 on an array of bytes would test four values as one.
  int32_t width;    // bytes of one element: 1 (unsigned), 2 or 4 (signed)
  // Both ends are allowed values.
  int64_t low, high;
};

// Record 0 stands for "none", so there can be one building fewer than there are records.
constexpr int64_t SAVE_BUILDINGS_MAX = BUILDING_COUNT - 1; // a count of building records
// For a signed 4-byte value the top can't be exceeded, so this bound in effect refuses only
// negative numbers.
constexpr int64_t SAVE_GROWS = INT32_MAX; // a counter that only grows, stopping or wrapping at the top

// The order is free, since entries are found by address. A row with no entry passes
// checkSmallValues untested, so a new row in save_game_blocks that has limits needs one here,
// unless another check covers it as checkCalendar does for tick, week and month.
const save_bound save_bounds[] = {
    {&settings.career_mission_id, 4, 0, 99}, // as "qz.inf" holds it
    {&year, 4, SIM_YEAR_FIRST, SIM_YEAR_LAST},
    {&total_weeks, 4, 0, SAVE_GROWS},
    {&count_theatre, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_theatre_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_ampitheatre, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_ampitheatre_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_colloseum, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_colloseum_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_hippodrome, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_hippodrome_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_school, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_school_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_library, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_library_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_academy, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_academy_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_barber, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_barber_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_baths, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_baths_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_clinic, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_clinic_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_hospital, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_hospital_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_farm, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_ship, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_comm, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_war, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_love, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_farm, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_ship, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_comm, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_war, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_love, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_oracle, 4, 0, SAVE_BUILDINGS_MAX},
    {&dated_event_month, 4, 0, 11},
    {&empire_scroll_x, 4, 0, EMP_MAP_WIDTH},
    {&empire_scroll_y, 4, 0, EMP_MAP_HEIGHT},
    {industry_total, 4, 0, SAVE_BUILDINGS_MAX},
    {industry_active, 4, 0, SAVE_BUILDINGS_MAX},
    // Prices start at the defaults and move by at most 255 at each of the scenario's changes.
    {trade_prices, 4, 0, 100000},
    {&coverage_theatre, 4, 0, 100},
    {&coverage_ampitheatre, 4, 0, 100},
    {&coverage_colloseum, 4, 0, 100},
    {&coverage_hospital, 4, 0, 100},
    {&coverage_hippodrome, 4, 0, 100},
    {&coverage_god_farm, 4, 0, 100},
    {&coverage_god_ship, 4, 0, 100},
    {&coverage_god_comm, 4, 0, 100},
    {&coverage_god_war, 4, 0, 100},
    {&coverage_god_love, 4, 0, 100},
    {&coverage_oracle, 4, 0, 100},
    {&coverage_school, 4, 0, 100},
    {&coverage_library, 4, 0, 100},
    {&coverage_academy, 4, 0, 100},
    {&quake_month, 4, 0, 11},
    {&quake_state, 4, 0, 2},
    {&quake_steps, 4, 0, 1000},
    {&quake_max_steps, 4, 0, 1000},
    {&quake_step_delay, 4, 0, 100},
    {&quake_ticks, 4, 0, 100},
    {quake_branches, 4, -1, MAP_GRID_SIZE - 1}, // tiles of the map
    {&dated_event_state, 4, 0, 1},
    {&city_message_sequence, 4, 0, SAVE_GROWS},
    {population_milestones, 1, 0, 1},
    {&hazard_totals, 4, 0, SAVE_GROWS},
    {message_cooldowns, 4, 0, 1200}, // months
    {&burning_ruins_count, 4, 0, SAVE_BUILDINGS_MAX},
    {&wind_direction, 4, 0, 7},
    {&figure_serial, 4, 0, SAVE_GROWS},
    {&settings.career_favour, 4, 0, 100},
    {&settings.career_savings, 4, 0, SAVE_GROWS},
    {&settings.career_rank, 4, 0, 99}, // the savings by rank hold 100 ranks
    {&settings.custom_play, 4, 0, 2},
    {&tutorial_first_fire, 4, 0, 1},
    {&tutorial_first_riot, 4, 0, 1},
    {&tutorial_first_collapse, 4, 0, 1},
    {&tutorial_granary_filled, 4, 0, 1},
    {&tutorial_population_250, 4, 0, 1},
    {&tutorial_goal_reached, 4, 0, 1},
    {&tutorial_population_450, 4, 0, 1},
    {&tutorial_goods_stored, 4, 0, 1},
    {&count_mil_acad, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_mil_acad_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_barracks, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_barracks_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&army_formations_alive, 4, 0, FORMATION_COUNT - 1},
    {&army_soldiers_alive, 4, 0, FIGURE_COUNT - 1},
    {&legion_formations_alive, 4, 0, FORMATION_COUNT - 1},
    {&legion_strength, 4, 0, 2 * (FIGURE_COUNT - 1)}, // legionaries count 1.5 times
    {&count_art_pit, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_art_pit_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_glad_pit, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_glad_pit_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_lion_pit, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_lion_pit_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_char_pit, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_char_pit_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_market, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_market_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_resevoir, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_resevoir_watered, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_fountain, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_fountain_watered, 4, 0, SAVE_BUILDINGS_MAX},
    {&revolt_month, 4, 0, 11},
    {&revolt_end_month, 4, 0, 11},
    {&revolt_state, 4, 0, 2},
    // The limits are 0, 15, 25 or 40 loads a year; the loads traded stop at the limit.
    {route_limits, 4, 0, 40},
    {route_traded, 4, 0, 100000},
    {&sentry_request_countdown, 4, 0, 2},
    {&building_creation_counter, 4, 0, SAVE_GROWS},
    {&routings_land, 4, 0, SAVE_GROWS},
    {&routings, 4, 0, SAVE_GROWS},
    {&count_small_temple_farm_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_ship_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_comm_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_war_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_small_temple_love_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_farm_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_ship_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_comm_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_war_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&count_large_temple_love_working, 4, 0, SAVE_BUILDINGS_MAX},
    {&entry_flag_x, 4, -1, MAP_GRID_SIZE - 1},
    {&entry_flag_y, 4, -1, MAP_GRID_SIZE - 1},
    {&exit_flag_x, 4, -1, MAP_GRID_SIZE - 1},
    {&exit_flag_y, 4, -1, MAP_GRID_SIZE - 1},
    {&invasion_counter, 2, 0, INVASION_COUNTER_MAX},
    {&building_lost_count, 4, 0, SAVE_GROWS},
    {camera_bookmarks, 4, -1, SAVE_CAMERA_ROWS - 1}, // -1 unset, else a camera position
    {&tutorial_first_plague, 4, 0, 1},
    {settings.career_mission_savings, 4, 0, SAVE_GROWS},
};

// The bound of the row's global, nullptr when the row takes any value.
const save_bound* saveBoundOf(int32_t row) {
  // The first match wins, so a second entry for the same global would have no effect.
  for (const save_bound& b : save_bounds)
    if (b.live == save_game_blocks[row].data)
      return &b;
  return nullptr;
}

int checkSmallValues() {
  // Row by row: a global stored in two rows has both checked.
  for (int32_t row = 0; row < SAVE_GAME_BLOCKS; row++) {
    // Null for rows that take any value and for those that another check tests.
    const save_bound* b = saveBoundOf(row);
    if (!b)
      continue;
    const uint8_t* p = saveScratchRow(row);
    // Steps through the row one element at a time: the 80 bytes of hazard_totals at width 4 are 20
    // values, the last at byte 76. The sum in the condition keeps the read of a whole element
    // inside the row.
    for (uint32_t at = 0; at + b->width <= save_game_blocks[row].length; at += b->width) {
      // Single bytes stay unsigned, 2-byte and 4-byte values become signed. The bytes FF FF at
      // width 2 therefore read as -1 and fail a lower bound of 0, while FF at width 1 reads as
      // 255.
      int64_t v = b->width == 1 ? p[at] : b->width == 2 ? (int16_t)(p[at] | p[at + 1] << 8) : (int32_t)scratchWord(p + at);
      // The byte position is turned back into an element number for the log: byte 12 at width 4 is
      // element 3.
      if (!inRange(v, b->low, b->high))
        return saveBad(save_game_blocks[row].name, "outside the values the game keeps at", (int32_t)(at / b->width));
    }
  }
  // Each counter has its own end, so one entry in save_bounds could not describe them. Each also
  // has its own row, which is how scratchValue can find it by the address of the element.
  for (int32_t n = 0; n < FIGURE_NAME_COUNTERS; n++)
    if (!inRange(scratchValue(name_counters[n]), 0, figNameCounterEnd(n) - 1))
      return saveBad("name_counters", "outside the names of the counter", n);
  // Tested apart because only even values are valid. An odd one such as 3 lies within 0..6 and
  // would pass saveViewOrientation after the load.
  const int32_t orientation = scratchValue(view_orientation);
  if (orientation != 0 && orientation != 2 && orientation != 4 && orientation != 6)
    return saveBad("view_orientation", "not 0, 2, 4 or 6");
  return 1;
}

// Checks the three grids of ids cell by cell. It uses the figures block as well, so figCheckBlock
// has to have accepted that block first.
int checkGrids() {
  const int16_t* image = reinterpret_cast<const int16_t*>(saveScratchOf(map_image_id));
  const int16_t* building_ids = reinterpret_cast<const int16_t*>(saveScratchOf(map_building_id));
  const int16_t* figure_ids = reinterpret_cast<const int16_t*>(saveScratchOf(map_figure_id));
  const figure* figs = reinterpret_cast<const figure*>(saveScratchOf(figures));
  for (int32_t i = 0; i < MAP_GRID_CELLS; i++) {
    // Each cell is copied out, as the scratch pointers serve only to work out addresses.
    int16_t img, bid, fid;
    std::memcpy(&img, image + i, 2);
    std::memcpy(&bid, building_ids + i, 2);
    std::memcpy(&fid, figure_ids + i, 2);
    if (!inRange(img, 0, SAVE_IMAGE_LIMIT - 1))
      return saveBad("map_image_id", "outside the images at cell", i);
    // 0 is allowed and means that no building stands on the cell.
    if (!inRange(bid, 0, BUILDING_COUNT - 1))
      return saveBad("map_building_id", "outside the buildings at cell", i);
    // Has to come before the next test, which uses the id as an index into the figures.
    if (!inRange(fid, 0, FIGURE_COUNT - 1))
      return saveBad("map_figure_id", "outside the figures at cell", i);
    // A tile's first figure stands on that tile.
    if (fid != 0 && (figs[fid].state == FIGURE_STATE_FREE || figs[fid].grid_offset != i))
      return saveBad("map_figure_id", "names a figure elsewhere at cell", i);
  }
  return 1;
}

// Walks the building records from 1, as record 0 stands for "none". Every id in a record may be 0
// but has to lie inside the table it points into, because the game uses these as indexes without
// asking again.
int checkBuildings() {
  const building* recs = reinterpret_cast<const building*>(saveScratchOf(buildings));
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    // The buildings row does not start at a multiple of four, so each record is copied to an
    // aligned one before its fields are read.
    building b;
    std::memcpy(&b, recs + id, sizeof(b));
    // Leftover bytes in an unused record are not tested, since saveClearFreeRecords wipes such
    // records after the load.
    if (b.alive == BUILDING_STATE_UNUSED)
      continue;
    // Relies on this being the highest state; a state added after it has to be brought in here.
    if (b.alive > BUILDING_STATE_DELETED_BY_PLAYER)
      return saveBad("buildings", "state of building", id);
    if (!inRange(b.type, 0, MODEL_BUILDING_ROWS - 1))
      return saveBad("buildings", "type of building", id);
    if (!inRange(b.size, 1, 5) || b.house_size > 4)
      return saveBad("buildings", "size of building", id);
    if (b.owner >= CITY_RECORD_COUNT)
      return saveBad("buildings", "owner of building", id);
    // For houses the sub type is the level and picks a row of the house model. Other types are not
    // held to that range, so the test depends on the type.
    if (b.type >= BUILDING_HOUSE_0 && b.type <= BUILDING_HOUSE_19 && !inRange(b.sub_type, 0, MODEL_HOUSE_ROWS - 1))
      return saveBad("buildings", "house level of building", id);
    if (!inRange(b.grid_offset, 0, MAP_GRID_CELLS - 1) || b.x >= MAP_GRID_SIZE || b.y >= MAP_GRID_SIZE)
      return saveBad("buildings", "position of building", id);
    if (!inRange(b.prev_part_id, 0, BUILDING_COUNT - 1) || !inRange(b.next_part_id, 0, BUILDING_COUNT - 1))
      return saveBad("buildings", "part link of building", id);
    if (!inRange(b.agent, 0, FIGURE_COUNT - 1) || !inRange(b.subagent, 0, FIGURE_COUNT - 1) ||
        !inRange(b.immigrant, 0, FIGURE_COUNT - 1))
      return saveBad("buildings", "walker of building", id);
    if (!inRange(b.formation_id, 0, FORMATION_COUNT - 1))
      return saveBad("buildings", "legion of building", id);
    if (b.storage_id >= STORAGE_SETTING_COUNT)
      return saveBad("buildings", "storage slot of building", id);
    if (b.output_resource >= RESOURCE_COUNT)
      return saveBad("buildings", "resource of building", id);
  }
  return 1;
}

// Checks the owner of each route slot and then its steps. The row of owners has 1200 bytes, room
// for 600 two-byte owners, and the steps of slot n begin at n * ROUTE_SLOT_STEPS.
int checkRoutes() {
  const int16_t* owners = reinterpret_cast<const int16_t*>(saveScratchOf(route_owners));
  const uint8_t* dirs = saveScratchOf(route_directions);
  for (int32_t slot = 0; slot < ROUTE_SLOT_COUNT; slot++) {
    int16_t owner;
    std::memcpy(&owner, owners + slot, 2);
    // An owner of 0 passes: it marks a slot that no figure holds.
    if (!inRange(owner, 0, FIGURE_COUNT - 1))
      return saveBad("route_owners", "outside the figures at slot", slot);
    // A free slot too: a new path overwrites only the steps it takes, and a walker reads no
    // further, but the slot's other steps are checked again in every later save.
    for (int32_t i = 0; i < ROUTE_SLOT_STEPS; i++)
      if (dirs[slot * ROUTE_SLOT_STEPS + i] > 8)
        return saveBad("route_directions", "not a direction in slot", slot);
  }
  return 1;
}

// Joins the checks of the military blocks. Records with rules of their own go to their modules'
// checks; the single counters are tested here.
int checkFormations() {
  // The formations' and the warnings' own checks log their line.
  if (!formCheckBlock(saveScratchOf(formations), sizeof(formations)))
    return 0;
  if (!milCheckWarningsBlock(saveScratchOf(invasion_warnings), sizeof(invasion_warnings)))
    return 0;
  // The nine rows of the army tracking are checked as the one block they form.
  army_tracking_block tracking;
  // The two lists are matched by position, so an entry has to stand at the same place in both. If
  // two were swapped, coordinates would be tested as building ids and the other way round.
  int32_t* rows[] = {tracking.lead_formation, tracking.lead_x,          tracking.lead_y,
                     tracking.lead_layout,    tracking.target_x,        tracking.target_y,
                     tracking.target_building, tracking.formations_seen, tracking.defence_weak};
  const int32_t* live[] = {army_tracking.lead_formation, army_tracking.lead_x,          army_tracking.lead_y,
                           army_tracking.lead_layout,    army_tracking.target_x,        army_tracking.target_y,
                           army_tracking.target_building, army_tracking.formations_seen, army_tracking.defence_weak};
  // One size serves all nine copies, since the table pins each of these rows at 100 bytes, which
  // is 25 words.
  for (size_t i = 0; i < std::size(rows); i++)
    std::memcpy(rows[i], saveScratchOf(live[i]), sizeof(tracking.lead_x));
  if (!formCheckTrackingBlock(reinterpret_cast<const uint8_t*>(&tracking), sizeof(tracking)))
    return 0;
  // The count may equal the id of the last legion, as the ids from 1 up to it are all legions.
  if (!inRange(scratchValue(legion_count), 0, FORMATION_LEGION_LAST))
    return saveBad("legion_count", "outside 0..6");
  if (!inRange(scratchValue(formations_ever), 0, FORMATION_COUNT - 1) ||
      !inRange(scratchValue(last_legion_id), 0, FORMATION_COUNT - 1))
    return saveBad("formations_ever", "outside the formations");
  if (!inRange(scratchValue(army_update_count), 0, 4))
    return saveBad("army_update_count", "outside 0..4");
  return 1;
}

// Applies the same limits to every city record, not only to that of the played city, so an unused
// record has to keep to them too.
int checkCityRecords() {
  const city_record* recs = reinterpret_cast<const city_record*>(saveScratchOf(city_records));
  for (int32_t r = 0; r < CITY_RECORD_COUNT; r++) {
    // The record is large: check it in place through its bytes.
    const city_record& c = recs[r];
    // Copies one field out and widens it to 64 bits, so fields of different widths and signs can
    // all go to inRange. The reference type is stripped first because a reference or a const
    // variable could not be filled by the copy.
    auto field = [&](const auto& f) {
      std::remove_cvref_t<decltype(f)> v;
      std::memcpy(&v, &f, sizeof(v));
      return (int64_t)v;
    };
    const int64_t building_max = BUILDING_COUNT - 1;
    // The index is a position and ends at 2399, while the count may reach 2400, when the history
    // is full.
    if (!inRange(field(c.population_history_index), 0, 2399) || !inRange(field(c.population_history_count), 0, 2400))
      return saveBad("city_records", "population history of record", r);
    if (!inRange(field(c.births_round_robin), 0, building_max) || !inRange(field(c.deaths_round_robin), 0, building_max) ||
        !inRange(field(c.warehouse_round_robin), 0, building_max))
      return saveBad("city_records", "round robin of record", r);
    if (!inRange(field(c.senate_building_id), 0, building_max) || !inRange(field(c.barracks_building_id), 0, building_max) ||
        !inRange(field(c.reserved50_building_id), 0, building_max) ||
        !inRange(field(c.first_warehouse_id), 0, building_max))
      return saveBad("city_records", "building id of record", r);
    if (!inRange(field(c.salary_rank), 0, 10))
      return saveBad("city_records", "salary rank of record", r);
    // People are counted by age in 100 signed 16-bit counts, none below 0.
    if (!inRange(field(c.population), 0, 100 * INT16_MAX))
      return saveBad("city_records", "population of record", r);
    // Only the lower end is tested, as a 16-bit count can't exceed the top assumed in the
    // population limit above.
    for (const int16_t& people : c.people_by_age)
      if (field(people) < 0)
        return saveBad("city_records", "people of an age in record", r);
    if (!inRange(field(c.population_year_sum), 0, INT32_MAX) || !inRange(field(c.population_year_count), 0, INT32_MAX))
      return saveBad("city_records", "population average of record", r);
    if (!inRange(field(c.wages), 0, 100) || !inRange(field(c.wages_rome), 0, 100))
      return saveBad("city_records", "wage rate of record", r);
    if (!inRange(field(c.unemployment_shown), 0, 100))
      return saveBad("city_records", "percentage of record", r);
    if (!inRange(field(c.docker_import_resource), 0, RESOURCE_COUNT - 1) ||
        !inRange(field(c.docker_export_resource), 0, RESOURCE_COUNT - 1))
      return saveBad("city_records", "docker resource of record", r);
    if (!inRange(field(c.festival_god), 0, 4) || !inRange(field(c.festival_god_chosen), 0, 4) ||
        !inRange(field(c.gift_size_chosen), 0, 2) || !inRange(field(c.god_shown), 0, 5))
      return saveBad("city_records", "festival, gift or god of record", r);
    if (!inRange(field(c.battle_city), 0, EMPIRE_CITY_COUNT - 1))
      return saveBad("city_records", "battle city of record", r);
    for (int k = 0; k < 10; k++)
      if (!inRange(field(c.labor_categories[k].priority), 0, 9))
        return saveBad("city_records", "labour priority of record", r);
  }
  return 1;
}

// Checks the empire's cities, the storage orders, the message log and the house list, each entry
// through an aligned copy.
int checkTables() {
  const empire_city* cities = reinterpret_cast<const empire_city*>(saveScratchOf(empire_cities));
  for (int32_t i = 0; i < EMPIRE_CITY_COUNT; i++) {
    empire_city e;
    std::memcpy(&e, cities + i, sizeof(e));
    // The remaining fields of a city that is not in use are left untested.
    if (!e.in_use)
      continue;
    // The fixed 20 is the number of trade routes a city can point into; an id of 20 is refused.
    if (e.route_id >= 20 || e.city_kind > 6 || !inRange(e.object_index, 0, EMP_OBJECTS - 1))
      return saveBad("empire_cities", "route, kind or object of city", i);
    for (int16_t t : e.trader_figure_ids)
      if (!inRange(t, 0, FIGURE_COUNT - 1))
        return saveBad("empire_cities", "trader of city", i);
  }
  const storage_setting* slots = reinterpret_cast<const storage_setting*>(saveScratchOf(storage_settings));
  for (int32_t i = 0; i < STORAGE_SETTING_COUNT; i++) {
    storage_setting s;
    std::memcpy(&s, slots + i, sizeof(s));
    if (!inRange(s.building_id, 0, BUILDING_COUNT - 1))
      return saveBad("storage_settings", "building of slot", i);
    // Takes STORAGE_GET as the highest order, so an order added after it would be refused here.
    for (uint8_t order : s.resource_state)
      if (order > STORAGE_GET)
        return saveBad("storage_settings", "order of slot", i);
  }
  const city_message* log = reinterpret_cast<const city_message*>(saveScratchOf(city_messages));
  for (int32_t i = 0; i < MSG_LOG_SIZE; i++) {
    city_message m;
    std::memcpy(&m, log + i, sizeof(m));
    // All entries are tested, those past the message count included, so an empty entry has to hold
    // valid values too; zeros pass.
    if (!inRange(m.type, 0, MESSAGE_TYPE_MAX) || m.month > 11)
      return saveBad("city_messages", "type or month of entry", i);
  }
  // The count may equal the size of the log when it is full. The last entry is an index, so it
  // stops one lower, and -1 is accepted too.
  if (!inRange(scratchValue(city_message_count), 0, MSG_LOG_SIZE) ||
      !inRange(scratchValue(last_posted_message), -1, MSG_LOG_SIZE - 1))
    return saveBad("city_messages", "count or last entry");
  const int16_t* houses = reinterpret_cast<const int16_t*>(saveScratchOf(house_list));
  // The length is taken from the live array; its row of 4000 bytes gives 2000 two-byte ids. An id
  // of 0 passes.
  for (int32_t i = 0; i < (int32_t)(sizeof(house_list) / sizeof(house_list[0])); i++) {
    int16_t id;
    std::memcpy(&id, houses + i, 2);
    if (!inRange(id, 0, BUILDING_COUNT - 1))
      return saveBad("house_list", "outside the buildings at entry", i);
  }
  return 1;
}

} // namespace

// Returns 1 if the scratch image may replace the game and 0 at the first bad value, so a refused
// file is logged once. Apart from check_file it changes nothing, which lets the caller keep the
// running game when a file is refused.
int saveCheckScratch(const char* name) {
  check_file = name ? name : "";
  if (!scnCheckRecord(reinterpret_cast<const scenario*>(saveScratchOf(&scenario_active))))
    return 0; // the scenario check logs its own line
  // Must stay ahead of checkGrids, which looks up figures by the ids in the grid and compares
  // their state and position.
  if (!figCheckBlock(saveScratchOf(figures), sizeof(figures)))
    return 0; // as does the figures' check
  // The && ends the chain at the first check that fails.
  return checkCalendar() && checkSmallValues() && checkGrids() && checkBuildings() && checkRoutes() && checkFormations() &&
         checkCityRecords() && checkTables();
}

// Works on the live records, so it belongs after the scratch image has been copied over the game.
void saveClearFreeRecords() {
  // A new building takes a free record as it finds it (the game frees a record by clearing
  // it), so nothing a file left in a free record may come back. Record 0 of the buildings and
  // of the figures stands for "none": the game never writes it.
  for (int32_t id = 0; id < BUILDING_COUNT; id++)
    if (id == 0 || buildings[id].alive == BUILDING_STATE_UNUSED)
      std::memset(&buildings[id], 0, sizeof(building));
  std::memset(&figures[0], 0, sizeof(figure));
}

// Also works on the live game. Intact lists are left alone, so that the figures on a tile keep the
// order the file gave them; a rebuild would change it to id order.
void saveRepairLists() {
  // Every figure on the map must be reachable from its tile's first figure; otherwise the
  // lists are rebuilt in id order.
  static uint8_t reached[FIGURE_COUNT];
  // The array is static and still holds the marks of an earlier load, which would hide a figure
  // that is now missing from its list.
  std::memset(reached, 0, sizeof(reached));
  // Follows the chain of each tile and marks what it meets. An id outside the table ends a chain,
  // and the step count ends one that runs in a circle: with 5 leading to 9 and 9 back to 5, the
  // walk would otherwise never stop.
  for (int32_t i = 0; i < MAP_GRID_CELLS; i++)
    for (int32_t id = map_figure_id[i], steps = 0; id > 0 && id < FIGURE_COUNT && steps < FIGURE_COUNT;
         id = figures[id].tile_next, steps++)
      reached[id] = 1;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    // Free records and figures with a negative offset, which stand on no tile, need not be in a
    // list.
    if (f.state != FIGURE_STATE_FREE && f.grid_offset >= 0 && !reached[id]) {
      // One missing figure is enough to rebuild the lists of all tiles. The marks are out of date
      // after that, so the search ends here.
      figRebuildTileLists();
      return;
    }
  }
}
