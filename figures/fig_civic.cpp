// fig_civic.cpp: immigrants, emigrants, homeless people, the labour seeker, the tax collector, the
// engineer and the prefect; the steps every walker shares (frames, images, fights, the link to
// its building) and the roaming core of the roaming walkers.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/city_fire.h"
#include "sim/house.h"
#include "sim/pop.h"


// Actions of this file's walkers.
enum civic_action : uint8_t {
  ACTION_IMMIGRANT_CREATED = 1,
  ACTION_IMMIGRANT_WALKING = 2,
  ACTION_IMMIGRANT_ENTERING = 3,
  ACTION_EMIGRANT_CREATED = 4,
  ACTION_EMIGRANT_EXITING = 5,
  ACTION_EMIGRANT_LEAVING = 6,
  ACTION_HOMELESS_CREATED = 7,
  ACTION_HOMELESS_WALKING = 8,
  ACTION_HOMELESS_ENTERING = 9,
  ACTION_HOMELESS_LEAVING = 10,
  ACTION_PREFECT_TO_FIRE = 74,
  ACTION_PREFECT_AT_FIRE = 75,
  ACTION_PREFECT_CHASING = 76,
  ACTION_PREFECT_77 = 77,
  ACTION_NATIVE_ATTACKING = 159,
};

// Image groups.
constexpr int32_t GROUP_MIGRANT = 108;
constexpr int32_t GROUP_MIGRANT_CART = 131;
constexpr int32_t GROUP_HOMELESS = 118;
constexpr int32_t GROUP_LABOR_SEEKER = 57;
constexpr int32_t GROUP_TAX_COLLECTOR = 104;
constexpr int32_t GROUP_ENGINEER = 110;
constexpr int32_t GROUP_PREFECT = 117;
constexpr int32_t GROUP_PREFECT_FIRE = 121;

constexpr int32_t LABOR_SEEKER_ROAM_MAX = 384;
constexpr int32_t TAX_COLLECTOR_ROAM_MAX = 512;
constexpr int32_t ENGINEER_ROAM_MAX = 640;
constexpr int32_t PREFECT_ROAM_MAX = 640;

constexpr int16_t HOMELESS_SEARCH_TICKS = 52;   // the first search for a house
constexpr int16_t HOMELESS_RESEARCH_TICKS = 30; // searches again on the way out after this
constexpr int16_t EMIGRANT_WAIT_TICKS = 5;
constexpr uint8_t PREFECT_FIRE_RELOAD = 20;
constexpr int32_t PREFECT_FIRE_RANGE = 25;
constexpr int16_t PREFECT_AT_FIRE_TICKS = 50;
constexpr int16_t FIRE_PUT_OUT_DURATION = 32;
constexpr int32_t FIRE_SPLASH_SOUND = 157;
constexpr uint8_t PREFECT_HOSTILE_SEARCH_TICKS = 10;
constexpr int32_t PREFECT_HOSTILE_RANGE = 30;

int32_t hostile_search_distance;

