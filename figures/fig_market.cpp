// fig_market.cpp: the market buyer, who fetches food or goods for its market from the granary or
// warehouse the market chose, and the porters who carry the loads behind it; the patrician who
// strolls from a rich house and the missionary of a mission post.
#include "figures/fig_local.h"

#include "map/bld.h"
#include "sim/store.h"

constexpr int32_t MARKET_FRAMES_WALKING = 12;
constexpr int32_t MARKET_BUYER_IMAGE_GROUP = 106;
constexpr int32_t PORTER_IMAGE_GROUP = 209;
constexpr int32_t PATRICIAN_IMAGE_GROUP = 229;
constexpr int32_t MISSIONARY_IMAGE_GROUP = 230;
constexpr int32_t PATRICIAN_ROAM_MAX = 128;
constexpr int32_t MISSIONARY_ROAM_MAX = 192;
constexpr int32_t MARKET_SLOTS = 8;
constexpr int32_t PORTER_LOAD_UNITS = 100; // what one porter adds to the market's stock

// The resource fetched for each market stock slot.
static const int32_t market_slot_resource[MARKET_SLOTS] = {
    RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT,     RESOURCE_MEAT,
    RESOURCE_WINE,  RESOURCE_OIL,        RESOURCE_FURNITURE, RESOURCE_POTTERY,
};

static void figMarketFrameStep(figure& f) {
  f.frame += 1;
  if (f.frame >= MARKET_FRAMES_WALKING)
    f.frame = 0;
}

// n porters on the buyer's tile, each following the one made before it, the first the buyer.
static void figMarketPorters(int32_t buyer, int32_t n) {
  const figure& b = figures[buyer];
  int32_t leader = buyer;
  for (int32_t i = 0; i < n; i++) {
    int32_t id = figCreate(b.ruler, FIGURE_DELIVERY_BOY, b.x, b.y, 0);
    if (id == 0)
      return; // the table is full: the loads left are lost with no one to carry them
    figure& p = figures[id];
    p.leader = static_cast<int16_t>(leader);
    p.buy_item = b.buy_item;
    p.agent_for = b.agent_for;
    leader = id;
  }
}

int figBuyerTakeFood(int32_t buyer, int32_t market, int32_t supplier) {
  const figure& f = figures[buyer];
  int32_t slot = f.buy_item;
  if (slot > 3 || !bldIdValid(market) || !bldIdValid(supplier))
    return 0;
  int32_t resource = market_slot_resource[slot];
  int32_t have = buildings[market].market_stock[slot];
  int32_t available = storeGranaryAmount(supplier, resource) / STORE_LOAD_UNITS;
  if (available > 8)
    available = 8;
  int32_t wanted = ((resource == RESOURCE_WHEAT ? 800 : 600) - have) / STORE_LOAD_UNITS;
  int32_t n = wanted < available ? wanted : available;
  if (n < 1)
    return 0;
  storeGranaryTake(f.ruler, supplier, resource, STORE_LOAD_UNITS * n);
  figMarketPorters(buyer, n);
  return 1;
}

int figBuyerTakeGoods(int32_t buyer, int32_t supplier) {
  const figure& f = figures[buyer];
  int32_t slot = f.buy_item;
  if (slot < 4 || slot >= MARKET_SLOTS)
    return 0;
  int32_t resource = market_slot_resource[slot];
  int32_t held = storeWarehouseAmount(supplier, resource);
  int32_t n = held >= 2 ? 2 : held;
  if (n < 1)
    return 0;
  storeRemoveFromWarehouse(f.ruler, supplier, resource, n);
  figMarketPorters(buyer, n);
  return 1;
}

