// test_house.cpp: house evolution: service levels, desirability, the needs checks and their
// counters, the devolve delay, goods use, the evolution hint and the level handler table.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "house_fixture.h"

using namespace qzt;

namespace {

// House types run from 10 to 29, and the level, which is also the row in house_model, is the type
// less 10, so type 13 reads row 3. The tests write only the thresholds, needs and house fields
// they care about and count on the reset before each one for the rest.
class House : public ::testing::Test {
protected:
  void SetUp() override { houseFixtureReset(); }
};

// The handler table is indexed by level, so row i has to carry the type BUILDING_HOUSE_0 + i. A
// row added, dropped or moved shows up as a type mismatch.
TEST_F(House, HandlerTableHasOneNamedRowPerHouseType) {
  std::set<std::string> names;
  for (int i = 0; i < HOUSE_LEVELS; i++) {
    const house_evolve_row& row = house_evolve_handlers[i];
    EXPECT_EQ(row.type, BUILDING_HOUSE_0 + i) << "row " << i;
    // Stops the test at once, because a null name would go into a std::string just below, which is
    // undefined.
    ASSERT_NE(row.name, nullptr) << "row " << i;
    EXPECT_NE(row.handler, nullptr) << row.name;
    // The set's insert reports false when the name is already there, which is how a row copied
    // without renaming it is caught.
    EXPECT_TRUE(names.insert(row.name).second) << "duplicate " << row.name;
  }
}

// Each fixtureEvolve stands for one week. The delay counts 1, then 2, and the third request in a
// row lowers the type by one and puts the count back to 0.
TEST_F(House, DevolvesAtTheThirdConsecutiveWeekThatAsksForIt) {
  house_model[3].devolve_des = 10;
  int32_t id = fixtureHouse(13, 5, 5, 6);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 13);
  EXPECT_EQ(buildings[id].devolve_delay, 1);
  // The result already says -1 in the first week although the type has not changed: it reports
  // what the house asks for, not what has been done.
  EXPECT_EQ(house_evolve_result, -1);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 13);
  EXPECT_EQ(buildings[id].devolve_delay, 2);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 12);
  // The sub type must follow the type, here 12 - 10 = 2, and the picture on the map must be that
  // of the new level too.
  EXPECT_EQ(buildings[id].sub_type, 2);
  EXPECT_EQ(buildings[id].devolve_delay, 0);
  EXPECT_EQ(map_image_id[mapOffset(5, 5)], fixtureHouseImage(2, 5, 5));
}

// Two requests bring the delay to 2, then one week without a request clears it. The two requests
// that follow only reach 2 again, so the house is still type 13; had the count survived the quiet
// week, the first of them would have lowered it.
TEST_F(House, AStayRestartsTheDevolveCount) {
  house_model[3].devolve_des = 10;
  int32_t id = fixtureHouse(13, 5, 5, 6);
  fixtureEvolve(2);
  buildings[id].desirability = 20; // above devolving, below evolving
  fixtureEvolve();
  EXPECT_EQ(buildings[id].devolve_delay, 0);
  buildings[id].desirability = 0;
  fixtureEvolve(2);
  EXPECT_EQ(buildings[id].type, 13);
  EXPECT_EQ(buildings[id].devolve_delay, 2);
}

// With devolving at 10 and evolving at 20, the value 10 already devolves and 20 already evolves,
// while 11 to 19 stay. Both ends of the signed byte are tried as well, as a comparison that
// dropped the sign would take -128 for a high value.
TEST_F(House, DesirabilityThresholdsAreInclusive) {
  house_model[5].devolve_des = 10;
  house_model[5].evolve_des = 20;
  struct {
    int8_t des;
    int32_t result;
    // The hint the check leaves in the building along with its result: 255 for devolving, 0 for
    // staying and 1 for evolving.
    uint8_t hint;
  } cases[] = {{-128, -1, 255}, {10, -1, 255}, {11, 0, 0}, {19, 0, 0}, {20, 1, 1}, {127, 1, 1}};
  int32_t id = fixtureHouse(15, 5, 5, 6);
  for (const auto& c : cases) {
    buildings[id].desirability = c.des;
    EXPECT_EQ(houseCheckDesirability(id), c.result) << int(c.des);
    EXPECT_EQ(buildings[id].evolve_hint, c.hint) << int(c.des);
  }
  // The last level never reaches its evolve threshold.
  int32_t top = fixtureHouse(29, 20, 20, 6);
  house_model[19].evolve_des = -100;
  // 127 is far above the threshold of -100, so any lower level would answer 1 here; type 29 has no
  // level to go to and answers 0.
  buildings[top].desirability = 127;
  EXPECT_EQ(houseCheckDesirability(top), 0);
}

