// test_map_road.cpp: road network labels and the list of the largest (labelling again after
// changes as a whole labelling does), the buildings' road
// access, houses cut off from the entry, the entry-exit repair and its last resort.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "map/map_road.h"
#include "map/undo.h"
#include "route_fixture.h"
#include "sim/city.h"
#include "ui/warn.h"

namespace {

using namespace qzt;

class Roads : public ::testing::Test {
protected:
  void SetUp() override { routeFixtureReset(40); }
  static int label(int x, int y) { return map_road_network[mapOffset(x, y)]; }
  static const city_road_network& listed(int i) { return cityPlayed().road_networks[i]; }
  // Entry and exit points of the played city.
  static void entryExit(int ex, int ey, int xx, int xy) {
    city_record& c = cityPlayed();
    c.entry_x = static_cast<uint8_t>(ex);
    c.entry_y = static_cast<uint8_t>(ey);
    c.exit_x = static_cast<uint8_t>(xx);
    c.exit_y = static_cast<uint8_t>(xy);
    c.entry_grid_offset = static_cast<int16_t>(mapOffset(ex, ey));
    c.exit_grid_offset = static_cast<int16_t>(mapOffset(xx, xy));
  }
  static bool warned(int n) {
    for (const warning_slot& s : warning_slots)
      if (s.in_use && s.warning_id == n)
        return true;
    return false;
  }
};

TEST_F(Roads, NetworksInDiscoveryOrderAndTheLargestListed) {
  mapFixtureTerrain(2, 5, 5, 1, TERRAIN_ROAD);
  mapFixtureTerrain(2, 10, 5, 1, TERRAIN_ROAD);
  mapFixtureTerrain(2, 20, 8, 1, TERRAIN_ROAD);
  // What walkers treat as road carries a network on: a warehouse tile, a ramp; a park does not.
  placeBuilding(BUILDING_WAREHOUSE, 7, 10, 1);
  map_terrain[mapOffset(8, 10)] = TERRAIN_ACCESS_RAMP;
  map_terrain[mapOffset(10, 20)] = TERRAIN_PARK;
  map_terrain[mapOffset(11, 20)] = TERRAIN_ROAD;
  routeBuildWalkerGrid();
  mapLabelRoadNetworks();
  EXPECT_EQ(label(2, 5), 1);
  EXPECT_EQ(label(6, 5), 1);
  EXPECT_EQ(label(2, 10), 2);
  EXPECT_EQ(label(7, 10), 2);
  EXPECT_EQ(label(8, 10), 2);
  EXPECT_EQ(label(2, 20), 3);
  EXPECT_EQ(label(10, 20), 0);
  EXPECT_EQ(label(11, 20), 4);
  EXPECT_EQ(label(2, 6), 0);
  // Largest first; equal sizes in the order found.
  const int expected[][2] = {{3, 8}, {2, 7}, {1, 5}, {4, 1}, {0, 0}};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(listed(i).id, expected[i][0]) << i;
    EXPECT_EQ(listed(i).size, expected[i][1]) << i;
  }
  map_terrain[mapOffset(8, 10)] = 0; // ramp and warehouse gone
  map_terrain[mapOffset(7, 10)] = 0;
  map_building_id[mapOffset(7, 10)] = 0;
  buildings[1].alive = BUILDING_STATE_UNUSED;
  routeBuildWalkerGrid();
  mapLabelRoadNetworks();
  EXPECT_EQ(listed(1).id, 1); // 1 and 2 now tie at 5: the first found ranks higher
  EXPECT_EQ(listed(2).id, 2);
  EXPECT_GT(map_road_network_pass[mapOffset(2, 5)], 0);
}

