// fig_cart.cpp: cart pushers, who take what a producer made to a warehouse, granary or workshop,
// and warehousemen, the carts of granaries and warehouses that deliver and fetch.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/store.h"

// Actions of the cart pusher.
enum cart_action : uint8_t {
  CART_DECIDING = 20,
  CART_TO_WAREHOUSE = 21,
  CART_TO_GRANARY = 22,
  CART_TO_WORKSHOP = 23,
  CART_AT_WAREHOUSE = 24,
  CART_AT_GRANARY = 25,
  CART_AT_WORKSHOP = 26,
  CART_RETURNING = 27,
};

// Actions of the warehouseman.
enum warehouseman_action : uint8_t {
  WAREHOUSEMAN_DECIDING = 50,
  WAREHOUSEMAN_DELIVERING = 51,
  WAREHOUSEMAN_UNLOADING = 52,
  WAREHOUSEMAN_RETURNING_EMPTY = 53,
  WAREHOUSEMAN_TO_GRANARY = 54,
  WAREHOUSEMAN_TAKING_FOOD = 55,
  WAREHOUSEMAN_RETURNING_FOOD = 56,
  WAREHOUSEMAN_TO_WAREHOUSE = 57,
  WAREHOUSEMAN_TAKING_GOODS = 58,
  WAREHOUSEMAN_RETURNING_GOODS = 59,
};

constexpr int32_t GROUP_CART_WALKER = 107;
constexpr int32_t GROUP_CART = 97;           // empty cart, then 8 images per resource
constexpr int32_t GROUP_CART_FOOD_LOADS = 237;
constexpr int32_t GROUP_CART_GOODS_LOADS = 250;
constexpr int16_t CART_DECIDE_TICKS = 30;    // a cart pusher searches again after this
constexpr int16_t CART_WAREHOUSE_UNLOAD_TICKS = 10;
constexpr int16_t CART_UNLOAD_TICKS = 5;
constexpr int16_t WAREHOUSEMAN_DECIDE_TICKS = 2;
constexpr int16_t WAREHOUSEMAN_WORK_TICKS = 4;
constexpr int32_t WAREHOUSEMAN_FETCH_LOADS = 4;
constexpr int32_t CART_HIGH_LOADS = 8; // a cart of this many loads is drawn higher
constexpr int32_t CART_HIGH_DY = 40;

// ============================================================================
// Cart images
// ============================================================================

static int32_t figCartDirection(const figure& f) {
  return figRelativeDirection(f.direction >= 8 ? f.last_direction : f.direction);
}

// The cart in front of the walker showing the image base (an image for direction 0).
static void figSetCart(figure& f, int32_t base) {
  int32_t r = figCartDirection(f);
  f.cart_image = static_cast<int16_t>(base + r);
  f.cart_dx = cart_offsets[r][0];
  f.cart_dy = cart_offsets[r][1];
}

static int32_t figCartEmptyImage() { return image_groups[GROUP_CART]; }

static int32_t figCartOneLoadImage(int32_t resource) {
  if (resource <= 0 || resource >= RESOURCE_COUNT)
    return figCartEmptyImage();
  return image_groups[GROUP_CART] + 8 * resource + storeResourceImageOffset(resource, 1);
}

// The offset of a food's pictures of several loads: 0, 8, 16, 24 for wheat, vegetables, fruit
// and meat; -1 for anything else.
static int32_t figFoodLoadsOffset(int32_t resource) {
  switch (resource) {
  case RESOURCE_WHEAT: return 0;
  case RESOURCE_VEGETABLES: return 8;
  case RESOURCE_FRUIT: return 16;
  case RESOURCE_MEAT: return 24;
  default: return -1;
  }
}

