// fig_dock.cpp: dockers, who carry import loads from the ship moored at their dock to a
// warehouse with room and export loads from a warehouse to the ship, one at a time at the ship.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/store.h"
#include "sim/trade.h"

// Actions of the docker.
enum docker_action : uint8_t {
  DOCKER_IDLE = 132,
  DOCKER_TAKING_IMPORT = 133,
  DOCKER_HANDING_EXPORT = 134,
  DOCKER_CARRYING_IMPORT = 135,
  DOCKER_TO_EXPORT = 136,
  DOCKER_CARRYING_EXPORT = 137,
  DOCKER_RETURNING = 138,
  DOCKER_UNLOADING = 139,
  DOCKER_LOADING = 140,
};

constexpr uint8_t SHIP_MOORED = 112;
constexpr uint8_t SHIP_LEAVING = 115;
constexpr int32_t SHIP_LOADS_MAX = 12; // export loads a ship takes aboard, and its imports
constexpr uint8_t DOCK_BUSY_TICKS = 120;
constexpr int16_t DOCKER_SHIP_WORK_TICKS = 80; // at the ship while holding it
constexpr int16_t DOCKER_HANDOVER_TICKS = 20;
constexpr int16_t DOCKER_WAREHOUSE_TICKS = 10;
constexpr int32_t GROUP_DOCKER = 107;
constexpr int32_t GROUP_CART = 97; // the empty cart, then 8 images per resource
constexpr int32_t DEATH_IMAGE_OFFSET = 96;

static void figSetDestination(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
}

static int figIsDock(int32_t building_id) {
  return bldIdValid(building_id) && buildings[building_id].alive == BUILDING_STATE_IN_USE &&
         buildings[building_id].type == BUILDING_DOCK;
}

// The ship moored at the dock, or 0.
static int32_t figDockShip(const building& dock) {
  int32_t ship = dock.ship_id;
  if (!figIdValid(ship) || figures[ship].state != FIGURE_STATE_ALIVE || figures[ship].type != FIGURE_TRADE_SHIP)
    return 0;
  return ship;
}

// 1 when the dock's ship has done its trading or is gone: the dock is free for the next one.
static int figDockShipDone(int32_t ship) {
  if (!figIdValid(ship) || figures[ship].state != FIGURE_STATE_ALIVE || figures[ship].type != FIGURE_TRADE_SHIP)
    return 1;
  const figure& s = figures[ship];
  if (s.action == SHIP_LEAVING)
    return 1;
  const trader& t = traders[s.trader < TRADER_COUNT ? s.trader : 0];
  return t.imports >= SHIP_LOADS_MAX || t.exports >= SHIP_LOADS_MAX;
}

// 1 when figure id is one of the dock's dockers.
static int figIsDockerOf(const building& dock, int32_t id) {
  for (int16_t d : dock.dockers)
    if (d == id)
      return 1;
  return 0;
}

// The search for the docker's warehouse starts at the city's first warehouse, else at the docker.
static void figDockerSearchStart(const figure& f, int32_t* x, int32_t* y) {
  int32_t first = cityPlayed().first_warehouse_id;
  if (bldIdValid(first)) {
    *x = buildings[first].x;
    *y = buildings[first].y;
  } else {
    *x = f.x;
    *y = f.y;
  }
}

// A job for the calling docker (current_figure): import loads go from the moored ship to a
// warehouse with room, export loads from a warehouse to the ship.
static int figDockerJob(int32_t dock_id, int import) {
  const building& dock = buildings[dock_id];
  int32_t ship = figDockShip(dock);
  if (!ship || figures[ship].action != SHIP_MOORED)
    return 0;
  figure& s = figures[ship];
  if (import ? s.loads_bought <= 0 : s.loads_sold >= SHIP_LOADS_MAX)
    return 0;
  figure& f = figures[current_figure];
  int32_t x, y;
  figDockerSearchStart(f, &x, &y);
  int32_t warehouse = import ? tradeFindDockerImportWarehouse(x, y, s.trade_city, dock.rome, dock.roadnet)
                             : tradeFindDockerExportWarehouse(x, y, s.trade_city, dock.rome, dock.roadnet);
  if (!warehouse)
    return 0;
  const city_record& c = cityPlayed();
  if (import) {
    s.loads_bought -= 1;
    f.action = DOCKER_TAKING_IMPORT;
    f.resource = static_cast<uint8_t>(c.docker_import_resource);
  } else {
    s.loads_sold += 1;
    f.action = DOCKER_TO_EXPORT;
    f.resource = static_cast<uint8_t>(c.docker_export_resource);
  }
  f.target_building = static_cast<int16_t>(warehouse);
  f.timer = 0;
  figSetDestination(f, map_query_x, map_query_y);
  return 1;
}

int figDockerImportJob(int32_t dock) { return figIsDock(dock) ? figDockerJob(dock, 1) : 0; }
int figDockerExportJob(int32_t dock) { return figIsDock(dock) ? figDockerJob(dock, 0) : 0; }

