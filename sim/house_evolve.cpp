// house_evolve.cpp: the weekly house jobs: service decay and levels, desirability, the evolution
// pass with its level handlers, goods use, and the city's averages and venue demand.
#include "sim/house.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_terrain.h"
#include "map/model.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/sim.h"
#include "sim/store.h"

// Turns weekly service and land data into house level changes. The access counters in
// service_access become the entertainment, education, religion and health levels, and
// map_desirability becomes the desirability of a building. The evolution pass then compares both
// with the model row of the house's level. It puts the id in house_evolve_index before it calls a
// handler from the table, because handlers take no arguments. A handler leaves its verdict in
// house_evolve_result and acts through houseSetLevel or the footprint functions. The monthly
// figures at the end reuse the levels computed here.
const uint8_t house_image_group[HOUSE_LEVELS] = {26, 26, 27, 27, 28, 28, 29, 29, 30, 30,
                                                 31, 31, 32, 32, 33, 33, 34, 34, 35, 35};
// Two neighbouring levels share a group, and the offset selects the second of them. It is 2 while
// a level has two variants and 1 from level 14 on, where it has one: level 3 starts at group 27
// plus 2, level 15 at group 33 plus 1.
const uint8_t house_image_offset[HOUSE_LEVELS] = {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1};
// Must stay powers of two: houseImage uses the count minus one as a bit mask, so 2 keeps one
// random bit and 1 keeps none.
const uint8_t house_image_variants[HOUSE_LEVELS] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1};

int32_t house_evolve_index;
int32_t house_evolve_result;
int32_t house_footprint_changed;
int32_t evolution_frozen;

// Desirability is one signed byte, at most 127, so this threshold is out of reach.
constexpr int32_t HOUSE_TOP_EVOLVE_DES = 1000; // the last level never evolves
constexpr uint8_t HOUSE_HINT_DEVOLVE = 255;

static int houseInUse(const building& b) { return b.alive == BUILDING_STATE_IN_USE && b.house_size != 0; }
static int houseHas(const building& b, int32_t service) { return b.service_access[service] > 0; }

// A level outside the table is drawn as level 0. Merged images come after the group's first four:
// level 2 merged is first + 4 and level 3 merged is first + 5, with no random variant.
int32_t houseImage(int32_t level, int32_t grid_offset, int32_t merged) {
  if (level < 0 || level >= HOUSE_LEVELS)
    level = 0;
  int32_t first = image_groups[house_image_group[level]];
  if (merged)
    return first + 4 + (house_image_offset[level] ? 1 : 0);
  // The variant comes from the tile's stored random value, not a fresh draw, so redrawing the
  // house on the same tile gives the same picture.
  int32_t bit = mapOffsetValid(grid_offset) ? map_random[grid_offset] & (house_image_variants[level] - 1) : 0;
  return first + house_image_offset[level] + bit;
}

int32_t houseCapacity(int32_t level, int32_t merged) {
  int32_t c = modelHouse(level).max_people;
  return merged ? utilMulSaturated(4, c) : c; // the model's value comes from a file
}

// ============================================================================
// Service decay and levels (ticks 35 and 36)
// ============================================================================

// Takes one from every access count above 0: eight counts a word, a byte's 1 where it is above 0
// (no byte borrows from the next), the rest one by one.
template <size_t N> static void houseDecayAccess(uint8_t (&access)[N]) {
  constexpr uint64_t LOW7 = 0x7f7f7f7f7f7f7f7full;
  size_t i = 0;
  for (; i + 8 <= N; i += 8) {
    uint64_t w;
    // Copying through memcpy avoids alignment and aliasing trouble. Byte order does not matter,
    // since the eight bytes are treated alike.
    std::memcpy(&w, access + i, sizeof(w));
    // Adding 0x7f to the low seven bits carries into bit 7 when any of them is set, and the OR
    // with w catches a byte with just its top bit set. So 0x00 gives 0, 0x01 gives 1 and 0x80
    // gives 1. The largest sum is 0xfe, so nothing carries into the next byte.
    const uint64_t above = ((((w & LOW7) + LOW7) | w) >> 7) & 0x0101010101010101ull;
    w -= above;
    std::memcpy(access + i, &w, sizeof(w));
  }
  // With 18 service slots, two words cover slots 0 to 15 and this loop handles the last two.
  for (; i < N; i++)
    access[i] = static_cast<uint8_t>(access[i] - (access[i] != 0));
}

