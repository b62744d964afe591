// test_mil_invasion.cpp: invasions: the size by difficulty and its split into formations, the
// entry point and the facing from the map edge, refused entries, the warnings that announce a
// scheduled army along its path and launch it at its date, uprisings, the emperor's army, the war
// god's invasion and the hidden full invasion, and the warnings block of a saved game.
#include <gtest/gtest.h>

#include "mil_fixture.h"

namespace {

using namespace qzt;

// Invasions are launched through milInvasionStart or its callers, and the result is read from the
// formations, the figures and the posted messages. SetUp gives one invasion point, number 0 on the
// west edge; milFixtureReset clears the points, so a test that resets again has to set its own.
class Invasions : public ::testing::Test {
protected:
  void SetUp() override {
    milFixtureReset(40);
    setPoint(0, 0, 20);
  }

  static void setPoint(int i, int x, int y) {
    scenario_active.invasion_points.x[i] = static_cast<int16_t>(x);
    scenario_active.invasion_points.y[i] = static_cast<int16_t>(y);
  }

  // The formations created, in slot order, as (figure type, soldiers).
  static std::vector<std::pair<int, int>> armies() {
    // The soldier counts are taken afresh from the figures before they are read; without this they
    // would not yet show the new soldiers.
    formRecountAll();
    std::vector<std::pair<int, int>> out;
    for (int32_t id = 1; id < FORMATION_COUNT; id++)
      if (formations[id].in_use && !formations[id].is_legion)
        out.push_back({formations[id].figure_type, formations[id].member_count});
    return out;
  }
};

using Armies = std::vector<std::pair<int, int>>;

TEST_F(Invasions, TheSizeFollowsTheDifficultyAndSplitsIntoFormations) {
  struct Case {
    int kind, amount, difficulty;
    Armies expected;
  };
  // The amount is scaled by the difficulty, cut to a whole number and capped at 150, then split by
  // figure type and each type into formations. Sixteen of a type stay together, 17 make two
  // formations. What does not divide evenly goes to the first: 35 / 3 is 11 with 2 over, so 13,
  // 11, 11. A tenth of 16 is 1.6, cut to one elephant, and the swordsmen are the other 15.
  const Case cases[] = {
      // 200 at 120 % is capped at 150: 60 warriors and 90 javelin throwers, three formations each.
      {1, 200, 4, {{49, 20}, {49, 20}, {49, 20}, {51, 30}, {51, 30}, {51, 30}}},
      {0, 17, 3, {{49, 9}, {49, 8}}},
      {0, 16, 3, {{49, 16}}},
      // 50: 35 spear throwers (13, 11, 11) after 15 clubmen.
      {5, 50, 3, {{44, 15}, {43, 13}, {43, 11}, {43, 11}}},
      {10, 40, 0, {{45, 15}, {47, 1}}}, // 40 % of 40 is 16: 90 % swordsmen, 10 % one elephant
      {11, 32, 2, {{57, 13}, {57, 12}}}, // 80 % of 32 is 25
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " amount " + std::to_string(c.amount));
    milFixtureReset(40);
    setPoint(0, 0, 20);
    difficulty = c.difficulty;
    // The arguments are kind, amount, entry point, attack list and invasion slot; the loop below
    // looks for the last two on each formation. The result is the grid offset of the entry, or -1
    // when nothing is launched.
    EXPECT_GE(milInvasionStart(c.kind, c.amount, 0, 2, 5), 0);
    EXPECT_EQ(armies(), c.expected);
    EXPECT_EQ(invasion_counter, 1);
    for (int32_t id = FORMATION_ARMY_FIRST; id < FORMATION_COUNT; id++) {
      if (!formations[id].in_use)
        continue;
      EXPECT_EQ(formations[id].enemy_kind, c.kind);
      EXPECT_EQ(formations[id].attack_list, 2);
      EXPECT_EQ(formations[id].invasion_slot, 5);
      EXPECT_EQ(formations[id].invasion_id, 1);
    }
  }
  milFixtureReset(40);
  EXPECT_EQ(milInvasionStart(0, 0, 0, 0, 0), -1);
  EXPECT_EQ(invasion_counter, 0) << "nothing launched, nothing counted";
}

