// test_city_count.cpp: the weekly building counts (standing and working, hospitals, docks,
// wharves, the barracks, producers, venues' shows, stale immigrant links), the coverage
// percentages and the advisors' status codes.
#include <set>

#include "hazard_fixture.h"
#include "sim/pop.h"

namespace {

using hazt::HazardTest;
using hazt::hazardBuilding;

// One set collects both the standing and the working pointers, so a counter used twice fails even
// when it is the standing count of one row and the working count of another. Two rows adding into
// one counter would mix two building types in a single total.
TEST(CityCountTable, EveryCountedTypeOnceInTypeOrderWithAStandingCount) {
  std::set<int32_t*> counters;
  for (int32_t i = 0; i < city_count_row_count; i++) {
    const city_count_row& row = city_count_rows[i];
    SCOPED_TRACE("row " + std::to_string(i) + ", type " + std::to_string(row.type));
    EXPECT_NE(row.standing, nullptr);
    // Strictly greater, so this one check rules out both a wrong order and a type listed twice.
    // The first row has no row before it to compare with.
    if (i > 0) {
      EXPECT_GT(row.type, city_count_rows[i - 1].type);
    }
    EXPECT_TRUE(counters.insert(row.standing).second) << "counter shared";
    // The working counter is optional: a row may leave it null when only the standing buildings
    // are counted.
    if (row.working) {
      EXPECT_TRUE(counters.insert(row.working).second) << "counter shared";
    }
  }
  // The number of rows is fixed here, so adding or removing a counted type means changing this
  // number too.
  EXPECT_EQ(city_count_row_count, 35);
}

using CityCount = HazardTest;

// Builds one mixed city and checks several counters after a single pass. The fixture's buildings
// come with staff, which is why the tests set employees to 0 wherever they want a building that
// stands but doesn't work.
TEST_F(CityCount, StandingAndWorkingBuildingsHospitalWorkersAndProducers) {
  int32_t clinic = hazardBuilding(BUILDING_CLINIC, 2, 2);
  hazardBuilding(BUILDING_CLINIC, 4, 2);
  buildings[clinic].employees = 0;
  int32_t hospital = hazardBuilding(BUILDING_HOSPITAL, 6, 2);
  buildings[hospital].employees = 7;
  // This hospital keeps the fixture's 10 workers, which makes the sum below 7 + 10 = 17.
  hazardBuilding(BUILDING_HOSPITAL, 10, 2);
  hazardBuilding(BUILDING_ORACLE, 14, 2);
  int32_t fountain = hazardBuilding(BUILDING_FOUNTAIN, 20, 2);
  hazardBuilding(BUILDING_FOUNTAIN, 21, 2);
  buildings[fountain].water_sup = 1;
  buildings[fountain].employees = 0; // watered counts the water, not the staff
  hazardBuilding(BUILDING_WHEAT_FARM, 2, 10);
  int32_t idle = hazardBuilding(BUILDING_POTTERY_WORKSHOP, 6, 10);
  buildings[idle].employees = 0;
  int32_t first = hazardBuilding(BUILDING_BARRACKS, 10, 10);
  int32_t last = hazardBuilding(BUILDING_BARRACKS, 14, 10);
  hazardBuilding(BUILDING_SMALL_TEMPLE_WAR, 20, 10);
  int32_t house = hazt::hazardHouse(5, 30, 30, 10);
  (void)house;
  // A third clinic record that is already rubble. It must be left out, so the clinics standing
  // stay at 2.
  int32_t rubble = hazardBuilding(BUILDING_CLINIC, 30, 2);
  buildings[rubble].alive = BUILDING_STATE_RUBBLE;
  cityCountBuildings(1);
  EXPECT_EQ(count_clinic, 2);
  EXPECT_EQ(count_clinic_working, 1);
  EXPECT_EQ(count_hospital, 2);
  EXPECT_EQ(count_hospital_working, 2);
  EXPECT_EQ(city().hospital_workers, 7 + 10);
  EXPECT_EQ(count_oracle, 1);
  EXPECT_EQ(count_fountain, 2);
  EXPECT_EQ(count_fountain_watered, 1);
  EXPECT_EQ(industry_total[RESOURCE_WHEAT], 1);
  EXPECT_EQ(industry_active[RESOURCE_WHEAT], 1);
  EXPECT_EQ(industry_total[RESOURCE_POTTERY], 1);
  EXPECT_EQ(industry_active[RESOURCE_POTTERY], 0);
  EXPECT_EQ(count_barracks, 2);
  // With two barracks the city remembers one id, and the later record wins. The check that the two
  // ids differ keeps this one from passing by accident.
  EXPECT_EQ(city().barracks_building_id, last);
  EXPECT_NE(first, last);
  EXPECT_EQ(count_small_temple_war, 1);
  EXPECT_EQ(count_small_temple_war_working, 1);
  EXPECT_EQ(cityGodTemples(3), 1);
  // A second count starts from zero.
  cityCountBuildings(1);
  EXPECT_EQ(count_clinic, 2);
  // Were the sum not cleared first, the second pass would give 34.
  EXPECT_EQ(city().hospital_workers, 17);
}

// However many hippodromes work, the count stops at one, and that one is enough to cover all 5000
// people.
TEST_F(CityCount, TwoHippodromesCountAsOne) {
  for (int32_t x : {2, 20}) {
    int32_t id = hazardBuilding(BUILDING_HIPPODROME, x, 2);
    buildings[id].size = 5;
  }
  cityCountBuildings(1);
  EXPECT_EQ(count_hippodrome, 1);
  EXPECT_EQ(count_hippodrome_working, 1);
  cityPlayed().population = 5000;
  cityUpdateCoverage();
  EXPECT_EQ(coverage_hippodrome, 100);
}

// The list of docks has ten places but the count isn't bound by it, so code that walks the list
// must not use the count as its length. Of the twelve docks, the fifth has no staff and is
// skipped, the next ones move up a place, and the twelfth is counted without being listed.
TEST_F(CityCount, ElevenWorkingDocksListTheFirstTenAndCountEleven) {
  int32_t ids[12];
  for (int32_t i = 0; i < 12; i++) {
    // Two rows of six docks, 4 tiles apart: number 7 stands at x = 2 + 4 * 1 = 6, y = 2 + 4 * 1 =
    // 6.
    ids[i] = hazardBuilding(BUILDING_DOCK, 2 + 4 * (i % 6), 2 + 4 * (i / 6));
    buildings[ids[i]].water_sup = 1;
  }
  buildings[ids[4]].employees = 0; // not working: neither listed nor counted
  cityCountBuildings(1);
  EXPECT_EQ(city().nof_docks, 11);
  int32_t expected[10] = {ids[0], ids[1], ids[2], ids[3], ids[5], ids[6], ids[7], ids[8], ids[9], ids[10]};
  for (int32_t i = 0; i < 10; i++)
    EXPECT_EQ(city().docks_list[i], expected[i]) << i;
}

TEST_F(CityCount, WharvesWorkingAndWithoutABoat) {
  int32_t with_boat = hazardBuilding(BUILDING_WHARF, 2, 2);
  buildings[with_boat].ship_id = 40;
  hazardBuilding(BUILDING_WHARF, 6, 2);
  int32_t idle = hazardBuilding(BUILDING_WHARF, 10, 2);
  buildings[idle].employees = 0;
  cityCountBuildings(1);
  EXPECT_EQ(city().wharves_working, 2);
  // The idle wharf has no boat either, but only working wharves are looked at, so the answer is 1
  // and not 2.
  EXPECT_EQ(city().wharves_without_boat, 1);
}

// A show is counted for the week before its remaining time goes down. The colosseum's first show
// goes from 1 to 0 and still counts, giving 2 shows; at the next pass only the second is left,
// giving 1. A counter already at 0 stays there.
TEST_F(CityCount, VenuesCountTheirShowWeeksDown) {
  int32_t theatre = hazardBuilding(BUILDING_THEATRE, 2, 2);
  int32_t colosseum = hazardBuilding(BUILDING_COLLOSEUM, 10, 2);
  int32_t market = hazardBuilding(BUILDING_MARKET, 20, 2);
  buildings[theatre].show1_days = 3;
  buildings[colosseum].show1_days = 1;
  buildings[colosseum].show2_days = 5;
  buildings[market].shows = 9; // not a venue: left alone
  cityCountBuildings(1);
  EXPECT_EQ(buildings[theatre].show1_days, 2);
  EXPECT_EQ(buildings[theatre].show2_days, 0);
  EXPECT_EQ(buildings[theatre].shows, 1);
  EXPECT_EQ(buildings[colosseum].show1_days, 0);
  EXPECT_EQ(buildings[colosseum].show2_days, 4);
  EXPECT_EQ(buildings[colosseum].shows, 2);
  cityCountBuildings(1);
  EXPECT_EQ(buildings[colosseum].shows, 1);
  EXPECT_EQ(buildings[market].shows, 9);
}

// A link from a building to its immigrant holds only while that figure targets the same building.
// Here f1 and its clinic agree, f2 is claimed by one clinic but heads for another, and 998 is a
// figure the test never created. The last two links are reset to 0.
TEST_F(CityCount, StaleImmigrantLinksAreDropped) {
  int32_t kept = hazardBuilding(BUILDING_CLINIC, 2, 2);
  int32_t elsewhere = hazardBuilding(BUILDING_CLINIC, 4, 2);
  int32_t dead = hazardBuilding(BUILDING_CLINIC, 6, 2);
  int32_t f1 = figCreate(1, FIGURE_IMMIGRANT, 2, 3, 0);
  int32_t f2 = figCreate(1, FIGURE_IMMIGRANT, 2, 3, 0);
  figures[f1].target_building = static_cast<int16_t>(kept);
  figures[f2].target_building = static_cast<int16_t>(kept);
  buildings[kept].immigrant = static_cast<int16_t>(f1);
  buildings[elsewhere].immigrant = static_cast<int16_t>(f2);
  buildings[dead].immigrant = 998;
  cityCountBuildings(1);
  EXPECT_EQ(buildings[kept].immigrant, f1);
  EXPECT_EQ(buildings[elsewhere].immigrant, 0);
  EXPECT_EQ(buildings[dead].immigrant, 0);
}

// ============================================================================
// Coverage
// ============================================================================

TEST_F(CityCount, WithoutPeopleEveryCoverageIsZero) {
  // The counters are set by hand and no building count runs, so the coverage step is tested alone.
  // Working venues must not lead to a division by a population of zero.
  count_theatre_working = count_colloseum_working = count_school_working = count_library_working = 3;
  count_small_temple_farm_working = count_oracle = count_hospital_working = count_academy_working = 2;
  cityUpdateCoverage();
  for (int32_t v : {coverage_theatre, coverage_ampitheatre, coverage_colloseum, coverage_god_farm, coverage_god_ship,
                    coverage_oracle, coverage_school, coverage_library, coverage_academy, coverage_hospital,
                    city().religion_coverage})
    EXPECT_EQ(v, 0);
}

TEST_F(CityCount, CoveragePercentagesOfThePopulation) {
  struct {
    int32_t working, population, expected;
  } const theatres[] = {{1, 400, 100}, {1, 1000, 50}, {1, 501, 99}, {2, 3000, 33}, {0, 100, 0}};
  // A theatre serves 500 people and the percentage is cut, not rounded: 500 of 501 gives 99, 1000
  // of 3000 gives 33. More places than people is capped, so 500 for 400 gives 100.
  for (const auto& t : theatres) {
    count_theatre_working = t.working;
    city().population = t.population;
    cityUpdateCoverage();
    EXPECT_EQ(coverage_theatre, t.expected) << t.working << " theatres, " << t.population << " people";
  }
  city().population = 3000;
  count_theatre_working = 0;
  count_ampitheatre_working = 3;       // 2400 / 3000
  count_colloseum_working = 1;         // 1500 / 3000
  count_small_temple_comm_working = 1; // (750 + 2 x 750 + 500) / 3000
  count_large_temple_comm_working = 1;
  count_small_temple_love_working = 2; // 2000 / 3000 with the oracle
  count_oracle = 1;
  count_library_working = 3;
  count_hospital_working = 1;
  cityUpdateCoverage();
  EXPECT_EQ(coverage_ampitheatre, 80);
  EXPECT_EQ(coverage_colloseum, 50);
  // 750 + 1500 + 500 = 2750 of 3000 people, 91.6 percent, cut to 91. The oracle's 500 is added to
  // every god, which is why gods without a temple still reach 16.
  EXPECT_EQ(coverage_god_comm, 91);
  EXPECT_EQ(coverage_god_love, 66);
  EXPECT_EQ(coverage_god_farm, 16); // the oracle alone
  EXPECT_EQ(coverage_oracle, 16);
  // The mean of the five gods' percentages after each was cut: 205 / 5 = 41.
  EXPECT_EQ(city().religion_coverage, (16 + 16 + 91 + 16 + 66) / 5);
  EXPECT_EQ(coverage_library, 80);
  EXPECT_EQ(coverage_hospital, 33);
  EXPECT_EQ(cityGodCoverage(2), 91);
  // The gods are numbered 0 to 4; a number past the last gives 0.
  EXPECT_EQ(cityGodCoverage(5), 0);
}

TEST_F(CityCount, SchoolsAndAcademiesCoverTheirAges) {
  city_record& c = city();
  // Clears every age first, so the sums below hold only the people placed here.
  for (int32_t age = 0; age < 100; age++)
    c.people_by_age[age] = 0;
  // Fourteen ages of 10 people and then seven of 30. The different sizes make a wrong border at 13
  // or 14 show in the sums.
  for (int32_t age = 0; age <= 13; age++)
    c.people_by_age[age] = 10; // 140 of school age
  for (int32_t age = 14; age <= 20; age++)
    c.people_by_age[age] = 30; // 210 of academy age
  c.population = 1000;
  count_school_working = 1;
  count_academy_working = 1;
  cityUpdateCoverage();
  EXPECT_EQ(c.school_age, 140);
  EXPECT_EQ(c.academy_age, 210);
  // One school has 75 places: 75 of 140 gives 53. An academy has 100: 100 of 210 gives 47. Two
  // schools offer 150 places for 140 children, which is capped at 100. The total population plays
  // no part here.
  EXPECT_EQ(coverage_school, 53);
  EXPECT_EQ(coverage_academy, 47);
  count_school_working = 2;
  cityUpdateCoverage();
  EXPECT_EQ(coverage_school, 100);
}

// ============================================================================
// Advisor status codes
// ============================================================================

TEST_F(CityCount, AdvisorStatusCodes) {
  city_record& c = city();
  // Pairs of reason and code. The codes don't follow the order of the reasons, and a reason
  // outside 1 to 5, here 0 and 9, falls back to code 5.
  const int32_t happiness_codes[][2] = {{1, 2}, {2, 1}, {3, 3}, {4, 0}, {5, 4}, {0, 5}, {9, 5}};
  for (const auto& h : happiness_codes) {
    c.happiness_reason = h[0];
    cityAdvisorStatusCodes();
    EXPECT_EQ(c.advice_happiness, h[1]) << "reason " << h[0];
  }
  struct {
    int32_t baths, barber, clinic, hospital, code;
  } const health[] = {{0, 0, 0, 0, 0}, {3, 3, 3, 3, 1}, {1, 4, 4, 2, 2}, {1, 2, 5, 5, 3}, {0, 0, 0, 1, 4}};
  // The largest lack decides and a tie goes to the earlier column: 1, 4, 4, 2 gives the barber's
  // code 2. With nothing lacking the code is 0.
  for (const auto& h : health) {
    c.houses_lacking_bathhouse = h.baths;
    c.houses_lacking_barber = h.barber;
    c.houses_lacking_clinic = h.clinic;
    c.houses_lacking_hospital = h.hospital;
    cityAdvisorStatusCodes();
    EXPECT_EQ(c.advice_health, h.code) << h.baths << h.barber << h.clinic << h.hospital;
  }
  // Unlike the health codes, a tie here has its own code, 3, unless both counts are zero.
  const int32_t education[][3] = {{5, 2, 1}, {2, 5, 2}, {3, 3, 3}, {0, 0, 0}};
  for (const auto& e : education) {
    c.houses_lacking_more_education = e[0];
    c.houses_lacking_education = e[1];
    cityAdvisorStatusCodes();
    EXPECT_EQ(c.advice_education, e[2]) << e[0] << " " << e[1];
  }
  // A tie that isn't zero gives code 2, the same as when the second count is larger, so code 1
  // needs the first to be strictly larger.
  const int32_t entertainment[][3] = {{5, 2, 1}, {2, 5, 2}, {2, 2, 2}, {0, 0, 0}, {3, 0, 1}};
  for (const auto& e : entertainment) {
    c.houses_lacking_entertainment = e[0];
    c.houses_lacking_more_entertainment = e[1];
    cityAdvisorStatusCodes();
    EXPECT_EQ(c.advice_entertainment, e[2]) << e[0] << " " << e[1];
  }
  // The first three numbers are the lacks and the last is the code. The largest wins and the
  // earlier one takes a tie, so 1, 3, 3 gives 2.
  const int32_t religion[][4] = {{0, 0, 0, 0}, {2, 2, 2, 1}, {1, 3, 3, 2}, {1, 0, 4, 3}};
  for (const auto& r : religion) {
    for (int k = 0; k < 3; k++)
      c.houses_lacking_religion[k] = r[k];
    cityAdvisorStatusCodes();
    EXPECT_EQ(c.advice_religion, r[3]) << r[0] << r[1] << r[2];
  }
}

} // namespace
