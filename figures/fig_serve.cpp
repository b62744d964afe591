// fig_serve.cpp: the services walkers give at every tile corner to the buildings of the 5 x 5
// tiles around them (9 x 9 for the missionary): house service counters, collapse and fire risk,
// market goods, tax coverage, the natives' anger, and the labour access of their own building.
#include "figures/fig.h"

#include "figures/fig_local.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"

int32_t serve_peak;

constexpr int32_t SERVE_RADIUS = 2;
constexpr int32_t SERVE_RADIUS_MISSIONARY = 4;
constexpr uint8_t TAX_COVERAGE = 50;
constexpr int16_t MARKET_DEMAND_SET = 10;

// ---- building.service_access bytes ----
enum serve_access : int32_t {
  ACCESS_THEATRE = 0,
  ACCESS_AMPHITHEATRE_1 = 1,
  ACCESS_AMPHITHEATRE_2 = 2,
  ACCESS_COLOSSEUM_1 = 3,
  ACCESS_COLOSSEUM_2 = 4,
  ACCESS_HIPPODROME = 5,
  ACCESS_SCHOOL = 6,
  ACCESS_LIBRARY = 7,
  ACCESS_ACADEMY = 8,
  ACCESS_BARBER = 9,
  ACCESS_CLINIC = 10,
  ACCESS_BATHS = 11,
  ACCESS_HOSPITAL = 12,
  ACCESS_TEMPLE_0 = 13, // temples of gods 0..4: 13..17
};

// The area around (x, y) clamped to the playable block, walked row by row.
struct serve_area {
  int32_t x0, y0, x1, y1;
};
static serve_area figServeArea(int32_t x, int32_t y, int32_t r) {
  serve_area a;
  a.x0 = x - r < 0 ? 0 : x - r;
  a.y0 = y - r < 0 ? 0 : y - r;
  a.x1 = x + r >= map_view.map_width ? map_view.map_width - 1 : x + r;
  a.y1 = y + r >= map_view.map_height ? map_view.map_height - 1 : y + r;
  return a;
}

// Calls visit(building id) for every tile of the area that holds a building, row by row.
// Fast path: an area of full width (away from the block's sides, as nearly every walker's is)
// is walked with a fixed row length, which the compiler unrolls. Always inlined, so that what
// the visit counts stays in registers rather than behind the lambda's references.
template <typename Visit>
[[gnu::always_inline]] static inline void figServeEach(int32_t x, int32_t y, int32_t r, Visit visit) {
  serve_area a = figServeArea(x, y, r);
  const int32_t rows = a.y1 - a.y0 + 1;
  const int32_t width = a.x1 - a.x0 + 1;
  if (rows <= 0 || width <= 0)
    return; // a figure off the playable block (a damaged record) has no area
  const int16_t* row = &map_building_id[mapOffset(a.x0, a.y0)];
  auto tile = [&](int32_t id) {
    if (bldIdValid(id))
      visit(id);
  };
  if (width == 2 * r + 1 && r == SERVE_RADIUS) {
    for (int32_t i = 0; i < rows; i++, row += MAP_GRID_SIZE)
      for (int32_t tx = 0; tx < 2 * SERVE_RADIUS + 1; tx++)
        tile(row[tx]);
    return;
  }
  for (int32_t i = 0; i < rows; i++, row += MAP_GRID_SIZE)
    for (int32_t tx = 0; tx < width; tx++)
      tile(row[tx]);
}

static int figHouseWithPeople(const building& b) { return b.house_size != 0 && b.pop > 0; }

// Sets access bytes first..first + count - 1 to 96 on every house tile with people; the tiles.
static int32_t figServeAccess(int32_t x, int32_t y, int32_t first, int32_t count) {
  int32_t served = 0;
  figServeEach(x, y, SERVE_RADIUS, [&](int32_t id) {
    building& b = buildings[id];
    if (!figHouseWithPeople(b))
      return;
    b.service_access[first] = FIGURE_SERVICE_WEEKS; // count is 1 or 2: no loop (nor memset call)
    if (count == 2)
      b.service_access[first + 1] = FIGURE_SERVICE_WEEKS;
    served++;
  });
  return served;
}

