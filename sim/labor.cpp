// labor.cpp: the labour categories, the weekly count of needs, the allocation of the workforce
// and the staffing of the buildings.
#include "sim/labor.h"

#include <array>

#include "engine/util.h"
#include "map/bld.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"

// ============================================================================
// Tables
// ============================================================================

constexpr int32_t LABOR_TYPE_COUNT = MODEL_BUILDING_ROWS; // building types 0..129

// The building types of each category as ranges of types, first and last included.
struct labor_type_range {
  int32_t first, last, category;
};
// A type that no row covers stays LABOR_NONE and is neither counted nor staffed. Rows are applied
// from top to bottom, so where two overlap the later one wins.
constexpr labor_type_range labor_type_ranges[] = {
    {BUILDING_RESERVED_50, BUILDING_RESERVED_50, LABOR_INDUSTRY_COMMERCE},
    {BUILDING_MARKET, BUILDING_MARKET, LABOR_INDUSTRY_COMMERCE},
    {BUILDING_WAREHOUSE, BUILDING_WAREHOUSE, LABOR_INDUSTRY_COMMERCE},
    {BUILDING_SHIPYARD, BUILDING_WHARF, LABOR_INDUSTRY_COMMERCE},
    {BUILDING_OLIVES_FARM, BUILDING_VINES_FARM, LABOR_INDUSTRY_COMMERCE},
    {BUILDING_QUARRY, BUILDING_POTTERY_WORKSHOP, LABOR_INDUSTRY_COMMERCE},
    {BUILDING_GRANARY, BUILDING_GRANARY, LABOR_FOOD},
    {BUILDING_WHEAT_FARM, BUILDING_FIGS_FARM, LABOR_FOOD},
    {BUILDING_MEAT_FARM, BUILDING_MEAT_FARM, LABOR_FOOD},
    {BUILDING_ENG_POST, BUILDING_ENG_POST, LABOR_ENGINEERING},
    {BUILDING_FOUNTAIN, BUILDING_FOUNTAIN, LABOR_WATER},
    {BUILDING_PREFECTURE, BUILDING_PREFECTURE, LABOR_PREFECTURES},
    {BUILDING_FORT, BUILDING_TOWER, LABOR_MILITARY},
    {BUILDING_MIL_ACAD, BUILDING_BARRACKS, LABOR_MILITARY},
    {BUILDING_AMPITHEATRE, BUILDING_CHAR_PIT, LABOR_ENTERTAINMENT},
    {BUILDING_CLINIC, BUILDING_BARBER, LABOR_HEALTH_EDUCATION},
    {BUILDING_SCHOOL, BUILDING_LIBRARY, LABOR_HEALTH_EDUCATION},
    {BUILDING_MISSION, BUILDING_MISSION, LABOR_HEALTH_EDUCATION},
    {BUILDING_SMALL_TEMPLE_FARM, BUILDING_LARGE_TEMPLE_LOVE, LABOR_GOVERNMENT_RELIGION},
    {BUILDING_SENATE_UNUSED, BUILDING_FORUM_UNUSED, LABOR_GOVERNMENT_RELIGION},
    {BUILDING_ORACLE, BUILDING_ORACLE, LABOR_GOVERNMENT_RELIGION},
};

// labor_category_of_type: one category (or LABOR_NONE) per building type.
constexpr std::array<int8_t, LABOR_TYPE_COUNT> labor_category_of_type = [] {
  std::array<int8_t, LABOR_TYPE_COUNT> table{};
  // The zeroed table can't stand for "no category", because 0 is the index of a real category row.
  for (auto& category : table)
    category = LABOR_NONE;
  for (const labor_type_range& range : labor_type_ranges)
    for (int32_t type = range.first; type <= range.last; type++)
      table[type] = static_cast<int8_t>(range.category);
  return table;
}();

// The second number is the most workers a category gets in one pass of laborAllocate. A full pass
// hands out up to 18; with 20 workers left and large needs everywhere, the second pass gives the
// last 2 to engineering.
const labor_order_step labor_default_order[LABOR_CATEGORY_COUNT] = {
    {LABOR_ENGINEERING, 3},   {LABOR_WATER, 1},         {LABOR_PREFECTURES, 3},
    {LABOR_MILITARY, 2},      {LABOR_FOOD, 4},          {LABOR_INDUSTRY_COMMERCE, 2},
    {LABOR_ENTERTAINMENT, 1}, {LABOR_HEALTH_EDUCATION, 1}, {LABOR_GOVERNMENT_RELIGION, 1},
};

