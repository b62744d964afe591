// form_army.cpp: the invading armies' movement (lead, target, gather, attack and hold, chases and
// retreats), the natives' target, the war god's blessing and the danger map of the legions.
#include "figures/form.h"

#include <cstring>

#include "engine/util.h"
#include "figures/fig.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/msg.h"

// Moves the invading armies once per formation pass. formArmyUpdate walks the slots in order; the
// first unbroken formation of each invasion becomes its lead and writes its position and target to
// army_tracking, from which the later formations of that invasion take theirs. The danger map,
// rebuilt from the legions every fifth update, decides whether a lead marches on a legion or on a
// building. Searches hand over their results through map_query_x, map_query_y and the flood's
// distance map, so each result must be read before the next search overwrites it.
army_tracking_block army_tracking;
int32_t army_update_count;

// The count runs 1 to 4 and the rebuild comes when it reaches 5, so between rebuilds the armies
// act on legion positions up to four updates old.
constexpr int32_t DANGER_REBUILD_UPDATES = 4;
// Measured to a dangerous tile, not to the legion: a legion's outer square reaches 7 tiles from
// its point, so one standing 16 + 7 = 23 tiles away along an axis can still draw the army.
constexpr int32_t DANGER_NEAR = 16;           // tiles within which a legion draws the army
constexpr int32_t DANGER_FAR = 32;            // tiles within which it slows the army
constexpr int32_t LEAD_FLOOD_BUILDING = 100000; // no building has this id: open land only
constexpr int32_t LEAD_FLOOD_LIMIT = 300;
constexpr int32_t PATH_FLOOD_LIMIT = 400;
constexpr int32_t PATH_POINT_DISTANCE = 20;
constexpr int16_t GATHER_UPDATES = 32;        // updates an army gathers around its lead after arrival
constexpr int16_t GATHER_ATTACK_TIMER = 4;
constexpr int32_t MESSAGE_ENEMIES_STRUCK = 105;

// Hold sets the goal to the formation's own tile, gather looks for a spot near the lead, attack
// for one near the target. Chase is the one move that leaves the goal as already set.
enum army_move : int32_t { ARMY_HOLD, ARMY_GATHER, ARMY_ATTACK, ARMY_CHASE };

// Where formation index k of an invasion stands around its lead point or target, by the lead's
// layout and the orientation row (orientation / 2).
static void formArmyLayoutOffset(int32_t layout, int32_t row, int32_t index, int32_t* dx, int32_t* dy) {
  *dx = *dy = 0;
  // Index 0 is the lead, which stands on the point itself. Formations from index 7 on also get no
  // offset and depend on formFindSpot for a place around the same point.
  if (index < 1 || index > 6 || row < 0 || row > 3)
    return;
  if (layout >= 1 && layout <= 4) {
    // Indexed by orientation row, then formation index: row 0, index 3 stands at (-6, 2), and row
    // 1 has the same shape with x and y exchanged, (2, -6).
    static const int8_t wide[4][7][2] = {
        {{0, 0}, {-6, 0}, {6, 0}, {-6, 2}, {6, 2}, {-2, 4}, {4, 6}},
        {{0, 0}, {0, -6}, {0, 6}, {2, -6}, {2, 6}, {4, -2}, {6, 4}},
        {{0, 0}, {-6, 0}, {6, 0}, {-6, -2}, {6, -2}, {-4, -6}, {4, -6}},
        {{0, 0}, {0, -6}, {0, 6}, {-2, -6}, {-2, 6}, {-6, -4}, {-6, 4}},
    };
    *dx = wide[row][index][0];
    *dy = wide[row][index][1];
    return;
  }
  // Columns are set wider apart than other layouts: 4 and 12 tiles instead of 3 and 8. For a
  // column in row 2, index 5 starts as (-4, 12) and the mirroring makes it (-4, -12); in row 3 the
  // axes are exchanged as well, giving (-12, -4).
  int32_t a = layout == LAYOUT_COLUMN ? 4 : 3;
  int32_t b = layout == LAYOUT_COLUMN ? 12 : 8;
  // Row 0 spreads along x with the last two behind at +b; row 1 along y; rows 2 and 3 mirror.
  const int32_t along[7][2] = {{0, 0}, {-a, 0}, {a, 0}, {-b, 0}, {b, 0}, {-a, b}, {a, b}};
  int32_t u = along[index][0], v = along[index][1];
  if (row == 2 || row == 3)
    v = -v;
  if (row == 0 || row == 2) {
    *dx = u;
    *dy = v;
  } else {
    *dx = v;
    *dy = u;
  }
}

