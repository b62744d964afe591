// form.cpp: the formation table: the layouts, creation and deletion, the recount and its
// counters, morale and rout, facing and healing, the formation pass and the spot search.
#include "figures/form.h"

#include <cstdlib>
#include <cstring>

#include "engine/snd.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/city.h"

// Holds the formations of legions, armies and herds and keeps them in step with the figures that
// belong to them. Membership lives in each figure's formation field; the member lists, counts and
// damage totals here are derived from it and rebuilt by formRecountAll. Slot 0 is never handed
// out, so an id of 0 means no formation or a failed creation. formUpdateAll drives the regular
// pass in a fixed order: positions, recount, facing, healing, rout, then the legion, army and herd
// updates. Morale changes go through formChangeMorale, which keeps them within the cap of the
// formation's kind.
formation formations[FORMATION_COUNT];
// Highest slot a legion has been created in since formClearAll. Deleting a legion does not lower
// it, and armies do not raise it.
int32_t formations_ever;
int32_t legion_count;
// Highest slot that holds a legion, not the one created last. formCreateLegion leaves it alone, so
// a new legion shows here after the next formUpdateLegionCount.
int32_t last_legion_id;
int32_t legion_formations_alive;
// Soldiers of all legions, with legionaries weighing one and a half: 15 legionaries add 15 + 7 =
// 22, as the half is rounded down.
int32_t legion_strength;
int32_t army_formations_alive;
int32_t army_soldiers_alive;
// Result of formFindSpot, written only when it returns 1; after a failed search the values of an
// earlier one are still here.
int32_t formation_spot_x;
int32_t formation_spot_y;

constexpr int16_t LEGION_START_MORALE = 50;
// Can lie above the cap of the army's kind, as creation writes it directly. The first
// formChangeMorale brings it down, even with a delta of 0.
constexpr int16_t ARMY_START_MORALE = 100;
constexpr int32_t SPOT_RADIUS_MAX = 10;
constexpr int32_t SPOT_FLOOD_LIMIT = 600;
constexpr uint16_t SPOT_BLOCKING_TERRAIN = 0x1237; // tree, rock, water, shrub, park, elevation, rubble

// Tile offsets (x, y) of each place, measured from place 0. Places are used in order, so a
// formation of four in layout 0 takes the first four pairs, a 2 x 2 block. Layouts 5 and 8 repeat
// some offsets, so several members can share a tile there.
const int32_t formation_layouts[FORMATION_LAYOUT_COUNT][FORMATION_MEMBERS][2] = {
    // 0: the legionaries' tight square
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 0}, {-1, 1}, {0, -1}, {1, -1},
     {-1, -1}, {2, -1}, {2, 0}, {2, 1}, {0, 2}, {1, 2}, {-1, 2}, {2, 2}},
    // 1: double line across x
    {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-2, 0}, {-2, 1},
     {2, 0}, {2, 1}, {-3, 0}, {-3, 1}, {3, 0}, {3, 1}, {-4, 0}, {-4, 1}},
    // 2: double line across y
    {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -2}, {1, -2},
     {0, 2}, {1, 2}, {0, -3}, {1, -3}, {0, 3}, {1, 3}, {0, -4}, {1, -4}},
    // 3: wide line across x
    {{0, 0}, {2, 0}, {-2, 0}, {1, 1}, {-1, 1}, {3, 1}, {-3, 1}, {4, 0},
     {-4, 0}, {5, 1}, {6, 0}, {-5, 1}, {-6, 0}, {7, 1}, {8, 0}, {-7, 1}},
    // 4: wide line across y
    {{0, 0}, {0, -2}, {0, 2}, {1, -1}, {1, 1}, {1, -3}, {1, 3}, {0, -4},
     {0, 4}, {1, -5}, {0, -6}, {1, 5}, {0, 6}, {1, -7}, {0, -8}, {1, 7}},
    // 5: the legionaries' loose square
    {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1},
     {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 0}},
    // 6: attack mode
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {1, 2}, {0, 2},
     {2, 2}, {3, 0}, {3, 1}, {3, 2}, {1, 3}, {2, 3}, {0, 3}, {3, 3}},
    // 7: the 4 x 4 square at the fort
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {1, 2}, {0, 2},
     {2, 2}, {3, 0}, {3, 1}, {3, 2}, {1, 3}, {2, 3}, {0, 3}, {3, 3}},
    // 8: tribes
    {{0, 0}, {1, -1}, {0, 1}, {0, 0}, {1, 0}, {-1, 1}, {2, 1}, {-1, -1},
     {1, -1}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {-1, 1}, {1, -2}, {-1, 1}},
    // 9: herds
    {{0, 0}, {2, 1}, {-1, -1}, {1, 1}, {1, 0}, {-1, 1}, {3, 1}, {-2, -1},
     {0, 2}, {-4, 0}, {-1, 3}, {0, 5}, {1, 4}, {4, 0}, {2, 3}, {-5, 2}},
    // 10: never stored
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
     {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    // 11: columns of two tiles' spacing
    {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {-2, 0}, {-2, 2}, {0, -2}, {2, -2},
     {-2, -2}, {4, -2}, {4, 0}, {4, 2}, {0, 4}, {2, 4}, {-2, 4}, {4, 4}},
    // 12: as 6
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {1, 2}, {0, 2},
     {2, 2}, {3, 0}, {3, 1}, {3, 2}, {1, 3}, {2, 3}, {0, 3}, {3, 3}},
};

