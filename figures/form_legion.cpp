// form_legion.cpp: the legions of the city: recruits from the barracks, sentries for the towers,
// the player's orders, the legion pass, the war god's wrath and the legions' part in distant
// battles.
#include "figures/form.h"

#include "engine/util.h"
#include "figures/fig.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "ui/warn.h"

// Works on the shared formations and figures arrays: most routines here set a formation's flags
// and then write an action into each member's figure, which is carried out elsewhere. A fort first
// records its need in recruit_type; the barracks side later reads that field to choose a legion
// and create one soldier. Player orders must pass a walking flood from the legion's point, then an
// obedience test for each member. The regular pass counts timers down and overrides the actions of
// broken or attacking legions. Distant battles are linked by at_distant_battle, which departure
// sets and the loss and return routines look for.
constexpr int32_t WARNING_LOW_MORALE = 51;
// Counted in passes of formLegionUpdate, each of which takes one off. While any are left the
// legion gets no recruits and refuses orders.
constexpr int16_t WRATH_UPDATES = 96;
constexpr uint8_t ACTION_SENTRY_CREATED = 174;
constexpr int32_t MORALE_OBEYING = 10;  // gained per soldier obeying a wavering legion's order
constexpr int32_t BATTLE_MORALE_LOSS = 75;

// Recruit needs by soldier type; legionaries are served first.
enum recruit_need : int16_t {
  // The picker compares these values as numbers, so renumbering them changes which forts are
  // served first.
  RECRUIT_NONE = 0,
  RECRUIT_MOUNTED = 1,
  RECRUIT_JAVELIN = 2,
  RECRUIT_LEGIONARY = 3,
};

// Offsets in rings around a place, nearest ring first. Ring r holds 8 * r tiles, starts at (0, -r)
// and first runs towards positive x, so the whole table has 1 + 8 + 16 + 24 + 32 + 40 + 48 = 169
// entries.
const int8_t place_spiral_offsets[PLACE_SPIRAL_COUNT][2] = {
    {0, 0}, // the place itself
    // ring 1
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
    // ring 2
    {0, -2}, {1, -2}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {-1, 2}, {-2, 2}, {-2, 1},
    {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2},
    // ring 3
    {0, -3}, {1, -3}, {2, -3}, {3, -3}, {3, -2}, {3, -1}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3},
    {0, 3}, {-1, 3}, {-2, 3}, {-3, 3}, {-3, 2}, {-3, 1}, {-3, 0}, {-3, -1}, {-3, -2}, {-3, -3}, {-2, -3},
    {-1, -3},
    // ring 4
    {0, -4}, {1, -4}, {2, -4}, {3, -4}, {4, -4}, {4, -3}, {4, -2}, {4, -1}, {4, 0}, {4, 1}, {4, 2}, {4, 3},
    {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {-1, 4}, {-2, 4}, {-3, 4}, {-4, 4}, {-4, 3}, {-4, 2}, {-4, 1},
    {-4, 0}, {-4, -1}, {-4, -2}, {-4, -3}, {-4, -4}, {-3, -4}, {-2, -4}, {-1, -4},
    // ring 5
    {0, -5}, {1, -5}, {2, -5}, {3, -5}, {4, -5}, {5, -5}, {5, -4}, {5, -3}, {5, -2}, {5, -1}, {5, 0}, {5, 1},
    {5, 2}, {5, 3}, {5, 4}, {5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}, {-1, 5}, {-2, 5}, {-3, 5},
    {-4, 5}, {-5, 5}, {-5, 4}, {-5, 3}, {-5, 2}, {-5, 1}, {-5, 0}, {-5, -1}, {-5, -2}, {-5, -3}, {-5, -4},
    {-5, -5}, {-4, -5}, {-3, -5}, {-2, -5}, {-1, -5},
    // ring 6
    {0, -6}, {1, -6}, {2, -6}, {3, -6}, {4, -6}, {5, -6}, {6, -6}, {6, -5}, {6, -4}, {6, -3}, {6, -2},
    {6, -1}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}, {3, 6}, {2, 6}, {1, 6},
    {0, 6}, {-1, 6}, {-2, 6}, {-3, 6}, {-4, 6}, {-5, 6}, {-6, 6}, {-6, 5}, {-6, 4}, {-6, 3}, {-6, 2}, {-6, 1},
    {-6, 0}, {-6, -1}, {-6, -2}, {-6, -3}, {-6, -4}, {-6, -5}, {-6, -6}, {-5, -6}, {-4, -6}, {-3, -6},
    {-2, -6}, {-1, -6},
};