// ============================================================================
// The danger map
// ============================================================================

void formAddDangerSquare(int32_t x, int32_t y, int32_t radius, int32_t amount) {
  int32_t x0 = x - radius < 0 ? 0 : x - radius, y0 = y - radius < 0 ? 0 : y - radius;
  int32_t x1 = x + radius >= map_view.map_width ? map_view.map_width - 1 : x + radius;
  int32_t y1 = y + radius >= map_view.map_height ? map_view.map_height - 1 : y + radius;
  for (int32_t ty = y0; ty <= y1; ty++)
    for (int32_t tx = x0; tx <= x1; tx++) {
      int32_t o = mapOffset(tx, ty);
      // Squares add up where they overlap and nothing caps the sum before it is cut to a byte. Six
      // legions with six squares each, at most 3 a square, reach 108, which fits; larger amounts
      // or more squares could wrap round to a low danger.
      int32_t v = map_danger[o] + amount;
      int32_t first = map_figure_id[o];
      // Only the first figure of the tile is looked at. The extra 2 comes with each square that
      // covers the tile, so a soldier inside all six squares of a full legion makes his tile worth
      // 6 * (1 + 2) = 18.
      if (figIdValid(first) && figures[first].type >= FIGURE_FORT_JAVELIN && figures[first].type <= FIGURE_FORT_LEGIONARY)
        v += 2;
      map_danger[o] = static_cast<uint8_t>(v);
    }
}

void formUpdateDanger() {
  std::memset(map_danger, 0, sizeof(map_danger));
  // Each threshold passed adds a smaller square, so danger rises with the legion's size and toward
  // its point. Seven members pass 3 and 6 and get radii 7, 6 and 5; sixteen get radii 7 down to 2.
  static const int32_t more_than[5] = {3, 6, 9, 12, 15};
  for (int32_t id = 1; id <= FORMATION_LEGION_LAST; id++) {
    const formation& f = formations[id];
    if (!f.in_use || !f.is_legion || f.member_count == 0)
      continue;
    formAddDangerSquare(f.x, f.y, 7, 1);
    for (int32_t i = 0; i < 5; i++)
      if (f.member_count > more_than[i])
        formAddDangerSquare(f.x, f.y, 6 - i, 1);
  }
}

int formFindDangerPeak(int32_t x, int32_t y, int32_t radius) {
  int32_t x0 = x - radius < 0 ? 0 : x - radius, y0 = y - radius < 0 ? 0 : y - radius;
  int32_t x1 = x + radius >= map_view.map_width ? map_view.map_width - 1 : x + radius;
  int32_t y1 = y + radius >= map_view.map_height ? map_view.map_height - 1 : y + radius;
  int32_t best = 0, best_x = 0, best_y = 0;
  for (int32_t ty = y0; ty <= y1; ty++)
    for (int32_t tx = x0; tx <= x1; tx++) {
      int32_t o = mapOffset(tx, ty);
      // The caller must have run a land flood from its own position first, as unreached tiles
      // don't count. On equal danger the first tile in row order wins.
      if (map_routing_distance[o] > 0 && map_danger[o] > best) {
        best = map_danger[o];
        best_x = tx;
        best_y = ty;
      }
    }
  // A failed search leaves map_query_x and map_query_y as they were.
  if (best < 1)
    return 0;
  map_query_x = best_x;
  map_query_y = best_y;
  return 1;
}