TEST_F(Roads, MoreNetworksThanALabelHolds) {
  // The worst case: single road tiles in a chequer over half the largest map, then a short road
  // and a large one found last.
  routeFixtureReset(160);
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 160; x++)
      if ((x + y) % 2 == 0)
        map_terrain[mapOffset(x, y)] = TERRAIN_ROAD;
  mapFixtureTerrain(0, 90, 3, 1, TERRAIN_ROAD);
  mapFixtureTerrain(0, 100, 160, 60, TERRAIN_ROAD);
  routeBuildWalkerGrid();
  mapLabelRoadNetworks();
  EXPECT_EQ(listed(0).id, 1);
  EXPECT_EQ(listed(0).size, 160 * 60);
  EXPECT_EQ(listed(1).id, 2);
  EXPECT_EQ(listed(1).size, 3);
  EXPECT_EQ(listed(2).id, 3);
  EXPECT_EQ(listed(2).size, 1);
  EXPECT_EQ(label(0, 100), 1);
  EXPECT_EQ(label(159, 159), 1);
  EXPECT_EQ(label(2, 90), 2);
  // The singletons in the order found: labels 3..254, then all share 255.
  int n = 0, zero = 0, shared = 0;
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 160; x++) {
      if ((x + y) % 2)
        continue;
      n++;
      int expected = n <= 252 ? n + 2 : 255;
      if (label(x, y) != expected) {
        ADD_FAILURE() << "singleton " << n << " at " << x << "," << y << " has " << label(x, y);
        return;
      }
      zero += label(x, y) == 0;
      shared += label(x, y) == 255;
    }
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(shared, 80 * 80 - 252);
  // The big network ranks first for road access even though it was found last.
  placeBuilding(BUILDING_PREFECTURE, 1, 99);
  entryExit(0, 100, 0, 100);
  mapUpdateRoadAccess();
  EXPECT_EQ(buildings[1].roadnet, 1);
  EXPECT_EQ(buildings[1].road_access_y, 100);
}

TEST_F(Roads, FullyPavedMapIsOneNetwork) {
  routeFixtureReset(160);
  mapFixtureTerrain(0, 0, 160, 160, TERRAIN_ROAD);
  routeBuildWalkerGrid();
  mapLabelRoadNetworks();
  EXPECT_EQ(listed(0).id, 1);
  EXPECT_EQ(listed(0).size, 160 * 160);
  EXPECT_EQ(listed(1).size, 0);
  EXPECT_EQ(label(159, 159), 1);
}

TEST_F(Roads, BuildingsTakeTheirRoadAccessFromTheEntry) {
  mapFixtureTerrain(0, 10, 40, 1, TERRAIN_ROAD);
  mapFixtureTerrain(25, 0, 15, 8, TERRAIN_TREE);
  entryExit(0, 10, 39, 10);
  int32_t prefecture = placeBuilding(BUILDING_PREFECTURE, 5, 9);
  int32_t warehouse = placeBuilding(BUILDING_WAREHOUSE, 10, 7, 3);
  int32_t off_road = placeBuilding(BUILDING_PREFECTURE, 20, 5);
  int32_t walled_in = placeBuilding(BUILDING_PREFECTURE, 30, 3);
  int32_t house = placeBuilding(BUILDING_HOUSE_0, 20, 12);
  int32_t space = placeBuilding(BUILDING_WAREHOUSE_SPACE, 13, 7);
  buildings[space].prev_part_id = static_cast<int16_t>(warehouse);
  buildings[walled_in].road_access_x = 77; // kept when nothing is found
  routeBuildWalkerGrid();
  mapLabelRoadNetworks();
  mapUpdateRoadAccess();
  const building& p = buildings[prefecture];
  EXPECT_EQ(p.roadnet, 1);
  EXPECT_EQ(p.rome, 6);
  EXPECT_EQ(p.road_access_x, 5);
  EXPECT_EQ(p.road_access_y, 10);
  const building& w = buildings[warehouse];
  EXPECT_EQ(cityPlayed().first_warehouse_id, warehouse);
  EXPECT_EQ(w.road_access_x, 12); // the bottom row runs right to left: first in list order
  EXPECT_EQ(w.rome, 13);
  EXPECT_EQ(buildings[space].rome, w.rome);
  EXPECT_EQ(buildings[space].road_access_x, 12);
  // No road beside it: the reached neighbour nearest the entry, the first in list order of
  // the two at 25 (south before west).
  const building& o = buildings[off_road];
  EXPECT_EQ(o.road_access_x, 20);
  EXPECT_EQ(o.road_access_y, 6);
  EXPECT_EQ(o.rome, 1 + 20 + 4);
  EXPECT_EQ(o.roadnet, 0);
  EXPECT_EQ(buildings[walled_in].rome, 0);
  EXPECT_EQ(buildings[walled_in].road_access_x, 77);
  // A house goes by the first road within 2 tiles: (18, 10).
  EXPECT_EQ(buildings[house].rome, 19);
  EXPECT_EQ(buildings[house].no_contact_with_rome, 0);
}