// The id is tested before the array is indexed, so callers can hand in a raw id.
static int formIsLegion(int32_t id) { return formIdValid(id) && formations[id].in_use && formations[id].is_legion; }

// ============================================================================
// Recruits and sentries
// ============================================================================

void formUpdateRecruitNeed(int32_t fort_id) {
  if (!bldIdValid(fort_id))
    return;
  int32_t id = buildings[fort_id].formation_id;
  if (!formIsLegion(id))
    return;
  formation& f = formations[id];
  // Cleared before the tests below, so a legion that is away from its fort or under the war god's
  // wrath leaves with no need, not with a stale one.
  f.recruit_type = RECRUIT_NONE;
  if (!f.at_fort || f.wrath_timer > 0)
    return;
  if (f.member_count < f.member_max) {
    switch (buildings[fort_id].sub_type) {
    case FIGURE_FORT_LEGIONARY:
      f.recruit_type = RECRUIT_LEGIONARY;
      break;
    case FIGURE_FORT_JAVELIN:
      f.recruit_type = RECRUIT_JAVELIN;
      break;
    case FIGURE_FORT_MOUNTED:
      f.recruit_type = RECRUIT_MOUNTED;
      break;
    default:
      break;
    }
  } else if (f.member_count > f.member_max) {
    // With 10 members and a maximum of 8, two must go. The walk runs from the last slot down, so
    // the soldiers in the front slots stay; empty slots are skipped without counting towards the
    // surplus.
    int32_t surplus = f.member_count - f.member_max;
    for (int32_t k = FORMATION_MEMBERS - 1; k >= 0 && surplus > 0; k--) {
      int32_t m = f.members[k];
      if (!figIdValid(m))
        continue;
      figures[m].action = FIGURE_ACTION_SOLDIER_LEAVING;
      surplus--;
    }
    formRecountAll();
  }
}

// The legion the barracks serves next: the highest need, then the fort nearest the barracks.
static int32_t formPickRecruitingLegion(const building& barracks) {
  // best_need starts below any real need, so the first candidate is accepted by need alone and the
  // initial distance of 0 is never compared.
  int32_t best = 0, best_need = 0, best_distance = 0;
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    const formation& f = formations[id];
    if (!f.in_use || !f.is_legion || f.at_distant_battle || f.recruit_type <= RECRUIT_NONE)
      continue;
    // Skipping the fort here, rather than giving up, lets a javelin or mounted fort be served
    // while the barracks has no weapons.
    if (f.recruit_type == RECRUIT_LEGIONARY && barracks.goods <= 0)
      continue; // a legionary takes a weapon from the barracks
    int32_t distance = 0;
    if (bldIdValid(f.fort))
      distance = utilTileDistance(barracks.x, barracks.y, buildings[f.fort].x, buildings[f.fort].y);
    // Need outranks distance: a legionary fort 40 tiles away beats a javelin fort 5 tiles away. At
    // equal need and distance the lower formation id stays.
    if (f.recruit_type > best_need || (f.recruit_type == best_need && distance < best_distance)) {
      best = id;
      best_need = f.recruit_type;
      best_distance = distance;
    }
  }
  return best;
}

// The caller must have left the starting tile in map_query_x and map_query_y. Returns 1 only if a
// soldier was created.
int formRecruitSoldier(int32_t barracks_id) {
  if (!bldIdValid(barracks_id))
    return 0;
  building& barracks = buildings[barracks_id];
  int32_t legion = formPickRecruitingLegion(barracks);
  if (!legion) {
    formRecountAll();
    return 0;
  }
  formation& f = formations[legion];
  // Must run before the academy search below, because mapFindRoadAccess writes its own result into
  // the same map_query pair.
  int32_t id = figCreate(barracks.owner, f.figure_type, map_query_x, map_query_y, 0);
  if (!id) {
    formRecountAll();
    return 0;
  }
  figure& s = figures[id];
  s.formation = static_cast<int16_t>(legion);
  s.seeking_slot = 1;
  // The weapon is taken only now that the figure exists, so a failed creation costs the barracks
  // nothing.
  if (f.figure_type == FIGURE_FORT_LEGIONARY && barracks.goods > 0)
    barracks.goods -= 1;
  // The detour through the academy needs both an academy and a road tile beside it; failing
  // either, the recruit heads straight for the fort.
  int32_t academy = milFindMilitaryAcademy(legion);
  if (academy && mapFindRoadAccess(buildings[academy].x, buildings[academy].y, buildings[academy].size)) {
    s.action = FIGURE_ACTION_SOLDIER_TO_ACADEMY;
    s.dest_x = static_cast<uint8_t>(map_query_x);
    s.dest_y = static_cast<uint8_t>(map_query_y);
  } else {
    s.action = FIGURE_ACTION_SOLDIER_GOING_TO_FORT;
  }
  formRecountAll();
  return 1;
}

