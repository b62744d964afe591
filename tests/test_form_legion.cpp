// test_form_legion.cpp: legions: a fort raising its legion from the barracks through the ticks,
// the barracks' choice of legion, training at the academy, move and return orders with morale,
// attack mode, the war god's wrath and the legions sent to and hit at a distant battle.
#include <gtest/gtest.h>

#include "mil_fixture.h"

namespace {

using namespace qzt;

// Each test builds its legions on a freshly reset map, gives one order or runs one pass, and reads
// the outcome from the formation records and their soldiers' actions. Recruiting takes two steps:
// formUpdateRecruitNeed sets a legion's recruit_type, and formRecruitSoldier then picks among the
// legions that have one. Member counts are refreshed by formRecountAll, so tests that change
// soldiers directly or by battle losses call it before they read the counts. Orders take effect on
// the records at once, while the soldiers need figure ticks to walk.
class Legions : public ::testing::Test {
protected:
  void SetUp() override { milFixtureReset(40); }

  // A barracks of records only at (x, y) with weapons; the barracks' road tile is (x, y).
  static int32_t barracksAt(int x, int y, int weapons) {
    int32_t id = bldCreate(1, BUILDING_BARRACKS, x, y);
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].goods = static_cast<int16_t>(weapons);
    // The recruit starts at the tile held in these globals, so they must still hold the barracks'
    // road tile when formRecruitSoldier is called.
    map_query_x = x;
    map_query_y = y;
    return id;
  }
};

TEST_F(Legions, AFortRaisesItsLegionFromTheBarracks) {
  figRoad(2, 20, 37, 20);
  figEntryExit(2, 20, 37, 20);
  conBuild(BUILDING_FORT_JAVELIN, 10, 13);
  int32_t fort = map_building_id[mapOffset(10, 13)];
  ASSERT_TRUE(bldIdValid(fort));
  ASSERT_EQ(buildings[fort].type, BUILDING_FORT);
  int32_t legion = buildings[fort].formation_id;
  ASSERT_EQ(legion, 1);
  int32_t barracks = figBuilding(BUILDING_BARRACKS, 24, 21);
  std::vector<int> arrivals; // tick each soldier was created
  int first_at_fort = -1;
  // The run is longer than the legion needs: the sixteenth soldier comes at tick 431 + 15 * 450 =
  // 7181, and a seventeenth would come at 7631, still inside the loop. The count of 16 therefore
  // also shows that recruiting stops.
  for (int t = 0; t < 8000; t++) {
    int before = figCount(FIGURE_FORT_JAVELIN);
    figRunTicks(1);
    if (figCount(FIGURE_FORT_JAVELIN) > before)
      arrivals.push_back(t);
    if (first_at_fort < 0)
      for (int32_t id = 1; id < FIGURE_COUNT; id++)
        if (figures[id].type == FIGURE_FORT_JAVELIN && figures[id].action == FIGURE_ACTION_SOLDIER_AT_FORT)
          first_at_fort = t;
  }
  // A soldier every ninth weekly pass of a fully staffed barracks, from the pass of week 8.
  ASSERT_EQ(arrivals.size(), 16u) << "a legion takes 16";
  // A week is 50 ticks and the pass falls on tick 31 of it, so the first soldier comes at 8 * 50 +
  // 31 = 431, the second nine weeks later at 881.
  for (size_t i = 0; i < arrivals.size(); i++)
    EXPECT_EQ(arrivals[i], 8 * 50 + 31 + static_cast<int>(i) * 9 * 50) << "soldier " << i;
  EXPECT_GT(first_at_fort, arrivals[0]);
  EXPECT_LT(first_at_fort, arrivals[1]);
  const formation& f = formations[legion];
  EXPECT_EQ(f.member_count, 16);
  EXPECT_EQ(f.at_fort, 1);
  EXPECT_EQ(f.recruit_type, 0) << "a full legion needs no one";
  // The legion's home point lies 3 tiles right of the fort's origin and 1 above it: (10, 13) gives
  // (13, 12). Forts made by milLegion follow the same rule, hence the (13, 9) of the later tests.
  EXPECT_EQ(f.home_x, 13);
  EXPECT_EQ(f.home_y, 12);
  for (int k = 0; k < FORMATION_MEMBERS; k++) {
    // The index in members is also the place in the layout, so soldier k must stand on offset k
    // from the home point.
    const figure& s = figures[f.members[k]];
    SCOPED_TRACE("place " + std::to_string(k));
    EXPECT_EQ(s.action, FIGURE_ACTION_SOLDIER_AT_FORT);
    EXPECT_EQ(s.x, 13 + formation_layouts[LAYOUT_AT_FORT][k][0]);
    EXPECT_EQ(s.y, 12 + formation_layouts[LAYOUT_AT_FORT][k][1]);
    EXPECT_EQ(s.image, fixtureGroup(202) + s.last_direction + 8 * 0) << "standing, frame 0";
  }
  const figure& standard = figures[f.standard];
  EXPECT_EQ(standard.x, 13);
  EXPECT_EQ(standard.y, 12);
  // The flag drops one image for every 5 points of morale lost: morale 100 gives image 0 of the
  // group, 60 gives 8 and 0 gives 20. The division drops the remainder.
  EXPECT_EQ(standard.image, fixtureGroup(241) + 20 - f.morale / 5);
  EXPECT_EQ(buildings[barracks].goods, 0);
  EXPECT_EQ(cityPlayed().legion_soldiers, 16);
}

