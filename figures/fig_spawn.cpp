// fig_spawn.cpp: the weekly pass in which every building sends out its walkers at the rate its
// staffing sets, from its road tile; the labour seeker; the building images the pass refreshes;
// the venue choice and the start of a show for entertainers.
#include "figures/fig.h"

#include <iterator>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "figures/fig_local.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/ind.h"
#include "sim/msg.h"
#include "sim/store.h"

// Once per pass, figSpawnBuildingWalkers goes through the buildings in use, clears each one's
// problem marker and calls the spawner that the table holds for its type. Most spawners flag
// missing labour access, find a road tile, send a labour seeker where one is wanted and create a
// walker when its time has come. The road tile travels between these steps in map_query_x and
// map_query_y, so helpers that disturb it must put it back. A building remembers its walker in
// agent and often a second one in subagent, and the walker points back through agent_for. The rest
// redraws some buildings and lets entertainers choose a venue and start its show.
int32_t patrician_sent;
// A tower without a sentry sets this to 2, and each pass takes 1 off before visiting the
// buildings. It therefore stays above 0 as long as some tower keeps asking, and reaches 0 on the
// second pass after the last request.
int32_t sentry_request_countdown;

constexpr uint8_t PROBLEM_NO_LABOR = 2; // building.problem: no labour access (or no water)
// Delays are passed when the counter exceeds them, so 40 means that a house is due on its 41st
// counted pass.
constexpr int32_t SPAWN_DELAY_PATRICIAN = 40;
constexpr int32_t SPAWN_DELAY_MISSIONARY = 1;
constexpr int32_t SPAWN_DELAY_NATIVE = 4;
constexpr int32_t SPAWN_DELAY_NATIVE_TRADER = 8;
// A full staff adds 10 per pass and so needs 16 passes for a boat; the smallest staff adds 2 and
// needs 80.
constexpr int32_t SHIPYARD_BOAT_PROGRESS = 160;
constexpr int16_t CART_START_TIMER = 30;
constexpr int32_t DES_BEAUTIFUL = 30; // desirability above which a building shows its finer picture
constexpr int32_t VENUE_LIST_MAX = 500;
// A venue must score below this to be chosen at all.
constexpr int32_t VENUE_SCORE_START = 10000;
constexpr uint8_t SHOW_WEEKS = 32;
constexpr int32_t MESSAGE_FIRST_RACE = 109;
constexpr int32_t MESSAGE_FIRST_COLOSSEUM = 110;

// One row of the spawning table: what a building type does in the weekly pass.
struct figure_spawn_row;
using figure_spawner = void (*)(int32_t building_id, const figure_spawn_row& row);
// The row is handed to its own spawner, so one function can serve many building types that differ
// only in their numbers.
struct figure_spawn_row {
  int16_t building_type;
  const char* spawner_name; // for tests
  figure_spawner spawn;
  // Spawners that name their figure type themselves, such as those of industries, docks and
  // towers, leave this at 0.
  uint8_t walker;           // figure type sent, 0 none
  // The amphitheatre and the colosseum also send this type themselves, while their first show
  // runs.
  uint8_t walker_b;         // a second type whose presence counts as the walker being out, 0 none
  uint8_t action;           // first action of the walker
  uint8_t roams;            // 1 = figRoamStart is run on the walker
  // With 50, a building whose acc is 50 or less asks for labour; some spawners also ask for other
  // reasons.
  int16_t seeker_acc;       // a labour seeker is sent while building.acc is at most this
  int16_t unstaffed_delay;  // delay when the model gives the type no workers, -1 none (temples)
  // The row {3, 7, 15, 29, 44} at 60 % staffing gives 15, so the walker leaves on the sixteenth
  // counted pass.
  uint8_t delays[5];        // passes between walkers at staffing >= 100, 75, 50, 25, 1 %
};

// ============================================================================
// Shared steps
// ============================================================================

int figBuildingHasWalker(int32_t building_id, int32_t type_a, int32_t type_b) {
  building& b = buildings[building_id];
  int32_t agent = b.agent;
  if (agent == 0)
    return 0;
  if (figIdValid(agent)) {
    const figure& f = figures[agent];
    // A figure's place in the table can be taken by another figure later, so the id alone proves
    // nothing: the type and the link back to this building must match too.
    if (f.state != FIGURE_STATE_FREE && (f.type == type_a || f.type == type_b) && f.agent_for == building_id)
      return 1;
  }
  // The link is stale, so it is cleared here. The question thus has a side effect, and afterwards
  // agent is 0 whenever the answer is no.
  b.agent = 0;
  return 0;
}

int32_t figBuildingStaffing(int32_t building_id) {
  const building& b = buildings[building_id];
  return utilPercentRatio(b.employees, modelBuilding(b.type).laborers);
}

// The delay of a row for the staffing s; -1 when nobody is sent at that staffing.
static int32_t figSpawnDelay(const figure_spawn_row& row, int32_t s) {
  // The limits are tested from the top down, so the first one reached decides: 74 % falls through
  // to the third delay. A building with no staff at all gets -1.
  if (s >= 100)
    return row.delays[0];
  if (s >= 75)
    return row.delays[1];
  if (s >= 50)
    return row.delays[2];
  if (s >= 25)
    return row.delays[3];
  if (s >= 1)
    return row.delays[4];
  return -1;
}

// Counts the building's delay; 1 when it has passed (and starts again), so a walker leaves.
static int figSpawnDelayPassed(building& b, int32_t delay) {
  // A delay of 0 lets a walker out on every call, since 1 is already above 0; a delay of 3 does so
  // on every fourth.
  b.figure_spawn_delay += 1;
  if (b.figure_spawn_delay <= delay)
    return 0;
  b.figure_spawn_delay = 0;
  return 1;
}

// A walker of the building at the road tile (x, y); its id or 0 when the table is full.
static int32_t figSpawnWalker(int32_t building_id, int32_t type, int32_t x, int32_t y, int32_t direction,
                              int32_t action) {
  int32_t id = figCreate(buildings[building_id].owner, type, x, y, direction);
  if (id == 0)
    return 0;
  figures[id].action = (uint8_t)action;
  // This is the link back that figBuildingHasWalker tests. Storing the new id in the building is
  // left to the caller, because buildings keep it in different fields.
  figures[id].agent_for = (int16_t)building_id;
  return id;
}