// ============================================================================
// Targets
// ============================================================================

// The rank of the type in a target list (0 ends it), looking no further than max_rank; -1 none.
static int32_t formTargetRank(const int16_t* list, int32_t type, int32_t max_rank) {
  for (int32_t i = 0; i < TARGET_LIST_LENGTH && i <= max_rank && list[i] != 0; i++)
    if (list[i] == type)
      return i;
  return -1;
}

// The building of the list's earliest rank out of legion danger, the nearer on equal rank; 0 none.
static int32_t formBestTarget(const int16_t* list, int32_t x, int32_t y) {
  int32_t best = 0, best_rank = TARGET_LIST_LENGTH, best_distance = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    // Any danger at the building's own tile rules it out, even the 1 at the rim of a legion's
    // square, so a legion shields the buildings around it.
    if (b.alive != BUILDING_STATE_IN_USE || !mapOffsetValid(b.grid_offset) || map_danger[b.grid_offset] != 0)
      continue;
    // Passing the best rank so far ends the scan of the list early: a type ranked later can't win
    // any more. Equal rank must still be let through for the distance comparison below.
    int32_t rank = formTargetRank(list, b.type, best_rank);
    if (rank < 0)
      continue;
    int32_t distance = utilTileDistance(x, y, b.x, b.y);
    if (rank < best_rank || (rank == best_rank && distance < best_distance)) {
      best = id;
      best_rank = rank;
      best_distance = distance;
    }
  }
  return best;
}

// An attacked warehouse is entered at its first storage space.
static int32_t formWarehouseSpace(int32_t id) {
  if (buildings[id].type != BUILDING_WAREHOUSE)
    return id;
  int32_t space = buildings[id].next_part_id;
  if (bldIdValid(space) && buildings[space].type == BUILDING_WAREHOUSE_SPACE)
    return space;
  return id;
}

void formArmyChooseTarget(int32_t id) {
  if (!formIdValid(id))
    return;
  formation& f = formations[id];
  int32_t list = f.attack_list;
  // The row is drawn anew on each call, and a lead may call this in every update, so such an army
  // can change its kind of target on the march.
  if (list == 4)
    list = random_7bit & 3;
  if (list < 0 || list >= TARGET_LIST_ROWS)
    list = 4;
  int32_t best = formBestTarget(enemy_target_lists[list], f.x, f.y);
  if (!best)
    best = formBestTarget(general_target_list, f.x, f.y);
  // With no building in use outside danger on either list, the formation keeps the goal it had.
  if (!best)
    return;
  best = formWarehouseSpace(best);
  f.goal_x = buildings[best].x;
  f.goal_y = buildings[best].y;
  f.goal_building = static_cast<int16_t>(best);
}

void formArmyPathPoint(int32_t id) {
  if (!formIdValid(id))
    return;
  formation& f = formations[id];
  // The second flood runs only when the first finds no way. If both fail, the goal stays on the
  // target itself.
  if (!routeFloodLand(f.x, f.y, f.goal_x, f.goal_y, f.goal_building, PATH_FLOOD_LIMIT) &&
      !routeFloodLandAny(f.x, f.y, f.goal_x, f.goal_y))
    return;
  // Only the goal tile is replaced by a point on the way; goal_building keeps naming the final
  // building. The two therefore need not lie together.
  if (routeFindPathPoint(8, f.x, f.y, f.goal_x, f.goal_y, PATH_POINT_DISTANCE)) {
    f.goal_x = static_cast<uint8_t>(map_query_x);
    f.goal_y = static_cast<uint8_t>(map_query_y);
  }
}

