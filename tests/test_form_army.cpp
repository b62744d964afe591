// test_form_army.cpp: the invading armies: the danger map of the legions, the choice of target
// building, the lead's gathering and the phase cycle of attack, hold and gather, the march on a
// legion nearby, chases after missile fire, retreat, the weak defence, the war god's blessing and
// the natives' target; an army through the ticks attacking a granary and then breaking.
#include <gtest/gtest.h>

#include "mil_fixture.h"

namespace {

using namespace qzt;

class Armies : public ::testing::Test {
protected:
  void SetUp() override { milFixtureReset(40); }

  // What an army formation moves to in one update: hold, or a goal.
  struct Goal {
    int x, y;
    bool operator==(const Goal&) const = default;
  };
  static Goal goal(int32_t id) { return {formations[id].goal_x, formations[id].goal_y}; }
};

TEST_F(Armies, TheDangerMapSumsTheLegionsSquaresAndTheirSoldiers) {
  int32_t big = milLegion(FIGURE_FORT_LEGIONARY, 17, 21); // its point is (20, 20)
  milSoldiers(big, 16, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  int32_t small = milLegion(FIGURE_FORT_JAVELIN, 2, 4); // its point is (5, 3)
  milSoldiers(small, 4, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  formUpdateDanger();
  auto danger = [](int x, int y) { return static_cast<int>(map_danger[mapOffset(x, y)]); };
  // Sixteen members: squares of radius 7 down to 2; the soldiers' own tile gets 2 in each.
  EXPECT_EQ(danger(20, 20), 6 + 6 * 2);
  EXPECT_EQ(danger(22, 20), 6) << "two off: inside all six squares";
  EXPECT_EQ(danger(25, 20), 3);
  EXPECT_EQ(danger(27, 27), 1);
  EXPECT_EQ(danger(28, 20), 0);
  // Four members: radius 7 and 6, clipped at the map's edge.
  EXPECT_EQ(danger(5, 3), 2 + 2 * 2);
  EXPECT_EQ(danger(0, 0), 2);
  EXPECT_EQ(danger(12, 3), 1);
  EXPECT_EQ(danger(13, 3), 0);
  // The peak among the tiles a land flood reached.
  routeFloodLand(30, 20, -2, -2, 100000, 300);
  EXPECT_EQ(formFindDangerPeak(30, 20, 16), 1);
  EXPECT_EQ(map_query_x, 20);
  EXPECT_EQ(map_query_y, 20);
  EXPECT_EQ(formFindDangerPeak(39, 39, 5), 0);
}

TEST_F(Armies, TargetsByListRankThenDistanceOutOfLegionDanger) {
  figRoad(2, 30, 37, 30);
  int32_t farm = figBuilding(BUILDING_WHEAT_FARM, 3, 31);
  int32_t market = figBuilding(BUILDING_MARKET, 10, 31);
  int32_t far_granary = figBuilding(BUILDING_GRANARY, 33, 31);
  int32_t near_granary = figBuilding(BUILDING_GRANARY, 20, 31);
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 2, 15, 20);
  formations[army].attack_list = 0;
  formArmyChooseTarget(army);
  EXPECT_EQ(formations[army].goal_building, near_granary) << "granaries first, the nearer of two";
  EXPECT_EQ(formations[army].goal_x, 20);
  map_danger[buildings[near_granary].grid_offset] = 1;
  formArmyChooseTarget(army);
  EXPECT_EQ(formations[army].goal_building, far_granary) << "never a building under legion danger";
  map_danger[buildings[far_granary].grid_offset] = 1;
  formArmyChooseTarget(army);
  EXPECT_EQ(formations[army].goal_building, market);
  // A list with nothing standing falls back on the general list (farm before market there).
  formations[army].attack_list = 3;
  formArmyChooseTarget(army);
  EXPECT_EQ(formations[army].goal_building, market);
  buildings[market].alive = BUILDING_STATE_DELETED;
  formArmyChooseTarget(army);
  EXPECT_EQ(formations[army].goal_building, farm);
  // Nothing at all: the goal stays.
  buildings[farm].alive = BUILDING_STATE_DELETED;
  formations[army].goal_x = 7;
  map_danger[buildings[near_granary].grid_offset] = 0;
  buildings[near_granary].alive = buildings[far_granary].alive = BUILDING_STATE_DELETED;
  formArmyChooseTarget(army);
  EXPECT_EQ(formations[army].goal_x, 7);
}

TEST_F(Armies, AnArmyGathersAtItsLeadThenAttacksHoldsAndGathersInTurn) {
  milFixtureReset(80);
  int32_t granary = figBuilding(BUILDING_GRANARY, 40, 19);
  // A legion strong enough that the defence is not weak, too far off to matter (m = 0).
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 67, 71);
  milSoldiers(legion, 16, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  int32_t lead = milArmy(FIGURE_ENEMY_WARRIOR, 4, 10, 19, LAYOUT_LINE_X, 2);
  int32_t second = milArmy(FIGURE_ENEMY_WARRIOR, 4, 10, 19, LAYOUT_LINE_X, 2);
  formations[lead].attack_list = formations[second].attack_list = 0;
  std::vector<Goal> goals, seconds;
  std::vector<int> phase;
  for (int u = 1; u <= 50; u++) {
    formRecountAll();
    formArmyUpdate();
    goals.push_back(goal(lead));
    seconds.push_back(goal(second));
    phase.push_back(formations[lead].hold_timer * 100 + formations[lead].gather_timer * 10 + formations[lead].attack_timer);
  }
  EXPECT_EQ(army_tracking.lead_formation[2], lead);
  EXPECT_EQ(army_tracking.target_building[2], granary);
  // The path point toward the granary, 20 flood steps from the lead.
  EXPECT_EQ(army_tracking.target_x[2], 29);
  EXPECT_EQ(army_tracking.target_y[2], 19);
  EXPECT_EQ(formations[second].army_index, 1);
  // 31 updates of gathering around the lead's point.
  for (int u = 0; u < 31; u++)
    EXPECT_EQ(goals[u], (Goal{10, 19})) << "update " << u + 1;
  // Then, with no legion about (m = 0): attack 4 updates, hold 1, gather 1, attack 12.
  EXPECT_EQ(goals[31], (Goal{29, 19}));
  EXPECT_EQ(phase[31], 3);
  EXPECT_EQ(phase[33], 1);
  EXPECT_EQ(phase[34], 100) << "update 35: the attack is over, hold";
  EXPECT_EQ(goals[34], (Goal{10, 19})) << "holding where it stands";
  EXPECT_EQ(phase[35], 10) << "the hold is over: gather";
  EXPECT_EQ(phase[36], 12) << "the gathering is over: attack for 12";
  EXPECT_EQ(goals[36], (Goal{29, 19}));
  EXPECT_EQ(phase[47], 1);
  EXPECT_EQ(phase[48], 100);
  // The second formation stands 6 west of the lead, and of the target in attack (the wide
  // pattern of a lead in layout 1).
  EXPECT_EQ(seconds[9], (Goal{4, 19}));
  EXPECT_EQ(seconds[36], (Goal{23, 19}));
  EXPECT_EQ(seconds[49], (Goal{10, 19})) << "holding";
  // A regroup leaves every soldier waiting for orders.
  for (int16_t m : formations[lead].members) {
    if (m) {
      EXPECT_EQ(figures[m].action, FIGURE_ACTION_ENEMY_WAITING);
    }
  }
}

TEST_F(Armies, APlaceBeyondTheMapsEdgeIsLookedForAtTheEdge) {
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 30, 36);
  milSoldiers(legion, 16, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  milArmy(FIGURE_ENEMY_WARRIOR, 4, 2, 19, LAYOUT_LINE_X, 2);
  int32_t second = milArmy(FIGURE_ENEMY_WARRIOR, 4, 2, 19, LAYOUT_LINE_X, 2);
  formRecountAll();
  formArmyUpdate();
  // 6 west of x = 2 lies off the map: the nearest spot from (0, 19) where the four fit.
  EXPECT_EQ(goal(second), (Goal{1, 18}));
}

TEST_F(Armies, ALegionNearTheLeadDrawsTheArmyAndOneFartherSlowsIt) {
  figBuilding(BUILDING_GRANARY, 34, 30);
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 17, 11); // point (20, 10)
  milSoldiers(legion, 8, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 20, 8, 10, LAYOUT_TRIBE, 0);
  formations[army].attack_list = 0;
  formations[army].herd_timer = 40;
  army_update_count = 4; // the danger map is rebuilt in the first update
  formRecountAll();
  formArmyUpdate();
  EXPECT_EQ(army_tracking.target_building[0], 0);
  EXPECT_EQ(army_tracking.target_x[0], 20) << "the legion's peak is the target";
  EXPECT_EQ(army_tracking.target_y[0], 10);
  EXPECT_EQ(army_tracking.defence_weak[0], 0);
  EXPECT_EQ(formations[army].hold_timer, 2) << "m = 1: holds of 2 updates for the lead of a tribe";
  EXPECT_EQ(goal(army), (Goal{8, 10}));
  formArmyUpdate();
  formArmyUpdate();
  EXPECT_EQ(formations[army].gather_timer, 2) << "then gathers for 2";
  // Twenty warriors against eight legionaries (strength 12) are not yet twice as strong; once the
  // legion's strength falls below 10 the defence is weak from then on, and the army goes for
  // its buildings without pause.
  formations[army].hold_timer = 2;
  formRecountAll();
  legion_strength = 9;
  formArmyUpdate();
  EXPECT_EQ(army_tracking.defence_weak[0], 1);
  EXPECT_NE(army_tracking.target_building[0], 0);
  EXPECT_EQ(formations[army].hold_timer, 2) << "no phases: it attacks";
  EXPECT_NE(goal(army), (Goal{8, 10}));
}

TEST_F(Armies, UnderFireAnArmyChasesItsShootersAndShootingItHolds) {
  int32_t legion = milLegion(FIGURE_FORT_JAVELIN, 27, 31); // point (30, 30)
  milSoldiers(legion, 4, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 3, 5, 5);
  formations[army].herd_timer = 40;
  formations[army].shot_timer = 3;
  formations[army].shot_by = static_cast<int16_t>(legion);
  cityPlayed().soldiers_in_city = 4;
  formRecountAll();
  formUpdateLegionCount();
  formArmyUpdate();
  EXPECT_EQ(goal(army), (Goal{30, 30})) << "after the legion that shot at it";
  EXPECT_EQ(formations[army].shot_timer, 2);
  formations[army].fired_timer = 3;
  formArmyUpdate();
  EXPECT_EQ(goal(army), (Goal{5, 5})) << "its own shooters at work: it holds";
  // With no soldier of the city on the map the timers stop at once.
  cityPlayed().soldiers_in_city = 0;
  formArmyUpdate();
  EXPECT_EQ(formations[army].fired_timer, 0);
  EXPECT_EQ(formations[army].shot_timer, 0);
}

TEST_F(Armies, ABrokenArmyRetreatsForTheRestOfItsLife) {
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 3, 5, 5);
  int32_t fighting = formations[army].members[2];
  figures[fighting].action = FIGURE_ACTION_FIGHTING;
  formations[army].wavering = 1;
  formArmyUpdate();
  EXPECT_EQ(figures[formations[army].members[0]].action, FIGURE_ACTION_RETREATING);
  EXPECT_EQ(figures[fighting].action, FIGURE_ACTION_FIGHTING) << "a fight is fought out";
  figures[fighting].action = FIGURE_ACTION_ENEMY_WAITING;
  formArmyUpdate();
  EXPECT_EQ(figures[fighting].action, FIGURE_ACTION_RETREATING);
  EXPECT_EQ(formations[army].army_index, 0) << "a broken formation takes no part in its invasion";
}