TEST_F(Legions, TheBarracksServesLegionariesFirstWithWeaponsThenTheNearestFort) {
  int32_t legionaries = milLegion(FIGURE_FORT_LEGIONARY, 5, 5);
  // The far fort is made before the near one, so a choice by record order instead of distance
  // would fail below.
  int32_t far_javelins = milLegion(FIGURE_FORT_JAVELIN, 30, 30);
  int32_t near_javelins = milLegion(FIGURE_FORT_JAVELIN, 12, 10);
  int32_t mounted = milLegion(FIGURE_FORT_MOUNTED, 10, 10);
  for (int32_t id : {legionaries, far_javelins, near_javelins, mounted})
    formUpdateRecruitNeed(formations[id].fort);
  EXPECT_EQ(formations[legionaries].recruit_type, 3);
  EXPECT_EQ(formations[far_javelins].recruit_type, 2);
  EXPECT_EQ(formations[mounted].recruit_type, 1);
  EXPECT_EQ(formAnyLegionNeedsRecruits(), 1);
  // Without weapons the legionaries wait; of two javelin forts the nearer is served.
  int32_t barracks = barracksAt(15, 15, 0);
  ASSERT_EQ(formRecruitSoldier(barracks), 1);
  EXPECT_EQ(formations[near_javelins].member_count, 1);
  EXPECT_EQ(formations[legionaries].member_count, 0);
  int32_t recruit = formations[near_javelins].members[0];
  EXPECT_EQ(figures[recruit].x, 15);
  EXPECT_EQ(figures[recruit].seeking_slot, 1);
  EXPECT_EQ(figures[recruit].action, FIGURE_ACTION_SOLDIER_GOING_TO_FORT) << "no academy";
  // With a weapon the legionaries come first, and the weapon is used up.
  buildings[barracks].goods = 1;
  ASSERT_EQ(formRecruitSoldier(barracks), 1);
  EXPECT_EQ(formations[legionaries].member_count, 1);
  EXPECT_EQ(buildings[barracks].goods, 0);
  // No need anywhere: nothing is sent.
  for (int32_t id : {legionaries, far_javelins, near_javelins, mounted})
    formations[id].recruit_type = 0;
  EXPECT_EQ(formRecruitSoldier(barracks), 0);
  EXPECT_EQ(formAnyLegionNeedsRecruits(), 0);
  // A legion away from its fort or held by the war god needs no one.
  formations[mounted].at_fort = 0;
  // The legion still lacks soldiers and had a need of 1 before, so being away from the fort is all
  // that keeps the need at 0.
  formUpdateRecruitNeed(formations[mounted].fort);
  EXPECT_EQ(formations[mounted].recruit_type, 0);
  // Put back at the fort first, so that the wrath timer alone decides the next check.
  formations[mounted].at_fort = 1;
  formations[mounted].wrath_timer = 5;
  formUpdateRecruitNeed(formations[mounted].fort);
  EXPECT_EQ(formations[mounted].recruit_type, 0);
}

