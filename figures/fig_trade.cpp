// fig_trade.cpp: trade caravans, which walk from the map entry to the warehouses, buy and sell a
// load at a time and leave by the map exit, and trade ships, which sail in from the river entry,
// moor at a dock while the dockers work and sail out again.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "sim/city.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/trade.h"

// Actions of the caravan.
enum caravan_action : uint8_t {
  CARAVAN_ARRIVED = 100, // waiting unseen at the entry
  CARAVAN_TO_WAREHOUSE = 101,
  CARAVAN_TRADING = 102,
  CARAVAN_LEAVING = 103,
};

// Actions of the trade ship.
enum ship_action : uint8_t {
  SHIP_ARRIVED = 110,
  SHIP_TO_DOCK = 111,
  SHIP_MOORED = 112,
  SHIP_TO_QUEUE = 113,   // sailing to a waiting place in front of a dock
  SHIP_WAITING = 114,
  SHIP_LEAVING = 115,
};

constexpr int32_t GROUP_CARAVAN = 130;
constexpr int32_t GROUP_SHIP = 165;
constexpr int16_t TRADER_ARRIVAL_TICKS = 21; // ticks a new trader waits unseen
constexpr int16_t CARAVAN_TRADE_TICKS = 10;  // ticks between two loads
constexpr int16_t SHIP_QUEUE_TICKS = 40;     // ticks a waiting ship waits before it looks again
constexpr uint8_t SHIP_IDLE_TICKS = 10;      // ticks of idle dockers after which a ship leaves

int32_t ship_lost_reported;

static void figHeadFor(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
}

static int figBuildingInUse(int32_t id) { return bldIdValid(id) && buildings[id].alive == BUILDING_STATE_IN_USE; }

// One step of a caravan or ship along its route: on arrival the next action (or, for 0, the
// trader is gone); a blocked route is dropped for a new one; a lost trader is removed.
static void figTraderWalk(int32_t id, uint8_t on_arrival) {
  figure& f = figures[id];
  figWalkStep(id, 1);
  if (f.direction == FIGURE_DIRECTION_ARRIVED) {
    if (on_arrival) {
      f.action = on_arrival;
      f.timer = 0;
    } else {
      f.state = FIGURE_STATE_REMOVE;
    }
  } else if (f.direction == FIGURE_DIRECTION_REROUTE) {
    figRouteFree(id);
  } else if (f.direction == FIGURE_DIRECTION_LOST) {
    f.state = FIGURE_STATE_REMOVE;
    f.ghost = 1;
  }
}

// ============================================================================
// Caravan
// ============================================================================

// Sends the caravan to the warehouse the search found, or toward the map exit.
static void figCaravanChoose(int32_t id, int32_t x, int32_t y, int32_t rome) {
  figure& f = figures[id];
  int32_t warehouse = tradeFindCaravanWarehouse(id, x, y, f.trade_city, rome);
  figRouteFree(id);
  if (warehouse) {
    f.target_building = static_cast<int16_t>(warehouse);
    f.action = CARAVAN_TO_WAREHOUSE;
    figHeadFor(f, map_query_x, map_query_y);
  } else {
    const city_record& c = cityPlayed();
    f.action = CARAVAN_LEAVING;
    figHeadFor(f, c.exit_x, c.exit_y);
  }
  f.timer = 0;
}

// One trading pass at the warehouse: a load bought and a load sold where they can be, each
// counted on the trade city's route and in the trader's record; with neither, the caravan moves on.
static void figCaravanTrade(int32_t id) {
  figure& f = figures[id];
  int traded = 0;
  if (tradeWarehouseHasExport(id, f.ruler, f.target_building, f.trade_city)) {
    int32_t r = tradeCaravanBuy(f.ruler, f.target_building, f.trade_city);
    if (r) {
      tradeCountLoad(f.trade_city, r);
      tradeRecordImport(id, r);
      f.loads_sold = static_cast<uint8_t>(f.loads_sold + 1);
      traded = 1;
    }
  }
  if (tradeWarehouseTakesImport(id, f.ruler, f.target_building, f.trade_city)) {
    int32_t r = tradeCaravanSell(f.ruler, f.target_building, f.trade_city);
    if (r) {
      tradeCountLoad(f.trade_city, r);
      tradeRecordExport(id, r);
      f.loads_bought = static_cast<uint8_t>(f.loads_bought + 1);
      traded = 1;
    }
  }
  if (!traded)
    figCaravanChoose(id, f.x, f.y, -1);
}

void figCaravanAct() {
  const int32_t id = current_figure;
  figure& f = figures[id];
  f.ghost = 0;
  f.route_mode = 3;
  f.cart_image = 0;
  figFrameStep(id);
  if (figFightOrDie(id)) {
    figWalkerImage(id, GROUP_CARAVAN, 1);
    return;
  }
  switch (f.action) {
  case CARAVAN_ARRIVED: {
    f.ghost = 1;
    f.timer += 1;
    if (f.timer >= TRADER_ARRIVAL_TICKS) {
      int32_t first = cityPlayed().first_warehouse_id;
      if (figBuildingInUse(first))
        figCaravanChoose(id, buildings[first].x, buildings[first].y, 0);
      else
        figCaravanChoose(id, f.x, f.y, 0);
    }
    f.frame = 0;
    break;
  }
  case CARAVAN_TO_WAREHOUSE:
    if (!figBuildingInUse(f.target_building)) {
      f.state = FIGURE_STATE_REMOVE;
      break;
    }
    figTraderWalk(id, CARAVAN_TRADING);
    break;
  case CARAVAN_TRADING:
    f.timer += 1;
    if (f.timer > CARAVAN_TRADE_TICKS) {
      f.timer = 0;
      figCaravanTrade(id);
    }
    f.frame = 0;
    break;
  case CARAVAN_LEAVING: figTraderWalk(id, 0); break;
  default: break;
  }
  figWalkerImage(id, GROUP_CARAVAN, 1);
}