void houseDecayServices() {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (!houseInUse(b))
      continue;
    houseDecayAccess(b.service_access);
  }
}

void houseUpdateServiceLevels() {
  // A citywide base that a house gets even with no venue access of its own. The sum is divided
  // once, so coverages of 100, 50, 0 and 0 give 150 / 20 = 7.
  int32_t base = (coverage_theatre + coverage_ampitheatre + coverage_colloseum + coverage_hippodrome) / 20;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (!houseInUse(b))
      continue;
    int32_t ent = base;
    if (houseHas(b, HOUSE_SERVICE_THEATRE))
      ent += 10;
    // The second slot raises the bonus only when the first is also above 0; alone it adds nothing.
    // The colosseum below follows the same rule.
    if (houseHas(b, HOUSE_SERVICE_AMPHITHEATRE_1))
      ent += houseHas(b, HOUSE_SERVICE_AMPHITHEATRE_2) ? 15 : 10;
    if (houseHas(b, HOUSE_SERVICE_COLOSSEUM_1))
      ent += houseHas(b, HOUSE_SERVICE_COLOSSEUM_2) ? 25 : 15;
    if (houseHas(b, HOUSE_SERVICE_HIPPODROME))
      ent += 30;
    b.entertainment = static_cast<int8_t>(ent);

    int school = houseHas(b, HOUSE_SERVICE_SCHOOL), library = houseHas(b, HOUSE_SERVICE_LIBRARY);
    // School or library alone gives 1, both give 2, and both with the academy give 3. Academy
    // access without the other two leaves 0.
    int32_t edu = 0;
    if (school || library)
      edu = 1;
    if (school && library)
      edu = houseHas(b, HOUSE_SERVICE_ACADEMY) ? 3 : 2;
    b.education = static_cast<int8_t>(edu);

    int32_t gods = 0;
    for (int32_t g = 0; g < 5; g++)
      gods += houseHas(b, HOUSE_SERVICE_TEMPLE_FIRST + g);
    b.religion = static_cast<int8_t>(gods);
    // Ranges from 0 to 2. Clinic and hospital count the same, so either one alone gives 1.
    b.health = static_cast<int8_t>(houseHas(b, HOUSE_SERVICE_CLINIC) + houseHas(b, HOUSE_SERVICE_HOSPITAL));
  }
}

// ============================================================================
// Desirability (tick 38)
// ============================================================================

// The highest desirability of the S x S tiles from top_left.
template <int32_t S> static int32_t houseBestOf(const int8_t* top_left) {
  int32_t best = -128;
  for (int32_t r = 0; r < S; r++)
    for (int32_t c = 0; c < S; c++)
      best = std::max<int32_t>(best, top_left[r * MAP_GRID_SIZE + c]);
  return best;
}