// ============================================================================
// Creation and deletion
// ============================================================================

void formClearAll() {
  std::memset(formations, 0, sizeof(formations));
  formations_ever = 0;
  last_legion_id = 0;
  legion_count = 0;
}

// Returns the new slot, or 0 when the table is full, in which case no slot has been changed. An
// invalid fort still gives a legion, but one with figure type 0 and all positions at 0.
int32_t formCreateLegion(int32_t fort_id) {
  // Makes legion_count exact first, so that the single increment further down is enough.
  formUpdateLegionCount();
  int32_t slot = 1;
  while (slot < FORMATION_COUNT && formations[slot].in_use)
    slot++;
  if (slot >= FORMATION_COUNT)
    return 0;
  formation& f = formations[slot];
  f = formation{};
  f.in_use = 1;
  f.is_legion = 1;
  f.ruler = static_cast<uint8_t>(city_index);
  f.fort = static_cast<int16_t>(fort_id);
  f.layout = LAYOUT_LINE_X;
  f.morale = LEGION_START_MORALE;
  f.at_fort = 1;
  f.number = static_cast<uint8_t>(slot - 1);
  int32_t owner = city_index;
  if (bldIdValid(fort_id)) {
    const building& b = buildings[fort_id];
    f.figure_type = b.sub_type;
    owner = b.owner;
    // Current, deployment and home positions start out the same: a fort at (20, 30) puts all three
    // at (23, 29).
    f.x = f.deploy_x = f.home_x = static_cast<uint8_t>(b.x + 3);
    f.y = f.deploy_y = f.home_y = static_cast<uint8_t>(b.y - 1);
  }
  // The standard can fail to appear when figCreate returns 0; the legion then exists with standard
  // 0. Otherwise the link is set both ways, and formDelete relies on the standard's formation
  // field to recognise it.
  int32_t standard = figCreate(owner, FIGURE_FORT_STANDARD, 0, 0, 0);
  if (standard) {
    f.standard = static_cast<int16_t>(standard);
    figures[standard].agent_for = static_cast<int16_t>(fort_id);
    figures[standard].formation = static_cast<int16_t>(slot);
  }
  legion_count += 1;
  if (slot > formations_ever)
    formations_ever = slot;
  return slot;
}

// Reserves a slot only and creates no figures. The caller must give the army living members before
// the next formRecountAll, which frees armies without any; formMoraleLoss also triggers a recount.
int32_t formCreateArmy(int32_t figure_type, int32_t layout, int32_t orientation, int32_t x, int32_t y) {
  int32_t slot = FORMATION_ARMY_FIRST;
  while (slot < FORMATION_COUNT && formations[slot].in_use)
    slot++;
  if (slot >= FORMATION_COUNT)
    return 0;
  formation& f = formations[slot];
  f = formation{};
  f.in_use = 1;
  f.figure_type = static_cast<int16_t>(figure_type);
  f.number = static_cast<uint8_t>(slot - FORMATION_ARMY_FIRST);
  // Only the home tile is set. The current position stays (0, 0) until formUpdateLegionCount
  // copies it from the first member, and formInvasionTile returns 0 for the army until then.
  f.home_x = static_cast<uint8_t>(x);
  f.home_y = static_cast<uint8_t>(y);
  f.morale = ARMY_START_MORALE;
  // Orientations 0 and 4 run along y, so the line is spread across x, which matches how
  // formUpdateFacing turns a LAYOUT_LINE_X formation.
  if (layout == LAYOUT_NONE)
    layout = (orientation == 0 || orientation == 4) ? LAYOUT_LINE_X : LAYOUT_LINE_Y;
  f.layout = static_cast<int16_t>(layout >= 0 && layout < FORMATION_LAYOUT_COUNT ? layout : LAYOUT_LINE_X);
  return slot;
}