const uint8_t death_frames[DEATH_FRAME_COUNT] = {
    0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
const int8_t cart_offsets[8][2] = {{13, -7}, {18, -1}, {12, 7}, {0, 11}, {-13, 6}, {-18, -1}, {-13, -7}, {0, -12}};

// ============================================================================
// Shared steps
// ============================================================================

// A road tile within radius 2 of the figure's building into map_query_x, map_query_y; 0 when the
// building is gone or has none.
static int figRoadNearHome(const figure& f) {
  if (!bldIdValid(f.agent_for))
    return 0;
  const building& b = buildings[f.agent_for];
  return mapHasRoadWithin(b.x, b.y, b.size, 2);
}

static void figSetDestination(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
}

// A straight line from the figure's fine position to the corner of tile (x, y).
static void figLineToTile(int32_t id, int32_t x, int32_t y) {
  figure& f = figures[id];
  figLineInit(id, f.fine_x, f.fine_y, FIGURE_TILE_STEPS * x, FIGURE_TILE_STEPS * y, 0);
}

static int figResult(const figure& f, uint8_t result) { return f.direction == result; }
static int figMoveEnded(const figure& f) {
  return f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_LOST;
}

// ============================================================================
// The roaming core
// ============================================================================

void figRoamerUpdateFull(int32_t steps) {
  int32_t id = current_figure;
  figure& f = figures[id];
  if (f.action == FIGURE_ACTION_ROAMING) {
    f.ghost = 0;
    f.roam_done += 1;
    if (f.roam_done >= f.roam_max) {
      if (!figRoadNearHome(f)) {
        f.state = FIGURE_STATE_REMOVE;
      } else {
        f.action = FIGURE_ACTION_RETURNING;
        figSetDestination(f, map_query_x, map_query_y);
        figRouteFree(id);
        f.roam_done = 0;
      }
    }
    figRoamStep(id, steps);
  } else if (f.action == FIGURE_ACTION_RETURNING) {
    figWalkStep(id, steps);
    if (figMoveEnded(f))
      f.state = FIGURE_STATE_REMOVE;
  }
}

void figLaborSeekerUpdate() {
  figRoamerPrepare(LABOR_SEEKER_ROAM_MAX, 1);
  if (figures[current_figure].state == FIGURE_STATE_REMOVE)
    return;
  if (!figFightOrDie(current_figure))
    figRoamerUpdate(1);
  figWalkerImage(current_figure, GROUP_LABOR_SEEKER, 1);
}

// ============================================================================
// Migrants and homeless people
// ============================================================================

// Room the house has for people moving in.
static int32_t figHouseRoom(const building& b) {
  int32_t room = houseCapacity(b.sub_type, b.house_is_merged) - b.pop;
  return room < 0 ? 0 : room;
}

// The figure's people move into the house, as many as it has room for; an empty plot becomes a
// lived-in house. Returns the people who moved in.
static int32_t figMoveIn(figure& f, int32_t house, int32_t respect_freeze) {
  building& b = buildings[house];
  int32_t people = f.people;
  int32_t room = figHouseRoom(b);
  if (people > room)
    people = room;
  f.people = static_cast<uint8_t>(people);
  if (b.pop <= 0 && (!respect_freeze || !evolution_frozen))
    houseSetLevel(house, BUILDING_HOUSE_0);
  b.pop = static_cast<int16_t>(b.pop + people);
  b.spare_room = static_cast<int16_t>(houseCapacity(b.sub_type, b.house_is_merged) - b.pop);
  popNoteRoom(house);
  b.immigrant = 0;
  return people;
}

// The cart of a migrant family while it walks.
static void figMigrantCart(figure& f) {
  int32_t r = figRelativeDirection(f.direction);
  f.cart_image = static_cast<int16_t>(image_groups[GROUP_MIGRANT_CART] + r);
  f.cart_dx = cart_offsets[(r + 4) % 8][0];
  f.cart_dy = cart_offsets[(r + 4) % 8][1];
}

// The whole tick of an immigrant family (figImmigrantUpdate takes its common case itself).
[[gnu::noinline]] static void figImmigrantTick(int32_t id) {
  figure& f = figures[id];
  f.route_mode = 0;
  f.cart_image = 0;
  int32_t house = f.immigrant_to;
  if (!bldIdValid(house) || buildings[house].alive != BUILDING_STATE_IN_USE || buildings[house].house_size == 0 ||
      buildings[house].immigrant != id) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  building& b = buildings[house];
  figFrameStep(id);
  if (figFightOrDie(id)) {
    figWalkerImage(id, GROUP_MIGRANT, 0);
    return;
  }
  switch (f.action) {
  case ACTION_IMMIGRANT_CREATED:
    f.ghost = 1;
    f.frame = 0;
    f.timer -= 1;
    if (f.timer <= 0) {
      if (!mapHasRoadWithin(b.x, b.y, b.size, 2)) {
        f.state = FIGURE_STATE_REMOVE;
      } else {
        f.action = ACTION_IMMIGRANT_WALKING;
        figSetDestination(f, map_query_x, map_query_y);
      }
    }
    break;
  case ACTION_IMMIGRANT_WALKING:
    f.ghost = 0;
    figWalkStep(id, 1);
    if (figResult(f, FIGURE_DIRECTION_REROUTE)) {
      figRouteFree(id);
    } else if (figResult(f, FIGURE_DIRECTION_LOST)) {
      // The house cannot be reached: the migration code stops sending people there.
      b.immigrant = 0;
      b.rome = 0;
      f.state = FIGURE_STATE_REMOVE;
    } else if (figResult(f, FIGURE_DIRECTION_ARRIVED)) {
      f.action = ACTION_IMMIGRANT_ENTERING;
      figSetDestination(f, b.x, b.y);
      figLineToTile(id, b.x, b.y);
    }
    break;
  case ACTION_IMMIGRANT_ENTERING:
    f.draw_fine = 1;
    f.ghost = 1;
    if (figLineMove(id, 1)) {
      f.state = FIGURE_STATE_REMOVE;
      popApplyMigration(f.ruler, figMoveIn(f, house, 1));
    }
    f.ghost = f.indoor_ticks ? 1 : 0;
    break;
  default: break;
  }
  if (f.action == ACTION_IMMIGRANT_WALKING)
    figMigrantCart(f);
  figWalkerImage(id, GROUP_MIGRANT, 0);
}

// Fast path: a family walking to the house that waits for it, moving on within its tile with a
// direction (no movement result), does only what the whole tick does then: the frame, the fine
// step, its cart and its picture, without a call.
void figImmigrantUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  const int32_t house = f.immigrant_to;
  if (f.action == ACTION_IMMIGRANT_WALKING && f.tile_progress + 1 < FIGURE_TILE_STEPS && f.direction < 8 &&
      bldIdValid(house) && buildings[house].alive == BUILDING_STATE_IN_USE && buildings[house].house_size != 0 &&
      buildings[house].immigrant == id) {
    f.route_mode = 0;
    figFrameStep(id);
    f.ghost = 0;
    figMoveWithinTile(f, 1);
    roam_start_walk = 0;
    figMigrantCart(f);
    f.image = static_cast<int16_t>(image_groups[GROUP_MIGRANT] + figRelativeDirection(f.direction) + 8 * f.frame);
    return;
  }
  figImmigrantTick(id);
}

void figEmigrantUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = 0;
  f.cart_image = 0;
  figFrameStep(id);
  if (figFightOrDie(id)) {
    figWalkerImage(id, GROUP_MIGRANT, 0);
    return;
  }
  switch (f.action) {
  case ACTION_EMIGRANT_CREATED:
    f.ghost = 1;
    f.frame = 0;
    f.timer += 1;
    if (f.timer >= EMIGRANT_WAIT_TICKS) {
      if (!mapHasRoadWithin(f.x, f.y, 1, 5))
        f.state = FIGURE_STATE_REMOVE;
      f.action = ACTION_EMIGRANT_EXITING;
      figLineToTile(id, map_query_x, map_query_y);
    }
    break;
  case ACTION_EMIGRANT_EXITING: {
    f.draw_fine = 1;
    f.ghost = 1;
    if (figLineMove(id, 1)) {
      const city_record& c = city_records[f.ruler < CITY_RECORD_COUNT ? f.ruler : city_index];
      f.action = ACTION_EMIGRANT_LEAVING;
      figSetDestination(f, c.entry_x, c.entry_y);
      f.tile_progress = FIGURE_TILE_STEPS;
    }
    f.ghost = f.indoor_ticks ? 1 : 0;
    break;
  }
  case ACTION_EMIGRANT_LEAVING:
    f.draw_fine = 0;
    f.ghost = 0;
    figWalkStep(id, 1);
    if (figMoveEnded(f))
      f.state = FIGURE_STATE_REMOVE;
    break;
  default: break;
  }
  if (f.action == ACTION_EMIGRANT_LEAVING)
    figMigrantCart(f);
  figWalkerImage(id, GROUP_MIGRANT, 0);
}