// The cart of n loads of the resource (0 empty, 1 one load, more: the pictures of several
// loads; food_small_only keeps a food to the pictures of 2..7 loads).
static int32_t figCartLoadsImage(int32_t resource, int32_t n, int32_t food_small_only) {
  if (n <= 0)
    return figCartEmptyImage();
  if (n == 1 || resource <= 0 || resource >= RESOURCE_COUNT)
    return figCartOneLoadImage(resource);
  int32_t food = figFoodLoadsOffset(resource);
  if (food >= 0) {
    int32_t big = n >= CART_HIGH_LOADS && !food_small_only ? 40 : 0;
    return image_groups[GROUP_CART_FOOD_LOADS] + food + big + storeResourceImageOffset(resource, 2);
  }
  int32_t offset = resource == RESOURCE_OLIVES ? 0 : 8 * (resource - 4);
  return image_groups[GROUP_CART_GOODS_LOADS] + offset + storeResourceImageOffset(resource, 2);
}

// ============================================================================
// Shared steps
// ============================================================================

static int figArrived(const figure& f) { return f.direction == FIGURE_DIRECTION_ARRIVED; }
static int figReroute(const figure& f) { return f.direction == FIGURE_DIRECTION_REROUTE; }
static int figLost(const figure& f) { return f.direction == FIGURE_DIRECTION_LOST; }

static void figCartHeadFor(figure& f, int32_t target, uint8_t action) {
  f.target_building = static_cast<int16_t>(target);
  f.dest_x = static_cast<uint8_t>(map_query_x);
  f.dest_y = static_cast<uint8_t>(map_query_y);
  f.action = action;
  f.timer = 0;
}

static void figCartGoHome(int32_t id, uint8_t action) {
  figure& f = figures[id];
  f.action = action;
  f.dest_x = f.home_x;
  f.dest_y = f.home_y;
  f.timer = 0;
  figRouteFree(id);
}

// The road network under the cart.
static int32_t figCartNetwork(const figure& f) {
  return f.grid_offset >= 0 && mapOffsetValid(f.grid_offset) ? map_road_network[f.grid_offset] : 0;
}

static int figBuildingStanding(int32_t id) { return bldIdValid(id) && buildings[id].alive == BUILDING_STATE_IN_USE; }

// ============================================================================
// Cart pusher
// ============================================================================

// The first destination for the producer's load; 1 when one was found (the cart heads there).
static int figCartPusherChoose(int32_t id, int32_t from_granary) {
  figure& f = figures[id];
  const building& producer = buildings[bldIdValid(f.agent_for) ? f.agent_for : 0];
  int32_t k = f.resource;
  int32_t rome = producer.rome;
  int32_t n = figCartNetwork(f);
  storage_skipped_understaffed = 0;
  int32_t target = 0;
  if (from_granary) {
    // A full granary: another granary, a warehouse, or a granary although the food is kept.
    if ((target = storeFindGranarySpace(0, f.x, f.y, k, rome, n)) != 0) {
      figCartHeadFor(f, target, CART_TO_GRANARY);
    } else if ((target = storeFindWarehouseSpace(f.agent_for, f.x, f.y, k, rome, n)) != 0) {
      figCartHeadFor(f, target, CART_TO_WAREHOUSE);
    } else if ((target = storeFindGranarySpace(1, f.x, f.y, k, rome, n)) != 0) {
      figCartHeadFor(f, target, CART_TO_GRANARY);
    }
    return target != 0;
  }
  if (k > 0 && k < RESOURCE_COUNT && cityPlayed().resource_stockpiled[k] == 1 &&
      (target = storeFindWarehouseSpace(f.agent_for, f.x, f.y, k, rome, n)) != 0) {
    figCartHeadFor(f, target, CART_TO_WAREHOUSE);
  } else if ((target = storeFindGranarySpace(0, f.x, f.y, k, rome, n)) != 0) {
    figCartHeadFor(f, target, CART_TO_GRANARY);
  } else if ((target = storeFindWorkshopForRaw(f.x, f.y, k, rome, n)) != 0) {
    figCartHeadFor(f, target, CART_TO_WORKSHOP);
  } else if ((target = storeFindWarehouseSpace(f.agent_for, f.x, f.y, k, rome, n)) != 0) {
    figCartHeadFor(f, target, CART_TO_WAREHOUSE);
  } else if ((target = storeFindGranarySpace(1, f.x, f.y, k, rome, n)) != 0) {
    figCartHeadFor(f, target, CART_TO_GRANARY);
  }
  return target != 0;
}