// Creates at most one sentry per call, for the first tower by id that is staffed, has no agent and
// shares the barracks' road network.
int formRecruitSentry(int32_t barracks_id) {
  if (sentry_request_countdown <= 0 || !bldIdValid(barracks_id))
    return 0;
  const building& barracks = buildings[barracks_id];
  for (int32_t tower = 1; tower < BUILDING_COUNT; tower++) {
    building& t = buildings[tower];
    if (t.alive != BUILDING_STATE_IN_USE || t.type != BUILDING_TOWER || t.employees <= 0 || t.agent != 0 ||
        t.roadnet != barracks.roadnet)
      continue;
    // The starting tile comes from the caller. The access search further down replaces the query
    // pair with the tower's road tile.
    int32_t from_x = map_query_x, from_y = map_query_y;
    int32_t id = figCreate(barracks.owner, FIGURE_TOWER_SENTRY, from_x, from_y, 0);
    if (!id)
      return 0;
    figure& s = figures[id];
    s.action = ACTION_SENTRY_CREATED;
    // Tower and sentry point at each other. The tower's nonzero agent also keeps later calls from
    // making a second sentry for it.
    t.agent = static_cast<int16_t>(id);
    s.agent_for = static_cast<int16_t>(tower);
    if (mapFindRoadAccess(t.x, t.y, t.size)) {
      s.dest_x = static_cast<uint8_t>(map_query_x);
      s.dest_y = static_cast<uint8_t>(map_query_y);
    } else {
      // With no road tile beside the tower the sentry has no destination and is marked for
      // removal; the call still returns 1.
      s.state = FIGURE_STATE_REMOVE;
    }
    return 1;
  }
  return 0;
}

// Looks at recruit_type alone. The picker also weighs weapons and distant battles, so a 1 here
// does not promise that a soldier can be made.
int formAnyLegionNeedsRecruits() {
  for (int32_t id = 1; id < FORMATION_COUNT; id++)
    if (formIsLegion(id) && formations[id].recruit_type > RECRUIT_NONE)
      return 1;
  return 0;
}

// ============================================================================
// Orders
// ============================================================================

// A member obeys an order unless he is dying or fighting or his legion is broken; a legion that
// wavered once regains heart with each soldier who obeys.
static int formMemberObeys(int32_t legion, int32_t member) {
  formation& f = formations[legion];
  const figure& m = figures[member];
  if (m.action == FIGURE_ACTION_DYING || m.action == FIGURE_ACTION_FIGHTING)
    return 0;
  // A wavering value of exactly 1 still obeys; 2 or more refuses, as does any rout.
  if (f.routed != 0 || f.wavering > 1)
    return 0;
  // This test has a side effect: five soldiers obeying one order mean five morale gains of 10.
  // Call it once per member and order.
  if (f.wavering == 1)
    formChangeMorale(legion, MORALE_OBEYING);
  return 1;
}

// The walker flood from the legion's point: 1 when (x, y) was reached and the order may stand.
static int formOrderReaches(int32_t legion, int32_t x, int32_t y) {
  const formation& f = formations[legion];
  // The bounds test has to come before mapOffset is used as an index below.
  if (!mapInside(x, y) || f.wrath_timer > 0)
    return 0;
  // The flood fills the shared map_routing_distance, so the distance must be read before another
  // flood replaces it.
  routeFloodWalker(f.x, f.y, -1, -1);
  return map_routing_distance[mapOffset(x, y)] > 0;
}

