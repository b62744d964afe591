// fin.cpp: the treasury and the ledger: taxes, wages, interest, salary, tribute, the yearly rolls,
// the advisors' estimates and the treasury shown in the senate and forum.
#include "sim/fin.h"

#include <cstdint>
#include <limits>

#include "editor/ed.h"
#include "engine/sys_settings.h"
#include "map/bld.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/scn.h"
#include "sim/sim.h"

// Clamps a 64-bit amount into a signed 32-bit ledger line.
static int32_t finClamp32(int64_t value) {
  // Callers do their sums in 64 bits and pass the result here, so an overflow shows up as an
  // out-of-range value instead of having already wrapped. The cast below is reached only by values
  // that fit.
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Adds to a signed 16-bit year total, stopping at its bounds.
static int16_t finAddSaturated16(int16_t total, int64_t amount) {
  // The sum is made in 64 bits so that even a large amount can't wrap before the tests: 32,000
  // plus 1,000 is stored as 32,767.
  int64_t sum = static_cast<int64_t>(total) + amount;
  if (sum > std::numeric_limits<int16_t>::max())
    return std::numeric_limits<int16_t>::max();
  if (sum < std::numeric_limits<int16_t>::min())
    return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(sum);
}

// Tax per person of a house level at the game's difficulty.
static int32_t finTaxPerPerson(int32_t level) {
  // A difficulty outside the table is pulled to its nearest end, which keeps the index into
  // difficulty_percent in range.
  int32_t d = difficulty < 0 ? 0 : difficulty >= SCN_DIFFICULTIES ? SCN_DIFFICULTIES - 1 : difficulty;
  // Multiplying before dividing keeps the fraction until the end: a multiplier of 3 at 150 percent
  // gives 450 / 100 = 4, not 3.
  return finClamp32(static_cast<int64_t>(modelHouse(level).tax_multiplier) * difficulty_percent[d] / 100);
}

// A month's share of a year's tax base at the tax rate: half the base times the rate in percent.
static int32_t finMonthlyTax(int32_t base, int32_t rate) {
  // The halving truncates before the rate is applied, so an odd base loses its last unit: 1,001 at
  // 7 percent gives 500 * 7 / 100 = 35.
  return finClamp32(static_cast<int64_t>(base / 2) * rate / 100);
}

static int finIsHouse(const building& b) { return b.alive == BUILDING_STATE_IN_USE && b.house_size != 0; }

// ============================================================================
// Construction and thefts
// ============================================================================

void finChargeConstruction(int32_t city, int32_t amount) {
  // The index is checked before it reaches city_records. When a charge is refused, the treasury
  // and the ledger line both stay as they were, so the two can't drift apart.
  if (city < 0 || city >= CITY_RECORD_COUNT || editor_mode)
    return;
  city_record& c = city_records[city];
  if (c.in_use != 1)
    return;
  // A negative amount works as a refund: -50 puts 50 back in the treasury and takes 50 off the
  // construction line.
  c.treasury = finClamp32(static_cast<int64_t>(c.treasury) - amount);
  c.ledger_construction_this_year = finClamp32(static_cast<int64_t>(c.ledger_construction_this_year) + amount);
}

// Stolen money is booked under sundries, which is how it enters the yearly expenses.
// thefts_this_year records the same money separately and must not be added to the totals as well.
void finAddTheft(int32_t amount) {
  city_record& c = cityPlayed();
  c.treasury = finClamp32(static_cast<int64_t>(c.treasury) - amount);
  c.ledger_sundries_this_year = finClamp32(static_cast<int64_t>(c.ledger_sundries_this_year) + amount);
  c.thefts_this_year = finAddSaturated16(c.thefts_this_year, amount);
}

// ============================================================================
// Weekly and monthly work
// ============================================================================

void finDecayTaxCoverage() {
  // Building passes in these functions start at id 1 and leave slot 0 out.
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    // The test stops the count at 0. One step further would wrap to 255 in the cast and turn an
    // unvisited house into a covered one.
    if (b.alive == BUILDING_STATE_IN_USE && b.tax_cvr > 0)
      b.tax_cvr = static_cast<uint8_t>(b.tax_cvr - 1);
  }
}