int32_t figServeTheatre(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_THEATRE, 1); }
int32_t figServeAmphitheatre(int32_t x, int32_t y, int32_t shows) {
  return figServeAccess(x, y, ACCESS_AMPHITHEATRE_1, shows >= 2 ? 2 : 1);
}
int32_t figServeColosseum(int32_t x, int32_t y, int32_t shows) {
  return figServeAccess(x, y, ACCESS_COLOSSEUM_1, shows >= 2 ? 2 : 1);
}
int32_t figServeHippodrome(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_HIPPODROME, 1); }
int32_t figServeSchool(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_SCHOOL, 1); }
int32_t figServeLibrary(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_LIBRARY, 1); }
int32_t figServeAcademy(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_ACADEMY, 1); }
int32_t figServeBarber(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_BARBER, 1); }
int32_t figServeClinic(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_CLINIC, 1); }
int32_t figServeBaths(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_BATHS, 1); }
int32_t figServeHospital(int32_t x, int32_t y) { return figServeAccess(x, y, ACCESS_HOSPITAL, 1); }
int32_t figServeTemple(int32_t x, int32_t y, int32_t god) {
  if (god < 0 || god > 4)
    return 0;
  return figServeAccess(x, y, ACCESS_TEMPLE_0 + god, 1);
}

int32_t figServeLaborSeeker(int32_t x, int32_t y) {
  int32_t served = 0;
  figServeEach(x, y, SERVE_RADIUS, [&](int32_t id) {
    if (figHouseWithPeople(buildings[id]))
      served++;
  });
  return served;
}

// A hippodrome is served as one building: its other parts stand for the first.
static building& figServedPart(int32_t id) {
  if (buildings[id].type == BUILDING_HIPPODROME) {
    int32_t first = bldFirstPart(id);
    if (bldIdValid(first))
      return buildings[first];
  }
  return buildings[id];
}

int32_t figServeEngineer(int32_t x, int32_t y) {
  int32_t served = 0;
  serve_peak = 0;
  figServeEach(x, y, SERVE_RADIUS, [&](int32_t id) {
    building& b = figServedPart(id);
    if (b.damage > serve_peak)
      serve_peak = b.damage;
    b.damage = 0;
    if (figHouseWithPeople(buildings[id]))
      served++;
  });
  return served;
}

int32_t figServePrefect(int32_t x, int32_t y) {
  int32_t served = 0;
  figServeEach(x, y, SERVE_RADIUS, [&](int32_t id) {
    figServedPart(id).fire_risk = 0;
    if (figHouseWithPeople(buildings[id]))
      served++;
  });
  return served;
}

// figServePrefect and figAreaLowestHappiness in one pass over the area, as the prefect's corner
// takes both: the fire risks it clears and the happiness it reads are apart.
static int32_t figServePrefectNoting(int32_t x, int32_t y, int32_t* lowest_happiness) {
  int32_t served = 0;
  int32_t lowest = 100;
  figServeEach(x, y, SERVE_RADIUS, [&](int32_t id) {
    figServedPart(id).fire_risk = 0;
    if (figHouseWithPeople(buildings[id]))
      served++;
    if (buildings[id].happiness < lowest)
      lowest = buildings[id].happiness;
  });
  *lowest_happiness = lowest;
  return served;
}

int32_t figServeTax(int32_t x, int32_t y) {
  int32_t served = 0;
  serve_peak = 0;
  figServeEach(x, y, SERVE_RADIUS, [&](int32_t id) {
    building& b = buildings[id];
    if (!figHouseWithPeople(b))
      return;
    b.tax_cvr = TAX_COVERAGE;
    int32_t m = modelHouse(b.type - BUILDING_HOUSE_0).tax_multiplier;
    if (m > serve_peak)
      serve_peak = m;
    served++;
  });
  return served;
}

int32_t figAreaLowestHappiness(int32_t x, int32_t y) {
  int32_t lowest = 100;
  figServeEach(x, y, SERVE_RADIUS, [&](int32_t id) {
    if (buildings[id].happiness < lowest)
      lowest = buildings[id].happiness;
  });
  return lowest;
}