TEST_F(House, EvolvesWhenTheNextLevelsNeedsAreMetAndNotOtherwise) {
  // The house's own row, 4, holds the desirability it must reach to evolve, while the needs it
  // must meet for that stand in the next row, 5.
  house_model[4].evolve_des = 0;
  house_model[5].water = 1; // the next level needs a well
  int32_t id = fixtureHouse(14, 5, 5, 6);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 14);
  // The refused step also has to be counted in the city's record, under the need that stopped it.
  EXPECT_EQ(cityPlayed().houses_lacking_well, 1);
  buildings[id].well_sup = 1;
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 15);
  EXPECT_EQ(map_image_id[mapOffset(5, 5)], fixtureHouseImage(5, 5, 5));
  // Once a week only: the new level is not evaluated again in the same pass.
  EXPECT_EQ(buildings[id].sub_type, 5);
}

TEST_F(House, PlotsAndTentsWithoutPeopleNeverChange) {
  // A threshold of -100 takes desirability out of the question, so that only the number of people
  // can hold a house back.
  for (auto& row : house_model)
    row.evolve_des = -100;
  int32_t plot = fixtureHouse(10, 5, 5, 0);
  int32_t tent = fixtureHouse(11, 7, 5, 0);
  // The control case: the same type as the empty plot but with three people, which does climb.
  int32_t lived = fixtureHouse(10, 9, 5, 3);
  fixtureEvolve(3);
  EXPECT_EQ(buildings[plot].type, 10);
  EXPECT_EQ(buildings[tent].type, 11);
  EXPECT_EQ(buildings[lived].type, 13); // 10 -> 11 -> 12 -> 13, one level a week
}

TEST_F(House, ALevelZeroHouseNeverDevolvesNorCountsADelay) {
  // The house asks to devolve every week, and the result stays -1, but at level 0 there is nothing
  // below. The delay must stay 0 as well, not pile up over the five weeks.
  house_model[0].devolve_des = 100;
  int32_t id = fixtureHouse(10, 5, 5, 3);
  fixtureEvolve(5);
  EXPECT_EQ(buildings[id].type, 10);
  EXPECT_EQ(buildings[id].devolve_delay, 0);
  EXPECT_EQ(house_evolve_result, -1);
}

TEST_F(House, TheTopLevelOnlyEverDevolves) {
  house_model[19].evolve_des = -100;
  int32_t id = fixtureHouse(29, 5, 5, 30);
  buildings[id].desirability = 127;
  fixtureEvolve(3);
  EXPECT_EQ(buildings[id].type, 29);
  // The threshold is inclusive, so 127 is the one value that makes a house at the highest
  // desirability devolve. Three weeks are run because the devolve delay holds for the top level
  // too.
  house_model[19].devolve_des = 127;
  fixtureEvolve(3);
  EXPECT_EQ(buildings[id].type, 28);
}

