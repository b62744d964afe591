// test_mil_battle.cpp: distant battles: the start on a long enough empire route, both armies'
// march, the outcome on arrival by strength and by the legions' distance, the losses by the
// margin, the legions' return, the lost city and its recapture; route numbering and the battle
// city.
#include <gtest/gtest.h>

#include "mil_fixture.h"
#include "sim/emp.h"

namespace {

using namespace qzt;

// These tests move the calendar by hand: endMonth sets year and month and runs the monthly battle
// job, then the counters in the city record and the posted messages are read. SetUp is also called
// inside tests, to begin again from the same state.
class Battles : public ::testing::Test {
protected:
  void SetUp() override {
    milFixtureReset(40);
    scenario& s = scenario_active;
    s.start_year = 100;
    s.army_route_length = 6;
    s.enemy_route_length = 8;
    s.invasion_type[0] = INVASION_TYPE_DISTANT_BATTLE;
    // Counted from start_year: 1 with month 3 means year 101, month 3, which endMonth reaches at k
    // = 15 (15 / 12 = 1, 15 % 12 = 3).
    s.invasion_year[0] = 1;
    s.invasion_month[0] = 3;
    s.invasion_amount[0] = 30;
    empire_cities[2].in_use = 1;
    // The battle city has kind 5 while it is held; a defeat turns it to 4 and the recapture back
    // to 5.
    empire_cities[2].city_kind = 5;
    city_record& c = cityPlayed();
    c.battle_city = 2;
    c.rating_favour = 50;
    c.exit_grid_offset = static_cast<int16_t>(mapOffset(39, 20));
  }

  // Ends month k of the game (k = 1 is the first month end).
  static void endMonth(int k) {
    year = 100 + k / 12;
    month = k % 12;
    milDistantBattleMonthly();
  }