static void figCartPusherDecide(int32_t id) {
  figure& f = figures[id];
  int32_t walker = f.grid_offset >= 0 && mapOffsetValid(f.grid_offset) ? map_routing_walker[f.grid_offset] : -1;
  if (walker < 0 || walker > 2 || !figBuildingStanding(f.agent_for) || buildings[f.agent_for].agent != id) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  f.timer += 1;
  if (f.timer <= CART_DECIDE_TICKS)
    return;
  f.resource = buildings[f.agent_for].output_resource;
  if (!figCartPusherChoose(id, 0))
    f.service_peak = storage_skipped_understaffed > 0 ? 2 : 1;
  f.timer = 0;
  f.frame = 0;
}

static void figCartPusherWalk(int32_t id) {
  figure& f = figures[id];
  if (f.action != CART_TO_WORKSHOP && !figBuildingStanding(f.target_building)) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  figWalkStep(id, 1);
  if (figArrived(f)) {
    f.action = static_cast<uint8_t>(f.action + (CART_AT_WAREHOUSE - CART_TO_WAREHOUSE));
    f.timer = 0;
  } else if (figReroute(f)) {
    figRouteFree(id);
    if (!(f.grid_offset >= 0 && map_routing_walker[f.grid_offset] == 2))
      f.action = CART_DECIDING;
    f.timer = 0;
  } else if (figLost(f)) {
    if (f.action == CART_TO_GRANARY) {
      f.action = CART_DECIDING;
      f.timer = 0;
    } else {
      f.state = FIGURE_STATE_REMOVE;
    }
  }
}

// The whole tick of a cart pusher (figCartPusherUpdate takes its common case itself).
[[gnu::noinline]] static void figCartPusherTick(int32_t id) {
  figure& f = figures[id];
  f.cart_image = 0;
  f.route_mode = 1;
  figFrameStep(id);
  if (figFightOrDie(id)) {
    figWalkerImage(id, GROUP_CART_WALKER, 1);
    return;
  }
  switch (f.action) {
  case CART_DECIDING: figCartPusherDecide(id); break;
  case CART_TO_WAREHOUSE:
  case CART_TO_GRANARY:
  case CART_TO_WORKSHOP: figCartPusherWalk(id); break;
  case CART_AT_WAREHOUSE:
    f.timer += 1;
    if (f.timer > CART_WAREHOUSE_UNLOAD_TICKS) {
      if (storeAddLoad(f.ruler, f.target_building, f.resource)) {
        figCartGoHome(id, CART_RETURNING);
      } else {
        // A full warehouse: the cart keeps its load and decides again.
        figRouteFree(id);
        f.action = CART_DECIDING;
        f.timer = 0;
      }
    }
    break;
  case CART_AT_GRANARY:
    f.timer += 1;
    if (f.timer > CART_UNLOAD_TICKS) {
      if (storeGranaryAdd(f.target_building, f.resource, 1)) {
        figCartGoHome(id, CART_RETURNING);
      } else if (figCartPusherChoose(id, 1)) {
        figRouteFree(id);
      } else {
        f.timer = 0; // tries the granary again in a while
      }
    }
    break;
  case CART_AT_WORKSHOP:
    f.timer += 1;
    if (f.timer > CART_UNLOAD_TICKS) {
      storeWorkshopReceive(f.target_building);
      figCartGoHome(id, CART_RETURNING);
    }
    break;
  case CART_RETURNING:
    figWalkStep(id, 1);
    if (figArrived(f) || figLost(f))
      f.state = FIGURE_STATE_REMOVE;
    else if (figReroute(f))
      figRouteFree(id);
    break;
  default: break;
  }
  if (f.state != FIGURE_STATE_REMOVE)
    figSetCart(f, f.action == CART_RETURNING ? figCartEmptyImage() : figCartOneLoadImage(f.resource));
  figWalkerImage(id, GROUP_CART_WALKER, 1);
}

