// test_fig_enemy.cpp: the target searches of soldiers, enemies, sentries and wolves, the enemy
// soldiers (appearing, advancing, shooting, chasing, retreating) with their pictures, rebel
// gladiators and the priority target of rioters and rebels.
#include <gtest/gtest.h>

#include "mil_fixture.h"

namespace {

using namespace qzt;

// Sets up small battles on a freshly reset map and checks whom each search picks, then how enemy
// soldiers and rebels change from tick to tick. The search tests call a finder directly and read
// its answer, a figure or building id with 0 for nothing found. The behaviour tests write actions,
// timers or positions into the shared records, then run ticks or set current_figure and call the
// soldier handler once. After an invasion or figures added by hand, formRecountAll has to run
// before formation counts are relied on.
class Enemies : public ::testing::Test {
protected:
  void SetUp() override { milFixtureReset(40); }
};

TEST_F(Enemies, TheNearestSoldierSearchSpreadsTheAttackers) {
  int32_t far = milFigure(FIGURE_FORT_JAVELIN, 30, 10, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  int32_t near = milFigure(FIGURE_FORT_LEGIONARY, 12, 10, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  milFigure(FIGURE_FORT_MOUNTED, 11, 10, FIGURE_ACTION_DYING); // the dying are passed over
  EXPECT_EQ(figFindNearestSoldier(10, 10), near);
  figures[near].targeted_by = 99;
  EXPECT_EQ(figFindNearestSoldier(10, 10), far) << "a soldier already chased is passed over";
  // far was created before near, so it has the lower id and wins this fallback, although near is
  // 18 tiles closer.
  figures[far].targeted_by = 98;
  EXPECT_EQ(figFindNearestSoldier(10, 10), far) << "all chased: the first in id order";
  figures[far].state = FIGURE_STATE_REMOVE;
  figures[near].state = FIGURE_STATE_REMOVE;
  EXPECT_EQ(figFindNearestSoldier(10, 10), 0);
}

TEST_F(Enemies, WolvesHuntPeopleButNeverNativesEnemiesBoatsOrSoldiersAtTheirFort) {
  milFigure(FIGURE_NATIVE, 10, 11, FIGURE_ACTION_NATIVE_WAITING);
  milFigure(FIGURE_ENEMY_WARRIOR, 11, 10, FIGURE_ACTION_ENEMY_WAITING);
  milFigure(FIGURE_FORT_LEGIONARY, 10, 10, FIGURE_ACTION_SOLDIER_AT_FORT);
  milFigure(FIGURE_SHEEP, 10, 10, 196);
  int32_t soldier = milFigure(FIGURE_FORT_LEGIONARY, 13, 10, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  int32_t walker = milFigure(FIGURE_ENGINEER, 14, 10, FIGURE_ACTION_ROAMING);
  // Four nearer figures are ruled out by kind or action, two at distance 0 and two at 1. That
  // leaves the soldier at 3 ahead of the engineer at 4.
  EXPECT_EQ(figFindPreyNear(10, 10, 6), soldier);
  figures[soldier].targeted_by = 5; // chased already: 3 counts as 6
  EXPECT_EQ(figFindPreyNear(10, 10, 6), walker);
  EXPECT_EQ(figFindPreyNear(10, 10, 3), 0) << "the best must lie within the radius";
}

TEST_F(Enemies, MoppingUpFindsTheNearestHostileOrAnyHostileAtAll) {
  // Being made first gives this one the lowest id, which decides the fallback at the end although
  // it stands 25 tiles away.
  int32_t distant = milFigure(FIGURE_ENEMY_AXEMAN, 35, 35, FIGURE_ACTION_ENEMY_WAITING);
  milFigure(FIGURE_NATIVE, 12, 12, FIGURE_ACTION_NATIVE_WAITING); // not attacking
  int32_t rioter = milFigure(FIGURE_RIOTER, 15, 10, 121);
  int32_t native = milFigure(FIGURE_NATIVE, 16, 10, FIGURE_ACTION_NATIVE_ATTACKING);
  EXPECT_EQ(figFindHostileNear(10, 10, 20), rioter);
  figures[rioter].targeted_by = 7;
  EXPECT_EQ(figFindHostileNear(10, 10, 20), native);
  EXPECT_EQ(figFindHostileNear(10, 10, 3), distant) << "none within 3: the first hostile in id order";
}

TEST_F(Enemies, ShootersAimAtTheNearestInRangeAndInSight) {
  int32_t shooter = milFigure(FIGURE_FORT_JAVELIN, 10, 10, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  int32_t hidden = milFigure(FIGURE_ENEMY_WARRIOR, 13, 10, FIGURE_ACTION_ENEMY_WAITING);
  addTerrain(12, 10, 1, 1, TERRAIN_TREE);
  int32_t zebra = milFigure(FIGURE_ZEBRA, 10, 15, 196);
  int32_t far = milFigure(FIGURE_ENEMY_WARRIOR, 10, 20, FIGURE_ACTION_ENEMY_WAITING);
  // The search also leaves the target's tile in map_query_x and map_query_y and its distance in
  // search_distance. The next search may overwrite them, so they have to be read at once.
  EXPECT_EQ(figFindMissileTarget(shooter, 10), zebra) << "the warrior behind the tree is out of sight";
  EXPECT_EQ(map_query_x, 10);
  EXPECT_EQ(map_query_y, 15);
  EXPECT_EQ(search_distance, 5);
  figures[zebra].action = FIGURE_ACTION_DYING;
  EXPECT_EQ(figFindMissileTarget(shooter, 10), 0) << "10 tiles away is not closer than the range";
  EXPECT_EQ(figFindMissileTarget(shooter, 11), far);
  (void)hidden;
}

TEST_F(Enemies, EnemyArchersShootCitizensOnlyWhileFewSoldiersDefendTheCity) {
  int32_t archer = milFigure(FIGURE_ENEMY_HORSE_ARCHER, 10, 10, FIGURE_ACTION_ENEMY_WAITING);
  int32_t soldier = milFigure(FIGURE_FORT_JAVELIN, 17, 10, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  int32_t citizen = milFigure(FIGURE_PRIEST, 11, 10, FIGURE_ACTION_ROAMING);
  milFigure(FIGURE_NATIVE, 11, 10, FIGURE_ACTION_NATIVE_WAITING);
  milFigure(FIGURE_FORT_STANDARD, 12, 10, 0);
  // The last argument decides whether citizens may be shot. With 0 the soldier 7 tiles off is
  // taken although the priest stands 1 tile away. With 1 the priest competes at a handicap of 5,
  // and search_distance then holds the weighted 6 and not the true distance.
  EXPECT_EQ(figFindEnemyMissileTarget(archer, 10, 0), soldier);
  EXPECT_EQ(figFindEnemyMissileTarget(archer, 10, 1), citizen) << "1 + 5 is nearer than 7";
  EXPECT_EQ(search_distance, 6);
  figures[citizen].x = 13;
  EXPECT_EQ(figFindEnemyMissileTarget(archer, 10, 1), soldier) << "3 + 5 is not nearer than 7";
}

TEST_F(Enemies, AnInvadersSoldiersAppearOneByOneAndMarchToTheirPlaces) {
  scenario_active.invasion_points.x[0] = 0;
  scenario_active.invasion_points.y[0] = 20;
  routeBuildLandGrid();
  int32_t entry = milInvasionStart(0, 20, 0, 0, 3); // 20 warriors: two formations of 10
  ASSERT_EQ(entry, mapOffset(0, 20));
  ASSERT_EQ(formations[10].member_count + formations[11].member_count, 0) << "not counted yet";
  formRecountAll();
  int32_t a = 10, b = 11;
  ASSERT_EQ(formations[a].member_count, 10);
  ASSERT_EQ(formations[b].member_count, 10);
  formations[a].goal_x = formations[b].goal_x = 20;
  formations[a].goal_y = formations[b].goal_y = 20;
  int32_t first = formations[a].members[0], tenth = formations[a].members[9], eleventh = formations[b].members[0];
  // Timers stagger the entry: member k of the first formation waits 10 * (k + 1) ticks, so 10 for
  // the first and 100 for the tenth. The second formation starts 200 later, at 210.
  EXPECT_EQ(figures[first].timer, 10);
  EXPECT_EQ(figures[tenth].timer, 100);
  EXPECT_EQ(figures[eleventh].timer, 210);
  EXPECT_EQ(figures[first].ghost, 1);
  EXPECT_EQ(figures[first].friendly, 0);
  EXPECT_EQ(figures[first].direction, 2) << "facing east from the west edge";
  milRunFigures(9);
  EXPECT_EQ(figures[first].ghost, 1);
  milRunFigures(1);
  EXPECT_EQ(figures[first].ghost, 0) << "visible after its 10 ticks";
  EXPECT_EQ(figures[first].action, FIGURE_ACTION_ENEMY_ADVANCING);
  EXPECT_EQ(figures[tenth].ghost, 1);
  // Soldiers still hidden count too: just one of the 20 is visible at this point.
  EXPECT_EQ(cityPlayed().enemies_in_city, 20);
  milRunFigures(600);
  for (int k = 0; k < 10; k++) {
    // Each soldier's place is the formation's goal plus the layout offset for its index in
    // members, so another member order would put soldiers on other tiles.
    const figure& e = figures[formations[a].members[k]];
    EXPECT_EQ(e.action, FIGURE_ACTION_ENEMY_WAITING) << k;
    EXPECT_EQ(e.x, 20 + formation_layouts[LAYOUT_TRIBE][k][0]) << k;
    EXPECT_EQ(e.y, 20 + formation_layouts[LAYOUT_TRIBE][k][1]) << k;
    EXPECT_EQ(e.absolute_images, 1);
  }
  // Warriors of kind 0 walk from picture 297 of the enemy set: standing, frame 0.
  const figure& e = figures[first];
  EXPECT_EQ(e.image, 297 + e.last_direction);
}

TEST_F(Enemies, ShootersShootOnlyWhileWaitingInPlace) {
  int32_t army = milArmy(FIGURE_ENEMY_SPEAR_THROWER, 1, 10, 10, LAYOUT_TIGHT, 0, 6);
  int32_t thrower = formations[army].members[0];
  figures[thrower].timer = 1000; // it waits
  // With the goal on its own tile the thrower has nowhere to march and stays in the waiting state,
  // the one in which it shoots.
  formations[army].goal_x = 10;
  formations[army].goal_y = 10;
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 13, 11); // its point is (16, 10)
  milFigure(FIGURE_FORT_LEGIONARY, 16, 10, FIGURE_ACTION_SOLDIER_AT_STANDARD, legion);
  formRecountAll();
  int launched = -1;
  for (int t = 1; t <= 80 && launched < 0; t++) {
    milRunFigures(1);
    if (figCount(FIGURE_SPEAR) > 0)
      launched = t;
  }
  EXPECT_EQ(launched, 71) << "its reload of 70 passes";
  EXPECT_EQ(formations[army].fired_timer, 6);
  EXPECT_EQ(figures[thrower].direction, 2);
  // Advancing it does not shoot.
  figures[thrower].action = FIGURE_ACTION_ENEMY_ADVANCING;
  figures[thrower].timer = 5;
  int spears = figCount(FIGURE_SPEAR);
  // Action and timer are written back before each call, so the advance cannot turn into waiting.
  // 150 calls are over twice the reload of 70. Calling the handler directly leaves spears in
  // flight unmoved, so only a new launch could change the count.
  for (int t = 0; t < 150; t++) {
    figures[thrower].action = FIGURE_ACTION_ENEMY_ADVANCING;
    figures[thrower].timer = 5;
    current_figure = thrower;
    figEnemySoldierAct();
  }
  EXPECT_EQ(figCount(FIGURE_SPEAR), spears);
}

TEST_F(Enemies, WhileTheirFormationFightsSoldiersChaseTheNearestLegionSoldier) {
  int32_t army = milArmy(FIGURE_ENEMY_AXEMAN, 1, 10, 10, LAYOUT_LINE_X, 0, 2);
  formations[army].melee_timer = 6;
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 13, 11);
  int32_t soldier = milFigure(FIGURE_FORT_LEGIONARY, 16, 10, FIGURE_ACTION_SOLDIER_AT_STANDARD, legion);
  formRecountAll();
  int32_t e = formations[army].members[0];
  figures[e].ghost = 0;
  // The first tick only changes the action; the target is chosen when the chasing action itself
  // runs, on the second tick.
  milRunFigures(1);
  EXPECT_EQ(figures[e].action, FIGURE_ACTION_ENEMY_CHASING);
  milRunFigures(1);
  EXPECT_EQ(figures[e].target_figure, soldier);
  EXPECT_EQ(figures[soldier].targeted_by, formations[army].members[0]);
  // When the formation's fighting ends they wait for orders again.
  formations[army].melee_timer = 0;
  milRunFigures(1);
  EXPECT_EQ(figures[e].action, FIGURE_ACTION_ENEMY_WAITING);
}

TEST_F(Enemies, RetreatingSoldiersLeaveAtTheirEntry) {
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 1, 3, 20);
  int32_t e = formations[army].members[0];
  figures[e].action = FIGURE_ACTION_RETREATING;
  // The figure has to leave the list of its old tile before x and grid_offset change, since the
  // list is found by tile. Adding it back afterwards keeps position and list in agreement.
  figTileRemove(e);
  figures[e].x = 10;
  figures[e].grid_offset = static_cast<int16_t>(mapOffset(10, 20));
  figTileAdd(e);
  milRunFigures(200);
  EXPECT_EQ(figures[e].state, FIGURE_STATE_FREE) << "gone at (3, 20)";
}

TEST_F(Enemies, PicturesFollowTheArmysKind) {
  struct Case {
    int type, kind, action;
    int image; // -1: the picture stays
  };
  // Facing east (2) at frame 3 after the handler's step; dying at timer 9 (frame 4).
  const Case cases[] = {
      {FIGURE_ENEMY_WARRIOR, 0, FIGURE_ACTION_ENEMY_IN_PLACE, 297 + 2 + 8 * 3},
      {FIGURE_ENEMY_WARRIOR, 1, FIGURE_ACTION_ENEMY_IN_PLACE, 449 + 2 + 8 * 3},
      {FIGURE_ENEMY_WARRIOR, 2, FIGURE_ACTION_ENEMY_IN_PLACE, -1},
      {FIGURE_ENEMY_WARRIOR, 0, FIGURE_ACTION_DYING, 441 + 4},
      {FIGURE_ENEMY_ELEPHANT, 10, FIGURE_ACTION_DYING, 705 + 4},
      {FIGURE_ENEMY_SPEAR_THROWER, 6, FIGURE_ACTION_DYING, 793 + 4},
  };
  // A standing picture is base + direction + 8 * frame: kind 0 gives 297 + 2 + 24 = 323 and kind 1
  // gives 449 + 2 + 24 = 475. A dying one has no direction part: 441 + 4 = 445.
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " kind " + std::to_string(c.kind));
    milFixtureReset(40);
    int32_t army = milArmy(c.type, 1, 10, 10, LAYOUT_TIGHT, 0, c.kind);
    int32_t e = formations[army].members[0];
    figures[e].action = static_cast<uint8_t>(c.action);
    figures[e].direction = 2;
    figures[e].frame = 2;
    figures[e].timer = 8;
    // 7 is only a mark: if it is still there afterwards, the handler wrote no picture.
    figures[e].image = 7;
    current_figure = e;
    figEnemySoldierAct();
    EXPECT_EQ(figures[e].image, c.image < 0 ? 7 : c.image);
  }
  // The emperor's legionaries wear the city's legionary pictures of group 236.
  milFixtureReset(40);
  int32_t army = milArmy(FIGURE_IMPERIAL_LEGIONARY, 1, 10, 10, LAYOUT_TIGHT, 0, 11);
  int32_t e = formations[army].members[0];
  figures[e].action = FIGURE_ACTION_ENEMY_IN_PLACE;
  figures[e].direction = 4;
  current_figure = e;
  figEnemySoldierAct();
  // The frame advances to 1 in the call, hence 8 * 1. The picture is counted from a group of the
  // city's own set, so absolute_images is 0 here but 1 for the invading warriors.
  EXPECT_EQ(figures[e].image, fixtureGroup(236) + 4 + 8 * 1 + 48);
  EXPECT_EQ(figures[e].absolute_images, 0);
  EXPECT_EQ(cityPlayed().imperial_soldiers_in_city, 1);
}

TEST_F(Enemies, RebelsAttackTheFirstPriorityTargetAndDieWhenTheRevoltEnds) {
  figRoad(2, 20, 37, 20);
  int32_t house = figHouse(5, 30, 21);
  int32_t palace = figBuilding(BUILDING_MEDIUM_GOV_PALACE, 10, 21);
  EXPECT_EQ(milPickPriorityTarget(), palace) << "governors' palaces come first";
  EXPECT_EQ(map_query_x, 10);
  int32_t rebel = milFigure(FIGURE_REBEL_GLADIATOR, 20, 20, FIGURE_ACTION_NATIVE_WAITING);
  revolt_state = 1;
  // The wait depends on the id: 10 plus its low two bits, so 10 to 13 ticks, with the attack on
  // the tick after. An id of 1 waits 11 ticks and attacks on the 12th.
  milRunFigures(10 + (rebel & 3));
  EXPECT_EQ(figures[rebel].action, FIGURE_ACTION_NATIVE_WAITING);
  milRunFigures(1);
  EXPECT_EQ(figures[rebel].action, FIGURE_ACTION_NATIVE_ATTACKING);
  EXPECT_EQ(figures[rebel].target_building, palace);
  EXPECT_EQ(cityPlayed().hostiles_timer, 0) << "set while it walks, from its next tick";
  milRunFigures(1);
  EXPECT_EQ(cityPlayed().hostiles_timer, 10);
  revolt_state = 2;
  milRunFigures(1);
  EXPECT_EQ(figures[rebel].action, FIGURE_ACTION_DYING);
  // The tick that killed it made the first dying step, and these five bring the timer to 6.
  // Restarting the death on each tick would hold the timer low.
  milRunFigures(5);
  EXPECT_EQ(figures[rebel].timer, 6) << "its dying is not started again";
  (void)house;
}

TEST_F(Enemies, AWarehouseIsAttackedAtItsFirstStorageSpace) {
  conFixtureStock(1, 0);
  int32_t warehouse = 0;
  for (int32_t id = 1; id < BUILDING_COUNT && !warehouse; id++)
    if (buildings[id].type == BUILDING_WAREHOUSE)
      warehouse = id;
  ASSERT_TRUE(warehouse);
  // The target is the storage part reached through next_part_id, so code that uses the result must
  // not expect a record of type BUILDING_WAREHOUSE.
  EXPECT_EQ(milPickPriorityTarget(), buildings[warehouse].next_part_id);
  EXPECT_EQ(buildings[milPickPriorityTarget()].type, BUILDING_WAREHOUSE_SPACE);
  formClearAll();
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    if (buildings[id].alive)
      buildings[id].alive = BUILDING_STATE_DELETED;
  EXPECT_EQ(milPickPriorityTarget(), 0);
}

} // namespace
