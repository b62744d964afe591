// city_fire.cpp: the weekly fire and collapse risks, burning ruins and the spread of fire, the
// prefects' fire list, and tiles destroyed by attackers.
#include "sim/city_fire.h"

#include <cstring>

#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_terrain.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"

city_hazard_totals hazard_totals;
uint32_t riot_message_ms;
uint32_t fire_message_ms;
uint32_t collapse_message_ms;
int32_t wind_direction;
int16_t burning_ruins[BURNING_RUINS_MAX];
int32_t burning_ruins_listed;
int32_t burning_ruins_count;
int32_t fire_search_distance = 10000;

constexpr int32_t PART_STEPS_MAX = 9;       // part links followed each way
constexpr int32_t SOUND_FIRE = 5;
constexpr int32_t CLIMATE_NORTHERN = 1;     // nothing catches fire from its fire risk
constexpr int32_t CLIMATE_DESERT = 2;       // fire risk grows faster and ruins spread more often
constexpr int32_t FIRE_SEARCH_NONE = 10000;
constexpr int32_t FIRE_BUSY_RANGE = 2;      // a ruin that has its prefect is taken only this near

void cityQuietRepeats(uint32_t* last_ms) {
  if (*last_ms != 0 && now_ms - *last_ms <= CITY_MESSAGE_QUIET_MS)
    message_sound_allowed = 0;
  else
    *last_ms = now_ms;
}

void cityRebuildGrids() {
  routeBuildWalkerGrid();
  routeBuildLandGrid();
}

// ============================================================================
// Parts, collapse and fire
// ============================================================================

// One part of a damaged building: a burning ruin, or rubble.
static void cityDamagePart(int32_t id, int32_t fire) {
  building& b = buildings[id];
  if (fire) {
    bldToRuin(id, 0);
    return;
  }
  if (b.alive != BUILDING_STATE_IN_USE && b.alive != BUILDING_STATE_CREATED)
    return;
  b.alive = BUILDING_STATE_RUBBLE;
  mapRemoveBuildingToRubble(id, b.x, b.y, b.size, b.size);
}

void cityDamageAllParts(int32_t building_id, int32_t fire) {
  if (!bldIdValid(building_id))
    return;
  int32_t parts[2 * PART_STEPS_MAX];
  int32_t count = 0;
  for (int32_t id = buildings[building_id].prev_part_id, step = 0; bldIdValid(id) && step < PART_STEPS_MAX; step++) {
    parts[count++] = id;
    id = buildings[id].prev_part_id;
  }
  for (int32_t id = buildings[building_id].next_part_id, step = 0; bldIdValid(id) && step < PART_STEPS_MAX; step++) {
    parts[count++] = id;
    id = buildings[id].next_part_id;
  }
  for (int32_t i = 0; i < count; i++)
    if (buildings[parts[i]].alive != BUILDING_STATE_UNUSED)
      cityDamagePart(parts[i], fire);
  // The ruins stand on for weeks: links left in them could later reach records handed out again.
  buildings[building_id].prev_part_id = buildings[building_id].next_part_id = 0;
  for (int32_t i = 0; i < count; i++)
    buildings[parts[i]].prev_part_id = buildings[parts[i]].next_part_id = 0;
}

void cityCollapseBuilding(int32_t building_id) {
  if (!bldIdValid(building_id))
    return;
  building& b = buildings[building_id];
  b.alive = BUILDING_STATE_RUBBLE;
  undo_valid = 0;
  mapRemoveBuildingToRubble(building_id, b.x, b.y, b.size, b.size);
  figCreateExplosion(b.x, b.y, b.size);
  cityDamageAllParts(building_id, 0);
}

void cityBurnBuilding(int32_t building_id) {
  if (!bldIdValid(building_id))
    return;
  bldToRuin(building_id, 0);
  cityDamageAllParts(building_id, 1);
  sndPlayEffect(SOUND_FIRE);
}

// Recomputes what the build menu offers after a step of the first mission.
static void cityRefreshBuildMenu() { simRunSteps(sim_build_menu_refresh_steps, sim_build_menu_refresh_step_count); }

// The message of a hazard: the first of the first mission's tutorial pops up with its own number;
// otherwise the message pops up while its cooldown is out, quietly within 15 seconds of the last.
static void cityHazardMessage(int32_t* tutorial_flag, int32_t tutorial_message, int32_t message, int32_t cooldown,
                              uint32_t* last_ms, int32_t* total, int32_t type, int32_t grid_offset) {
  if (*tutorial_flag == 0) {
    *tutorial_flag = 1;
    cityRefreshBuildMenu();
    message_popup_wanted = 1;
    msgPost(tutorial_message, 0, 0);
    return;
  }
  if (message_cooldowns[cooldown] <= 0) {
    message_cooldowns[cooldown] = CITY_HAZARD_POPUP_MONTHS;
    message_popup_wanted = 1;
  }
  cityQuietRepeats(last_ms);
  msgPost(message, type, grid_offset);
  *total = utilAddSaturated(*total, 1);
}

