// test_fig_crowd.cpp: the figures of the crowd: caravan donkeys behind their leader, protesters
// and criminals who stand and leave, and rioters who gather, walk to the building attackers
// choose first and set on fire what they pass, with the message of every fire.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sys.h"
#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "figures/mil.h"
#include "sim/city_fire.h"
#include "sim/msg.h"

namespace {

using namespace qzt;

struct Posting {
  int32_t type, param1, param2, sound;
};
std::vector<Posting> postings;
void notePosting(int32_t type, int32_t p1, int32_t p2, int32_t) { postings.push_back({type, p1, p2, message_sound_allowed}); }

// Runs the figures alone for n ticks (no simulation job, so no building sends anyone).
void figuresOnly(int n) {
  for (int i = 0; i < n; i++) {
    tick = (tick + 1) % 50;
    figUpdateAll();
  }
}

// A street along y = 10 from x = 2 to x = 37.
class Crowd : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    figRoad(2, 10, 37, 10);
    postings.clear();
    msg_post_trace = notePosting;
    riot_message_ms = 0;
    rioter_fires_total = 0;
    message_sound_allowed = 1;
    now_ms = 100000;
  }
  void TearDown() override { msg_post_trace = nullptr; }
};

TEST_F(Crowd, ADonkeyFollowsItsCaravanAndLeavesWithoutIt) {
  int32_t caravan = figAt(FIGURE_TRADE_CARAVAN, 12, 10);
  int32_t donkey = figAt(FIGURE_TRADE_CARAVAN_DONKEY, 10, 10);
  figures[donkey].leader = static_cast<int16_t>(caravan);
  // The caravan steps east; the donkey walks to the tile the caravan left.
  figures[caravan].last_x = 11;
  figures[caravan].last_y = 10;
  figuresOnly(1);
  EXPECT_EQ(figures[donkey].state, FIGURE_STATE_ALIVE);
  EXPECT_EQ(figures[donkey].x, 11);
  EXPECT_EQ(figures[donkey].direction, 2);
  EXPECT_EQ(figures[donkey].ghost, 1) << "hidden while it stands where it was made";
  figures[caravan].action = FIGURE_ACTION_DYING;
  figuresOnly(1);
  EXPECT_EQ(figures[donkey].state, FIGURE_STATE_FREE);
}

TEST_F(Crowd, ProtestersAndCriminalsStand200TicksAndADyingOneGoesAtOnce) {
  int32_t protester = figAt(FIGURE_PROTESTER, 10, 10);
  int32_t criminal = figAt(FIGURE_CRIMINAL, 12, 10);
  int32_t dying = figAt(FIGURE_CRIMINAL, 14, 10, FIGURE_ACTION_DYING);
  figuresOnly(1);
  EXPECT_EQ(figures[dying].state, FIGURE_STATE_FREE);
  figuresOnly(199);
  EXPECT_EQ(figures[protester].timer, 200);
  EXPECT_EQ(figures[protester].x, 10) << "it stands where the crime pass put it";
  EXPECT_EQ(figures[criminal].state, FIGURE_STATE_ALIVE);
  figuresOnly(1);
  EXPECT_EQ(figures[protester].state, FIGURE_STATE_FREE);
  EXPECT_EQ(figures[criminal].state, FIGURE_STATE_FREE);
}

TEST_F(Crowd, ARioterBurnsThePrefectureBesideItAndLeavesASmallHouseAlone) {
  int32_t house = figHouse(3, 10, 9);                            // north: spared
  int32_t prefecture = figBuilding(BUILDING_PREFECTURE, 11, 11); // south-east: no side neighbour
  int32_t west = figBuilding(BUILDING_PREFECTURE, 9, 10);        // west, over the street
  int32_t rioter = figAt(FIGURE_RIOTER, 10, 10, 121);
  ASSERT_EQ(figRioterDamage(rioter), 1);
  EXPECT_EQ(buildings[house].type, BUILDING_HOUSE_0 + 3);
  EXPECT_EQ(buildings[prefecture].type, BUILDING_PREFECTURE) << "only the four side neighbours count";
  EXPECT_EQ(buildings[west].type, BUILDING_BURNING_RUIN);
  EXPECT_EQ(figures[rioter].action, 120);
  EXPECT_EQ(figures[rioter].timer, 0);
  EXPECT_EQ(figures[rioter].direction, 6) << "it faces the fire";
  EXPECT_EQ(rioter_fires_total, 1);
  ASSERT_EQ(postings.size(), 1u);
  EXPECT_EQ(postings[0].type, 14);
  EXPECT_EQ(postings[0].param1, BUILDING_PREFECTURE);
  EXPECT_EQ(postings[0].param2, mapOffset(10, 10));
  // One building per corner: the next call finds nothing left to burn.
  EXPECT_EQ(figRioterDamage(rioter), 0);
  EXPECT_EQ(rioter_fires_total, 1);
}

