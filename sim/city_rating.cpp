// city_rating.cpp: the culture, prosperity, peace and favour ratings with their explanations, and
// the gifts to the emperor.
#include "sim/city_rating.h"
#include "sim/city_emperor.h"

#include "engine/util.h"
#include "map/bld.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/city_health.h"
#include "sim/scn.h"
#include "sim/sim.h"

// Ratings are computed wide and kept within 0..100, so that values read from a file cannot
// overflow the sums.
static int32_t ratingClamp(int64_t v) { return v < 0 ? 0 : v > 100 ? 100 : static_cast<int32_t>(v); }

// Recomputes the ratings within 0..100 from the city record, and picks the explanation index that
// goes with each. Culture comes first, because the goal check in the yearly part of favour reads
// it; that check still sees prosperity and peace as they stood before this pass. The housing
// average sets max_prosperity, the ceiling prosperity is cut to, so it must run before
// cityCalcProsperity. Gifts stand apart: cityCalcGiftSizes stores the prices and citySendGift
// charges the stored price.
void cityUpdateRatings(int32_t yearly) {
  cityCalcCulture();
  cityCalcFavour(yearly);
  cityCalcHousingAverage();
  if (yearly) {
    cityCalcProsperity();
    cityCalcPeace();
  }
}

// ============================================================================
// Culture
// ============================================================================

// Points of one coverage percentage: 100 or more, above 85, above 70, above 50, above 30.
struct rating_culture_band {
  int32_t points[5];
};
// The first entries of the five bands add up to 25 + 30 + 15 + 10 + 20 = 100, so full coverage
// everywhere gives exactly the top rating. Raising one band means lowering another, or the clamp
// hides the surplus.
static const rating_culture_band culture_theatre_band = {{25, 18, 12, 8, 3}};
static const rating_culture_band culture_religion_band = {{30, 22, 14, 9, 3}};
static const rating_culture_band culture_school_band = {{15, 10, 6, 4, 1}};
static const rating_culture_band culture_academy_band = {{10, 7, 4, 2, 1}};
static const rating_culture_band culture_library_band = {{20, 14, 8, 4, 2}};

// Only the first limit is inclusive: theatre coverage 100 gives 25 points, 86 gives 18, 85 falls
// to 12, and 30 gives nothing.
static int32_t cityCulturePoints(const rating_culture_band& band, int32_t coverage) {
  if (coverage >= 100)
    return band.points[0];
  if (coverage > 85)
    return band.points[1];
  if (coverage > 70)
    return band.points[2];
  if (coverage > 50)
    return band.points[3];
  if (coverage > 30)
    return band.points[4];
  return 0;
}

void cityCalcCulture() {
  city_record& c = cityPlayed();
  c.rating_culture = 0;
  c.culture_reason = 0;
  // An empty city leaves here with rating 0 and reason 0; the five point fields keep their last
  // values.
  if (c.population <= 0)
    return;
  c.culture_theatre_points = cityCulturePoints(culture_theatre_band, coverage_theatre);
  c.culture_religion_points = cityCulturePoints(culture_religion_band, c.religion_coverage);
  c.culture_school_points = cityCulturePoints(culture_school_band, coverage_school);
  c.culture_academy_points = cityCulturePoints(culture_academy_band, coverage_academy);
  c.culture_library_points = cityCulturePoints(culture_library_band, coverage_library);
  c.rating_culture = ratingClamp(c.culture_theatre_points + c.culture_religion_points + c.culture_school_points +
                                 c.culture_academy_points + c.culture_library_points);
  cityCultureReason();
}

void cityCultureReason() {
  city_record& c = cityPlayed();
  struct {
    int32_t coverage, reason;
  } const kinds[5] = {{c.religion_coverage, 4}, {coverage_theatre, 5}, {coverage_library, 2}, {coverage_school, 1},
                      {coverage_academy, 3}};
  // The comparison is strict, so on a tie the kind listed first wins: religion 40 and theatre 40
  // give reason 4. When no coverage is below 100 the reason stays 1, the same index as for
  // schools.
  int32_t lowest = 100;
  c.culture_reason = 1;
  for (const auto& k : kinds) {
    if (k.coverage < lowest) {
      lowest = k.coverage;
      c.culture_reason = k.reason;
    }
  }
}

// ============================================================================
// Housing average and prosperity
// ============================================================================

void cityCalcHousingAverage() {
  int32_t sum = 0, houses = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive == BUILDING_STATE_UNUSED || b.house_size == 0)
      continue;
    sum = utilAddSaturated(sum, modelHouse(b.sub_type).prosperity); // the model's value comes from a file
    houses += 1;
  }
  // Whole division, so prosperities adding up to 46 over 3 houses give 15. Without houses the
  // ceiling is 0, which takes prosperity to 0 at the next year end.
  cityPlayed().max_prosperity = houses ? sum / houses : 0;
}

