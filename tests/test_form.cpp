// test_form.cpp: the formation table: legion and army slots, the recount and its counters,
// morale caps and losses, the rout at tick 5, the monthly morale, the spot search, herds and the
// figures of a scenario start.
#include <gtest/gtest.h>

#include "mil_fixture.h"

namespace {

using namespace qzt;

// These tests set morale, timers, flags and terrain directly in the shared formation, figure and
// city tables, call one formation step and read the same tables back. The steps depend on each
// other's results: the recount fills the member lists and counts, and the route grid has to be
// rebuilt after terrain changes before a spot search. Because all of this state is global, the
// fixture resets it before each TEST_F, and a test that loops over cases must clear it again
// itself.
class Formations : public ::testing::Test {
protected:
  void SetUp() override { milFixtureReset(40); }
};

// A plain TEST without the fixture, since it only reads the layout and spiral tables.
TEST(FormationLayouts, TheFortSquareAndAttackModeAreOneLayoutAndTenIsEmpty) {
  for (int p = 0; p < FORMATION_MEMBERS; p++) {
    EXPECT_EQ(formation_layouts[6][p][0], formation_layouts[7][p][0]);
    EXPECT_EQ(formation_layouts[6][p][1], formation_layouts[12][p][1]);
    EXPECT_EQ(formation_layouts[10][p][0], 0);
    EXPECT_EQ(formation_layouts[10][p][1], 0);
  }
  // Place 0 has no offset in any layout, so the first member stands on the formation's own point.
  for (int l = 0; l < FORMATION_LAYOUT_COUNT; l++) {
    EXPECT_EQ(formation_layouts[l][0][0], 0) << l;
    EXPECT_EQ(formation_layouts[l][0][1], 0) << l;
  }
  // The spiral of places tried around an unreachable one: 8 r tiles on ring r.
  EXPECT_EQ(place_spiral_offsets[1][0], 0);
  EXPECT_EQ(place_spiral_offsets[1][1], -1);
  EXPECT_EQ(place_spiral_offsets[8][0], -1);
  EXPECT_EQ(place_spiral_offsets[9][1], -2);
  // Rings 1 to 6 hold 8 + 16 + 24 + 32 + 40 + 48 = 168 places, so with ring 1 starting at entry 1,
  // entry 168 closes ring 6. As entry 8 does for ring 1, it lies one tile left of the ring's top
  // centre.
  EXPECT_EQ(place_spiral_offsets[168][0], -1);
  EXPECT_EQ(place_spiral_offsets[168][1], -6);
}

TEST_F(Formations, LegionsTakeTheLowestFreeSlotWithAStandardArmiesStartAtTen) {
  int32_t a = milLegion(FIGURE_FORT_LEGIONARY, 5, 10);
  int32_t b = milLegion(FIGURE_FORT_JAVELIN, 15, 10);
  int32_t c = milLegion(FIGURE_FORT_MOUNTED, 25, 10);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  const formation& f = formations[b];
  EXPECT_EQ(f.figure_type, FIGURE_FORT_JAVELIN);
  EXPECT_EQ(f.layout, LAYOUT_LINE_X);
  EXPECT_EQ(f.morale, 50);
  EXPECT_EQ(f.at_fort, 1);
  // The number counts from 0 while slots count from 1, so the legion in slot 2 has number 1.
  EXPECT_EQ(f.number, 1);
  // The home tile is the fort's position plus (3, -1): a fort at (15, 10) gives (18, 9).
  EXPECT_EQ(f.home_x, 18);
  EXPECT_EQ(f.home_y, 9) << "the fort ground's top-left tile";
  EXPECT_EQ(f.deploy_x, 18);
  ASSERT_TRUE(figIdValid(f.standard));
  EXPECT_EQ(figures[f.standard].type, FIGURE_FORT_STANDARD);
  EXPECT_EQ(figures[f.standard].formation, b);
  EXPECT_EQ(legion_count, 3);
  EXPECT_EQ(formations_ever, 3);
  // f refers to the table slot itself, so the standard's id is copied before the delete can change
  // it.
  int32_t standard = f.standard;
  formDelete(b);
  EXPECT_EQ(figures[standard].state, FIGURE_STATE_FREE) << "the standard goes with its legion";
  EXPECT_EQ(legion_count, 2);
  EXPECT_EQ(milLegion(FIGURE_FORT_MOUNTED, 15, 20), 2) << "a new fort takes the free slot";
  EXPECT_EQ(formCreateArmy(FIGURE_ENEMY_WARRIOR, LAYOUT_NONE, 0, 5, 5), 10);
  EXPECT_EQ(formations[10].layout, LAYOUT_LINE_X) << "layout 10 facing north or south";
  // With no layout given, the third argument picks the line: 0 gave LAYOUT_LINE_X above, 2 gives
  // LAYOUT_LINE_Y.
  EXPECT_EQ(formCreateArmy(FIGURE_ENEMY_WARRIOR, LAYOUT_NONE, 2, 5, 5), 11);
  EXPECT_EQ(formations[11].layout, LAYOUT_LINE_Y);
  EXPECT_EQ(formations[11].morale, 100);
  EXPECT_EQ(formLegionCount(), 3);
  // Legions are looked up by an index that starts at 1, and an index past the last legion yields
  // 0, which is no legion slot.
  EXPECT_EQ(formLegionByIndex(2), 2);
  EXPECT_EQ(formLegionByIndex(3), 3);
  EXPECT_EQ(formLegionByIndex(4), 0);
  // Armies without members hold their slots here because no recount runs in between. Once the last
  // slot is taken, creation returns 0 instead of an id.
  for (int32_t id = 12; id < FORMATION_COUNT; id++)
    ASSERT_EQ(formCreateArmy(FIGURE_ENEMY_WARRIOR, 1, 0, 5, 5), id);
  EXPECT_EQ(formCreateArmy(FIGURE_ENEMY_WARRIOR, 1, 0, 5, 5), 0) << "a full table";
}

TEST_F(Formations, TheRecountListsMembersCountsStrengthAndFreesEmptyArmies) {
  int32_t legionaries = milLegion(FIGURE_FORT_LEGIONARY, 5, 10);
  int32_t javelins = milLegion(FIGURE_FORT_JAVELIN, 15, 10);
  formations[javelins].empire_service = 1;
  std::vector<int32_t> l = milSoldiers(legionaries, 5, FIGURE_ACTION_SOLDIER_AT_FORT);
  // The recount derives at_fort from this mark on the members. The javelins below are left without
  // it, so their legion counts as away.
  for (int32_t id : l)
    figures[id].seeking_slot = 1;
  // Two more than the member list can hold. The count still reaches 18, so member_count must not
  // be used as the bound of a loop over members.
  std::vector<int32_t> j = milSoldiers(javelins, 18, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  figures[j[2]].damage = 30;
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 3, 30, 30);
  int32_t empty = formCreateArmy(FIGURE_ENEMY_AXEMAN, 1, 0, 30, 30);
  formRecountAll();
  EXPECT_EQ(formations[legionaries].member_count, 5);
  EXPECT_EQ(formations[legionaries].at_fort, 1) << "every soldier carries the fort mark";
  EXPECT_EQ(formations[javelins].member_count, 18) << "members beyond 16 are counted";
  EXPECT_EQ(formations[javelins].members[15], j[15]);
  EXPECT_EQ(figures[j[15]].formation_slot, 15);
  EXPECT_EQ(formations[javelins].at_fort, 0);
  EXPECT_EQ(formations[javelins].damage_total, 30);
  // The maximum is summed over all 18 javelins at 80 each, including the two that have no place in
  // the list.
  EXPECT_EQ(formations[javelins].damage_max_total, 18 * 80);
  EXPECT_EQ(formations[army].member_count, 3);
  EXPECT_EQ(formations[empty].in_use, 0) << "an army without members is freed";
  EXPECT_EQ(army_formations_alive, 1);
  EXPECT_EQ(army_soldiers_alive, 3);
  EXPECT_EQ(legion_formations_alive, 2);
  // The half is rounded down: 5 legionaries give 5 + 5 / 2 = 7, and 18 javelins bring the strength
  // to 25. The city's soldier count below is unweighted, 5 + 18 = 23.
  EXPECT_EQ(legion_strength, 5 + 2 + 18) << "legionaries count one and a half";
  const city_record& c = cityPlayed();
  EXPECT_EQ(c.legions_count, 2);
  EXPECT_EQ(c.legions_for_empire, 1);
  EXPECT_EQ(c.legion_soldiers, 23);
  // A legion whose members all stand arrived is in place.
  EXPECT_EQ(formations[javelins].in_place, 0);
  for (int32_t id : j)
    figures[id].direction = FIGURE_DIRECTION_ARRIVED;
  // in_place is only brought up to date by a recount, so changing the directions is not enough.
  formRecountAll();
  EXPECT_EQ(formations[javelins].in_place, 1);
}

TEST_F(Formations, MoraleCapsByKindAndLossesByTheFormationsSize) {
  struct Cap {
    int type, trained, kind, cap;
  };
  const Cap caps[] = {
      {FIGURE_FORT_JAVELIN, 0, 0, 60}, {FIGURE_FORT_MOUNTED, 1, 0, 80}, {FIGURE_FORT_LEGIONARY, 0, 0, 80},
      {FIGURE_FORT_LEGIONARY, 1, 0, 100}, {FIGURE_IMPERIAL_LEGIONARY, 0, 11, 100}, {FIGURE_ENEMY_WARRIOR, 0, 4, 80},
      {FIGURE_ENEMY_SWORDSMAN, 0, 8, 90}, {FIGURE_ENEMY_ELEPHANT, 0, 10, 90}, {FIGURE_ENEMY_CLUBMAN, 0, 5, 70},
      {FIGURE_SHEEP, 0, 0, 80},
  };
  for (const Cap& c : caps) {
    // The slot is cleared for each row so that no training, kind or morale carries over from the
    // row before.
    formations[20] = formation{};
    formations[20].in_use = 1;
    formations[20].figure_type = static_cast<int16_t>(c.type);
    formations[20].trained = static_cast<int16_t>(c.trained);
    formations[20].enemy_kind = static_cast<uint8_t>(c.kind);
    formations[20].morale = 50;
    // The change is far larger than the range, so the result is the cap itself, and the function
    // returns the morale after clamping. The opposite change below stops at 0.
    EXPECT_EQ(formChangeMorale(20, 1000), c.cap) << c.type;
    EXPECT_EQ(formations[20].morale, c.cap);
    formChangeMorale(20, -1000);
    EXPECT_EQ(formations[20].morale, 0);
  }
  // The dying member still counts: 1 member loses 20, 12 lose 7, 16 lose 5.
  struct Loss {
    int members, loss;
  };
  // The sizes sit around the steps of the loss table: 3 and 4 members, 5 and 6, 12 and 13 fall on
  // different sides of a step.
  for (Loss l : {Loss{1, 20}, Loss{3, 20}, Loss{4, 15}, Loss{5, 15}, Loss{6, 12}, Loss{8, 10}, Loss{11, 7},
                 Loss{12, 7}, Loss{13, 5}, Loss{16, 5}}) {
    milFixtureReset(40);
    int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, l.members, 20, 20);
    // 50 is below the warriors' cap of 80 and above the largest loss of 20, so no clamping hides
    // the loss. With 4 members the morale ends at 50 - 15 = 35.
    formations[army].morale = 50;
    int32_t first = formations[army].members[0];
    figures[first].damage = 90;
    figures[first].foe_count = 0;
    int32_t legionary = milFigure(FIGURE_FORT_LEGIONARY, 20, 20, FIGURE_ACTION_FIGHTING);
    figures[legionary].foe = figures[legionary].foe1 = static_cast<int16_t>(first);
    figures[legionary].foe_count = 1;
    // The frame and the victim's damage of 90 are set so that the single call below lands a
    // killing blow. The ASSERT stops the test if it does not, since the morale check would then
    // mean nothing.
    figures[legionary].attack_frame = 23;
    figMeleeFight(legionary);
    ASSERT_EQ(figures[first].action, FIGURE_ACTION_DYING);
    EXPECT_EQ(formations[army].morale, 50 - l.loss) << l.members << " members";
  }
}