TEST_F(Invasions, SoldiersEnterInTurnAndTheThirdFormationsFirstAfter410Ticks) {
  ASSERT_GE(milInvasionStart(0, 60, 0, 0, 0), 0); // three formations of 20
  formRecountAll();
  // Soldiers start 10 ticks apart, the first at 10 and the sixteenth at 160. With formations of
  // 20, each formation's start lies 200 ticks after the one before: 10, 210, 410.
  EXPECT_EQ(figures[formations[10].members[0]].timer, 10);
  EXPECT_EQ(figures[formations[10].members[15]].timer, 160);
  EXPECT_EQ(figures[formations[11].members[0]].timer, 210);
  EXPECT_EQ(figures[formations[12].members[0]].timer, 410);
  for (int16_t m : formations[12].members) {
    EXPECT_EQ(figures[m].ghost, 1);
    EXPECT_EQ(figures[m].action, FIGURE_ACTION_ENEMY_WAITING);
    EXPECT_GE(figures[m].name, 430) << "names of the natives' block for kind 0";
    EXPECT_LT(figures[m].name, 462);
  }
}

TEST_F(Invasions, TheEntryPointAndTheFacingFromTheMapEdge) {
  // Only points 0 and 3 set: a random entry starts at point 0 or 1, and 1 runs on to 3.
  setPoint(3, 39, 5);
  // The value 2 picks point 0; the value 1 below picks point 1, which is unset, so the search
  // passes 2 and takes 3. The first invasion still stands then, so the second gets formation 11.
  random_7bit = 2;
  EXPECT_EQ(milInvasionStart(0, 5, INVASION_ENTRY_RANDOM, 0, 0), mapOffset(0, 20));
  EXPECT_EQ(formations[10].orientation, 2) << "from the west edge they face east";
  random_7bit = 1;
  EXPECT_EQ(milInvasionStart(0, 5, INVASION_ENTRY_RANDOM, 0, 0), mapOffset(39, 5));
  EXPECT_EQ(formations[11].orientation, 6);
  EXPECT_EQ(milInvasionStart(0, 5, 2, 0, 0), mapOffset(39, 5)) << "an unset point gives the next set one";
  struct Edge {
    int x, y, orientation;
  };
  // Orientations go clockwise in steps of 2: 0 north, 2 east, 4 south, 6 west. In the corner 0, 39
  // the south edge counts before the west one, and a point on no edge faces south.
  for (Edge e : {Edge{20, 0, 4}, Edge{20, 39, 0}, Edge{0, 39, 0}, Edge{20, 20, 4}}) {
    milFixtureReset(40);
    setPoint(0, e.x, e.y);
    ASSERT_EQ(milInvasionStart(0, 5, 0, 0, 0), mapOffset(e.x, e.y));
    EXPECT_EQ(formations[10].orientation, e.orientation) << e.x << ", " << e.y;
  }
  // No invasion point at all: the exit point; the emperor comes by the entry point.
  milFixtureReset(40);
  EXPECT_EQ(milInvasionStart(0, 5, INVASION_ENTRY_RANDOM, 0, 0), mapOffset(39, 20));
  EXPECT_EQ(milInvasionStart(ENEMY_KIND_IMPERIAL, 5, INVASION_ENTRY_RANDOM, 0, 0), mapOffset(0, 20));
}

TEST_F(Invasions, AnEntryOnTreesRocksCliffsOrOpenWaterLaunchesNothing) {
  struct Case {
    uint16_t terrain;
    int launches;
  };
  // Water is refused unless the road bit is set with it. The figures are counted as well as the
  // result, because a refusal must leave no soldiers behind.
  for (Case c : {Case{TERRAIN_TREE, 0}, Case{TERRAIN_ROCK, 0}, Case{TERRAIN_ELEVATION, 0}, Case{TERRAIN_WATER, 0},
                 Case{TERRAIN_WATER | TERRAIN_ROAD, 1}, Case{TERRAIN_MEADOW, 1}}) {
    milFixtureReset(40);
    setPoint(0, 0, 20);
    map_terrain[mapOffset(0, 20)] = c.terrain;
    int32_t entry = milInvasionStart(0, 5, 0, 0, 0);
    EXPECT_EQ(entry >= 0, c.launches != 0) << c.terrain;
    EXPECT_EQ(figCount(FIGURE_ENEMY_WARRIOR), c.launches ? 5 : 0) << c.terrain;
  }
}