// ============================================================================
// Trade ship
// ============================================================================

// The dock the ship is bound for, standing as a working dock; null otherwise.
static const building* figShipDock(const figure& ship) {
  int32_t dock = ship.target_building;
  if (!figBuildingInUse(dock) || buildings[dock].type != BUILDING_DOCK || buildings[dock].employees <= 0)
    return nullptr;
  return &buildings[dock];
}

int figShipMustLeave(int32_t ship) {
  if (!figIdValid(ship))
    return 1;
  const building* dock = figShipDock(figures[ship]);
  return !dock || (dock->ship_id != 0 && dock->ship_id != ship);
}

int figShipTradingDone(int32_t ship) {
  if (!figIdValid(ship))
    return 1;
  figure& f = figures[ship];
  const building* dock = figShipDock(f);
  if (!dock)
    return 1;
  for (int16_t docker : dock->dockers) {
    if (!figIdValid(docker))
      continue;
    const figure& d = figures[docker];
    if (d.state == FIGURE_STATE_ALIVE && d.type == FIGURE_DOCKER && d.action != FIGURE_ACTION_DOCKER_CREATED)
      return 0;
  }
  f.ship_idle = static_cast<uint8_t>(f.ship_idle + 1);
  if (f.ship_idle < SHIP_IDLE_TICKS)
    return 0;
  f.ship_idle = SHIP_IDLE_TICKS + 1;
  return 1;
}

static void figShipLeave(figure& f) {
  f.action = SHIP_LEAVING;
  f.timer = 0;
  figHeadFor(f, scenario_active.river_entry.x, scenario_active.river_entry.y);
}

// Reserves a dock and sails for its berth: 1 when one was free.
static int figShipToDock(int32_t id) {
  figure& f = figures[id];
  int32_t dock = mapReserveDock(id);
  if (!dock)
    return 0;
  figRouteFree(id);
  f.target_building = static_cast<int16_t>(dock);
  f.action = SHIP_TO_DOCK;
  figHeadFor(f, map_query_x, map_query_y);
  return 1;
}

// Sails for a free waiting place in front of a dock: 1 when there was one.
static int figShipToQueue(int32_t id) {
  figure& f = figures[id];
  if (!mapFindDockQueueTile())
    return 0;
  figRouteFree(id);
  f.action = SHIP_TO_QUEUE;
  figHeadFor(f, map_query_x, map_query_y);
  return 1;
}

void figTradeShipAct() {
  const int32_t id = current_figure;
  figure& f = figures[id];
  f.ghost = 0;
  f.water_mode = 1;
  f.cart_image = 0;
  figFrameStep(id);
  if (figFightOrDie(id)) {
    figWalkerImage(id, GROUP_SHIP, 1);
    return;
  }
  switch (f.action) {
  case SHIP_ARRIVED:
    f.loads_bought = TRADE_SHIP_LOADS;
    f.loads_sold = 0;
    f.ghost = 1;
    f.timer += 1;
    if (f.timer >= TRADER_ARRIVAL_TICKS) {
      if (!figShipToDock(id) && !figShipToQueue(id))
        f.state = FIGURE_STATE_REMOVE;
      f.timer = 0;
    }
    f.frame = 0;
    break;
  case SHIP_TO_DOCK:
    if (!figBuildingInUse(f.target_building)) {
      figRouteFree(id);
      figShipLeave(f);
      break;
    }
    figTraderWalk(id, SHIP_MOORED);
    if (f.state == FIGURE_STATE_REMOVE && !ship_lost_reported) {
      ship_lost_reported = 1;
      eventPostPopup(MESSAGE_SHIP_CANNOT_REACH_DOCK, 0, 0);
    }
    break;
  case SHIP_MOORED: {
    int done = figShipMustLeave(id);
    if (!done && figShipTradingDone(id)) {
      building& dock = buildings[f.target_building];
      dock.dock_worker = 0;
      dock.dock_busy = 0;
      done = 1;
    }
    if (done) {
      figRouteFree(id);
      figShipLeave(f);
      f.ship_idle = 0;
    }
    if (bldIdValid(f.target_building)) {
      static const uint8_t facing[4] = {2, 4, 6, 0};
      uint8_t side = buildings[f.target_building].shore_orientation;
      f.direction = side < 3 ? facing[side] : 0;
    }
    ship_lost_reported = 0;
    f.frame = 0;
    break;
  }
  case SHIP_TO_QUEUE: figTraderWalk(id, SHIP_WAITING); break;
  case SHIP_WAITING:
    f.timer += 1;
    if (f.timer > SHIP_QUEUE_TICKS) {
      if (!figShipToDock(id) && f.grid_offset >= 0 && map_figure_id[f.grid_offset] != id)
        figShipToQueue(id);
      f.timer = 0;
    }
    f.frame = 0;
    break;
  case SHIP_LEAVING: figTraderWalk(id, 0); break;
  default: break;
  }
  // A ship shows one picture per direction.
  int32_t d = f.direction >= 8 ? f.last_direction : f.direction;
  f.image = static_cast<int16_t>(image_groups[GROUP_SHIP] + figRelativeDirection(d));
}