TEST_F(Legions, ASurplusLeavesFromTheLastPlaces) {
  int32_t legion = milLegion(FIGURE_FORT_MOUNTED, 10, 10);
  std::vector<int32_t> ids = milSoldiers(legion, 12, FIGURE_ACTION_SOLDIER_AT_FORT);
  for (int32_t id : ids)
    figures[id].seeking_slot = 1;
  formRecountAll();
  // Twelve members against a limit of 9 leave a surplus of 3, so places 9, 10 and 11 leave and
  // places 0 to 8 stay.
  formations[legion].member_max = 9;
  formUpdateRecruitNeed(formations[legion].fort);
  for (int k = 0; k < 12; k++)
    EXPECT_EQ(figures[ids[k]].action, k < 9 ? FIGURE_ACTION_SOLDIER_AT_FORT : FIGURE_ACTION_SOLDIER_LEAVING) << k;
}

TEST_F(Legions, TheFirstRecruitBoundForTheAcademyTrainsTheLegion) {
  figRoad(2, 20, 37, 20);
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 10, 10);
  formUpdateRecruitNeed(formations[legion].fort);
  // Staffed with 20 workers, just enough: with 19 the lookup at the end of the test finds no
  // academy and returns 0.
  int32_t academy = figBuilding(BUILDING_MIL_ACAD, 20, 21, 100, 20);
  int32_t barracks = barracksAt(5, 20, 3);
  ASSERT_EQ(milFindMilitaryAcademy(legion), academy);
  // Set again after the academy lookup, so that the recruit starts at the barracks whatever the
  // calls in between left in these globals.
  map_query_x = 5;
  map_query_y = 20;
  ASSERT_EQ(formRecruitSoldier(barracks), 1);
  int32_t recruit = formations[legion].members[0];
  EXPECT_EQ(figures[recruit].action, FIGURE_ACTION_SOLDIER_TO_ACADEMY);
  EXPECT_EQ(figures[recruit].dest_y, 20) << "the academy's road tile";
  // Sending the recruit does not train the legion; his first figure tick on the way does.
  EXPECT_EQ(formations[legion].trained, 0);
  milRunFigures(1);
  EXPECT_EQ(formations[legion].trained, 1) << "before he arrives";
  // An academy short of workers trains no one.
  buildings[academy].employees = 19;
  EXPECT_EQ(milFindMilitaryAcademy(legion), 0);
}