int32_t figServeMissionary(int32_t x, int32_t y) {
  figServeEach(x, y, SERVE_RADIUS_MISSIONARY, [&](int32_t id) {
    building& b = buildings[id];
    if (b.type == BUILDING_NATIVE_HUT || b.type == BUILDING_NATIVE_MEETING)
      b.happiness = 0; // the anger of a native building
  });
  return 1;
}

// ---- the market's goods: house inventory slots and market stock slots ----
enum serve_goods : int32_t {
  GOODS_WINE = 4, // inventory and market_stock: foods 0..3, then wine, oil, furniture, pottery
  GOODS_OIL = 5,
  GOODS_FURNITURE = 6,
  GOODS_POTTERY = 7,
};
enum serve_demand : int32_t { DEMAND_POTTERY = 0, DEMAND_FURNITURE = 1, DEMAND_OIL = 2, DEMAND_WINE = 3 };

// Fills the house's good up to the target from the market's stock.
static void figMarketFill(building& house, building& market, int32_t good, int32_t target) {
  if (market.market_stock[good] <= 0 || house.inventory[good] >= target)
    return;
  int32_t give = target - house.inventory[good];
  if (give > market.market_stock[good])
    give = market.market_stock[good];
  house.inventory[good] = (int16_t)(house.inventory[good] + give);
  market.market_stock[good] = (int16_t)(market.market_stock[good] - give);
}

int32_t figServeMarket(int32_t market_id, int32_t x, int32_t y) {
  if (!bldIdValid(market_id))
    return 0;
  building& market = buildings[market_id];
  int32_t served = 0;
  figServeEach(x, y, SERVE_RADIUS, [&](int32_t id) {
    building& house = buildings[id];
    if (!figHouseWithPeople(house))
      return;
    served++;
    int32_t level = house.type - BUILDING_HOUSE_0 + 1; // stocked for the next level
    if (level > 19)
      level = 19;
    const house_model_row& needs = modelHouse(level);
    int32_t unit = 4 * house.max_pop;
    int32_t kinds = 0;
    for (int32_t food = 0; food < 4; food++)
      if (house.inventory[food] >= unit)
        kinds++;
    if (kinds < needs.food_types) {
      for (int32_t food = 0; food < 4; food++) {
        if (house.inventory[food] >= unit || market.market_stock[food] <= 0)
          continue;
        int32_t give = market.market_stock[food] >= unit ? unit : market.market_stock[food];
        house.inventory[food] = (int16_t)(house.inventory[food] + give);
        market.market_stock[food] = (int16_t)(market.market_stock[food] - give);
        break; // one food per house tile and visit
      }
    }
    if (needs.pottery != 0) {
      market.market_demand[DEMAND_POTTERY] = MARKET_DEMAND_SET;
      figMarketFill(house, market, GOODS_POTTERY, 8 * needs.pottery);
    }
    if (needs.furniture != 0) {
      market.market_demand[DEMAND_FURNITURE] = MARKET_DEMAND_SET;
      figMarketFill(house, market, GOODS_FURNITURE, 4 * needs.furniture);
    }
    if (needs.oil != 0) {
      market.market_demand[DEMAND_OIL] = MARKET_DEMAND_SET;
      figMarketFill(house, market, GOODS_OIL, 4 * needs.oil);
    }
    if (needs.wine != 0) {
      market.market_demand[DEMAND_WINE] = MARKET_DEMAND_SET;
      figMarketFill(house, market, GOODS_WINE, 4 * needs.wine);
    }
  });
  return served;
}

// The god of a temple by its type, -1 for any other building.
static int32_t figTempleGod(int32_t building_id) {
  if (!bldIdValid(building_id))
    return -1;
  int32_t t = buildings[building_id].type;
  if (t >= BUILDING_SMALL_TEMPLE_FARM && t <= BUILDING_SMALL_TEMPLE_LOVE)
    return t - BUILDING_SMALL_TEMPLE_FARM;
  if (t >= BUILDING_LARGE_TEMPLE_FARM && t <= BUILDING_LARGE_TEMPLE_LOVE)
    return t - BUILDING_LARGE_TEMPLE_FARM;
  return -1;
}

