// test_fig_ent.cpp: entertainers from their pits to a venue whose show their arrival starts, the
// venue's roaming performers, gladiators turning rebel in a revolt, and the hippodrome's horses.
#include <gtest/gtest.h>

#include <vector>

#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "engine/util.h"
#include "sim/event.h"

namespace {

using namespace qzt;

// Steps the figures alone, with the tick going round from 0 to 49, and follows performers and race
// horses through their actions. A performer leaves its pit, picks a venue on its second tick,
// walks there and sets the venue's show days before its record is freed. A venue's own performer
// roams and then turns home, while horses wait, race and finish. Buildings and figures point at
// each other through agent and agent_for, so the helpers set these links by hand. revolt_state and
// the record tables are shared by the tests and are reset by the fixtures.
void figuresOnly(int n) {
  for (int i = 0; i < n; i++) {
    tick = (tick + 1) % 50;
    figUpdateAll();
  }
}

// A street along y = 10 from x = 2 to x = 37; an actors' pit at (4, 8).
class Entertainers : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    figRoad(2, 10, 37, 10);
    pit = figBuilding(BUILDING_ART_PIT, 4, 7);
    revolt_state = 0;
  }
  // revolt_state is global, so a 1 left behind would turn gladiators rebel in tests that run
  // later.
  void TearDown() override { revolt_state = 0; }
  // A venue reachable from the city's entry.
  int32_t venue(int type, int x) {
    // The building starts its own size above the street, so its bottom row touches the road: size
    // 3 starts at y = 7 and covers 7 to 9.
    int32_t id = figBuilding(type, x, 10 - modelProperties(type).size);
    buildings[id].rome = 10;
    return id;
  }
  // A performer leaving its pit from the road tile it heads for first (so its line out is empty).
  int32_t performer(int type, int32_t from) {
    int32_t id = figAt(type, 3, 10, FIGURE_ACTION_ENTERTAINER_AT_PIT, from);
    buildings[from].agent = static_cast<int16_t>(id);
    return id;
  }
  // Ticks until the figure is gone; -1 after the limit.
  int ticksUntilGone(int32_t id, int limit) {
    for (int t = 1; t <= limit; t++) {
      figuresOnly(1);
      if (figures[id].state == FIGURE_STATE_FREE)
        return t;
    }
    return -1;
  }
  int32_t pit = 0;
};

TEST_F(Entertainers, AnActorWalksToTheNearestTheatreAndStartsItsShow) {
  int32_t far = venue(BUILDING_THEATRE, 30);
  int32_t near = venue(BUILDING_THEATRE, 15);
  int32_t actor = performer(FIGURE_ACTOR, pit);
  figuresOnly(2);
  EXPECT_EQ(figures[actor].action, 92);
  EXPECT_EQ(figures[actor].target_building, near);
  EXPECT_GT(ticksUntilGone(actor, 400), 0);
  EXPECT_EQ(buildings[near].show1_days, 32);
  EXPECT_EQ(buildings[near].play_index, 1);
  EXPECT_EQ(buildings[far].show1_days, 0);
}

TEST_F(Entertainers, TheWeeksLeftOfAShowCountInTheVenueChoice) {
  int32_t busy = venue(BUILDING_AMPITHEATRE, 12);
  int32_t idle = venue(BUILDING_AMPITHEATRE, 20);
  buildings[busy].show2_days = 20; // an actor gives an amphitheatre's second show
  int32_t actor = performer(FIGURE_ACTOR, pit);
  figuresOnly(2);
  // The busy venue is 8 tiles nearer, yet the 20 days left of its show outweigh that.
  EXPECT_EQ(figures[actor].target_building, idle);
  ticksUntilGone(actor, 400);
  EXPECT_EQ(buildings[idle].show2_days, 32);
  EXPECT_EQ(buildings[idle].show1_days, 0);
}

TEST_F(Entertainers, APerformerWithNoVenueOrNoRoadToItVanishesOnLeaving) {
  int32_t actor = performer(FIGURE_ACTOR, pit);
  EXPECT_EQ(ticksUntilGone(actor, 5), 2) << "out of its pit, then no theatre";
  int32_t theatre = figBuilding(BUILDING_THEATRE, 20, 30); // far from any road
  buildings[theatre].rome = 10;
  actor = performer(FIGURE_ACTOR, pit);
  EXPECT_EQ(ticksUntilGone(actor, 5), 2);
}

TEST_F(Entertainers, APerformerStillWalkingAfter3200TicksIsRemoved) {
  int32_t theatre = venue(BUILDING_THEATRE, 30);
  int32_t actor = performer(FIGURE_ACTOR, pit);
  figuresOnly(2);
  ASSERT_EQ(figures[actor].target_building, theatre);
  // From 3198 the first tick makes 3199 and the second 3200, where the walk ends. The theatre gets
  // no show because the actor did not arrive.
  figures[actor].roam_done = 3198;
  figuresOnly(1);
  EXPECT_EQ(figures[actor].state, FIGURE_STATE_ALIVE);
  figuresOnly(1);
  EXPECT_EQ(figures[actor].state, FIGURE_STATE_FREE);
  EXPECT_EQ(buildings[theatre].show1_days, 0);
}