// Rebuilds the month's head counts and tax bases from the houses, split by class and by coverage,
// then turns the four bases into money. Covered tax goes to the treasury and the year's tax lines;
// missed tax is only recorded.
void finCollectTaxes() {
  city_record& c = cityPlayed();
  // These counts and bases describe one month and start from zero on each run. The this-year lines
  // further down are not cleared here, because they add up until finRollTaxYear.
  c.tax_people_plebs_covered = c.tax_people_patricians_covered = 0;
  c.tax_people_plebs_missed = c.tax_people_patricians_missed = 0;
  c.tax_base_plebs_covered = c.tax_base_plebs_missed = 0;
  c.tax_base_patricians_covered = c.tax_base_patricians_missed = 0;
  for (int32_t& people : c.population_by_level)
    people = 0;

  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    // sub_type indexes both the house model and population_by_level, so a house with a level
    // outside the table is dropped before either is touched.
    if (!finIsHouse(b) || b.sub_type < 0 || b.sub_type >= MODEL_HOUSE_ROWS)
      continue;
    int32_t level = b.sub_type;
    int32_t people = b.pop;
    // The model's tax and the houses' people come from files: the sums stop at the 32-bit range.
    int32_t tax = finClamp32(static_cast<int64_t>(finTaxPerPerson(level)) * people);
    int patrician = level >= FIN_PATRICIAN_LEVEL;
    c.population_by_level[level] += people;
    // Coverage is a plain yes or no here: a house with 1 left is taxed as fully as one with 50.
    if (b.tax_cvr != 0) {
      int32_t& covered = patrician ? c.tax_people_patricians_covered : c.tax_people_plebs_covered;
      int32_t& base = patrician ? c.tax_base_patricians_covered : c.tax_base_plebs_covered;
      covered += people;
      base = finClamp32(static_cast<int64_t>(base) + tax);
      // What the house collects is its base, before the halving and the rate in finMonthlyTax, so
      // tax_income is not the money it paid in.
      b.tax_income = finAddSaturated16(b.tax_income, tax);
    } else {
      int32_t& missed = patrician ? c.tax_people_patricians_missed : c.tax_people_plebs_missed;
      int32_t& base = patrician ? c.tax_base_patricians_missed : c.tax_base_plebs_missed;
      missed += people;
      base = finClamp32(static_cast<int64_t>(base) + tax);
    }
  }

  // The rate is applied to the class total, not house by house, so rounding costs little. Ten
  // houses with a base of 30 give 150 * 10 / 100 = 15 at 10 percent; taxed singly they would give
  // 1 each.
  int32_t plebs = finMonthlyTax(c.tax_base_plebs_covered, c.tax_rate);
  int32_t patricians = finMonthlyTax(c.tax_base_patricians_covered, c.tax_rate);
  c.taxes_plebs_this_year = finClamp32(static_cast<int64_t>(c.taxes_plebs_this_year) + plebs);
  c.taxes_patricians_this_year = finClamp32(static_cast<int64_t>(c.taxes_patricians_this_year) + patricians);
  c.taxes_missed_plebs_this_year = finClamp32(static_cast<int64_t>(c.taxes_missed_plebs_this_year) +
                                              finMonthlyTax(c.tax_base_plebs_missed, c.tax_rate));
  c.taxes_missed_patricians_this_year = finClamp32(static_cast<int64_t>(c.taxes_missed_patricians_this_year) +
                                                   finMonthlyTax(c.tax_base_patricians_missed, c.tax_rate));
  c.treasury = finClamp32(static_cast<int64_t>(c.treasury) + plebs + patricians);

  const int64_t all_plebs = static_cast<int64_t>(c.tax_people_plebs_covered) + c.tax_people_plebs_missed;
  const int64_t all_patricians = static_cast<int64_t>(c.tax_people_patricians_covered) + c.tax_people_patricians_missed;
  // A class without people reads 0 percent instead of dividing by zero. With 30 covered and 10
  // missed the result is 3,000 / 40 = 75.
  c.tax_percent_plebs = all_plebs ? static_cast<int32_t>(c.tax_people_plebs_covered * INT64_C(100) / all_plebs) : 0;
  c.tax_percent_patricians =
      all_patricians ? static_cast<int32_t>(c.tax_people_patricians_covered * INT64_C(100) / all_patricians) : 0;
  const int64_t all = all_plebs + all_patricians;
  // The overall figure is worked out from people, not from the two percentages: 30 of 40 plebs and
  // 10 of 10 patricians give 40 of 50, or 80, while the mean of 75 and 100 would be 87.
  c.tax_percent_all =
      all ? static_cast<int32_t>((static_cast<int64_t>(c.tax_people_plebs_covered) + c.tax_people_patricians_covered) *
                                 100 / all)
          : 0;
}