// The whole tick of a market buyer (figMarketBuyerUpdate takes its common case itself).
[[gnu::noinline]] static void figMarketBuyerTick(int32_t id) {
  figure& f = figures[id];
  f.route_mode = 1;
  f.draw_fine = 0;
  figCheckLink(id, 1);
  figMarketFrameStep(f);
  if (f.action == FIGURE_ACTION_FIGHTING) {
    figMeleeFight(id);
  } else if (f.action == FIGURE_ACTION_DYING) {
    figDyingStep(id);
    return;
  } else if (f.action == FIGURE_ACTION_BUYER_GOING) {
    figWalkStep(id, 1);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      int took = f.buy_item < 4 ? figBuyerTakeFood(id, f.agent_for, f.target_building)
                                : figBuyerTakeGoods(id, f.target_building);
      if (!took)
        f.state = FIGURE_STATE_REMOVE;
      f.action = FIGURE_ACTION_BUYER_RETURNING;
      f.dest_x = f.home_x;
      f.dest_y = f.home_y;
    } else if (f.direction == FIGURE_DIRECTION_REROUTE || f.direction == FIGURE_DIRECTION_LOST) {
      f.action = FIGURE_ACTION_BUYER_RETURNING;
      f.dest_x = f.home_x;
      f.dest_y = f.home_y;
      figRouteFree(id);
    }
  } else if (f.action == FIGURE_ACTION_BUYER_RETURNING) {
    figWalkStep(id, 1);
    if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_LOST)
      f.state = FIGURE_STATE_REMOVE;
    else if (f.direction == FIGURE_DIRECTION_REROUTE)
      figRouteFree(id);
  }
  figSetWalkImage(MARKET_BUYER_IMAGE_GROUP);
}

// Fast path: a buyer on its way to its supplier or back, moving on within its tile with a
// direction (no movement result) while its market still names it, does only what the whole tick
// does then: the frame, the fine step and its picture, without a call.
void figMarketBuyerUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  const int32_t b = f.agent_for;
  if ((f.action == FIGURE_ACTION_BUYER_GOING || f.action == FIGURE_ACTION_BUYER_RETURNING) &&
      f.tile_progress + 1 < FIGURE_TILE_STEPS && f.direction < 8 && bldIdValid(b) &&
      buildings[b].alive == BUILDING_STATE_IN_USE && buildings[b].subagent == id) {
    f.route_mode = 1;
    f.draw_fine = 0;
    figMarketFrameStep(f);
    figMoveWithinTile(f, 1);
    roam_start_walk = 0;
    f.image = static_cast<int16_t>(image_groups[MARKET_BUYER_IMAGE_GROUP] + figRelativeDirection(f.direction) + 8 * f.frame);
    return;
  }
  figMarketBuyerTick(id);
}

void figPorterUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.ghost = 0;
  f.route_mode = 1;
  figMarketFrameStep(f);
  f.cart_image = 0;
  int32_t leader = f.leader;
  if (!figIdValid(leader) || figures[leader].action == FIGURE_ACTION_DYING) {
    // The load is lost with its leader, and so are the loads of the porters behind: they lose
    // their leader too, rather than taking the one ahead's removal for its arrival.
    f.state = FIGURE_STATE_REMOVE;
    for (int32_t other = 1; other < FIGURE_COUNT; other++)
      if (figures[other].type == FIGURE_DELIVERY_BOY && figures[other].leader == id)
        figures[other].leader = 0;
  } else if (figures[leader].state != FIGURE_STATE_ALIVE) {
    // The one ahead has gone in: the load goes to the market, when it still stands.
    int32_t market = f.agent_for;
    if (bldIdValid(market) && buildings[market].alive == BUILDING_STATE_IN_USE &&
        buildings[market].type == BUILDING_MARKET && f.buy_item < MARKET_SLOTS) {
      int16_t& stock = buildings[market].market_stock[f.buy_item];
      stock = static_cast<int16_t>(stock + PORTER_LOAD_UNITS);
    }
    f.state = FIGURE_STATE_REMOVE;
  } else if (figures[leader].type != FIGURE_MARKET_BUYER && figures[leader].type != FIGURE_DELIVERY_BOY) {
    f.state = FIGURE_STATE_REMOVE;
  } else {
    figFollowStep(id, leader, 1);
    if (figures[leader].ghost)
      f.ghost = 1; // hidden while the one ahead is
  }
  figSetWalkImage(PORTER_IMAGE_GROUP);
}

void figPatricianUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = PATRICIAN_ROAM_MAX;
  // Houses do not name their patrician: only the house itself must still stand.
  if (!bldIdValid(f.agent_for) || buildings[f.agent_for].alive != BUILDING_STATE_IN_USE) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  figFrameStep(id);
  if (!figFightOrDie(id))
    figRoamerUpdate(1);
  figWalkerImage(id, PATRICIAN_IMAGE_GROUP, 1);
}

void figMissionaryUpdate() {
  int32_t id = current_figure;
  figRoamerPrepare(MISSIONARY_ROAM_MAX, 0);
  if (figures[id].state == FIGURE_STATE_REMOVE)
    return;
  if (!figFightOrDie(id))
    figRoamerUpdate(1);
  figWalkerImage(id, MISSIONARY_IMAGE_GROUP, 1);
}