int32_t laborCategoryOfType(int32_t type) {
  if (type < 0 || type >= LABOR_TYPE_COUNT)
    return LABOR_NONE;
  return labor_category_of_type[type];
}

// The building id at which laborAssignWaterWorkers starts its next walk. It carries over between
// runs so that the unstaffed fountains change.
int32_t water_staff_round_robin = 1;

// ============================================================================
// Helpers
// ============================================================================

int laborIsMothballed(int32_t building_id) {
  if (!bldIdValid(building_id))
    return 0;
  const building& b = buildings[building_id];
  if (b.type < BUILDING_WHEAT_FARM || b.type > BUILDING_POTTERY_WORKSHOP)
    return 0;
  // Only numbers below 16 are looked up in the mothball flags; a building with a larger one counts
  // as working.
  if (b.output_resource >= 16)
    return 0;
  return cityPlayed().industry_mothballed[b.output_resource] != 0;
}

// Whether a building of its category is left out of the count and the staffing: mothballed
// industry and food, and the parts of a hippodrome after the first.
static int laborIsExcluded(int32_t id, int32_t category) {
  const building& b = buildings[id];
  if (category == LABOR_ENTERTAINMENT)
    return b.type == BUILDING_HIPPODROME && b.prev_part_id != 0;
  if (category == LABOR_INDUSTRY_COMMERCE || category == LABOR_FOOD)
    return laborIsMothballed(id);
  return 0;
}

// Reads the category that laborCountNeeds stored in the building, so that count has to run before
// the percentages and the staffing. Any stored value past the last category becomes LABOR_NONE,
// which callers test as negative.
static int32_t laborBuildingCategory(const building& b) {
  return b.labor_category < LABOR_CATEGORY_COUNT ? static_cast<int32_t>(b.labor_category) : static_cast<int32_t>(LABOR_NONE);
}

// ============================================================================
// Weekly jobs
// ============================================================================

void laborDecayAccess() {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    // Towers keep their access value for good here. Other buildings lose one point per run, and at
    // 0 most categories drop out of laborCountNeeds until something raises it again.
    if (b.alive == BUILDING_STATE_UNUSED || b.type == BUILDING_TOWER)
      continue;
    if (b.acc > 0)
      b.acc = static_cast<int16_t>(b.acc - 1);
    else
      b.acc = 0;
  }
}

// Rebuilds the category rows from nothing. It also clears the allocations, so laborAllocate must
// run before any staffing reads them.
void laborCountNeeds() {
  city_record& city = cityPlayed();
  for (labor_category_row& row : city.labor_categories) {
    row.needed = 0;
    row.allocated = 0;
    row.access_total = 0;
    row.buildings = 0;
  }
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    int32_t category = laborCategoryOfType(b.type);
    b.labor_category = category < 0 ? LABOR_CATEGORY_UNSET : static_cast<uint8_t>(category);
    if (category < 0)
      continue;
    // Engineering posts and fountains add to the needs even without labour access; buildings of
    // the other categories count only while their access is above 0.
    if (category != LABOR_ENGINEERING && category != LABOR_WATER) {
      if (laborIsExcluded(id, category) || b.acc <= 0)
        continue;
    }
    labor_category_row& row = city.labor_categories[category];
    // The model's workers come from a file: the sums stop at the 32-bit range.
    row.needed = utilAddSaturated(row.needed, modelBuilding(b.type).laborers);
    // This sum is the divisor laborSetBuildingPercent uses to turn a building's access into its
    // share.
    row.access_total = utilAddSaturated(row.access_total, b.acc);
    row.buildings += 1;
  }
}

