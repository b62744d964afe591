// test_fig_ambient.cpp: the map's ambient figures: flags on their map points, flotsam drifting
// down the river and waiting by the length of its last drift, seagulls circling, wrecks that
// settle and sink, and herd animals that graze, walk to their places and, for wolves, hunt.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "figures/form.h"
#include "sim/scn.h"

namespace {

using namespace qzt;

// Advances the tick, which wraps from 49 to 0, and updates the figures alone, so nothing else of
// the game moves during a test. The tests place figures by writing their records directly, run a
// number of ticks and read the records back. An action number tells what a figure is doing:
// flotsam waits in 128 and drifts in 129, while herd animals graze in 196, walk to their places in
// 197 and, for wolves, hunt in 199. The timer counts down for waiting flotsam but up for a grazing
// animal.
void figuresOnly(int n) {
  for (int i = 0; i < n; i++) {
    tick = (tick + 1) % 50;
    figUpdateAll();
  }
}

// A river five tiles wide along x = 3..7 from top to bottom of a 40 x 40 map.
class Ambient : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    addTerrain(3, 0, 5, 40, TERRAIN_WATER);
    conFixtureGrids();
    scenario_active.river_entry = {5, 2};
    scenario_active.river_exit = {5, 12};
    // Both copies of the scenario are kept alike because the figures read different ones: the flag
    // test moves its points in scenario_edit, the flotsam tests move the exit in scenario_active.
    scenario_edit.river_entry = scenario_active.river_entry;
    scenario_edit.river_exit = scenario_active.river_exit;
    // A mark left set would be taken by the first kind 0 flotsam to start drifting.
    cityPlayed().flotsam_special = 0;
  }
  int32_t flotsam(int kind, int delay) {
    int32_t id = figAt(FIGURE_FLOTSAM, 5, 2, 128);
    figures[id].resource = static_cast<uint8_t>(kind);
    figures[id].timer = static_cast<int16_t>(delay);
    return id;
  }
  // Ticks until the flotsam is back waiting at the river entry; -1 after the limit.
  int driftUntilDone(int32_t id, int limit) {
    // The drift must already have begun. Flotsam still waiting in 128 after the first tick would
    // be reported as done at once, with 1.
    for (int t = 1; t <= limit; t++) {
      figuresOnly(1);
      if (figures[id].action == 128)
        return t;
    }
    return -1;
  }
};

TEST_F(Ambient, AMapFlagStandsOnItsPointWithItsPicture) {
  scenario_edit.entry_point = {12, 30};
  scenario_edit.fishing_points.x[2] = 6;
  scenario_edit.fishing_points.y[2] = 20;
  scenario_edit.herd_points.x[0] = -1;
  scenario_edit.herd_points.y[0] = -1;
  int32_t entry = figCreate(1, FIGURE_MAP_FLAG, -1, -1, 0);
  // A flag's resource number selects its point: 2 is the entry point, 16 the fishing point at
  // index 2 and 22 the herd point at index 0. The flags start at (-1, -1) and find their tile in
  // the first update.
  figures[entry].resource = 2;
  int32_t fishing = figCreate(1, FIGURE_MAP_FLAG, -1, -1, 0);
  figures[fishing].resource = 16;
  int32_t herd = figCreate(1, FIGURE_MAP_FLAG, -1, -1, 0);
  figures[herd].resource = 22;
  figuresOnly(1);
  EXPECT_EQ(figures[entry].x, 12);
  EXPECT_EQ(figures[entry].y, 30);
  // A tile is 15 fine units wide and 7 is its middle, so x = 12 gives 187.
  EXPECT_EQ(figures[entry].fine_x, 15 * 12 + 7);
  EXPECT_EQ(map_figure_id[mapOffset(12, 30)], entry);
  EXPECT_EQ(figures[entry].cart_image, image_groups[140] + 2);
  EXPECT_EQ(figures[fishing].x, 6);
  EXPECT_EQ(figures[fishing].cart_image, image_groups[127] + 3);
  EXPECT_LT(figures[herd].grid_offset, 0) << "an unset point keeps its flag off the map";
  // Moving the point in the editor moves the flag with it.
  scenario_edit.entry_point = {13, 30};
  figuresOnly(1);
  EXPECT_EQ(figures[entry].x, 13);
  // The old tile must let go of the flag, or its figure list would lead to a figure that stands
  // elsewhere.
  EXPECT_EQ(map_figure_id[mapOffset(12, 30)], 0);
}

TEST_F(Ambient, FlotsamOnAMapWithoutARiverExitStaysAtTheEntry) {
  scenario_active.river_exit = {-1, -1};
  int32_t id = flotsam(1, 5);
  figuresOnly(500);
  EXPECT_EQ(figures[id].action, 128);
  // The countdown does not even run without an exit: 500 ticks would have used up a delay of 5
  // many times over.
  EXPECT_EQ(figures[id].timer, 5);
  EXPECT_EQ(figures[id].y, 2);
}