// Covers buildings of every type in use, not just houses. A building takes the value of its best
// tile, so one good tile is enough for a large footprint.
void houseUpdateDesirability() {
  static const int32_t height_bonus[6] = {0, 10, 12, 14, 16, 18};
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    // A size of 0 is treated as 1, so the building's own tile is still looked at.
    int32_t size = b.size < 1 ? 1 : b.size;
    int32_t best = -128;
    const int32_t x1 = std::min(b.x + size, map_view.map_width), y1 = std::min(b.y + size, map_view.map_height);
    const int8_t* top_left = map_desirability + mapOffset(b.x, b.y);
    // True only when the clipping above cut nothing off. Sizes are 1 to 5 here, so the default
    // case is size 5.
    if (x1 - b.x == size && y1 - b.y == size && size <= 5) {
      // The whole footprint inside the block: by its side, the tiles written out.
      switch (size) {
      case 1: best = houseBestOf<1>(top_left); break;
      case 2: best = houseBestOf<2>(top_left); break;
      case 3: best = houseBestOf<3>(top_left); break;
      case 4: best = houseBestOf<4>(top_left); break;
      default: best = houseBestOf<5>(top_left); break;
      }
    } else {
      // The footprint's tiles inside the block, row by row.
      for (int32_t y = b.y; y < y1; y++) {
        const int8_t* row = map_desirability + mapOffset(0, y);
        for (int32_t x = b.x; x < x1; x++)
          best = std::max<int32_t>(best, row[x]);
      }
    }
    // A best still at the start value, as when no footprint tile lies inside the map, counts as
    // neutral 0.
    if (best == -128)
      best = 0;
    // For example, a best tile of 120 near water at height 5 comes to 120 + 10 + 18 = 148, which
    // is stored as 127.
    int32_t value = best + (b.near_water ? 10 : 0);
    int32_t top = mapOffsetValid(b.grid_offset) ? b.grid_offset : 0;
    // Heights above 5 use the last entry of the bonus table, which keeps the index inside it.
    int32_t height = map_elevation[top] > 5 ? 5 : map_elevation[top];
    value += height_bonus[height];
    // The field is one signed byte: a high grid value with both bonuses stays at the top.
    b.desirability = static_cast<int8_t>(value > 127 ? 127 : value < -128 ? -128 : value);
  }
}

// ============================================================================
// The checks
// ============================================================================

int32_t houseCheckDesirability(int32_t id) {
  building& b = buildings[id];
  const house_model_row& row = modelHouse(b.sub_type);
  int32_t evolve_des = b.sub_type >= HOUSE_LEVELS - 1 ? HOUSE_TOP_EVOLVE_DES : row.evolve_des;
  int32_t result = 0;
  if (b.desirability <= row.devolve_des)
    result = -1;
  else if (b.desirability >= evolve_des)
    result = 1;
  // The field is an unsigned byte, so -1 is kept as 255. It is the same field that houseEvolveHint
  // fills, so this call overwrites a reason code stored there.
  b.evolve_hint = result < 0 ? HOUSE_HINT_DEVOLVE : static_cast<uint8_t>(result);
  return result;
}

// Needs are tested in a fixed order and the first failure ends the call, so a call raises at most
// one lacking counter. Requiring counters raised before that failure stay raised. The counters
// only add up, so a house tested for its own level and the next can count twice. The caller must
// not pass next for level 19, which has no row above it.
int32_t houseCheckNeeds(int32_t id, int32_t next) {
  const building& b = buildings[id];
  const house_model_row& row = modelHouse(b.sub_type + (next ? 1 : 0));
  city_record& c = cityPlayed();

  // water_sup meets any water need, while well_sup meets a need of 1 and nothing higher.
  if (!b.water_sup && row.water != 0 && !(row.water == 1 && b.well_sup)) {
    if (row.water >= 2)
      c.houses_lacking_fountain++;
    else
      c.houses_lacking_well++;
    return 0;
  }
  if (b.entertainment < row.entertainment) {
    if (b.entertainment == 0)
      c.houses_lacking_entertainment++;
    else
      c.houses_lacking_more_entertainment++;
    return 0;
  }
  if (b.education < row.education) {
    if (b.education != 0)
      c.houses_lacking_more_education++;
    else
      c.houses_lacking_education++;
    return 0;
  }
  if (row.education == 2) {
    c.houses_requiring_school++;
    c.houses_requiring_library++;
  } else if (row.education == 1) {
    c.houses_requiring_school++;
  }
  // The range test keeps the index within the three counters: an unmet need of 2 is counted in
  // slot 1.
  if (b.religion < row.religion && row.religion >= 1 && row.religion <= 3) {
    c.houses_lacking_religion[row.religion - 1]++;
    return 0;
  }
  if (row.religion >= 1)
    c.houses_requiring_religion++;
  // houseHas yields 0 or 1, so a need of 0 passes and a need of 1 fails without access.
  if (houseHas(b, HOUSE_SERVICE_BARBER) < row.barber) {
    c.houses_lacking_barber++;
    return 0;
  }
  if (row.barber == 1)
    c.houses_requiring_barber++;
  if (houseHas(b, HOUSE_SERVICE_BATHS) < row.bathhouse) {
    c.houses_lacking_bathhouse++;
    return 0;
  }
  if (row.bathhouse == 1)
    c.houses_requiring_bathhouse++;
  if (b.health < row.health) {
    // The counter follows the level that is needed: a house at health 1 with a need of 2 counts as
    // lacking a hospital.
    if (row.health >= 2)
      c.houses_lacking_hospital++;
    else
      c.houses_lacking_clinic++;
    return 0;
  }
  if (row.health >= 1)
    c.houses_requiring_health++;
  // Counts kinds in stock, not amounts: one unit each of two foods satisfies a need for two types.
  int32_t foods = 0;
  for (int32_t f = 0; f < 4; f++)
    foods += b.inventory[HOUSE_GOOD_FOOD_FIRST + f] > 0;
  if (foods < row.food_types) {
    c.houses_lacking_food++;
    return 0;
  }
  // Missing goods fail the check without raising a counter. Pottery, oil and furniture must reach
  // the needed amount, while for wine any stock above 0 will do.
  if (b.inventory[HOUSE_GOOD_POTTERY] < row.pottery || b.inventory[HOUSE_GOOD_OIL] < row.oil ||
      b.inventory[HOUSE_GOOD_FURNITURE] < row.furniture || (row.wine != 0 && b.inventory[HOUSE_GOOD_WINE] <= 0))
    return 0;
  // A wine need of 2 also depends on the city: a house with wine in stock still fails while
  // wine_sources is below 2.
  if (row.wine >= 2 && c.wine_sources < 2) {
    c.houses_lacking_second_wine++;
    return 0;
  }
  return 1;
}

