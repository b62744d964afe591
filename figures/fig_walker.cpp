// fig_walker.cpp: caravan donkeys, protesters, criminals, rioters, fishing boats, the roaming
// service walkers, the school child and the worker.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "engine/sys.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "sim/city.h"
#include "sim/city_fire.h"
#include "sim/msg.h"
#include "sim/store.h"

int32_t boat_lost_message_countdown;

// Actions of this file's walkers.
enum walker_action : uint8_t {
  ACTION_RIOTER_GATHERING = 120,
  ACTION_RIOTER_WALKING = 121,
  ACTION_BOAT_TO_FISH = 191,
  ACTION_BOAT_FISHING = 192,
  ACTION_BOAT_TO_WHARF = 193,
  ACTION_BOAT_AT_WHARF = 194,
  ACTION_BOAT_RETURNING = 195,
};

// Image groups.
constexpr int32_t GROUP_DONKEY = 130;
constexpr int32_t GROUP_CRIMINAL = 115; // protesters, criminals and rioters
constexpr int32_t GROUP_FISHING_BOAT = 165;
constexpr int32_t GROUP_MARKET_TRADER = 106;
constexpr int32_t GROUP_PRIEST = 91;
constexpr int32_t GROUP_SCHOOL_CHILD = 105;
constexpr int32_t GROUP_TEACHER = 231; // teachers and librarians
constexpr int32_t GROUP_BARBER = 116;
constexpr int32_t GROUP_BATH_WORKER = 88;
constexpr int32_t GROUP_DOCTOR = 228; // doctors and surgeons

constexpr int32_t GESTURE_IMAGE_OFFSET = 104;
constexpr int32_t DEATH_IMAGE_OFFSET = 96;

constexpr int32_t SERVICE_ROAM_MAX = 384;
constexpr int32_t SCHOOL_CHILD_ROAM_MAX = 96;
constexpr int32_t RIOTER_ROAM_MAX = 480;
constexpr int32_t MARKET_TRADER_EMPTY_ROAM = 96; // an empty market's trader turns home after this

constexpr int16_t STANDING_TICKS = 200;    // protesters and criminals leave after this
constexpr int16_t RIOTER_GATHER_TICKS = 160;
constexpr int32_t RIOTER_HOSTILE_TICKS = 10;
constexpr int32_t MESSAGE_RIOTER_FIRE = 14;

constexpr int16_t BOAT_WHARF_SEARCH_TICKS = 50;
constexpr int16_t BOAT_FISHING_TICKS = 200;
constexpr int32_t BOAT_LOST_MESSAGE = 118;
constexpr int32_t BOAT_LOST_SILENT = 12; // boats lost silently before the message shows again
constexpr int32_t WHARF_CATCH_SLOT = 7;  // the wharf's catch waiting for its cart (16-bit at +88)

// Gestures of protesters, criminals and rioters.
static const uint8_t gesture_frames[16] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1};

static void figSetDestination(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
}

// Frame + 1, back to 0 at count.
static void figFrameWrap(figure& f, int32_t count) {
  f.frame = static_cast<uint8_t>(f.frame + 1 >= count ? 0 : f.frame + 1);
}

static int32_t figDeathImage(const figure& f, int32_t group) {
  int32_t i = f.timer / 2;
  i = i < 0 ? 0 : i >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : i;
  return image_groups[group] + DEATH_IMAGE_OFFSET + death_frames[i];
}

static int figInUse(int32_t building_id) {
  return bldIdValid(building_id) && buildings[building_id].alive == BUILDING_STATE_IN_USE;
}

// ============================================================================
// Donkeys, protesters and criminals
// ============================================================================

void figDonkeyUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.ghost = 0;
  f.route_mode = 3;
  f.cart_image = 0;
  figFrameStep(id);
  int32_t leader = f.leader;
  if (!figIdValid(leader) || figures[leader].state != FIGURE_STATE_ALIVE ||
      (figures[leader].type != FIGURE_TRADE_CARAVAN && figures[leader].type != FIGURE_TRADE_CARAVAN_DONKEY) ||
      figures[leader].action == FIGURE_ACTION_DYING) {
    f.state = FIGURE_STATE_REMOVE;
  } else {
    figFollowStep(id, leader, 1);
    if (figures[leader].ghost)
      f.ghost = 1;
  }
  figWalkerImage(id, GROUP_DONKEY, 1);
}

