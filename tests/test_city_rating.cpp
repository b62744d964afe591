// test_city_rating.cpp: the culture, prosperity, peace and favour ratings with their explanation
// indexes, the housing average, and the gifts to the emperor.
#include "hazard_fixture.h"
#include "map/model.h"
#include "sim/city_rating.h"
#include "sim/scn.h"

namespace {

// The tests write the inputs of one rating into the played city's record, the coverage globals,
// the scenario and the settings, call the rating function, and compare the points and the
// explanation index left in the record. The fixture gives each test 1000 people in year 10 of a
// scenario that began in year 0. Several tests call the same function repeatedly on one record, so
// each expected value starts from the result before it, and moving a step changes all the numbers
// after it.
class CityRating : public hazt::HazardTest {
protected:
  void SetUp() override {
    hazt::HazardTest::SetUp();
    // A population of 1000 makes shares easy to read: 310 people are 31 %, and 309 are cut down to
    // 30 %. It must not be 0 here, since culture is then 0 whatever the coverage.
    city().population = 1000;
    year = 10;
    scenario_active.start_year = 0;
  }
  // The order is theatre, religion, school, academy, library, and the tables of cases below use it
  // too. Religion coverage lives in the city record and the other four are globals, so resetting
  // the record alone would leave those four standing.
  void coverage(int32_t theatre, int32_t religion, int32_t school, int32_t academy, int32_t library) {
    coverage_theatre = theatre;
    city().religion_coverage = religion;
    coverage_school = school;
    coverage_academy = academy;
    coverage_library = library;
  }
};

// The rows sit on both sides of each limit: 86 and 85, 71 and 70, 51 and 50, 31 and 30. At 86 the
// points are 18 + 22 + 10 + 7 + 14 = 71; one percent less gives 12 + 14 + 6 + 4 + 8 = 44. At 30
// nothing is earned.
TEST_F(CityRating, CultureBandsAndTheirSum) {
  coverage(100, 100, 100, 100, 100);
  cityCalcCulture();
  EXPECT_EQ(city().rating_culture, 100);
  EXPECT_EQ(city().culture_reason, 1);
  struct {
    int32_t coverage, theatre, religion, school, academy, library;
  } const bands[] = {{100, 25, 30, 15, 10, 20}, {86, 18, 22, 10, 7, 14}, {85, 12, 14, 6, 4, 8},
                     {71, 12, 14, 6, 4, 8},     {70, 8, 9, 4, 2, 4},       {51, 8, 9, 4, 2, 4},
                     {50, 3, 3, 1, 1, 2},       {31, 3, 3, 1, 1, 2},       {30, 0, 0, 0, 0, 0}};
  for (const auto& b : bands) {
    coverage(b.coverage, b.coverage, b.coverage, b.coverage, b.coverage);
    cityCalcCulture();
    const city_record& c = city();
    EXPECT_EQ(c.culture_theatre_points, b.theatre) << b.coverage;
    EXPECT_EQ(c.culture_religion_points, b.religion) << b.coverage;
    EXPECT_EQ(c.culture_school_points, b.school) << b.coverage;
    EXPECT_EQ(c.culture_academy_points, b.academy) << b.coverage;
    EXPECT_EQ(c.culture_library_points, b.library) << b.coverage;
    EXPECT_EQ(c.rating_culture, b.theatre + b.religion + b.school + b.academy + b.library) << b.coverage;
  }
}

// The indexes are 1 school, 2 library, 3 academy, 4 religion and 5 theatre, and 1 also stands when
// everything is at 100. Ties are settled by order: religion comes before theatre when both are 40,
// and library before school when both are 20.
TEST_F(CityRating, CultureReasonIsTheWeakestCoverageInItsOrder) {
  struct {
    int32_t theatre, religion, school, academy, library, reason;
  } const cases[] = {
      {100, 100, 100, 100, 100, 1}, {50, 40, 60, 70, 80, 4}, {40, 40, 60, 70, 80, 4}, {30, 40, 60, 70, 80, 5},
      {90, 90, 90, 90, 20, 2},      {90, 90, 20, 90, 20, 2}, {90, 90, 10, 90, 20, 1}, {90, 90, 90, 5, 20, 3},
  };
  for (const auto& t : cases) {
    coverage(t.theatre, t.religion, t.school, t.academy, t.library);
    cityCalcCulture();
    EXPECT_EQ(city().culture_reason, t.reason) << t.theatre << " " << t.religion << " " << t.school << " "
                                               << t.academy << " " << t.library;
  }
}

TEST_F(CityRating, NoPeopleNoCultureAndNoReason) {
  coverage(100, 100, 100, 100, 100);
  city().population = 0;
  // The old rating and reason are set to values other than 0 so that a function returning early
  // without clearing them would fail.
  city().rating_culture = 40;
  city().culture_reason = 3;
  cityCalcCulture();
  EXPECT_EQ(city().rating_culture, 0);
  EXPECT_EQ(city().culture_reason, 0);
}

TEST_F(CityRating, HousingAverageOfEveryHouseRecordNotFree) {
  // Without a house the divisor would be 0; the average must come out as 0.
  cityCalcHousingAverage();
  EXPECT_EQ(city().max_prosperity, 0);
  house_model[2].prosperity = 15;
  house_model[6].prosperity = 35;
  hazt::hazardHouse(2, 2, 2, 5);
  hazt::hazardHouse(2, 4, 2, 0);
  int32_t rubble = hazt::hazardHouse(6, 6, 2, 5);
  buildings[rubble].alive = BUILDING_STATE_RUBBLE; // still counted
  // A building that is no house stays out of the count. If the clinic were included, the sum of 65
  // would be divided by 4 and give 16 instead of 21.
  hazt::hazardBuilding(BUILDING_CLINIC, 10, 2);
  cityCalcHousingAverage();
  EXPECT_EQ(city().max_prosperity, (15 + 15 + 35) / 3);
}

TEST_F(CityRating, ProsperityChangeIsCappedByTheHousesAverage) {
  city_record& c = city();
  c.max_prosperity = 30;
  c.rating_prosperity = 28;
  c.treasury = 1000;
  c.treasury_at_prosperity = 500; // +5
  c.unemployment_percent = 3;     // +1
  // The gains carry 28 past the cap, so the rating stops at 30. The treasury is stored before the
  // reason is worked out, which is why the reason then compares 1000 with 1000.
  cityCalcProsperity();
  EXPECT_EQ(c.rating_prosperity, 30);
  EXPECT_EQ(c.treasury_at_prosperity, 1000);
  EXPECT_EQ(c.prosperity_reason, 3); // the treasury has not risen since it was stored
  // Money spent on construction counts like a rise: 1000 + 1 is above the stored 1000, so the
  // change is positive again.
  c.ledger_construction_last_year = 1;
  cityProsperityReason();
  EXPECT_EQ(c.prosperity_reason, 2);
}

TEST_F(CityRating, ProsperityTermsOneByOne) {
  city_record& c = city();
  // A cap of 100 over a rating of 50 leaves each change uncut in both directions.
  c.max_prosperity = 100;
  c.wages_rome = 30;
  struct {
    const char* what;
    void (*set)(city_record&);
    int32_t change;
  } const terms[] = {
      {"nothing", [](city_record&) {}, -1},
      {"unemployment below 5", [](city_record& r) { r.unemployment_percent = 4; }, 0},
      {"unemployment 15", [](city_record& r) { r.unemployment_percent = 15; }, -2},
      {"treasury rose", [](city_record& r) { r.treasury = 1; }, 5},
      {"construction spent", [](city_record& r) { r.ledger_construction_last_year = 10; }, 5},
      {"two foods", [](city_record& r) { r.food_kinds_eaten_max = 2; }, 0},
      {"wages above Rome", [](city_record& r) { r.wage_rate_sum_last_year = 12 * 32; }, 0},
      {"wages one above Rome", [](city_record& r) { r.wage_rate_sum_last_year = 12 * 31; }, -1},
      {"wages below Rome", [](city_record& r) { r.wage_rate_sum_last_year = 12 * 29; }, -2},
      {"31 % poor", [](city_record& r) { r.people_level_le3 = 310; }, -2},
      {"30 % poor", [](city_record& r) { r.people_level_le3 = 309; }, -1},
      {"11 % rich", [](city_record& r) { r.people_level_ge12 = 110; }, 0},
      {"in debt", [](city_record& r) { r.in_debt = 1; }, -2},
      {"races", [](city_record& r) { r.hippodromes_showing = 1; }, 0},
  };
  for (const auto& t : terms) {
    // Each case starts from this neutral state, because the setters write into the shared record
    // and cityCalcProsperity stores the treasury. What remains is the -1 for a treasury that has
    // not risen; a rise gives +5 in its place, and every other term is added to the -1.
    c.unemployment_percent = 10;
    c.treasury = 0;
    c.treasury_at_prosperity = 0;
    c.ledger_construction_last_year = 0;
    c.food_kinds_eaten_max = 1;
    // Twelve months at 30 equal Rome's wage and count as 0. A sum of 12 * 32 gains a point, while
    // 12 * 31 is still neutral.
    c.wage_rate_sum_last_year = 12 * 30;
    c.people_level_le3 = c.people_level_ge12 = 0;
    c.in_debt = 0;
    c.hippodromes_showing = 0;
    t.set(c);
    c.rating_prosperity = 50;
    cityCalcProsperity();
    EXPECT_EQ(c.rating_prosperity, 50 + t.change) << t.what;
  }
}

TEST_F(CityRating, ProsperityReasons) {
  city_record& c = city();
  c.max_prosperity = 40;
  c.wages_rome = 30;
  c.wage_rate_sum_last_year = 12 * 30;
  c.unemployment_percent = 10;
  c.ledger_construction_last_year = 5; // the treasury test passes
  // The treasury test is worth +5, more than all the losses together, so that once it passes the
  // change is positive (2), and when it fails the explanation is the treasury (3): the reasons
  // of unemployment, wages, the poor and debt that follow never come first.
  struct {
    const char* what;
    void (*set)(city_record&);
    int32_t reason;
  } const cases[] = {
      {"rising", [](city_record&) {}, 2},
      {"above the cap", [](city_record& r) { r.rating_prosperity = 41; }, 1},
      {"losses do not outweigh the treasury", [](city_record& r) {
         // Four losses of one point each against the treasury's +5 leave +1, which is still a
         // rise.
         r.unemployment_percent = 15;
         r.wage_rate_sum_last_year = 12 * 29;
         r.people_level_le3 = 400;
         r.in_debt = 1;
       }, 2},
      {"treasury", [](city_record& r) { r.ledger_construction_last_year = 0; r.treasury = -1; }, 3},
      {"treasury and rising", [](city_record& r) {
         // The failed treasury test costs 1, but low unemployment and a second food gain 1 each,
         // so the sum is +1 and the rise is named before the treasury.
         r.ledger_construction_last_year = 0;
         r.unemployment_percent = 2;
         r.food_kinds_eaten_max = 2;
       }, 2},
  };
  for (const auto& t : cases) {
    // The whole record is saved and put back because a setter may change several fields.
    city_record saved = c;
    c.rating_prosperity = 20;
    t.set(c);
    cityProsperityReason();
    EXPECT_EQ(c.prosperity_reason, t.reason) << t.what;
    c = saved;
  }
  year = scenario_active.start_year;
  c.rating_prosperity = 0;
  cityProsperityReason();
  EXPECT_EQ(c.prosperity_reason, 0);
  c.rating_prosperity = 2;
  // The year and the rating of 0 are those that gave reason 0 just above, yet the penalty leaves
  // 8, so its own reason must be the last one written.
  cityProsperityDebtPenalty();
  EXPECT_EQ(c.rating_prosperity, 0);
  EXPECT_EQ(c.prosperity_reason, 8);
}

// The first two years give 2 each and the third gives 5, so 4 becomes 9. The bonus depends on the
// peaceful years counted before the current one: the year with the riot still gains 5 and only
// then loses the count, and the next year gains 2.
TEST_F(CityRating, PeaceRisesByTwoThenByFiveAfterTwoPeacefulYears) {
  city_record& c = city();
  const int32_t expected[] = {2, 4, 9, 14};
  for (int32_t y = 0; y < 4; y++) {
    cityCalcPeace();
    EXPECT_EQ(c.rating_peace, expected[y]) << y;
  }
  EXPECT_EQ(c.peaceful_years, 4);
  EXPECT_EQ(c.peace_reason, 1);
  c.crimes_this_year = 3;
  cityCalcPeace();
  EXPECT_EQ(c.rating_peace, 18); // +5 - 1: crimes end no peaceful year
  EXPECT_EQ(c.peaceful_years, 5);
  c.riots_this_year = 1;
  c.buildings_lost_to_attacks = 4;
  // This counter takes no points, as the riot's 5 and the buildings' 4 are the whole loss, but it
  // is cleared with the others at the year's end.
  c.reserved_17356[2] = 7;
  cityCalcPeace();
  EXPECT_EQ(c.rating_peace, 18 + 5 - 5 - 4);
  EXPECT_EQ(c.peaceful_years, 0);
  EXPECT_EQ(c.crimes_this_year, 0);
  EXPECT_EQ(c.riots_this_year, 0);
  EXPECT_EQ(c.buildings_lost_to_attacks, 0);
  EXPECT_EQ(c.reserved_17356[2], 0);
  c.buildings_lost_to_attacks = 12;
  cityCalcPeace();
  EXPECT_EQ(c.rating_peace, 14 + 2 - 12);
}

TEST_F(CityRating, PeaceReasons) {
  city_record& c = city();
  const int32_t bands[][2] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {89, 3}, {90, 4}, {99, 4},
                              {100, 5}};
  for (const auto& b : bands) {
    c.rating_peace = b[0];
    cityPeaceReason();
    EXPECT_EQ(c.peace_reason, b[1]) << b[0];
  }
  // The rating is still 100 from the last band, and the earlier counts stay set as the next is
  // added. So each step shows a precedence: enemies over imperial soldiers, those over rioters,
  // and rioters over the rating's band.
  c.rioters_in_city = 1;
  cityPeaceReason();
  EXPECT_EQ(c.peace_reason, 6);
  c.imperial_soldiers_in_city = 2;
  cityPeaceReason();
  EXPECT_EQ(c.peace_reason, 7);
  c.enemies_in_city = 3;
  cityPeaceReason();
  EXPECT_EQ(c.peace_reason, 8);
}