// Has to run before the houses are evaluated, because houseCheckNeeds only adds to these counters.
void houseResetNeedCounters() {
  city_record& c = cityPlayed();
  c.houses_lacking_fountain = c.houses_lacking_well = 0;
  c.houses_lacking_more_entertainment = c.houses_lacking_entertainment = 0;
  c.houses_lacking_more_education = c.houses_lacking_education = 0;
  c.houses_lacking_religion[0] = c.houses_lacking_religion[1] = c.houses_lacking_religion[2] = 0;
  c.houses_lacking_barber = c.houses_lacking_bathhouse = 0;
  c.houses_lacking_clinic = c.houses_lacking_hospital = c.houses_lacking_food = 0;
  c.houses_requiring_school = c.houses_requiring_library = c.houses_requiring_religion = 0;
  c.houses_requiring_barber = c.houses_requiring_bathhouse = c.houses_requiring_health = 0;
  // Fields of the record the pass clears that nothing else uses.
  c.reserved_16736 = c.reserved_16744 = c.reserved_16752 = c.reserved_16760 = c.reserved_16868 = 0;
}

// ============================================================================
// Level changes and goods
// ============================================================================

void houseSetLevel(int32_t id, int32_t type) {
  building& b = buildings[id];
  // A type outside the house range is ignored and leaves the house as it was.
  if (type < BUILDING_HOUSE_0 || type > BUILDING_HOUSE_19)
    return;
  b.type = static_cast<int16_t>(type);
  // type selects the handler and sub_type selects the model row, so the two must change together.
  // The size is left alone, which is why steps to another footprint size go through the grow,
  // split and shrink functions.
  b.sub_type = static_cast<int16_t>(type - BUILDING_HOUSE_0);
  int32_t image = houseImage(b.sub_type, b.grid_offset, b.house_is_merged);
  mapAddBuilding(id, b.x, b.y, b.size, b.size, image, TERRAIN_BUILDING);
}

void houseConsumeGoods(int32_t id) {
  building& b = buildings[id];
  const house_model_row& row = modelHouse(b.sub_type);
  const struct {
    int32_t slot;
    int32_t need;
  } uses[4] = {{HOUSE_GOOD_POTTERY, row.pottery},
               {HOUSE_GOOD_FURNITURE, row.furniture},
               {HOUSE_GOOD_OIL, row.oil},
               {HOUSE_GOOD_WINE, row.wine}};
  for (const auto& use : uses) {
    if (use.need <= 0)
      continue;
    // Stock never goes below 0: 5 with a need of 2 leaves 3, and 1 with a need of 2 leaves 0.
    int32_t left = b.inventory[use.slot] - use.need;
    b.inventory[use.slot] = static_cast<int16_t>(left < 0 ? 0 : left);
  }
}

