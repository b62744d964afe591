// form_block.cpp: the formations block (50 records of 128 bytes) and the army tracking block of
// a saved game: writing them and checking blocks read from a file before they are used.
#include "figures/form.h"

#include <cstdio>
#include <cstring>

#include "engine/log.h"
#include "figures/fig.h"
#include "figures/mil.h"
#include "map/bld.h"

// The record is a file format: every field at its offset.
static_assert(offsetof(formation, in_use) == 0);
// Each offset is pinned because formWriteBlock and formReadBlock copy raw memory: a field that is
// added, widened or moved without keeping these numbers would make older saves load into the wrong
// members.
static_assert(offsetof(formation, ruler) == 1);
static_assert(offsetof(formation, number) == 2);
static_assert(offsetof(formation, at_fort) == 3);
static_assert(offsetof(formation, figure_type) == 4);
static_assert(offsetof(formation, fort) == 6);
static_assert(offsetof(formation, members) == 8);
static_assert(offsetof(formation, member_count) == 40);
static_assert(offsetof(formation, member_max) == 41);
static_assert(offsetof(formation, layout) == 42);
static_assert(offsetof(formation, morale) == 44);
static_assert(offsetof(formation, x) == 46);
static_assert(offsetof(formation, y) == 47);
static_assert(offsetof(formation, deploy_x) == 48);
static_assert(offsetof(formation, deploy_y) == 49);
static_assert(offsetof(formation, home_x) == 50);
static_assert(offsetof(formation, home_y) == 51);
static_assert(offsetof(formation, goal_x) == 52);
static_assert(offsetof(formation, goal_y) == 53);
static_assert(offsetof(formation, goal_building) == 54);
static_assert(offsetof(formation, standard) == 56);
static_assert(offsetof(formation, is_legion) == 58);
static_assert(offsetof(formation, reserved_3b) == 59);
static_assert(offsetof(formation, attack_list) == 60);
static_assert(offsetof(formation, recruit_type) == 62);
static_assert(offsetof(formation, trained) == 64);
static_assert(offsetof(formation, damage_total) == 66);
static_assert(offsetof(formation, damage_max_total) == 68);
static_assert(offsetof(formation, herd_timer) == 70);
static_assert(offsetof(formation, melee_timer) == 72);
static_assert(offsetof(formation, attack_timer) == 74);
static_assert(offsetof(formation, gather_timer) == 76);
static_assert(offsetof(formation, hold_timer) == 78);
static_assert(offsetof(formation, army_index) == 80);
static_assert(offsetof(formation, in_place) == 82);
static_assert(offsetof(formation, fired_timer) == 84);
static_assert(offsetof(formation, shot_timer) == 86);
static_assert(offsetof(formation, shot_by) == 88);
static_assert(offsetof(formation, saved_layout) == 90);
static_assert(offsetof(formation, wrath_timer) == 92);
static_assert(offsetof(formation, wavering) == 94);
static_assert(offsetof(formation, empire_service) == 95);
static_assert(offsetof(formation, at_distant_battle) == 96);
static_assert(offsetof(formation, is_herd) == 97);
static_assert(offsetof(formation, enemy_kind) == 98);
static_assert(offsetof(formation, facing) == 99);
static_assert(offsetof(formation, last_x) == 100);
static_assert(offsetof(formation, last_y) == 101);
static_assert(offsetof(formation, facing_hold) == 102);
static_assert(offsetof(formation, orientation) == 103);
static_assert(offsetof(formation, months_away) == 104);
static_assert(offsetof(formation, routed) == 105);
static_assert(offsetof(formation, invasion_slot) == 106);
static_assert(offsetof(formation, herd_spawn_timer) == 107);
static_assert(offsetof(formation, flee_direction) == 108);
static_assert(offsetof(formation, reserved_6d) == 109);
static_assert(offsetof(formation, invasion_id) == 126);
// The whole table is copied in one memcpy, so its size has to equal the block size exactly: 50
// records of 128 bytes make 6400.
static_assert(sizeof(formations) == (size_t)FORMATION_BLOCK_SIZE);

static_assert(offsetof(invasion_warning, in_use) == 0);
static_assert(offsetof(invasion_warning, announced) == 1);
static_assert(offsetof(invasion_warning, path) == 2);
static_assert(offsetof(invasion_warning, step) == 3);
static_assert(offsetof(invasion_warning, x) == 4);
static_assert(offsetof(invasion_warning, y) == 6);
static_assert(offsetof(invasion_warning, image_id) == 8);
static_assert(offsetof(invasion_warning, invasion_type) == 10);
static_assert(offsetof(invasion_warning, month_announced) == 12);
static_assert(offsetof(invasion_warning, year_announced) == 14);
static_assert(offsetof(invasion_warning, months_until_due) == 16);
static_assert(offsetof(invasion_warning, invasion_index) == 20);
static_assert(offsetof(invasion_warning, reserved_15) == 21);