// Invalid ids and free slots are ignored. Member figures are not touched and keep the id in their
// formation field.
void formDelete(int32_t id) {
  if (!formIdValid(id) || !formations[id].in_use)
    return;
  // Only the standard of this legion goes: an id that names another figure is left alone.
  int32_t s = formations[id].standard;
  if (figIdValid(s) && figures[s].state != FIGURE_STATE_FREE && figures[s].type == FIGURE_FORT_STANDARD &&
      figures[s].formation == id)
    figDelete(s);
  // The slot must be blank before the count runs, or the deleted legion would still be counted.
  formations[id] = formation{};
  formUpdateLegionCount();
}

// ============================================================================
// The recount
// ============================================================================

// The figure types that belong to a formation's member list.
static int formIsMemberType(int32_t type) {
  // Relies on the order of the type values: 11 to 13, 43 to 53, 55 to 57 and 68 to 70. The fort
  // standard (14) has a formation too, but falls outside and never takes a member's place.
  return (type >= FIGURE_FORT_JAVELIN && type <= FIGURE_FORT_LEGIONARY) ||
         (type >= FIGURE_ENEMY_SPEAR_THROWER && type <= FIGURE_ENEMY_AXEMAN) ||
         (type >= FIGURE_IMPERIAL_JAVELIN && type <= FIGURE_IMPERIAL_LEGIONARY) ||
         (type >= FIGURE_SHEEP && type <= FIGURE_ZEBRA);
}

// Clamps to a byte, so a counter at 255 stays there instead of wrapping to 0.
static uint8_t formByte(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Works in two stages: it clears the derived fields and refills them from the living figures, then
// derives the army, legion and city totals from the result. It also frees empty armies, so a
// formation id held across this call may name a blank slot.
void formRecountAll() {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    std::memset(f.members, 0, sizeof(f.members));
    f.member_count = 0;
    // Starts as true and is cleared by the first member whose seeking_slot is not 1, so a
    // formation without members counts as at its fort.
    f.at_fort = 1;
    f.damage_total = 0;
    f.damage_max_total = 0;
  }
  // Figures are visited in id order, so the lowest id takes place 0. When a member drops out,
  // those behind it move up one place at the next recount.
  for (int32_t fid = 1; fid < FIGURE_COUNT; fid++) {
    figure& m = figures[fid];
    if (m.state != FIGURE_STATE_ALIVE || !formIsMemberType(m.type) || !formIdValid(m.formation))
      continue;
    formation& f = formations[m.formation];
    // Counts members beyond the 16 listed ones as well. A figure that finds the list full keeps
    // its old formation_slot, and formFindSpot limits the count for the same reason.
    f.member_count = formByte(f.member_count + 1);
    f.damage_max_total = static_cast<int16_t>(f.damage_max_total + figure_properties[m.type].max_damage);
    f.damage_total = static_cast<int16_t>(f.damage_total + m.damage);
    if (m.seeking_slot != 1)
      f.at_fort = 0;
    for (int32_t k = 0; k < FORMATION_MEMBERS; k++)
      if (f.members[k] == 0) {
        f.members[k] = static_cast<int16_t>(fid);
        m.formation_slot = static_cast<uint8_t>(k);
        break;
      }
  }
  army_formations_alive = army_soldiers_alive = legion_formations_alive = legion_strength = 0;
  int32_t legions = 0, for_empire = 0, soldiers = 0;
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use || f.is_herd)
      continue;
    if (!f.is_legion) {
      if (f.member_count > 0) {
        army_formations_alive += 1;
        army_soldiers_alive += f.member_count;
      } else {
        // An army whose last member is gone gives its slot back here. Herds were skipped above,
        // and an empty legion keeps its slot because its fort still refers to a standing legion.
        f = formation{};
      }
      continue;
    }
    legions += 1;
    soldiers += f.member_count;
    if (f.member_count == 0)
      continue;
    if (f.empire_service)
      for_empire += 1;
    // The old value is needed to catch the change from moving to standing: the shield sound plays
    // once on arrival, not at each recount while the legionaries stand in place.
    int16_t was_in_place = f.in_place;
    f.in_place = 1;
    for (int16_t member : f.members)
      if (member != 0 && figures[member].direction != FIGURE_DIRECTION_ARRIVED)
        f.in_place = 0;
    legion_formations_alive += 1;
    legion_strength += f.member_count;
    if (f.figure_type == FIGURE_FORT_LEGIONARY) {
      legion_strength += f.member_count / 2;
      if (f.in_place && !was_in_place)
        sndPlayEffect(SOUND_FORMATION_SHIELD);
    }
  }
  city_record& c = cityPlayed();
  c.legions_count = formByte(legions);
  c.legions_for_empire = formByte(for_empire);
  c.legion_soldiers = formByte(soldiers);
}