TEST_F(Invasions, AFullFormationTableLaunchesNothingToAnnounce) {
  for (int32_t id = FORMATION_ARMY_FIRST; id < FORMATION_COUNT; id++)
    formations[id].in_use = 1;
  // The size and the entry are valid here; what is lacking is a free formation.
  EXPECT_EQ(milInvasionStart(0, 5, 0, 0, 0), -1);
  EXPECT_EQ(figCount(), 0);
}

// A scenario whose empire has one invasion path of seven steps.
class Warnings : public Invasions {
protected:
  void SetUp() override {
    Invasions::SetUp();
    // Slots 11 to 17 hold steps 1 to 7. Position and image differ by step, so a warning can be
    // traced to the object it was made from.
    for (int s = 1; s <= 7; s++) {
      empire_object& o = empire_objects[10 + s];
      o.in_use = 1;
      o.kind = 3;
      o.invasion_path = 1;
      o.invasion_step = static_cast<uint8_t>(s);
      o.x = static_cast<int16_t>(100 * s);
      o.image_id = static_cast<int16_t>(500 + s);
    }
    scenario_active.start_year = 100;
    year = 100;
    month = 0;
  }

  // Ends month k of the game (k = 1 is the first month end) as the month-end sequence does.
  static void endMonth(int k) {
    year = 100 + k / 12;
    month = k % 12;
    milInvasionsMonthly();
  }
};

TEST_F(Warnings, AnArmyEightYearsAwayIsAnnounced84MonthsAheadAndArrivesAtItsEntry) {
  scenario& s = scenario_active;
  s.invasion_type[0] = INVASION_TYPE_ENEMY_ARMY;
  s.invasion_year[0] = 8;
  s.invasion_amount[0] = 10;
  s.invasion_entry[0] = 0;
  s.invasion_type[1] = INVASION_TYPE_UPRISING;
  s.invasion_year[1] = 1;
  s.invasion_amount[1] = 4;
  s.invasion_entry[1] = 0;
  // The months are drawn here, so the entries must be filled in before and the months read after.
  // The dates below are worked out from the drawn values and hold for any month from 2 to 9.
  milInvasionWarningsInit();
  int m = s.invasion_month[0];
  ASSERT_GE(m, 2);
  ASSERT_LE(m, 9);
  EXPECT_GE(s.invasion_month[1], 2);
  EXPECT_EQ(s.invasion_month[2], 0) << "unused entries draw no month";
  EXPECT_EQ(invasion_path_count, 1);
  for (int step = 1; step <= 7; step++) {
    const invasion_warning& w = invasion_warnings[step];
    EXPECT_EQ(w.in_use, 1);
    EXPECT_EQ(w.step, step);
    EXPECT_EQ(w.x, 100 * step);
    EXPECT_EQ(w.image_id, 500 + step);
    // The arrival is 8 * 12 + m months after the start, and each step is 12 months ahead of it.
    // With m = 4, step 7 is due at 16 and step 1 at 88, before the arrival at 100.
    EXPECT_EQ(w.months_until_due, 96 + m - 12 * step);
  }
  EXPECT_EQ(invasion_warnings[8].in_use, 0);
  int announced7 = -1, announced1 = -1, uprising = -1, arrived = -1;
  // 120 month ends cover the latest possible arrival, 96 + 9 = 105.
  for (int k = 1; k <= 120; k++) {
    size_t before = mil_messages.size();
    endMonth(k);
    for (size_t i = before; i < mil_messages.size(); i++) {
      const posted_message& msg = mil_messages[i];
      // The first message 25 is the one kept, as nearer steps may post it again.
      if (msg.type == 25 && announced7 < 0)
        announced7 = k;
      if (msg.type == 27)
        announced1 = k;
      if (msg.type == 22)
        uprising = k;
      if (msg.type == 23) {
        arrived = k;
        EXPECT_EQ(msg.param1, invasion_counter);
        EXPECT_EQ(msg.param2, mapOffset(0, 20));
      }
    }
    if (k == announced7) {
      EXPECT_EQ(milInvasionWarningActive(), 1);
    }
  }
  EXPECT_EQ(announced7, 12 + m) << "84 months before its arrival";
  EXPECT_EQ(announced1, 84 + m) << "12 months before";
  EXPECT_EQ(arrived, 96 + m);
  EXPECT_EQ(uprising, 12 + s.invasion_month[1]) << "an uprising comes unannounced at its date";
  // 10 from the army and 4 from the uprising.
  EXPECT_EQ(figCount(FIGURE_ENEMY_WARRIOR), 14);
  EXPECT_EQ(milInvasionWarningActive(), 0) << "every warning ends at the arrival";
  for (const invasion_warning& w : invasion_warnings)
    EXPECT_EQ(w.in_use, 0);
}

