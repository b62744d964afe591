// fig_native.cpp: natives, who walk from their hut to its meeting place and back, or attack the
// city while the natives are restless, and native traders, who buy goods from the warehouses.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "sim/city.h"
#include "sim/store.h"
#include "sim/trade.h"

// Actions of the native and the native trader.
enum native_action : uint8_t {
  NATIVE_GOING = 156,
  NATIVE_GOING_HOME = 157,
  NATIVE_WAITING = 158,
  NATIVE_ATTACKING = 159,
  NATIVE_TRADER_GOING = 160,
  NATIVE_TRADER_LEAVING = 161,
  NATIVE_TRADER_WAITING = 162,
  NATIVE_TRADER_TRADING = 163,
};

constexpr int32_t NATIVE_ROAM_MAX = 800;
// Rewritten on each tick a native spends attacking, so the city's timer is held at 10 until the
// last attacker stops.
constexpr int32_t NATIVE_HOSTILE_TICKS = 10;
constexpr int16_t NATIVE_TRADER_TICKS = 10;
constexpr uint8_t NATIVE_TRADER_LOADS_PER_BUY = 3;

// Numbers in the loaded enemy image set.
constexpr int32_t NATIVE_IMAGE_WALK = 201;
constexpr int32_t NATIVE_IMAGE_ATTACK = 96; // added while attacking
constexpr int32_t NATIVE_IMAGE_FIGHT = 393;
constexpr int32_t NATIVE_IMAGE_DEATH = 441;
constexpr int32_t GROUP_NATIVE_TRADER = 107;
constexpr int32_t GROUP_NATIVE_TRADER_CART = 131;
constexpr int32_t DEATH_IMAGE_OFFSET = 96;

static void figSetDestination(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
}

// One range test covers arrival and failure alike, so a caller that treats arrival differently
// must test for it first.
static int figWalkEnded(const figure& f) {
  return f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_LOST;
}

// Each entry lasts two ticks: timer 5 gives index 2. The clamp holds the last entry once the timer
// runs past the table.
static int32_t figDeathFrame(const figure& f) {
  int32_t i = f.timer / 2;
  return death_frames[i < 0 ? 0 : i >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : i];
}

// ============================================================================
// Natives
// ============================================================================

// The waiting native decides: to the attack while the natives are restless, else to its hut's
// meeting place.
static void figNativeDecide(int32_t id) {
  figure& f = figures[id];
  f.frame = 0;
  f.timer += 1;
  // The low two bits of the id stretch the wait, which spreads out the decisions of natives with
  // neighbouring ids. Id 6 adds 2, so the timer must pass 12 and the decision falls on the 13th
  // tick.
  if (f.timer <= 10 + (id & 3))
    return;
  f.timer = 0;
  if (cityPlayed().natives_are_restless != 0) {
    // Attackers share the goal kept in formation 0. It is copied here, so a later change reaches a
    // native only at its next decision.
    const formation& target = formations[0];
    f.action = NATIVE_ATTACKING;
    figSetDestination(f, target.goal_x, target.goal_y);
    f.target_building = target.goal_building;
  } else {
    // A hut's sub_type holds the id of its meeting place. If that id is invalid or no tile beside
    // the place is found, the action stays as it was and the native tries again after another full
    // wait.
    int32_t meeting = buildings[f.agent_for].sub_type;
    if (bldIdValid(meeting) && mapFindRoadOrClearAdjacent(buildings[meeting].x, buildings[meeting].y,
                                                          buildings[meeting].size)) {
      f.action = NATIVE_GOING;
      figSetDestination(f, map_query_x, map_query_y);
    }
  }
  figRouteFree(id);
}

static void figNativeImage(figure& f) {
  f.absolute_images = 1;
  // Direction codes of 8 and up are not headings, so the last real heading stands in for them. A
  // native that strikes or fights uses its facing instead.
  int use_facing = f.action == FIGURE_ACTION_FIGHTING || f.direction == FIGURE_DIRECTION_ATTACKING;
  int32_t d = use_facing ? f.facing : f.direction >= 8 ? f.last_direction : f.direction;
  int32_t r = figRelativeDirection(d & 7);
  if (f.action == FIGURE_ACTION_DYING) {
    f.image = static_cast<int16_t>(NATIVE_IMAGE_DEATH + figDeathFrame(f));
  } else if (f.action == FIGURE_ACTION_FIGHTING) {
    int32_t image = NATIVE_IMAGE_FIGHT + r;
    // Attack frames below 12 hold the first pose. After that a pose lasts two frames and takes 8
    // images, one per heading: frame 16 adds 8 * 2 = 16.
    if (f.attack_frame >= 12)
      image += 8 * ((f.attack_frame - 12) / 2);
    f.image = static_cast<int16_t>(image);
  } else if (f.direction == FIGURE_DIRECTION_ATTACKING) {
    f.image = static_cast<int16_t>(NATIVE_IMAGE_FIGHT + r + 8 * (f.frame / 2));
  } else {
    int32_t image = NATIVE_IMAGE_WALK + r + 8 * f.frame;
    if (f.action == NATIVE_ATTACKING)
      image += NATIVE_IMAGE_ATTACK;
    f.image = static_cast<int16_t>(image);
  }
}

void figNativeAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = 0;
  f.draw_fine = 0;
  f.roam_max = NATIVE_ROAM_MAX;
  int32_t hut = f.agent_for;
  // The link must hold both ways: the hut is in use and still names this figure as its agent.
  // Otherwise the native goes at once, even while dying or fighting.
  if (!bldIdValid(hut) || buildings[hut].alive != BUILDING_STATE_IN_USE || buildings[hut].agent != id) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  figFrameStep(id);
  switch (f.action) {
  case FIGURE_ACTION_DYING: figDyingStep(id); break;
  case FIGURE_ACTION_FIGHTING: figMeleeFight(id); break;
  case NATIVE_GOING:
    figWalkStep(id, 1);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      f.action = NATIVE_GOING_HOME;
      figSetDestination(f, f.home_x, f.home_y);
    } else if (figWalkEnded(f)) {
      f.state = FIGURE_STATE_REMOVE;
    }
    break;
  case NATIVE_GOING_HOME:
    figWalkStep(id, 1);
    // Arrival counts as an ended walk too, so a native that gets home is removed and does not
    // return to waiting.
    if (figWalkEnded(f))
      f.state = FIGURE_STATE_REMOVE;
    break;
  case NATIVE_WAITING: figNativeDecide(id); break;
  case NATIVE_ATTACKING: {
    f.route_mode = 2;
    city_record& c = cityPlayed();
    c.hostiles_timer = NATIVE_HOSTILE_TICKS;
    c.natives_attacking += 1;
    figWalkStep(id, 1);
    // However the walk ended, the native waits again, and figNativeDecide then reads the goal and
    // the city's mood afresh.
    if (figWalkEnded(f))
      f.action = NATIVE_WAITING;
    break;
  }
  default: break;
  }
  figNativeImage(f);
}

// ============================================================================
// Native traders
// ============================================================================

// The trader heads for a warehouse with goods it may buy; 0 when there is none.
static int figNativeTraderFindWarehouse(int32_t id) {
  figure& f = figures[id];
  int32_t warehouse = tradeFindCaravanWarehouse(id, f.x, f.y, 0, -1);
  // The figure is left untouched on failure, so each caller chooses its own fallback: a waiting
  // trader is removed, a trading one leaves for home.
  if (!warehouse)
    return 0;
  f.target_building = static_cast<int16_t>(warehouse);
  f.action = NATIVE_TRADER_GOING;
  f.timer = 0;
  figSetDestination(f, map_query_x, map_query_y);
  figRouteFree(id);
  return 1;
}

static void figNativeTraderTrade(int32_t id) {
  figure& f = figures[id];
  f.frame = 0;
  f.timer += 1;
  if (f.timer <= NATIVE_TRADER_TICKS)
    return;
  f.timer = 0;
  // One purchase is made per wait, on the 11th tick. The trader stays at this warehouse while it
  // has something to sell, and looks for another only when this test fails.
  if (tradeWarehouseHasExport(id, city_index, f.target_building, 0)) {
    int32_t resource = tradeCaravanBuy(city_index, f.target_building, 0);
    if (resource > 0)
      f.resource = static_cast<uint8_t>(resource);
    tradeRecordImport(id, resource);
    f.loads_sold = static_cast<uint8_t>(f.loads_sold + NATIVE_TRADER_LOADS_PER_BUY);
  } else if (!figNativeTraderFindWarehouse(id)) {
    f.action = NATIVE_TRADER_LEAVING;
    figSetDestination(f, f.home_x, f.home_y);
    f.timer = 0;
  }
}

void figNativeTraderAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.ghost = 0;
  f.route_mode = 0;
  figFrameStep(id);
  f.cart_image = 0;
  switch (f.action) {
  case FIGURE_ACTION_DYING: figDyingStep(id); break;
  case FIGURE_ACTION_FIGHTING: figMeleeFight(id); break;
  case NATIVE_TRADER_WAITING:
    f.ghost = 1;
    f.frame = 0;
    f.timer += 1;
    if (f.timer > NATIVE_TRADER_TICKS) {
      f.timer = 0;
      // Removal is enough here, as the trader has not yet set out and has no way home to walk.
      if (!figNativeTraderFindWarehouse(id))
        f.state = FIGURE_STATE_REMOVE;
    }
    break;
  case NATIVE_TRADER_GOING:
    // Checked on each tick of the walk, because the warehouse can go out of use while the trader
    // is on its way.
    if (!bldIdValid(f.target_building) || buildings[f.target_building].alive != BUILDING_STATE_IN_USE) {
      f.state = FIGURE_STATE_REMOVE;
      break;
    }
    figWalkStep(id, 1);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      f.action = NATIVE_TRADER_TRADING;
    } else if (f.direction == FIGURE_DIRECTION_REROUTE) {
      figRouteFree(id);
    } else if (f.direction == FIGURE_DIRECTION_LOST) {
      f.state = FIGURE_STATE_REMOVE;
      f.ghost = 1;
    }
    break;
  case NATIVE_TRADER_TRADING: figNativeTraderTrade(id); break;
  case NATIVE_TRADER_LEAVING:
    figWalkStep(id, 1);
    if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_LOST)
      f.state = FIGURE_STATE_REMOVE;
    else if (f.direction == FIGURE_DIRECTION_REROUTE)
      figRouteFree(id);
    break;
  default: break;
  }
  int32_t base = image_groups[GROUP_NATIVE_TRADER];
  if (f.action == FIGURE_ACTION_DYING) {
    f.image = static_cast<int16_t>(base + DEATH_IMAGE_OFFSET + figDeathFrame(f));
    f.cart_image = 0;
    return;
  }
  int32_t r = figRelativeDirection(f.direction >= 8 ? f.last_direction : f.direction);
  f.image = static_cast<int16_t>(base + r + 8 * f.frame);
  // Each resource has 8 cart images, one per heading, after a first block of 8. Resource 2 at
  // heading 3 is 8 + 16 + 3 = 27 past the group's start.
  f.cart_image = static_cast<int16_t>(image_groups[GROUP_NATIVE_TRADER_CART] + 8 + 8 * f.resource + r);
  f.cart_dx = cart_offsets[r][0];
  f.cart_dy = cart_offsets[r][1];
}