// The refusals come before the first write, so a rejected order leaves the legion and its men as
// they were.
void formLegionMoveTo(int32_t x, int32_t y, int32_t legion_id) {
  if (!formIsLegion(legion_id))
    return;
  formation& f = formations[legion_id];
  if (x == f.x && y == f.y)
    return;
  if (!formOrderReaches(legion_id, x, y))
    return;
  f.deploy_x = static_cast<uint8_t>(x);
  f.deploy_y = static_cast<uint8_t>(y);
  // Also stops recruiting, since formUpdateRecruitNeed asks for nobody unless at_fort is set.
  f.at_fort = 0;
  // Only a warning: the order still goes ahead, and each soldier's obedience is decided below.
  if (f.morale <= 20)
    warnShow(WARNING_LOW_MORALE, 0, 0);
  // An empty slot ends the list here, whereas an invalid nonzero id or a disobeying soldier is
  // merely passed over.
  for (int16_t member : f.members) {
    if (member == 0)
      break;
    if (!figIdValid(member) || !formMemberObeys(legion_id, member))
      continue;
    figures[member].slot_retries = 0;
    figures[member].action = FIGURE_ACTION_SOLDIER_GOING_TO_PLACE;
    // The route he holds was laid for his former goal, so it is given up along with the old
    // action.
    figRouteFree(member);
  }
}

void formLegionReturnToFort(int32_t legion_id) {
  if (!formIsLegion(legion_id))
    return;
  formation& f = formations[legion_id];
  if (!formOrderReaches(legion_id, f.home_x, f.home_y))
    return;
  // Set when the order is given, not on arrival, so the fort may ask for recruits while its men
  // are still walking home.
  f.at_fort = 1;
  for (int16_t member : f.members) {
    if (member == 0)
      break;
    if (!figIdValid(member) || !formMemberObeys(legion_id, member))
      continue;
    figures[member].action = FIGURE_ACTION_SOLDIER_GOING_TO_FORT;
    figRouteFree(member);
  }
}

// ============================================================================
// The legion pass
// ============================================================================

static void formCountDown(int16_t* timer) {
  if (*timer > 0)
    *timer -= 1;
}

void formLegionUpdate() {
  const city_record& c = cityPlayed();
  for (int32_t id = 1; id <= FORMATION_LEGION_LAST; id++) {
    formation& f = formations[id];
    if (!f.in_use || !f.is_legion)
      continue;
    formCountDown(&f.wrath_timer);
    formCountDown(&f.fired_timer);
    formCountDown(&f.shot_timer);
    formCountDown(&f.melee_timer);
    // With no enemies in the city the combat timers drop to zero at once; the wrath timer keeps
    // its own pace.
    if (c.enemies_in_city <= 0)
      f.fired_timer = f.shot_timer = f.melee_timer = 0;
    // Runs after the clearing above, so a legion with a man still fighting ends the pass with a
    // full melee timer even when no enemies are counted.
    for (int16_t member : f.members)
      if (figIdValid(member) && figures[member].action == FIGURE_ACTION_FIGHTING)
        f.melee_timer = FORMATION_TIMER_FULL;
    if (f.routed > 0 || f.wavering > 0) {
      for (int16_t member : f.members) {
        if (!figIdValid(member))
          continue;
        figure& m = figures[member];
        // Men already retreating are left alone; otherwise each pass would free the route they are
        // following.
        if (m.action == FIGURE_ACTION_RETREATING || m.action == FIGURE_ACTION_DYING ||
            m.action == FIGURE_ACTION_FIGHTING)
          continue;
        m.action = FIGURE_ACTION_RETREATING;
        figRouteFree(member);
      }
      // A broken or wavering legion skips the attack layout, which would overwrite the retreat
      // just ordered.
      continue;
    }
    if (f.layout != LAYOUT_ATTACK)
      continue;
    // Rioters, attacking natives and living army formations each count as something to hunt; one
    // of them is enough.
    if (c.rioters_in_city + c.natives_attacking + army_formations_alive > 0) {
      for (int16_t member : f.members) {
        if (!figIdValid(member))
          continue;
        figure& m = figures[member];
        if (m.action != FIGURE_ACTION_FIGHTING && m.action != FIGURE_ACTION_DYING)
          m.action = FIGURE_ACTION_SOLDIER_MOPPING_UP;
      }
    } else {
      // Nothing is left to hunt, so the legion goes back to the layout it held before the attack.
      f.layout = f.saved_layout;
    }
  }
}