// ============================================================================
// The level handlers
// ============================================================================

// A larger footprint: the house takes over the smaller houses in the way.
static void houseGrow(int32_t id, int32_t tiles) {
  building& b = buildings[id];
  // On success this sets house_expand_x and house_expand_y, which the steps below all work from.
  // With no room the house keeps its level.
  if (!houseFindExpansion(id, tiles))
    return;
  // Splitting the houses in the way needs free records; without them the house waits.
  int32_t needed = 0;
  // One entry per tile is enough, since a tile adds at most one house.
  int32_t seen[HOUSE_GROWTH_TILES];
  int32_t seen_count = 0;
  for (int32_t i = 0; i < tiles; i++) {
    // Splits a grid step into column and row: with a grid width of 162, step 163 is one tile right
    // and one down.
    int32_t x = house_expand_x + house_growth_offsets[i] % MAP_GRID_SIZE;
    int32_t y = house_expand_y + house_growth_offsets[i] / MAP_GRID_SIZE;
    int32_t other = mapInside(x, y) ? map_building_id[mapOffset(x, y)] : 0;
    if (!bldIdValid(other) || other == id || buildings[other].house_size == 0)
      continue;
    // A larger house covers several tiles but is split once, so its records are counted once.
    int known = 0;
    for (int32_t s = 0; s < seen_count; s++)
      known |= seen[s] == other;
    if (known)
      continue;
    seen[seen_count++] = other;
    const building& o = buildings[other];
    // Splitting into four reuses the old record and needs 3 more; a 3x3 house becomes nine and
    // needs 8. One of each in the way makes 11.
    if (o.house_is_merged || o.house_size == 2)
      needed += 3;
    else if (o.house_size == 3)
      needed += 8;
  }
  if (needed > 0 && !houseRecordsFree(needed))
    return;
  // A merged level 9 house is still four small houses in one. Growing makes it a true 2x2 house,
  // and a flag left set would give it merged images and splits later.
  if (b.type == BUILDING_HOUSE_0 + 9)
    b.house_is_merged = 0;
  // The order matters. Splitting first means that just the parts under the new footprint are
  // absorbed and the rest stay as 1x1 houses. Absorbing then fills house_absorbed_goods, which the
  // expansion adds to the grower's stock.
  houseSplitInArea(id, tiles);
  int32_t people = houseAbsorbArea(id, tiles);
  if (tiles == 4)
    houseExpandTo2(id, people);
  else if (tiles == 9)
    houseExpandTo3(id, people);
  else
    houseExpandTo4(id, people);
  // Lets houseEvolveAll rebuild the route grids once after its loop instead of after each growth.
  house_footprint_changed = 1;
  mapUpdateParkImages();
}

// A split or shrink that found too few free records keeps the house waiting at the end of its
// delay, so it goes ahead at the first evaluation with a record free.
static void houseDevolveSplit(int32_t id, int32_t (*split)(int32_t)) {
  // The caller has just reset the delay to 0. Setting it to 2 lets the next devolve verdict pass
  // the waiting test at once and retry the split.
  if (!split(id))
    buildings[id].devolve_delay = 2;
}