// The venue an entertainer serves for: its own while roaming from it, else the one it walks to.
static const building* figEntertainerVenue(const figure& f) {
  int32_t v = (f.action == FIGURE_ACTION_ENTERTAINER_ROAMING || f.action == FIGURE_ACTION_ENTERTAINER_RETURNING)
                  ? f.agent_for
                  : f.target_building;
  return bldIdValid(v) ? &buildings[v] : nullptr;
}

int figServe(int32_t id, int32_t unused) {
  (void)unused;
  figure& f = figures[id];
  int32_t x = f.x, y = f.y;
  int32_t served = 0;
  const building* venue = nullptr;
  switch (f.type) {
  case FIGURE_LABOR_SEEKER:
    served = figServeLaborSeeker(x, y);
    break;
  case FIGURE_TAX_COLLECTOR:
    served = figServeTax(x, y);
    f.service_peak = (uint8_t)(serve_peak > 255 ? 255 : serve_peak);
    break;
  case FIGURE_ENGINEER: {
    served = figServeEngineer(x, y);
    int32_t highest = serve_peak > 255 ? 255 : serve_peak;
    if (highest > f.service_peak)
      f.service_peak = (uint8_t)highest;
    else
      f.service_peak = f.service_peak <= 10 ? 0 : (uint8_t)(f.service_peak - 10);
    break;
  }
  case FIGURE_PREFECT:
  {
    int32_t lowest = 100;
    served = figServePrefectNoting(x, y, &lowest);
    f.service_peak = (uint8_t)lowest;
    break;
  }
  case FIGURE_ACTOR:
    venue = figEntertainerVenue(f);
    if (venue && venue->type == BUILDING_THEATRE)
      served = figServeTheatre(x, y);
    else if (venue && venue->type == BUILDING_AMPITHEATRE)
      served = figServeAmphitheatre(x, y, venue->show1_days > 0 ? 2 : 1);
    break;
  case FIGURE_GLADIATOR:
    venue = figEntertainerVenue(f);
    if (venue && venue->type == BUILDING_AMPITHEATRE)
      served = figServeAmphitheatre(x, y, venue->show2_days > 0 ? 2 : 1);
    else if (venue && venue->type == BUILDING_COLLOSEUM)
      served = figServeColosseum(x, y, venue->show1_days > 0 ? 2 : 1);
    break;
  case FIGURE_LION_TAMER:
    venue = figEntertainerVenue(f);
    served = figServeColosseum(x, y, venue && venue->show2_days > 0 ? 2 : 1);
    break;
  case FIGURE_CHARIOTEER:
    served = figServeHippodrome(x, y);
    break;
  case FIGURE_MARKET_TRADER:
  case FIGURE_MARKET_BUYER:
    served = figServeMarket(f.agent_for, x, y);
    break;
  case FIGURE_PRIEST: {
    int32_t god = figTempleGod(f.agent_for);
    if (god >= 0)
      served = figServeTemple(x, y, god);
    break;
  }
  case FIGURE_SCHOOL_CHILD:
    served = figServeSchool(x, y);
    break;
  case FIGURE_TEACHER:
    served = figServeAcademy(x, y);
    break;
  case FIGURE_LIBRARIAN:
    served = figServeLibrary(x, y);
    break;
  case FIGURE_BARBER:
    served = figServeBarber(x, y);
    break;
  case FIGURE_BATHHOUSE_WORKER:
    served = figServeBaths(x, y);
    break;
  case FIGURE_DOCTOR:
    served = figServeClinic(x, y);
    break;
  case FIGURE_SURGEON:
    served = figServeHospital(x, y);
    break;
  case FIGURE_MISSIONARY:
    served = figServeMissionary(x, y);
    break;
  case FIGURE_RIOTER:
    if (figRioterDamage(id))
      return 1;
    break;
  case FIGURE_PATRICIAN:
    return 0;
  default:
    break;
  }
  if (f.agent_for != 0 && bldIdValid(f.agent_for)) {
    building& b = buildings[f.agent_for];
    int32_t acc = b.acc + served;
    b.acc = (int16_t)(acc > FIGURE_ACCESS_MAX ? FIGURE_ACCESS_MAX : acc);
  }
  return 0;
}