TEST_F(Warnings, TheEmperorsArmyArrivesAsKindElevenAndAnArmyWithoutAPathNever) {
  scenario& s = scenario_active;
  s.invasion_type[0] = INVASION_TYPE_IMPERIAL_ARMY;
  s.invasion_year[0] = 1;
  s.invasion_amount[0] = 6;
  milInvasionWarningsInit();
  for (int k = 1; k <= 24; k++)
    endMonth(k);
  EXPECT_EQ(figCount(FIGURE_IMPERIAL_LEGIONARY), 6);
  EXPECT_EQ(postedTypes().back(), 24);
  // Without invasion paths nothing is announced and nothing arrives.
  milFixtureReset(40);
  setPoint(0, 0, 20);
  scenario_active.invasion_type[0] = INVASION_TYPE_ENEMY_ARMY;
  scenario_active.invasion_year[0] = 1;
  scenario_active.invasion_amount[0] = 6;
  // The reset also removed the seven path objects, so no warning is made, and an army arrives
  // through its warnings. The latest date would be 12 + 9 = 21, so 24 month ends show that it
  // never comes, not that it is late.
  milInvasionWarningsInit();
  for (int k = 1; k <= 24; k++)
    endMonth(k);
  EXPECT_EQ(figCount(), 0);
  EXPECT_TRUE(mil_messages.empty());
}

TEST_F(Invasions, TheWarGodAndTheHiddenKeysLaunchInvasions) {
  career_mission_id = 5;
  EXPECT_EQ(milInvasionForMission(), 1);
  EXPECT_EQ(figCount(FIGURE_ENEMY_WARRIOR), 3);
  EXPECT_EQ(postedTypes(), (std::vector<int32_t>{121}));
  career_mission_id = 8;
  EXPECT_EQ(milInvasionForMission(), 0);
  scenario_active.enemy_set = 3; // kind 10: swordsmen and elephants
  // The full invasion has 150 soldiers, the same number as the cap, split 90 % to 10 %.
  milInvasionLaunchFull();
  EXPECT_EQ(figCount(FIGURE_ENEMY_SWORDSMAN), 135);
  EXPECT_EQ(figCount(FIGURE_ENEMY_ELEPHANT), 15);
  EXPECT_EQ(postedTypes().back(), 114);
}

TEST_F(Invasions, TheWarningsBlockOfASavedGameIsChecked) {
  std::vector<uint8_t> good(INVASION_WARNING_BLOCK_SIZE, 0);
  invasion_warning w = {};
  w.in_use = 1;
  w.step = 3;
  w.invasion_type = 2;
  w.invasion_index = 19;
  // A record is 32 bytes, so record 5 starts at byte 160. Index 19 is the highest allowed, so the
  // good block also tests that limit from the inside.
  std::memcpy(good.data() + 5 * sizeof(w), &w, sizeof(w));
  ASSERT_EQ(milReadWarningsBlock(good.data(), good.size()), 1);
  EXPECT_EQ(invasion_warnings[5].step, 3);
  struct Bad {
    const char* name;
    size_t offset, size;
    uint8_t value;
  };
  const Bad bads[] = {
      {"record 0 in use", 0, good.size(), 1},
      {"step beyond 7", 5 * 32 + 3, good.size(), 8},
      {"invasion index beyond 19", 5 * 32 + 20, good.size(), 20},
      {"invasion type beyond 4", 5 * 32 + 10, good.size(), 5},
      {"in use not a flag", 6 * 32, good.size(), 2},
      {"short block", 0, good.size() - 1, 0},
  };
  // Each case changes one byte of the good block or shortens it by one. The block has to be
  // checked before it is copied: the case with step 8 would otherwise leave 8 in record 5.
  for (const Bad& b : bads) {
    std::vector<uint8_t> data = good;
    data[b.offset] = b.value;
    EXPECT_EQ(milReadWarningsBlock(data.data(), b.size), 0) << b.name;
    EXPECT_EQ(invasion_warnings[5].step, 3) << b.name << ": the table is untouched";
  }
}

} // namespace