TEST_F(Legions, OrdersMoveTheLegionToItsPlacesAndBack) {
  int32_t legion = milLegion(FIGURE_FORT_JAVELIN, 10, 10);
  std::vector<int32_t> ids;
  for (int k = 0; k < 4; k++) {
    // Each soldier starts exactly on his fort place, so the positions checked after the order come
    // from the march alone.
    int32_t id = milFigure(FIGURE_FORT_JAVELIN, 13 + formation_layouts[LAYOUT_AT_FORT][k][0],
                           9 + formation_layouts[LAYOUT_AT_FORT][k][1], FIGURE_ACTION_SOLDIER_AT_FORT, legion);
    figures[id].seeking_slot = 1;
    ids.push_back(id);
  }
  formUpdateAll(1);
  formLegionMoveTo(25, 25, legion);
  // The record changes as soon as the order is given, before any soldier has taken a step.
  EXPECT_EQ(formations[legion].at_fort, 0);
  EXPECT_EQ(formations[legion].deploy_x, 25);
  for (int32_t id : ids)
    EXPECT_EQ(figures[id].action, FIGURE_ACTION_SOLDIER_GOING_TO_PLACE);
  milRunFigures(200);
  for (int k = 0; k < 4; k++) {
    const figure& s = figures[ids[k]];
    EXPECT_EQ(s.action, FIGURE_ACTION_SOLDIER_AT_STANDARD) << k;
    // In the field the places come from the line layout around the ordered tile, no longer from
    // the fort layout around the home point.
    EXPECT_EQ(s.x, 25 + formation_layouts[LAYOUT_LINE_X][k][0]) << k;
    EXPECT_EQ(s.y, 25 + formation_layouts[LAYOUT_LINE_X][k][1]) << k;
    EXPECT_EQ(s.seeking_slot, 0);
  }
  formRecountAll();
  // Being in place and being at the fort are separate flags: the recount finds the legion in
  // formation at its ordered tile, away from home.
  EXPECT_EQ(formations[legion].in_place, 1);
  EXPECT_EQ(formations[legion].at_fort, 0);
  // The standard is a figure too and follows in its own tick, so one more is run before its
  // position and flag are read.
  milRunFigures(1);
  const figure& standard = figures[formations[legion].standard];
  EXPECT_EQ(standard.x, 25);
  EXPECT_EQ(standard.cart_image, fixtureGroup(126) + 17) << "a javelin legion's flag in place";
  // Back to the fort.
  formUpdateLegionCount();
  formLegionReturnToFort(legion);
  EXPECT_EQ(formations[legion].at_fort, 1);
  milRunFigures(200);
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(figures[ids[k]].action, FIGURE_ACTION_SOLDIER_AT_FORT) << k;
    EXPECT_EQ(figures[ids[k]].x, 13 + formation_layouts[LAYOUT_AT_FORT][k][0]) << k;
  }
}

TEST_F(Legions, OrdersAreRefusedOrObeyedByReachAndMorale) {
  int32_t legion = milLegion(FIGURE_FORT_JAVELIN, 10, 10);
  std::vector<int32_t> ids;
  for (int k = 0; k < 3; k++) {
    ids.push_back(milFigure(FIGURE_FORT_JAVELIN, 13, 9, FIGURE_ACTION_SOLDIER_AT_FORT, legion));
    figures[ids.back()].seeking_slot = 1;
  }
  formRecountAll();
  formUpdateLegionCount();
  // A tile in the middle of a lake cannot be reached; the legion's own point is no order.
  addTerrain(28, 28, 5, 5, TERRAIN_WATER);
  // Reach is looked up in the walker grid, which does not know of the new water until it is
  // rebuilt. The lake covers tiles 28 to 32 both ways, so (30, 30) is its centre.
  routeBuildWalkerGrid();
  formLegionMoveTo(30, 30, legion);
  formLegionMoveTo(13, 9, legion);
  EXPECT_EQ(formations[legion].at_fort, 1);
  EXPECT_EQ(figures[ids[0]].action, FIGURE_ACTION_SOLDIER_AT_FORT);
  // Held by the war god.
  formations[legion].wrath_timer = 1;
  formLegionMoveTo(20, 20, legion);
  EXPECT_EQ(formations[legion].at_fort, 1);
  formations[legion].wrath_timer = 0;
  // Wavering once: every soldier obeys and lifts the morale by 10; low morale warns.
  formations[legion].wavering = 1;
  formations[legion].morale = 15;
  // Taken out of the order's reach before it is given: a fighting soldier neither moves nor adds
  // to the morale, so 15 rises by 2 * 10 to 35, not to 45.
  figures[ids[2]].action = FIGURE_ACTION_FIGHTING;
  formLegionMoveTo(20, 20, legion);
  EXPECT_EQ(formations[legion].morale, 35) << "two obeyed; the one fighting did not";
  EXPECT_EQ(figures[ids[0]].action, FIGURE_ACTION_SOLDIER_GOING_TO_PLACE);
  EXPECT_EQ(figures[ids[2]].action, FIGURE_ACTION_FIGHTING);
  EXPECT_EQ(shownWarnings(), (std::vector<int>{51})) << "the order goes ahead all the same";
  // Wavering twice: nobody obeys, though the legion's point moves.
  figures[ids[0]].action = figures[ids[1]].action = FIGURE_ACTION_SOLDIER_AT_STANDARD;
  formations[legion].wavering = 2;
  formLegionMoveTo(22, 22, legion);
  // The order is recorded on the legion even when its soldiers ignore it, so deploy_x alone does
  // not tell whether they are marching.
  EXPECT_EQ(formations[legion].deploy_x, 22);
  EXPECT_EQ(figures[ids[0]].action, FIGURE_ACTION_SOLDIER_AT_STANDARD);
}