TEST_F(Formations, AFormationBreakingShakesBothSidesAtTickFive) {
  int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 5, 10);
  milSoldiers(legion, 4, FIGURE_ACTION_SOLDIER_AT_STANDARD);
  formations[legion].morale = 50;
  int32_t a = milArmy(FIGURE_ENEMY_WARRIOR, 4, 30, 30);
  int32_t b = milArmy(FIGURE_ENEMY_WARRIOR, 4, 30, 32);
  formations[a].morale = 20;
  formations[b].morale = 40;
  // The argument selects the part of the update: 1 leaves morale alone, 0 runs the rout check.
  formUpdateAll(1);
  EXPECT_EQ(formations[a].morale, 20) << "no rout check at tick 29";
  EXPECT_EQ(formations[a].wavering, 0);
  formUpdateAll(0);
  // The army at 20 lifts the legion by 10 and takes 10 from every army, itself too.
  EXPECT_EQ(formations[legion].morale, 60);
  EXPECT_EQ(formations[a].morale, 10);
  EXPECT_EQ(formations[a].routed, 1);
  EXPECT_EQ(formations[b].morale, 30);
  EXPECT_EQ(formations[b].wavering, 0);
  // Its soldiers turn to retreat (the army update sends them).
  for (int16_t m : formations[a].members) {
    // An id of 0 marks an empty place in the member list. With four soldiers most places are
    // empty.
    if (m) {
      EXPECT_EQ(figures[m].action, FIGURE_ACTION_RETREATING);
    }
  }
  // A second army dropping to 20 shakes them again; the broken one does not any more.
  formations[b].morale = 20;
  formUpdateAll(0);
  EXPECT_EQ(formations[legion].morale, 70);
  EXPECT_EQ(formations[b].morale, 10);
  EXPECT_EQ(formations[b].routed, 1);
  EXPECT_EQ(formations[a].morale, 0);
  // routed goes up with each check the formation stays broken, so it works as a counter and not
  // just a flag.
  EXPECT_EQ(formations[a].routed, 2);
  // A legion out of its fort at 20 shakes the other way.
  formations[legion].morale = 20;
  formations[legion].at_fort = 0;
  // The members' fort mark is cleared along with at_fort, so that a recount would agree that the
  // legion is away.
  for (int16_t m : formations[legion].members)
    if (m)
      figures[m].seeking_slot = 0;
  formUpdateAll(0);
  // Only the legion's own break counts here: 20 - 10 = 10. Both armies are already routed and no
  // longer lift it.
  EXPECT_EQ(formations[legion].morale, 10);
  EXPECT_EQ(formations[legion].routed, 1);
  for (int16_t m : formations[legion].members) {
    if (m) {
      EXPECT_EQ(figures[m].action, FIGURE_ACTION_RETREATING) << "back to the fort";
    }
  }
}

