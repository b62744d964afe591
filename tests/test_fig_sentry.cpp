// test_fig_sentry.cpp: tower sentries resting, patrolling the wall tops and throwing javelins at
// invaders, sentries on destroyed walls, and the tower's ballista.
#include <gtest/gtest.h>

#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "figures/form.h"
#include "sim/city_fire.h"

namespace {

using namespace qzt;

void figuresOnly(int n) {
  for (int i = 0; i < n; i++) {
    tick = (tick + 1) % 50;
    figUpdateAll();
  }
}

// A wall two tiles thick along y = 20..21 from x = 5 to x = 30 (its walkable top is row 20) with
// a manned tower at (15, 20), and a barracks' sentry resting in it.
class Sentries : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    addTerrain(5, 20, 26, 2, TERRAIN_WALL);
    tower = figBuilding(BUILDING_TOWER, 15, 20);
    addTerrain(15, 20, 2, 2, TERRAIN_GATEHOUSE);
    conFixtureGrids();
    buildings[tower].figure_roam_direction = 2;
    sentry = figAt(FIGURE_TOWER_SENTRY, 15, 20, 170, tower);
    buildings[tower].agent = static_cast<int16_t>(sentry);
    army_formations_alive = 0;
  }
  void TearDown() override { army_formations_alive = 0; }
  // An enemy soldier standing in its place, in an army.
  int32_t enemy(int x, int y) {
    formations[10].in_use = 1;
    int32_t id = figAt(FIGURE_ENEMY_SPEAR_THROWER, x, y, 152);
    figures[id].friendly = 0;
    figures[id].formation = 10;
    return id;
  }
  int32_t tower = 0, sentry = 0;
};

TEST_F(Sentries, ASentryRestsThenPatrolsTheWallAndComesBack) {
  ASSERT_EQ(map_routing_wall[mapOffset(22, 20)], 0);
  figuresOnly(41);
  EXPECT_EQ(figures[sentry].action, 171);
  EXPECT_EQ(figures[sentry].dest_x, 22) << "a wall tile near the point 8 tiles east";
  EXPECT_EQ(figures[sentry].dest_y, 20);
  EXPECT_EQ(buildings[tower].figure_roam_direction, 4) << "the next patrol goes south";
  EXPECT_GT(figures[sentry].indoor_ticks, 0) << "in its tower";
  int out = -1, home = -1;
  for (int t = 42; t <= 600 && home < 0; t++) {
    figuresOnly(1);
    const figure& f = figures[sentry];
    ASSERT_EQ(f.state, FIGURE_STATE_ALIVE) << "t " << t;
    if (out < 0 && f.action == 173)
      out = t;
    if (out > 0 && f.action == 170)
      home = t;
    if (f.x != 15 && f.x != 16) {
      EXPECT_EQ(f.height, 18) << "up on the wall";
    }
  }
  EXPECT_GT(out, 0);
  EXPECT_GT(home, out);
  EXPECT_EQ(figures[sentry].x, 15);
}

TEST_F(Sentries, ASentryShootsOnlyWhileAnArmyIsInTheCity) {
  // Resting on the wall, out of its tower, with an enemy and an attacking native 5 tiles south.
  figTileRemove(sentry);
  figures[sentry].x = 20;
  figures[sentry].grid_offset = static_cast<int16_t>(mapOffset(20, 20));
  figTileAdd(sentry);
  enemy(20, 25);
  figAt(FIGURE_NATIVE, 21, 24, 159);
  figures[sentry].search_timer = 39; // its look-out is due
  figuresOnly(5);
  EXPECT_EQ(figures[sentry].action, 170) << "no army: nobody is looked for";
  EXPECT_EQ(figures[sentry].search_timer, 39);
  army_formations_alive = 1;
  // A throw sets the reload back to 0 and launches a javelin (which flies off and is gone).
  int thrown[2] = {-1, -1};
  int throws = 0;
  for (int t = 1; t <= 200 && thrown[1] < 0; t++) {
    int javelins = figCount(FIGURE_JAVELIN);
    uint8_t reload = figures[sentry].reload;
    figuresOnly(1);
    if (t == 1) {
      EXPECT_EQ(figures[sentry].action, 172);
    }
    if (reload >= 50 && figures[sentry].reload == 0) {
      EXPECT_GT(figCount(FIGURE_JAVELIN), javelins) << "t " << t;
      thrown[throws++] = t;
    }
  }
  EXPECT_EQ(thrown[0], 51) << "the reload passes 50";
  EXPECT_EQ(thrown[1] - thrown[0], 51);
  EXPECT_EQ(figures[sentry].direction, 4) << "it faces its target";
}