// The problem marker of a building without labour access.
static void figSpawnProblemFlag(building& b) {
  // The pass has already cleared the marker, so nothing has to be reset here when access is good.
  if (b.acc < 1)
    b.problem = PROBLEM_NO_LABOR;
}

// Copies the problem marker along the building's part list.
static void figSpawnCopyProblem(const building& b, int32_t parts) {
  int32_t next = b.next_part_id;
  // The walk ends at the given number of parts or at the first invalid id, whichever comes first,
  // so a short chain does no harm.
  for (int32_t i = 0; i < parts && bldIdValid(next); i++) {
    buildings[next].problem = b.problem;
    next = buildings[next].next_part_id;
  }
}

void figSpawnLaborSeeker(int32_t building_id) {
  // An empty city has nobody to recruit, so no seeker is sent.
  if (cityPlayed().population <= 0)
    return;
  building& b = buildings[building_id];
  // One seeker at a time is enough. A stale link is only cleared, and a new seeker has to wait for
  // a later call.
  if (b.subagent != 0) {
    int32_t s = b.subagent;
    if (!figIdValid(s) || figures[s].state == FIGURE_STATE_FREE || figures[s].type != FIGURE_LABOR_SEEKER ||
        figures[s].agent_for != building_id)
      b.subagent = 0;
    return;
  }
  // The road tile stays for the caller's own walker.
  int32_t x = map_query_x, y = map_query_y;
  int32_t id = figSpawnWalker(building_id, FIGURE_LABOR_SEEKER, x, y, 0, FIGURE_ACTION_ROAMING);
  if (id != 0) {
    figRoamStart(id);
    b.subagent = (int16_t)id;
  }
  map_query_x = x;
  map_query_y = y;
}

// Sends the row's walker from the road tile found last (map_query_x, map_query_y).
static int32_t figSpawnRowWalker(int32_t building_id, const figure_spawn_row& row, int32_t type) {
  int32_t x = map_query_x, y = map_query_y;
  // The caller has usually restarted the delay already. When no figure can be created, agent stays
  // as it was and the building waits out its delay again.
  int32_t id = figSpawnWalker(building_id, type, x, y, 0, row.action);
  if (id == 0)
    return 0;
  buildings[building_id].agent = (int16_t)id;
  if (row.roams)
    figRoamStart(id);
  map_query_x = x;
  map_query_y = y;
  return id;
}

// The labour seeker test and the staffing delay of a row. 1 when the walker is due now.
static int figSpawnSeekerAndDelay(int32_t building_id, const figure_spawn_row& row, int seeker_wanted) {
  building& b = buildings[building_id];
  // The seeker goes out before staffing is looked at, so a building without workers, which sends
  // no walker, can still look for some.
  if (seeker_wanted)
    figSpawnLaborSeeker(building_id);
  int32_t delay;
  // A type that needs no workers has no meaningful staffing ratio, so its row may give a fixed
  // delay: temples use 7 in that case. With -1 the staffing decides as usual.
  if (row.unstaffed_delay >= 0 && modelBuilding(b.type).laborers <= 0)
    delay = row.unstaffed_delay;
  else
    delay = figSpawnDelay(row, figBuildingStaffing(building_id));
  if (delay < 0)
    return 0;
  return figSpawnDelayPassed(b, delay);
}

// ============================================================================
// The service buildings
// ============================================================================

static void figSpawnNothing(int32_t building_id, const figure_spawn_row& row) {
  (void)building_id;
  (void)row;
}

// The common steps: problem flag, walker out, road, labour seeker, staffing delay, the walker.
static void figSpawnStandard(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  // While the walker is out nothing is counted, so the delay measures the passes after he has
  // gone, not those since he left.
  if (figBuildingHasWalker(building_id, row.walker, row.walker_b))
    return;
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (figSpawnSeekerAndDelay(building_id, row, b.acc <= row.seeker_acc))
    figSpawnRowWalker(building_id, row, row.walker);
}

static void figSpawnSenate(int32_t building_id, const figure_spawn_row& row) {
  // The picture is refreshed first, as the common steps often end early.
  figUpdateSenateImage(building_id);
  figSpawnStandard(building_id, row);
}

static void figSpawnBaths(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  // This must come before the water test, because it also works out water_sup for this pass.
  figUpdateBathsImage(building_id);
  figSpawnProblemFlag(b);
  // Without water the building is marked even if its labour access is good, and it sends neither a
  // bath worker nor a labour seeker.
  if (!b.water_sup) {
    b.problem = PROBLEM_NO_LABOR;
    return;
  }
  if (figBuildingHasWalker(building_id, row.walker, row.walker_b))
    return;
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (figSpawnSeekerAndDelay(building_id, row, b.acc <= row.seeker_acc))
    figSpawnRowWalker(building_id, row, row.walker);
}

static void figSpawnSchool(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (figBuildingHasWalker(building_id, row.walker, row.walker_b))
    return;
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (!figSpawnSeekerAndDelay(building_id, row, b.acc <= row.seeker_acc))
    return;
  int32_t x = map_query_x, y = map_query_y;
  int32_t first = 0;
  // Up to four children leave together from the same road tile. If the figure table fills up, the
  // ones already created still go.
  for (int32_t i = 0; i < 4; i++) {
    int32_t id = figSpawnWalker(building_id, row.walker, x, y, 0, row.action);
    if (id == 0)
      break;
    figRoamStart(id);
    // Only the first child is remembered, so the school counts as having its walker out for as
    // long as that one exists, whatever the others do.
    if (first == 0)
      first = id;
  }
  if (first != 0)
    b.agent = (int16_t)first;
  map_query_x = x;
  map_query_y = y;
}