TEST_F(Armies, TheWarGodsBlessingStrikesDownInvadersInIdOrder) {
  figRoad(2, 20, 37, 20);
  figBuilding(BUILDING_GRANARY, 30, 21);
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 5, 8, 8);
  int32_t rebel = milFigure(FIGURE_REBEL_GLADIATOR, 9, 9, FIGURE_ACTION_NATIVE_WAITING);
  formations[army].herd_timer = 32;
  cityPlayed().enemies_to_remove = 3;
  formRecountAll();
  formArmyUpdate();
  int dying = 0;
  for (int k = 0; k < 5; k++)
    dying += figures[formations[army].members[k]].action == FIGURE_ACTION_DYING;
  EXPECT_EQ(dying, 3);
  EXPECT_EQ(figures[formations[army].members[0]].action, FIGURE_ACTION_DYING);
  EXPECT_EQ(figures[rebel].action, FIGURE_ACTION_NATIVE_WAITING) << "rebels are not struck";
  EXPECT_EQ(cityPlayed().enemies_to_remove, 0);
  ASSERT_EQ(mil_messages.size(), 1u);
  EXPECT_EQ(mil_messages[0], (posted_message{105, 0, mapOffset(8, 8)}));
}

TEST_F(Armies, WithNoArmyLeftTheDefenceIsStrongAgainAndTheNativesAim) {
  figRoad(2, 20, 37, 20);
  figBuilding(BUILDING_FORT, 6, 21); // natives never attack forts
  int32_t near = figBuilding(BUILDING_PREFECTURE, 12, 21);
  figBuilding(BUILDING_PREFECTURE, 25, 21);
  cityPlayed().native_meeting_x = 5;
  cityPlayed().native_meeting_y = 21;
  army_tracking.defence_weak[4] = 1;
  formRecountAll();
  formArmyUpdate();
  EXPECT_EQ(army_tracking.defence_weak[4], 0);
  EXPECT_EQ(formations[0].goal_building, near);
  EXPECT_EQ(formations[0].goal_x, 12);
}