// The terms of the yearly prosperity change.
struct rating_prosperity_terms {
  int32_t change;          // the sum of all terms
  int treasury_rose;       // treasury + last year's construction above the treasury stored
  int unemployment_high;   // 15 % or more
  int wage_below_rome;     // last year's average wage below Rome's
  int poor;                // more than 30 % in houses of levels 0..3
};

// Reads the city record without changing it, so both the rating and its explanation can use it.
// The terms add up to between -5 and +10 a year.
static rating_prosperity_terms cityProsperityTerms() {
  const city_record& c = cityPlayed();
  rating_prosperity_terms t = {};
  if (c.unemployment_percent < 5)
    t.change += 1;
  t.unemployment_high = c.unemployment_percent >= 15;
  if (t.unemployment_high)
    t.change -= 1;
  // Last year's construction is added back so that building does not count as a loss: treasury 900
  // with 300 spent on construction beats a stored 1000 and earns 5. An equal sum counts as not
  // risen and costs 1.
  t.treasury_rose = static_cast<int64_t>(c.treasury) + c.ledger_construction_last_year > c.treasury_at_prosperity;
  t.change += t.treasury_rose ? 5 : -1;
  if (c.food_kinds_eaten_max >= 2)
    t.change += 1;
  const int32_t average_wage = c.wage_rate_sum_last_year / 12;
  t.wage_below_rome = average_wage < c.wages_rome;
  // The bonus needs an average at least 2 above Rome's wage. With Rome at 30, an average of 32
  // gives +1, 31 or 30 gives nothing and 29 gives -1.
  if (average_wage > int64_t{c.wages_rome} + 1)
    t.change += 1;
  else if (t.wage_below_rome)
    t.change -= 1;
  // The product is taken in 64 bits so that people * 100 cannot overflow. The division cuts
  // fractions, so 30.9 % counts as 30 and is not yet poor. Without population both shares are 0.
  const int32_t poor_percent = c.population > 0 ? static_cast<int32_t>(int64_t{c.people_level_le3} * 100 / c.population) : 0;
  const int32_t rich_percent = c.population > 0 ? static_cast<int32_t>(int64_t{c.people_level_ge12} * 100 / c.population) : 0;
  t.poor = poor_percent > 30;
  if (t.poor)
    t.change -= 1;
  if (rich_percent > 10)
    t.change += 1;
  if (c.in_debt)
    t.change -= 1;
  if (c.hippodromes_showing > 0)
    t.change += 1;
  return t;
}

void cityCalcProsperity() {
  city_record& c = cityPlayed();
  const rating_prosperity_terms t = cityProsperityTerms();
  // The terms above were measured against the old base, so the new one may only be stored after
  // them.
  c.treasury_at_prosperity = c.treasury;
  int64_t prosperity = int64_t{c.rating_prosperity} + t.change;
  // The ceiling also pulls down a rating that is already higher: 60 with change -1 and a ceiling
  // of 40 becomes 40.
  if (prosperity > c.max_prosperity)
    prosperity = c.max_prosperity;
  c.rating_prosperity = ratingClamp(prosperity);
  cityProsperityReason();
}

void cityProsperityReason() {
  city_record& c = cityPlayed();
  const rating_prosperity_terms t = cityProsperityTerms();
  // The first match wins, so a positive total hides the single terms that were negative. Reason 1
  // can arise when this is called between year ends, because the housing average moves the ceiling
  // monthly while the rating waits.
  if (c.rating_prosperity <= 0 && year == scenario_active.start_year)
    c.prosperity_reason = 0;
  else if (c.rating_prosperity > c.max_prosperity)
    c.prosperity_reason = 1;
  else if (t.change > 0)
    c.prosperity_reason = 2;
  else if (!t.treasury_rose)
    c.prosperity_reason = 3;
  else if (t.unemployment_high)
    c.prosperity_reason = 4;
  else if (t.wage_below_rome)
    c.prosperity_reason = 5;
  else if (t.poor)
    c.prosperity_reason = 6;
  else if (c.in_debt)
    c.prosperity_reason = 7;
  else
    c.prosperity_reason = 9;
}

void cityProsperityDebtPenalty() {
  city_record& c = cityPlayed();
  c.rating_prosperity = c.rating_prosperity > 3 ? c.rating_prosperity - 3 : 0;
  // Written directly, since cityProsperityReason has no branch for 8; its next run replaces this
  // value.
  c.prosperity_reason = 8;
}

// ============================================================================
// Peace
// ============================================================================