// The homeless family heads for the house with room: its road tile becomes the destination.
static int figHomelessBindHouse(int32_t id, int32_t house) {
  figure& f = figures[id];
  building& b = buildings[house];
  if (!mapHasRoadWithin(b.x, b.y, b.size, 2))
    return 0;
  b.immigrant = static_cast<int16_t>(id);
  f.immigrant_to = static_cast<int16_t>(house);
  f.action = ACTION_HOMELESS_WALKING;
  figSetDestination(f, map_query_x, map_query_y);
  return 1;
}

static void figHomelessUnbind(const figure& f, int32_t id) {
  if (bldIdValid(f.immigrant_to) && buildings[f.immigrant_to].immigrant == id)
    buildings[f.immigrant_to].immigrant = 0;
}

// The whole tick of a homeless family (figHomelessUpdate takes its common case itself).
[[gnu::noinline]] static void figHomelessTick(int32_t id) {
  figure& f = figures[id];
  f.route_mode = 3;
  figFrameStep(id);
  if (figFightOrDie(id)) {
    figWalkerImage(id, GROUP_HOMELESS, 0);
    return;
  }
  const city_record& c = city_records[f.ruler < CITY_RECORD_COUNT ? f.ruler : city_index];
  switch (f.action) {
  case ACTION_HOMELESS_CREATED:
    f.frame = 0;
    f.timer += 1;
    if (f.timer >= HOMELESS_SEARCH_TICKS) {
      int32_t house = popFindHouseWithRoom(f.x, f.y);
      if (!house) {
        f.action = ACTION_HOMELESS_LEAVING;
        figSetDestination(f, c.exit_x, c.exit_y);
        f.timer = 0;
      } else if (!figHomelessBindHouse(id, house)) {
        f.state = FIGURE_STATE_REMOVE;
      }
    }
    break;
  case ACTION_HOMELESS_WALKING:
    f.ghost = 0;
    figWalkStep(id, 1);
    if (figResult(f, FIGURE_DIRECTION_REROUTE) || figResult(f, FIGURE_DIRECTION_LOST)) {
      f.state = FIGURE_STATE_REMOVE;
      figHomelessUnbind(f, id);
    } else if (figResult(f, FIGURE_DIRECTION_ARRIVED)) {
      f.action = ACTION_HOMELESS_ENTERING;
      if (bldIdValid(f.immigrant_to))
        figLineToTile(id, buildings[f.immigrant_to].x, buildings[f.immigrant_to].y);
    }
    break;
  case ACTION_HOMELESS_ENTERING:
    f.draw_fine = 1;
    f.ghost = 1;
    if (figLineMove(id, 1)) {
      f.state = FIGURE_STATE_REMOVE;
      int32_t house = f.immigrant_to;
      // Only a standing house takes them in: a house deleted on the way keeps nobody.
      if (bldIdValid(house) && buildings[house].alive == BUILDING_STATE_IN_USE && buildings[house].house_size != 0 &&
          buildings[house].type >= BUILDING_HOUSE_0 && buildings[house].type <= BUILDING_HOUSE_19)
        popReturnHomeless(f.ruler, figMoveIn(f, house, 0));
      else
        figHomelessUnbind(f, id);
    }
    f.ghost = f.indoor_ticks ? 1 : 0;
    break;
  case ACTION_HOMELESS_LEAVING:
    figWalkStep(id, 1);
    if (figResult(f, FIGURE_DIRECTION_ARRIVED) || figResult(f, FIGURE_DIRECTION_LOST))
      f.state = FIGURE_STATE_REMOVE;
    else if (figResult(f, FIGURE_DIRECTION_REROUTE))
      figRouteFree(id);
    f.timer += 1;
    if (f.timer > HOMELESS_RESEARCH_TICKS) {
      f.timer = 0;
      int32_t house = popFindHouseWithRoom(f.x, f.y);
      if (house && figHomelessBindHouse(id, house))
        figRouteFree(id);
    }
    break;
  default: break;
  }
  figWalkerImage(id, GROUP_HOMELESS, 0);
}