TEST_F(Ambient, FlotsamDriftsEveryOtherTickAndWaitsByTheLengthOfItsDrift) {
  struct Case {
    int exit_y;
    int drift_ticks; // ticks from the start of the drift until it waits at the entry again
    int wait_min, wait_max;
  };
  // 2 tiles (31 moving ticks), 10 tiles (151) and 30 tiles (451); the tick after the arrival
  // takes it back to the entry.
  for (Case c : {Case{4, 62, 300, 427}, Case{12, 302, 100, 131}, Case{32, 902, 0, 7}}) {
    scenario_active.river_exit = {5, static_cast<int16_t>(c.exit_y)};
    int32_t id = flotsam(0, 3);
    figuresOnly(3);
    ASSERT_EQ(figures[id].action, 129) << c.exit_y;
    EXPECT_EQ(figures[id].dest_y, c.exit_y);
    int done = driftUntilDone(id, 2000);
    // A tile takes 15 moves and one more move ends the drift: 2 tiles need 2 * 15 + 1 = 31. Only
    // every other tick moves, which makes 62.
    EXPECT_EQ(done, c.drift_ticks) << c.exit_y;
    EXPECT_EQ(figures[id].y, 2) << "back at the river entry";
    EXPECT_EQ(figures[id].ghost, 1);
    // The longer the drift, the shorter the wait: at least 300 ticks after 2 tiles, at least 100
    // after 10, and 7 at the most after 30.
    EXPECT_GE(figures[id].timer, c.wait_min) << c.exit_y;
    EXPECT_LE(figures[id].timer, c.wait_max) << c.exit_y;
    // Takes this flotsam away before the next case adds its own; the removal needs one update to
    // take effect.
    figures[id].state = FIGURE_STATE_REMOVE;
    figuresOnly(1);
  }
}

TEST_F(Ambient, TheSeaGodsFlotsamTakesTheSpecialMarkForOneDrift) {
  cityPlayed().flotsam_special = 1;
  int32_t kind1 = flotsam(1, 1);
  int32_t kind0 = flotsam(0, 1);
  // Both delays are 1, so both pieces set off in this tick and have the same chance at the mark.
  figuresOnly(1);
  EXPECT_EQ(figures[kind1].service_peak, 0) << "only flotsam of kind 0 takes it";
  EXPECT_EQ(figures[kind0].service_peak, 1);
  EXPECT_EQ(cityPlayed().flotsam_special, 0);
  figuresOnly(1);
  EXPECT_GE(figures[kind0].image, image_groups[242]);
  EXPECT_LT(figures[kind0].image, image_groups[242] + 5);
  driftUntilDone(kind0, 2000);
  // The mark is gone once the flotsam is back at the entry, so its next drift is an ordinary one.
  EXPECT_EQ(figures[kind0].service_peak, 0);
}

TEST_F(Ambient, SeagullsCircleTheirFishingPoint) {
  int32_t odd = figAt(FIGURE_SEAGULLS, 20, 20);
  int32_t even = figAt(FIGURE_SEAGULLS, 20, 24);
  // The picture set depends on whether the id is odd or even: odd ids stay below image 18 of the
  // group, even ids start there. The test needs one of each.
  ASSERT_EQ(odd & 1, 1);
  int max_dx = 0, max_dy = 0;
  for (int t = 0; t < 2000; t++) {
    figuresOnly(1);
    const figure& f = figures[odd];
    // Measured from the tile's edge at 300 fine units, without the 7 for its middle. The widest
    // distance is then 60, exactly 4 tiles.
    max_dx = std::max(max_dx, std::abs(f.fine_x - 15 * 20));
    max_dy = std::max(max_dy, std::abs(f.fine_y - 15 * 20));
    ASSERT_LT(figures[odd].image - image_groups[206], 18);
    ASSERT_GE(figures[even].image - image_groups[206], 18);
  }
  EXPECT_EQ(max_dx, 15 * 4) << "the circle's widest point, 4 tiles east";
  EXPECT_EQ(max_dy, 15 * 4);
  EXPECT_EQ(figures[odd].draw_fine, 1);
}

TEST_F(Ambient, AWreckSettlesOnOpenWaterAndSinksAfter1000Ticks) {
  int32_t stays = figAt(FIGURE_WRECK, 7, 20); // on water already
  int32_t id = figAt(FIGURE_WRECK, 8, 20);    // ashore beside the river
  figuresOnly(1);
  EXPECT_EQ(figures[stays].x, 7);
  // Of the columns 3 to 7 only x = 5 has two water tiles on either side. It lies 3 tiles from x =
  // 8, and (5, 17) is the upper left corner of the square of radius 3 around (8, 20).
  EXPECT_EQ(figures[id].x, 5) << "the first tile with water two tiles off on every side";
  EXPECT_EQ(figures[id].y, 17);
  EXPECT_EQ(figures[id].fine_x, 15 * 5 + 7);
  int gone = -1;
  // Starts at 2 because one tick has already run, so t is the wreck's total age.
  for (int t = 2; t <= 1100 && gone < 0; t++) {
    figuresOnly(1);
    if (figures[id].state == FIGURE_STATE_FREE)
      gone = t;
  }
  EXPECT_EQ(gone, 1001) << "on the map for ticks 1..1000";
}