// The fire risk one turn adds to a building.
static int32_t cityFireRiskGain(const building& b) {
  if (b.house_size == 0)
    return 5;
  if (b.sub_type <= 3)
    return 10;
  if (b.sub_type >= 12)
    return 2;
  return 5;
}

void cityUpdateFireCollapse() {
  city_record& c = cityPlayed();
  c.protesters_this_week = 0;
  c.criminals_this_week = 0;
  if (evolution_frozen == 1)
    return;
  const int32_t r = random_7bit & 7;
  const int32_t climate = scenario_active.climate;
  int changed = 0;
  for (int32_t id = 1; id <= last_building && id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.fire_proof)
      continue;
    if (b.type == BUILDING_HIPPODROME && b.prev_part_id != 0)
      continue;
    const int turn = mapOffsetValid(b.grid_offset) && ((map_random[b.grid_offset] + id) & 7) == r;
    int32_t damage = b.damage + (turn ? 3 : 1);
    if (tutorial_first_fire == 1 && tutorial_first_collapse == 0)
      damage += 5;
    if (b.house_size != 0 && b.sub_type <= 1)
      damage = 0;
    b.damage = static_cast<int16_t>(damage);
    if (damage > CITY_COLLAPSE_RISK) {
      cityHazardMessage(&tutorial_first_collapse, 54, MESSAGE_COLLAPSE, MSG_COOLDOWN_COLLAPSE, &collapse_message_ms,
                        &collapses_total, b.type, b.grid_offset);
      cityCollapseBuilding(id);
      changed = 1;
      continue;
    }
    if (!turn)
      continue;
    int32_t risk = b.fire_risk;
    if (b.house_size != 0 && b.pop <= 0)
      risk = 0;
    else
      risk += cityFireRiskGain(b);
    if (tutorial_first_fire == 0)
      risk += 5;
    if (climate == CLIMATE_NORTHERN)
      risk = 0;
    else if (climate == CLIMATE_DESERT)
      risk += 3;
    b.fire_risk = static_cast<int16_t>(risk);
    if (risk > CITY_FIRE_RISK) {
      cityHazardMessage(&tutorial_first_fire, 53, MESSAGE_FIRE, MSG_COOLDOWN_FIRE, &fire_message_ms, &fires_total,
                        b.type, b.grid_offset);
      cityBurnBuilding(id);
      changed = 1;
    }
  }
  if (changed)
    cityRebuildGrids();
}

// ============================================================================
// Burning ruins
// ============================================================================

// The fire of a ruin catches the first building that is not fire-proof on the tile downwind, or
// one step counter-clockwise or clockwise of it. 1 when one caught fire.
static int citySpreadFrom(const building& ruin) {
  const int32_t w = wind_direction & 7;
  const int32_t directions[3] = {w, (w + 7) & 7, (w + 1) & 7};
  for (int32_t d : directions) {
    int32_t offset = ruin.grid_offset + direction_offsets[d];
    if (!mapOffsetValid(offset))
      continue;
    int32_t id = map_building_id[offset];
    if (!bldIdValid(id) || buildings[id].alive != BUILDING_STATE_IN_USE || buildings[id].fire_proof)
      continue;
    cityBurnBuilding(id);
    return 1;
  }
  return 0;
}

void cityClearFireList() {
  std::memset(burning_ruins, 0, sizeof(burning_ruins));
  burning_ruins_listed = 0;
  burning_ruins_count = 0;
  fire_search_distance = FIRE_SEARCH_NONE;
}