TEST_F(House, AHouseGoneFromTheMapBecomesRubbleAndIsNotEvaluated) {
  house_model[3].devolve_des = 10;
  int32_t id = fixtureHouse(13, 5, 5, 6);
  // With a delay of 2, one more evaluated week would turn the house into type 12. That type and
  // delay are both unchanged afterwards shows that the house was skipped, not merely kept.
  buildings[id].devolve_delay = 2;
  // Only the map's side of the link is cut; the building record still claims the tile. The pass
  // must notice the difference and turn the record to rubble.
  map_building_id[mapOffset(5, 5)] = 0;
  fixtureEvolve();
  EXPECT_EQ(buildings[id].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(buildings[id].type, 13);
  EXPECT_EQ(buildings[id].devolve_delay, 2);
  EXPECT_EQ(building_lost_count, 1);
}

// The small house covers one tile and the large one 3 x 3 tiles, from (10, 10) to (12, 12), so the
// best value for the large one lies away from its corner tile.
TEST_F(House, DesirabilityIsTheFootprintsBestWithWaterAndHeightAndStaysSigned) {
  int32_t small = fixtureHouse(12, 5, 5, 3);
  int32_t large = fixtureHouse(24, 10, 10, 3);
  map_desirability[mapOffset(5, 5)] = -20;
  map_desirability[mapOffset(10, 10)] = 4;
  map_desirability[mapOffset(12, 11)] = 30;
  map_desirability[mapOffset(13, 10)] = 90; // outside the 3x3
  map_elevation[mapOffset(10, 10)] = 2;
  buildings[large].near_water = 1;
  houseUpdateDesirability();
  // The search for the best tile must not start from 0, or a house whose only tile is at -20 would
  // come out as 0.
  EXPECT_EQ(buildings[small].desirability, -20);
  // The best tile inside the footprint gives 30, not the 4 of the corner nor the 90 next door;
  // water and height together add 22, which makes 52.
  EXPECT_EQ(buildings[large].desirability, 30 + 10 + 12);
  // Compared as a signed value: it passes a lower threshold and never a higher one.
  house_model[2].evolve_des = -30;
  // -20 passes a threshold of -30 but not one of -10. Read as an unsigned byte, -20 would be 236
  // and would pass both.
  EXPECT_EQ(houseCheckDesirability(small), 1);
  house_model[2].evolve_des = -10;
  EXPECT_EQ(houseCheckDesirability(small), 0);
  fixtureEvolve();
  EXPECT_EQ(buildings[small].type, 12);
  // Too high for the byte: the top value.
  map_desirability[mapOffset(5, 5)] = 100;
  map_elevation[mapOffset(5, 5)] = 7;
  buildings[small].near_water = 1;
  houseUpdateDesirability();
  // The sum has to be capped before it is stored in the signed byte. A sum of 132, for one, would
  // wrap to -124 and turn the best place into one of the worst.
  EXPECT_EQ(buildings[small].desirability, 127);
}

// Entertainment starts from the coverage share of 5, and the venues with a running counter add to
// it: a theatre 10, a hippodrome 30. The second show of an amphitheatre counts only on top of the
// first: 5 alone, 15 for the first, 20 for both. Education climbs in the same dependent way, as an
// academy without school and library gives 0.
TEST_F(House, ServiceLevelsFromTheAccessCountersAndCoverage) {
  struct {
    const char* name;
    // Indices of the service counters that are running for this case; the rest are 0.
    std::vector<int> access;
    int ent, edu, rel, health;
  } cases[] = {
      {"none", {}, 5, 0, 0, 0},
      {"theatre", {HOUSE_SERVICE_THEATRE}, 15, 0, 0, 0},
      {"second amphitheatre show alone", {HOUSE_SERVICE_AMPHITHEATRE_2}, 5, 0, 0, 0},
      {"one amphitheatre show", {HOUSE_SERVICE_AMPHITHEATRE_1}, 15, 0, 0, 0},
      {"both amphitheatre shows", {HOUSE_SERVICE_AMPHITHEATRE_1, HOUSE_SERVICE_AMPHITHEATRE_2}, 20, 0, 0, 0},
      {"one colosseum show", {HOUSE_SERVICE_COLOSSEUM_1}, 20, 0, 0, 0},
      {"both colosseum shows", {HOUSE_SERVICE_COLOSSEUM_1, HOUSE_SERVICE_COLOSSEUM_2}, 30, 0, 0, 0},
      {"hippodrome", {HOUSE_SERVICE_HIPPODROME}, 35, 0, 0, 0},
      {"library", {HOUSE_SERVICE_LIBRARY}, 5, 1, 0, 0},
      {"academy alone", {HOUSE_SERVICE_ACADEMY}, 5, 0, 0, 0},
      {"school and library", {HOUSE_SERVICE_SCHOOL, HOUSE_SERVICE_LIBRARY}, 5, 2, 0, 0},
      {"all schools", {HOUSE_SERVICE_SCHOOL, HOUSE_SERVICE_LIBRARY, HOUSE_SERVICE_ACADEMY}, 5, 3, 0, 0},
      {"two temples", {HOUSE_SERVICE_TEMPLE_FIRST, HOUSE_SERVICE_TEMPLE_FIRST + 4}, 5, 0, 2, 0},
      {"clinic and hospital", {HOUSE_SERVICE_CLINIC, HOUSE_SERVICE_HOSPITAL}, 5, 0, 0, 2},
  };
  coverage_theatre = 40;
  coverage_ampitheatre = 30;
  coverage_colloseum = 20;
  coverage_hippodrome = 10; // (40 + 30 + 20 + 10) / 20 = 5
  int32_t id = fixtureHouse(12, 5, 5, 3);
  for (const auto& c : cases) {
    // One house serves all the cases, so the counters of the case before have to be cleared or its
    // services would add to this one.
    std::memset(buildings[id].service_access, 0, sizeof(buildings[id].service_access));
    for (int s : c.access)
      buildings[id].service_access[s] = 3;
    houseUpdateServiceLevels();
    EXPECT_EQ(buildings[id].entertainment, c.ent) << c.name;
    EXPECT_EQ(buildings[id].education, c.edu) << c.name;
    EXPECT_EQ(buildings[id].religion, c.rel) << c.name;
    EXPECT_EQ(buildings[id].health, c.health) << c.name;
  }
}

// Indices 0 and 17 are the first and the last of the 18 counters, so a loop that is one short at
// either end is noticed. Counter 17 reaches 0 a week earlier and must stay there, not wrap to 255.
TEST_F(House, ServiceCountersRunDownByAWeekDownToZero) {
  int32_t id = fixtureHouse(12, 5, 5, 3);
  buildings[id].service_access[0] = 2;
  buildings[id].service_access[17] = 1;
  houseDecayServices();
  EXPECT_EQ(buildings[id].service_access[0], 1);
  EXPECT_EQ(buildings[id].service_access[17], 0);
  houseDecayServices();
  EXPECT_EQ(buildings[id].service_access[0], 0);
  EXPECT_EQ(buildings[id].service_access[17], 0);
  // Every counter by itself, whatever its neighbours hold (the high bit set or not, 0 beside 1).
  const uint8_t before[18] = {255, 128, 1, 0, 129, 127, 0, 1, 1, 0, 200, 0, 64, 2, 0, 255, 1, 0};
  std::memcpy(buildings[id].service_access, before, sizeof(before));
  // Each byte is lowered on its own: 255 becomes 254, 128 becomes 127 and 0 stays 0. The mix of
  // zeros and ones side by side would expose a version that handles several bytes at once and lets
  // a borrow cross into the next counter.
  houseDecayServices();
  for (int i = 0; i < 18; i++)
    EXPECT_EQ(buildings[id].service_access[i], before[i] ? before[i] - 1 : 0) << i;
}

// One needs check: what the next level needs, how the house stands, the result and the counter
// that must count it.
struct needs_case {
  const char* name;
  // Gets the row of the next level, where the need is set, and the house, where what it has is
  // set.
  std::function<void(house_model_row&, building&)> setup;
  int32_t result;
  // A pointer to a member lets the table name a counter that is read from two records, the one
  // before the check and the one after. It is also null for some failing cases, where only the
  // result is compared.
  int32_t city_record::*counter; // nullptr: no failure counter
};

// The checks stop at the first need that fails, and the order matters to the counters: the last
// case lacks both a fountain and entertainment and has to be counted under the fountain.
TEST_F(House, NeedsChecksCountTheFirstFailure) {
  const needs_case cases[] = {
      {"water need 1, well", [](house_model_row& r, building& b) { r.water = 1; b.well_sup = 1; }, 1, nullptr},
      {"water need 1, none", [](house_model_row& r, building&) { r.water = 1; }, 0, &city_record::houses_lacking_well},
      {"water need 2, well", [](house_model_row& r, building& b) { r.water = 2; b.well_sup = 1; }, 0,
       &city_record::houses_lacking_fountain},
      {"water need 2, fountain", [](house_model_row& r, building& b) { r.water = 2; b.water_sup = 1; }, 1, nullptr},
      {"no entertainment", [](house_model_row& r, building&) { r.entertainment = 10; }, 0,
       &city_record::houses_lacking_entertainment},
      {"some entertainment", [](house_model_row& r, building& b) { r.entertainment = 10; b.entertainment = 5; }, 0,
       &city_record::houses_lacking_more_entertainment},
      {"no education", [](house_model_row& r, building&) { r.education = 1; }, 0, &city_record::houses_lacking_education},
      {"some education", [](house_model_row& r, building& b) { r.education = 2; b.education = 1; }, 0,
       &city_record::houses_lacking_more_education},
      {"religion 2 of 1", [](house_model_row& r, building& b) { r.religion = 2; b.religion = 1; }, 0, nullptr},
      {"religion 4 always passes", [](house_model_row& r, building&) { r.religion = 4; }, 1, nullptr},
      {"barber", [](house_model_row& r, building&) { r.barber = 1; }, 0, &city_record::houses_lacking_barber},
      {"baths", [](house_model_row& r, building&) { r.bathhouse = 1; }, 0, &city_record::houses_lacking_bathhouse},
      {"clinic", [](house_model_row& r, building&) { r.health = 1; }, 0, &city_record::houses_lacking_clinic},
      {"hospital", [](house_model_row& r, building& b) { r.health = 2; b.health = 1; }, 0,
       &city_record::houses_lacking_hospital},
      {"two foods of one", [](house_model_row& r, building& b) { r.food_types = 2; b.inventory[1] = 5; }, 0,
       &city_record::houses_lacking_food},
      {"two foods", [](house_model_row& r, building& b) { r.food_types = 2; b.inventory[1] = 5; b.inventory[3] = 1; }, 1,
       nullptr},
      {"pottery short", [](house_model_row& r, building& b) { r.pottery = 2; b.inventory[HOUSE_GOOD_POTTERY] = 1; }, 0,
       nullptr},
      {"wine at 0", [](house_model_row& r, building&) { r.wine = 1; }, 0, nullptr},
      {"second wine source", [](house_model_row& r, building& b) { r.wine = 2; b.inventory[HOUSE_GOOD_WINE] = 3; }, 0,
       &city_record::houses_lacking_second_wine},
      {"water before entertainment", [](house_model_row& r, building&) { r.water = 2; r.entertainment = 50; }, 0,
       &city_record::houses_lacking_fountain},
  };
  for (const auto& c : cases) {
    // The setups write into the shared model row, so without a reset for each case the needs would
    // add up and an earlier one would fail first.
    houseFixtureReset();
    int32_t id = fixtureHouse(12, 5, 5, 3);
    // The house is of level 2 and the check is called with 1, one level up, hence row 3.
    c.setup(house_model[3], buildings[id]);
    // A copy, not a reference, as it must keep the counts from before the check.
    city_record before = cityPlayed();
    EXPECT_EQ(houseCheckNeeds(id, 1), c.result) << c.name;
    if (c.counter) {
      EXPECT_EQ(cityPlayed().*c.counter, before.*c.counter + 1) << c.name;
    }
    // This counter is an element of an array, which a pointer to a plain int32_t member cannot
    // name, so the case is picked out by its name. A need of 2 is counted at index 1.
    if (std::string(c.name) == "religion 2 of 1") {
      EXPECT_EQ(cityPlayed().houses_lacking_religion[1], 1) << c.name;
    }
  }
}

TEST_F(House, PassedNeedsCountInTheRequiringCounters) {
  // An education need of 2 covers both school and library, so this one value has to raise two of
  // the counters below.
  house_model[3].education = 2;
  house_model[3].religion = 1;
  house_model[3].barber = 1;
  house_model[3].bathhouse = 1;
  house_model[3].health = 1;
  int32_t id = fixtureHouse(12, 5, 5, 3);
  building& b = buildings[id];
  b.education = 2;
  b.religion = 1;
  b.health = 1;
  // Barber and baths are read from the running service counters, whereas education, religion and
  // health come from the levels worked out beforehand.
  b.service_access[HOUSE_SERVICE_BARBER] = b.service_access[HOUSE_SERVICE_BATHS] = 1;
  ASSERT_EQ(houseCheckNeeds(id, 1), 1);
  // Bound by reference, so the checks after the reset see the record as it is then.
  const city_record& c = cityPlayed();
  EXPECT_EQ(c.houses_requiring_school, 1);
  EXPECT_EQ(c.houses_requiring_library, 1);
  EXPECT_EQ(c.houses_requiring_religion, 1);
  EXPECT_EQ(c.houses_requiring_barber, 1);
  EXPECT_EQ(c.houses_requiring_bathhouse, 1);
  EXPECT_EQ(c.houses_requiring_health, 1);
  // The pass clears them all but the second-wine counter.
  cityPlayed().houses_lacking_second_wine = 4;
  houseResetNeedCounters();
  EXPECT_EQ(c.houses_requiring_school, 0);
  EXPECT_EQ(c.houses_requiring_health, 0);
  EXPECT_EQ(c.houses_lacking_second_wine, 4);
}

// Pottery goes 10, 10, 7, 1, 0: week 1 uses none, week 0 takes 3, two passes in week 7 take 6, and
// the last pass finds 1 where 3 are wanted and stops at 0, not below.
TEST_F(House, GoodsAreUsedInWeeksZeroAndSevenOnlyAfterTheEvolutionStep) {
  house_model[3].pottery = 2;
  house_model[3].wine = 2;
  house_model[4].pottery = 3; // the level it evolves to uses more
  house_model[3].evolve_des = 0;
  // A wine need of 2 asks for a second source as well as wine in the house, so the stock of 3 set
  // below would not meet it alone.
  cityPlayed().wine_sources = 2;
  int32_t id = fixtureHouse(13, 5, 5, 6);
  buildings[id].inventory[HOUSE_GOOD_POTTERY] = 10;
  buildings[id].inventory[HOUSE_GOOD_WINE] = 3;
  // Keeps the house at level 4 after its one step up, so that the amounts used in the later weeks
  // stay those of row 4.
  house_model[4].evolve_des = 100;
  week = 1;
  fixtureEvolve(); // evolves to level 4; nothing used
  EXPECT_EQ(buildings[id].type, 14);
  EXPECT_EQ(buildings[id].inventory[HOUSE_GOOD_POTTERY], 10);
  week = 0;
  fixtureEvolve();
  EXPECT_EQ(buildings[id].inventory[HOUSE_GOOD_POTTERY], 7);
  EXPECT_EQ(buildings[id].inventory[HOUSE_GOOD_WINE], 3); // level 4 needs no wine
  week = 7;
  fixtureEvolve(2);
  EXPECT_EQ(buildings[id].inventory[HOUSE_GOOD_POTTERY], 1);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].inventory[HOUSE_GOOD_POTTERY], 0);
}