// The wages of one month at the current rate and employment.
static int32_t finMonthlyWages(const city_record& c) {
  // The rate is a year's pay for ten workers: 500 workers at rate 30 cost 15,000 / 10 / 12 = 125 a
  // month. finPayWages and finEstimateWages share this, so estimate and payment round alike.
  return finClamp32(static_cast<int64_t>(c.workers_employed) * c.wages / 10 / 12);
}

// Wages are paid whatever the treasury holds and may push it below zero, after which
// finPayInterest starts to charge.
void finPayWages() {
  city_record& c = cityPlayed();
  int32_t amount = finMonthlyWages(c);
  c.treasury = finClamp32(static_cast<int64_t>(c.treasury) - amount);
  c.wages_paid_this_year = finClamp32(static_cast<int64_t>(c.wages_paid_this_year) + amount);
  // This adds up rates, not money: a steady rate of 30 paid over twelve months leaves 360.
  c.wage_rate_sum_this_year = finClamp32(static_cast<int64_t>(c.wage_rate_sum_this_year) + c.wages);
}

void finPayInterest() {
  city_record& c = cityPlayed();
  if (c.treasury >= 0)
    return;
  // Ten percent a year, taken by the month: a debt of 1,200 costs 120 / 12 = 10. Debts under 120
  // round down to nothing. The treasury is widened before the minus sign because the lowest 32-bit
  // value has no positive counterpart.
  int32_t amount = finClamp32(-static_cast<int64_t>(c.treasury) * 10 / 100 / 12);
  c.treasury = finClamp32(static_cast<int64_t>(c.treasury) - amount);
  c.interest_paid_this_year += amount;
}

void finPaySalary() {
  city_record& c = cityPlayed();
  // At or below the stop the whole payment is skipped, and nothing is carried over to a later
  // month.
  if (c.treasury <= FIN_SALARY_STOP)
    return;
  c.salary_paid_this_year += c.salary_amount;
  c.personal_savings += c.salary_amount;
  c.treasury = finClamp32(static_cast<int64_t>(c.treasury) - c.salary_amount);
}

// ============================================================================
// Year end
// ============================================================================

void finRollTaxYear() {
  // The year's total has to be saved before the two lines are cleared. Missed taxes are dropped
  // without a last-year copy. Run this before finPayTribute, which counts ledger_taxes_last_year
  // as income.
  city_record& c = cityPlayed();
  c.ledger_taxes_last_year = c.taxes_plebs_this_year + c.taxes_patricians_this_year;
  c.taxes_plebs_this_year = c.taxes_patricians_this_year = 0;
  c.taxes_missed_plebs_this_year = c.taxes_missed_patricians_this_year = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    if (finIsHouse(buildings[id]))
      buildings[id].tax_income = 0;
}

// Moves each running line into its last-year twin before clearing it, so a second run in the same
// year would overwrite last year with zeros. Taxes are rolled by finRollTaxYear and donations by
// finPayTribute.
void finRollYear() {
  city_record& c = cityPlayed();
  c.ledger_wages_last_year = c.wages_paid_this_year;
  c.wages_paid_this_year = 0;
  c.wage_rate_sum_last_year = c.wage_rate_sum_this_year;
  c.wage_rate_sum_this_year = 0;

  c.ledger_exports_last_year = c.ledger_exports_this_year;
  c.ledger_exports_this_year = 0;
  c.ledger_imports_last_year = c.ledger_imports_this_year;
  c.ledger_imports_this_year = 0;

  c.ledger_construction_last_year = c.ledger_construction_this_year;
  c.ledger_construction_this_year = 0;

  c.ledger_interest_last_year = c.interest_paid_this_year;
  c.interest_paid_this_year = 0;

  c.ledger_salary_last_year = c.salary_paid_this_year;
  c.salary_paid_this_year = 0;

  c.ledger_sundries_last_year = c.ledger_sundries_this_year;
  c.ledger_sundries_this_year = 0;
  c.thefts_last_year = c.thefts_this_year;
  c.thefts_this_year = 0;
}

