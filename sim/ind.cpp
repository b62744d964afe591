// ind.cpp: the production of farms, raw-material sites and workshops, blight and blessing.
#include "sim/ind.h"

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/map_footprint.h"
#include "sim/scn.h"

static int indIsFarm(const building& b) {
  return b.type >= BUILDING_WHEAT_FARM && b.type <= BUILDING_MEAT_FARM && b.output_resource != 0;
}
static int indIsWorkshop(const building& b) {
  return b.type >= BUILDING_WINE_WORKSHOP && b.type <= BUILDING_POTTERY_WORKSHOP;
}
static int32_t indReadyAt(const building& b) { return indIsWorkshop(b) ? IND_WORKSHOP_READY : IND_READY; }
static int16_t& indProgress(building& b) { return b.inventory[0]; }

static void indAddProgress(building& b, int32_t amount) {
  int32_t progress = indProgress(b) + amount;
  int32_t cap = indReadyAt(b);
  indProgress(b) = static_cast<int16_t>(progress > cap ? cap : progress);
}

// Redraws a farm's fields at its growth stage.
static void indDrawFarm(int32_t id) {
  const building& b = buildings[id];
  mapAddFarm(id, b.x, b.y, image_groups[100] + 5 * b.output_resource - 5, b.inventory[0]);
}

void indProduce() {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.output_resource == 0)
      continue;
    b.spare_raw_shown = 0;
    if (b.acc < 1 || b.employees <= 0 || (indIsWorkshop(b) && b.goods <= 0))
      continue;
    if (b.production_stopped_weeks > 0) {
      b.production_stopped_weeks--;
      continue;
    }
    if (b.production_doubled_weeks > 0)
      b.production_doubled_weeks--;
    int32_t growth = b.type == BUILDING_QUARRY ? b.employees / 2 : b.employees;
    if (b.production_doubled_weeks > 0 && indIsFarm(b))
      growth += b.employees;
    indAddProgress(b, growth);
    if (indIsFarm(b))
      indDrawFarm(id);
  }
}

void indWheatExtraGrowth() {
  if (scenario_active.climate == 1)
    return;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_WHEAT_FARM || b.output_resource == 0)
      continue;
    if (b.acc < 1 || b.employees <= 0 || b.production_stopped_weeks > 0)
      continue;
    indAddProgress(b, b.production_doubled_weeks > 0 ? 2 * b.employees : b.employees);
    indDrawFarm(id);
  }
}

void indBlightFarms(int32_t severity) {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || !indIsFarm(b))
      continue;
    indProgress(b) = 0;
    b.production_doubled_weeks = 0;
    b.production_stopped_weeks = static_cast<uint8_t>(severity == 1 ? 48 : 4);
    indDrawFarm(id);
  }
}

void indBlessFarms() {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || !indIsFarm(b))
      continue;
    indProgress(b) = IND_READY;
    b.production_stopped_weeks = 0;
    b.production_doubled_weeks = IND_BLESSED_WEEKS;
    indDrawFarm(id);
  }
}

int indIsReady(int32_t building_id) {
  if (!bldIdValid(building_id))
    return 0;
  building& b = buildings[building_id];
  return indProgress(b) >= indReadyAt(b);
}

void indResetProduction(int32_t building_id) {
  if (!bldIdValid(building_id))
    return;
  building& b = buildings[building_id];
  indProgress(b) = 0;
  if (indIsWorkshop(b) && b.goods > 0) {
    if (b.goods > 1)
      b.spare_raw_shown = 1;
    b.goods = static_cast<int16_t>(b.goods - 1);
  }
  if (indIsFarm(b))
    indDrawFarm(building_id);
}