// One hint case: the model rows 2 (own) and 3 (next), the house of level 2 and the code.
struct hint_case {
  int32_t code;
  // own is row 2, the level the house has, and next is row 3, the level it would move to.
  std::function<void(house_model_row& own, house_model_row& next, building&)> setup;
};

// The hint names the first obstacle in a fixed order: the devolve threshold, the needs of the
// present level, the evolve threshold, the needs of the next level, and last the lack of room. The
// same need thus has two codes, for example 1 when the present level lacks a well and 31 when the
// next level asks for one.
TEST_F(House, EvolveHintCodes) {
  using R = house_model_row;
  using B = building;
  // For a house with some entertainment the code depends on how much the level needs: 9, 24, 49,
  // 79 and 90 give 4, 5, 6, 7 and 8. With no entertainment at all the code is 3, whatever the size
  // of the need.
  const hint_case cases[] = {
      {0, [](R& o, R&, B& b) { o.devolve_des = 5; b.desirability = 5; }},
      {1, [](R& o, R&, B&) { o.water = 1; }},
      {2, [](R& o, R&, B& b) { o.water = 2; b.well_sup = 1; }},
      {3, [](R& o, R&, B&) { o.entertainment = 30; }},
      {4, [](R& o, R&, B& b) { o.entertainment = 9; b.entertainment = 2; }},
      {5, [](R& o, R&, B& b) { o.entertainment = 24; b.entertainment = 2; }},
      {6, [](R& o, R&, B& b) { o.entertainment = 49; b.entertainment = 2; }},
      {7, [](R& o, R&, B& b) { o.entertainment = 79; b.entertainment = 2; }},
      {8, [](R& o, R&, B& b) { o.entertainment = 90; b.entertainment = 2; }},
      {9, [](R& o, R&, B&) { o.food_types = 1; }},
      {11, [](R& o, R&, B& b) { o.food_types = 3; b.inventory[0] = b.inventory[1] = 1; }},
      {14, [](R& o, R&, B&) { o.education = 1; }},
      {15, [](R& o, R&, B& b) { o.education = 2; b.education = 1; b.service_access[HOUSE_SERVICE_SCHOOL] = 1; }},
      {16, [](R& o, R&, B& b) { o.education = 2; b.education = 1; b.service_access[HOUSE_SERVICE_LIBRARY] = 1; }},
      {17, [](R& o, R&, B&) { o.education = 3; }},
      {18, [](R& o, R&, B&) { o.bathhouse = 1; }},
      {19, [](R& o, R&, B&) { o.pottery = 1; }},
      {21, [](R& o, R&, B& b) { o.religion = 2; b.religion = 1; }},
      {23, [](R& o, R&, B&) { o.barber = 1; }},
      {24, [](R& o, R&, B&) { o.health = 1; }},
      {25, [](R& o, R&, B& b) { o.health = 2; b.service_access[HOUSE_SERVICE_CLINIC] = 1; b.health = 1; }},
      {26, [](R& o, R&, B&) { o.health = 2; }},
      {27, [](R& o, R&, B&) { o.oil = 1; }},
      {28, [](R& o, R&, B&) { o.furniture = 1; }},
      {29, [](R& o, R&, B&) { o.wine = 1; }},
      {65, [](R& o, R&, B& b) { o.wine = 2; b.inventory[HOUSE_GOOD_WINE] = 1; }},
      {30, [](R& o, R&, B&) { o.evolve_des = 50; }},
      {31, [](R&, R& n, B&) { n.water = 1; }},
      {32, [](R&, R& n, B&) { n.water = 2; }},
      {33, [](R&, R& n, B&) { n.entertainment = 10; }},
      {36, [](R&, R& n, B& b) { n.entertainment = 40; b.entertainment = 1; }},
      {40, [](R&, R& n, B&) { n.food_types = 2; }},
      {45, [](R&, R& n, B& b) { n.education = 2; b.education = 1; b.service_access[HOUSE_SERVICE_SCHOOL] = 1; }},
      {47, [](R&, R& n, B&) { n.education = 3; }},
      {48, [](R&, R& n, B&) { n.bathhouse = 1; }},
      {49, [](R&, R& n, B&) { n.pottery = 2; }},
      {52, [](R&, R& n, B&) { n.religion = 3; }},
      {53, [](R&, R& n, B&) { n.barber = 1; }},
      {56, [](R&, R& n, B&) { n.health = 2; }},
      {57, [](R&, R& n, B&) { n.oil = 1; }},
      {59, [](R&, R& n, B&) { n.wine = 1; }},
      {66, [](R&, R& n, B& b) { n.wine = 2; b.inventory[HOUSE_GOOD_WINE] = 1; }},
      {61, [](R&, R&, B&) {}},
      {64, [](R&, R&, B& b) { b.house_no_room = 1; }},
      // A religion need above 3 names no rule: it goes on to the next checks.
      {61, [](R&, R& n, B&) { n.religion = 4; }},
      // Education 2 with neither school nor library goes on to the rules that follow.
      {18, [](R& o, R&, B&) { o.education = 2; o.bathhouse = 1; }},
  };
  for (const auto& c : cases) {
    houseFixtureReset();
    // Lets the house pass its evolve threshold, as otherwise code 30 would hide the cases about
    // the next level. The case for 30 sets it back to 50 in its setup.
    house_model[2].evolve_des = 0;
    int32_t id = fixtureHouse(12, 5, 5, 3);
    c.setup(house_model[2], house_model[3], buildings[id]);
    houseEvolveHint(id);
    EXPECT_EQ(buildings[id].evolve_hint, c.code) << "case for code " << c.code;
  }
  // Below the evolve threshold with a bad neighbour found by the information window.
  houseFixtureReset();
  house_model[2].evolve_des = 50;
  int32_t id = fixtureHouse(12, 5, 5, 3);
  // The same shortfall in desirability gives 30 when no bad neighbour is known and 62 when one is.
  info_window.worst_neighbour = 7;
  houseEvolveHint(id);
  EXPECT_EQ(buildings[id].evolve_hint, 62);
  // The last level with every need met.
  int32_t top = fixtureHouse(29, 20, 20, 3);
  houseEvolveHint(top);
  EXPECT_EQ(buildings[top].evolve_hint, 60);
}

