// test_event.cpp: the scenario's events: the earthquake from its first crack through its branches,
// the gladiator revolt, the dated message, the random events on chosen random values, the demand
// and price changes, and their set-up at the start of a game.
#include <gtest/gtest.h>

#include "editor/ed.h"
#include "engine/util.h"
#include "map/map.h"
#include "sim/city_count.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "trade_fixture.h"

using namespace tradet;

namespace {

// Drives the scenario events by hand: a test writes the globals an event reads (year, month,
// scenario_active, random_7bit), calls the event function directly, then checks the state
// variables, the map and the posted messages. Scenario years are offsets from start_year, fixed
// here at 100, so an offset of 2 means year 102. The earthquake and the revolt both go from state
// 0 (waiting) through 1 (running) to 2 (over). Entries in posted keep the order of posting and
// hold the message and two arguments. A chosen random_7bit stays in force until the test assigns
// another, and several steps rely on that.
class Event : public ::testing::Test {
protected:
  void SetUp() override {
    tradeReset();
    scenario_active.start_year = 100;
    year = 100;
    month = 0;
  }
  static city_record& c() { return cityPlayed(); }
  // Both marks are needed: the bit is shared with plazas, so only rock together with the bit means
  // a crack. Plain rock therefore does not count as one.
  static int isCrack(int x, int y) {
    int32_t g = mapOffset(x, y);
    return (map_terrain[g] & TERRAIN_ROCK) && (map_bitfields[g] & MAP_BIT_PLAZA_OR_CRACK);
  }
  // An earthquake of severity 1 at (10, 10) due in year 102, month 7 (random value 5).
  static void quake() {
    scenario& s = scenario_active;
    s.earthquake_severity = 1;
    s.earthquake_year_offset = 2;
    s.earthquake_point = {10, 10};
    random_7bit = 5;
    // The severity, the year offset and the random value must be in place before this call,
    // because it derives the quake's month, step delay and step count from them. The values 5 and
    // 77 agree in their low three bits, and both give month 7.
    eventInitScenario();
    year = 102;
    month = 7;
  }
};

TEST_F(Event, TheStartDrawsTheMonthsAndTheCrackLengthFromOneRandomValue) {
  struct row {
    int32_t severity, v, delay, steps;
  };
  // One random value serves all four severities. Severity 0 leaves both delay and steps at 0; from
  // 1 to 3 the delay shrinks from 10 to 6 while the steps grow from 38 to 327, so a stronger quake
  // is both faster and longer.
  for (const row& r : {row{0, 77, 0, 0}, row{1, 77, 10, 38}, row{2, 77, 8, 113}, row{3, 77, 6, 327}}) {
    scenario_active.earthquake_severity = r.severity;
    scenario_active.gladiator_revolt_year_offset = 3;
    scenario_active.dated_event_year_offset = -1;
    random_7bit = r.v;
    eventInitScenario();
    EXPECT_EQ(quake_step_delay, r.delay) << r.severity;
    EXPECT_EQ(quake_max_steps, r.steps) << r.severity;
    EXPECT_EQ(quake_month, 7);
    // 100 + 3 = 103. The offset of -1 below works the same way and gives 99, a year before the
    // game starts.
    EXPECT_EQ(revolt_year, 103);
    EXPECT_EQ(revolt_month, 4);
    EXPECT_EQ(revolt_end_month, 7);
    EXPECT_EQ(dated_event_year, 99);
    EXPECT_EQ(dated_event_month, 6);
  }
  scenario_active.demand_change_year[4] = 2;
  scenario_active.price_change_year[19] = 1;
  // Fixed seeds make the months drawn below the same on each run.
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  eventInitDemandMonths();
  eventInitPriceMonths();
  for (int i = 0; i < SCN_CHANGES; i++) {
    // Only an entry that has a year gets a month. Index 4 is the one demand change with a year and
    // index 19 the one price change, so every other month must still be 0.
    EXPECT_EQ(scenario_active.demand_change_month[i] != 0, i == 4) << i;
    EXPECT_EQ(scenario_active.price_change_month[i] != 0, i == 19) << i;
  }
  EXPECT_GE(scenario_active.demand_change_month[4], 2);
  EXPECT_LE(scenario_active.demand_change_month[4], 9);
}

TEST_F(Event, AnEarthquakeCracksItsPointEvenOnRockThenBranchesOut) {
  quake();
  map_terrain[mapOffset(10, 10)] = TERRAIN_ROCK;
  month = 6;
  eventEarthquakeTick();
  EXPECT_EQ(quake_state, 0) << "waits for its month";
  month = 7;
  // The first due tick starts the quake and cracks the starting point at once, without waiting for
  // the step delay.
  eventEarthquakeTick();
  EXPECT_EQ(quake_state, 1);
  EXPECT_TRUE(isCrack(10, 10));
  ASSERT_EQ(postedCount(MESSAGE_EARTHQUAKE), 1);
  EXPECT_EQ(posted[0][2], mapOffset(10, 10));

  // Nine ticks wait, the tenth steps: r = 1 moves branch 1 east.
  random_7bit = 1;
  for (int t = 0; t < 9; t++)
    eventEarthquakeTick();
  EXPECT_FALSE(isCrack(11, 10));
  eventEarthquakeTick();
  // A severity 1 quake has a step delay of 10, so each further step in this test takes ten ticks.
  EXPECT_EQ(quake_steps, 1);
  EXPECT_TRUE(isCrack(11, 10));
  EXPECT_EQ(quake_branches[1].x, 11);
  // r = 2 moves branch 2 south, but water stops it for this step.
  map_terrain[mapOffset(10, 11)] = TERRAIN_WATER;
  random_7bit = 2;
  for (int t = 0; t < 10; t++)
    eventEarthquakeTick();
  // The branch keeps its old place when the tile ahead is refused, so a later step can lead it
  // elsewhere from (10, 10).
  EXPECT_EQ(quake_branches[2].y, 10);
  EXPECT_FALSE(isCrack(10, 11));
  // r = 14 moves branch 3 north.
  random_7bit = 14;
  for (int t = 0; t < 10; t++)
    eventEarthquakeTick();
  EXPECT_TRUE(isCrack(10, 9));
  // The step blocked by water counts too: three steps were used up, yet only two new tiles
  // cracked. A quake hemmed in by water therefore still comes to its end.
  EXPECT_EQ(quake_steps, 3);
}

TEST_F(Event, TheEarthquakeEndsAfterItsStepsAndNotInTheEditor) {
  quake();
  // The date is already due here, so editor mode alone is what holds the quake back.
  editor_mode = 1;
  eventEarthquakeTick();
  EXPECT_EQ(quake_state, 0);
  editor_mode = 0;
  eventEarthquakeTick();
  // Puts both counters one short of their limits, so the next tick ends the wait and also takes
  // the last step.
  quake_steps = quake_max_steps - 1;
  quake_ticks = quake_step_delay - 1;
  random_7bit = 6; // branch 0 east
  eventEarthquakeTick();
  EXPECT_EQ(quake_state, 2);
  EXPECT_TRUE(isCrack(11, 10)) << "the last step still cracks";
  // A wait far past the delay would allow another step if the quake were still running; state 2
  // has to stop it.
  quake_ticks = 100;
  random_7bit = 7;
  eventEarthquakeTick();
  EXPECT_FALSE(isCrack(12, 10));
}

TEST_F(Event, ACrackBurnsWhatStandsThereAndTakesItsTile) {
  int32_t prefecture = econt::econBuilding(BUILDING_PREFECTURE, 11, 10);
  int32_t market = econt::econBuilding(BUILDING_MARKET, 20, 20); // 2 x 2
  int32_t ruins_before = 0;
  eventEarthquakeCrack(11, 10);
  EXPECT_EQ(buildings[prefecture].alive, BUILDING_STATE_DELETED);
  EXPECT_EQ(map_building_id[mapOffset(11, 10)], 0);
  EXPECT_TRUE(isCrack(11, 10));
  eventEarthquakeCrack(21, 21);
  // The market's own record is turned into one of the ruins instead of being deleted like the
  // prefecture's, so its id stays in use.
  EXPECT_EQ(buildings[market].type, BUILDING_BURNING_RUIN);
  // Slots that are deleted or unused may still carry a type, so the state is checked as well. The
  // market covered 4 tiles and one of them cracked, which leaves 3 ruins.
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    ruins_before += buildings[id].type == BUILDING_BURNING_RUIN && buildings[id].alive != BUILDING_STATE_DELETED &&
                    buildings[id].alive != BUILDING_STATE_UNUSED;
  EXPECT_EQ(ruins_before, 3) << "the market's other tiles burn; the cracked one holds nothing";
  EXPECT_EQ(map_building_id[mapOffset(21, 21)], 0);
  // Branches are refused on rock and so cannot enter an existing crack, while eventEarthquakeCrack
  // itself does not ask, which is how the starting point can crack on rock.
  EXPECT_EQ(eventEarthquakeTileOk(21, 21), 0) << "a crack is rock";
  EXPECT_EQ(eventEarthquakeTileOk(5, 5), 1);
}

TEST_F(Event, ARevoltNeedsAWorkingGladiatorSchoolAndIsNotRetried) {
  scenario_active.gladiator_revolt_enabled = 1;
  revolt_year = 101;
  revolt_month = 4;
  revolt_end_month = 7;
  year = 101;
  month = 4;
  count_glad_pit_working = 0;
  eventGladiatorRevoltTick();
  // With no working school the revolt goes straight from 0 to 2 without a message. The school that
  // works in the next call, still in the due month, comes too late.
  EXPECT_EQ(revolt_state, 2);
  count_glad_pit_working = 1;
  eventGladiatorRevoltTick();
  EXPECT_EQ(revolt_state, 2);
  EXPECT_TRUE(posted.empty());

  // Back to waiting in the same month, now with a working school, to follow the normal course.
  revolt_state = 0;
  eventGladiatorRevoltTick();
  EXPECT_EQ(revolt_state, 1);
  EXPECT_EQ(postedCount(MESSAGE_GLADIATOR_REVOLT), 1);
  // Month 6 is still before revolt_end_month, so the revolt goes on; it ends in month 7 itself,
  // not after it.
  month = 6;
  eventGladiatorRevoltTick();
  EXPECT_EQ(revolt_state, 1);
  month = 7;
  eventGladiatorRevoltTick();
  EXPECT_EQ(revolt_state, 2);
  EXPECT_EQ(postedCount(MESSAGE_GLADIATOR_REVOLT_OVER), 1);
  // This count is a global, so it is put back to 0 to keep a working school from carrying over
  // into another test.
  count_glad_pit_working = 0;
}

TEST_F(Event, TheDatedMessageComesOnce) {
  scenario_active.dated_event_enabled = 1;
  dated_event_year = 100;
  dated_event_month = 3;
  dated_event_state = 0;
  month = 3;
  eventDatedTick();
  // The date still matches on this second call; only dated_event_state keeps the message from
  // being posted again.
  eventDatedTick();
  EXPECT_EQ(dated_event_state, 1);
  EXPECT_EQ(postedCount(MESSAGE_DATED_EVENT), 1);
}

TEST_F(Event, TheRandomEventTableHoldsSevenKinds) {
  // The table is indexed by the random value and holds the kind, counted from 1, so row k lists
  // the values of kind k + 1. Values 2, 60 and 99 give kind 1, for example.
  const std::vector<std::vector<int>> places = {
      {2, 60, 99}, {34, 92, 106}, {11, 21, 22, 51, 114}, {6, 75, 109, 117}, {40, 126}, {31, 64, 93, 100}, {38, 43, 49, 97, 116}};
  int named = 0;
  for (size_t k = 0; k < places.size(); k++)
    for (int v : places[k]) {
      EXPECT_EQ(random_event_table[v], k + 1) << v;
      named++;
    }
  int nonzero = 0;
  for (uint8_t kind : random_event_table)
    nonzero += kind != 0;
  // The rows name 26 values. Equal counts prove that no other value starts an event, which the
  // loop above could not show.
  EXPECT_EQ(nonzero, named);
}

TEST_F(Event, RandomEventsOnChosenRandomValues) {
  for (int32_t& enable : scenario_active.random_events)
    enable = 1;
  c().wages_rome = 30;
  c().population = 300;
  c().health = 90;
  c().land_trade_cities = 1;
  random_b_7bit = 6; // wages move by 3
  struct row {
    int32_t v;
    int32_t message;
  };
  // The wages go 30, 33, 30, 27 over the first draws. Value 0 has no event, 6 finds no open sea
  // trade city and 31 finds no mine, so these three post nothing.
  for (const row& r : {row{0, 0}, row{2, MESSAGE_WAGES_UP}, row{34, MESSAGE_WAGES_DOWN}, row{34, MESSAGE_WAGES_DOWN},
                       row{11, MESSAGE_LAND_TRADE_CUT}, row{6, 0}, row{40, MESSAGE_BAD_WATER}, row{31, 0}}) {
    posted.clear();
    random_7bit = r.v;
    eventRandom();
    // Has to stop the test on a mismatch, since posted[0] is read next and an empty list has no
    // first entry.
    ASSERT_EQ(posted.size(), r.message ? 1u : 0u) << r.v;
    if (r.message) {
      EXPECT_EQ(posted[0][0], r.message) << r.v;
    }
  }
  EXPECT_EQ(c().wages_rome, 27);
  EXPECT_EQ(c().land_trade_cut_weeks, 48);
  EXPECT_EQ(c().sea_trade_cut_weeks, 0) << "no open sea trade city";
  EXPECT_EQ(c().health, 40);

  // Bad water by the health it finds.
  for (auto hc : {std::pair{70, 30}, std::pair{60, 35}, std::pair{10, 0}}) {
    // The fall depends on the health found: 90 lost 50 above, 70 loses 40 and 60 loses 25. From 10
    // the health ends at 0, not below.
    c().health = hc.first;
    random_7bit = 126;
    eventRandom();
    EXPECT_EQ(c().health, hc.second) << hc.first;
  }
  // A kind whose enable is off does nothing, and no other kind is tried.
  scenario_active.random_events[RANDOM_ENABLE_WAGES_UP] = 0;
  posted.clear();
  random_7bit = 60;
  eventRandom();
  EXPECT_EQ(c().wages_rome, 27);
  EXPECT_TRUE(posted.empty());
  // Wages stay within 5..45 ends.
  scenario_active.random_events[RANDOM_ENABLE_WAGES_UP] = 1;
  c().wages_rome = 45;
  // random_7bit is still 60, the wages up event, and a move of 3 would give 48.
  eventRandom();
  EXPECT_EQ(c().wages_rome, 45);
  c().wages_rome = 5;
  random_7bit = 92;
  eventRandom();
  EXPECT_EQ(c().wages_rome, 5);
  // In the desert the land cut has its own message.
  scenario_active.climate = 2;
  posted.clear();
  random_7bit = 114;
  eventRandom();
  EXPECT_EQ(postedCount(MESSAGE_LAND_TRADE_CUT_DESERT), 1);
}

TEST_F(Event, AMineCollapsesAndAClayPitFloods) {
  for (int32_t& enable : scenario_active.random_events)
    enable = 1;
  // Two mines stand so that the test can tell one collapse from a collapse of all.
  int32_t first = econt::econBuilding(BUILDING_MINE, 10, 10);
  int32_t second = econt::econBuilding(BUILDING_MINE, 20, 10);
  random_7bit = 64;
  eventRandom();
  EXPECT_EQ(buildings[first].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(buildings[second].alive, BUILDING_STATE_IN_USE);
  ASSERT_EQ(postedCount(MESSAGE_MINE_COLLAPSE), 1);
  EXPECT_EQ(posted[0][2], mapOffset(10, 10));
  random_7bit = 38; // a clay pit flood with no clay pit: nothing
  eventRandom();
  EXPECT_EQ(posted.size(), 1u);
  int32_t pit = econt::econBuilding(BUILDING_CLAY, 30, 10);
  // The same value 38 as before now finds a pit, so only the new building makes the difference.
  eventRandom();
  EXPECT_EQ(buildings[pit].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(postedCount(MESSAGE_CLAY_PIT_FLOOD), 1);
}

TEST_F(Event, DemandChangesStepTheRouteLimits) {
  scenario& s = scenario_active;
  tradeCity(3, 5, {RESOURCE_WHEAT, RESOURCE_IRON}, {RESOURCE_WINE}, 15);
  route_limits[5][RESOURCE_WINE] = 25;
  route_limits[5][RESOURCE_IRON] = 0;
  struct change {
    int resource, rise;
  };
  // The entries apply in index order, which matters for iron: its fall at index 1 meets a limit of
  // 0, then its rise at index 3 lifts it to 15.
  const change changes[] = {{RESOURCE_WHEAT, 0}, {RESOURCE_IRON, 0}, {RESOURCE_WINE, 1}, {RESOURCE_IRON, 1}};
  for (int i = 0; i < 4; i++) {
    s.demand_change_year[i] = 1;
    s.demand_change_month[i] = 5;
    s.demand_change_route[i] = 5;
    s.demand_change_resource[i] = static_cast<uint8_t>(changes[i].resource);
    s.demand_change_rise[i] = static_cast<uint8_t>(changes[i].rise);
  }
  year = 101;
  month = 4;
  eventUpdateDemandChanges();
  EXPECT_EQ(route_limits[5][RESOURCE_WHEAT], 15) << "not yet";
  month = 5;
  eventUpdateDemandChanges();
  EXPECT_EQ(route_limits[5][RESOURCE_WHEAT], 0);
  EXPECT_EQ(route_limits[5][RESOURCE_IRON], 15) << "a fall at 0 does nothing, the rise then counts";
  EXPECT_EQ(route_limits[5][RESOURCE_WINE], 40);
  // Four entries give three messages, because the iron fall changed nothing.
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0], (std::array<int32_t, 3>{MESSAGE_DEMAND_ENDS, 3, RESOURCE_WHEAT}));
  EXPECT_EQ(posted[1], (std::array<int32_t, 3>{MESSAGE_DEMAND_RISES, 3, RESOURCE_WINE}));
  // On a closed route the limits change without a word; a rise stops at 40.
  empire_cities[3].is_open = 0;
  posted.clear();
  s.demand_change_resource[1] = RESOURCE_WINE;
  // Entries are not used up, so calling again in the same month applies them again. Wine now falls
  // from 40 to 25 and rises back to 40, while iron climbs from 15 to 25.
  eventUpdateDemandChanges();
  EXPECT_EQ(route_limits[5][RESOURCE_WINE], 40);
  EXPECT_EQ(route_limits[5][RESOURCE_IRON], 25);
  EXPECT_TRUE(posted.empty());
  s.demand_change_rise[2] = 0;
  eventUpdateDemandChanges();
  EXPECT_EQ(route_limits[5][RESOURCE_WINE], 15) << "two falls: 40, 25, 15";
}

TEST_F(Event, PriceChangesMoveBothPricesAndAFallStopsAtNothing) {
  scenario& s = scenario_active;
  // Fills slot i of the parallel price change arrays, each due in year 102, month 3.
  auto price = [&](int i, int r, int amount, int rise) {
    s.price_change_year[i] = 2;
    s.price_change_month[i] = 3;
    s.price_change_resource[i] = static_cast<uint8_t>(r);
    s.price_change_amount[i] = static_cast<uint8_t>(amount);
    s.price_change_rise[i] = static_cast<uint8_t>(rise);
  };
  price(0, RESOURCE_WHEAT, 30, 0);
  price(1, RESOURCE_WHEAT, 10, 0); // the export price is 0 by then: nothing
  price(2, RESOURCE_OIL, 15, 1);
  price(3, RESOURCE_MARBLE, 40, 0);
  year = 102;
  month = 3;
  eventUpdatePriceChanges();
  EXPECT_EQ(trade_prices[RESOURCE_WHEAT].import_price, 2);
  EXPECT_EQ(trade_prices[RESOURCE_WHEAT].export_price, 0);
  EXPECT_EQ(trade_prices[RESOURCE_OIL].import_price, 195);
  EXPECT_EQ(trade_prices[RESOURCE_OIL].export_price, 155);
  EXPECT_EQ(trade_prices[RESOURCE_MARBLE].import_price, 160);
  EXPECT_EQ(trade_prices[RESOURCE_MARBLE].export_price, 100);
  // The second wheat fall posts nothing. The first argument of a price message is the amount,
  // where a demand message has the city.
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0], (std::array<int32_t, 3>{MESSAGE_PRICE_FALLS, 30, RESOURCE_WHEAT}));
  EXPECT_EQ(posted[1], (std::array<int32_t, 3>{MESSAGE_PRICE_RISES, 15, RESOURCE_OIL}));
}

} // namespace