// The performers' pits send a new performer at every passed delay, whatever is out.
static void figSpawnPit(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  // No test for a walker stands before this, so agent simply ends up with the latest performer
  // sent.
  if (figSpawnSeekerAndDelay(building_id, row, b.acc <= row.seeker_acc))
    figSpawnRowWalker(building_id, row, row.walker);
}

// 1 while a venue has a show running.
static int figVenueShowRunning(const building& b) {
  // These two types have a single show, kept in show1_days; the other venues have two and count as
  // running with either.
  if (b.type == BUILDING_THEATRE || b.type == BUILDING_HIPPODROME)
    return b.show1_days != 0;
  return b.show1_days != 0 || b.show2_days != 0;
}

// The performer a venue sends: the second kind while its first show runs.
static int32_t figVenueWalker(const building& b, const figure_spawn_row& row) {
  // In both types the first show belongs to the row's second walker: gladiators in the
  // amphitheatre and lion tamers in the colosseum. With that show over, the first kind goes out
  // again.
  if ((b.type == BUILDING_AMPITHEATRE || b.type == BUILDING_COLLOSEUM) && b.show1_days > 0)
    return row.walker_b;
  return row.walker;
}

static void figSpawnVenue(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (figBuildingHasWalker(building_id, row.walker, row.walker_b))
    return;
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  // A venue without a show also sends a labour seeker, however good its access is.
  if (!figSpawnSeekerAndDelay(building_id, row, b.acc <= row.seeker_acc || !figVenueShowRunning(b)))
    return;
  if (figSpawnRowWalker(building_id, row, figVenueWalker(b, row)) == 0)
    return;
  city_record& c = cityPlayed();
  // The flag in the city record makes this message appear once. It needs a running show and a
  // performer sent in this very pass.
  if (b.type == BUILDING_COLLOSEUM && (b.show1_days > 0 || b.show2_days > 0) && c.first_colosseum_shown == 0) {
    c.first_colosseum_shown = 1;
    message_popup_wanted = 1;
    msgPost(MESSAGE_FIRST_COLOSSEUM, 0, 0);
  }
}

static void figSpawnHippodrome(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  // The player sees one building made of three parts, so the two that follow the head carry the
  // same marker.
  figSpawnCopyProblem(b, 2);
  if (figBuildingHasWalker(building_id, row.walker, row.walker_b))
    return;
  if (!mapFindRoadAccessHippodrome(b.x, b.y))
    return;
  if (!figSpawnSeekerAndDelay(building_id, row, b.acc <= row.seeker_acc || !figVenueShowRunning(b)))
    return;
  if (figSpawnRowWalker(building_id, row, row.walker) == 0)
    return;
  city_record& c = cityPlayed();
  // New horses are created only while none are counted as racing in the city, and only after a
  // charioteer has been sent.
  if (c.horses_racing == 0) {
    for (int32_t i = 0; i < 2; i++) {
      int32_t id = figSpawnWalker(building_id, FIGURE_HIPPODROME_HORSE, b.x + 2, b.y + 1 + i, 2,
                                  FIGURE_ACTION_HORSE_RACING);
      if (id == 0)
        break;
      // The two horses differ in number, starting row and speed: horse 0 starts at y + 1 with 3
      // steps per tick, horse 1 at y + 2 with 2.
      figures[id].resource = (uint8_t)i;
      figures[id].steps_per_tick = (uint8_t)(3 - i);
    }
  }
  if (b.show1_days > 0 && c.first_race_shown == 0) {
    c.first_race_shown = 1;
    message_popup_wanted = 1;
    msgPost(MESSAGE_FIRST_RACE, 0, 0);
  }
}

// ============================================================================
// Buildings with their own rules
// ============================================================================

static void figSpawnPatrician(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  // The counter keeps growing even when another house has used up this pass's turn, so a house
  // that was due stays due and can send its patrician on a later pass.
  b.figure_spawn_delay += 1;
  if (b.figure_spawn_delay <= SPAWN_DELAY_PATRICIAN || patrician_sent)
    return;
  b.figure_spawn_delay = 0;
  // At most one patrician leaves per pass in the whole city. The turn counts as used before the
  // figure is created, so a full table doesn't hand it to the next house.
  patrician_sent = 1;
  int32_t id = figSpawnWalker(building_id, row.walker, map_query_x, map_query_y, 4, row.action);
  if (id != 0)
    figRoamStart(id);
}

static void figSpawnIndustry(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  // The labour seeker doesn't depend on the goods: he is sent even while the cart is out or
  // production is unfinished.
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
  if (figBuildingHasWalker(building_id, FIGURE_CART_PUSHER, 0) || !indIsReady(building_id))
    return;
  indResetProduction(building_id);
  int32_t id = figSpawnWalker(building_id, FIGURE_CART_PUSHER, map_query_x, map_query_y, 4, row.action);
  if (id == 0)
    return;
  // The cart takes its load type from the building at the moment it is created, so a later change
  // there doesn't affect it.
  figures[id].resource = b.output_resource;
  figures[id].timer = CART_START_TIMER;
  b.agent = (int16_t)id;
}

static void figSpawnWarehouse(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  figSpawnCopyProblem(b, 8);
  // If the building's own footprint touches no road, the search is repeated with a size of 3.
  if (!mapFindRoadAccess(b.x, b.y, b.size) && !mapFindRoadAccess(b.x, b.y, 3))
    return;
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
  if (figBuildingHasWalker(building_id, FIGURE_WAREHOUSEMAN, 0))
    return;
  // The road tile found above is used only after this call, so storeWarehouseTask has to leave
  // map_query_x and map_query_y alone. The same holds for the granary's task below.
  int32_t task = storeWarehouseTask(building_id);
  if (task < 0)
    return;
  int32_t id = figSpawnWalker(building_id, FIGURE_WAREHOUSEMAN, map_query_x, map_query_y, 4, row.action);
  if (id == 0)
    return;
  figures[id].resource = (uint8_t)task;
  // Task 0 names no goods in resource, so the goods to fetch travel in buy_item instead.
  if (task == 0)
    figures[id].buy_item = (uint8_t)warehouse_get_resource;
  b.agent = (int16_t)id;
}