TEST_F(Formations, MonthlyMoraleRestsLegionsAtTheFortAndWearsOutThoseAway) {
  int32_t home = milLegion(FIGURE_FORT_LEGIONARY, 5, 10);
  int32_t away = milLegion(FIGURE_FORT_LEGIONARY, 15, 10);
  formations[home].morale = 40;
  formations[home].routed = 2;
  formations[home].layout = LAYOUT_ATTACK;
  formations[home].saved_layout = LAYOUT_TIGHT;
  formations[away].at_fort = 0;
  formations[away].morale = 40;
  for (int month = 0; month < 5; month++)
    formMoraleMonthly();
  // Rest at the fort gives 5 a month: 40 + 5 * 5 = 65, still under the untrained legionaries' cap
  // of 80.
  EXPECT_EQ(formations[home].morale, 65);
  EXPECT_EQ(formations[home].routed, 0);
  EXPECT_EQ(formations[home].layout, LAYOUT_TIGHT) << "attack mode ends at the fort";
  EXPECT_EQ(formations[away].months_away, 5);
  // Months 4 and 5 cost morale, the first three do not: 40 - 2 * 5 = 30.
  EXPECT_EQ(formations[away].morale, 30) << "5 lost in each month after the third";
  formations[away].melee_timer = 3;
  formMoraleMonthly();
  EXPECT_EQ(formations[away].months_away, 5) << "a legion fighting does not count the month";
}