// Fast path: a cart on its way to a standing store or workshop, or back home, that moves on
// within its tile with a direction (no movement result) does only what the whole tick does then:
// the frame, the fine step, its cart and its picture, without a call.
void figCartPusherUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  const uint8_t action = f.action;
  const bool returning = action == CART_RETURNING;
  if ((returning || action == CART_TO_WORKSHOP ||
       ((action == CART_TO_WAREHOUSE || action == CART_TO_GRANARY) && figBuildingStanding(f.target_building))) &&
      f.tile_progress + 1 < FIGURE_TILE_STEPS && f.direction < 8) {
    f.route_mode = 1;
    figFrameStep(id);
    figMoveWithinTile(f, 1);
    roam_start_walk = 0;
    const int32_t r = figRelativeDirection(f.direction);
    const int32_t cart = returning ? figCartEmptyImage() : figCartOneLoadImage(f.resource);
    f.cart_image = static_cast<int16_t>(cart + r);
    f.cart_dx = cart_offsets[r][0];
    f.cart_dy = cart_offsets[r][1];
    f.image = static_cast<int16_t>(image_groups[GROUP_CART_WALKER] + r + 8 * f.frame);
    return;
  }
  figCartPusherTick(id);
}

// ============================================================================
// Warehouseman
// ============================================================================

static int figIsStorage(int32_t id) {
  return figBuildingStanding(id) && (buildings[id].type == BUILDING_WAREHOUSE || buildings[id].type == BUILDING_WAREHOUSE_SPACE);
}
static int figIsGranary(int32_t id) { return figBuildingStanding(id) && buildings[id].type == BUILDING_GRANARY; }

// A granary cart delivering food: to another granary or a warehouse, with 100 units of it.
static void figWarehousemanGranaryDeliver(int32_t id, int32_t home) {
  figure& f = figures[id];
  int32_t r = f.resource, rome = buildings[home].rome, n = figCartNetwork(f);
  int32_t target = storeFindGranarySpace(0, f.x, f.y, r, rome, n);
  if (!target)
    target = storeFindWarehouseSpace(home, f.x, f.y, r, rome, n);
  if (!target)
    target = storeFindGranarySpace(1, f.x, f.y, r, rome, n);
  if (!target || target == home) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  figCartHeadFor(f, target, WAREHOUSEMAN_DELIVERING);
  storeGranaryTake(f.ruler, home, r, STORE_LOAD_UNITS);
}

// A warehouse cart delivering one load: to the barracks, a workshop, a granary or another
// warehouse.
static void figWarehousemanWarehouseDeliver(int32_t id, int32_t home) {
  figure& f = figures[id];
  int32_t r = f.resource, rome = buildings[home].rome, n = figCartNetwork(f);
  int32_t target = storeFindBarracksForWeapons(f.x, f.y, r, n);
  if (!target)
    target = storeFindWorkshopForRaw(f.x, f.y, r, rome, n);
  if (!target)
    target = storeFindGranarySpace(0, f.x, f.y, r, rome, n);
  if (!target)
    target = storeFindGranaryGetting(f.x, f.y, r, rome, n);
  if (!target) {
    target = storeFindWarehouseSpace(home, f.x, f.y, r, rome, n);
    if (target && storeWarehouseOf(target) == home) {
      f.state = FIGURE_STATE_REMOVE;
      return;
    }
  }
  if (!target)
    target = storeFindWorkshopForRawByStock(f.x, f.y, r, rome, n);
  if (!target) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  figCartHeadFor(f, target, WAREHOUSEMAN_DELIVERING);
  if (storeRemoveFromWarehouse(f.ruler, home, r, 1) != 0)
    f.state = FIGURE_STATE_REMOVE; // nothing left to take
}