static void figSpawnGranary(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccessMid3(b.x, b.y))
    return;
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
  if (figBuildingHasWalker(building_id, FIGURE_WAREHOUSEMAN, 0))
    return;
  int32_t task = storeGranaryTask(building_id);
  // A negative task means there is nothing to carry. A task from 0 up goes straight into the
  // figure as its resource.
  if (task < 0)
    return;
  int32_t id = figSpawnWalker(building_id, FIGURE_WAREHOUSEMAN, map_query_x, map_query_y, 4, row.action);
  if (id == 0)
    return;
  figures[id].resource = (uint8_t)task;
  b.agent = (int16_t)id;
}

static void figSpawnMarket(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figUpdateMarketImage(building_id);
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
  // Unlike in the common steps, staffing is tested even when the trader is already out, so a
  // market without workers sends no buyer either.
  int32_t delay = figSpawnDelay(row, figBuildingStaffing(building_id));
  if (delay < 0)
    return;
  if (!figBuildingHasWalker(building_id, FIGURE_MARKET_TRADER, 0)) {
    // Until the trader is due the buyer isn't considered. Once the trader is out, this block is
    // skipped and the buyer can be sent on any pass.
    if (!figSpawnDelayPassed(b, delay))
      return;
    figSpawnRowWalker(building_id, row, FIGURE_MARKET_TRADER);
  }
  // With a trader out (or just sent) the market thinks of its buyer.
  int32_t sub = b.subagent;
  // The labour seeker and the buyer share subagent, so a seeker still on the road keeps the market
  // from sending a buyer.
  if (figIdValid(sub) && figures[sub].state != FIGURE_STATE_FREE &&
      (figures[sub].type == FIGURE_MARKET_BUYER || figures[sub].type == FIGURE_LABOR_SEEKER))
    return;
  b.subagent = 0;
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  // The market's road tile is saved because the choice of a supplier comes before the buyer is
  // created.
  int32_t x = map_query_x, y = map_query_y;
  int32_t supplier = storeMarketChooseSupplier(building_id);
  if (supplier <= 0 || !bldIdValid(supplier))
    return;
  int32_t id = figSpawnWalker(building_id, FIGURE_MARKET_BUYER, x, y, 0, FIGURE_ACTION_BUYER_GOING);
  if (id == 0)
    return;
  figure& f = figures[id];
  f.target_building = (int16_t)supplier;
  f.buy_item = b.market_fetch_item;
  const building& s = buildings[supplier];
  // The buyer walks to a road tile beside the supplier, not to the building itself. Size 3 is the
  // second attempt, as with the warehouse's own road search.
  if (mapFindRoadAccess(s.x, s.y, s.size) || mapFindRoadAccess(s.x, s.y, 3)) {
    f.dest_x = (uint8_t)map_query_x;
    f.dest_y = (uint8_t)map_query_y;
  } else {
    // The buyer exists already when the supplier turns out to have no road, so he is turned round
    // on the spot with his own tile as destination.
    f.action = FIGURE_ACTION_BUYER_RETURNING;
    f.dest_x = f.x;
    f.dest_y = f.y;
  }
  b.subagent = (int16_t)id;
}

static void figSpawnTower(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
  if (b.employees <= 0)
    return;
  // The ballista is created only once the tower has had an agent recorded. It stands on the
  // tower's own tile, not on the road, and its id keeps a second one from being made.
  if (b.tax_income == 0 && b.agent != 0) {
    int32_t id = figSpawnWalker(building_id, FIGURE_BALLISTA, b.x, b.y, 0, FIGURE_ACTION_BALLISTA_READY);
    if (id != 0)
      b.tax_income = (int16_t)id; // a tower keeps its ballista here
  }
  // The tower doesn't create its sentry itself; it only renews the request on each pass until one
  // is linked to it.
  if (!figBuildingHasWalker(building_id, FIGURE_TOWER_SENTRY, 0))
    sentry_request_countdown = 2;
}

static void figSpawnDock(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
  int32_t s = figBuildingStaffing(building_id);
  // Some staff always gives at least one docker: 49 % gives one, 60 % two and 75 % already all
  // three.
  int32_t wanted = s <= 0 ? 0 : s < 50 ? 1 : s < 75 ? 2 : 3;
  int32_t count = 0;
  int32_t last = -1;
  // Slots whose figure is no longer a docker are emptied first, so the count covers only real
  // ones. The last occupied slot is kept as the one to give up.
  for (int32_t i = 0; i < 3; i++) {
    int32_t d = b.dockers[i];
    if (d == 0)
      continue;
    if (!figIdValid(d) || figures[d].type != FIGURE_DOCKER) {
      b.dockers[i] = 0;
      continue;
    }
    count++;
    last = i;
  }
  if (count > wanted) {
    figures[b.dockers[last]].state = FIGURE_STATE_REMOVE;
  } else if (count < wanted) {
    // The loop stops after the first empty slot, whether or not the docker could be created. The
    // crew therefore grows by at most one per pass, just as it shrinks by one.
    for (int32_t i = 0; i < 3; i++) {
      if (b.dockers[i] != 0)
        continue;
      int32_t id = figSpawnWalker(building_id, FIGURE_DOCKER, map_query_x, map_query_y, 4, row.action);
      if (id != 0)
        b.dockers[i] = (int16_t)id;
      break;
    }
  }
}

static void figSpawnWharf(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  int32_t boat = b.ship_id;
  // The link to the boat is checked before the road test, so a lost boat is forgotten even at a
  // wharf without a road.
  if (boat != 0 && (!figIdValid(boat) || figures[boat].state != FIGURE_STATE_ALIVE ||
                    figures[boat].type != FIGURE_FISHING_BOAT))
    b.ship_id = 0;
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
  // Here figure_spawn_delay is not a counter of passes: any value other than 0 means there is a
  // load to send, and sending it sets the field back to 0.
  if (figBuildingHasWalker(building_id, FIGURE_CART_PUSHER, 0) || b.figure_spawn_delay == 0)
    return;
  b.figure_spawn_delay = 0;
  b.inventory[7] = 0; // the catch waiting for its cart
  b.output_resource = 6; // meat: the fish
  int32_t id = figSpawnWalker(building_id, FIGURE_CART_PUSHER, map_query_x, map_query_y, 4, row.action);
  if (id == 0)
    return;
  figures[id].resource = 6;
  figures[id].timer = CART_START_TIMER;
  b.agent = (int16_t)id;
}