  // A legion marked for service with n trained legionaries resting at its fort.
  static int32_t serviceLegion(int n) {
    int32_t id = milLegion(FIGURE_FORT_LEGIONARY, 10, 10);
    formations[id].trained = 1;
    formations[id].empire_service = 1;
    std::vector<int32_t> ids = milSoldiers(id, n, FIGURE_ACTION_SOLDIER_AT_FORT);
    for (int32_t s : ids)
      figures[s].seeking_slot = 1;
    // Member lists and counts come from the figures, so they are recounted once the soldiers
    // exist, and again in the tests after losses.
    formRecountAll();
    return id;
  }
};

TEST_F(Battles, AWonBattleBringsFavourAnArchAndTheLegionsHome) {
  int32_t legion = serviceLegion(16); // 48 against 30
  const city_record& c = cityPlayed();
  for (int k = 1; k <= 14; k++)
    endMonth(k);
  EXPECT_EQ(c.battle_enemy_months, 0);
  endMonth(15); // year 101, month 3: the enemy sets out with 24 months to go, one of them gone
  EXPECT_EQ(postedTypes(), (std::vector<int32_t>{30}));
  EXPECT_EQ(c.battle_enemy_months, 23);
  EXPECT_EQ(c.battle_enemy_strength, 30);
  EXPECT_EQ(c.battle_enemy_step, 1);
  formLegionsDepartForBattle();
  EXPECT_EQ(c.battle_army_months, 6);
  std::vector<int> enemy_steps, army_months;
  // 22 month ends take the enemy from 23 months to 1, so index i holds the values with 22 - i
  // months left: 8 at index 14, 7 at index 15. From there the step is 9 minus the months left.
  for (int k = 16; k <= 37; k++) {
    endMonth(k);
    enemy_steps.push_back(c.battle_enemy_step);
    army_months.push_back(c.battle_army_months);
  }
  // The enemy sets off 8 steps before its arrival; the legions march a month a step and wait
  // the last month before the city.
  EXPECT_EQ(enemy_steps[14], 1) << "8 months left";
  EXPECT_EQ(enemy_steps[15], 2);
  EXPECT_EQ(enemy_steps.back(), 8);
  EXPECT_EQ(army_months[0], 5);
  EXPECT_EQ(army_months[4], 1);
  EXPECT_EQ(army_months.back(), 1);
  EXPECT_EQ(c.battle_army_step, 6) << "drawn at the end of its route";
  // The last month runs out and the battle is settled in the same call: (48 - 30) / 48 is 37.5 %,
  // cut to 37, which falls in the band from 25 to 50 and costs 4 of 16 soldiers.
  endMonth(38);
  EXPECT_EQ(postedTypes().back(), 87);
  EXPECT_EQ(c.rating_favour, 75);
  EXPECT_EQ(c.battles_won, 1) << "one more triumphal arch";
  EXPECT_EQ(c.battle_enemy_months, 0);
  EXPECT_EQ(c.battle_army_months, 0);
  EXPECT_EQ(c.battle_return_months, 6);
  EXPECT_EQ(c.battle_recapture_months, 0);
  EXPECT_EQ(empire_cities[2].city_kind, 5);
  formRecountAll();
  EXPECT_EQ(formations[legion].member_count, 12) << "a margin of 37 % costs a quarter";
  EXPECT_EQ(formations[legion].morale, 0) << "and 75 morale, down from 50";
  for (int k = 39; k <= 43; k++)
    endMonth(k);
  EXPECT_EQ(c.battle_army_step, 1);
  EXPECT_EQ(formations[legion].at_distant_battle, 1);
  endMonth(44);
  EXPECT_EQ(mil_messages.back(), (posted_message{89, 0, mapOffset(39, 20)}));
  EXPECT_EQ(c.battle_army_step, 0);
  EXPECT_EQ(formations[legion].at_distant_battle, 0);
  EXPECT_EQ(figures[formations[legion].members[0]].action, FIGURE_ACTION_SOLDIER_RETURNING);
}

// Each case starts one month before the enemy arrives, so a single month end settles it. From 50,
// favour changes by -50 with no legions, -25 when late, -10 when beaten and +25 when won.
TEST_F(Battles, TheOutcomeOnArrivalByTheLegionsDistanceAndStrength) {
  struct Case {
    const char* name;
    int army_months, army_strength;
    int message, favour, city_lost;
  };
  const Case cases[] = {
      {"no legions sent", 0, 0, 84, 0, 1},
      {"three months away: too late", 3, 50, 85, 25, 1},
      {"two months away: they fight", 2, 50, 87, 75, 0},
      {"one month away and weaker", 1, 20, 86, 40, 1},
      {"equal strength wins", 1, 30, 87, 75, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    city_record& city = cityPlayed();
    city.battle_enemy_months = 1;
    city.battle_enemy_strength = 30;
    city.battle_army_months = static_cast<uint8_t>(c.army_months);
    city.battle_army_strength = static_cast<uint8_t>(c.army_strength);
    city.battle_army_step = 4;
    endMonth(1);
    EXPECT_EQ(postedTypes(), (std::vector<int32_t>{c.message}));
    EXPECT_EQ(city.rating_favour, c.favour) << "from 50, within 0..100";
    EXPECT_EQ(empire_cities[2].city_kind, c.city_lost ? 4 : 5);
    EXPECT_EQ(city.battle_recapture_months, c.city_lost ? 24 : 0);
    // Legions that came too late march home like winners, one month for each step they had gone;
    // beaten ones have nobody left to return, so their step goes to 0.
    EXPECT_EQ(city.battle_return_months, c.message == 85 || c.message == 87 ? 4 : 0) << "they turn back from step 4";
    EXPECT_EQ(city.battle_army_step, c.message == 86 ? 0 : 4);
  }
}

TEST_F(Battles, LossesFollowTheMargin) {
  struct Case {
    int army, enemy, lost;
  };
  // Sixteen soldiers away: 70 % below a margin of 10, 50 % below 25, 25 % below 50, 15 % below
  // 75, 10 % below 100, 5 % at 100, all of them when the army is weaker.
  const Case cases[] = {{100, 95, 11}, {100, 80, 8}, {100, 60, 4}, {100, 30, 2},
                        {100, 1, 1},   {100, 0, 0},  {99, 100, 16}, {0, 0, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.army) + " against " + std::to_string(c.enemy));
    SetUp();
    int32_t legion = serviceLegion(16);
    // The departure comes first so that the soldiers are away and can be lost; the strengths of
    // the case are then written over.
    formLegionsDepartForBattle();
    city_record& city = cityPlayed();
    city.battle_army_strength = static_cast<uint8_t>(c.army);
    city.battle_enemy_strength = static_cast<uint8_t>(c.enemy);
    // Losses are cut to whole soldiers: 70 % of 16 is 11.2, so 11; 10 % is 1.6, so 1; 5 % is 0.8,
    // so none. With 0 against 0 the margin counts as 0: a win that costs 11.
    EXPECT_EQ(milResolveDistantBattle(), c.army >= c.enemy ? 1 : 0);
    formRecountAll();
    EXPECT_EQ(formations[legion].member_count, 16 - c.lost);
  }
}

TEST_F(Battles, ALostCityIsRecapturedAfter24Months) {
  for (int k = 1; k <= 38; k++)
    endMonth(k);
  EXPECT_EQ(postedTypes(), (std::vector<int32_t>{30, 84}));
  EXPECT_EQ(empire_cities[2].city_kind, 4);
  EXPECT_EQ(cityPlayed().rating_favour, 0);
  // The battle was lost at month 38 and the recapture counter starts at 24, so the city returns at
  // 38 + 24 = 62 and month 61 must still show it lost.
  for (int k = 39; k <= 61; k++)
    endMonth(k);
  EXPECT_EQ(empire_cities[2].city_kind, 4);
  endMonth(62);
  EXPECT_EQ(postedTypes().back(), 90);
  EXPECT_EQ(empire_cities[2].city_kind, 5);
}

TEST_F(Battles, ShortRoutesAndBattlesUnderWayStartNoBattle) {
  scenario_active.enemy_route_length = 4;
  for (int k = 1; k <= 20; k++)
    endMonth(k);
  EXPECT_TRUE(mil_messages.empty()) << "a route of 4 steps or fewer never starts one";
  SetUp();
  scenario_active.invasion_type[1] = INVASION_TYPE_DISTANT_BATTLE;
  scenario_active.invasion_year[1] = 1;
  scenario_active.invasion_month[1] = 3;
  scenario_active.invasion_amount[1] = 99;
  // Going straight to month 15 is enough, since the start depends on the date and not on the
  // months before it. The first entry in the list wins, with 30 rather than 99.
  endMonth(15);
  EXPECT_EQ(postedTypes(), (std::vector<int32_t>{30})) << "two entries in one month: one battle";
  EXPECT_EQ(cityPlayed().battle_enemy_strength, 30);
  editor_mode = 1;
  endMonth(16);
  EXPECT_EQ(cityPlayed().battle_enemy_months, 23) << "nothing moves in the editor";
  editor_mode = 0;
}

TEST_F(Battles, RoutesAreNumberedAndTheBattleCityFound) {
  std::memset(empire_objects, 0, sizeof(empire_objects));
  auto object = [](int i, int kind, int in_use) {
    empire_objects[i].kind = static_cast<uint8_t>(kind);
    empire_objects[i].in_use = static_cast<uint8_t>(in_use);
  };
  for (int i : {3, 7, 9})
    object(i, 6, 1);
  object(5, 7, 1);
  object(8, 6, 0);
  // Kind 6 is the Roman route, kind 7 the enemy's. Numbers follow slot order and skip unused
  // objects, so slot 9 gets 3 despite slot 8. The argument picks the scenario that receives the
  // length: 1 the active one, 0 the edited one.
  milNumberRomanRoute(1);
  milNumberEnemyRoute(0);
  EXPECT_EQ(empire_objects[3].path_step, 1);
  EXPECT_EQ(empire_objects[9].path_step, 3);
  EXPECT_EQ(empire_objects[8].path_step, 0);
  EXPECT_EQ(scenario_active.army_route_length, 3);
  EXPECT_EQ(scenario_edit.enemy_route_length, 1);
  EXPECT_EQ(scenario_active.enemy_route_length, 8) << "the active copy keeps its value";
  object(12, 1, 1);
  empire_objects[12].city_kind = 5;
  // The city is found by kind 1, city kind 5 and being in use. SetUp left battle_city at 2, so
  // both 12 and the 0 for no match must be written here.
  milFindBattleCity();
  EXPECT_EQ(cityPlayed().battle_city, 12);
  empire_objects[12].in_use = 0;
  milFindBattleCity();
  EXPECT_EQ(cityPlayed().battle_city, 0);
}

} // namespace