TEST_F(Sentries, ASentryWhoseWallIsDestroyedMovesToWallNearbyOrIntoItsTower) {
  figures[sentry].action = 171;
  figTileRemove(sentry);
  figures[sentry].x = 22;
  figures[sentry].grid_offset = static_cast<int16_t>(mapOffset(22, 20));
  figTileAdd(sentry);
  for (int x = 22; x <= 22; x++)
    for (int y = 20; y <= 21; y++)
      map_terrain[mapOffset(x, y)] &= static_cast<uint16_t>(~TERRAIN_WALL);
  conFixtureGrids();
  figSentriesRecheckWalls();
  EXPECT_EQ(figures[sentry].x, 23) << "the first walkable wall tile within 2, row by row";
  EXPECT_EQ(figures[sentry].action, 173);
  EXPECT_EQ(figures[sentry].dest_x, 15);
  // No wall left near: back into the tower.
  for (int x = 17; x <= 30; x++)
    for (int y = 20; y <= 21; y++)
      map_terrain[mapOffset(x, y)] &= static_cast<uint16_t>(~TERRAIN_WALL);
  conFixtureGrids();
  figSentriesRecheckWalls();
  EXPECT_EQ(figures[sentry].x, 15);
  EXPECT_EQ(figures[sentry].y, 20);
  EXPECT_EQ(figures[sentry].action, 170);
  EXPECT_EQ(map_figure_id[mapOffset(15, 20)], sentry);
}

TEST_F(Sentries, ATowerDestroyedByAttackersSendsTheSentryBesideItToTheNextWallTop) {
  // A second tower's sentry stands at (14, 20), whose wall top leans on the first tower.
  int32_t other_tower = figBuilding(BUILDING_TOWER, 25, 20);
  addTerrain(25, 20, 2, 2, TERRAIN_GATEHOUSE);
  conFixtureGrids();
  int32_t other = figAt(FIGURE_TOWER_SENTRY, 14, 20, 171, other_tower);
  figures[other].home_x = 25; // its tower, where it came up onto the wall
  buildings[other_tower].agent = static_cast<int16_t>(other);
  ASSERT_EQ(map_routing_wall[mapOffset(14, 20)], 0);
  cityDestroyTile(15, 20, mapOffset(15, 20));
  ASSERT_EQ(buildings[tower].alive, BUILDING_STATE_RUBBLE);
  EXPECT_NE(map_routing_wall[mapOffset(14, 20)], 0) << "no wall top without the tower";
  EXPECT_EQ(figures[other].x, 13) << "rechecked against the grid without the tower";
  EXPECT_EQ(figures[other].action, 173);
  EXPECT_EQ(figures[other].dest_x, 25);
}

TEST_F(Sentries, SentriesNextToADestroyedTileAreRemoved) {
  int32_t other = figAt(FIGURE_TOWER_SENTRY, 18, 20, 171, tower);
  figSentriesRemoveNear(17, 21);
  figuresOnly(1);
  EXPECT_EQ(figures[other].state, FIGURE_STATE_FREE);
  EXPECT_EQ(figures[sentry].state, FIGURE_STATE_ALIVE) << "2 tiles away";
}

TEST_F(Sentries, ABallistaFiresEvery201TicksAtEnemiesWithin15Tiles) {
  int32_t ballista = figAt(FIGURE_BALLISTA, 15, 20, 180, tower);
  buildings[tower].tax_income = static_cast<int16_t>(ballista);
  figures[sentry].action = 170;
  enemy(15, 36); // 16 tiles off: out of reach
  figuresOnly(30);
  EXPECT_EQ(figures[ballista].action, 180);
  EXPECT_EQ(figures[ballista].height, 45);
  for (int x = 14; x <= 16; x++) // a bolt may kill: three of them
    enemy(x, 34);
  int shots[2] = {-1, -1};
  int fired = 0;
  for (int t = 1; t <= 500 && shots[1] < 0; t++) {
    int bolts = figCount(FIGURE_BOLT);
    uint8_t reload = figures[ballista].reload;
    figuresOnly(1);
    if (reload >= 200 && figures[ballista].reload == 0) {
      EXPECT_GT(figCount(FIGURE_BOLT), bolts) << "t " << t;
      shots[fired++] = t;
    }
  }
  ASSERT_GT(shots[0], 0);
  EXPECT_EQ(shots[0], 13) << "its look-out of every 21 ticks, then the bolt at once";
  EXPECT_EQ(shots[1] - shots[0], 201);
}

TEST_F(Sentries, ATowerWithoutWorkersOrSentryLosesItsBallista) {
  for (int without_sentry = 0; without_sentry < 2; without_sentry++) {
    int32_t ballista = figAt(FIGURE_BALLISTA, 15, 20, 180, tower);
    buildings[tower].tax_income = static_cast<int16_t>(ballista);
    buildings[tower].employees = 20;
    figuresOnly(1);
    ASSERT_EQ(figures[ballista].state, FIGURE_STATE_ALIVE);
    if (without_sentry)
      buildings[tower].agent = 0;
    else
      buildings[tower].employees = 0;
    figuresOnly(1);
    EXPECT_EQ(figures[ballista].state, FIGURE_STATE_FREE) << without_sentry;
    EXPECT_EQ(buildings[tower].tax_income, 0);
  }
}

} // namespace