static void figSpawnShipyard(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
  // Work on the next boat rests while the last one still exists.
  if (figBuildingHasWalker(building_id, FIGURE_FISHING_BOAT, 0))
    return;
  int32_t s = figBuildingStaffing(building_id);
  int32_t grow = s >= 100 ? 10 : s >= 75 ? 8 : s >= 50 ? 6 : s >= 25 ? 4 : s > 0 ? 2 : 0;
  // The shipyard keeps its building progress in inventory[0]. Without staff nothing is added, but
  // the progress made so far stays.
  b.inventory[0] = (int16_t)(b.inventory[0] + grow);
  if (b.inventory[0] < SHIPYARD_BOAT_PROGRESS)
    return;
  b.inventory[0] = 0;
  // This search replaces the road tile in the query variables with a water tile, which is where
  // the boat must start.
  if (!mapFindOpenWaterAdjacent(b.x, b.y, b.size))
    return;
  int32_t id = figSpawnWalker(building_id, FIGURE_FISHING_BOAT, map_query_x, map_query_y, 0, row.action);
  if (id != 0)
    b.agent = (int16_t)id;
}

static void figSpawnMission(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  if (figBuildingHasWalker(building_id, FIGURE_MISSIONARY, 0) || !mapFindRoadAccess(b.x, b.y, b.size))
    return;
  city_record& c = cityPlayed();
  if (c.population <= 0)
    return;
  // The native meeting place sends its trader only when this is set. It is set before the delay is
  // counted, so it doesn't wait for the missionary to leave.
  c.mission_in_place = 1;
  if (!figSpawnDelayPassed(b, SPAWN_DELAY_MISSIONARY))
    return;
  figSpawnRowWalker(building_id, row, FIGURE_MISSIONARY);
}

static void figSpawnNativeHut(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  // The lowest bit of the tile's random value picks one of two pictures, so a hut keeps its look
  // from pass to pass as long as that value stays.
  if (mapOffsetValid(b.grid_offset))
    map_image_id[b.grid_offset] = (int16_t)(image_groups[183] + (map_random[b.grid_offset] & 1));
  if (figBuildingHasWalker(building_id, FIGURE_NATIVE, 0) || b.sub_type <= 0)
    return;
  // Natives don't depend on roads: any clear tile beside the hut will do as a starting point. The
  // tile found goes on through the query variables as usual.
  if (!mapFindRoadOrClearAdjacent(b.x, b.y, b.size))
    return;
  if (figSpawnDelayPassed(b, SPAWN_DELAY_NATIVE))
    figSpawnRowWalker(building_id, row, FIGURE_NATIVE);
}

static void figSpawnNativeMeeting(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  // The picture is drawn again on every pass, before the tests that may end the call.
  mapAddBuilding(building_id, b.x, b.y, 2, 2, image_groups[183] + 2, TERRAIN_BUILDING);
  if (cityPlayed().mission_in_place <= 0 || figBuildingHasWalker(building_id, FIGURE_NATIVE_TRADER, 0))
    return;
  if (!mapFindRoadOrClearAdjacent(b.x, b.y, b.size))
    return;
  if (figSpawnDelayPassed(b, SPAWN_DELAY_NATIVE_TRADER))
    figSpawnRowWalker(building_id, row, FIGURE_NATIVE_TRADER);
}

static void figSpawnNativeCrops(int32_t building_id, const figure_spawn_row& row) {
  (void)row;
  mapGrowNativeCrops(building_id);
}

static void figSpawnFort(int32_t building_id, const figure_spawn_row& row) {
  (void)row;
  // A fort sends nobody out by itself; its turn in the pass only updates its need for recruits.
  formUpdateRecruitNeed(building_id);
}

static void figSpawnBarracks(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  if (!figSpawnSeekerAndDelay(building_id, row, b.acc <= row.seeker_acc))
    return;
  // The road is searched again right before recruiting, so that the query variables hold this
  // barracks' tile whatever the steps above did.
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  // Sentries come first: a soldier is recruited only when no sentry was. Either way, one passed
  // delay makes one attempt.
  if (!formRecruitSentry(building_id))
    formRecruitSoldier(building_id);
}

static void figSpawnMilitaryAcademy(int32_t building_id, const figure_spawn_row& row) {
  building& b = buildings[building_id];
  figSpawnProblemFlag(b);
  if (!mapFindRoadAccess(b.x, b.y, b.size))
    return;
  // Labour is all the academy looks for here; soldiers in training are moved by their own action.
  if (b.acc <= row.seeker_acc)
    figSpawnLaborSeeker(building_id);
}

// ============================================================================
// The table
// ============================================================================

#define SPAWN_NONE(t) {.building_type = t, .spawner_name = "figSpawnNothing", .spawn = figSpawnNothing, \
                       .walker = 0, .walker_b = 0, .action = 0, .roams = 0, .seeker_acc = 0,             \
                       .unstaffed_delay = -1, .delays = {0, 0, 0, 0, 0}}
// The arguments are positional and mostly plain numbers, so their order matters: the two before
// the five delays are the seeker limit and the delay for types without workers.
#define SPAWN_ROW(t, fn, w, wb, act, roam, seeker, unstaffed, d100, d75, d50, d25, d1)                     \
  {.building_type = t, .spawner_name = #fn, .spawn = fn, .walker = w, .walker_b = wb, .action = act,     \
   .roams = roam, .seeker_acc = seeker, .unstaffed_delay = unstaffed, .delays = {d100, d75, d50, d25, d1}}