TEST_F(Roads, HousesWithoutContactAreRemoved) {
  mapFixtureTerrain(0, 10, 40, 1, TERRAIN_ROAD);
  mapFixtureTerrain(30, 30, 3, 1, TERRAIN_ROAD); // a road no walker from the entry reaches
  mapFixtureTerrain(29, 29, 5, 1, TERRAIN_TREE);
  mapFixtureTerrain(29, 31, 5, 3, TERRAIN_TREE);
  map_terrain[mapOffset(29, 30)] = map_terrain[mapOffset(33, 30)] = TERRAIN_TREE;
  entryExit(0, 10, 39, 10);
  int32_t cut = placeBuilding(BUILDING_HOUSE_0, 31, 31);
  map_terrain[mapOffset(31, 31)] = TERRAIN_BUILDING; // the house stands in the trees
  int32_t lone = placeBuilding(BUILDING_HOUSE_0, 35, 2);
  buildings[cut].pop = 5;
  buildings[lone].pop = 3;
  cityPlayed().population = 8;
  routeBuildWalkerGrid();
  for (int week = 1; week <= 9; week++) {
    warnResetSlots();
    mapUpdateRoadAccess();
    SCOPED_TRACE(week);
    // Warned once, when the house first loses its contact.
    EXPECT_EQ(warned(63) && warned(64), week == 1);
    if (week < 5) {
      EXPECT_EQ(buildings[lone].alive, BUILDING_STATE_IN_USE);
    }
    if (week < 9) {
      EXPECT_EQ(buildings[cut].alive, BUILDING_STATE_IN_USE);
    }
    if (week == 5) {
      EXPECT_EQ(buildings[lone].alive, BUILDING_STATE_REMOVE);
      EXPECT_EQ(buildings[lone].pop, 0);
      EXPECT_EQ(cityPlayed().people_homeless, 3);
    }
  }
  EXPECT_EQ(buildings[cut].alive, BUILDING_STATE_REMOVE);
  EXPECT_EQ(buildings[cut].no_contact_with_rome, 0);
  // Its people leave the city's count with it.
  EXPECT_EQ(buildings[cut].pop, 0);
  EXPECT_EQ(cityPlayed().people_lost, 5);
}

TEST_F(Roads, WallAcrossTheRoadIsOpenedOnce) {
  mapFixtureTerrain(0, 20, 40, 1, TERRAIN_ROAD);
  mapFixtureTerrain(20, 0, 1, 40, TERRAIN_WALL);
  entryExit(0, 20, 39, 20);
  int32_t house = placeBuilding(BUILDING_HOUSE_0, 30, 21);
  cityPlayed().population = 10;
  undo_valid = 1;
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  mapUpdateRoadAccess();
  EXPECT_EQ(map_terrain[mapOffset(20, 20)], 0); // the road's tile in the wall is opened...
  int walls = 0;
  for (int y = 0; y < 40; y++)
    walls += (map_terrain[mapOffset(20, y)] & TERRAIN_WALL) != 0;
  EXPECT_EQ(walls, 39); // ...and no other
  EXPECT_EQ(walker(20, 20), 4);
  EXPECT_EQ(map_routing_land[mapOffset(20, 20)], 0);
  EXPECT_GT(dist(39, 20), 0);
  EXPECT_EQ(undo_valid, 0);
  EXPECT_EQ(buildings[house].alive, BUILDING_STATE_IN_USE);
}