int formLegionStrongestLeaves() {
  // Starting at -1 lets even a legion without members, whose weight is 0, be chosen.
  int32_t best = 0, best_weight = -1;
  for (int32_t id = 1; id <= FORMATION_LEGION_LAST; id++) {
    const formation& f = formations[id];
    if (!f.in_use || !f.is_legion)
      continue;
    // Legionaries count double: 9 of them weigh 18 and outrank 16 riders. On equal weight the
    // lower id is kept.
    int32_t weight = f.member_count * (f.figure_type == FIGURE_FORT_LEGIONARY ? 2 : 1);
    if (weight > best_weight) {
      best = id;
      best_weight = weight;
    }
  }
  if (!best)
    return 0;
  formation& f = formations[best];
  for (int16_t member : f.members)
    if (figIdValid(member))
      figures[member].action = FIGURE_ACTION_SOLDIER_LEAVING;
  // Keeps the emptied fort from recruiting and the legion from taking orders for the next 96
  // passes.
  f.wrath_timer = WRATH_UPDATES;
  formRecountAll();
  return 1;
}

// ============================================================================
// Distant battles
// ============================================================================

// A member that is still on his feet: in play and not dying.
static int formMemberStanding(int32_t member) {
  return figIdValid(member) && figures[member].state == FIGURE_STATE_ALIVE &&
         figures[member].action != FIGURE_ACTION_DYING;
}

void formLegionsDepartForBattle() {
  city_record& c = cityPlayed();
  int32_t strength = 0, departed = 0;
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    // Only legions put at the empire's service and having members go; the rest keep their state.
    if (!f.in_use || !f.is_legion || !f.empire_service || f.member_count == 0)
      continue;
    f.at_distant_battle = 1;
    f.at_fort = 0;
    departed++;
    int legionaries = f.figure_type == FIGURE_FORT_LEGIONARY;
    // Each man counts 3 as a trained legionary, 2 if only trained or only a legionary, otherwise
    // 1. Ten trained javelin men add 20.
    int32_t factor = legionaries && f.trained ? 3 : (f.trained || legionaries) ? 2 : 1;
    strength += f.member_count * factor;
    int32_t n = f.member_count < FORMATION_MEMBERS ? f.member_count : FORMATION_MEMBERS;
    for (int32_t k = 0; k < n; k++)
      if (formMemberStanding(f.members[k]))
        figures[f.members[k]].action = FIGURE_ACTION_SOLDIER_TO_BATTLE;
  }
  // Six full legions of trained legionaries reach 288: the byte holds at most 255.
  c.battle_army_strength = static_cast<uint8_t>(strength > 255 ? 255 : strength);
  // The travel time is set only if someone left; the strength above is written either way, as 0
  // when nobody did.
  if (departed)
    c.battle_army_months = scenario_active.army_route_length;
}

void formLegionsReturnFromBattle() {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use || !f.is_legion || !f.at_distant_battle)
      continue;
    // Cleared for the legion even when none of its men is standing.
    f.at_distant_battle = 0;
    int32_t n = f.member_count < FORMATION_MEMBERS ? f.member_count : FORMATION_MEMBERS;
    for (int32_t k = 0; k < n; k++) {
      if (!formMemberStanding(f.members[k]))
        continue;
      figures[f.members[k]].action = FIGURE_ACTION_SOLDIER_RETURNING;
      figures[f.members[k]].seeking_slot = 1;
    }
  }
}

void formLegionsBattleLosses(int32_t percent) {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use || !f.is_legion || !f.at_distant_battle)
      continue;
    formChangeMorale(id, -BATTLE_MORALE_LOSS);
    int32_t alive = 0;
    for (int16_t member : f.members)
      if (formMemberStanding(member))
        alive++;
    // Division rounds down: 30 percent of 16 men is 4, and 25 percent of 3 men is none.
    int32_t lost = percent * alive / 100;
    int32_t removed = 0;
    for (int16_t member : f.members) {
      if (removed >= lost)
        break;
      if (!formMemberStanding(member))
        continue;
      // Casualties are taken from the front slots. The figure is only marked here, and
      // member_count is left unchanged.
      figures[member].state = FIGURE_STATE_REMOVE;
      removed++;
    }
    // Also true when nobody was standing to begin with. Clearing the battle flag makes the return
    // routine pass this legion by, and at_fort lets its fort ask for recruits again.
    if (removed == alive) {
      f.at_fort = 1;
      f.at_distant_battle = 0;
    }
  }
}