TEST_F(CityRating, FavourYearByYear) {
  city_record& c = city();
  c.rating_favour = 50;
  c.favour_last_year = 50;
  cityCalcFavour(0);
  EXPECT_EQ(c.rating_favour, 50); // a month changes nothing
  EXPECT_EQ(c.favour_reason, 0);
  cityCalcFavour(1);
  EXPECT_EQ(c.rating_favour, 48);
  EXPECT_EQ(c.favour_trend, 0);
  EXPECT_EQ(c.favour_last_year, 48);
  // In debt for the first, second and third years.
  c.in_debt = 1;
  // The yearly loss of 2 comes on top of the debt's 3, 5 and 8: 48 - 5 = 43, 43 - 7 = 36, 36 - 10
  // = 26.
  const int32_t debts[][2] = {{1, 43}, {2, 36}, {3, 26}};
  for (const auto& d : debts) {
    c.years_in_debt = d[0];
    cityCalcFavour(1);
    EXPECT_EQ(c.rating_favour, d[1]) << d[0];
  }
  EXPECT_EQ(c.favour_reason, 2);
  c.in_debt = 0;
  c.years_in_debt = 0;
  // The first career missions keep their favour; a salary below the rank gains 1.
  settings.custom_play = 0;
  // The yearly loss of 2 is left out here, so the only change is the point for the modest salary:
  // 26 + 1 = 27.
  settings.career_rank = 1;
  c.rank = 3;
  c.salary_rank = 2;
  cityCalcFavour(1);
  EXPECT_EQ(c.rating_favour, 27);
  EXPECT_EQ(c.favour_trend, 2);
  EXPECT_EQ(c.favour_reason, 12);
  c.salary_rank = 3;
  cityCalcFavour(1);
  EXPECT_EQ(c.favour_trend, 1);
  EXPECT_EQ(c.favour_reason, 13);
  // A salary above the rank costs the difference; the excess counts one more above rank 0.
  settings.custom_play = 2;
  // Rank 3 with salary rank 7 costs 4 points, but the excess is stored as 5, and the reason is
  // chosen by the excess.
  c.salary_rank = 7;
  cityCalcFavour(1);
  EXPECT_EQ(c.rating_favour, 27 - 2 - 4);
  EXPECT_EQ(c.salary_excess, 5);
  EXPECT_EQ(c.favour_reason, 4);
  c.rank = 0;
  c.salary_rank = 2;
  cityCalcFavour(1);
  EXPECT_EQ(c.rating_favour, 21 - 2 - 2);
  EXPECT_EQ(c.salary_excess, 2);
  EXPECT_EQ(c.favour_reason, 9);
  c.rating_favour = 1;
  cityCalcFavour(1);
  EXPECT_EQ(c.rating_favour, 0);
  EXPECT_EQ(c.favour_last_year, 0); // within the rating's range
}