// These are parallel arrays that start 100 bytes apart, and one slot number picks the matching
// element in each of them.
static_assert(offsetof(army_tracking_block, lead_formation) == 0);
static_assert(offsetof(army_tracking_block, lead_x) == 100);
static_assert(offsetof(army_tracking_block, lead_y) == 200);
static_assert(offsetof(army_tracking_block, lead_layout) == 300);
static_assert(offsetof(army_tracking_block, target_x) == 400);
static_assert(offsetof(army_tracking_block, target_y) == 500);
static_assert(offsetof(army_tracking_block, target_building) == 600);
static_assert(offsetof(army_tracking_block, formations_seen) == 700);
static_assert(offsetof(army_tracking_block, defence_weak) == 800);

// The caller must supply at least FORMATION_BLOCK_SIZE bytes at out. The live table is copied as
// it stands, without the tests that formCheckBlock makes on reading.
void formWriteBlock(uint8_t* out) { std::memcpy(out, formations, sizeof(formations)); }

// The scratch copies a block is read and checked in before it replaces the table.
static formation form_scratch[FORMATION_COUNT];
// Static, so the block accepted by formCheckTrackingBlock is still here when formReadTrackingBlock
// copies it on. The next check overwrites it.
static army_tracking_block tracking_scratch;

// Always returns 0, so a check can log the reason and refuse in one return statement. A bad fort
// in record 7 gives "formation 7, fort"; snprintf cuts a text that would not fit the buffer.
static int formBlockBad(const char* block, int32_t id, const char* field) {
  char text[80];
  std::snprintf(text, sizeof(text), "%s %d, %s", block, (int)id, field);
  logWrite("ERR:Formations block refused: ", text);
  return 0;
}

static int formDirectionOk(int32_t d) { return d >= 0 && d < 8; }
// LAYOUT_NONE is refused on top of the range test, so a record in use must name a real layout.
static int formLayoutOk(int32_t l) { return l >= 0 && l < FORMATION_LAYOUT_COUNT && l != LAYOUT_NONE; }

// Every index of one record in use in range.
static int formCheckRecord(int32_t id, const formation& f, uint8_t* listed) {
  // The caller has already dealt with 0, so this turns away values such as 2 that are neither free
  // nor in use.
  if (f.in_use != 1)
    return formBlockBad("formation", id, "in use");
  if (f.figure_type < 0 || f.figure_type >= FIGURE_TYPE_COUNT)
    return formBlockBad("formation", id, "figure type");
  // Zero passes here, as it does for the standard and the goal building; only numbers outside the
  // tables are refused.
  if (f.fort < 0 || f.fort >= BUILDING_COUNT)
    return formBlockBad("formation", id, "fort");
  if (f.standard < 0 || f.standard >= FIGURE_COUNT)
    return formBlockBad("formation", id, "standard");
  if (f.goal_building < 0 || f.goal_building >= BUILDING_COUNT)
    return formBlockBad("formation", id, "goal building");
  if (!formLayoutOk(f.layout) || !formLayoutOk(f.saved_layout))
    return formBlockBad("formation", id, "layout");
  if (f.shot_by < 0 || f.shot_by >= FORMATION_COUNT)
    return formBlockBad("formation", id, "shot_by");
  if (f.attack_list < 0 || f.attack_list >= TARGET_LIST_ROWS)
    return formBlockBad("formation", id, "attack list");
  if (f.recruit_type < 0 || f.recruit_type > 3)
    return formBlockBad("formation", id, "recruit type");
  if (f.invasion_slot >= ARMY_TRACKING_SLOTS)
    return formBlockBad("formation", id, "invasion slot");
  if (f.enemy_kind >= ENEMY_KIND_COUNT)
    return formBlockBad("formation", id, "enemy kind");
  // A flee_direction of 0 passes and means no flight to formHerdFindMovePoint.
  if (!formDirectionOk(f.facing) || !formDirectionOk(f.orientation) || !formDirectionOk(f.flee_direction))
    return formBlockBad("formation", id, "direction");
  // A formation may be a legion, a herd or neither, but not both.
  if (f.is_legion > 1 || f.is_herd > 1 || (f.is_legion && f.is_herd))
    return formBlockBad("formation", id, "kind");
  if (f.member_max > FORMATION_MEMBERS)
    return formBlockBad("formation", id, "member max");
  // Empty places hold 0 and may stand anywhere in the list. The marks in listed are shared by all
  // records of one check, so figure 12 in formation 3 is marked there and refused when formation 9
  // names it again.
  for (int16_t m : f.members) {
    if (m < 0 || m >= FIGURE_COUNT)
      return formBlockBad("formation", id, "member");
    // A figure belongs to one place of one formation.
    if (m != 0 && listed[m]++)
      return formBlockBad("formation", id, "member listed twice");
  }
  return 1;
}