// Only temples give a delay for types without workers, here 7; the staffed delays after it apply
// when the model does ask for workers.
#define SPAWN_TEMPLE(t) SPAWN_ROW(t, figSpawnStandard, FIGURE_PRIEST, 0, FIGURE_ACTION_ROAMING, 1, 50, 7, 3, 7, 10, 15, 20)
#define SPAWN_ROAMER(t, w) SPAWN_ROW(t, figSpawnStandard, w, 0, FIGURE_ACTION_ROAMING, 1, 50, -1, 3, 7, 15, 29, 44)
// The delays are 0 because figSpawnPatrician doesn't read them; it uses its own constant.
#define SPAWN_HOUSE_PATRICIAN(t) \
  SPAWN_ROW(t, figSpawnPatrician, FIGURE_PATRICIAN, 0, FIGURE_ACTION_ROAMING, 1, 0, -1, 0, 0, 0, 0, 0)
// For spawners that choose their figures and timing themselves. Only the first action and the
// seeker limit may matter to them, and some use neither.
#define SPAWN_OWN(t, fn, act, seeker) SPAWN_ROW(t, fn, 0, 0, act, 0, seeker, -1, 0, 0, 0, 0, 0)
#define SPAWN_INDUSTRY(t) SPAWN_OWN(t, figSpawnIndustry, FIGURE_ACTION_CART_CREATED, 50)