TEST_F(CityRating, MilestonesAskForAShareOfEveryEnabledGoal) {
  city_record& c = city();
  scenario& s = scenario_active;
  s.milestone_years[0] = 10;
  s.milestone_years[1] = 20;
  s.milestone_years[2] = 30;
  s.goal_culture = 40;
  s.goal_peace = 80;
  s.goal_enabled[0] = 1;
  s.goal_enabled[2] = 1;
  s.population_goal_enabled = 1;
  s.population_goal = 4000;
  // All three values lie exactly on the quarter asked for in year 10, which shows that reaching
  // the share is enough.
  c.rating_culture = 10; // 25 % of 40
  c.rating_peace = 20;
  c.population = 1000;
  c.rating_favour = 50;
  year = 10;
  cityCalcFavour(1);
  EXPECT_EQ(c.rating_favour, 50 - 2 + 5);
  EXPECT_EQ(c.goals_missed, 0);
  // All three shares are missed now, and the record holds 2, which is also what favour loses
  // beside the yearly 2.
  year = 20; // 50 %: culture 20, peace 40, 2000 people
  cityCalcFavour(1);
  EXPECT_EQ(c.rating_favour, 53 - 2 - 2);
  EXPECT_EQ(c.goals_missed, 2);
  EXPECT_EQ(c.favour_reason, 10);
  year = 21;
  cityCalcFavour(1);
  EXPECT_EQ(c.rating_favour, 47);
  EXPECT_EQ(c.goals_missed, 0);
}