int32_t figDockersAtDock(int32_t dock_id) {
  if (!bldIdValid(dock_id) || buildings[dock_id].type != BUILDING_DOCK)
    return 0;
  int32_t n = 0;
  for (int16_t d : buildings[dock_id].dockers) {
    if (!figIdValid(d) || figures[d].state != FIGURE_STATE_ALIVE || figures[d].type != FIGURE_DOCKER)
      continue;
    if (figures[d].action == DOCKER_IDLE || figures[d].action == DOCKER_TAKING_IMPORT)
      n++;
  }
  return n;
}

int32_t figDockWorkKind(int32_t id) {
  if (!figIdValid(id))
    return 1;
  int32_t dock_id = figures[id].target_building;
  if (!figIsDock(dock_id))
    return 1;
  for (int16_t d : buildings[dock_id].dockers) {
    if (!figIdValid(d) || figures[d].state != FIGURE_STATE_ALIVE)
      continue;
    switch (figures[d].action) {
    case DOCKER_HANDING_EXPORT:
    case DOCKER_TO_EXPORT:
    case DOCKER_CARRYING_EXPORT:
    case DOCKER_LOADING:
      return 2;
    case DOCKER_TAKING_IMPORT:
    case DOCKER_CARRYING_IMPORT:
    case DOCKER_RETURNING:
    case DOCKER_UNLOADING:
      return 1;
    default:
      break;
    }
  }
  return 0;
}

// The picture of the docker's load: the empty cart, or the cart with one load of its resource.
static int32_t figDockerLoadImage(const figure& f) {
  if (f.resource <= 0 || f.resource >= RESOURCE_COUNT)
    return image_groups[GROUP_CART];
  return image_groups[GROUP_CART] + 8 * f.resource + storeResourceImageOffset(f.resource, 1);
}

// At the ship with an import: one docker at a time holds the ship and takes the load off.
static void figDockerTakeImport(int32_t id, building& dock) {
  figure& f = figures[id];
  f.frame = 0;
  if (dock.dock_worker <= 0) {
    dock.dock_worker = static_cast<int16_t>(id);
    f.timer = 0;
  }
  if (dock.dock_worker == id) {
    f.timer += 1;
    dock.dock_busy = DOCK_BUSY_TICKS;
    if (f.timer >= DOCKER_SHIP_WORK_TICKS) {
      f.action = DOCKER_CARRYING_IMPORT;
      f.timer = 0;
      f.cart_image = static_cast<int16_t>(figDockerLoadImage(f));
      dock.dock_worker = 0;
    }
    return;
  }
  // A holder that is no longer at the ship gives the hold up.
  int32_t holder = dock.dock_worker;
  if (!figIsDockerOf(dock, holder) || !figIdValid(holder) ||
      (figures[holder].action != DOCKER_TAKING_IMPORT && figures[holder].action != DOCKER_HANDING_EXPORT))
    dock.dock_worker = 0;
}

// At the ship with an export: the load goes aboard; the docker leaves after about ten ticks when
// it held the ship and twenty when it did not.
static void figDockerHandExport(int32_t id, building& dock) {
  figure& f = figures[id];
  f.cart_image = static_cast<int16_t>(figDockerLoadImage(f));
  if (dock.dock_worker <= 0) {
    dock.dock_worker = static_cast<int16_t>(id);
    f.timer = 0;
  }
  if (dock.dock_worker == id) {
    f.timer += 1;
    dock.dock_busy = DOCK_BUSY_TICKS;
    if (f.timer >= DOCKER_SHIP_WORK_TICKS) {
      f.action = DOCKER_IDLE;
      f.timer = 0;
      f.cart_image = 0;
      dock.dock_worker = 0;
    }
  }
  f.timer += 1;
  if (f.timer >= DOCKER_HANDOVER_TICKS) {
    f.action = DOCKER_IDLE;
    f.timer = 0;
    f.frame = 0;
  }
}

// Walking with its load (or empty cart) between the dock and a warehouse.
static void figDockerWalk(int32_t id) {
  figure& f = figures[id];
  if (f.action != DOCKER_RETURNING) {
    int32_t w = f.target_building;
    if (!bldIdValid(w) || buildings[w].alive != BUILDING_STATE_IN_USE) {
      f.state = FIGURE_STATE_REMOVE; // its warehouse is gone
      return;
    }
  }
  f.cart_image = static_cast<int16_t>(f.action == DOCKER_TO_EXPORT ? image_groups[GROUP_CART] : figDockerLoadImage(f));
  figWalkStep(id, 1);
  if (f.direction == FIGURE_DIRECTION_ARRIVED) {
    switch (f.action) {
    case DOCKER_CARRYING_IMPORT: f.action = DOCKER_UNLOADING; break;
    case DOCKER_TO_EXPORT: f.action = DOCKER_LOADING; break;
    case DOCKER_CARRYING_EXPORT:
      f.action = DOCKER_HANDING_EXPORT;
      f.timer = 0;
      break;
    default: f.action = DOCKER_IDLE; break;
    }
  } else if (f.direction == FIGURE_DIRECTION_REROUTE) {
    figRouteFree(id);
  } else if (f.direction == FIGURE_DIRECTION_LOST) {
    f.state = FIGURE_STATE_REMOVE;
  }
}