void cityCalcPeace() {
  city_record& c = cityPlayed();
  // The streak is read before this year is added to it. Starting from 0, the first two quiet years
  // give 2 each and the third gives 5.
  int32_t change = c.peaceful_years >= 2 ? 5 : 2;
  if (c.crimes_this_year != 0)
    change -= 1;
  if (c.riots_this_year != 0)
    change -= 5;
  // Losses count as 0..12, so the worst year is 2 - 1 - 5 - 12 = -16.
  change -= c.buildings_lost_to_attacks < 0 ? 0 : c.buildings_lost_to_attacks > 12 ? 12 : c.buildings_lost_to_attacks;
  // Crimes cost a point but do not break the streak; only riots and lost buildings do.
  if (c.riots_this_year == 0 && c.buildings_lost_to_attacks == 0)
    c.peaceful_years = c.peaceful_years < INT32_MAX ? c.peaceful_years + 1 : INT32_MAX;
  else
    c.peaceful_years = 0;
  // The counters start the new year at zero, so this pass must run just once a year: a second run
  // would find a quiet year.
  c.crimes_this_year = 0;
  c.riots_this_year = 0;
  c.buildings_lost_to_attacks = 0;
  for (int32_t& counter : c.reserved_17356)
    counter = 0;
  c.rating_peace = ratingClamp(int64_t{c.rating_peace} + change);
  cityPeaceReason();
}

void cityPeaceReason() {
  city_record& c = cityPlayed();
  const int32_t peace = c.rating_peace;
  // Whoever is in the city now outranks the rating, enemies first. Otherwise each limit belongs to
  // the band above it: 29 gives 1, 30 gives 2.
  if (c.enemies_in_city > 0)
    c.peace_reason = 8;
  else if (c.imperial_soldiers_in_city > 0)
    c.peace_reason = 7;
  else if (c.rioters_in_city > 0)
    c.peace_reason = 6;
  else
    c.peace_reason = peace < 10 ? 0 : peace < 30 ? 1 : peace < 60 ? 2 : peace < 90 ? 3 : peace < 100 ? 4 : 5;
}

// ============================================================================
// Favour
// ============================================================================

// How far the salary rank exceeds the rank, as the favour pass counts it (0 when it does not).
static int32_t citySalaryExcess(const city_record& c) {
  int64_t d = int64_t{c.salary_rank} - c.rank;
  if (d <= 0)
    return 0;
  // Above rank 0 the excess counts one more than the difference: rank 3 with salary rank 5 gives
  // 3, while rank 0 with salary rank 2 gives 2.
  const int64_t excess = c.rank == 0 ? d : d + 1;
  return excess > 100 ? 100 : static_cast<int32_t>(excess);
}

// 1 when every enabled rating goal, and the population goal when enabled, is reached to share
// percent.
static int cityGoalsReached(int32_t share) {
  const scenario& s = scenario_active;
  const city_record& c = cityPlayed();
  const int32_t goals[4] = {s.goal_culture, s.goal_prosperity, s.goal_peace, s.goal_favour};
  const int32_t ratings[4] = {c.rating_culture, c.rating_prosperity, c.rating_peace, c.rating_favour};
  // The share is rounded down: a goal of 75 at 25 percent asks for 18. Goals that are not enabled
  // are skipped, so with none enabled the result is 1.
  for (int i = 0; i < 4; i++)
    if (s.goal_enabled[i] && ratings[i] < static_cast<int64_t>(goals[i]) * share / 100)
      return 0;
  if (s.population_goal_enabled && c.population < static_cast<int64_t>(s.population_goal) * share / 100)
    return 0;
  return 1;
}

// The yearly part of the favour pass on the favour f.
static int32_t cityYearlyFavour(city_record& c, int64_t f) {
  c.salary_excess = 0;
  c.goals_missed = 0;
  c.request_penalty_code = 0;
  if (!cityCareerBelowRank(2))
    f -= 2;
  if (c.in_debt)
    f -= c.years_in_debt <= 1 ? 3 : c.years_in_debt == 2 ? 5 : 8;
  int64_t d = int64_t{c.salary_rank} - c.rank;
  if (d > 0) {
    // Favour drops by the plain difference; the excess stored next serves the explanation. A
    // salary below the rank earns a single point however large the gap.
    f -= d;
    c.salary_excess = citySalaryExcess(c);
  } else if (d < 0 && c.rank != 0) {
    f += 1;
  }
  static const int32_t shares[3] = {25, 50, 75};
  // At most one milestone counts in a year: if two fall together, the one with the lower share is
  // judged and the loop ends.
  for (int i = 0; i < 3; i++) {
    if (year != scnYearAfter(scenario_active.start_year, scenario_active.milestone_years[i]))
      continue;
    if (cityGoalsReached(shares[i])) {
      f += 5;
    } else {
      f -= 2;
      // Stays set until the next yearly pass, so the monthly explanations keep naming the missed
      // goals.
      c.goals_missed = 2;
    }
    break;
  }
  // The trend compares favour as the rating holds it, within 0..100.
  const int32_t favour = ratingClamp(f);
  // The trend needs last year's value, so it must be worked out before favour_last_year is
  // overwritten.
  c.favour_trend = favour > c.favour_last_year ? 2 : favour == c.favour_last_year ? 1 : 0;
  c.favour_last_year = favour;
  return favour;
}