TEST_F(Armies, AnArmyThroughTheTicksAttacksAGranaryAndBreaksAndLeaves) {
  figRoad(2, 20, 37, 20);
  figEntryExit(2, 20, 37, 20);
  int32_t granary = figBuilding(BUILDING_GRANARY, 20, 21);
  scenario_active.invasion_points.x[0] = 0;
  scenario_active.invasion_points.y[0] = 10;
  ASSERT_EQ(milInvasionStart(0, 6, 0, 0, 0), mapOffset(0, 10));
  int32_t army = 10;
  int hit_at = -1;
  for (int t = 0; t < 50 * 50 && hit_at < 0; t++) {
    figRunTicks(1);
    for (int y = 21; y < 24; y++)
      for (int x = 20; x < 23; x++)
        if (map_hits[mapOffset(x, y)] > 0 && hit_at < 0)
          hit_at = t;
  }
  ASSERT_GE(hit_at, 0) << "the warriors reach the granary and strike it";
  EXPECT_GT(hit_at, 32 * 25) << "after the gathering of 32 updates";
  EXPECT_EQ(formations[army].goal_building, granary);
  // The granary falls to their blows (the hits that destroy a tile are the hazards' affair);
  // broken, they walk back to where they came in and are gone.
  mapRemoveBuildingToRubble(granary, 20, 21, 3, 3);
  buildings[granary].alive = BUILDING_STATE_RUBBLE;
  routeBuildLandGrid();
  formations[army].morale = 5;
  figRunTicks(50);
  EXPECT_GT(formations[army].routed, 0);
  for (int16_t m : formations[army].members) {
    if (m) {
      EXPECT_EQ(figures[m].action, FIGURE_ACTION_RETREATING);
    }
  }
  figRunTicks(50 * 8);
  EXPECT_EQ(figCount(FIGURE_ENEMY_WARRIOR), 0);
  EXPECT_EQ(formations[army].in_use, 0) << "the recount frees an army without members";
  EXPECT_EQ(army_formations_alive, 0);
}

} // namespace