// Tests a block without touching the live table. On success the checked copy stays in form_scratch
// for formReadBlock; the first fault found is logged and ends the check with 0.
int formCheckBlock(const uint8_t* data, size_t size) {
  if (!data || size != (size_t)FORMATION_BLOCK_SIZE) {
    logWrite("ERR:Formations block has the wrong size ", nullptr, (int32_t)size + 1);
    return 0;
  }
  // Copying first also means that data needs no particular alignment before its bytes are used as
  // records.
  std::memcpy(form_scratch, data, sizeof(form_scratch));
  // Record 0 is never a group: only the natives' goal may be set.
  formation zero = {};
  // The three goal fields are carried into an otherwise zero record, so the memcmp below finds a
  // nonzero byte anywhere else in record 0.
  zero.goal_x = form_scratch[0].goal_x;
  zero.goal_y = form_scratch[0].goal_y;
  zero.goal_building = form_scratch[0].goal_building;
  // The goal building needs its own range test because it was copied into the pattern: a value of
  // -1 would compare equal and pass the memcmp.
  if (std::memcmp(&zero, &form_scratch[0], sizeof(zero)) != 0 || zero.goal_building < 0 ||
      zero.goal_building >= BUILDING_COUNT)
    return formBlockBad("formation", 0, "not a goal only");
  static uint8_t listed[FIGURE_COUNT];
  // The array is static and keeps its marks between calls. Without this clearing, a second check
  // of the same block would report its members as listed twice.
  std::memset(listed, 0, sizeof(listed));
  static const formation empty = {};
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    const formation& f = form_scratch[id];
    // A free record must be zero in all its bytes, so leftovers of a disbanded formation make the
    // whole block fail.
    if (f.in_use == 0) {
      if (std::memcmp(&f, &empty, sizeof(f)) != 0)
        return formBlockBad("formation", id, "free record not empty");
      continue;
    }
    // The reason has already been logged by formCheckRecord.
    if (!formCheckRecord(id, f, listed))
      return 0;
  }
  return 1;
}

// All or nothing: when the check fails, formations keeps its former contents.
int formReadBlock(const uint8_t* data, size_t size) {
  if (!formCheckBlock(data, size))
    return 0;
  // The copy comes from the scratch table and not from data, so exactly the bytes that were
  // checked go live.
  std::memcpy(formations, form_scratch, sizeof(formations));
  return 1;
}

// Works like formCheckBlock: the tested copy is left in tracking_scratch and army_tracking is not
// changed.
int formCheckTrackingBlock(const uint8_t* data, size_t size) {
  if (!data || size != sizeof(army_tracking_block)) {
    logWrite("ERR:Army tracking block has the wrong size ", nullptr, (int32_t)size + 1);
    return 0;
  }
  std::memcpy(&tracking_scratch, data, sizeof(tracking_scratch));
  const army_tracking_block& t = tracking_scratch;
  // Every slot is tested, whether an invasion uses it or not. A slot of zeros passes, since each
  // lower bound is 0.
  for (int32_t s = 0; s < ARMY_TRACKING_SLOTS; s++) {
    if (t.lead_formation[s] < 0 || t.lead_formation[s] >= FORMATION_COUNT)
      return formBlockBad("invasion", s, "lead formation");
    // Only the range counts here; the extra LAYOUT_NONE test of formLayoutOk is not applied to a
    // slot.
    if (t.lead_layout[s] < 0 || t.lead_layout[s] >= FORMATION_LAYOUT_COUNT)
      return formBlockBad("invasion", s, "lead layout");
    if (t.target_building[s] < 0 || t.target_building[s] >= BUILDING_COUNT)
      return formBlockBad("invasion", s, "target building");
    // Tiles must fit the range of one byte, 0 to 255, although the fields here are wider.
    if (t.lead_x[s] < 0 || t.lead_x[s] > 255 || t.lead_y[s] < 0 || t.lead_y[s] > 255 || t.target_x[s] < 0 ||
        t.target_x[s] > 255 || t.target_y[s] < 0 || t.target_y[s] > 255)
      return formBlockBad("invasion", s, "tile");
    // Record 0 is never a group, so at most 49 of the 50 records can be counted.
    if (t.formations_seen[s] < 0 || t.formations_seen[s] >= FORMATION_COUNT)
      return formBlockBad("invasion", s, "formations seen");
    if (t.defence_weak[s] < 0 || t.defence_weak[s] > 1)
      return formBlockBad("invasion", s, "defence weak");
  }
  return 1;
}

// As in formReadBlock, a refused block leaves the live data as it was.
int formReadTrackingBlock(const uint8_t* data, size_t size) {
  if (!formCheckTrackingBlock(data, size))
    return 0;
  std::memcpy(&army_tracking, &tracking_scratch, sizeof(army_tracking));
  return 1;
}