void formRegroup(int32_t id) {
  if (!formIdValid(id))
    return;
  for (int16_t member : formations[id].members) {
    if (!figIdValid(member))
      continue;
    figure& m = figures[member];
    // Members in a fight or dying keep their action and timer, so a phase change doesn't tear them
    // out of it.
    if (m.action == FIGURE_ACTION_FIGHTING || m.action == FIGURE_ACTION_DYING)
      continue;
    m.action = FIGURE_ACTION_ENEMY_WAITING;
    m.timer = 0;
  }
}

void formNativesChooseTarget(int32_t id) {
  // Id 0 must pass here, which formIdValid would refuse: the natives' goal is kept in formation
  // 0's record.
  if (id < 0 || id >= FORMATION_COUNT)
    return;
  const city_record& c = cityPlayed();
  const int32_t mx = c.native_meeting_x, my = c.native_meeting_y;
  int32_t best = 0, best_distance = 0;
  // The distance as utilTileDistance takes it, written out for the 2,000 records; the last
  // one's |dx| and |dy| are left in tile_distance_dx, tile_distance_dy as its calls leave them.
  int32_t last_dx = 0, last_dy = 0;
  for (int32_t b = 1; b < BUILDING_COUNT; b++) {
    const building& bl = buildings[b];
    if (bl.alive != BUILDING_STATE_IN_USE)
      continue;
    // These types are never chosen, among them the natives' own huts, meeting place and crops,
    // which lie close to the meeting point and would otherwise tend to win.
    switch (bl.type) {
    case BUILDING_FORT:
    case BUILDING_WAREHOUSE:
    case BUILDING_MISSION:
    case BUILDING_NATIVE_HUT:
    case BUILDING_NATIVE_MEETING:
    case BUILDING_NATIVE_CROPS:
      continue;
    default:
      break;
    }
    const int64_t dx = static_cast<int64_t>(mx) - bl.x, dy = static_cast<int64_t>(my) - bl.y;
    last_dx = static_cast<int32_t>(dx < 0 ? -dx : dx);
    last_dy = static_cast<int32_t>(dy < 0 ? -dy : dy);
    int32_t distance = last_dx > last_dy ? last_dx : last_dy;
    // The comparison is strict, so of two buildings equally near the lower id is kept.
    if (!best || distance < best_distance) {
      best = b;
      best_distance = distance;
    }
  }
  if (!best)
    return; // nothing measured
  tile_distance_dx = last_dx;
  tile_distance_dy = last_dy;
  formation& f = formations[id];
  f.goal_x = buildings[best].x;
  f.goal_y = buildings[best].y;
  f.goal_building = static_cast<int16_t>(best);
}

void formRemoveEnemiesBlessing() {
  city_record& c = cityPlayed();
  if (c.enemies_to_remove <= 0)
    return;
  int32_t left = c.enemies_to_remove;
  int32_t first_offset = 0;
  for (int32_t id = 1; id < FIGURE_COUNT && left > 0; id++) {
    figure& e = figures[id];
    if (e.state != FIGURE_STATE_ALIVE)
      continue;
    if (!((e.type >= FIGURE_ENEMY_SPEAR_THROWER && e.type <= FIGURE_ENEMY_AXEMAN) ||
          (e.type >= FIGURE_IMPERIAL_JAVELIN && e.type <= FIGURE_IMPERIAL_LEGIONARY)))
      continue;
    // The count is still whole only at the first figure struck, so the message points to that
    // one's tile.
    if (left == c.enemies_to_remove)
      first_offset = e.grid_offset;
    e.action = FIGURE_ACTION_DYING;
    e.timer = 0;
    left--;
  }
  // The whole request is used up at once: with 10 to remove and 6 found, the other 4 are dropped.
  // Later calls in the same update then return at the top and post no second message.
  c.enemies_to_remove = 0;
  milPostMessage(MESSAGE_ENEMIES_STRUCK, 0, first_offset, 1);
}

// ============================================================================
// The army update
// ============================================================================