// The common rule of every level handler, for the house in house_evolve_index of the type.
static void houseEvolveCommon(int32_t type) {
  int32_t id = house_evolve_index;
  building& b = buildings[id];
  // Empty houses of the two lowest types are skipped before any check, so they add nothing to the
  // need counters.
  if (type <= BUILDING_HOUSE_0 + 1 && b.pop <= 0)
    return;
  // Merging keeps the type and level, so the type argument still fits the house afterwards.
  if (type <= BUILDING_HOUSE_0 + 9)
    houseTryMerge(id);
  int32_t result = houseCheckDesirability(id);
  // Unmet needs of its own level force a devolve whatever the desirability. The next level's needs
  // are tested only when desirability allows evolving, and failing them gives 0, so the house
  // stays.
  if (!houseCheckNeeds(id, 0))
    result = -1;
  else if (result == 1)
    result = houseCheckNeeds(id, 1);
  house_evolve_result = result;
  if (type != BUILDING_HOUSE_0) {
    // A devolve verdict must come three evaluations in a row: the first two raise the delay to 1
    // and then 2, and the third acts. Any other verdict resets the count.
    if (result == -1 && b.devolve_delay <= 1) {
      b.devolve_delay += 1;
      return;
    }
    b.devolve_delay = 0;
  }
  int32_t level = type - BUILDING_HOUSE_0;
  if (result == 1) {
    // Levels 9, 13 and 17 are the last of their footprint size, so their next step needs a larger
    // plot: 4, 9 or 16 tiles.
    switch (level) {
    case 9: houseGrow(id, 4); break;
    case 13: houseGrow(id, 9); break;
    case 17: houseGrow(id, 16); break;
    case 19: break; // the threshold cannot be reached
    default: houseSetLevel(id, type + 1); break;
    }
  } else if (result == -1) {
    // Levels 10, 14 and 18 are the first of their size. Level 10 splits into four level 9 houses;
    // 14 and 18 shrink to one smaller house of the level below, with new 1x1 houses on the freed
    // tiles. Level 0 has nothing below it.
    switch (level) {
    case 0: break;
    case 10: houseDevolveSplit(id, houseSplit2); break;
    case 14: houseDevolveSplit(id, houseShrink3); break;
    case 18: houseDevolveSplit(id, houseShrink4); break;
    default: houseSetLevel(id, type - 1); break;
    }
  }
}

// Fixes the type at compile time, so the handlers fit the table's argumentless function pointer.
template <int32_t TYPE> static void houseEvolveType() { houseEvolveCommon(TYPE); }

// The pass indexes this table by type minus BUILDING_HOUSE_0, so rows must stay in type order. The
// assertion below checks the row count, not the order.
const house_evolve_row house_evolve_handlers[HOUSE_LEVELS] = {
    {10, "houseEvolveSmallTent", houseEvolveType<10>},
    {11, "houseEvolveLargeTent", houseEvolveType<11>},
    {12, "houseEvolveSmallShack", houseEvolveType<12>},
    {13, "houseEvolveLargeShack", houseEvolveType<13>},
    {14, "houseEvolveSmallHovel", houseEvolveType<14>},
    {15, "houseEvolveLargeHovel", houseEvolveType<15>},
    {16, "houseEvolveSmallCasa", houseEvolveType<16>},
    {17, "houseEvolveLargeCasa", houseEvolveType<17>},
    {18, "houseEvolveSmallInsula", houseEvolveType<18>},
    {19, "houseEvolveMediumInsula", houseEvolveType<19>},
    {20, "houseEvolveLargeInsula", houseEvolveType<20>},
    {21, "houseEvolveGrandInsula", houseEvolveType<21>},
    {22, "houseEvolveSmallVilla", houseEvolveType<22>},
    {23, "houseEvolveMediumVilla", houseEvolveType<23>},
    {24, "houseEvolveLargeVilla", houseEvolveType<24>},
    {25, "houseEvolveGrandVilla", houseEvolveType<25>},
    {26, "houseEvolveSmallPalace", houseEvolveType<26>},
    {27, "houseEvolveMediumPalace", houseEvolveType<27>},
    {28, "houseEvolveLargePalace", houseEvolveType<28>},
    {29, "houseEvolveLuxuryPalace", houseEvolveType<29>},
};
static_assert(std::size(house_evolve_handlers) == HOUSE_LEVELS);

// ============================================================================
// The evolution pass (tick 39)
// ============================================================================