// Besides counting, this moves each formation to the tile of its first member. The member lists
// come from the last recount, so that figure may have died since, hence the test of its state.
// While shot_timer runs, the position is left as it is.
void formUpdateLegionCount() {
  legion_count = 0;
  last_legion_id = 0;
  city_record& c = cityPlayed();
  c.legionary_legions = 0;
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use)
      continue;
    if (f.is_legion) {
      legion_count += 1;
      last_legion_id = id;
      if (f.figure_type == FIGURE_FORT_LEGIONARY)
        c.legionary_legions += 1;
    }
    int32_t first = f.members[0];
    if (f.shot_timer <= 0 && figIdValid(first) && figures[first].state == FIGURE_STATE_ALIVE) {
      f.x = figures[first].x;
      f.y = figures[first].y;
    }
  }
}

// ============================================================================
// Morale
// ============================================================================

// The highest morale the formation's kind can reach.
static int32_t formMoraleCap(const formation& f) {
  switch (f.figure_type) {
  case FIGURE_FORT_JAVELIN:
  case FIGURE_FORT_MOUNTED:
    return f.trained ? 80 : 60;
  case FIGURE_FORT_LEGIONARY:
    return f.trained ? 100 : 80;
  case FIGURE_IMPERIAL_LEGIONARY:
    return 100;
  default:
    break;
  }
  // Reached by the types not named above, herds and most enemies included. Kinds up to 4 get 80,
  // kinds 8 and 10 get 90 and the rest 70.
  if (f.enemy_kind <= 4)
    return 80;
  if (f.enemy_kind == 8 || f.enemy_kind == 10)
    return 90;
  return 70;
}

// Returns the cap, not the new morale, or 0 for an invalid id. A trained legionary formation at 98
// given +5 ends at 100, and the call returns 100.
int32_t formChangeMorale(int32_t id, int32_t delta) {
  if (!formIdValid(id))
    return 0;
  formation& f = formations[id];
  int32_t cap = formMoraleCap(f);
  int32_t m = f.morale + delta;
  f.morale = static_cast<int16_t>(m < 0 ? 0 : m > cap ? cap : m);
  return cap;
}

void formMoraleLoss(int32_t id) {
  if (!formIdValid(id))
    return;
  // The loss depends on how many are left, so the count must be fresh. If this empties an army,
  // its slot is blank afterwards and its morale simply stays 0.
  formRecountAll();
  const formation& f = formations[id];
  // Share of one soldier in percent, which makes a loss weigh more in a small formation: 16 left
  // gives 6 and costs 5 morale, 4 left gives 25 and costs 15, a single one costs 20. With nobody
  // left the share is 0, avoiding a division by zero.
  int32_t s = f.member_count > 0 ? 100 / f.member_count : 0;
  int32_t loss = s < 8 ? 5 : s < 10 ? 7 : s < 14 ? 10 : s < 20 ? 12 : s < 30 ? 15 : 20;
  formChangeMorale(id, -loss);
}

static int formIsArmy(const formation& f) { return f.in_use && !f.is_legion && !f.is_herd; }

// Every legion gains legion_delta and every army army_delta.
static void formShakeSides(int32_t legion_delta, int32_t army_delta) {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    const formation& f = formations[id];
    if (f.in_use && f.is_legion)
      formChangeMorale(id, legion_delta);
    else if (formIsArmy(f))
      formChangeMorale(id, army_delta);
  }
}