void formArmyTrackingReset() {
  int32_t seen[ARMY_TRACKING_SLOTS];
  std::memcpy(seen, army_tracking.formations_seen, sizeof(seen));
  std::memset(&army_tracking, 0, sizeof(army_tracking));
  std::memcpy(army_tracking.formations_seen, seen, sizeof(seen));
  army_formations_alive = army_soldiers_alive = legion_formations_alive = legion_strength = 0;
  army_update_count = 0;
}

static void formCountDown(int16_t* timer) {
  if (*timer > 0)
    *timer -= 1;
}

// The phase lengths by the lead's layout, the formation's index and the lead's danger m.
static void formPhaseLengths(int32_t lead_layout, int32_t index, int32_t m, int16_t* g, int16_t* a, int16_t* h) {
  // Any danger, near or far, gives the cautious lengths 6, 4, 2; without danger the attack phase
  // grows to 12 updates.
  if (lead_layout != LAYOUT_TRIBE && lead_layout != LAYOUT_MOUNTED) {
    if (m > 0) {
      *g = 6, *a = 4, *h = 2;
    } else {
      *g = 1, *a = 12, *h = 1;
    }
    return;
  }
  if (index <= 1)
    *g = 2, *a = 4, *h = 2;
  else if (index <= 3)
    *g = 2, *a = 5, *h = 3;
  else
    *g = 2, *a = 6, *h = 4;
  // Without danger the attack is lengthened at the cost of the other two: index 0 goes from 2, 4,
  // 2 to 1, 10, 1. The hold stays at least 1, which the cycle needs to leave the attack phase.
  if (m == 0) {
    *g = 1;
    *a += 6;
    *h -= 1;
  }
}

// The hold, gather and attack cycle of one formation: the movement of this update.
static int32_t formPhaseCycle(formation& f, int32_t id, int32_t lead_layout, int32_t m) {
  int16_t g, a, h;
  // The lengths are worked out in each update but used only when a phase begins, so a change of
  // danger doesn't cut short the running phase.
  formPhaseLengths(lead_layout, f.army_index, m, &g, &a, &h);
  // The phases follow hold, gather, attack, and the update that ends one already returns a move.
  // With lengths 6, 4, 2 that makes 5 updates of gathering, 4 of attack and 3 of holding, 12 in
  // all; with 1, 12, 1 no gathering move is returned.
  if (f.hold_timer > 0) {
    f.gather_timer = f.attack_timer = 0;
    f.hold_timer -= 1;
    if (f.hold_timer <= 0) {
      f.gather_timer = g;
      formRegroup(id);
    }
    return ARMY_HOLD;
  }
  if (f.gather_timer > 0) {
    f.gather_timer -= 1;
    if (f.gather_timer > 0)
      return ARMY_GATHER;
    f.attack_timer = a;
    formRegroup(id);
    return ARMY_ATTACK;
  }
  f.attack_timer -= 1;
  if (f.attack_timer > 0)
    return ARMY_ATTACK;
  f.hold_timer = h;
  formRegroup(id);
  return ARMY_HOLD;
}

// 1 when a member fights a legion soldier still on his feet.
static int formFightsLegion(const formation& f) {
  for (int16_t member : f.members) {
    if (!figIdValid(member) || figures[member].action != FIGURE_ACTION_FIGHTING)
      continue;
    int32_t foe = figures[member].foe;
    if (figIdValid(foe) && figures[foe].state == FIGURE_STATE_ALIVE && figures[foe].action != FIGURE_ACTION_DYING &&
        figures[foe].type >= FIGURE_FORT_JAVELIN && figures[foe].type <= FIGURE_FORT_LEGIONARY)
      return 1;
  }
  return 0;
}