// Shares the workforce among the categories. If it covers the total need, each gets what it asked
// for; otherwise the prioritised categories are filled first and the rest take small portions in
// turn.
void laborAllocate() {
  city_record& city = cityPlayed();
  int32_t workforce = city.workforce;
  int32_t total = 0;
  for (labor_category_row& row : city.labor_categories) {
    row.allocated = 0;
    total = utilAddSaturated(total, row.needed);
  }
  city.workers_needed = 0;
  if (total <= workforce) {
    for (labor_category_row& row : city.labor_categories)
      row.allocated = row.needed;
    city.workers_employed = total;
  } else {
    int32_t left = workforce;
    // A category served by a priority takes no part in the default order; of several given the
    // same priority only the first is served by it, and the others wait for the default order.
    int served[LABOR_CATEGORY_COUNT] = {};
    for (int32_t priority = 1; priority <= LABOR_PRIORITY_MAX && left > 0; priority++) {
      for (int32_t c = 0; c < LABOR_CATEGORY_COUNT; c++) {
        labor_category_row& row = city.labor_categories[c];
        if (row.priority != priority)
          continue;
        // A prioritised category takes its whole need before the next priority is looked at. With
        // 100 workers, a first priority needing 80 and a second needing 50 get 80 and 20, and
        // nothing is left for the default order.
        int32_t give = row.needed < left ? row.needed : left;
        row.allocated = give;
        left -= give;
        served[c] = 1;
        break;
      }
    }
    // Passes go on while workers are left and someone in the order lacks them; each pass gives
    // at least one worker, so workforce passes always suffice.
    for (int32_t pass = 0; left > 0 && pass < workforce; pass++) {
      int32_t given = 0;
      for (const labor_order_step& step : labor_default_order) {
        if (left <= 0)
          break;
        labor_category_row& row = city.labor_categories[step.category];
        int32_t lack = utilAddSaturated(row.needed, -row.allocated);
        if (served[step.category] || lack <= 0)
          continue;
        int32_t give = step.quantum;
        // The portion is cut to the workers left and to what the category still lacks, so neither
        // can go below zero.
        if (give > left)
          give = left;
        if (give > lack)
          give = lack;
        row.allocated += give;
        left -= give;
        given += give;
      }
      if (given == 0)
        break; // nobody in the default order lacks workers any more
    }
    // In a shortage everyone has work, so unemployment comes out as 0 below. The unfilled places
    // are summed instead: needs of 130 against 100 workers leave 30.
    city.workers_employed = workforce;
    for (int32_t c = 0; c < LABOR_CATEGORY_COUNT; c++)
      city.workers_needed = utilAddSaturated(
          city.workers_needed, utilAddSaturated(city.labor_categories[c].needed, -city.labor_categories[c].allocated));
  }
  city.workers_unemployed = utilAddSaturated(workforce, -city.workers_employed);
  city.unemployment_percent = utilPercentRatio(city.workers_unemployed, workforce);
}

void laborUpdateUnemployment() {
  city_record& city = cityPlayed();
  // Must be read before laborAllocate, which overwrites workers_needed. The message below is meant
  // for the change from no shortage to shortage.
  int had_no_shortage = city.workers_needed == 0;
  laborAllocate();
  int32_t percent = city.unemployment_percent;
  // With 10 shown and a real value of 30, successive runs show 15, 20, 25 and 30.
  if (percent < city.unemployment_shown + 5) // falls at once, climbs at most 5 a week
    city.unemployment_shown = percent;
  else
    city.unemployment_shown += 5;
  if (city.unemployment_shown > 100)
    city.unemployment_shown = 100;
  // A shortage that starts while the cooldown is running is not announced later, because the next
  // run already finds workers_needed above 0.
  if (had_no_shortage && city.workers_needed > 0 && year >= scenario_active.start_year &&
      message_cooldowns[MSG_COOLDOWN_LABOR_SHORTAGE] <= 0) {
    message_cooldowns[MSG_COOLDOWN_LABOR_SHORTAGE] = 6;
    msgPost(MESSAGE_LABOR_SHORTAGE, 0, 0);
  }
}

// Sets each building's share of its category in hundredths of a percent, 10000 being the whole.
// Access 50 out of a total of 200 gives 2500.
void laborSetBuildingPercent() {
  const city_record& city = cityPlayed();
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    int32_t category = laborBuildingCategory(b);
    if (b.alive != BUILDING_STATE_IN_USE || category < 0)
      continue;
    const labor_category_row& row = city.labor_categories[category];
    if (category == LABOR_WATER) {
      // Fountains share equally whatever their access; three of them get 3333 each.
      b.rel = static_cast<int16_t>(row.buildings > 0 ? 10000 / row.buildings : 0);
    } else if (b.acc > 0 && row.access_total > 0) {
      b.rel = static_cast<int16_t>(b.acc * INT64_C(10000) / row.access_total);
    } else {
      b.rel = 0;
    }
  }
}