// Tick 5: a formation breaking shakes both sides, and broken formations count their updates.
static void formCheckRout() {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use || f.is_herd)
      continue;
    if (!f.is_legion) {
      // Both counters at 0 mean the break is new, so each break shakes the sides once. The
      // breaking army is shaken too: at morale 18 it drops to 8 and is counted below as routed,
      // not wavering. Other armies pushed to 20 or less break in this same loop if their slot
      // comes later.
      if (f.morale <= 20 && f.wavering == 0 && f.routed == 0)
        formShakeSides(10, -10);
    } else {
      if (f.at_fort || f.at_distant_battle)
        continue;
      if (f.morale <= 20 && f.wavering == 0 && f.routed == 0)
        formShakeSides(-10, 10);
    }
    if (f.morale <= 10)
      f.routed = formByte(f.routed + 1);
    else if (f.morale <= 20)
      f.wavering = formByte(f.wavering + 1);
  }
}

void formMoraleMonthly() {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use || f.is_herd)
      continue;
    if (!f.is_legion) {
      // A change of 0 only pulls the morale back under the cap.
      formChangeMorale(id, 0);
    } else if (f.at_fort) {
      f.months_away = 0;
      f.routed = 0;
      f.wavering = 0;
      formChangeMorale(id, 5);
      if (f.layout == LAYOUT_ATTACK)
        f.layout = f.saved_layout;
    } else if (f.melee_timer == 0) {
      // Months in which the legion is in melee are not counted. The first three months away are
      // free; from the fourth on, each costs 5 morale.
      f.months_away = static_cast<uint8_t>(f.months_away < 100 ? f.months_away + 1 : 100);
      if (f.months_away > 3)
        formChangeMorale(id, -5);
    }
  }
}

// ============================================================================
// The pass
// ============================================================================

static void formUpdateFacing() {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use || f.is_herd)
      continue;
    // Distance covered since the last pass; formUpdateLegionCount must have refreshed the position
    // before this.
    int32_t dx = std::abs(f.x - f.last_x);
    int32_t dy = std::abs(f.y - f.last_y);
    if (f.facing_hold > 0) {
      f.facing_hold -= 1;
    } else if (f.fired_timer > 0) {
      // A firing formation faces where its first member faces. Direction values from 8 up are
      // states such as arrived, not compass directions, and leave the facing alone.
      int32_t first = f.members[0];
      if (figIdValid(first) && figures[first].direction < 8)
        f.facing = figures[first].direction;
    } else {
      int by_x = 0, by_y = 0;
      switch (f.layout) {
      case LAYOUT_LINE_X:
      case LAYOUT_WIDE_X:
        by_y = 1;
        break;
      case LAYOUT_LINE_Y:
      case LAYOUT_WIDE_Y:
        by_x = 1;
        break;
      case LAYOUT_TIGHT:
      case LAYOUT_MOP_UP:
        // Square layouts turn along the axis with the larger movement, and a tie goes to y. Moving
        // from (10, 10) to (13, 11) gives 3 against 1, so the facing becomes 2, towards larger x.
        by_x = dx > dy;
        by_y = !by_x;
        break;
      default:
        break;
      }
      if (by_y && f.y != f.last_y)
        f.facing = f.y < f.last_y ? 0 : 4;
      if (by_x && f.x != f.last_x)
        f.facing = f.x < f.last_x ? 6 : 2;
    }
    // Stored even while the facing is held, so movement made during the hold does not turn the
    // formation afterwards.
    f.last_x = f.x;
    f.last_y = f.y;
  }
}

// Soldiers resting at their fort heal one point per pass.
static void formHealSoldiersAtFort() {
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    figure& m = figures[id];
    if (m.state == FIGURE_STATE_ALIVE && m.type >= FIGURE_FORT_JAVELIN && m.type <= FIGURE_FORT_LEGIONARY &&
        m.action == 80 && m.damage > 0)
      m.damage -= 1;
  }
}