TEST_F(CityRating, FavourReasonsInTheirOrder) {
  city_record& c = city();
  struct {
    int32_t rank, salary_rank, debt_years, in_debt, penalty, missed, trend, reason;
  } const cases[] = {
      {1, 8, 0, 0, 0, 0, 0, 1}, {1, 2, 3, 1, 0, 0, 0, 2}, {1, 2, 0, 0, 5, 0, 0, 3}, {1, 5, 0, 0, 0, 0, 0, 4},
      {1, 1, 2, 1, 0, 0, 0, 5}, {1, 1, 0, 0, 3, 0, 0, 6}, {1, 3, 0, 0, 0, 0, 0, 7}, {1, 1, 1, 1, 0, 0, 2, 8},
      {1, 2, 0, 0, 0, 0, 0, 9}, {1, 1, 0, 0, 0, 2, 2, 10}, {0, 1, 0, 0, 0, 0, 2, 11}, {1, 1, 0, 0, 0, 0, 2, 12},
      {1, 1, 0, 0, 0, 0, 1, 13}, {1, 1, 0, 0, 0, 0, 0, 0},
  };
  // All seven inputs are written for every row, so nothing carries over. Many rows also meet a
  // later condition: the row of reason 2 has a salary excess that alone would give 9. Only the
  // ranks are set, so cityFavourReason must work out the excess itself.
  for (const auto& t : cases) {
    c.rank = t.rank;
    c.salary_rank = t.salary_rank;
    c.years_in_debt = t.debt_years;
    c.in_debt = t.in_debt;
    c.request_penalty_code = t.penalty;
    c.goals_missed = t.missed;
    c.favour_trend = t.trend;
    cityFavourReason();
    EXPECT_EQ(c.favour_reason, t.reason) << "case of reason " << t.reason;
  }
}