void houseEvolveAll() {
  houseResetNeedCounters();
  house_footprint_changed = 0;
  // Houses absorbed earlier in the pass are marked deleted and fail the state test. A house split
  // off into a record with a higher id can still be reached in the same pass.
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type < BUILDING_HOUSE_0 || b.type > BUILDING_HOUSE_19)
      continue;
    house_evolve_index = id;
    bldCheckPosition(id);
    // A house the check found gone from the map is rubble now: it is not evaluated.
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    house_evolve_result = 0;
    house_evolve_handlers[b.type - BUILDING_HOUSE_0].handler();
    // Goods are used after the evaluation, so the checks see the stock before this use. The
    // amounts are those of the level the house has just reached.
    if (week == 0 || week == 7)
      houseConsumeGoods(id);
  }
  if (house_footprint_changed) {
    routeBuildWalkerGrid();
    routeBuildLandGrid();
  }
}

// ============================================================================
// Averages, venue demand and festival prices (tick 49)
// ============================================================================

void houseUpdateServiceAverages() {
  city_record& c = cityPlayed();
  int64_t ent = 0, rel = 0, edu = 0, hea = 0;
  int32_t houses = 0;
  c.theatres_showing = c.theatre_shows_wanted = 0;
  c.amphitheatres_showing = c.amphitheatre_shows_wanted = 0;
  c.colosseums_showing = c.colosseum_shows_wanted = 0;
  c.hippodromes_showing = c.hippodrome_shows_wanted = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    // Every house record in use counts, empty ones included, so vacant plots lower the averages.
    if (b.house_size != 0) {
      houses++;
      ent += b.entertainment;
      rel += b.religion;
      edu += b.education;
      hea += b.health;
      continue;
    }
    switch (b.type) {
    case BUILDING_THEATRE:
      if (b.show1_days)
        c.theatres_showing++;
      else
        c.theatre_shows_wanted++;
      break;
    case BUILDING_AMPITHEATRE:
      // Two show slots are judged separately: one running and one idle add 1 to the showing count
      // and 2 to the wanted count.
      for (uint8_t days : {b.show1_days, b.show2_days}) {
        if (days)
          c.amphitheatres_showing++;
        else
          c.amphitheatre_shows_wanted += 2;
      }
      break;
    case BUILDING_COLLOSEUM:
      for (uint8_t days : {b.show1_days, b.show2_days}) {
        if (days)
          c.colosseums_showing++;
        else
          c.colosseum_shows_wanted += 3;
      }
      break;
    case BUILDING_HIPPODROME:
      if (b.show1_days)
        c.hippodromes_showing++;
      else
        c.hippodrome_shows_wanted += 100;
      break;
    default: break;
    }
  }
  // A city without houses gets 0 instead of a division by zero. Fractions are dropped: a sum of 10
  // over 3 houses gives 3.
  c.average_entertainment = houses ? static_cast<int32_t>(ent / houses) : 0;
  c.average_religion = houses ? static_cast<int32_t>(rel / houses) : 0;
  c.average_education = houses ? static_cast<int32_t>(edu / houses) : 0;
  c.average_health = houses ? static_cast<int32_t>(hea / houses) : 0;

  const int32_t wanted[4] = {c.theatre_shows_wanted, c.amphitheatre_shows_wanted, c.colosseum_shows_wanted,
                             c.hippodrome_shows_wanted};
  int32_t most = 0;
  c.venue_most_wanted = 0;
  for (int32_t k = 0; k < 4; k++) {
    // The strict comparison lets the earlier venue win a tie, and with no demand the result stays
    // 0. Wanted counts of 2, 2, 0 and 0 give 1, the theatre.
    if (wanted[k] > most) {
      most = wanted[k];
      c.venue_most_wanted = k + 1;
    }
  }

  int32_t p = c.population;
  // A population of 2000 gives costs of 110, 220 and 440 and a wine need of 5.
  c.festival_costs[0] = p / 20 + 10;
  c.festival_costs[1] = p / 10 + 20;
  c.festival_costs[2] = p / 5 + 40;
  c.festival_wine_needed = p / 500 + 1;
  // The wine need is at least 1 for any population, so an empty stock blocks the grand festival. A
  // choice of size 3 already made then drops to 2.
  if (c.warehouse_stock[RESOURCE_WINE] < c.festival_wine_needed) {
    c.festival_grand_blocked = 1;
    if (c.festival_size_chosen == 3)
      c.festival_size_chosen = 2;
  } else {
    c.festival_grand_blocked = 0;
  }
}