// One row per building type 0..129, in type order.
static const figure_spawn_row figure_spawn_rows[MODEL_BUILDING_ROWS] = {
    SPAWN_NONE(0), SPAWN_NONE(1), SPAWN_NONE(2), SPAWN_NONE(3), SPAWN_NONE(4),
    SPAWN_NONE(5), SPAWN_NONE(6), SPAWN_NONE(7), SPAWN_NONE(8), SPAWN_NONE(9),
    // houses of levels 0..11 send nobody
    SPAWN_NONE(10), SPAWN_NONE(11), SPAWN_NONE(12), SPAWN_NONE(13), SPAWN_NONE(14), SPAWN_NONE(15),
    SPAWN_NONE(16), SPAWN_NONE(17), SPAWN_NONE(18), SPAWN_NONE(19), SPAWN_NONE(20), SPAWN_NONE(21),
    // houses of levels 12..19: a patrician now and then
    SPAWN_HOUSE_PATRICIAN(22), SPAWN_HOUSE_PATRICIAN(23), SPAWN_HOUSE_PATRICIAN(24), SPAWN_HOUSE_PATRICIAN(25),
    SPAWN_HOUSE_PATRICIAN(26), SPAWN_HOUSE_PATRICIAN(27), SPAWN_HOUSE_PATRICIAN(28), SPAWN_HOUSE_PATRICIAN(29),
    SPAWN_ROW(30, figSpawnVenue, FIGURE_ACTOR, FIGURE_GLADIATOR, FIGURE_ACTION_ENTERTAINER_ROAMING, 1, 50, -1, 3, 7, 15, 29, 44), // amphitheatre
    SPAWN_ROW(31, figSpawnVenue, FIGURE_ACTOR, 0, FIGURE_ACTION_ENTERTAINER_ROAMING, 1, 50, -1, 3, 7, 15, 29, 44), // theatre
    SPAWN_ROW(32, figSpawnHippodrome, FIGURE_CHARIOTEER, 0, FIGURE_ACTION_ENTERTAINER_ROAMING, 1, 50, -1, 7, 15, 30, 50, 80),
    SPAWN_ROW(33, figSpawnVenue, FIGURE_GLADIATOR, FIGURE_LION_TAMER, FIGURE_ACTION_ENTERTAINER_ROAMING, 1, 50, -1, 6, 12, 20, 40, 70), // colosseum
    SPAWN_ROW(34, figSpawnPit, FIGURE_GLADIATOR, 0, FIGURE_ACTION_ENTERTAINER_AT_PIT, 0, 50, -1, 3, 7, 15, 29, 44),
    SPAWN_ROW(35, figSpawnPit, FIGURE_LION_TAMER, 0, FIGURE_ACTION_ENTERTAINER_AT_PIT, 0, 50, -1, 5, 10, 20, 35, 60),
    SPAWN_ROW(36, figSpawnPit, FIGURE_ACTOR, 0, FIGURE_ACTION_ENTERTAINER_AT_PIT, 0, 50, -1, 3, 7, 15, 29, 44),
    SPAWN_ROW(37, figSpawnPit, FIGURE_CHARIOTEER, 0, FIGURE_ACTION_ENTERTAINER_AT_PIT, 0, 50, -1, 7, 15, 30, 60, 90),
    SPAWN_NONE(38), SPAWN_NONE(39), SPAWN_NONE(40), SPAWN_NONE(41), SPAWN_NONE(42), SPAWN_NONE(43),
    SPAWN_NONE(44), SPAWN_NONE(45),
    SPAWN_ROAMER(46, FIGURE_DOCTOR),  // clinic
    SPAWN_ROAMER(47, FIGURE_SURGEON), // hospital
    SPAWN_ROW(48, figSpawnBaths, FIGURE_BATHHOUSE_WORKER, 0, FIGURE_ACTION_ROAMING, 1, 50, -1, 3, 7, 15, 29, 44),
    SPAWN_ROAMER(49, FIGURE_BARBER),
    SPAWN_NONE(50),
    SPAWN_ROW(51, figSpawnSchool, FIGURE_SCHOOL_CHILD, 0, FIGURE_ACTION_ROAMING, 1, 50, -1, 3, 7, 15, 29, 44),
    SPAWN_ROAMER(52, FIGURE_TEACHER),   // academy
    SPAWN_ROAMER(53, FIGURE_LIBRARIAN), // library
    SPAWN_NONE(54),
    SPAWN_ROW(55, figSpawnStandard, FIGURE_PREFECT, 0, FIGURE_ACTION_PREFECT_CREATED, 0, 100, -1, 0, 1, 3, 7, 15),
    SPAWN_NONE(56),
    SPAWN_OWN(57, figSpawnFort, 0, 0),
    SPAWN_NONE(58),
    SPAWN_OWN(59, figSpawnTower, FIGURE_ACTION_BALLISTA_READY, 50),
    SPAWN_TEMPLE(60), SPAWN_TEMPLE(61), SPAWN_TEMPLE(62), SPAWN_TEMPLE(63), SPAWN_TEMPLE(64),
    SPAWN_TEMPLE(65), SPAWN_TEMPLE(66), SPAWN_TEMPLE(67), SPAWN_TEMPLE(68), SPAWN_TEMPLE(69),
    SPAWN_ROW(70, figSpawnMarket, FIGURE_MARKET_TRADER, 0, FIGURE_ACTION_ROAMING, 1, 50, -1, 2, 5, 10, 20, 30),
    SPAWN_OWN(71, figSpawnGranary, FIGURE_ACTION_WAREHOUSEMAN_CREATED, 100),
    SPAWN_OWN(72, figSpawnWarehouse, FIGURE_ACTION_WAREHOUSEMAN_CREATED, 100),
    SPAWN_NONE(73), // warehouse spaces are skipped by the pass
    SPAWN_OWN(74, figSpawnShipyard, FIGURE_ACTION_BOAT_AT_SHIPYARD, 50),
    SPAWN_OWN(75, figSpawnDock, FIGURE_ACTION_DOCKER_CREATED, 50),
    SPAWN_OWN(76, figSpawnWharf, FIGURE_ACTION_CART_CREATED, 50),
    SPAWN_NONE(77), SPAWN_NONE(78), SPAWN_NONE(79),
    SPAWN_ROW(80, figSpawnMission, FIGURE_MISSIONARY, 0, FIGURE_ACTION_ROAMING, 1, 0, -1, 0, 0, 0, 0, 0),
    SPAWN_ROW(81, figSpawnStandard, FIGURE_ENGINEER, 0, FIGURE_ACTION_ENGINEER_CREATED, 0, 100, -1, 0, 1, 3, 7, 15),
    SPAWN_NONE(82), SPAWN_NONE(83),
    SPAWN_ROW(84, figSpawnStandard, FIGURE_TAX_COLLECTOR, 0, FIGURE_ACTION_TAX_COLLECTOR_CREATED, 0, 50, -1, 0, 1, 3, 7, 15),
    SPAWN_ROW(85, figSpawnSenate, FIGURE_TAX_COLLECTOR, 0, FIGURE_ACTION_TAX_COLLECTOR_CREATED, 0, 50, -1, 0, 1, 3, 7, 15),
    SPAWN_ROW(86, figSpawnStandard, FIGURE_TAX_COLLECTOR, 0, FIGURE_ACTION_TAX_COLLECTOR_CREATED, 0, 50, -1, 0, 1, 3, 7, 15),
    SPAWN_ROW(87, figSpawnStandard, FIGURE_TAX_COLLECTOR, 0, FIGURE_ACTION_TAX_COLLECTOR_CREATED, 0, 50, -1, 0, 1, 3, 7, 15),
    SPAWN_ROW(88, figSpawnNativeHut, FIGURE_NATIVE, 0, FIGURE_ACTION_NATIVE_WAITING, 0, 0, -1, 0, 0, 0, 0, 0),
    SPAWN_ROW(89, figSpawnNativeMeeting, FIGURE_NATIVE_TRADER, 0, FIGURE_ACTION_NATIVE_TRADER_CREATED, 0, 0, -1, 0, 0, 0, 0, 0),
    SPAWN_NONE(90), SPAWN_NONE(91), SPAWN_NONE(92),
    SPAWN_OWN(93, figSpawnNativeCrops, 0, 0),
    SPAWN_OWN(94, figSpawnMilitaryAcademy, 0, 100),
    SPAWN_ROW(95, figSpawnBarracks, 0, 0, 0, 0, 100, -1, 8, 12, 16, 32, 48),
    SPAWN_NONE(96), SPAWN_NONE(97), SPAWN_NONE(98), SPAWN_NONE(99),
    SPAWN_INDUSTRY(100), SPAWN_INDUSTRY(101), SPAWN_INDUSTRY(102), SPAWN_INDUSTRY(103), SPAWN_INDUSTRY(104),
    SPAWN_INDUSTRY(105), SPAWN_INDUSTRY(106), SPAWN_INDUSTRY(107), SPAWN_INDUSTRY(108), SPAWN_INDUSTRY(109),
    SPAWN_INDUSTRY(110), SPAWN_INDUSTRY(111), SPAWN_INDUSTRY(112), SPAWN_INDUSTRY(113), SPAWN_INDUSTRY(114),
    SPAWN_NONE(115), SPAWN_NONE(116), SPAWN_NONE(117), SPAWN_NONE(118), SPAWN_NONE(119),
    SPAWN_NONE(120), SPAWN_NONE(121), SPAWN_NONE(122), SPAWN_NONE(123), SPAWN_NONE(124),
    SPAWN_NONE(125), SPAWN_NONE(126), SPAWN_NONE(127), SPAWN_NONE(128), SPAWN_NONE(129),
};
// Rows are found by position, not by building_type, so a row put in or taken out in the middle
// would shift the types after it.
static_assert(std::size(figure_spawn_rows) == MODEL_BUILDING_ROWS);

#undef SPAWN_NONE
#undef SPAWN_ROW
#undef SPAWN_TEMPLE
#undef SPAWN_ROAMER
#undef SPAWN_HOUSE_PATRICIAN
#undef SPAWN_OWN
#undef SPAWN_INDUSTRY

int32_t figSpawnRowCount() { return (int32_t)std::size(figure_spawn_rows); }
// The index is not checked here; it must be at least 0 and below figSpawnRowCount. Comparing the
// result with the index shows whether the table is in order.
int32_t figSpawnRowType(int32_t i) { return figure_spawn_rows[i].building_type; }
const char* figSpawnRowName(int32_t i) { return figure_spawn_rows[i].spawner_name; }

