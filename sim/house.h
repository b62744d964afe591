// house.h: houses: the weekly service levels, desirability and evolution of the twenty house
// levels, the evolution hint, and the footprint operations (merge, grow, split, shrink).
#pragma once

#include <cstdint>

constexpr int32_t HOUSE_LEVELS = 20;     // levels 0..19 are building types 10..29
constexpr int32_t HOUSE_GOODS = 8;       // building.inventory: four foods, wine, oil, furniture, pottery
constexpr int32_t HOUSE_SERVICES = 18;   // building.service_access
constexpr int32_t HOUSE_GROWTH_TILES = 16;
constexpr int32_t HOUSE_PLOT_IMAGE_GROUP = 36; // the vacant plot

// ---- the service_access slots ----
enum house_service : int32_t {
  HOUSE_SERVICE_THEATRE = 0,
  HOUSE_SERVICE_AMPHITHEATRE_1 = 1,
  HOUSE_SERVICE_AMPHITHEATRE_2 = 2,
  HOUSE_SERVICE_COLOSSEUM_1 = 3,
  HOUSE_SERVICE_COLOSSEUM_2 = 4,
  HOUSE_SERVICE_HIPPODROME = 5,
  HOUSE_SERVICE_SCHOOL = 6,
  HOUSE_SERVICE_LIBRARY = 7,
  HOUSE_SERVICE_ACADEMY = 8,
  HOUSE_SERVICE_BARBER = 9,
  HOUSE_SERVICE_CLINIC = 10,
  HOUSE_SERVICE_BATHS = 11,
  HOUSE_SERVICE_HOSPITAL = 12,
  HOUSE_SERVICE_TEMPLE_FIRST = 13, // 13..17: the temples of gods 0..4
};

// ---- the building.inventory slots of a house ----
enum house_good : int32_t {
  HOUSE_GOOD_FOOD_FIRST = 0, // 0..3: the four foods
  HOUSE_GOOD_WINE = 4,
  HOUSE_GOOD_OIL = 5,
  HOUSE_GOOD_FURNITURE = 6,
  HOUSE_GOOD_POTTERY = 7,
};

// ============================================================================
// Evolution (house_evolve.cpp)
// ============================================================================

// Image tables by level 0..19: image = image_groups[group] + offset (+ a random bit for the
// levels with two variants).
extern const uint8_t house_image_group[HOUSE_LEVELS];
extern const uint8_t house_image_offset[HOUSE_LEVELS];
extern const uint8_t house_image_variants[HOUSE_LEVELS];

// Pass state of houseEvolveAll, read by the level handlers.
extern int32_t house_evolve_index;      // the house being evaluated
extern int32_t house_evolve_result;     // -1 devolve, 0 stay, 1 evolve
extern int32_t house_footprint_changed; // a house grew during this pass
// 1: the housing menu lists every level and immigrants leave vacant plots as they are; nothing
// in play sets it.
extern int32_t evolution_frozen;

// The level handlers, one per house type 10..29 in type order. Each takes no arguments and
// works on house_evolve_index.
struct house_evolve_row {
  int16_t type;      // building type of the row
  const char* name;  // the handler's name, for tests
  void (*handler)();
};
extern const house_evolve_row house_evolve_handlers[HOUSE_LEVELS];

// Weekly jobs: tick 35 every access counter above 0 loses one week; tick 36 the entertainment,
// education, religion and health levels from the counters; tick 38 every building's
// desirability; tick 39 the evolution pass; tick 49 the city's averages, venue demand and
// festival prices.
void houseDecayServices();
void houseUpdateServiceLevels();
void houseUpdateDesirability();
void houseEvolveAll();
void houseUpdateServiceAverages();

// -1 when the house's desirability is at or below its level's devolve threshold, 1 when it
// reaches the evolve threshold (never for level 19), else 0; also stored in evolve_hint (255 for -1).
int32_t houseCheckDesirability(int32_t id);
// 1 when the needs of the house's own level (next 0) or of the level above (next 1) are met; a
// failed need counts in the city's unmet-need counters, met ones in the met-need counters.
int32_t houseCheckNeeds(int32_t id, int32_t next);
// The house's type (and level) becomes type; the image follows and the footprint of its size is
// written again.
void houseSetLevel(int32_t id, int32_t type);
// Twice a month: pottery, furniture, oil and wine are used by the amounts the level needs.
void houseConsumeGoods(int32_t id);
// Clears the unmet- and met-need counters (all but the second-wine counter).
void houseResetNeedCounters();
// The image of a house of the level whose top-left tile is at grid_offset.
int32_t houseImage(int32_t level, int32_t grid_offset, int32_t merged);
// People a house of the level holds: the model's value, four times that when merged.
int32_t houseCapacity(int32_t level, int32_t merged);

// ============================================================================
// The evolution hint (house_hint.cpp)
// ============================================================================

// Stores in building.evolve_hint the code 0..66 of the first reason that keeps the house from
// evolving or makes it devolve. The building information window calls it.
void houseEvolveHint(int32_t id);

// ============================================================================
// Footprints (house_footprint.cpp)
// ============================================================================

// Steps from a footprint's top-left tile: the first 4 cover 2x2, the first 9 3x3, all 16 4x4.
extern const int16_t house_growth_offsets[HOUSE_GROWTH_TILES];
// The four corners tried for a grown footprint, relative to the house's top-left tile.
struct house_anchor {
  int16_t offset; // grid offset step
  int8_t dx, dy;
};
extern const house_anchor house_merge_anchors[4];

extern int32_t house_expand_x; // the corner chosen by the last successful search
extern int32_t house_expand_y;
extern int32_t house_absorbed_goods[HOUSE_GOODS]; // goods of the houses absorbed last

// A 1x1 house that is the top-left of four 1x1 houses of its level merges with them into a
// 2x2 house of that level. 1 when it merged.
int32_t houseTryMerge(int32_t id);
// Looks for a corner where the house can grow to tiles 4, 9 or 16 tiles: first over smaller
// houses only, then over clear land too, then over parks too. 1 with house_expand_x and
// house_expand_y; 0 with building.house_no_room set.
int32_t houseFindExpansion(int32_t id, int32_t tiles);
// Splits the merged and larger houses on the tiles at the chosen corner into 1x1 houses.
void houseSplitInArea(int32_t id, int32_t tiles);
// Takes over the other houses on the tiles at the chosen corner: their goods into
// house_absorbed_goods, their people into the result; they are deleted.
int32_t houseAbsorbArea(int32_t id, int32_t tiles);
// The house grows to 2x2 (type 20), 3x3 (24) or 4x4 (28) at the chosen corner with the people
// and goods absorbed.
void houseExpandTo2(int32_t id, int32_t people);
void houseExpandTo3(int32_t id, int32_t people);
void houseExpandTo4(int32_t id, int32_t people);
// Finishes a merge: a 2x2 house of the same level at the chosen corner.
void houseMergeFinish(int32_t id, int32_t people);
// Splitting and shrinking: people and goods are shared between the house and the new 1x1 houses
// of level 9 (a merged house's own level). None of them happens while too few building records
// are free for the new houses; each returns 1 when it happened.
int32_t houseSplitMerged(int32_t id);
int32_t houseSplit2(int32_t id);
int32_t houseSplit3(int32_t id);
int32_t houseShrink3(int32_t id);
int32_t houseShrink4(int32_t id);
// An emptied house becomes a vacant plot; a merged one becomes four.
void houseToVacantPlot(int32_t id);
// 1 when at least n building records are free for new buildings.
int32_t houseRecordsFree(int32_t n);