TEST_F(Formations, ASpotIsTheFirstTileInRowOrderWhereEveryPlaceFits) {
  int32_t army = milArmy(FIGURE_ENEMY_WARRIOR, 4, 10, 10, LAYOUT_LINE_X);
  routeBuildLandGrid();
  // Layout 1, places 0..3: (0,0) (0,1) (-1,0) (1,0).
  EXPECT_EQ(formFindSpot(army, 20, 20), 1);
  EXPECT_EQ(formation_spot_x, 20);
  EXPECT_EQ(formation_spot_y, 20);
  // The tree stands on place 1 of the spot (20, 20), which is (20, 21), so that spot no longer
  // fits.
  addTerrain(20, 21, 1, 1, TERRAIN_TREE);
  routeBuildLandGrid();
  ASSERT_EQ(formFindSpot(army, 20, 20), 1);
  // Radius 1 from the top row: (19,19) fits.
  EXPECT_EQ(formation_spot_x, 19);
  EXPECT_EQ(formation_spot_y, 19);
  // Someone else's figure first on a place refuses it; one of the formation's own does not.
  int32_t stranger = milFigure(FIGURE_IMMIGRANT, 18, 19, 2);
  ASSERT_EQ(formFindSpot(army, 20, 20), 1);
  // The stranger on (18, 19) blocks place 2 of (19, 19). The next tile in the row works: (20, 19)
  // needs (20, 19), (20, 20), (19, 19) and (21, 19).
  EXPECT_EQ(formation_spot_x, 20);
  EXPECT_EQ(formation_spot_y, 19);
  figDelete(stranger);
  // The order of creation matters: the formation's own warrior has to be first on the tile,
  // because the immigrant behind it is then not looked at.
  milFigure(FIGURE_ENEMY_WARRIOR, 18, 19, FIGURE_ACTION_ENEMY_WAITING, army);
  milFigure(FIGURE_IMMIGRANT, 18, 19, 2);
  ASSERT_EQ(formFindSpot(army, 20, 20), 1);
  EXPECT_EQ(formation_spot_x, 19);
  EXPECT_EQ(formation_spot_y, 19);
  // Places off the map never fit: the spot moves inside.
  ASSERT_EQ(formFindSpot(army, 0, 0), 1);
  // At (0, 0) place 2 would be (-1, 0). The row above is off the map too, so (1, 0) is the first
  // tile whose four places all lie inside.
  EXPECT_EQ(formation_spot_x, 1);
  EXPECT_EQ(formation_spot_y, 0);
  // Water all round: nothing within 10 tiles.
  addTerrain(0, 0, 40, 40, TERRAIN_WATER);
  routeBuildLandGrid();
  EXPECT_EQ(formFindSpot(army, 20, 20), 0);
}