TEST_F(Roads, NoWayThroughDestroysTheNewestBuilding) {
  mapFixtureTerrain(20, 0, 1, 40, TERRAIN_WATER);
  entryExit(0, 20, 39, 20);
  // The creation sequence wraps in its 16 bits: the newest has the "smallest" stored value.
  building_creation_counter = 32766;
  int32_t older = placeBuilding(BUILDING_PREFECTURE, 5, 5);
  int32_t old = placeBuilding(BUILDING_PREFECTURE, 7, 5);
  int32_t newest = placeBuilding(BUILDING_PREFECTURE, 9, 5);
  ASSERT_EQ(buildings[newest].creation_sequence, -32768);
  routeBuildWalkerGrid();
  cityPlayed().population = 0; // an empty city is left alone
  mapUpdateRoadAccess();
  EXPECT_EQ(buildings[newest].alive, BUILDING_STATE_IN_USE);
  cityPlayed().population = 10;
  mapUpdateRoadAccess();
  EXPECT_EQ(buildings[newest].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(buildings[old].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(buildings[older].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(map_building_id[mapOffset(9, 5)], 0);
  EXPECT_TRUE(map_terrain[mapOffset(9, 5)] & TERRAIN_RUBBLE);
  EXPECT_EQ(walker(9, 5), 2);
  // Equal sequences: the lowest id goes first; nothing standing: nothing happens.
  buildings[newest].alive = BUILDING_STATE_UNUSED;
  buildings[older].creation_sequence = buildings[old].creation_sequence;
  mapDestroyNewestBuilding();
  EXPECT_EQ(buildings[older].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(buildings[old].alive, BUILDING_STATE_IN_USE);
  buildings[old].alive = BUILDING_STATE_UNUSED;
  buildings[older].alive = BUILDING_STATE_UNUSED;
  mapDestroyNewestBuilding();
}

// A labelling after each change (skipped while what it reads and wrote is as it was) leaves the
// labels, their passes and the list a whole labelling gives.
TEST_F(Roads, LabellingAgainAfterChangesMatchesAWholeLabelling) {
  mapFixtureTerrain(2, 5, 10, 1, TERRAIN_ROAD);
  mapFixtureTerrain(2, 8, 10, 1, TERRAIN_ROAD);
  mapFixtureTerrain(20, 2, 1, 30, TERRAIN_ROAD);
  routeBuildWalkerGrid();
  mapLabelRoadNetworks();
  struct change {
    const char* what;
    void (*apply)();
  };
  const change changes[] = {
      {"nothing", [] {}},
      {"a road joins two networks",
       [] {
         mapFixtureTerrain(5, 6, 1, 2, TERRAIN_ROAD);
         routeBuildWalkerGrid();
       }},
      {"a road in the terrain only", [] { map_terrain[mapOffset(30, 30)] |= TERRAIN_ROAD; }},
      {"a ramp beside a road",
       [] {
         map_terrain[mapOffset(12, 5)] = TERRAIN_ACCESS_RAMP;
         routeBuildWalkerGrid();
       }},
      {"a warehouse beside a road: the walker grid only",
       [] {
         placeBuilding(BUILDING_WAREHOUSE, 12, 8, 1);
         routeBuildWalkerGrid();
       }},
      {"the walker grid rebuilt the same", [] { routeBuildWalkerGrid(); }},
      {"a label overwritten", [] { map_road_network[mapOffset(20, 10)] = 0; }},
      {"the list cleared", [] { std::memset(cityPlayed().road_networks, 0, sizeof(cityPlayed().road_networks)); }},
  };
  for (const change& c : changes) {
    c.apply();
    mapLabelRoadNetworks();
    std::vector<uint8_t> network(map_road_network, map_road_network + MAP_GRID_CELLS);
    std::vector<uint8_t> pass(map_road_network_pass, map_road_network_pass + MAP_GRID_CELLS);
    std::vector<city_road_network> list(cityPlayed().road_networks, cityPlayed().road_networks + MAP_ROAD_NETWORKS_LISTED);
    map_road_network_pass[mapOffset(39, 39)] ^= 1; // not what the last labelling wrote: labelled whole
    mapLabelRoadNetworks();
    EXPECT_EQ(0, std::memcmp(network.data(), map_road_network, MAP_GRID_CELLS)) << c.what;
    EXPECT_EQ(0, std::memcmp(pass.data(), map_road_network_pass, MAP_GRID_CELLS)) << c.what;
    EXPECT_EQ(0, std::memcmp(list.data(), cityPlayed().road_networks, sizeof(cityPlayed().road_networks))) << c.what;
  }
  EXPECT_EQ(label(2, 5), label(2, 8)); // joined
  EXPECT_NE(label(30, 30), 0);
  EXPECT_EQ(label(12, 5), label(2, 5));
  EXPECT_EQ(label(12, 8), label(2, 8));
}

} // namespace