TEST_F(CityRating, OpenPlayKeepsFavourAtFifty) {
  scenario_active.open_play = 1;
  city().rating_favour = 80;
  city().gift_months_since = 3;
  cityCalcFavour(1);
  EXPECT_EQ(city().rating_favour, 50);
  // The gift counter stands still too, so open play leaves the calculation before the monthly
  // count.
  EXPECT_EQ(city().gift_months_since, 3);
}

TEST_F(CityRating, UpdateRatingsRunsProsperityAndPeaceOnlyAtTheYearEnd) {
  city_record& c = city();
  c.max_prosperity = 0;
  house_model[3].prosperity = 20;
  hazt::hazardHouse(3, 2, 2, 10);
  c.treasury = 100;
  c.rating_favour = 50;
  // Without the year's end only the housing average moves, from 0 to 20.
  cityUpdateRatings(0);
  EXPECT_EQ(c.rating_peace, 0);
  EXPECT_EQ(c.rating_prosperity, 0);
  EXPECT_EQ(c.max_prosperity, 20);
  EXPECT_EQ(c.rating_favour, 50);
  cityUpdateRatings(1);
  EXPECT_EQ(c.rating_peace, 2);
  EXPECT_EQ(c.rating_prosperity, 5); // treasury +5, unemployment below 5 +1, no wages paid last year -1
  EXPECT_EQ(c.rating_favour, 48);
}