// Fast path: a family walking to its house, or leaving the city short of its next search, that
// moves on within its tile with a direction (no movement result) does only what the whole tick
// does then: the frame, the fine step and its picture, without a call.
void figHomelessUpdate() {
  int32_t id = current_figure;
  figure& f = figures[id];
  const bool walking = f.action == ACTION_HOMELESS_WALKING;
  if ((walking || (f.action == ACTION_HOMELESS_LEAVING && f.timer < HOMELESS_RESEARCH_TICKS)) &&
      f.tile_progress + 1 < FIGURE_TILE_STEPS && f.direction < 8) {
    f.route_mode = 3;
    figFrameStep(id);
    if (walking)
      f.ghost = 0;
    else
      f.timer += 1;
    figMoveWithinTile(f, 1);
    roam_start_walk = 0;
    f.image = static_cast<int16_t>(image_groups[GROUP_HOMELESS] + figRelativeDirection(f.direction) + 8 * f.frame);
    return;
  }
  figHomelessTick(id);
}

// ============================================================================
// Tax collector, engineer and prefect
// ============================================================================

// Actions 0..3 of a civic walker from its base action: created, entering or leaving, roaming,
// returning. The tax collector, the engineer and the prefect share them.
static void figCivicStepsFull(int32_t id, int32_t base) {
  figure& f = figures[id];
  int32_t a = f.action - base;
  if (a == 0) {
    f.ghost = 1;
    f.frame = 0;
    f.timer -= 1;
    if (!figRoadNearHome(f)) {
      f.state = FIGURE_STATE_REMOVE;
      return;
    }
    // Out of the building along a straight line to its road.
    const building& b = buildings[f.agent_for];
    f.action = static_cast<uint8_t>(base + 1);
    f.fine_x = static_cast<int16_t>(FIGURE_TILE_STEPS * b.x);
    f.fine_y = static_cast<int16_t>(FIGURE_TILE_STEPS * b.y);
    figLineInit(id, f.fine_x, f.fine_y, FIGURE_TILE_STEPS * map_query_x, FIGURE_TILE_STEPS * map_query_y, 0);
    f.roam_done = 0;
  } else if (a == 1) {
    f.draw_fine = 1;
    f.ghost = 1;
    if (figLineMove(id, 1)) {
      const building& b = buildings[bldIdValid(f.agent_for) ? f.agent_for : 0];
      if (f.x == b.x && f.y == b.y) {
        f.state = FIGURE_STATE_REMOVE; // back in
      } else {
        f.action = static_cast<uint8_t>(base + 2);
        figRoamStart(id);
        f.roam_done = 0;
      }
    }
  } else if (a == 2) {
    f.ghost = 0;
    f.roam_done += 1;
    if (f.roam_done >= f.roam_max) {
      if (!figRoadNearHome(f)) {
        f.state = FIGURE_STATE_REMOVE;
      } else {
        f.action = static_cast<uint8_t>(base + 3);
        figSetDestination(f, map_query_x, map_query_y);
        figRouteFree(id);
      }
    }
    figRoamStep(id, 1);
  } else if (a == 3) {
    f.ghost = 0;
    figWalkStep(id, 1);
    if (figResult(f, FIGURE_DIRECTION_REROUTE) || figResult(f, FIGURE_DIRECTION_LOST)) {
      f.state = FIGURE_STATE_REMOVE;
    } else if (figResult(f, FIGURE_DIRECTION_ARRIVED) && bldIdValid(f.agent_for)) {
      const building& b = buildings[f.agent_for];
      f.action = static_cast<uint8_t>(base + 1);
      figLineToTile(id, b.x, b.y);
      f.roam_done = 0;
    }
  }
}