int32_t finTributeFor(int32_t treasury, int32_t income, int32_t expenses, int32_t population) {
  if (treasury <= 0)
    return 0;
  // Breaking even counts as no surplus. Such a year still costs a flat sum by size: 200 for 2,001
  // people, 100 for 1,500 and nothing for 1,000.
  if (income <= expenses)
    return population >= 2001 ? 200 : population >= 1001 ? 100 : 0;
  int32_t base = population >= 5001   ? 500
                 : population >= 3001 ? 400
                 : population >= 2001 ? 300
                 : population >= 1001 ? 225
                 : population >= 501  ? 150
                                      : 50;
  // A quarter of the surplus is due when it beats the flat sum. In a city of 2,500, whose base is
  // 300, a surplus of 4,000 costs 1,000, while one of 800 gives a share of only 200 and so costs
  // 300.
  int32_t share = finClamp32((static_cast<int64_t>(income) - expenses) * 25 / 100);
  return share > base ? share : base;
}

// Reads the last-year lines, so finRollTaxYear and finRollYear must have run first. Donations are
// the exception and are rolled here, before income is added up.
void finPayTribute() {
  city_record& c = cityPlayed();
  c.ledger_donations_last_year = c.ledger_donations_this_year;
  c.ledger_donations_this_year = 0;
  c.in_debt = 0;
  int64_t income = static_cast<int64_t>(c.ledger_taxes_last_year) + c.ledger_exports_last_year +
                   c.ledger_donations_last_year;
  int64_t expenses = static_cast<int64_t>(c.ledger_imports_last_year) + c.ledger_wages_last_year +
                     c.ledger_construction_last_year + c.ledger_interest_last_year +
                     c.ledger_salary_last_year + c.ledger_sundries_last_year;
  int32_t tribute = 0;
  // A treasury of exactly 0 counts as debt here, although finPayInterest charges only below 0.
  // years_in_debt counts years in a row, since one year end with money sets it back to 0.
  if (c.treasury <= 0) {
    c.in_debt = 1;
    c.years_in_debt += 1;
  } else {
    c.years_in_debt = 0;
    tribute = finTributeFor(c.treasury, finClamp32(income), finClamp32(expenses), c.population);
  }
  c.tribute_paid = tribute;
  c.treasury = finClamp32(static_cast<int64_t>(c.treasury) - tribute);
  // The tribute joins the expenses only after it has been worked out, so it appears in last year's
  // ledger without reducing the surplus it was based on.
  expenses += tribute;
  finEstimateTribute();
  // Taken after the tribute has left the treasury: finUpdateTotals uses this as the new year's
  // opening balance.
  c.ledger_balance_last_year = c.treasury;
  c.ledger_income_last_year = finClamp32(income);
  c.ledger_expenses_last_year = finClamp32(expenses);
}

// ============================================================================
// Estimates and totals
// ============================================================================

void finEstimateTaxes() {
  // Recounts the covered bases in the same fields finCollectTaxes fills, so the estimate follows
  // the present houses and tax rate. The missed bases and the head counts are left alone.
  city_record& c = cityPlayed();
  c.tax_base_plebs_covered = 0;
  c.tax_base_patricians_covered = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (!finIsHouse(b) || b.tax_cvr == 0 || b.sub_type < 0 || b.sub_type >= MODEL_HOUSE_ROWS)
      continue;
    int32_t tax = finClamp32(static_cast<int64_t>(finTaxPerPerson(b.sub_type)) * b.pop);
    int32_t& base = b.sub_type >= FIN_PATRICIAN_LEVEL ? c.tax_base_patricians_covered : c.tax_base_plebs_covered;
    base = finClamp32(static_cast<int64_t>(base) + tax);
  }
  const int64_t monthly = static_cast<int64_t>(finMonthlyTax(c.tax_base_patricians_covered, c.tax_rate)) +
                          finMonthlyTax(c.tax_base_plebs_covered, c.tax_rate);
  c.ledger_taxes_this_year = finClamp32(static_cast<int64_t>(c.taxes_plebs_this_year) + c.taxes_patricians_this_year);
  // Tax already collected plus the present monthly yield for the months left: with month at 9, 900
  // collected and 100 a month, the estimate is 900 + 3 * 100 = 1,200.
  c.tax_estimate = finClamp32(c.ledger_taxes_this_year + static_cast<int64_t>(12 - month) * monthly);
}

void finEstimateWages() {
  city_record& c = cityPlayed();
  c.ledger_wages_this_year = c.wages_paid_this_year;
  // Only the remaining months use today's rate and workforce; what was already paid counts as it
  // was.
  c.wages_estimate = finClamp32(static_cast<int64_t>(12 - month) * finMonthlyWages(c) + c.wages_paid_this_year);
}