// One tick of a protester or criminal: it stands and gestures until it leaves.
static void figStandingCrowd(int32_t frames, int32_t frame_divisor) {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = 1;
  f.cart_image = 0;
  figFrameWrap(f, frames);
  if (f.action == FIGURE_ACTION_DYING) {
    f.state = FIGURE_STATE_REMOVE;
    f.image = static_cast<int16_t>(figDeathImage(f, GROUP_CRIMINAL));
    return;
  }
  if (f.action == FIGURE_ACTION_FIGHTING)
    figMeleeFight(id);
  f.timer += 1;
  if (f.timer > STANDING_TICKS) {
    f.state = FIGURE_STATE_REMOVE;
    f.frame = 0;
  }
  f.image = static_cast<int16_t>(image_groups[GROUP_CRIMINAL] + GESTURE_IMAGE_OFFSET +
                                 gesture_frames[(f.frame / frame_divisor) & 15]);
}

void figProtesterUpdate() { figStandingCrowd(64, 4); }
void figCriminalUpdate() { figStandingCrowd(32, 2); }

// ============================================================================
// Rioters
// ============================================================================

// The rioter heads for the building attackers choose first; 0 (and state 2) when there is none.
static int figRioterPickTarget(int32_t id) {
  figure& f = figures[id];
  int32_t target = milPickPriorityTarget();
  if (!target) {
    f.state = FIGURE_STATE_REMOVE;
    return 0;
  }
  figSetDestination(f, map_query_x, map_query_y);
  f.target_building = static_cast<int16_t>(target);
  figRouteFree(id);
  return 1;
}

// 1 for a building a rioter leaves alone: small houses, forts, warehouses and burning ruins.
static int figRioterSpares(const building& b) {
  if (b.house_size != 0 && b.type >= BUILDING_HOUSE_0 && b.type <= BUILDING_HOUSE_0 + 5)
    return 1;
  switch (b.type) {
  case BUILDING_FORT_GROUND:
  case BUILDING_FORT:
  case BUILDING_WAREHOUSE:
  case BUILDING_WAREHOUSE_SPACE:
  case BUILDING_BURNING_RUIN:
    return 1;
  default:
    return 0;
  }
}

int figRioterDamage(int32_t id) {
  figure& f = figures[id];
  if (!mapOffsetValid(f.grid_offset))
    return 0;
  for (int32_t d = 0; d < 8; d += 2) {
    int32_t offset = f.grid_offset + direction_offsets[d];
    if (!mapOffsetValid(offset))
      continue;
    int32_t b = map_building_id[offset];
    if (!figInUse(b) || figRioterSpares(buildings[b]))
      continue;
    int32_t type = buildings[b].type;
    bldToRuin(b, 0);
    // The first fire of a run is heard; the ones that follow within 15 seconds are silent.
    cityQuietRepeats(&riot_message_ms);
    msgPost(MESSAGE_RIOTER_FIRE, type, f.grid_offset);
    rioter_fires_total = utilAddSaturated(rioter_fires_total, 1);
    f.action = ACTION_RIOTER_GATHERING;
    f.timer = 0;
    f.direction = static_cast<uint8_t>(d);
    return 1;
  }
  return 0;
}

static void figRioterImage(figure& f) {
  if (f.action == FIGURE_ACTION_DYING) {
    f.image = static_cast<int16_t>(figDeathImage(f, GROUP_CRIMINAL));
    return;
  }
  int32_t base = image_groups[GROUP_CRIMINAL];
  if (f.direction == FIGURE_DIRECTION_ATTACKING) {
    f.image = static_cast<int16_t>(base + GESTURE_IMAGE_OFFSET + gesture_frames[f.frame & 15]);
  } else if (f.action == ACTION_RIOTER_WALKING) {
    int32_t d = f.direction >= 8 ? f.last_direction : f.direction;
    f.image = static_cast<int16_t>(base + figRelativeDirection(d) + 8 * f.frame);
  } else {
    f.image = static_cast<int16_t>(base + GESTURE_IMAGE_OFFSET + gesture_frames[(f.frame / 2) & 15]);
  }
}

void figRioterUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  city_record& c = cityPlayed();
  c.rioters_in_city += 1;
  if (f.targeted_by == 0)
    c.hostiles_timer = RIOTER_HOSTILE_TICKS;
  f.route_mode = 2;
  f.roam_max = RIOTER_ROAM_MAX;
  f.cart_image = 0;
  f.ghost = 0;
  figFrameWrap(f, f.action == ACTION_RIOTER_WALKING ? 12 : 32);
  switch (f.action) {
  case FIGURE_ACTION_FIGHTING: figMeleeFight(id); break;
  case FIGURE_ACTION_DYING: figDyingStep(id); break;
  case ACTION_RIOTER_GATHERING:
    f.timer += 1;
    if (f.timer >= RIOTER_GATHER_TICKS) {
      f.action = ACTION_RIOTER_WALKING;
      f.frame = 0;
      figRioterPickTarget(id);
    }
    break;
  case ACTION_RIOTER_WALKING:
    figWalkStep(id, 1);
    if (f.action != ACTION_RIOTER_WALKING)
      break; // it set a building on fire at this corner and gathers again
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      figRioterPickTarget(id);
    } else if (f.direction == FIGURE_DIRECTION_REROUTE || f.direction == FIGURE_DIRECTION_LOST) {
      // Blocked or lost: it gathers again and picks a new target after the gathering time.
      f.action = ACTION_RIOTER_GATHERING;
      f.timer = 0;
      figRouteFree(id);
    }
    break;
  default: break;
  }
  figRioterImage(f);
}

// ============================================================================
// Fishing boats
// ============================================================================

// The wharf found by mapReserveWharf becomes the boat's: it heads for the wharf's water tile.
static void figBoatTakeWharf(int32_t id, int32_t wharf) {
  figure& f = figures[id];
  buildings[wharf].ship_id = static_cast<int16_t>(id);
  f.agent_for = static_cast<int16_t>(wharf);
  f.action = ACTION_BOAT_TO_WHARF;
  figSetDestination(f, map_query_x, map_query_y);
  f.home_x = static_cast<uint8_t>(map_query_x);
  f.home_y = static_cast<uint8_t>(map_query_y);
  figRouteFree(id);
}

static void figBoatHeadHome(figure& f) { figSetDestination(f, f.home_x, f.home_y); }

// At the wharf: out to the nearest fishing point after a wait set by the wharf's staffing, while
// no catch waits for its cart.
static void figBoatAtWharf(int32_t id) {
  figure& f = figures[id];
  const building& wharf = buildings[f.agent_for];
  int32_t s = wharf.inventory[WHARF_CATCH_SLOT] > 0 ? 0 : figBuildingStaffing(f.agent_for);
  if (s <= 0)
    return;
  f.timer += 1;
  if (f.timer < (102 - s) * 5)
    return;
  f.timer = 0;
  if (mapNearestFishingPoint(id)) {
    f.action = ACTION_BOAT_TO_FISH;
    figSetDestination(f, map_query_x, map_query_y);
    figRouteFree(id);
  }
}

// The boat cannot reach its wharf: it is lost, with a message for the first of every twelve.
static void figBoatLost(figure& f) {
  f.state = FIGURE_STATE_REMOVE;
  if (boat_lost_message_countdown <= 0) {
    message_popup_wanted = 1;
    msgPost(BOAT_LOST_MESSAGE, 0, 0);
    boat_lost_message_countdown = BOAT_LOST_SILENT;
  } else {
    boat_lost_message_countdown -= 1;
  }
}

void figFishingBoatUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  if (!figInUse(f.agent_for)) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  // A boat whose wharf burnt down or was given to another boat looks for a wharf at once.
  if (f.action != FIGURE_ACTION_BOAT_AT_SHIPYARD &&
      (buildings[f.agent_for].type != BUILDING_WHARF || buildings[f.agent_for].ship_id != id)) {
    int32_t wharf = mapReserveWharf(id);
    if (!wharf) {
      f.state = FIGURE_STATE_REMOVE;
      return;
    }
    figBoatTakeWharf(id, wharf);
  }
  f.ghost = 0;
  f.water_mode = 1;
  figFrameStep(id);
  f.cart_image = 0;
  switch (f.action) {
  case FIGURE_ACTION_BOAT_AT_SHIPYARD:
    f.timer += 1;
    if (f.timer >= BOAT_WHARF_SEARCH_TICKS) {
      f.timer = 0;
      int32_t shipyard = f.agent_for;
      int32_t wharf = mapReserveWharf(id);
      if (wharf) {
        buildings[shipyard].agent = 0;
        figBoatTakeWharf(id, wharf);
      }
    }
    break;
  case ACTION_BOAT_TO_FISH:
    figWalkStep(id, 1);
    f.climb_ticks = 0;
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      if (mapBoatCanStay(id)) {
        f.action = ACTION_BOAT_FISHING;
        f.timer = 0;
      } else {
        // Another boat fishes here: it moves on to the free water tile the test found.
        figSetDestination(f, map_query_x, map_query_y);
        figRouteFree(id);
        f.direction = f.last_direction;
      }
    } else if (f.direction == FIGURE_DIRECTION_REROUTE || f.direction == FIGURE_DIRECTION_LOST) {
      f.action = ACTION_BOAT_AT_WHARF;
      figBoatHeadHome(f);
    }
    break;
  case ACTION_BOAT_FISHING:
    f.timer += 1;
    if (f.timer >= BOAT_FISHING_TICKS) {
      f.timer = 0;
      f.action = ACTION_BOAT_RETURNING;
      figBoatHeadHome(f);
      figRouteFree(id);
    }
    break;
  case ACTION_BOAT_TO_WHARF:
    figWalkStep(id, 1);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      f.action = ACTION_BOAT_AT_WHARF;
      f.timer = 0;
    } else if (f.direction == FIGURE_DIRECTION_REROUTE) {
      figRouteFree(id);
    } else if (f.direction == FIGURE_DIRECTION_LOST) {
      figBoatLost(f);
    }
    break;
  case ACTION_BOAT_AT_WHARF: figBoatAtWharf(id); break;
  case ACTION_BOAT_RETURNING:
    figWalkStep(id, 1);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      f.action = ACTION_BOAT_AT_WHARF;
      f.timer = 0;
      building& wharf = buildings[f.agent_for];
      wharf.figure_spawn_delay = 1; // the wharf's cart pusher takes the catch at the next pass
      wharf.inventory[WHARF_CATCH_SLOT] = static_cast<int16_t>(wharf.inventory[WHARF_CATCH_SLOT] + 1);
    } else if (f.direction == FIGURE_DIRECTION_REROUTE) {
      figRouteFree(id);
    } else if (f.direction == FIGURE_DIRECTION_LOST) {
      f.state = FIGURE_STATE_REMOVE;
    }
    break;
  default: break;
  }
  int32_t d = f.direction >= 8 ? f.last_direction : f.direction;
  int32_t image = image_groups[GROUP_FISHING_BOAT] + 8 + figRelativeDirection(d);
  if (f.action == ACTION_BOAT_FISHING)
    image += 8;
  f.image = static_cast<int16_t>(image);
}

// ============================================================================
// Roaming service walkers
// ============================================================================

// One tick of a roaming service walker of the image group.
static void figServiceRoamer(int32_t group) {
  int32_t id = current_figure;
  figRoamerPrepare(SERVICE_ROAM_MAX, 0);
  if (figures[id].state == FIGURE_STATE_REMOVE)
    return;
  if (!figFightOrDie(id))
    figRoamerUpdate(1);
  figWalkerImage(id, group, 1);
}

void figMarketTraderUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  // A trader with nothing to hand out turns home early.
  if (f.action == FIGURE_ACTION_ROAMING && f.roam_done >= MARKET_TRADER_EMPTY_ROAM && bldIdValid(f.agent_for) &&
      storeMarketMaxFood(f.agent_for) + storeMarketMaxGoods(f.agent_for) <= 0)
    f.roam_done = f.roam_max;
  figServiceRoamer(GROUP_MARKET_TRADER);
}

void figPriestUpdate() { figServiceRoamer(GROUP_PRIEST); }
void figTeacherUpdate() { figServiceRoamer(GROUP_TEACHER); }
void figBarberUpdate() { figServiceRoamer(GROUP_BARBER); }
void figBathWorkerUpdate() { figServiceRoamer(GROUP_BATH_WORKER); }
void figDoctorUpdate() { figServiceRoamer(GROUP_DOCTOR); }

void figWorkerUpdate() { figRoamerPrepare(SERVICE_ROAM_MAX, 0); }

void figSchoolChildUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = SCHOOL_CHILD_ROAM_MAX;
  // No link check: the school names only the first of its four children.
  int32_t b = f.agent_for;
  if (!figInUse(b) || buildings[b].type != BUILDING_SCHOOL) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  figFrameStep(id);
  if (!figFightOrDie(id) && f.action == FIGURE_ACTION_ROAMING) {
    f.ghost = 0;
    f.roam_done += 1;
    if (f.roam_done >= f.roam_max)
      f.state = FIGURE_STATE_REMOVE; // it vanishes where it stands
    else
      figRoamStep(id, 2);
  }
  figWalkerImage(id, GROUP_SCHOOL_CHILD, 1);
}