// Sends the members of a broken formation off the map.
static void formRetreat(const formation& f) {
  for (int16_t member : f.members) {
    if (!figIdValid(member))
      continue;
    figure& m = figures[member];
    // Members already retreating are passed over, otherwise each update would throw away the route
    // they are leaving by.
    if (m.action == FIGURE_ACTION_RETREATING || m.action == FIGURE_ACTION_DYING || m.action == FIGURE_ACTION_FIGHTING)
      continue;
    m.action = FIGURE_ACTION_RETREATING;
    // The old route leads to the army's goal, so it is dropped when the retreat begins.
    figRouteFree(member);
  }
}

// The lead of an invasion for this update chooses the invasion's target; returns its danger m.
static int32_t formLeadInvasion(int32_t id, int32_t s) {
  formation& f = formations[id];
  army_tracking.lead_formation[s] = id;
  army_tracking.lead_layout[s] = f.layout;
  army_tracking.lead_x[s] = f.x;
  army_tracking.lead_y[s] = f.y;
  // The target tile lies off the map and the result is ignored: the flood is run for the distances
  // it leaves, which the danger searches below read. It must come before them, and
  // formArmyPathPoint, which floods again, after them.
  routeFloodLand(f.x, f.y, -2, -2, LEAD_FLOOD_BUILDING, LEAD_FLOOD_LIMIT);
  int32_t m = 0;
  // Against a weak defence the danger stays 0, so the army ignores the legions in its choice of
  // march and goes for buildings.
  if (!army_tracking.defence_weak[s]) {
    if (formFindDangerPeak(f.x, f.y, DANGER_NEAR))
      m = 1;
    else if (formFindDangerPeak(f.x, f.y, DANGER_FAR))
      m = 2;
  }
  if (m == 1) {
    // A legion near the lead: the army marches on it.
    army_tracking.target_x[s] = map_query_x;
    army_tracking.target_y[s] = map_query_y;
    // Cleared because the target is now a tile; the building of an earlier update would otherwise
    // be passed on to the whole invasion.
    army_tracking.target_building[s] = 0;
  } else {
    formArmyChooseTarget(id);
    formArmyPathPoint(id);
    army_tracking.target_x[s] = f.goal_x;
    army_tracking.target_y[s] = f.goal_y;
    army_tracking.target_building[s] = f.goal_building;
  }
  return m;
}

// A spot for the whole formation around (x, y) plus its place in the invasion's layout becomes
// its goal; none leaves the goal as it was.
static void formArmyMoveNear(int32_t id, int32_t s, int32_t x, int32_t y) {
  formation& f = formations[id];
  int32_t dx, dy;
  // Needs army_index and the lead's layout of this update, so the lead must be chosen and the
  // index given before any move is carried out.
  formArmyLayoutOffset(army_tracking.lead_layout[s], f.orientation / 2, f.army_index, &dx, &dy);
  // A place beyond the map's edge is looked for at the edge: the search starts on the map.
  x += dx;
  y += dy;
  x = x < 0 ? 0 : x >= map_view.map_width ? map_view.map_width - 1 : x;
  y = y < 0 ? 0 : y >= map_view.map_height ? map_view.map_height - 1 : y;
  if (formFindSpot(id, x, y)) {
    f.goal_x = static_cast<uint8_t>(formation_spot_x);
    f.goal_y = static_cast<uint8_t>(formation_spot_y);
  }
}

