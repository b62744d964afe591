// test_labor.cpp: labour: the category table, the allocation by priority and default order, the
// count of needs with its exclusions, fountains taking turns, shares and leftovers, unemployment.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "econ_fixture.h"
#include "sim/city.h"
#include "sim/labor.h"
#include "sim/msg.h"
#include "sim/scn.h"

namespace {

// Checks how a city's workforce ends up in its buildings, from a building type's category to the
// employees stored in each building. The first two tests take the type table and laborAllocate
// alone; the LaborCity tests place buildings and run the weekly steps over them. The steps share
// state and not return values: counting fills the category totals in city record 1, allocation
// splits the workforce among them, and the last steps write rel and employees into the buildings.
// Each step therefore reads what earlier ones left, and econReset must come before any setup.
TEST(Labor, CategoryTableByType) {
  struct expected_category {
    int32_t type, category;
  } rows[] = {
      {BUILDING_RESERVED_50, LABOR_INDUSTRY_COMMERCE}, {BUILDING_MARKET, LABOR_INDUSTRY_COMMERCE},
      {BUILDING_WAREHOUSE, LABOR_INDUSTRY_COMMERCE},   {BUILDING_WAREHOUSE_SPACE, LABOR_NONE},
      {BUILDING_WHARF, LABOR_INDUSTRY_COMMERCE},       {BUILDING_OLIVES_FARM, LABOR_INDUSTRY_COMMERCE},
      {BUILDING_POTTERY_WORKSHOP, LABOR_INDUSTRY_COMMERCE}, {BUILDING_GRANARY, LABOR_FOOD},
      {BUILDING_FIGS_FARM, LABOR_FOOD},                {BUILDING_MEAT_FARM, LABOR_FOOD},
      {BUILDING_ENG_POST, LABOR_ENGINEERING},          {BUILDING_FOUNTAIN, LABOR_WATER},
      {BUILDING_WELL, LABOR_NONE},                     {BUILDING_PREFECTURE, LABOR_PREFECTURES},
      {BUILDING_FORT, LABOR_MILITARY},                 {BUILDING_FORT_GROUND, LABOR_NONE},
      {BUILDING_TOWER, LABOR_MILITARY},                {BUILDING_BARRACKS, LABOR_MILITARY},
      {BUILDING_CHAR_PIT, LABOR_ENTERTAINMENT},        {BUILDING_BARBER, LABOR_HEALTH_EDUCATION},
      {BUILDING_RESERVED_50 + 1, LABOR_HEALTH_EDUCATION}, {BUILDING_MISSION, LABOR_HEALTH_EDUCATION},
      {BUILDING_LARGE_TEMPLE_LOVE, LABOR_GOVERNMENT_RELIGION}, {BUILDING_FORUM_UNUSED, LABOR_GOVERNMENT_RELIGION},
      {BUILDING_ORACLE, LABOR_GOVERNMENT_RELIGION},    {BUILDING_HOUSE_0, LABOR_NONE},
      {BUILDING_HOUSE_19, LABOR_NONE},                 {-1, LABOR_NONE},
      {130, LABOR_NONE},                               {32000, LABOR_NONE},
  };
  // The table also holds numbers that are no usable type, such as -1 and 32000; these must give
  // LABOR_NONE and not be used as an index.
  for (const expected_category& row : rows)
    EXPECT_EQ(laborCategoryOfType(row.type), row.category) << "type " << row.type;
  // Counts the types in each category, so that a type moved by mistake shows up even when it has
  // no row above. Types without a category come back negative and are skipped, since they would
  // index before the array.
  int32_t counted[LABOR_CATEGORY_COUNT] = {};
  for (int32_t type = 0; type < MODEL_BUILDING_ROWS; type++)
    if (laborCategoryOfType(type) >= 0)
      counted[laborCategoryOfType(type)]++;
  // Building types per category, in category order, 61 in all. Giving a type a category, or moving
  // it to another, means changing these numbers too.
  const int32_t sizes[LABOR_CATEGORY_COUNT] = {17, 5, 1, 1, 1, 5, 8, 8, 15};
  for (int32_t c = 0; c < LABOR_CATEGORY_COUNT; c++)
    EXPECT_EQ(counted[c], sizes[c]) << "category " << c;
  // Each category appears once in the default order.
  int32_t seen[LABOR_CATEGORY_COUNT] = {};
  // A category left out of the order, or listed twice, would give a count other than 1 below.
  for (const labor_order_step& step : labor_default_order)
    seen[step.category]++;
  for (int32_t c = 0; c < LABOR_CATEGORY_COUNT; c++)
    EXPECT_EQ(seen[c], 1) << "category " << c;
}

// One call of laborAllocate: what goes in and what must come out. The arrays are indexed by
// category, and an empty {} stands for all zeros.
struct allocation_case {
  const char* name;
  int32_t workforce;
  std::array<int32_t, LABOR_CATEGORY_COUNT> needed, priority, allocated;
  // unfilled is the total need less employed: in the second case 89 needed less 40 employed leaves
  // 49. percent is the idle part of the workforce: in the first case 65 of 100.
  int32_t employed, unfilled, percent;
};

// Priorities are served first, in rising number, and what remains follows the default order. With
// 15 workers, the category of priority 1 takes its full 10 and that of priority 3 gets the last 5
// of its 10. Numbers may have gaps, and priority 0 means none was set.
TEST(Labor, AllocationByPriorityAndCategory) {
  const allocation_case cases[] = {
      {"enough for everyone", 100, {10, 20, 5, 0, 0, 0, 0, 0, 0}, {}, {10, 20, 5, 0, 0, 0, 0, 0, 0}, 35, 0, 65},
      {"priority 1 is filled before any other", 40, {10, 20, 5, 4, 0, 0, 50, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 0, 0},
       {0, 0, 0, 0, 0, 0, 40, 0, 0}, 40, 49, 0},
      {"same priority twice: the second waits for the default order", 30, {0, 0, 10, 0, 30, 0, 0, 0, 0},
       {0, 0, 1, 0, 1, 0, 0, 0, 0}, {0, 0, 10, 0, 20, 0, 0, 0, 0}, 30, 10, 0},
      {"default order in quanta", 10, {5, 5, 5, 0, 0, 0, 0, 0, 0}, {}, {2, 4, 4, 0, 0, 0, 0, 0, 0}, 10, 5, 0},
      {"priority 2 without a priority 1", 12, {0, 0, 10, 0, 0, 0, 0, 0, 10}, {0, 0, 0, 0, 0, 0, 0, 0, 2},
       {0, 0, 2, 0, 0, 0, 0, 0, 10}, 12, 8, 0},
      {"priorities 1 and 3", 15, {0, 0, 0, 0, 0, 10, 0, 10, 0}, {0, 0, 0, 0, 0, 3, 0, 1, 0},
       {0, 0, 0, 0, 0, 5, 0, 10, 0}, 15, 5, 0},
      {"no workforce", 0, {0, 0, 4, 0, 0, 0, 0, 0, 0}, {}, {}, 0, 4, 0},
  };
  for (const allocation_case& c : cases) {
    SCOPED_TRACE(c.name);
    econt::econReset();
    city_record& city = city_records[1];
    city.workforce = c.workforce;
    for (int32_t k = 0; k < LABOR_CATEGORY_COUNT; k++) {
      city.labor_categories[k].needed = c.needed[k];
      city.labor_categories[k].priority = c.priority[k];
      // A value no case expects, so a category that laborAllocate fails to write is caught, even
      // one that needs nobody and must come out as 0.
      city.labor_categories[k].allocated = 999;
    }
    laborAllocate();
    for (int32_t k = 0; k < LABOR_CATEGORY_COUNT; k++)
      EXPECT_EQ(city.labor_categories[k].allocated, c.allocated[k]) << "category " << k;
    EXPECT_EQ(city.workers_employed, c.employed);
    EXPECT_EQ(city.workers_needed, c.unfilled);
    // Holds with no workforce as well: 0 idle and 0 percent, with no division by zero.
    EXPECT_EQ(city.workers_unemployed, c.workforce - c.employed);
    EXPECT_EQ(city.unemployment_percent, c.percent);
  }
}

// Gives each test a reset city and a layout cursor, so buildings can be added by type and access
// alone.
class LaborCity : public ::testing::Test {
protected:
  void SetUp() override { econt::econReset(); }
  // One weekly pass. Counting must come first because the shares need each category's access
  // total, and the percent step must precede laborAssignWorkers, which splits the allocation by
  // rel. laborAllocate is not named here, yet the allocated figures are up to date after the pass.
  void runTick25() {
    laborCountNeeds();
    laborUpdateUnemployment();
    laborSetBuildingPercent();
    laborAssignWaterWorkers();
    laborAssignWorkers();
  }
  // A building of the type with the labour access, placed left to right in rows.
  int32_t place(int32_t type, int32_t acc) {
    // Starts a new row when the building would reach past x 58: one of size 3 at x 56 would end at
    // 59, so it goes to x 2. Rows lie 6 tiles apart, which leaves a free tile below buildings of
    // up to size 5.
    if (next_x + modelProperties(type).size > 58) {
      next_x = 2;
      next_y += 6;
    }
    int32_t id = econt::econBuilding(type, next_x, next_y);
    next_x += buildings[id].size + 1;
    // Set after creation, so the test decides the access and no staff are left over from the
    // building's setup.
    buildings[id].acc = static_cast<int16_t>(acc);
    buildings[id].employees = 0;
    return id;
  }
  int32_t next_y = 2;
  int32_t next_x = 2;
};

// Each building here stands for one rule of the count. The workforce of 1000 is far above the
// need, so a building without workers was left out by a rule and not by a shortage.
TEST_F(LaborCity, CountingLeavesOutWhatHasNoAccessOrIsSwitchedOff) {
  city_records[1].workforce = 1000;
  int32_t engineer = place(BUILDING_ENG_POST, 0);
  int32_t fountain = place(BUILDING_FOUNTAIN, 0);
  int32_t idle_prefecture = place(BUILDING_PREFECTURE, 0);
  int32_t prefecture = place(BUILDING_PREFECTURE, 3);
  int32_t farm = place(BUILDING_WHEAT_FARM, 5);
  int32_t workshop = place(BUILDING_POTTERY_WORKSHOP, 2);
  int32_t hippodrome = place(BUILDING_HIPPODROME, 4);
  // A second part of the same hippodrome, linked through prev_part_id. It has access of its own,
  // so only its being a later part can keep it out of the count.
  int32_t hippodrome_part = bldCreate(1, BUILDING_HIPPODROME, 40, 40);
  buildings[hippodrome_part].alive = BUILDING_STATE_IN_USE;
  buildings[hippodrome_part].prev_part_id = static_cast<int16_t>(hippodrome);
  buildings[hippodrome_part].acc = 4;
  int32_t house = econt::econHouse(3, 30, 30, 20);
  city_records[1].industry_mothballed[RESOURCE_WHEAT] = 1;
  buildings[farm].employees = 7; // from before it was switched off

  runTick25();
  const city_record& c = city_records[1];
  EXPECT_EQ(c.labor_categories[LABOR_ENGINEERING].buildings, 1);
  EXPECT_EQ(c.labor_categories[LABOR_WATER].buildings, 1);
  EXPECT_EQ(c.labor_categories[LABOR_PREFECTURES].buildings, 1);
  // Only the prefecture with access adds to the total; the idle one adds neither a building nor
  // access.
  EXPECT_EQ(c.labor_categories[LABOR_PREFECTURES].access_total, 3);
  EXPECT_EQ(c.labor_categories[LABOR_FOOD].buildings, 0);
  // The workshop alone: the wheat farm belongs to food, where switching off wheat leaves no
  // building counted.
  EXPECT_EQ(c.labor_categories[LABOR_INDUSTRY_COMMERCE].needed, 10);
  EXPECT_EQ(c.labor_categories[LABOR_ENTERTAINMENT].buildings, 1);
  EXPECT_EQ(buildings[house].labor_category, LABOR_CATEGORY_UNSET);
  EXPECT_EQ(buildings[prefecture].labor_category, LABOR_PREFECTURES);

  EXPECT_EQ(buildings[engineer].employees, 0); // counted, but without access it has no share
  EXPECT_EQ(buildings[fountain].employees, 4); // a fountain's share is its count's
  EXPECT_EQ(buildings[idle_prefecture].employees, 0);
  EXPECT_EQ(buildings[prefecture].employees, 10);
  // The 7 set before the pass must be cleared; a building left out of the count does not keep its
  // old staff.
  EXPECT_EQ(buildings[farm].employees, 0);
  EXPECT_EQ(buildings[workshop].employees, 10);
  EXPECT_EQ(buildings[hippodrome].employees, 10);
  EXPECT_EQ(buildings[hippodrome_part].employees, 0);
  // 44 are allocated though only 34 stand in buildings; the engineer's 10 count as employed
  // without being placed anywhere.
  EXPECT_EQ(c.workers_employed, 10 + 4 + 10 + 10 + 10); // allocated: the engineer's need counts
  EXPECT_EQ(c.workers_unemployed, 1000 - 44);
}

// The need is counted although nobody can be sent: with access 0 the building's rel is 0, and so
// is its part of the allocation.
TEST_F(LaborCity, EngineerWithoutAccessHasNoShareAndNoWorkers) {
  city_records[1].workforce = 1000;
  int32_t engineer = place(BUILDING_ENG_POST, 0);
  runTick25();
  EXPECT_EQ(city_records[1].labor_categories[LABOR_ENGINEERING].needed, 10);
  EXPECT_EQ(buildings[engineer].rel, 0);
  EXPECT_EQ(buildings[engineer].employees, 0);
}

TEST_F(LaborCity, HalfTheWaterNeedLeavesHalfTheFountainsEmptyInTurn) {
  int32_t fountains[10];
  for (int32_t& f : fountains)
    f = place(BUILDING_FOUNTAIN, 0);
  // 20 workers fill five fountains at 4 each; the other five get none, and no fountain is partly
  // staffed.
  city_records[1].workforce = 20; // of the 40 the ten fountains need
  for (int32_t week = 0; week < 3; week++) {
    SCOPED_TRACE("week " + std::to_string(week));
    runTick25();
    EXPECT_EQ(city_records[1].labor_categories[LABOR_WATER].allocated, 20);
    for (int32_t i = 0; i < 10; i++) {
      // In weeks 0 and 2 the first five fountains are empty, in week 1 the last five. The turn
      // carries over from one pass to the next, so the passes must run on the same city.
      int empty_now = (week % 2 == 0) == (i < 5);
      EXPECT_EQ(buildings[fountains[i]].employees, empty_now ? 0 : 4) << "fountain " << i;
    }
  }
}

TEST_F(LaborCity, ShortCategoryGetsSharesByAccessAndTheLeftoverInIdOrder) {
  int32_t a = place(BUILDING_THEATRE, 1);
  int32_t b = place(BUILDING_THEATRE, 1);
  int32_t c = place(BUILDING_THEATRE, 2);
  int32_t t1 = place(BUILDING_TOWER, 1);
  int32_t t2 = place(BUILDING_TOWER, 1);
  laborCountNeeds();
  city_record& city = city_records[1];
  ASSERT_EQ(city.labor_categories[LABOR_ENTERTAINMENT].needed, 30);
  ASSERT_EQ(city.labor_categories[LABOR_MILITARY].needed, 20);
  // Set by hand between counting and sharing, which is why this test calls the steps itself: a
  // full pass would work out its own allocation.
  city.labor_categories[LABOR_ENTERTAINMENT].allocated = 15;
  city.labor_categories[LABOR_MILITARY].allocated = 5;
  laborSetBuildingPercent();
  laborAssignWorkers();
  // rel is the share of the category's access in hundredths of a percent: access 1 of 1 + 1 + 2
  // gives 2500, access 2 gives 5000.
  EXPECT_EQ(buildings[a].rel, 2500);
  EXPECT_EQ(buildings[c].rel, 5000);
  // Shares 15 x 25 % = 3, 3 and 15 x 50 % = 7; the leftover 2 goes to the first theatre.
  EXPECT_EQ(buildings[a].employees, 5);
  EXPECT_EQ(buildings[b].employees, 3);
  EXPECT_EQ(buildings[c].employees, 7);
  // Military buildings keep their shares of 2; the leftover is not handed out to them.
  EXPECT_EQ(buildings[t1].employees, 2);
  EXPECT_EQ(buildings[t2].employees, 2);
}

TEST_F(LaborCity, ShownUnemploymentClimbsFiveAWeekAndFallsAtOnce) {
  place(BUILDING_PREFECTURE, 1);
  city_record& city = city_records[1];
  // The prefecture needs 10, so 10 of 20 are idle: 50 percent, while the shown figure has only
  // climbed to 5.
  city.workforce = 20;
  runTick25();
  EXPECT_EQ(city.unemployment_percent, 50);
  EXPECT_EQ(city.unemployment_shown, 5);
  runTick25();
  EXPECT_EQ(city.unemployment_shown, 10);
  // Jumps close to the target: another step of 5 would give 52, past the real 50.
  city.unemployment_shown = 47;
  runTick25();
  EXPECT_EQ(city.unemployment_shown, 50); // less than 5 below: takes the percent
  city.workforce = 10;
  runTick25();
  EXPECT_EQ(city.unemployment_percent, 0);
  EXPECT_EQ(city.unemployment_shown, 0);
}

// The cooldown stands in for the message: posting one sets it to 6, so a cooldown still at 0 means
// nothing was posted.
TEST_F(LaborCity, ShortageMessageOnlyWhenAShortageBeginsAndTheCooldownAllows) {
  place(BUILDING_PREFECTURE, 1);
  city_record& city = city_records[1];
  scenario_active.start_year = 0;
  city.workforce = 4;
  runTick25();
  EXPECT_EQ(city.workers_needed, 6);
  EXPECT_EQ(message_cooldowns[MSG_COOLDOWN_LABOR_SHORTAGE], 6);
  // Cleared so that the cooldown cannot be what holds back the second message; only the shortage
  // already running can.
  message_cooldowns[MSG_COOLDOWN_LABOR_SHORTAGE] = 0;
  runTick25(); // still short: no new message
  EXPECT_EQ(message_cooldowns[MSG_COOLDOWN_LABOR_SHORTAGE], 0);
  // Ends the shortage, so that the next drop to 4 counts as a new one and only the year can stop
  // its message.
  city.workforce = 100;
  runTick25();
  city.workforce = 4;
  year = -1; // before the scenario's start year: no message
  runTick25();
  EXPECT_EQ(message_cooldowns[MSG_COOLDOWN_LABOR_SHORTAGE], 0);
}

// The market falls from 1 to 0 and stays there on the second pass, so access never goes negative;
// the tower keeps its 3.
TEST_F(LaborCity, AccessDecaysWeeklyExceptAtTowers) {
  int32_t tower = place(BUILDING_TOWER, 3);
  int32_t market = place(BUILDING_MARKET, 1);
  laborDecayAccess();
  laborDecayAccess();
  EXPECT_EQ(buildings[tower].acc, 3);
  EXPECT_EQ(buildings[market].acc, 0);
}

} // namespace