TEST_F(House, AveragesVenueDemandAndFestivalPrices) {
  int32_t a = fixtureHouse(12, 5, 5, 3);
  int32_t b = fixtureHouse(12, 7, 5, 3);
  buildings[a].entertainment = 30;
  buildings[b].entertainment = 15;
  buildings[a].religion = 3;
  buildings[b].education = 3;
  // Places a venue in use on row 20, away from the houses, with the days left for its two shows; 0
  // means that the show is not running.
  auto venue = [](int type, int x, uint8_t show1, uint8_t show2) {
    int32_t id = bldCreate(1, type, x, 20);
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].show1_days = show1;
    buildings[id].show2_days = show2;
  };
  venue(BUILDING_THEATRE, 1, 0, 0);
  venue(BUILDING_THEATRE, 3, 4, 0);
  venue(BUILDING_AMPITHEATRE, 5, 0, 3);
  venue(BUILDING_COLLOSEUM, 10, 0, 0);
  city_record& c = cityPlayed();
  c.population = 1234;
  c.warehouse_stock[RESOURCE_WINE] = 3;
  c.festival_size_chosen = 3;
  houseUpdateServiceAverages();
  // The averages are cut to whole numbers: (30 + 15) / 2 gives 22, and a single 3 shared by two
  // houses gives 1.
  EXPECT_EQ(c.average_entertainment, 22);
  EXPECT_EQ(c.average_religion, 1);
  EXPECT_EQ(c.average_education, 1);
  EXPECT_EQ(c.average_health, 0);
  EXPECT_EQ(c.theatres_showing, 1);
  EXPECT_EQ(c.theatre_shows_wanted, 1);
  // The amphitheatre counts as showing although only its second show runs; the missing first show
  // still leaves a demand of 2.
  EXPECT_EQ(c.amphitheatres_showing, 1);
  EXPECT_EQ(c.amphitheatre_shows_wanted, 2);
  EXPECT_EQ(c.colosseum_shows_wanted, 6);
  EXPECT_EQ(c.venue_most_wanted, 3); // 1, then 2 (2 > 1), then 3 (6 > 2)
  // The prices grow with the population, again in whole numbers: 61 + 10 = 71, 123 + 20 = 143 and
  // 246 + 40 = 286.
  EXPECT_EQ(c.festival_costs[0], 1234 / 20 + 10);
  EXPECT_EQ(c.festival_costs[1], 1234 / 10 + 20);
  EXPECT_EQ(c.festival_costs[2], 1234 / 5 + 40);
  EXPECT_EQ(c.festival_wine_needed, 3);
  // A stock equal to the wine needed is enough, 3 for 3.
  EXPECT_EQ(c.festival_grand_blocked, 0);
  EXPECT_EQ(c.festival_size_chosen, 3);
  c.warehouse_stock[RESOURCE_WINE] = 2;
  houseUpdateServiceAverages();
  EXPECT_EQ(c.festival_grand_blocked, 1);
  // One unit short blocks the grand festival, and a choice of 3 made earlier has to drop to 2, or
  // the city would keep a size that it can no longer hold.
  EXPECT_EQ(c.festival_size_chosen, 2);
}

} // namespace