void citySpreadFire() {
  cityClearFireList();
  const int32_t period = scenario_active.climate == CLIMATE_DESERT ? 4 : 8;
  int changed = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_BURNING_RUIN)
      continue;
    b.fire_duration = static_cast<int16_t>((b.fire_duration < 0 ? 0 : b.fire_duration) + 1);
    if (b.fire_duration > CITY_RUIN_BURN_WEEKS) {
      b.alive = BUILDING_STATE_RUBBLE;
      undo_valid = 0;
      mapRemoveBuildingToRubble(id, b.x, b.y, 1, 1);
      changed = 1;
      continue;
    }
    if (b.ruin_cause == 1)
      continue; // plague ruins do not spread and need no prefect
    burning_ruins[burning_ruins_listed < BURNING_RUINS_MAX ? burning_ruins_listed : BURNING_RUINS_MAX - 1] =
        static_cast<int16_t>(id);
    if (burning_ruins_listed < BURNING_RUINS_MAX)
      burning_ruins_listed += 1;
    burning_ruins_count += 1;
    if (b.fire_duration % period == 0 && (random_7bit & 3) == (b.random_value & 3))
      changed |= citySpreadFrom(b);
  }
  if (changed)
    cityRebuildGrids();
}

int32_t cityFindNearestFire(int32_t x, int32_t y) {
  int32_t free_ruin = 0, free_distance = FIRE_SEARCH_NONE;
  int32_t busy_ruin = 0, busy_distance = FIRE_SEARCH_NONE;
  const int32_t listed = burning_ruins_listed < BURNING_RUINS_MAX ? burning_ruins_listed : BURNING_RUINS_MAX;
  for (int32_t i = 0; i < listed; i++) {
    int32_t id = burning_ruins[i];
    if (!bldIdValid(id))
      continue;
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_BURNING_RUIN || b.ruin_cause != 0 || b.rome == 0)
      continue;
    int32_t d = utilTileDistance(x, y, b.x, b.y);
    if (b.tax_income == 0) {
      if (d < free_distance) {
        free_distance = d;
        free_ruin = id;
      }
    } else if (d < busy_distance) {
      busy_distance = d;
      busy_ruin = id;
    }
  }
  if (free_ruin) {
    fire_search_distance = free_distance;
    return free_ruin;
  }
  if (busy_ruin && busy_distance <= FIRE_BUSY_RANGE) {
    fire_search_distance = busy_distance;
    return busy_ruin;
  }
  fire_search_distance = FIRE_SEARCH_NONE;
  return 0;
}

void citySetWindDirection() { wind_direction = random_7bit & 7; }

// ============================================================================
// Attackers
// ============================================================================

void cityHitTile(int32_t grid_offset, int32_t limit) {
  if (!mapOffsetValid(grid_offset))
    return;
  if (map_hits[grid_offset] < 255)
    map_hits[grid_offset] += 1;
  if (map_hits[grid_offset] <= limit)
    return;
  int32_t relative = grid_offset - map_view.map_start;
  if (relative < 0)
    return;
  int32_t x = relative % MAP_GRID_SIZE, y = relative / MAP_GRID_SIZE;
  if (mapInside(x, y))
    cityDestroyTile(x, y, grid_offset);
}

// Building types whose loss to attackers does not count against the peace rating.
static int cityLossCounts(int32_t type) {
  switch (type) {
  case BUILDING_HOUSE_0:
  case BUILDING_HOUSE_0 + 1:
  case BUILDING_FORT_GROUND:
  case BUILDING_PREFECTURE:
  case BUILDING_FORT:
  case BUILDING_GATEHOUSE:
  case BUILDING_TOWER:
  case BUILDING_ENG_POST:
  case BUILDING_WELL: return 0;
  default: return 1;
  }
}

constexpr int32_t CITY_LOSSES_COUNTED = 12;

void cityDestroyTile(int32_t x, int32_t y, int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset) || !mapInside(x, y))
    return;
  int32_t id = map_building_id[grid_offset];
  if (!bldIdValid(id)) {
    if (map_terrain[grid_offset] & TERRAIN_WALL)
      figSentriesRemoveNear(x, y);
    mapRemoveBuildingToRubble(0, x, y, 1, 1);
  } else {
    building& b = buildings[id];
    city_record& c = cityPlayed();
    mapRemoveBuildingToRubble(id, b.x, b.y, b.size, b.size);
    if (b.alive == BUILDING_STATE_IN_USE && cityLossCounts(b.type) && c.buildings_lost_to_attacks < CITY_LOSSES_COUNTED)
      c.buildings_lost_to_attacks += 1;
    b.alive = BUILDING_STATE_RUBBLE;
    figCreateExplosion(b.x, b.y, b.size);
    cityDamageAllParts(id, 0);
  }
  // A construction that attackers destroyed can no longer be taken back for its refund.
  undo_valid = 0;
  mapUpdateWallImagesAround(x - 2, y - 2, 7);
  mapUpdateAqueductImages(x - 1, y - 1, x + 1, y + 1, 0);
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWallGrid();
  // The sentries look at the wall grid as it now stands, the destroyed tile gone from it.
  figSentriesRecheckWalls();
}