TEST_F(Legions, AttackModeMopsUpWhileEnemiesStandAndThenRestoresTheLayout) {
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 10, 10);
  std::vector<int32_t> ids = milSoldiers(legion, 3, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  // The layout to go back to is kept in saved_layout while the attack layout is in force; the two
  // differ here so that the restoring can be seen.
  formations[legion].layout = LAYOUT_ATTACK;
  formations[legion].saved_layout = LAYOUT_TIGHT;
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 2, 20, 15);
  formUpdateAll(1);
  for (int32_t id : ids)
    EXPECT_EQ(figures[id].action, FIGURE_ACTION_SOLDIER_MOPPING_UP);
  // Each goes for the nearest enemy; chased ones count double.
  milRunFigures(1);
  EXPECT_EQ(figures[ids[0]].target_figure, formations[army].members[0]);
  EXPECT_EQ(figures[ids[1]].target_figure, formations[army].members[1]);
  for (int16_t m : formations[army].members)
    if (m)
      figures[m].state = FIGURE_STATE_REMOVE;
  milRunFigures(1);
  formUpdateAll(1);
  EXPECT_EQ(formations[legion].layout, LAYOUT_TIGHT);
  for (int32_t id : ids)
    EXPECT_EQ(figures[id].action, FIGURE_ACTION_SOLDIER_AT_STANDARD) << "no hostile left";
}

TEST_F(Legions, TheWarGodSendsTheStrongestLegionAway) {
  int32_t javelins = milLegion(FIGURE_FORT_JAVELIN, 10, 10);
  int32_t legionaries = milLegion(FIGURE_FORT_LEGIONARY, 20, 10);
  milSoldiers(javelins, 10, FIGURE_ACTION_SOLDIER_AT_FORT);
  std::vector<int32_t> ids = milSoldiers(legionaries, 6, FIGURE_ACTION_SOLDIER_AT_FORT);
  // Strength is not head count: ten untrained javelin throwers weigh 10, while six untrained
  // legionaries weigh 2 each and win with 12.
  EXPECT_EQ(formLegionStrongestLeaves(), 1);
  for (int32_t id : ids)
    EXPECT_EQ(figures[id].action, FIGURE_ACTION_SOLDIER_LEAVING) << "6 legionaries weigh 12";
  EXPECT_EQ(formations[legionaries].wrath_timer, 96);
  formClearAll();
  // With no legion left there is no one to send, and the call reports 0.
  EXPECT_EQ(formLegionStrongestLeaves(), 0);
}