void cityCalcFavour(int32_t yearly) {
  city_record& c = cityPlayed();
  // Open play pins favour at 50 and leaves the gift counters and the explanation untouched.
  if (scenario_active.open_play != 0) {
    c.rating_favour = 50;
    return;
  }
  if (c.gift_months_since < INT32_MAX)
    c.gift_months_since += 1;
  // The tally of gifts lapses after 12 passes without a gift, not at the calendar year end. Gifts
  // sent 11 months apart keep raising it.
  if (c.gift_months_since >= 12)
    c.gifts_this_year = 0;
  int32_t f = c.rating_favour;
  if (yearly)
    f = cityYearlyFavour(c, f);
  c.rating_favour = ratingClamp(f);
  cityFavourReason();
}

void cityFavourReason() {
  city_record& c = cityPlayed();
  // Worked out afresh on every call, so a changed salary or rank shows without waiting for the
  // year end.
  c.salary_excess = citySalaryExcess(c);
  const int32_t excess = c.salary_excess;
  int32_t reason;
  // The tests run from grave to mild with salary, debt and requests interleaved, so their order
  // matters: excess 3 in the second year of debt gives reason 5, not 7.
  if (excess >= 8)
    reason = 1;
  else if (c.years_in_debt >= 3)
    reason = 2;
  else if (c.request_penalty_code >= 5)
    reason = 3;
  else if (excess >= 5)
    reason = 4;
  else if (c.years_in_debt >= 2)
    reason = 5;
  else if (c.request_penalty_code >= 3)
    reason = 6;
  else if (excess >= 3)
    reason = 7;
  else if (c.in_debt)
    reason = 8;
  else if (excess >= 2)
    reason = 9;
  else if (c.goals_missed)
    reason = 10;
  else if (excess > 0)
    reason = 11;
  else if (c.favour_trend == 2)
    reason = 12;
  else if (c.favour_trend == 1)
    reason = 13;
  else
    reason = 0;
  c.favour_reason = reason;
}

// ============================================================================
// Gifts
// ============================================================================

// Favour a gift of size 0..2 gains by the gifts already sent this year (0..3; 4 gains nothing).
static const int8_t gift_favour[4][3] = {{3, 5, 10}, {1, 3, 5}, {0, 1, 3}, {0, 0, 1}};
// Equals the number of rows in gift_favour; a tally that has reached it no longer reads the table.
constexpr int32_t GIFTS_COUNTED = 4;
constexpr int32_t GIFT_KINDS = 4; // descriptions each size cycles through

void cityCalcGiftSizes() {
  city_record& c = cityPlayed();
  const int32_t s = c.personal_savings;
  // Savings of 1000 give prices of 145, 300 and 600. The fixed parts can put a gift out of reach:
  // savings of 20 price the smallest at 22.
  c.gift_costs[0] = s / 8 + 20;
  c.gift_costs[1] = s / 4 + 50;
  c.gift_costs[2] = s / 2 + 100;
}

void citySendGift() {
  city_record& c = cityPlayed();
  const int32_t size = c.gift_size_chosen;
  if (size < 0 || size > 2)
    return;
  // The price is the one stored by cityCalcGiftSizes, so that must have run for the current
  // savings. A refused gift changes nothing.
  const int32_t cost = c.gift_costs[size];
  if (cost > c.personal_savings)
    return;
  // A negative tally counts as 0 to keep the table index in range. The third large gift has g = 2
  // and gains 3.
  const int32_t g = c.gifts_this_year < 0 ? 0 : c.gifts_this_year;
  if (g < GIFTS_COUNTED)
    cityChangeFavour(gift_favour[g][size]);
  c.gifts_this_year = g < GIFTS_COUNTED ? g + 1 : GIFTS_COUNTED;
  c.gift_months_since = 0;
  c.gift_kinds[size] += 1;
  // The description runs 0, 1, 2, 3 and back to 0; a negative value also restarts at 0.
  if (c.gift_kinds[size] >= GIFT_KINDS || c.gift_kinds[size] < 0)
    c.gift_kinds[size] = 0;
  c.personal_savings -= cost;
}