// ============================================================================
// Gifts
// ============================================================================

TEST_F(CityRating, GiftsGainLessEachTimeAndTheFifthNothing) {
  city_record& c = city();
  c.personal_savings = 8000;
  // The costs are an eighth, a quarter and a half of the savings plus 20, 50 and 100: 8000 gives
  // 1000 + 20, 2000 + 50 and 4000 + 100.
  cityCalcGiftSizes();
  EXPECT_EQ(c.gift_costs[0], 1020);
  EXPECT_EQ(c.gift_costs[1], 2050);
  EXPECT_EQ(c.gift_costs[2], 4100);
  c.personal_savings = 100000;
  c.rating_favour = 40;
  c.gift_size_chosen = 0;
  const int32_t gains[] = {3, 1, 0, 0, 0};
  for (int32_t g = 0; g < 5; g++) {
    int32_t before = c.rating_favour;
    int32_t savings = c.personal_savings;
    citySendGift();
    EXPECT_EQ(c.rating_favour - before, gains[g]) << g;
    EXPECT_EQ(c.personal_savings, savings - 1020) << g;
  }
  // The count stops at 4 although five gifts were paid for.
  EXPECT_EQ(c.gifts_this_year, 4);
  EXPECT_EQ(c.gift_kinds[0], 1); // 1, 2, 3, back to 0, then 1
  EXPECT_EQ(c.gift_months_since, 0);

  // A year on the count starts again: a large gift gains 10, not beyond 100.
  for (int32_t m = 0; m < 12; m++)
    cityCalcFavour(0);
  // Twelve monthly calls bring the months since the last gift to a year, which clears the count
  // and restores the full gain.
  EXPECT_EQ(c.gifts_this_year, 0);
  c.gift_size_chosen = 2;
  c.rating_favour = 95;
  citySendGift();
  EXPECT_EQ(c.rating_favour, 100);
  EXPECT_EQ(c.gifts_this_year, 1);
  c.gift_size_chosen = 1;
  // This is the second gift since the count restarted, so the middle size gains 3 rather than the
  // 5 of a first one.
  c.rating_favour = 50;
  citySendGift();
  EXPECT_EQ(c.rating_favour, 53);
}

TEST_F(CityRating, AGiftTheSavingsCannotPayIsNotSent) {
  city_record& c = city();
  c.personal_savings = 100;
  cityCalcGiftSizes(); // 32, 75, 150
  c.gift_size_chosen = 2;
  c.rating_favour = 40;
  citySendGift();
  EXPECT_EQ(c.rating_favour, 40);
  EXPECT_EQ(c.personal_savings, 100);
  EXPECT_EQ(c.gifts_this_year, 0);
  // The index lies outside the three costs and must be refused before it is used to read one.
  c.gift_size_chosen = 7; // not a size
  citySendGift();
  EXPECT_EQ(c.personal_savings, 100);
  c.gift_size_chosen = 1;
  citySendGift();
  EXPECT_EQ(c.personal_savings, 25);
  EXPECT_EQ(c.rating_favour, 45);
}

} // namespace