// Fast paths, as figCivicStepsFull with figRoamStep and figWalkStep do then, without a call: a
// roaming civic walker short of its roaming length that stays within its tile only counts the
// tick and moves on; one walking back within its tile, with a direction (no movement result),
// only moves on.
static inline void figCivicSteps(int32_t id, int32_t base) {
  figure& f = figures[id];
  const int32_t a = f.action - base;
  if ((a == 2 || a == 3) && f.tile_progress + 1 < FIGURE_TILE_STEPS) {
    if (a == 2 && f.roam_done + 1 < f.roam_max && (f.roam_started || f.direction < 8)) {
      f.ghost = 0;
      f.roam_done += 1;
      figMoveWithinTile(f, 1);
      if (!f.roam_started)
        roam_start_walk = 0;
      return;
    }
    if (a == 3 && f.direction < 8) {
      f.ghost = 0;
      figMoveWithinTile(f, 1);
      roam_start_walk = 0;
      return;
    }
  }
  figCivicStepsFull(id, base);
}

// Fast path of a prefect's whole tick: roaming short of its roaming length, or walking back with
// a direction (no movement result), within its tile while its prefecture still names it, it
// does only what figCivicPrepare, figCivicSteps and figPrefectImage do then: the preamble's
// fields, the frame, the fine step and the common rule's picture. 1 when it took the tick.
static inline int figPrefectFastTick(int32_t id) {
  constexpr int32_t base = FIGURE_ACTION_PREFECT_CREATED;
  figure& f = figures[id];
  if (f.tile_progress + 1 >= FIGURE_TILE_STEPS)
    return 0;
  const int roaming = f.action == base + 2;
  if (roaming) {
    if (f.roam_done + 1 >= PREFECT_ROAM_MAX || (!f.roam_started && f.direction >= 8))
      return 0;
  } else if (f.action != base + 3 || f.direction >= 8) {
    return 0;
  }
  const int32_t b = f.agent_for;
  if (!bldIdValid(b) || buildings[b].alive != BUILDING_STATE_IN_USE || buildings[b].agent != id)
    return 0;
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = PREFECT_ROAM_MAX;
  figFrameStep(id);
  f.ghost = 0;
  if (roaming)
    f.roam_done += 1;
  figMoveWithinTile(f, 1);
  if (!roaming || !f.roam_started)
    roam_start_walk = 0;
  const int32_t d = f.direction < 8 ? f.direction : f.last_direction;
  f.image = static_cast<int16_t>(image_groups[GROUP_PREFECT] + figRelativeDirection(d) + 8 * f.frame);
  return 1;
}

// The preamble of the civic walkers: roads only, drawn from the tile, the roaming length, the
// link to the building and the frame.
static void figCivicPrepare(int32_t id, int32_t roam_max) {
  figure& f = figures[id];
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = static_cast<int16_t>(roam_max);
  figCheckLink(id, 0);
  figFrameStep(id);
}

void figTaxCollectorUpdate() {
  int32_t id = current_figure;
  figCivicPrepare(id, TAX_COLLECTOR_ROAM_MAX);
  if (figures[id].state == FIGURE_STATE_REMOVE)
    return;
  if (!figFightOrDie(id))
    figCivicSteps(id, FIGURE_ACTION_TAX_COLLECTOR_CREATED);
  figWalkerImage(id, GROUP_TAX_COLLECTOR, 0);
}

void figEngineerUpdate() {
  int32_t id = current_figure;
  figCivicPrepare(id, ENGINEER_ROAM_MAX);
  if (figures[id].state == FIGURE_STATE_REMOVE)
    return;
  if (!figFightOrDie(id))
    figCivicSteps(id, FIGURE_ACTION_ENGINEER_CREATED);
  figWalkerImage(id, GROUP_ENGINEER, 0);
}

// The actions in which a prefect does not look for fires or hostiles.
static int figPrefectBusy(uint8_t action) {
  switch (action) {
  case FIGURE_ACTION_PREFECT_CREATED:
  case FIGURE_ACTION_PREFECT_CREATED + 1:
  case ACTION_PREFECT_TO_FIRE:
  case ACTION_PREFECT_AT_FIRE:
  case ACTION_PREFECT_CHASING:
  case ACTION_PREFECT_77:
  case FIGURE_ACTION_DYING:
  case FIGURE_ACTION_FIGHTING: return 1;
  default: return 0;
  }
}