static void figDockerHeadHome(figure& f) {
  f.action = DOCKER_RETURNING;
  f.timer = 0;
  figSetDestination(f, f.home_x, f.home_y);
}

// At the warehouse with an import: the load goes in when there is room, and the docker looks for
// an export to take back.
static void figDockerUnload(int32_t id, int32_t dock_id) {
  figure& f = figures[id];
  f.cart_image = static_cast<int16_t>(figDockerLoadImage(f));
  f.frame = 0;
  f.timer += 1;
  if (f.timer <= DOCKER_WAREHOUSE_TICKS)
    return;
  int32_t ship = figDockShip(buildings[dock_id]);
  int32_t slot = ship ? figures[ship].trade_city : 0;
  int32_t resource = f.resource;
  if (tradeDockerUnload(f.target_building, resource, slot)) {
    if (ship)
      tradeRecordExport(ship, resource);
    figDockerHeadHome(f);
    f.resource = 0;
    figDockerExportJob(dock_id);
  } else {
    figDockerHeadHome(f); // the load goes back with it and is dropped at the dock
  }
}

// At the warehouse for an export: the load comes out and goes to the ship, or another
// warehouse is tried.
static void figDockerLoad(int32_t id, int32_t dock_id) {
  figure& f = figures[id];
  f.cart_image = static_cast<int16_t>(image_groups[GROUP_CART]);
  f.frame = 0;
  f.timer += 1;
  if (f.timer <= DOCKER_WAREHOUSE_TICKS)
    return;
  figDockerHeadHome(f);
  int32_t ship = figDockShip(buildings[dock_id]);
  int32_t slot = ship ? figures[ship].trade_city : 0;
  if (tradeDockerLoad(f.target_building, f.resource, slot)) {
    if (ship)
      tradeRecordImport(ship, f.resource);
    f.action = DOCKER_CARRYING_EXPORT;
  } else {
    figDockerExportJob(dock_id);
  }
}

static void figDockerImage(figure& f) {
  if (f.action == FIGURE_ACTION_DYING) {
    int32_t i = f.timer / 2;
    i = i < 0 ? 0 : i >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : i;
    f.image = static_cast<int16_t>(image_groups[GROUP_DOCKER] + DEATH_IMAGE_OFFSET + death_frames[i]);
    f.cart_image = 0;
  } else {
    int32_t d = f.direction >= 8 ? f.last_direction : f.direction;
    int32_t r = figRelativeDirection(d);
    f.image = static_cast<int16_t>(image_groups[GROUP_DOCKER] + r + 8 * f.frame);
    if (f.cart_image) {
      f.cart_image = static_cast<int16_t>(f.cart_image + r);
      f.cart_dx = cart_offsets[r][0];
      f.cart_dy = cart_offsets[r][1];
    }
  }
  // Idle, at the ship with an import or dying, the docker is drawn with its dock.
  if (f.cart_image == 0)
    f.image = 0;
}

void figDockerAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  figFrameStep(id);
  f.cart_image = 0;
  int32_t dock_id = f.agent_for;
  if (!bldIdValid(dock_id) || buildings[dock_id].alive != BUILDING_STATE_IN_USE ||
      (buildings[dock_id].type != BUILDING_DOCK && buildings[dock_id].type != BUILDING_WHARF)) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  building& dock = buildings[dock_id];
  if (dock.dock_busy > 0)
    dock.dock_busy -= 1;
  if (dock.ship_id != 0 && figDockShipDone(dock.ship_id))
    dock.ship_id = 0;
  f.route_mode = 1;
  switch (f.action) {
  case DOCKER_IDLE:
    f.resource = 0;
    if (!figDockerImportJob(dock_id))
      figDockerExportJob(dock_id);
    f.frame = 0;
    break;
  case DOCKER_TAKING_IMPORT: figDockerTakeImport(id, dock); break;
  case DOCKER_HANDING_EXPORT: figDockerHandExport(id, dock); break;
  case DOCKER_CARRYING_IMPORT:
  case DOCKER_TO_EXPORT:
  case DOCKER_CARRYING_EXPORT:
  case DOCKER_RETURNING: figDockerWalk(id); break;
  case DOCKER_UNLOADING: figDockerUnload(id, dock_id); break;
  case DOCKER_LOADING: figDockerLoad(id, dock_id); break;
  case FIGURE_ACTION_DYING: figDyingStep(id); break;
  case FIGURE_ACTION_FIGHTING: figMeleeFight(id); break;
  default: break;
  }
  figDockerImage(f);
}