TEST_F(Entertainers, AVenuesPerformerRoams512TicksServingTheHouses) {
  int32_t theatre = venue(BUILDING_THEATRE, 20);
  int32_t house = figHouse(0, 24, 11);
  int32_t actor = figAt(FIGURE_ACTOR, 20, 10, FIGURE_ACTION_ENTERTAINER_ROAMING, theatre);
  buildings[theatre].agent = static_cast<int16_t>(actor);
  // An actor placed straight into the roaming action has no starting spot yet, so figRoamStart has
  // to prepare it before the first tick.
  figRoamStart(actor);
  int home = -1;
  for (int t = 1; t <= 600 && home < 0; t++) {
    figuresOnly(1);
    if (figures[actor].action == FIGURE_ACTION_ENTERTAINER_RETURNING)
      home = t;
  }
  EXPECT_EQ(home, 512);
  EXPECT_EQ(buildings[house].service_access[0], 96);
}

TEST_F(Entertainers, InARevoltOnlyGladiatorsOnTheStreetTurnRebel) {
  int32_t arena = venue(BUILDING_AMPITHEATRE, 20);
  int32_t glad_pit = figBuilding(BUILDING_GLAD_PIT, 30, 7);
  int32_t in_pit = figAt(FIGURE_GLADIATOR, 30, 10, FIGURE_ACTION_ENTERTAINER_AT_PIT, glad_pit);
  // The timer keeps this gladiator inside during the one tick that runs, so both cases are seen in
  // the same revolt tick.
  figures[in_pit].timer = 50;
  int32_t roaming = figAt(FIGURE_GLADIATOR, 20, 10, FIGURE_ACTION_ENTERTAINER_ROAMING, arena);
  buildings[arena].agent = static_cast<int16_t>(roaming);
  revolt_state = 1;
  figuresOnly(1);
  EXPECT_EQ(figures[roaming].type, FIGURE_REBEL_GLADIATOR);
  EXPECT_EQ(figures[roaming].action, 158);
  EXPECT_EQ(figures[in_pit].type, FIGURE_GLADIATOR);
  EXPECT_EQ(figures[in_pit].action, FIGURE_ACTION_ENTERTAINER_AT_PIT);
}

// A hippodrome's first part at (2, 20) and its two horses as the weekly pass makes them.
class Horses : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    hippodrome = placeBuilding(BUILDING_HIPPODROME, 2, 20, 5);
    for (int i = 0; i < 2; i++) {
      horse[i] = figCreate(1, FIGURE_HIPPODROME_HORSE, 4, 21 + i, 2);
      figures[horse[i]].action = FIGURE_ACTION_HORSE_RACING;
      figures[horse[i]].agent_for = static_cast<int16_t>(hippodrome);
      // resource carries the horse's number here, not goods. The speeds differ from the start: 3
      // for horse 0 and 2 for horse 1.
      figures[horse[i]].resource = static_cast<uint8_t>(i);
      figures[horse[i]].steps_per_tick = static_cast<uint8_t>(3 - i);
    }
  }
  int32_t hippodrome = 0;
  int32_t horse[2] = {};
};

TEST_F(Horses, HorseOneSetsOffFirstAndBothRaceSixLaps) {
  int started[2] = {-1, -1};
  int finished[2] = {-1, -1};
  int gone[2] = {-1, -1};
  int laps[2] = {-1, -1};
  std::vector<int> speeds[2];
  for (int t = 1; t <= 3000 && (gone[0] < 0 || gone[1] < 0); t++) {
    utilRandomNext(); // as every tick does
    figuresOnly(1);
    for (int i = 0; i < 2; i++) {
      const figure& f = figures[horse[i]];
      if (gone[i] >= 0)
        continue;
      if (f.state == FIGURE_STATE_FREE) {
        gone[i] = t;
        continue;
      }
      EXPECT_EQ(cityPlayed().horses_racing, 1);
      if (started[i] < 0 && f.action == 201)
        started[i] = t;
      if (finished[i] < 0 && f.action == 202) {
        finished[i] = t;
        laps[i] = f.leader;
      }
      if (f.action == 201 && (speeds[i].empty() || speeds[i].back() != f.steps_per_tick))
        speeds[i].push_back(f.steps_per_tick);
    }
  }
  // The timer grows by 2 a tick and has to exceed its limit: tick 10 gives 20, which is not
  // enough, and tick 11 gives 22. For horse 0 the limit is 60, passed at 31 * 2 = 62.
  EXPECT_EQ(started[1], 11) << "timer 22 passes 20";
  EXPECT_EQ(started[0], 31) << "timer 62 passes 60";
  for (int i = 0; i < 2; i++) {
    ASSERT_GT(finished[i], started[i]) << "horse " << i;
    EXPECT_EQ(laps[i], 6) << "horse " << i;
    // At 2 a tick, 75 ticks give just 150, so the 76th, at 152, removes the horse.
    EXPECT_EQ(gone[i] - finished[i], 76) << "removed once its timer passed 150";
    ASSERT_FALSE(speeds[i].empty());
    EXPECT_EQ(speeds[i].front(), 3 - i) << "the speed it was made with";
    // The first entry is skipped because horse 1 starts at 2, a speed outside the 3 or 4 drawn
    // later. speeds holds changes only, so a repeated draw adds no entry.
    for (size_t k = 1; k < speeds[i].size(); k++)
      EXPECT_TRUE(speeds[i][k] == 3 || speeds[i][k] == 4) << speeds[i][k];
    EXPECT_GT(speeds[i].size(), 2u) << "the speed is drawn anew during the race";
  }
}

TEST_F(Horses, HorsesLeaveWithTheirHippodrome) {
  figuresOnly(1);
  // One tick after the hippodrome is marked for removal both horses are freed, without finishing
  // their race.
  buildings[hippodrome].alive = BUILDING_STATE_REMOVE;
  figuresOnly(1);
  EXPECT_EQ(figures[horse[0]].state, FIGURE_STATE_FREE);
  EXPECT_EQ(figures[horse[1]].state, FIGURE_STATE_FREE);
}

} // namespace