int figPrefectSeekFire(int32_t id) {
  figure& f = figures[id];
  if (burning_ruins_count == 0 || figPrefectBusy(f.action))
    return 0;
  f.reload += 1;
  if (f.reload < PREFECT_FIRE_RELOAD)
    return 0;
  int32_t ruin = cityFindNearestFire(f.x, f.y);
  if (!bldIdValid(ruin) || fire_search_distance > PREFECT_FIRE_RANGE)
    return 0;
  building& r = buildings[ruin];
  f.reload = 0;
  f.action = ACTION_PREFECT_TO_FIRE;
  figSetDestination(f, r.road_access_x, r.road_access_y);
  f.target_building = static_cast<int16_t>(ruin);
  figRouteFree(id);
  r.tax_income = static_cast<int16_t>(id);
  return 1;
}

int32_t figFindNearestHostile(int32_t x, int32_t y) {
  int32_t best = 0;
  int32_t best_distance = 10000;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& h = figures[id];
    if (h.state != FIGURE_STATE_ALIVE || h.targeted_by != 0)
      continue;
    int32_t weight = 0;
    if (h.type == FIGURE_RIOTER || h.type == FIGURE_REBEL_GLADIATOR ||
        (h.type == FIGURE_NATIVE && h.action == ACTION_NATIVE_ATTACKING))
      weight = 1;
    else if (h.type >= FIGURE_ENEMY_FIRST && h.type <= FIGURE_ENEMY_LAST)
      weight = 3;
    else if (h.type == FIGURE_WOLF)
      weight = 4;
    if (!weight)
      continue;
    int32_t d = weight * utilTileDistance(x, y, h.x, h.y);
    if (d < best_distance) {
      best_distance = d;
      best = id;
    }
  }
  hostile_search_distance = best_distance;
  return best;
}

int figPrefectSeekHostile(int32_t id) {
  figure& f = figures[id];
  if (!(cityPlayed().hostiles_timer > 0 || army_formations_alive > 0) || figPrefectBusy(f.action))
    return 0;
  f.search_timer += 1;
  if (f.search_timer < PREFECT_HOSTILE_SEARCH_TICKS)
    return 0;
  f.search_timer = 0;
  int32_t hostile = figFindNearestHostile(f.x, f.y);
  if (!hostile || hostile_search_distance > PREFECT_HOSTILE_RANGE)
    return 0;
  figure& h = figures[hostile];
  f.action = ACTION_PREFECT_CHASING;
  figSetDestination(f, h.x, h.y);
  f.target_figure = static_cast<int16_t>(hostile);
  h.targeted_by = static_cast<int16_t>(id);
  f.target_serial = h.serial;
  figRouteFree(id);
  return 1;
}

// Back toward the prefecture's road, or gone when it has none.
static void figPrefectGoHome(int32_t id) {
  figure& f = figures[id];
  if (!figRoadNearHome(f)) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  f.action = FIGURE_ACTION_PREFECT_CREATED + 3;
  figSetDestination(f, map_query_x, map_query_y);
  figRouteFree(id);
}

static void figPrefectAtFire(int32_t id) {
  figure& f = figures[id];
  int32_t ruin = f.target_building;
  f.facing = 0;
  if (bldIdValid(ruin) && buildings[ruin].alive == BUILDING_STATE_IN_USE &&
      buildings[ruin].type == BUILDING_BURNING_RUIN &&
      utilTileDistance(f.x, f.y, buildings[ruin].x, buildings[ruin].y) < 2) {
    building& r = buildings[ruin];
    r.fire_duration = FIRE_PUT_OUT_DURATION;
    sndPlayEffect(FIRE_SPLASH_SOUND);
    if (f.x != r.x || f.y != r.y)
      f.facing = static_cast<uint8_t>(routeDirection8(f.x, f.y, r.x, r.y));
  } else {
    f.timer = 1;
  }
  f.timer -= 1;
  if (f.timer <= 0) {
    f.reload = PREFECT_FIRE_RELOAD;
    if (!figPrefectSeekFire(id))
      figPrefectGoHome(id);
  }
}