// A sheep herd (formation 10) grazing around (20, 20), and its members.
class Herds : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    formation& h = formations[10];
    h.in_use = 1;
    h.is_herd = 1;
    h.goal_x = 20;
    h.goal_y = 20;
  }
  int32_t animal(int type, int x, int y, int slot) {
    int32_t id = figAt(type, x, y, 196);
    figures[id].formation = 10;
    figures[id].formation_slot = static_cast<uint8_t>(slot);
    figures[id].timer = static_cast<int16_t>(id & 31);
    return id;
  }
};

TEST_F(Herds, AnimalsGrazeThenWalkToTheirPlacesAroundTheGoal) {
  struct Case {
    int type, graze, slot;
  };
  for (Case c : {Case{FIGURE_SHEEP, 400, 1}, Case{FIGURE_ZEBRA, 200, 6}, Case{FIGURE_WOLF, 400, 13}}) {
    int32_t id = animal(c.type, 10, 10, c.slot);
    // Puts the timer at this animal's grazing limit, so the next update ends the grazing. Zebras
    // move on after half the time of the others.
    figures[id].timer = static_cast<int16_t>(c.graze);
    figuresOnly(1);
    ASSERT_EQ(figures[id].action, 197) << c.type;
    EXPECT_EQ(cityPlayed().animals_in_city, 1);
    // Each slot has its own offset in layout 9, added to the herd's goal, which keeps the members
    // apart.
    EXPECT_EQ(figures[id].dest_x, 20 + formation_layouts[9][c.slot][0]) << c.type;
    EXPECT_EQ(figures[id].dest_y, 20 + formation_layouts[9][c.slot][1]) << c.type;
    int arrived = -1;
    for (int t = 2; t <= 400 && arrived < 0; t++) {
      figuresOnly(1);
      if (figures[id].action == 196)
        arrived = t;
    }
    EXPECT_GT(arrived, 0) << c.type;
    EXPECT_EQ(figures[id].x, figures[id].dest_x);
    // Arrival restarts the grazing from id & 31 instead of 0, so animals that arrive together do
    // not all leave together.
    EXPECT_EQ(figures[id].timer, id & 31);
    figures[id].state = FIGURE_STATE_REMOVE;
    figuresOnly(1);
  }
}

TEST_F(Herds, AWolfChasesItsPreyAndWithoutOneGoesBackToGrazing) {
  int32_t wolf = animal(FIGURE_WOLF, 10, 10, 0);
  int32_t prey = figAt(FIGURE_PROTESTER, 14, 10);
  // The sheep is 1 tile from the wolf's destination (12, 10) and the protester is 2 away, so a
  // choice by distance alone would take the sheep.
  int32_t sheep = figAt(FIGURE_SHEEP, 11, 11, 196);
  (void)sheep;
  // Starts the wolf in the hunt with no target yet; it looks for prey on reaching its destination.
  figures[wolf].action = 199;
  figures[wolf].dest_x = 12;
  figures[wolf].dest_y = 10;
  for (int t = 0; t < 60 && figures[wolf].target_figure == 0; t++)
    figuresOnly(1);
  EXPECT_EQ(figures[wolf].target_figure, prey) << "sheep are not prey";
  EXPECT_EQ(figures[prey].targeted_by, wolf);
  EXPECT_EQ(figures[wolf].dest_x, 14);
  EXPECT_EQ(figures[wolf].action, 199);
  // The prey is gone: at the next arrival nothing is within 6 tiles.
  figures[prey].state = FIGURE_STATE_REMOVE;
  for (int t = 0; t < 100 && figures[wolf].action == 199; t++)
    figuresOnly(1);
  EXPECT_EQ(figures[wolf].action, 196);
}

TEST_F(Herds, PreyAlreadyChasedCountsDouble) {
  int32_t chased = figAt(FIGURE_IMMIGRANT, 13, 10, 2);
  int32_t free_one = figAt(FIGURE_IMMIGRANT, 10, 15, 2);
  figures[chased].targeted_by = 999;
  EXPECT_EQ(figFindPreyNear(10, 10, 6), free_one) << "3 doubled is 6, beyond the other's 5";
  figures[free_one].state = FIGURE_STATE_FREE;
  // The doubled distance is also what the limit is compared with, and the limit is included: 6 is
  // found within 6 but not within 5.
  EXPECT_EQ(figFindPreyNear(10, 10, 6), chased);
  EXPECT_EQ(figFindPreyNear(10, 10, 5), 0);
}

} // namespace
