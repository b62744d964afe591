// test_fig_move.cpp: figure movement: steps along routes and roads, the route slots, roaming and
// its turn rules, bridges, following, straight lines, line of sight and the debris burst.
#include <gtest/gtest.h>

#include <vector>

#include "fig_fixture.h"
#include "figures/fig.h"
#include "map/map.h"
#include "map/route.h"

namespace {

using namespace qzt;

// Checks movement mostly by calling the step functions on single figures instead of running whole
// ticks. A tile is 15 steps long; at its end the mover asks its route, the roads or its leader for
// the next direction, tests the next tile and then enters it. direction carries both the compass,
// with 0 north, 2 east, 4 south and 6 west, and the result codes for arrived, lost, reroute and
// attacking. Routes occupy numbered slots, each owned by one figure, and slot 0 means none.
// Terrain, tile lists and slots are global, so the fixture resets them before each test.
class Movement : public ::testing::Test {
protected:
  void SetUp() override { figFixtureReset(40); }
  // A walker on the roads at (x, y) bound for (dx, dy).
  int32_t walker(int x, int y, int dx, int dy) {
    int32_t id = figAt(FIGURE_NONE, x, y);
    figures[id].route_mode = 1;
    figures[id].dest_x = static_cast<uint8_t>(dx);
    figures[id].dest_y = static_cast<uint8_t>(dy);
    return id;
  }
};

TEST_F(Movement, AWalkerChangesTileEvery15StepsAlongAStraightRoad) {
  figRoad(5, 10, 30, 10);
  int32_t id = walker(5, 10, 20, 10);
  std::vector<int> changes;
  int last_x = 5;
  for (int t = 1; t <= 300; t++) {
    figWalkStep(id, 1);
    if (figures[id].x != last_x) {
      changes.push_back(t);
      last_x = figures[id].x;
      // A tile is entered on its first step, so x already names the new tile while fine_x has
      // moved one unit from the old one: at x = 6 it is 15 * 5 + 1 = 76.
      EXPECT_EQ(figures[id].fine_x, 15 * (last_x - 1) + 1) << "the fine position lags one tile behind";
    }
    if (figures[id].direction == FIGURE_DIRECTION_ARRIVED)
      break;
  }
  // From 5 to 20 are 15 tiles, entered at steps 1, 16 and so on to 211. Another 14 steps finish
  // the last one, and the next call finds the goal reached.
  ASSERT_EQ(changes.size(), 15u);
  for (size_t i = 0; i < changes.size(); i++)
    EXPECT_EQ(changes[i], 1 + 15 * static_cast<int>(i)) << i;
  EXPECT_EQ(figures[id].x, 20);
  EXPECT_EQ(figures[id].fine_x, 300);
  EXPECT_EQ(figures[id].direction, FIGURE_DIRECTION_ARRIVED);
  EXPECT_EQ(figures[id].route_slot, 0) << "the slot is released on arrival";
  EXPECT_EQ(figRoutesCountFree(), 599);
  EXPECT_EQ(figures[id].last_x, 19);
  EXPECT_EQ(figures[id].on_road, 1);
  EXPECT_EQ(map_figure_id[mapOffset(20, 10)], id);
  EXPECT_EQ(map_figure_id[mapOffset(19, 10)], 0);
}

TEST_F(Movement, ResultsOfTheFirstDecision) {
  figRoad(5, 10, 30, 10);
  // Already at the destination: arrived at once, no slot taken.
  int32_t home = walker(8, 10, 8, 10);
  figWalkStep(home, 1);
  EXPECT_EQ(figures[home].direction, FIGURE_DIRECTION_ARRIVED);
  EXPECT_EQ(figures[home].route_slot, 0);
  // No way there over the roads: lost, and it stays where it is.
  int32_t lost = walker(8, 10, 8, 20);
  figWalkStep(lost, 3);
  EXPECT_EQ(figures[lost].direction, FIGURE_DIRECTION_LOST);
  EXPECT_EQ(figures[lost].x, 8);
  EXPECT_EQ(figures[lost].tile_progress, 15);
  // The road is cut after the route was found: the blocked tile gives 9 and the route is kept.
  int32_t cut = walker(10, 10, 20, 10);
  figWalkStep(cut, 1);
  ASSERT_GT(figures[cut].route_slot, 0);
  mapSetRoad(12, 10, 0);
  map_terrain[mapOffset(12, 10)] |= TERRAIN_TREE;
  // Fourteen steps finish tile 11 and the fifteenth looks at tile 12, which is now blocked.
  figWalkStep(cut, 15);
  EXPECT_EQ(figures[cut].direction, FIGURE_DIRECTION_REROUTE);
  EXPECT_EQ(figures[cut].x, 11);
  EXPECT_GT(figures[cut].route_slot, 0);
}

TEST_F(Movement, RouteSlotsRunOutAtTheLimitAndAreReused) {
  figRoad(2, 10, 35, 10);
  for (int i = 1; i <= 599; i++) {
    int32_t id = walker(2, 10, 30, 10);
    ASSERT_EQ(id, i);
    figWalkStep(id, 1);
    ASSERT_EQ(figures[id].route_slot, i);
  }
  EXPECT_EQ(figRoutesCountFree(), 0);
  int32_t late = walker(2, 10, 30, 10);
  figWalkStep(late, 1);
  EXPECT_EQ(figures[late].route_slot, 0);
  EXPECT_EQ(figures[late].direction, FIGURE_DIRECTION_LOST);
  // Deleting a walker gives its slot back. The lost walker needs no other help, because a lost
  // figure stays at the end of its tile and its next step asks for a route again.
  figDelete(7);
  EXPECT_EQ(figRoutesCountFree(), 1);
  figWalkStep(late, 1);
  EXPECT_EQ(figures[late].route_slot, 7) << "the freed slot goes to the next walker that asks";
  EXPECT_EQ(route_owners[7], late);
  EXPECT_EQ(figures[late].x, 3);
  figRouteFree(late);
  EXPECT_EQ(route_owners[7], 0);
  // 28 is 30 - 2, the tiles of the way. A route_len above 0 is therefore no sign that a route is
  // held; route_slot is.
  EXPECT_EQ(figures[late].route_len, 28) << "the length stays after the release";
}

TEST_F(Movement, WalkersKeepOffBuildingsButPassWarehousesAndGranaries) {
  // A walker of route mode 0 may cross clear land; a house blocks it, a warehouse does not.
  int32_t house = figHouse(0, 12, 10);
  (void)house;
  int32_t id = figAt(FIGURE_NONE, 11, 10);
  // direction goes in as the wanted step and comes out unchanged or replaced by a result code, so
  // it has to be set again after a refusal.
  figures[id].direction = 2;
  figCheckNextTile(id);
  EXPECT_EQ(figures[id].direction, FIGURE_DIRECTION_REROUTE);
  placeBuilding(BUILDING_WAREHOUSE, 20, 20);
  figures[id].direction = 2;
  figures[id].x = 19;
  figures[id].y = 20;
  figCheckNextTile(id);
  EXPECT_EQ(figures[id].direction, 2);
  // A road under a gatehouse: passed, but not on the way to a roaming start.
  placeBuilding(BUILDING_GATEHOUSE, 30, 5);
  map_terrain[mapOffset(30, 5)] |= TERRAIN_ROAD | TERRAIN_GATEHOUSE;
  figures[id].x = 29;
  figures[id].y = 5;
  figures[id].direction = 2;
  figCheckNextTile(id);
  EXPECT_EQ(figures[id].direction, 2);
  // roam_start_walk is a global switch read by the check. It is turned off again below, or later
  // checks would refuse gatehouses too.
  roam_start_walk = 1;
  figCheckNextTile(id);
  EXPECT_EQ(figures[id].direction, FIGURE_DIRECTION_REROUTE);
  roam_start_walk = 0;
  // No step leaves the map.
  figures[id].x = 39;
  figures[id].direction = 2;
  figCheckNextTile(id);
  EXPECT_EQ(figures[id].direction, FIGURE_DIRECTION_REROUTE);
}

TEST_F(Movement, EnemiesHitWhatStandsInTheirWay) {
  figHouse(0, 12, 10);
  int32_t id = figAt(FIGURE_ENEMY_CLUBMAN, 11, 10);
  figures[id].route_mode = 2;
  figures[id].direction = 2;
  tick = 4;
  figCheckNextTile(id);
  EXPECT_EQ(figures[id].direction, FIGURE_DIRECTION_ATTACKING);
  // direction now holds the attack code, so facing keeps the compass direction of the blow. The
  // hit is counted on the house's tile, not the attacker's.
  EXPECT_EQ(figures[id].facing, 2);
  EXPECT_EQ(map_hits[mapOffset(12, 10)], 1);
  figures[id].direction = 2;
  tick = 5;
  figCheckNextTile(id);
  EXPECT_EQ(map_hits[mapOffset(12, 10)], 1) << "a hit lands only on every fourth tick";
  figures[id].direction = 0; // open land
  figCheckNextTile(id);
  EXPECT_EQ(figures[id].direction, 0);
}

TEST_F(Movement, ABridgeRaisesTheWalkerWhileItsCountdownRuns) {
  figRoad(5, 10, 20, 10);
  map_terrain[mapOffset(9, 10)] |= TERRAIN_WATER;
  map_sprite[mapOffset(9, 10)] = 0; // a piece 20 high
  conFixtureGrids();
  int32_t id = walker(8, 10, 15, 10);
  std::vector<int> heights;
  std::vector<int> ghosts;
  for (int t = 0; t < 60; t++) {
    figWalkStep(id, 1);
    heights.push_back(figures[id].height);
    ghosts.push_back(figures[id].ghost);
  }
  // Entering the bridge at the first step: 17 steps up while hidden from the plain pass, then
  // down by one a step.
  EXPECT_EQ(figures[id].climb_ticks, 0);
  EXPECT_EQ(heights[0], 1);
  EXPECT_EQ(heights[16], 17);
  EXPECT_EQ(ghosts[16], 1);
  // Index 17 is the turn: the height holds at 17 for one step while ghost clears, then falls to 17
  // - 17 = 0 at index 34 and stays there.
  EXPECT_EQ(heights[17], 17);
  EXPECT_EQ(ghosts[17], 0);
  EXPECT_EQ(heights[18], 16);
  EXPECT_EQ(heights[34], 0);
  EXPECT_EQ(heights[59], 0);
}

// Reuses the movement fixture for figures that wander along roads without a goal. Setting
// roam_started skips the walk to a starting spot, and last_direction is set with direction because
// the turn rules depend on the way the figure came.
class Roaming : public Movement {
protected:
  // A roamer already at its roaming start on (x, y), last walking in direction d.
  int32_t roamer(int x, int y, int d) {
    int32_t id = figAt(FIGURE_NONE, x, y);
    figure& f = figures[id];
    f.route_mode = 1;
    f.roam_started = 1;
    f.roam_turn_count = 100;
    f.roam_turn_mode = 2;
    f.roam_max = 1000;
    f.last_direction = f.direction = static_cast<uint8_t>(d);
    return id;
  }
};

TEST_F(Roaming, ADeadEndTurnsBackAndNoExitEndsTheRoam) {
  figRoad(5, 10, 10, 10);
  int32_t id = roamer(10, 10, 2);
  figRoamStep(id, 1);
  EXPECT_EQ(figures[id].direction, 6) << "back the way it came";
  EXPECT_EQ(figures[id].x, 9);
  EXPECT_EQ(figures[id].route_pos, 1) << "a roamer counts its tiles";
  figRoad(30, 30, 30, 30);
  int32_t alone = roamer(30, 30, 2);
  figures[alone].roam_done = 3;
  figRoamStep(alone, 1);
  // With no road around, roam_done jumps from 3 to the figure's roam_max of 1000, which ends the
  // roam at once.
  EXPECT_EQ(figures[alone].roam_done, 1000);
  EXPECT_EQ(figures[alone].x, 30);
}

TEST_F(Roaming, AWideRoadIsFollowedStraight) {
  figRoad(0, 10, 39, 10);
  figRoad(0, 11, 39, 11);
  int32_t id = roamer(5, 10, 2);
  for (int t = 0; t < 15 * 25; t++) {
    figRoamStep(id, 1);
    ASSERT_EQ(figures[id].y, 10) << "at tick " << t << " it turned into the other lane";
  }
  EXPECT_EQ(figures[id].x, 30);
}

TEST_F(Roaming, StartsGoNorthEastSouthWestInTurn) {
  figRoad(0, 20, 39, 20);
  figRoad(20, 0, 20, 39);
  int32_t b = figBuilding(BUILDING_BARBER, 21, 21);
  // Each spot lies 8 tiles from the crossing at (20, 20). The building, not the walker, remembers
  // the turn: its figure_roam_direction goes 0, 2, 4, 6 and back to 0, so each new barber sets off
  // another way.
  int expected[4][2] = {{20, 12}, {28, 20}, {20, 28}, {12, 20}};
  for (auto& e : expected) {
    int32_t id = figAt(FIGURE_BARBER, 21, 20, FIGURE_ACTION_ROAMING, b);
    figRoamStart(id);
    EXPECT_EQ(figures[id].roam_started, 0);
    EXPECT_EQ(figures[id].dest_x, e[0]);
    EXPECT_EQ(figures[id].dest_y, e[1]);
    EXPECT_EQ(figures[id].roam_turn_count, 255);
  }
  EXPECT_EQ(buildings[b].figure_roam_direction, 0);
  // Without a road near the aimed spot the walker roams from where it stands.
  buildings[b].figure_roam_direction = 0;
  mapSetRoad(20, 12, 0);
  for (int y = 6; y <= 19; y++)
    mapSetRoad(20, y, 0);
  int32_t id = figAt(FIGURE_BARBER, 21, 20, FIGURE_ACTION_ROAMING, b);
  figRoamStart(id);
  EXPECT_EQ(figures[id].roam_started, 1);
}

TEST_F(Roaming, TheWalkToTheStartThenRoamsOn) {
  figRoad(0, 20, 39, 20);
  int32_t b = figBuilding(BUILDING_BARBER, 21, 21);
  buildings[b].figure_roam_direction = 2; // east: the start is (28, 20)
  int32_t id = figAt(FIGURE_BARBER, 21, 20, FIGURE_ACTION_ROAMING, b);
  figures[id].route_mode = 1;
  figRoamStart(id);
  ASSERT_EQ(figures[id].dest_x, 28);
  // From 21 to 28 are 7 tiles, so 105 steps. They end on the last step of tile 28, and the arrival
  // is noticed only by the next call.
  for (int t = 0; t < 15 * 7; t++)
    figRoamStep(id, 1);
  EXPECT_EQ(figures[id].x, 28);
  EXPECT_EQ(figures[id].roam_started, 0) << "still deciding at the start tile";
  figRoamStep(id, 1);
  EXPECT_EQ(figures[id].roam_started, 1);
  EXPECT_EQ(figures[id].roam_turn_count, 100);
  EXPECT_EQ(figures[id].x, 29) << "the same call roams on";
  EXPECT_EQ(figures[id].route_slot, 0);
}

TEST_F(Movement, FollowersTrailTheirLeader) {
  figRoad(5, 10, 30, 10);
  int32_t leader = walker(10, 10, 25, 10);
  int32_t donkey = figAt(FIGURE_TRADE_CARAVAN_DONKEY, 10, 10);
  // The leader moves first because the follower heads for the tile the leader has just left. 76
  // steps enter a tile at 1, 16, 31, 46, 61 and 76, which takes the leader from 10 to 16.
  for (int t = 0; t < 15 * 5 + 1; t++) {
    figWalkStep(leader, 1);
    figFollowStep(donkey, leader, 1);
  }
  EXPECT_EQ(figures[leader].x, 16);
  EXPECT_EQ(figures[donkey].x, 15) << "one tile behind, on the leader's last tile";
  EXPECT_EQ(figures[donkey].ghost, 1) << "hidden while it stood on its creation tile";
  figAdvanceInTile(donkey, 40);
  EXPECT_EQ(figures[donkey].x, 15);
  EXPECT_EQ(figures[donkey].tile_progress, 15);
}

TEST_F(Movement, StraightLines) {
  int32_t id = figAt(FIGURE_NONE, 5, 5);
  figLineInit(id, 75, 75, 75, 75, 0);
  EXPECT_EQ(figLineMove(id, 1), 1) << "a line without length ends at its first step";
  // Three along x and one along y: the minor coordinate moves once.
  figLineInit(id, 75, 75, 78, 76, 0);
  EXPECT_EQ(figures[id].line_axis, 1);
  EXPECT_EQ(figures[id].direction, 2) << "a flat diagonal snaps to east";
  int moves = 0;
  // The call that reports the end is not counted: three calls return 0 and move, and the fourth
  // returns 1. The bound of 10 stops a line that does not end.
  while (!figLineMove(id, 1) && moves < 10)
    moves++;
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(figures[id].fine_x, 78);
  EXPECT_EQ(figures[id].fine_y, 76);
  // Across a building: inside for 8 moves after it.
  placeBuilding(BUILDING_PREFECTURE, 7, 5);
  figures[id].fine_x = 90;
  figures[id].fine_y = 75;
  figLineInit(id, 90, 75, 140, 75, 1);
  EXPECT_EQ(figures[id].direction, 4) << "sixteen directions: east is 4";
  // Fine positions are 15 to a tile, so 90 is the start of tile 6 and 20 moves reach 110, in tile
  // 7 where the building stands.
  figLineMove(id, 20);
  EXPECT_EQ(figures[id].x, 7);
  EXPECT_EQ(figures[id].indoor_ticks, 8);
  EXPECT_EQ(map_figure_id[mapOffset(7, 5)], id);
}

TEST_F(Movement, LineOfSight) {
  EXPECT_EQ(figLineOfSight(5, 5, 15, 5), 1);
  map_terrain[mapOffset(10, 5)] = TERRAIN_TREE;
  EXPECT_EQ(figLineOfSight(5, 5, 15, 5), 0);
  map_terrain[mapOffset(10, 5)] = 0;
  // A wall hides what lies beyond, except from a wall tile, whose first checks look over it.
  for (int x = 5; x <= 7; x++)
    map_terrain[mapOffset(x, 5)] = TERRAIN_WALL;
  EXPECT_EQ(figLineOfSight(4, 5, 15, 5), 0);
  EXPECT_EQ(figLineOfSight(5, 5, 15, 5), 1);
  // Sight is traced with figure 0 as the scratch record, so it must be left free, or id 0 would no
  // longer stand for nobody.
  EXPECT_EQ(figures[0].state, FIGURE_STATE_FREE);
  EXPECT_EQ(figTileCount(mapOffset(15, 5)), 0) << "the scratch record joins no list";
}

TEST_F(Movement, DebrisStaysOnTheMapAndLives30Ticks) {
  // The three places touch the map's edges: (38, 0) with size 2 reaches column 39 and (0, 35) with
  // size 5 reaches row 39, where a piece could leave the map.
  for (auto [x, y, size] : {std::tuple{0, 0, 1}, {38, 0, 2}, {0, 35, 5}}) {
    figFixtureReset(40);
    figCreateExplosion(x, y, size);
    ASSERT_EQ(figCount(FIGURE_EXPLOSION), 16);
    for (int t = 1; t <= 30; t++) {
      figUpdateAll();
      for (int id = 1; id < FIGURE_COUNT; id++) {
        const figure& f = figures[id];
        if (f.state == FIGURE_STATE_FREE)
          continue;
        ASSERT_TRUE(mapInside(f.x, f.y)) << x << "," << y << " piece " << id << " tick " << t;
        ASSERT_EQ(f.grid_offset, mapOffset(f.x, f.y));
        ASSERT_GT(figTileCount(f.grid_offset), 0);
      }
      if (t == 29) {
        EXPECT_EQ(figCount(FIGURE_EXPLOSION), 16);
      }
    }
    EXPECT_EQ(figCount(), 0);
    // A freed piece left at the head of a tile's list would point to a dead record, so the whole
    // grid is searched.
    for (int o = 0; o < MAP_GRID_CELLS; o++)
      ASSERT_EQ(map_figure_id[o], 0);
  }
  // In the open the pieces fly off toward the north-west.
  figFixtureReset(40);
  figCreateExplosion(20, 20, 3);
  int32_t first = 1;
  // For size 3 the burst starts from the middle tile, 20 + 1, and 7 units into it: 21 * 15 + 7 =
  // 322. The first piece aims 6 tiles north, at 15 * 15 + 7 = 232, and one tick moves it one unit,
  // to 321.
  EXPECT_EQ(figures[first].fine_x, 21 * 15 + 7);
  EXPECT_EQ(figures[first].line_to_y, 15 * (21 - 6) + 7);
  figUpdateAll();
  EXPECT_EQ(figures[first].draw_fine, 1);
  EXPECT_EQ(figures[first].fine_y, 21 * 15 + 7 - 1);
}

TEST_F(Movement, MissilesFlyAtTheirHeight) {
  int32_t launcher = figAt(FIGURE_TOWER_SENTRY, 5, 5);
  int32_t bolt = figLaunchMissile(launcher, 5, 5, 10, 8, FIGURE_BOLT);
  ASSERT_NE(bolt, 0);
  EXPECT_EQ(figures[bolt].missile_height, 60);
  EXPECT_EQ(figures[bolt].agent_for, launcher);
  EXPECT_EQ(figures[bolt].dest_x, 10);
  // dest_x is a tile and line_to_x a fine position: 10 * 15 = 150.
  EXPECT_EQ(figures[bolt].line_to_x, 150);
  int32_t arrow = figLaunchMissile(launcher, 5, 5, 5, 1, FIGURE_ARROW);
  EXPECT_EQ(figures[arrow].missile_height, 10);
  EXPECT_EQ(figures[arrow].direction, 0);
}

} // namespace