static void figPrefectChase(int32_t id) {
  figure& f = figures[id];
  f.route_mode = 0;
  if (!figTargetValid(id)) {
    figPrefectGoHome(id);
    f.roam_done = 0;
    return;
  }
  figWalkStep(id, 1);
  if (figResult(f, FIGURE_DIRECTION_REROUTE) || figResult(f, FIGURE_DIRECTION_LOST)) {
    f.state = FIGURE_STATE_REMOVE;
  } else if (figResult(f, FIGURE_DIRECTION_ARRIVED)) {
    const figure& t = figures[f.target_figure];
    figSetDestination(f, t.x, t.y);
    figRouteFree(id);
  }
}

static void figPrefectImage(int32_t id) {
  figure& f = figures[id];
  int32_t d = f.direction >= 8 ? f.last_direction : f.direction;
  if (f.action == ACTION_PREFECT_AT_FIRE || f.action == FIGURE_ACTION_FIGHTING)
    d = f.facing;
  int32_t r = figRelativeDirection(d);
  switch (f.action) {
  case ACTION_PREFECT_TO_FIRE:
    f.image = static_cast<int16_t>(image_groups[GROUP_PREFECT_FIRE] + r + 8 * f.frame);
    break;
  case ACTION_PREFECT_AT_FIRE:
    f.image = static_cast<int16_t>(image_groups[GROUP_PREFECT_FIRE] + 96 + r + 8 * (f.frame / 2));
    break;
  case FIGURE_ACTION_FIGHTING: {
    int32_t image = image_groups[GROUP_PREFECT] + 104 + r;
    if (f.attack_frame >= 12)
      image += 8 * ((f.attack_frame - 12) / 2);
    f.image = static_cast<int16_t>(image);
    break;
  }
  default: figWalkerImage(id, GROUP_PREFECT, 1); break;
  }
}

// The whole tick of a prefect (figPrefectUpdate takes its common case itself).
[[gnu::noinline]] static void figPrefectTick(int32_t id) {
  figure& f = figures[id];
  figCivicPrepare(id, PREFECT_ROAM_MAX);
  if (f.state == FIGURE_STATE_REMOVE)
    return;
  if (!figFightOrDie(id)) {
    // Both searches return at once with no hostile about and no fire burning: most ticks skip
    // their calls.
    if ((cityPlayed().hostiles_timer > 0 || army_formations_alive > 0 || burning_ruins_count != 0) &&
        !figPrefectSeekHostile(id))
      figPrefectSeekFire(id);
    switch (f.action) {
    case ACTION_PREFECT_TO_FIRE:
      f.route_mode = 0;
      figWalkStep(id, 1);
      if (figResult(f, FIGURE_DIRECTION_REROUTE) || figResult(f, FIGURE_DIRECTION_LOST)) {
        f.state = FIGURE_STATE_REMOVE;
      } else if (figResult(f, FIGURE_DIRECTION_ARRIVED)) {
        f.action = ACTION_PREFECT_AT_FIRE;
        figRouteFree(id);
        f.timer = PREFECT_AT_FIRE_TICKS;
      }
      break;
    case ACTION_PREFECT_AT_FIRE: figPrefectAtFire(id); break;
    case ACTION_PREFECT_CHASING: figPrefectChase(id); break;
    default: figCivicSteps(id, FIGURE_ACTION_PREFECT_CREATED); break;
    }
  }
  figPrefectImage(id);
}

// With no hostile about and no fire burning neither search runs: a prefect roaming or walking
// back within its tile takes the fast path.
void figPrefectUpdate() {
  int32_t id = current_figure;
  if (cityPlayed().hostiles_timer <= 0 && army_formations_alive <= 0 && burning_ruins_count == 0 &&
      figPrefectFastTick(id))
    return;
  figPrefectTick(id);
}