// Leaves some fountains without workers in a shortage instead of thinning out all of them. With 10
// fountains needing 40 workers and 25 allocated, the shortfall is 38 percent, so 3 stay idle and
// the other 7 get 25 / 7 = 3 each.
void laborAssignWaterWorkers() {
  const labor_category_row& row = cityPlayed().labor_categories[LABOR_WATER];
  int32_t shortfall = row.needed > 0 ? static_cast<int32_t>(100 - row.allocated * INT64_C(100) / row.needed) : 100;
  int32_t idle = static_cast<int32_t>(row.buildings * static_cast<int64_t>(shortfall) / 100);
  // The 1 only avoids a division by zero when every counted fountain is to stay idle.
  int32_t each = row.buildings > idle ? row.allocated / (row.buildings - idle) : 1;
  int32_t left_idle = idle;
  int32_t first_staffed = 0;
  int32_t id = water_staff_round_robin;
  // Visits as many ids as there are buildings, wrapping from the last to 1, since id 0 is not
  // used.
  for (int32_t visit = 0; visit < BUILDING_COUNT - 1; visit++, id = id >= BUILDING_COUNT - 1 ? 1 : id + 1) {
    if (!bldIdValid(id))
      id = 1;
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_FOUNTAIN)
      continue;
    b.employees = 0;
    // A fountain without a share gets no workers and doesn't use up one of the idle turns.
    if (b.rel <= 0)
      continue;
    if (shortfall <= 0) {
      b.employees = static_cast<int16_t>(modelBuilding(b.type).laborers);
    } else if (left_idle > 0) {
      left_idle--;
      continue;
    } else {
      b.employees = static_cast<int16_t>(each);
    }
    if (first_staffed == 0)
      first_staffed = id;
  }
  // The idle turns go to the first fountains of the walk. If A, B and C were idle and D was the
  // first staffed, the next run starts at D, so D, E and F wait instead.
  water_staff_round_robin = first_staffed ? first_staffed : 1;
}

// Staffs everything but fountains in two passes: the first gives each building its share, rounded
// down, and the second hands the remainder out in id order. It relies on the allocations and on
// the shares from laborSetBuildingPercent.
void laborAssignWorkers() {
  const city_record& city = cityPlayed();
  int32_t given[LABOR_CATEGORY_COUNT] = {};
  int short_of[LABOR_CATEGORY_COUNT];
  for (int32_t c = 0; c < LABOR_CATEGORY_COUNT; c++)
    short_of[c] = city.labor_categories[c].allocated < city.labor_categories[c].needed;

  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    int32_t category = laborBuildingCategory(b);
    if (b.alive != BUILDING_STATE_IN_USE || category < 0 || category == LABOR_WATER)
      continue;
    b.employees = 0; // excluded buildings keep no workers either
    // The exclusion is tested again because laborSetBuildingPercent gives excluded buildings a
    // share too.
    if (laborIsExcluded(id, category) || b.rel <= 0)
      continue;
    int32_t laborers = modelBuilding(b.type).laborers;
    // Without a shortage the size of the share doesn't matter; any share above 0 brings the full
    // crew.
    if (!short_of[category]) {
      b.employees = static_cast<int16_t>(laborers);
      continue;
    }
    // With 20 workers allocated and a share of 2500 this gives 5. If the building takes only 4,
    // the fifth goes to the leftover.
    int32_t share = static_cast<int32_t>(city.labor_categories[category].allocated * static_cast<int64_t>(b.rel) / 100 / 100);
    if (share > laborers)
      share = laborers;
    b.employees = static_cast<int16_t>(share);
    given[category] = utilAddSaturated(given[category], share);
  }

  int32_t leftover[LABOR_CATEGORY_COUNT] = {};
  for (int32_t c = 0; c < LABOR_CATEGORY_COUNT; c++) {
    // Categories without a shortage keep a leftover of 0, so the second pass skips them.
    if (!short_of[c])
      continue;
    int32_t rest = city.labor_categories[c].allocated - given[c];
    leftover[c] = rest > 0 ? rest : 0;
  }
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    int32_t category = laborBuildingCategory(b);
    // Military buildings get no top-up and keep just their rounded share when workers are short.
    if (b.alive != BUILDING_STATE_IN_USE || category < 0 || category == LABOR_WATER ||
        category == LABOR_MILITARY || leftover[category] <= 0)
      continue;
    if (laborIsExcluded(id, category) || b.rel <= 0)
      continue;
    int32_t gap = modelBuilding(b.type).laborers - b.employees;
    if (gap <= 0)
      continue;
    // Lower ids are served first: with 3 left over, a building lacking 5 takes all 3 and later
    // ones in its category get none.
    if (gap > leftover[category])
      gap = leftover[category];
    b.employees = static_cast<int16_t>(b.employees + gap);
    leftover[category] -= gap;
  }
}