void formArmyUpdate() {
  if (army_formations_alive == 0) {
    // The weak mark is cleared only here, once no army is left. Until then it stays set, even if
    // the armies shrink.
    std::memset(army_tracking.defence_weak, 0, sizeof(army_tracking.defence_weak));
    formNativesChooseTarget(0);
    return;
  }
  army_update_count += 1;
  if (army_update_count > DANGER_REBUILD_UPDATES) {
    army_update_count = 0;
    formUpdateDanger();
  }
  // Leads are chosen anew in each update, so when a lead breaks or is gone the next formation of
  // its invasion takes over.
  std::memset(army_tracking.lead_formation, 0, sizeof(army_tracking.lead_formation));
  std::memset(army_tracking.formations_seen, 0, sizeof(army_tracking.formations_seen));
  const city_record& c = cityPlayed();
  int32_t m = 0; // the danger of the lead processed last
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use || f.is_legion || f.is_herd)
      continue;
    int32_t s = f.invasion_slot < ARMY_TRACKING_SLOTS ? f.invasion_slot : ARMY_TRACKING_SLOTS - 1;
    // With a legion strength of 30, 60 soldiers are not enough and 61 set the mark. Both numbers
    // cover all armies and legions, not just this invasion.
    if (army_soldiers_alive > 2 * legion_strength)
      army_tracking.defence_weak[s] = 1;
    formCountDown(&f.fired_timer);
    formCountDown(&f.shot_timer);
    formCountDown(&f.melee_timer);
    if (c.soldiers_in_city <= 0)
      f.fired_timer = f.shot_timer = f.melee_timer = 0;
    // Comes after the countdown and the clearing, so the timer stays at its full 6 as long as the
    // fight lasts.
    if (formFightsLegion(f))
      f.melee_timer = FORMATION_TIMER_FULL;
    if (f.routed > 0 || f.wavering > 0) {
      formRetreat(f);
      // A broken formation leaves before the lead is chosen and the index given, so it neither
      // leads nor takes up a place in the layout.
      continue;
    }
    int32_t first = f.members[0];
    // The point is refreshed before the lead is chosen, because the lead's floods and searches
    // start from it.
    if (figIdValid(first) && figures[first].state == FIGURE_STATE_ALIVE) {
      f.x = figures[first].x;
      f.y = figures[first].y;
    }
    if (army_tracking.lead_formation[s] == 0)
      m = formLeadInvasion(id, s);
    f.army_index = static_cast<int16_t>(army_tracking.formations_seen[s]);
    army_tracking.formations_seen[s] += 1;
    f.herd_timer += 1;
    // The invasion's target is the default goal. It stands if no spot is found below, or if the
    // formation that shot at this one no longer has members.
    f.goal_x = static_cast<uint8_t>(army_tracking.target_x[s]);
    f.goal_y = static_cast<uint8_t>(army_tracking.target_y[s]);
    f.goal_building = static_cast<int16_t>(army_tracking.target_building[s]);
    int32_t move;
    // The order decides: a formation that has just shot stands still even while under fire, and
    // one under fire goes for the shooter before it gathers or attacks.
    if (f.fired_timer > 0) {
      move = ARMY_HOLD;
    } else if (f.shot_timer > 0) {
      move = ARMY_CHASE;
      int32_t by = f.shot_by;
      if (formIdValid(by) && formations[by].in_use && formations[by].member_count > 0) {
        f.goal_x = formations[by].x;
        f.goal_y = formations[by].y;
      }
    } else if (f.herd_timer < GATHER_UPDATES) {
      move = ARMY_GATHER;
      f.attack_timer = GATHER_ATTACK_TIMER;
    } else if (army_tracking.defence_weak[s]) {
      move = ARMY_ATTACK;
    } else {
      move = formPhaseCycle(f, id, army_tracking.lead_layout[s], m);
    }
    // The blessing waits until some unbroken army formation is in its 33rd update, but then
    // strikes enemies in figure order, whichever formation they belong to.
    if (f.herd_timer > GATHER_UPDATES)
      formRemoveEnemiesBlessing();
    if (move == ARMY_HOLD) {
      f.goal_x = f.x;
      f.goal_y = f.y;
    } else if (move == ARMY_GATHER) {
      formArmyMoveNear(id, s, army_tracking.lead_x[s], army_tracking.lead_y[s]);
    } else if (move == ARMY_ATTACK) {
      formArmyMoveNear(id, s, army_tracking.target_x[s], army_tracking.target_y[s]);
    }
  }
  formNativesChooseTarget(0);
}