TEST_F(Formations, HerdsFleeConstructionAndWolvesGrowOnlyOnOpenLand) {
  scenario_active.climate = 1;
  scenario_active.herd_points.x[0] = 10;
  scenario_active.herd_points.y[0] = 10;
  scenario_active.herd_points.x[1] = 30;
  scenario_active.herd_points.y[1] = 30;
  // An x of -1 marks an unused herd point, while unused fishing points have x = 0. That leaves two
  // of each, giving two seagulls and two herds of eight wolves.
  for (int i = 2; i < SCN_HERD_POINTS; i++)
    scenario_active.herd_points.x[i] = -1;
  for (int i = 0; i < SCN_FISHING_POINTS; i++)
    scenario_active.fishing_points.x[i] = i < 2 ? 5 + i : 0;
  scenario_active.fishing_points.y[0] = scenario_active.fishing_points.y[1] = 5;
  figCreateAmbient(0, 0, 0);
  EXPECT_EQ(figCount(FIGURE_SEAGULLS), 2);
  EXPECT_EQ(figCount(FIGURE_WOLF), 16);
  int32_t first = 0, second = 0;
  // The conditional picks the variable to assign: the first herd found goes to first, a later one
  // to second. Herds take slots from 10 up, as armies do.
  for (int32_t id = 1; id < FORMATION_COUNT; id++)
    if (formations[id].in_use && formations[id].is_herd)
      (first ? second : first) = id;
  ASSERT_EQ(first, 10);
  ASSERT_EQ(second, 11);
  EXPECT_EQ(formations[first].member_max, 8);
  EXPECT_EQ(formations[first].herd_timer, 24);
  formRecountAll();
  EXPECT_EQ(formations[first].member_count, 8);
  formUpdateLegionCount();
  formHerdsScatter(12, 10);
  // The scare at (12, 10) is two tiles east of the first herd, so its timer jumps from 24 to 50
  // and it flees the other way.
  EXPECT_EQ(formations[first].herd_timer, 50);
  EXPECT_EQ(formations[first].flee_direction, 6) << "away to the west";
  EXPECT_EQ(formations[second].herd_timer, 24) << "too far to be scared";
  // A wolf herd below its size grows by one every 33 updates on open land or road, not on a
  // building.
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].type == FIGURE_WOLF && figures[id].formation == first && figures[id].formation_slot == 7)
      figDelete(id);
  mapSetRoad(10, 10, 1);
  addTerrain(30, 30, 1, 1, TERRAIN_BUILDING);
  formRecountAll();
  formations[second].member_max = 9;
  cityPlayed().animals_in_city = 16;
  for (int u = 0; u < 33; u++) {
    // The recount comes before each update so that the herd update sees current member counts. The
    // one after the loop picks up a wolf born in the last update.
    formRecountAll();
    formUpdateHerds();
  }
  formRecountAll();
  EXPECT_EQ(formations[first].member_count, 8) << "the road at home does not stop new wolves";
  EXPECT_EQ(formations[second].member_count, 8) << "a building at home does";
}

TEST_F(Formations, MapFlagsStartTheFigureTableAfresh) {
  // The immigrant and the weak defence mark are leftovers planted to show that creating the flags
  // wipes both.
  milFigure(FIGURE_IMMIGRANT, 10, 10, 2);
  army_tracking.defence_weak[3] = 1;
  figCreateMapFlags();
  EXPECT_EQ(figCount(), 25);
  EXPECT_EQ(figCount(FIGURE_MAP_FLAG), 25);
  EXPECT_EQ(map_figure_id[mapOffset(10, 10)], 0);
  EXPECT_LT(figures[1].grid_offset, 0) << "off the map";
  // The resource field carries the flag's number, which here equals the figure id because the
  // flags fill the emptied table from 1.
  EXPECT_EQ(figures[25].resource, 25);
  EXPECT_EQ(army_tracking.defence_weak[3], 0);
}

} // namespace