TEST_F(Legions, DistantBattlesSendTheMarkedLegionsByStrength) {
  struct Sent {
    int type, trained, members, service;
  };
  // A man's weight depends on type and training: a legionary counts 2, or 3 when trained, the
  // others 1, or 2 when trained. The four marked legions give 48 + 20 + 10 + 3 = 81; the fifth
  // would add 16 if its mark were ignored.
  const Sent legions[] = {
      {FIGURE_FORT_LEGIONARY, 1, 16, 1}, // 48
      {FIGURE_FORT_LEGIONARY, 0, 10, 1}, // 20
      {FIGURE_FORT_JAVELIN, 1, 5, 1},    // 10
      {FIGURE_FORT_MOUNTED, 0, 3, 1},    // 3
      {FIGURE_FORT_MOUNTED, 1, 8, 0},    // stays home
  };
  std::vector<int32_t> ids;
  for (const Sent& s : legions) {
    int32_t id = milLegion(s.type, 5 * static_cast<int>(ids.size()) + 2, 10);
    formations[id].trained = static_cast<int16_t>(s.trained);
    formations[id].empire_service = static_cast<uint8_t>(s.service);
    milSoldiers(id, s.members, FIGURE_ACTION_SOLDIER_AT_FORT);
    ids.push_back(id);
  }
  scenario_active.army_route_length = 7;
  formLegionsDepartForBattle();
  const city_record& c = cityPlayed();
  EXPECT_EQ(c.battle_army_strength, 81);
  EXPECT_EQ(c.battle_army_months, 7);
  EXPECT_EQ(formations[ids[0]].at_distant_battle, 1);
  EXPECT_EQ(formations[ids[4]].at_distant_battle, 0);
  EXPECT_EQ(figures[formations[ids[0]].members[0]].action, FIGURE_ACTION_SOLDIER_TO_BATTLE);
  EXPECT_EQ(figures[formations[ids[4]].members[0]].action, FIGURE_ACTION_SOLDIER_AT_FORT);
  // A quarter of each legion away falls, in place order; all of the mounted three: 75 % of 3 is 2.
  formations[ids[1]].morale = 80;
  // The losses are rounded down for each legion by itself: 16 men lose 4, 10 lose 2, 5 lose 1 and
  // 3 lose none. A very small legion thus comes through a light defeat whole.
  formLegionsBattleLosses(25);
  formRecountAll();
  EXPECT_EQ(formations[ids[0]].member_count, 12);
  EXPECT_EQ(formations[ids[1]].member_count, 8) << "10 x 25 / 100 = 2";
  EXPECT_EQ(formations[ids[1]].morale, 5);
  EXPECT_EQ(formations[ids[3]].member_count, 3) << "3 x 25 / 100 = 0";
  // Now everyone away falls. A legion emptied this way has nobody to walk home, so its record is
  // set back to the fort directly instead of waiting for formLegionsReturnFromBattle.
  formLegionsBattleLosses(100);
  formRecountAll();
  EXPECT_EQ(formations[ids[2]].member_count, 0);
  EXPECT_EQ(formations[ids[2]].at_distant_battle, 0) << "none came back: the legion is home";
  EXPECT_EQ(formations[ids[2]].at_fort, 1);
  // The next battle: only the legion left at home has men to send, and they come back.
  formations[ids[4]].empire_service = 1;
  // The first four legions still carry their service mark but have no men, so the strength is that
  // of the fifth alone: 8 * 2 = 16.
  formLegionsDepartForBattle();
  EXPECT_EQ(cityPlayed().battle_army_strength, 16) << "8 trained mounted men";
  EXPECT_EQ(formations[ids[0]].at_distant_battle, 0) << "an empty legion is not sent";
  formLegionsReturnFromBattle();
  int32_t back = formations[ids[4]].members[0];
  // The survivors are only on their way: the legion's battle flag is cleared at once, while its
  // men still have to walk to their places.
  EXPECT_EQ(figures[back].action, FIGURE_ACTION_SOLDIER_RETURNING);
  EXPECT_EQ(figures[back].seeking_slot, 1);
  EXPECT_EQ(formations[ids[4]].at_distant_battle, 0);
}

TEST_F(Legions, SixFullTrainedLegionaryLegionsHoldTheLargestStrengthAByteCanCarry) {
  for (int n = 0; n < 6; n++) {
    int32_t id = milLegion(FIGURE_FORT_LEGIONARY, 5 * n + 2, 10);
    formations[id].trained = 1;
    formations[id].empire_service = 1;
    milSoldiers(id, 16, FIGURE_ACTION_SOLDIER_AT_FORT);
  }
  formLegionsDepartForBattle();
  // Six legions of 16 trained men at 3 each make 288. Kept in a byte that would become 288 - 256 =
  // 32, a weak army, so the sum has to be held at 255 before it is stored.
  EXPECT_EQ(cityPlayed().battle_army_strength, 255) << "288 does not wrap to 32";
}

} // namespace