int32_t finEstimateTribute() {
  city_record& c = cityPlayed();
  // The net is as fresh as the last finUpdateTotals. A loss is passed as an income of 0 against
  // expenses of 0, which leads finTributeFor to its flat sums.
  int32_t net = c.ledger_net_this_year;
  // This year's net stands for last year's income less expenses.
  int32_t worked_out = finTributeFor(c.treasury, net > 0 ? net : 0, 0, c.population);
  c.tribute_estimate = 0;
  return worked_out;
}

// finUpdateTotals reads the ledger line, not the running sum, so this copy has to be made before
// the totals.
void finCopyInterest() {
  city_record& c = cityPlayed();
  c.ledger_interest_this_year = c.interest_paid_this_year;
}

void finCopySalary() {
  city_record& c = cityPlayed();
  c.ledger_salary_this_year = c.salary_paid_this_year;
}

// Adds up ledger lines only. finEstimateTaxes, finEstimateWages, finCopyInterest and finCopySalary
// refresh four of them and must run first, or the totals use old figures.
void finUpdateTotals() {
  city_record& c = cityPlayed();
  int64_t income = static_cast<int64_t>(c.ledger_taxes_this_year) + c.ledger_exports_this_year +
                   c.ledger_donations_this_year;
  int64_t expenses = static_cast<int64_t>(c.ledger_imports_this_year) + c.ledger_wages_this_year +
                     c.ledger_construction_this_year + c.ledger_interest_this_year +
                     c.ledger_salary_this_year + c.ledger_sundries_this_year;
  c.ledger_income_this_year = finClamp32(income);
  c.ledger_expenses_this_year = finClamp32(expenses);
  // The net comes from the unclamped 64-bit sums, so it stays right even when income or expenses
  // were cut to fit their own lines.
  c.ledger_net_this_year = finClamp32(income - expenses);
  c.ledger_net_last_year = finClamp32(static_cast<int64_t>(c.ledger_income_last_year) - c.ledger_expenses_last_year);
  // The balance is worked out from the ledger, not read from the treasury: 2,000 at last year's
  // close and a net of -300 show 1,700.
  c.ledger_balance_this_year = finClamp32(static_cast<int64_t>(c.ledger_balance_last_year) + c.ledger_net_this_year);
}

// ============================================================================
// Treasury shown in the senate and forum
// ============================================================================

void finShowTreasury() {
  const city_record& c = cityPlayed();
  int32_t c84 = count_senate_unused_working, c85 = count_senate_working;
  int32_t c86 = count_forum_working, c87 = count_forum_unused_working;
  // The treasury is split into equal parts, and each building type shows a fixed number of them.
  // One senate and two forums make 8 + 2 = 10 parts: of 1,005, the senate shows 800 plus the
  // remainder of 5, and each forum 100.
  int64_t weights = 5LL * c84 + 8LL * c85 + c86 + 2LL * c87;
  int64_t q = 0, r = 0;
  // With no money or no counted building, q and r stay 0 and every share comes out as 0; the test
  // also prevents a division by zero.
  if (c.treasury > 0 && weights > 0) {
    q = c.treasury / weights;
    r = c.treasury - q * weights;
  }
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    // Cleared before the staffing test, so a building that has lost its workers doesn't go on
    // showing an old share.
    b.treasury_share = 0;
    if (b.house_size != 0 || b.employees <= 0)
      continue;
    int64_t share = 0;
    switch (b.type) {
    case BUILDING_SENATE:
      share = 8 * q + r;
      // The remainder is handed out once. Clearing it keeps a second building from adding it
      // again, which would show more than the treasury holds.
      r = 0;
      break;
    case BUILDING_SENATE_UNUSED:
      share = 5 * q;
      // The remainder goes to the highest type present, in the order BUILDING_SENATE,
      // BUILDING_SENATE_UNUSED, BUILDING_FORUM_UNUSED, BUILDING_FORUM. The counts are tested
      // because building order is arbitrary and a higher type may still come later in the loop.
      if (r != 0 && c85 == 0) {
        share += r;
        r = 0;
      }
      break;
    case BUILDING_FORUM:
      share = q;
      if (r != 0 && c84 == 0 && c85 == 0 && c87 == 0) {
        share += r;
        r = 0;
      }
      break;
    case BUILDING_FORUM_UNUSED:
      share = 2 * q;
      if (r != 0 && c84 == 0 && c85 == 0) {
        share += r;
        r = 0;
      }
      break;
    default:
      continue;
    }
    b.treasury_share = finClamp32(share);
  }
}