void formUpdateAll(int32_t rout_flag) {
  // Positions come first because the facing compares them with the previous pass. Healing follows
  // the recount, so the damage totals show it one pass later.
  formUpdateLegionCount();
  formRecountAll();
  formUpdateFacing();
  formHealSoldiersAtFort();
  if (rout_flag == 0)
    formCheckRout();
  for (formation& f : formations)
    if (f.in_use && f.is_legion)
      f.member_max = FORMATION_MEMBERS;
  formLegionUpdate();
  formArmyUpdate();
  if (cityPlayed().animals_in_city > 0)
    formUpdateHerds();
}

// ============================================================================
// Spots, lists and invasions
// ============================================================================

// 1 when every place of the formation's first k places fits with place 0 at (x, y).
static int formPlacesFit(int32_t id, int32_t k, int32_t x, int32_t y) {
  const formation& f = formations[id];
  int32_t layout = f.layout >= 0 && f.layout < FORMATION_LAYOUT_COUNT ? f.layout : 0;
  for (int32_t p = 0; p < k; p++) {
    int32_t px = x + formation_layouts[layout][p][0] - formation_layouts[layout][0][0];
    int32_t py = y + formation_layouts[layout][p][1] - formation_layouts[layout][0][1];
    if (!mapInside(px, py))
      return 0; // a place off the map never fits
    int32_t o = mapOffset(px, py);
    if (map_terrain[o] & SPOT_BLOCKING_TERRAIN)
      return 0;
    // Tiles the flood did not reach are refused, so formFindSpot must have run routeFloodLand
    // before this test.
    if (map_routing_distance[o] <= 0)
      return 0;
    // The formation's own members do not block a place, which lets it settle on ground it already
    // partly holds. Only the first figure on the tile is looked at.
    int32_t first = map_figure_id[o];
    if (figIdValid(first) && figures[first].formation != id)
      return 0;
  }
  return 1;
}

int formFindSpot(int32_t id, int32_t x, int32_t y) {
  if (!formIdValid(id))
    return 0;
  int32_t k = formations[id].member_count;
  if (k > FORMATION_MEMBERS)
    k = FORMATION_MEMBERS;
  // With no members there is nothing to fit, so the wanted tile is accepted without any test of
  // terrain or map bounds.
  if (k == 0) {
    formation_spot_x = x;
    formation_spot_y = y;
    return 1;
  }
  routeFloodLand(x, y, -1, -1, 0, SPOT_FLOOD_LIMIT);
  // Tries squares of growing radius around (x, y), clipped to the map, so the spot found lies in
  // the smallest square that has one. Within a square, rows are tried from low y to high y.
  for (int32_t r = 0; r <= SPOT_RADIUS_MAX; r++) {
    int32_t x0 = x - r < 0 ? 0 : x - r, y0 = y - r < 0 ? 0 : y - r;
    int32_t x1 = x + r >= map_view.map_width ? map_view.map_width - 1 : x + r;
    int32_t y1 = y + r >= map_view.map_height ? map_view.map_height - 1 : y + r;
    for (int32_t ty = y0; ty <= y1; ty++)
      for (int32_t tx = x0; tx <= x1; tx++)
        if (formPlacesFit(id, k, tx, ty)) {
          formation_spot_x = tx;
          formation_spot_y = ty;
          return 1;
        }
  }
  return 0;
}

int32_t formLegionCount() {
  int32_t n = 0;
  for (int32_t id = 1; id < FORMATION_COUNT; id++)
    if (formations[id].in_use && formations[id].is_legion)
      n++;
  return n;
}

int formAtDistantBattle(int32_t id) {
  return formIdValid(id) && formations[id].in_use && formations[id].is_legion && formations[id].at_distant_battle;
}

// Counts from 1: with legions in slots 1, 3 and 4, n = 2 gives slot 3. An n of 0 or beyond the
// last legion gives 0.
int32_t formLegionByIndex(int32_t n) {
  int32_t seen = 0;
  for (int32_t id = 1; id < FORMATION_COUNT; id++)
    if (formations[id].in_use && formations[id].is_legion && ++seen == n)
      return id;
  return 0;
}

int32_t formInvasionTile(int32_t invasion_id) {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    const formation& f = formations[id];
    if (formIsArmy(f) && f.invasion_id == invasion_id) {
      // Position (0, 0) stands for an army not placed yet. The first army of the invasion decides
      // the result, even if a later one already has a position.
      if (f.x == 0 && f.y == 0)
        return 0;
      return mapOffset(f.x, f.y);
    }
  }
  return 0;
}