TEST_F(Crowd, FiresWithin15SecondsOfTheFirstArePostedSilently) {
  figBuilding(BUILDING_BARBER, 10, 9);
  figBuilding(BUILDING_BARBER, 20, 9);
  figBuilding(BUILDING_BARBER, 30, 9);
  int32_t a = figAt(FIGURE_RIOTER, 10, 10, 121);
  int32_t b = figAt(FIGURE_RIOTER, 20, 10, 121);
  int32_t c = figAt(FIGURE_RIOTER, 30, 10, 121);
  figRioterDamage(a);
  now_ms += 15000;
  figRioterDamage(b);
  now_ms += 1;
  figRioterDamage(c);
  ASSERT_EQ(postings.size(), 3u);
  EXPECT_EQ(postings[0].sound, 1);
  EXPECT_EQ(postings[1].sound, 0) << "15,000 ms after the first";
  EXPECT_EQ(postings[2].sound, 1) << "15,001 ms after the first";
  EXPECT_EQ(message_sound_allowed, 1) << "the posting lets the next one be heard";
}

TEST_F(Crowd, ARioterGathersWalksToItsTargetAndBurnsItOnArrival) {
  // Woods on both sides keep it on the street; the prefecture stands across it.
  addTerrain(0, 9, 40, 1, TERRAIN_TREE);
  addTerrain(0, 11, 40, 1, TERRAIN_TREE);
  int32_t target = figBuilding(BUILDING_PREFECTURE, 20, 10);
  int32_t rioter = figAt(FIGURE_RIOTER, 5, 10, 120);
  figuresOnly(159);
  EXPECT_EQ(figures[rioter].action, 120);
  EXPECT_EQ(cityPlayed().rioters_in_city, 1);
  EXPECT_GT(cityPlayed().hostiles_timer, 0) << "the prefects hunt while nobody chases it";
  figuresOnly(1);
  ASSERT_EQ(figures[rioter].action, 121);
  EXPECT_EQ(figures[rioter].target_building, target);
  EXPECT_EQ(figures[rioter].dest_x, 20);
  EXPECT_EQ(figures[rioter].dest_y, 10);
  int burnt_at = -1;
  for (int t = 1; t <= 400 && burnt_at < 0; t++) {
    figuresOnly(1);
    if (buildings[target].type == BUILDING_BURNING_RUIN)
      burnt_at = t;
  }
  // 14 tiles east at 15 ticks a tile: the corner beside the prefecture is reached at tick 211.
  EXPECT_EQ(burnt_at, 211);
  EXPECT_EQ(figures[rioter].x, 19);
  EXPECT_EQ(figures[rioter].action, 120);
  EXPECT_EQ(figures[rioter].direction, 2);
  // Nothing left to attack: at its next decision it vanishes.
  figuresOnly(160);
  EXPECT_EQ(figures[rioter].state, FIGURE_STATE_FREE);
}

TEST_F(Crowd, ARioterWithNoTargetVanishes) {
  int32_t rioter = figAt(FIGURE_RIOTER, 5, 10, 120);
  figuresOnly(160);
  EXPECT_EQ(figures[rioter].state, FIGURE_STATE_FREE);
  EXPECT_EQ(milPickPriorityTarget(), 0);
}

TEST_F(Crowd, AttackersChooseByTheTargetListAndAWarehouseByItsFirstSpace) {
  int32_t houses = figHouse(0, 30, 12);
  EXPECT_EQ(milPickPriorityTarget(), houses);
  int32_t prefecture = figBuilding(BUILDING_PREFECTURE, 25, 12);
  EXPECT_EQ(milPickPriorityTarget(), prefecture) << "55 stands before the smallest houses";
  int32_t market = figBuilding(BUILDING_MARKET, 6, 12);
  EXPECT_EQ(milPickPriorityTarget(), market);
  int32_t warehouse = placeBuilding(BUILDING_WAREHOUSE, 14, 12, 3);
  int32_t space = bldCreate(1, BUILDING_WAREHOUSE_SPACE, 15, 12);
  buildings[space].alive = BUILDING_STATE_IN_USE;
  buildings[warehouse].next_part_id = static_cast<int16_t>(space);
  buildings[space].prev_part_id = static_cast<int16_t>(warehouse);
  bldUpdateHighestId();
  EXPECT_EQ(milPickPriorityTarget(), space);
  EXPECT_EQ(map_query_x, 15);
  EXPECT_EQ(map_query_y, 12);
}

} // namespace