void figSpawnBuildingWalkers() {
  if (sentry_request_countdown > 0)
    sentry_request_countdown -= 1;
  // The turn for a patrician is given back once per pass, before the first house is visited.
  patrician_sent = 0;
  // Ids start at 1, since 0 stands for no building. The upper end is cut so that the loop stays
  // inside the table.
  int32_t last = last_building < BUILDING_COUNT ? last_building : BUILDING_COUNT - 1;
  for (int32_t id = 1; id <= last; id++) {
    building& b = buildings[id];
    // Both this skip and the next come before the marker is cleared. Parts of a warehouse or
    // hippodrome therefore keep what their head copied to them.
    if (b.alive != BUILDING_STATE_IN_USE || b.type == BUILDING_WAREHOUSE_SPACE)
      continue;
    // Only the head of a hippodrome acts; otherwise its parts would each send charioteers.
    if (b.type == BUILDING_HIPPODROME && b.prev_part_id != 0)
      continue;
    b.problem = 0;
    // The type indexes the table directly, so one outside it must be passed over.
    if (b.type < 0 || b.type >= MODEL_BUILDING_ROWS)
      continue;
    const figure_spawn_row& row = figure_spawn_rows[b.type];
    row.spawn(id, row);
  }
}

// ============================================================================
// Building images
// ============================================================================

// Draws the group's first image over the building's square footprint.
static void figRedraw(int32_t building_id, int32_t group) {
  const building& b = buildings[building_id];
  mapAddBuilding(building_id, b.x, b.y, b.size, b.size, image_groups[group], TERRAIN_BUILDING);
}

static int figBeautiful(const building& b) {
  // The limit itself is not enough: desirability 30 keeps the plain picture and 31 gets the finer
  // one. A building with an invalid offset counts as plain.
  return mapOffsetValid(b.grid_offset) && map_desirability[b.grid_offset] > DES_BEAUTIFUL;
}

void figUpdateBathsImage(int32_t building_id) {
  building& b = buildings[building_id];
  b.water_sup = 0;
  // One tile of the 2 by 2 footprint within a reservoir's range is enough to supply the whole
  // building.
  for (int32_t dy = 0; dy < 2; dy++)
    for (int32_t dx = 0; dx < 2; dx++)
      if (mapInside(b.x + dx, b.y + dy) && (map_terrain[mapOffset(b.x + dx, b.y + dy)] & TERRAIN_RESERVOIR_RANGE))
        b.water_sup = 1;
  int working = b.employees > 0 && b.water_sup;
  // Two questions choose among four pictures: whether the surroundings are beautiful, and whether
  // the baths have both workers and water.
  figRedraw(building_id, figBeautiful(b) ? (working ? 211 : 212) : (working ? 69 : 185));
}

void figUpdateMarketImage(int32_t building_id) {
  figRedraw(building_id, figBeautiful(buildings[building_id]) ? 210 : 22);
}

void figUpdateSenateImage(int32_t building_id) {
  figRedraw(building_id, figBeautiful(buildings[building_id]) ? 221 : 62);
}

// ============================================================================
// Venues
// ============================================================================

int32_t figFindVenue(int32_t x, int32_t y, int32_t type_a, int32_t type_b) {
  // The list is static, so it isn't cleared between calls; only the first count entries belong to
  // the present one.
  static int16_t venues[VENUE_LIST_MAX];
  int32_t count = 0;
  int32_t last = last_building < BUILDING_COUNT ? last_building : BUILDING_COUNT - 1;
  for (int32_t id = 1; id <= last; id++) {
    const building& b = buildings[id];
    // A venue must be in use, of one of the two wanted types and have a rome value other than 0.
    if (b.alive != BUILDING_STATE_IN_USE || (b.type != type_a && b.type != type_b) || b.rome == 0)
      continue;
    if (b.type == BUILDING_HIPPODROME && b.prev_part_id != 0)
      continue;
    // Once the list is full, each further venue overwrites the last entry, so the array is never
    // exceeded.
    if (count < VENUE_LIST_MAX)
      venues[count++] = (int16_t)id;
    else
      venues[VENUE_LIST_MAX - 1] = (int16_t)id;
  }
  int32_t best = 0;
  int32_t best_score = VENUE_SCORE_START;
  for (int32_t i = 0; i < count; i++) {
    const building& b = buildings[venues[i]];
    // Time left on a show counts like distance, which draws performers to venues about to run out:
    // 10 tiles away with no show scores 10 and beats 2 tiles away with 20 left, which scores 22.
    // Type a is judged by its first show, type b by its second.
    int32_t score = utilTileDistance(x, y, b.x, b.y) + (b.type == type_a ? b.show1_days : b.show2_days);
    // Only a lower score replaces the best, so between equals the smaller building id wins. With
    // no venue the result stays 0.
    if (score < best_score) {
      best_score = score;
      best = venues[i];
    }
  }
  return best;
}

void figStartShow(int32_t id) {
  if (!figIdValid(id))
    return;
  const figure& f = figures[id];
  if (!bldIdValid(f.target_building))
    return;
  // The show is written to the building the performer was heading for, and its time is set to the
  // full value, not added to what was left.
  building& v = buildings[f.target_building];
  switch (f.type) {
  case FIGURE_LION_TAMER:
  case FIGURE_CHARIOTEER:
    v.show1_days = SHOW_WEEKS;
    break;
  case FIGURE_ACTOR:
    // Each new play takes the next number, from 0 to 5 and then round to 0 again.
    v.play_index = (uint8_t)(v.play_index >= 5 ? 0 : v.play_index + 1);
    // A theatre has only the first show, while in the amphitheatre the actors fill the second one
    // and leave the first to gladiators.
    if (v.type == BUILDING_THEATRE)
      v.show1_days = SHOW_WEEKS;
    else
      v.show2_days = SHOW_WEEKS;
    break;
  case FIGURE_GLADIATOR:
    // Gladiators hold the first show in the amphitheatre but the second in the colosseum, where
    // lion tamers have the first. figVenueWalker relies on the same split.
    if (v.type == BUILDING_AMPITHEATRE)
      v.show1_days = SHOW_WEEKS;
    else
      v.show2_days = SHOW_WEEKS;
    break;
  default:
    break;
  }
}
