// test_city_fire.cpp: the weekly fire and collapse risks with their messages, burning ruins and
// the spread of fire, the prefects' choice of a fire, tiles destroyed by attackers, multi-part
// buildings, and the gods' blows to the stores.
#include "hazard_fixture.h"
#include "map/map.h"
#include "map/undo.h"
#include "sim/god.h"
#include "sim/scn.h"
#include "sim/store.h"

namespace {

using hazt::hazardBuilding;
using hazt::hazardHouse;

// The tests set random_7bit by hand so that a building's turn comes or stays away as they need.
// The value then holds through a long run of passes, which makes the weekly gains exact.
class CityFire : public hazt::HazardTest {
protected:
  // The random value whose turn the building's week is (turn 1), or is not (turn 0).
  static int32_t turnValue(int32_t id, int turn) {
    // With a map random value of 6 and id 5 the sum is 11, and 11 & 7 = 3: 3 gives the building
    // its turn and 4 does not. The second & 7 wraps 8 back to 0.
    int32_t k = (map_random[buildings[id].grid_offset] + id) & 7;
    return turn ? k : (k + 1) & 7;
  }
  // Ruin and rubble differ in both arguments: a burning ruin is in use under a new type, while
  // rubble keeps its old type under a new state.
  static int32_t count(int32_t state, int32_t type) {
    int32_t n = 0;
    for (int32_t id = 1; id < BUILDING_COUNT; id++)
      n += buildings[id].alive == state && buildings[id].type == type;
    return n;
  }
  static int32_t figuresOf(int32_t type) {
    int32_t n = 0;
    for (int32_t id = 1; id < FIGURE_COUNT; id++)
      n += figures[id].state != FIGURE_STATE_FREE && figures[id].type == type;
    return n;
  }
};

TEST_F(CityFire, ABuildingWithoutItsTurnCollapsesAfter201Weeks) {
  int32_t clinic = hazardBuilding(BUILDING_CLINIC, 10, 10);
  // Off its turn the clinic takes one damage a week. Two hundred weeks bring it to 200, which it
  // survives, and the next makes 201 and the collapse.
  random_7bit = turnValue(clinic, 0);
  undo_valid = 1;
  for (int32_t week = 1; week <= 200; week++)
    cityUpdateFireCollapse();
  EXPECT_EQ(buildings[clinic].damage, 200);
  EXPECT_EQ(buildings[clinic].fire_risk, 0); // fire risk grows only on the turn
  EXPECT_EQ(buildings[clinic].alive, BUILDING_STATE_IN_USE);
  EXPECT_TRUE(hazt::posted.empty());
  cityUpdateFireCollapse();
  EXPECT_EQ(buildings[clinic].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(undo_valid, 0);
  const int32_t tile = mapOffset(10, 10);
  EXPECT_EQ(map_building_id[tile], 0);
  EXPECT_NE(map_terrain[tile] & TERRAIN_RUBBLE, 0);
  EXPECT_GT(figuresOf(FIGURE_EXPLOSION), 0);
  ASSERT_EQ(hazt::posted.size(), 1u);
  EXPECT_EQ(hazt::posted[0].type, MESSAGE_COLLAPSE);
  EXPECT_EQ(hazt::posted[0].param1, BUILDING_CLINIC);
  EXPECT_EQ(hazt::posted[0].param2, tile);
  EXPECT_EQ(hazt::posted[0].popup, 1);
  EXPECT_EQ(collapses_total, 1);
  EXPECT_EQ(message_cooldowns[MSG_COOLDOWN_COLLAPSE], 12);
}

TEST_F(CityFire, ATurnAddsThreeAndATentNeverCollapses) {
  int32_t clinic = hazardBuilding(BUILDING_CLINIC, 10, 10);
  int32_t tent = hazardHouse(1, 20, 20, 5);
  int32_t plot = hazardHouse(0, 22, 20, 0);
  // On its turn the clinic gains 3 damage and 5 fire risk. The line below makes the tent's sum
  // random_7bit + 1 - id + id, one past the value in force, so it never matches.
  random_7bit = turnValue(clinic, 1);
  // The tent never has its turn, so that it does not burn either.
  map_random[buildings[tent].grid_offset] = static_cast<uint8_t>((random_7bit + 1 - tent) & 7);
  cityUpdateFireCollapse();
  EXPECT_EQ(buildings[clinic].damage, 3);
  EXPECT_EQ(buildings[clinic].fire_risk, 5);
  // This is well past the 201 weeks that bring down a clinic, yet the tent at level 1 and the plot
  // at level 0 take no damage.
  for (int32_t week = 0; week < 300; week++)
    cityUpdateFireCollapse();
  EXPECT_EQ(buildings[tent].damage, 0);
  EXPECT_EQ(buildings[tent].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(buildings[plot].damage, 0);
}

// A house of level 3 gains 10, levels 4 and 11 gain 5 like the clinic, and level 12 gains 2.
// Climate 2 adds 3 to that, and climate 1 holds the risk at 0.
TEST_F(CityFire, FireRiskGrowsByKindOnEachTurnAndByClimate) {
  struct {
    int32_t level, people; // level -1: a clinic
    int32_t climate, gain;
  } const cases[] = {
      {3, 10, 0, 10}, {4, 10, 0, 5}, {11, 10, 0, 5}, {12, 10, 0, 2}, {-1, 0, 0, 5},
      {3, 0, 0, 0},   {3, 10, 2, 13}, {12, 10, 1, 0}, {3, 0, 2, 3},
  };
  for (const auto& t : cases) {
    hazt::hazardReset();
    scenario_active.climate = static_cast<uint8_t>(t.climate);
    int32_t id = t.level < 0 ? hazardBuilding(BUILDING_CLINIC, 10, 10) : hazardHouse(t.level, 10, 10, t.people);
    // Starting from 40 tells a kept risk from a cleared one. In climate 2 an occupied house of
    // level 3 ends at 40 + 13 = 53, while an empty one is cleared first and ends at 0 + 3.
    buildings[id].fire_risk = 40;
    random_7bit = turnValue(id, 1);
    cityUpdateFireCollapse();
    int32_t expected = t.climate == 1 ? 0 : (t.level >= 0 && t.people == 0 ? 0 : 40) + t.gain;
    EXPECT_EQ(buildings[id].fire_risk, expected) << "level " << t.level << ", people " << t.people << ", climate "
                                                 << t.climate;
  }
}

TEST_F(CityFire, ABuildingAboveItsFireRiskBurnsWithAMessage) {
  int32_t a = hazardHouse(5, 10, 10, 12);
  int32_t b = hazardHouse(5, 20, 10, 12);
  // A house of level 5 gains 5 on its turn, so 96 becomes 101 in this pass and both houses catch
  // fire.
  buildings[a].fire_risk = 96;
  buildings[b].fire_risk = 96;
  buildings[b].random_value = buildings[a].random_value;
  // Both on their turn in the same week: give b the same turn as a.
  map_random[buildings[b].grid_offset] = static_cast<uint8_t>(map_random[buildings[a].grid_offset] + a - b);
  random_7bit = turnValue(a, 1);
  now_ms = 50000;
  cityUpdateFireCollapse();
  EXPECT_EQ(buildings[a].type, BUILDING_BURNING_RUIN);
  EXPECT_EQ(buildings[b].type, BUILDING_BURNING_RUIN);
  EXPECT_EQ(buildings[a].ruin_cause, 0);
  ASSERT_EQ(hazt::posted.size(), 2u);
  EXPECT_EQ(hazt::posted[0].type, MESSAGE_FIRE);
  EXPECT_EQ(hazt::posted[0].param1, BUILDING_HOUSE_0 + 5);
  EXPECT_EQ(hazt::posted[0].param2, mapOffset(10, 10));
  EXPECT_EQ(hazt::posted[0].popup, 1);
  EXPECT_EQ(hazt::posted[0].sound, 1);
  EXPECT_EQ(hazt::posted[1].popup, 0); // the cooldown of a year holds it back
  EXPECT_EQ(hazt::posted[1].sound, 0); // within 15 seconds of the first
  EXPECT_EQ(fires_total, 2);
  EXPECT_EQ(message_sound_allowed, 1);
}

TEST_F(CityFire, TheFirstMissionsFirstFireAndCollapseHaveTheirOwnMessages) {
  tutorial_first_fire = 0;
  tutorial_first_collapse = 0;
  int32_t house = hazardHouse(5, 10, 10, 10);
  // The clinic must be created after the house. The pass reaches the house first, and the clinic
  // gets its extra 5 damage only once the fire has set tutorial_first_fire.
  int32_t clinic = hazardBuilding(BUILDING_CLINIC, 20, 10);
  random_7bit = turnValue(house, 1);
  buildings[house].fire_risk = 91; // +5 and +5 while the tutorial had no fire
  buildings[clinic].damage = 195;
  cityUpdateFireCollapse();
  EXPECT_EQ(tutorial_first_fire, 1);
  EXPECT_EQ(buildings[house].type, BUILDING_BURNING_RUIN);
  // The clinic came after the fire in the same pass: 195 + 1 + 5 while the tutorial has had
  // its fire but not its collapse.
  EXPECT_EQ(tutorial_first_collapse, 1);
  EXPECT_EQ(buildings[clinic].alive, BUILDING_STATE_RUBBLE);
  // These two types take the place of MESSAGE_FIRE and MESSAGE_COLLAPSE, and the totals below stay
  // at 0 because these first events are not counted there.
  EXPECT_EQ(hazt::postedTypes(), (std::vector<int32_t>{53, 54}));
  EXPECT_EQ(hazt::posted[1].popup, 1);
  EXPECT_EQ(fires_total, 0);
  EXPECT_EQ(collapses_total, 0);
}

// The freeze stops the ageing but not the weekly clearing: the counts of protesters and criminals
// still go back to 0.
TEST_F(CityFire, WhileEvolutionIsFrozenNothingAges) {
  int32_t clinic = hazardBuilding(BUILDING_CLINIC, 10, 10);
  cityPlayed().protesters_this_week = 3;
  cityPlayed().criminals_this_week = 2;
  evolution_frozen = 1;
  cityUpdateFireCollapse();
  EXPECT_EQ(buildings[clinic].damage, 0);
  EXPECT_EQ(cityPlayed().protesters_this_week, 0);
  EXPECT_EQ(cityPlayed().criminals_this_week, 0);
}

// ============================================================================
// Burning ruins
// ============================================================================

TEST_F(CityFire, ARuinBurns32PassesAndTurnsToRubbleOnThe33rd) {
  int32_t clinic = hazardBuilding(BUILDING_CLINIC, 10, 10);
  bldToRuin(clinic, 0);
  buildings[clinic].fire_duration = -4; // counts as 0
  // Fire can spread when the low two bits of random_7bit and of the ruin's random value agree.
  // Here they are 3 and 0, so they never do.
  random_7bit = 3;
  buildings[clinic].random_value = 0; // never spreads
  // A pass adds one to the duration, the -4 being raised to 0 first, so pass 32 ends at 32 and
  // pass 33 goes over the limit.
  for (int32_t pass = 1; pass <= 32; pass++) {
    citySpreadFire();
    ASSERT_EQ(buildings[clinic].alive, BUILDING_STATE_IN_USE) << pass;
  }
  EXPECT_EQ(buildings[clinic].fire_duration, 32);
  EXPECT_EQ(burning_ruins_count, 1);
  EXPECT_EQ(burning_ruins[0], clinic);
  citySpreadFire();
  EXPECT_EQ(buildings[clinic].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(burning_ruins_count, 0);
  EXPECT_NE(map_terrain[mapOffset(10, 10)] & TERRAIN_RUBBLE, 0);
}

// Directions count clockwise from 0 for north, so 2 is east, 1 north-east and 3 south-east. The
// wind's own direction is tried first, then one step back, then one step on, and the first tile
// that can burn takes the fire.
TEST_F(CityFire, FireSpreadsDownwindElseCounterClockwiseThenClockwise) {
  // A ruin at (20, 20), the wind east: the tiles east, north-east and south-east of it.
  int32_t ruin = hazardBuilding(BUILDING_CLINIC, 20, 20);
  bldToRuin(ruin, 0);
  building& r = buildings[ruin];
  r.random_value = 2;
  wind_direction = 2;
  int32_t north_east = hazardBuilding(BUILDING_CLINIC, 21, 19);
  int32_t south_east = hazardBuilding(BUILDING_CLINIC, 21, 21);
  int32_t east = hazardBuilding(BUILDING_ENG_POST, 21, 20); // fire-proof: passed over
  auto spreadAt = [&](int32_t duration, int32_t random) {
    // The pass adds one before it tests the duration, so the value is set one short: spreadAt(16,
    // 6) stores 15 and the test sees 16.
    r.fire_duration = static_cast<int16_t>(duration - 1);
    random_7bit = random;
    citySpreadFire();
  };
  spreadAt(8, 1); // the random bits do not match
  spreadAt(12, 2); // not a multiple of 8 outside the desert
  EXPECT_EQ(buildings[north_east].type, BUILDING_CLINIC);
  spreadAt(16, 6);
  EXPECT_EQ(buildings[east].type, BUILDING_ENG_POST);
  EXPECT_EQ(buildings[north_east].type, BUILDING_BURNING_RUIN);
  EXPECT_EQ(buildings[south_east].type, BUILDING_CLINIC);
  spreadAt(24, 2); // the north-east tile now holds a ruin, which is fire-proof
  EXPECT_EQ(buildings[south_east].type, BUILDING_BURNING_RUIN);
  // In the desert every fourth week.
  scenario_active.climate = 2;
  wind_direction = 0; // north: wraps counter-clockwise to north-west
  int32_t north_west = hazardBuilding(BUILDING_CLINIC, 19, 19);
  // 28 is a multiple of 4 but not of 8, so it is the climate that lets this spread happen. One
  // step back from 0 is 7, the tile at (19, 19).
  spreadAt(28, 2);
  EXPECT_EQ(buildings[north_west].type, BUILDING_BURNING_RUIN);
}

// The second argument of bldToRuin is the cause, 1 for plague. The skipped ruin leaves no gap in
// the list: c moves up to slot 1.
TEST_F(CityFire, PlagueRuinsAreNotListedAndFireRuinsAreListedInOrder) {
  int32_t a = hazardBuilding(BUILDING_CLINIC, 10, 10);
  int32_t b = hazardBuilding(BUILDING_CLINIC, 12, 10);
  int32_t c = hazardBuilding(BUILDING_CLINIC, 14, 10);
  bldToRuin(a, 0);
  bldToRuin(b, 1);
  bldToRuin(c, 0);
  citySpreadFire();
  EXPECT_EQ(burning_ruins_count, 2);
  EXPECT_EQ(burning_ruins_listed, 2);
  EXPECT_EQ(burning_ruins[0], a);
  EXPECT_EQ(burning_ruins[1], c);
}

// On a ruin two fields serve the prefects: rome is 0 when no road reaches it, and tax_income holds
// the prefect sent to it, with 0 for nobody.
TEST_F(CityFire, ThePrefectTakesTheNearestRuinNobodyIsSentTo) {
  int32_t ids[4];
  const int32_t xs[4] = {30, 10, 14, 26};
  for (int32_t i = 0; i < 4; i++) {
    ids[i] = hazardBuilding(BUILDING_CLINIC, xs[i], 10);
    bldToRuin(ids[i], 0);
    buildings[ids[i]].rome = 5;
    buildings[ids[i]].fire_duration = 1;
  }
  buildings[ids[2]].rome = 0; // no road to it
  // The search reads the list of ruins that this pass builds, so the pass has to run first.
  citySpreadFire();
  EXPECT_EQ(cityFindNearestFire(20, 10), ids[3]); // 6 away; 10 at x 10, 14 has no road
  EXPECT_EQ(fire_search_distance, 6);
  EXPECT_EQ(cityFindNearestFire(20, 11), ids[3]);
  buildings[ids[3]].tax_income = 77; // a prefect is on its way
  EXPECT_EQ(cityFindNearestFire(20, 10), ids[0]); // a tie of 10 with x 10 keeps the earlier listed
  EXPECT_EQ(fire_search_distance, 10);
  buildings[ids[0]].tax_income = 78;
  buildings[ids[1]].tax_income = 79;
  // When no ruin is found the distance stays at 10000, so it means something only together with an
  // id other than 0.
  EXPECT_EQ(cityFindNearestFire(20, 10), 0); // every ruin has its prefect, none within 2
  EXPECT_EQ(fire_search_distance, 10000);
  EXPECT_EQ(cityFindNearestFire(27, 10), ids[3]); // within 2 of a ruin that has its prefect
}

// ============================================================================
// Attackers and parts
// ============================================================================

TEST_F(CityFire, HitsAboveTheLimitDestroyTheBuildingAndCountTheLoss) {
  int32_t clinic = hazardBuilding(BUILDING_CLINIC, 10, 10);
  int32_t prefecture = hazardBuilding(BUILDING_PREFECTURE, 12, 10);
  const int32_t tile = mapOffset(10, 10);
  undo_valid = 1;
  // Ten hits with a limit of 10 leave the building standing, since the count has to go above the
  // limit; the eleventh hit does that.
  for (int32_t hit = 0; hit < 10; hit++)
    cityHitTile(tile, 10);
  EXPECT_EQ(buildings[clinic].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(map_hits[tile], 10);
  cityHitTile(tile, 10);
  EXPECT_EQ(buildings[clinic].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(cityPlayed().buildings_lost_to_attacks, 1);
  EXPECT_EQ(undo_valid, 0);
  EXPECT_GT(figuresOf(FIGURE_EXPLOSION), 0);
  cityDestroyTile(12, 10, mapOffset(12, 10));
  EXPECT_EQ(buildings[prefecture].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(cityPlayed().buildings_lost_to_attacks, 1); // prefectures are not counted
  cityPlayed().buildings_lost_to_attacks = 12;
  int32_t school = hazardBuilding(BUILDING_SCHOOL, 20, 20);
  // The school stands at (20, 20) and is struck at (21, 21), so a tile other than its corner
  // brings down the whole building. The count of losses stays at its top value of 12.
  cityDestroyTile(21, 21, mapOffset(21, 21));
  EXPECT_EQ(buildings[school].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(cityPlayed().buildings_lost_to_attacks, 12);
}

// The wall is bare terrain without a building, so no loss is counted. A sentry one tile off, even
// diagonally, is marked for removal, and one two tiles off stays.
TEST_F(CityFire, ADestroyedWallTakesTheSentriesBesideIt) {
  const int32_t tile = mapOffset(20, 20);
  map_terrain[tile] = TERRAIN_WALL;
  int32_t near = figCreate(1, FIGURE_TOWER_SENTRY, 21, 21, 0);
  int32_t far = figCreate(1, FIGURE_TOWER_SENTRY, 22, 20, 0);
  cityDestroyTile(20, 20, tile);
  EXPECT_EQ(figures[near].state, FIGURE_STATE_REMOVE);
  EXPECT_EQ(figures[far].state, FIGURE_STATE_ALIVE);
  EXPECT_EQ(map_terrain[tile] & TERRAIN_WALL, 0);
  EXPECT_NE(map_terrain[tile] & TERRAIN_RUBBLE, 0);
  EXPECT_EQ(cityPlayed().buildings_lost_to_attacks, 0);
}

TEST_F(CityFire, AllPartsOfAWarehouseGoWithIt) {
  int32_t warehouse = econt::econWarehouse(10, 10);
  bldUpdateHighestId();
  int32_t third = econt::econSpace(warehouse, 2);
  // The blow lands on a space, not on the warehouse itself, and still has to take the whole chain:
  // the warehouse and its eight spaces.
  cityDestroyTile(buildings[third].x, buildings[third].y, buildings[third].grid_offset);
  EXPECT_EQ(count(BUILDING_STATE_RUBBLE, BUILDING_WAREHOUSE), 1);
  EXPECT_EQ(count(BUILDING_STATE_RUBBLE, BUILDING_WAREHOUSE_SPACE), 8);
  EXPECT_EQ(buildings[warehouse].next_part_id, 0);
  int32_t second = econt::econWarehouse(20, 20);
  bldUpdateHighestId();
  // Burning one space gives nine ruins, one for the warehouse and eight for its spaces. The first
  // warehouse is rubble by now and does not add to them.
  cityBurnBuilding(econt::econSpace(second, 7));
  EXPECT_EQ(count(BUILDING_STATE_IN_USE, BUILDING_BURNING_RUIN), 9);
}

// ============================================================================
// The gods' blows and gifts to the stores
// ============================================================================

TEST_F(CityFire, TheFullestStoreLosesGoodsOrBurns) {
  int32_t small = econt::econWarehouse(10, 10);
  int32_t big = econt::econWarehouse(20, 10);
  int32_t granary = econt::econGranary(30, 10);
  bldUpdateHighestId();
  for (int32_t i = 0; i < 5; i++)
    storeAddLoad(1, small, RESOURCE_POTTERY);
  for (int32_t i = 0; i < 20; i++)
    storeAddLoad(1, big, RESOURCE_OIL);
  for (int32_t i = 0; i < 3; i++)
    storeAddLoad(1, big, RESOURCE_WINE);
  for (int32_t food : {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_MEAT})
    for (int32_t i = 0; i < 6; i++)
      storeGranaryAdd(granary, food, 0);
  // The stores hold 5, 23 and 18 loads, so the blow falls on the big warehouse and takes 16, which
  // leaves 7.
  godDamageStorage(0);
  EXPECT_EQ(storeWarehouseAmount(big, RESOURCE_OIL) + storeWarehouseAmount(big, RESOURCE_WINE), 23 - 16);
  EXPECT_EQ(storeWarehouseAmount(small, RESOURCE_POTTERY), 5);
  // Sixteen loads go again: 6 of wheat, 6 of vegetables and 4 of meat. The 2 loads of meat left
  // are 200 units, as a granary counts 100 to a load.
  godDamageStorage(0); // now the granary's 18 loads are the most
  EXPECT_EQ(storeGranaryAmount(granary, RESOURCE_WHEAT), 0);
  EXPECT_EQ(storeGranaryAmount(granary, RESOURCE_VEGETABLES), 0);
  EXPECT_EQ(storeGranaryAmount(granary, RESOURCE_MEAT), 200);
  EXPECT_TRUE(hazt::posted.empty());
  // With 1 the store burns instead of losing goods. The 7 loads of the big warehouse stand against
  // 5 in the small one and 2 in the granary.
  godDamageStorage(1); // the big warehouse's 7 loads are the most
  EXPECT_EQ(buildings[big].type, BUILDING_BURNING_RUIN);
  EXPECT_EQ(count(BUILDING_STATE_IN_USE, BUILDING_BURNING_RUIN), 9);
  ASSERT_EQ(hazt::posted.size(), 1u);
  EXPECT_EQ(hazt::posted[0].type, MESSAGE_FIRE);
  EXPECT_EQ(hazt::posted[0].param1, BUILDING_WAREHOUSE);
  EXPECT_EQ(hazt::posted[0].sound, 0);
}

TEST_F(CityFire, TheEmptiestGranaryIsFilledAsFarAsItsRoomAllows) {
  int32_t fuller = econt::econGranary(10, 10);
  int32_t emptier = econt::econGranary(20, 10);
  bldUpdateHighestId();
  for (int32_t i = 0; i < 20; i++)
    storeGranaryAdd(fuller, RESOURCE_FRUIT, 0);
  storeGranaryAdd(emptier, RESOURCE_WHEAT, 0);
  // The foods get up to 6 loads each, in turn. The granary has room for 24 and holds one, so 23
  // fit: 6 each of wheat, vegetables and fruit, then 5 of meat.
  godFillGranary();
  EXPECT_EQ(storeGranaryAmount(emptier, RESOURCE_WHEAT), 700);
  EXPECT_EQ(storeGranaryAmount(emptier, RESOURCE_VEGETABLES), 600);
  EXPECT_EQ(storeGranaryAmount(emptier, RESOURCE_FRUIT), 600);
  EXPECT_EQ(storeGranaryAmount(emptier, RESOURCE_MEAT), 500); // the room ran out
  EXPECT_EQ(storeGranaryAmount(fuller, RESOURCE_FRUIT), 2000);
}

TEST_F(CityFire, TheFirstBuildingOfATypeBecomesRubble) {
  // 0 means that there was no such building to destroy; otherwise the result is the tile of the
  // one that fell, here the mine created first.
  EXPECT_EQ(godDestroyFirstOfType(BUILDING_MINE), 0);
  int32_t first = hazardBuilding(BUILDING_MINE, 10, 10);
  int32_t second = hazardBuilding(BUILDING_MINE, 20, 10);
  EXPECT_EQ(godDestroyFirstOfType(BUILDING_MINE), mapOffset(10, 10));
  EXPECT_EQ(buildings[first].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(buildings[second].alive, BUILDING_STATE_IN_USE);
}

} // namespace