static void figWarehousemanDecide(int32_t id) {
  figure& f = figures[id];
  figCheckLink(id, 0);
  if (f.state == FIGURE_STATE_REMOVE)
    return;
  f.timer += 1;
  if (f.timer <= WAREHOUSEMAN_DECIDE_TICKS)
    return;
  int32_t home = f.agent_for;
  f.timer = 0;
  if (buildings[home].type == BUILDING_GRANARY) {
    if (f.resource == 0) {
      int32_t source = storeFindGranaryToGetFrom(home);
      if (!source) {
        f.state = FIGURE_STATE_REMOVE;
        return;
      }
      f.loads_bought = 0;
      figCartHeadFor(f, source, WAREHOUSEMAN_TO_GRANARY);
    } else {
      figWarehousemanGranaryDeliver(id, home);
    }
    return;
  }
  if (f.resource == 0) {
    int32_t source = storeFindWarehouseWith(home, f.buy_item);
    if (!source) {
      f.state = FIGURE_STATE_REMOVE;
      return;
    }
    f.loads_bought = 0;
    figCartHeadFor(f, source, WAREHOUSEMAN_TO_WAREHOUSE);
    f.route_mode = 3;
  } else {
    figWarehousemanWarehouseDeliver(id, home);
  }
}

// Puts the load down at the target: 1 done, 0 when the target took nothing.
static int32_t figWarehousemanUnload(const figure& f) {
  int32_t target = f.target_building;
  if (!figBuildingStanding(target))
    return 0;
  int32_t type = buildings[target].type;
  if (type == BUILDING_GRANARY)
    return storeGranaryAdd(target, f.resource, 0);
  if (type == BUILDING_BARRACKS)
    return storeBuildingReceive(target);
  if (type == BUILDING_WAREHOUSE || type == BUILDING_WAREHOUSE_SPACE)
    return storeAddLoad(f.ruler, target, f.resource);
  return storeWorkshopReceive(target);
}

// Puts a load the target did not take back into the cart's own granary or warehouse.
static void figWarehousemanReturnLoad(const figure& f) {
  int32_t home = f.agent_for;
  if (figIsGranary(home))
    storeGranaryAdd(home, f.resource, 0);
  else if (figIsStorage(home))
    storeAddLoad(f.ruler, home, f.resource);
}

// A walking step of the warehouseman: on arrival the next action (or, with next 0, the end).
static void figWarehousemanWalk(int32_t id, uint8_t next) {
  figure& f = figures[id];
  figWalkStep(id, 1);
  if (figArrived(f)) {
    if (next) {
      f.action = next;
      f.timer = 0;
    } else {
      f.state = FIGURE_STATE_REMOVE;
    }
  } else if (figReroute(f)) {
    figRouteFree(id);
  } else if (figLost(f)) {
    f.state = FIGURE_STATE_REMOVE;
  }
}

static void figWarehousemanCart(figure& f) {
  int32_t r = f.resource;
  switch (f.action) {
  case WAREHOUSEMAN_DELIVERING:
    if (f.loads_bought == 1)
      figSetCart(f, image_groups[GROUP_CART_FOOD_LOADS] + 8 * (r - 1) + storeResourceImageOffset(r, 2));
    else
      figSetCart(f, figCartOneLoadImage(r));
    break;
  case WAREHOUSEMAN_RETURNING_EMPTY:
    // A load the target refused is carried home.
    figSetCart(f, f.loads_bought ? figCartOneLoadImage(r) : figCartEmptyImage());
    break;
  case WAREHOUSEMAN_RETURNING_FOOD: figSetCart(f, figCartLoadsImage(r, f.loads_bought, 0)); break;
  case WAREHOUSEMAN_RETURNING_GOODS: figSetCart(f, figCartLoadsImage(r, f.loads_bought, 1)); break;
  case WAREHOUSEMAN_DECIDING:
  case WAREHOUSEMAN_UNLOADING:
  case WAREHOUSEMAN_TAKING_FOOD:
  case WAREHOUSEMAN_TAKING_GOODS:
    figSetCart(f, r ? figCartOneLoadImage(r) : figCartEmptyImage());
    break;
  default: figSetCart(f, figCartEmptyImage()); break;
  }
  if (f.loads_bought >= CART_HIGH_LOADS)
    f.cart_dy = static_cast<int8_t>(f.cart_dy - CART_HIGH_DY);
}

void figWarehousemanUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = f.action >= WAREHOUSEMAN_TO_WAREHOUSE && f.action <= WAREHOUSEMAN_RETURNING_GOODS ? 3 : 1;
  figFrameStep(id);
  f.cart_image = 0;
  if (figFightOrDie(id)) {
    figWalkerImage(id, GROUP_CART_WALKER, 1);
    return;
  }
  switch (f.action) {
  case WAREHOUSEMAN_DECIDING: figWarehousemanDecide(id); break;
  case WAREHOUSEMAN_DELIVERING: figWarehousemanWalk(id, WAREHOUSEMAN_UNLOADING); break;
  case WAREHOUSEMAN_UNLOADING:
    f.timer += 1;
    if (f.timer > WAREHOUSEMAN_WORK_TICKS) {
      // A load the target does not take stays on the cart and goes back home.
      f.loads_bought = figWarehousemanUnload(f) ? 0 : 1;
      figCartGoHome(id, WAREHOUSEMAN_RETURNING_EMPTY);
    }
    break;
  case WAREHOUSEMAN_RETURNING_EMPTY:
    figWalkStep(id, 1);
    if (figArrived(f) || figLost(f)) {
      if (figArrived(f) && f.loads_bought)
        figWarehousemanReturnLoad(f);
      f.state = FIGURE_STATE_REMOVE;
    } else if (figReroute(f)) {
      figRouteFree(id);
    }
    break;
  case WAREHOUSEMAN_TO_GRANARY: figWarehousemanWalk(id, WAREHOUSEMAN_TAKING_FOOD); break;
  case WAREHOUSEMAN_TAKING_FOOD:
    f.timer += 1;
    if (f.timer > WAREHOUSEMAN_WORK_TICKS) {
      // Only a granary still standing there gives food.
      f.loads_bought = 0;
      if (figIsGranary(f.target_building) && figIsGranary(f.agent_for)) {
        f.loads_bought = static_cast<uint8_t>(storeGranaryTakeFood(f.agent_for, f.target_building));
        f.resource = static_cast<uint8_t>(granary_take_resource);
      }
      figCartGoHome(id, WAREHOUSEMAN_RETURNING_FOOD);
    }
    break;
  case WAREHOUSEMAN_RETURNING_FOOD:
    figWarehousemanWalk(id, 0);
    if (figArrived(f))
      for (int32_t i = 0; i < f.loads_bought; i++)
        storeGranaryAdd(f.agent_for, f.resource, 0);
    break;
  case WAREHOUSEMAN_TO_WAREHOUSE: figWarehousemanWalk(id, WAREHOUSEMAN_TAKING_GOODS); break;
  case WAREHOUSEMAN_TAKING_GOODS:
    f.timer += 1;
    if (f.timer > WAREHOUSEMAN_WORK_TICKS) {
      f.loads_bought = 0;
      if (figIsStorage(f.target_building))
        for (int32_t i = 0; i < WAREHOUSEMAN_FETCH_LOADS; i++) {
          if (storeRemoveFromWarehouse(f.ruler, f.target_building, f.buy_item, 1) != 0)
            break;
          f.loads_bought += 1;
        }
      f.resource = f.buy_item;
      figCartGoHome(id, WAREHOUSEMAN_RETURNING_GOODS);
    }
    break;
  case WAREHOUSEMAN_RETURNING_GOODS:
    figWarehousemanWalk(id, 0);
    if (figArrived(f))
      for (int32_t i = 0; i < f.loads_bought; i++)
        storeAddLoad(f.ruler, f.agent_for, f.resource);
    break;
  default: break;
  }
  if (f.state != FIGURE_STATE_REMOVE)
    figWarehousemanCart(f);
  figWalkerImage(id, GROUP_CART_WALKER, 1);
}
