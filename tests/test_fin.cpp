// test_fin.cpp: finance: three scripted years through the schedule with the ledger worked out
// by hand, the tribute brackets, the treasury shown in the senate and forum, saturating totals.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "econ_fixture.h"
#include "editor/ed.h"
#include "engine/sys_settings.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/fin.h"

namespace {

// The scripted years: only the finance steps of the schedule run; a script sets the treasury or
// books a payment right before a named step of a given month end.
struct fin_script {
  std::map<std::pair<std::string, int32_t>, std::function<void()>> before; // (step, month ending)
};
fin_script* fin_active_script = nullptr;

void finTrace(const sim_step* step) {
  std::string name = step->name;
  if (fin_active_script) {
    auto it = fin_active_script->before.find({name, month});
    if (it != fin_active_script->before.end())
      it->second();
  }
  if (name.rfind("fin", 0) == 0)
    step->run();
}

void runYear() {
  for (int32_t i = 0; i < SIM_TICKS_PER_WEEK * SIM_WEEKS_PER_MONTH * SIM_MONTHS_PER_YEAR; i++)
    simTick();
}

class FinanceYear : public ::testing::Test {
protected:
  void SetUp() override {
    econt::econReset();
    difficulty = 3; // 100 % of the tax per person
    city_record& c = city_records[1];
    c.treasury = 1000;
    c.ledger_balance_last_year = 1000;
    c.tax_rate = 10;
    c.wages = 30;
    c.workers_employed = 100;
    c.salary_amount = 20;
    plebs = econt::econHouse(0, 10, 10, 100);       // covered all the time: tax base 200
    missed = econt::econHouse(0, 12, 10, 50);       // never reached: would pay on 100
    patricians = econt::econHouse(12, 14, 10, 40);  // covered for the first month: base 200
    buildings[plebs].tax_cvr = 255;
    buildings[patricians].tax_cvr = 20;
    year = 100;
    sim_step_trace = finTrace;
  }
  void TearDown() override {
    sim_step_trace = nullptr;
    fin_active_script = nullptr;
  }
  // The month-end events of every scripted year; exports are booked in the month ending 10.
  fin_script script(int32_t exports) {
    fin_script s;
    auto set_treasury = [](int32_t t) { return [t] { city_records[1].treasury = t; }; };
    s.before[{"finPayInterest", 2}] = set_treasury(-119); // interest 119 x 10 / 100 / 12 = 0
    s.before[{"finPayInterest", 3}] = set_treasury(-120); // interest 1
    s.before[{"finPayInterest", 4}] = set_treasury(0);
    s.before[{"finPaySalary", 4}] = set_treasury(-5000);  // no salary
    s.before[{"finPayInterest", 5}] = set_treasury(0);
    s.before[{"finPaySalary", 5}] = set_treasury(-4999);  // salary paid
    s.before[{"finPayInterest", 6}] = set_treasury(2000);
    s.before[{"finCollectTaxes", 8}] = [] { finChargeConstruction(1, 300); };
    s.before[{"finCollectTaxes", 9}] = [] { finAddTheft(50); };
    s.before[{"finCollectTaxes", 10}] = [exports] {
      city_records[1].treasury += exports;
      city_records[1].ledger_exports_this_year += exports;
    };
    // At the start of each year the tax collector passes again: the patricians' house keeps it
    // for one month, the plebs' for the whole year (a year is 192 weeks).
    s.before[{"tradeResetTraded", 0}] = [this] {
      buildings[patricians].tax_cvr = 20;
      buildings[plebs].tax_cvr = 255;
    };
    return s;
  }
  int32_t plebs = 0, missed = 0, patricians = 0;
};

// What every scripted year books, worked out by hand:
//   taxes: plebs 200 / 2 x 10 % = 10 a month (120); patricians 10 in the first month only; the
//   unreached plebs would pay 5 a month (60), the patricians 10 in the other eleven (110);
//   wages 100 x 30 / 10 / 12 = 25 a month (300); interest 1 (at -120; 0 at -119);
//   salary 20 in eleven months (220: none at -5000, paid at -4999);
//   construction 300, sundries 50 (a theft). Expenses 871 before the tribute.
constexpr int32_t YEAR_TAXES = 130, YEAR_EXPENSES = 871;

TEST_F(FinanceYear, ThreeYearsToTheDenarius) {
  city_record& c = city_records[1];

  // Year one: a loss in a city of 2500 people pays 200.
  c.population = 2500;
  fin_script one = script(500);
  bool checked = false;
  one.before[{"finRollTaxYear", 0}] = [&] {
    checked = true;
    EXPECT_EQ(c.taxes_plebs_this_year, 120);
    EXPECT_EQ(c.taxes_patricians_this_year, 10);
    EXPECT_EQ(c.taxes_missed_plebs_this_year, 60);
    EXPECT_EQ(c.taxes_missed_patricians_this_year, 110);
    EXPECT_EQ(buildings[plebs].tax_income, 2400);
    EXPECT_EQ(buildings[missed].tax_income, 0);
    EXPECT_EQ(buildings[patricians].tax_income, 200);
    EXPECT_EQ(c.tax_percent_plebs, 66); // 100 of 150
    EXPECT_EQ(c.tax_percent_patricians, 0);
    EXPECT_EQ(c.tax_percent_all, 52); // 100 of 190
    EXPECT_EQ(c.population_by_level[0], 150);
    EXPECT_EQ(c.population_by_level[12], 40);
    EXPECT_EQ(c.wages_paid_this_year, 300);
    EXPECT_EQ(c.interest_paid_this_year, 1);
    EXPECT_EQ(c.salary_paid_this_year, 220);
    EXPECT_EQ(c.personal_savings, 220);
    EXPECT_EQ(c.ledger_construction_this_year, 300);
    EXPECT_EQ(c.ledger_sundries_this_year, 50);
    EXPECT_EQ(c.thefts_this_year, 50);
    // From 2000 after the month ending 6: five months of 10 - 25 - 20, the construction, the
    // theft and the exports.
    EXPECT_EQ(c.treasury, 2000 - 20 - 5 * 35 - 300 - 50 + 500);
  };
  fin_active_script = &one;
  runYear();
  ASSERT_TRUE(checked);
  EXPECT_EQ(year, 101);
  EXPECT_EQ(c.ledger_taxes_last_year, YEAR_TAXES);
  EXPECT_EQ(c.ledger_wages_last_year, 300);
  EXPECT_EQ(c.wage_rate_sum_last_year, 360);
  EXPECT_EQ(c.ledger_interest_last_year, 1);
  EXPECT_EQ(c.ledger_salary_last_year, 220);
  EXPECT_EQ(c.ledger_construction_last_year, 300);
  EXPECT_EQ(c.ledger_sundries_last_year, 50);
  EXPECT_EQ(c.thefts_last_year, 50);
  EXPECT_EQ(c.ledger_exports_last_year, 500);
  EXPECT_EQ(c.tribute_paid, 200);
  EXPECT_EQ(c.tribute_estimate, 0);
  EXPECT_EQ(c.treasury, 1955 - 200);
  EXPECT_EQ(c.ledger_income_last_year, YEAR_TAXES + 500);
  EXPECT_EQ(c.ledger_expenses_last_year, YEAR_EXPENSES + 200);
  EXPECT_EQ(c.ledger_balance_last_year, 1755);
  EXPECT_EQ(c.in_debt, 0);
  EXPECT_EQ(c.years_in_debt, 0);
  for (int32_t line : {c.taxes_plebs_this_year, c.taxes_patricians_this_year, c.wages_paid_this_year,
                       c.interest_paid_this_year, c.salary_paid_this_year, c.ledger_construction_this_year,
                       c.ledger_sundries_this_year, c.ledger_exports_this_year, c.wage_rate_sum_this_year})
    EXPECT_EQ(line, 0);
  EXPECT_EQ(c.thefts_this_year, 0);
  EXPECT_EQ(buildings[plebs].tax_income, 0);

  // Year two: a profit of exactly 4000 in a city of 1500 people pays max(225, 1000).
  c.population = 1500;
  fin_script two = script(4000 + YEAR_EXPENSES - YEAR_TAXES);
  fin_active_script = &two;
  runYear();
  EXPECT_EQ(c.ledger_income_last_year - (c.ledger_expenses_last_year - c.tribute_paid), 4000);
  EXPECT_EQ(c.tribute_paid, 1000);
  EXPECT_EQ(c.treasury, 1955 - 500 + 4741 - 1000);
  EXPECT_EQ(c.ledger_balance_last_year, c.treasury);
  EXPECT_EQ(c.personal_savings, 440);

  // Year three: the treasury at exactly 0 at the year end counts as debt and pays nothing.
  fin_script three = script(4741);
  three.before[{"finPayTribute", 0}] = [] { city_records[1].treasury = 0; };
  fin_active_script = &three;
  runYear();
  EXPECT_EQ(c.tribute_paid, 0);
  EXPECT_EQ(c.treasury, 0);
  EXPECT_EQ(c.in_debt, 1);
  EXPECT_EQ(c.years_in_debt, 1);
  EXPECT_EQ(c.ledger_balance_last_year, 0);
  EXPECT_EQ(c.ledger_expenses_last_year, YEAR_EXPENSES);
}

TEST(Finance, TributeByPopulationAndResult) {
  struct tribute_case {
    int32_t treasury, income, expenses, population, tribute;
  } cases[] = {
      {1, 100, 100, 2001, 200},  {1, 100, 100, 2000, 100}, {1, 100, 100, 1001, 100}, {1, 100, 100, 1000, 0},
      {1, 100, 99, 500, 50},     {1, 100, 99, 501, 150},   {1, 100, 99, 1001, 225},  {1, 100, 99, 2001, 300},
      {1, 100, 99, 3001, 400},   {1, 100, 99, 5001, 500},  {1, 4100, 100, 1500, 1000},
      {0, 5000, 0, 6000, 0},     {-10, 5000, 0, 6000, 0},
  };
  for (const tribute_case& t : cases)
    EXPECT_EQ(finTributeFor(t.treasury, t.income, t.expenses, t.population), t.tribute)
        << t.treasury << " " << t.income << " " << t.expenses << " " << t.population;
}

TEST(Finance, TributeEstimateIsWorkedOutButShownAsZero) {
  econt::econReset();
  city_record& c = city_records[1];
  c.treasury = 10000;
  c.population = 1500;
  c.ledger_net_this_year = 4000;
  c.tribute_estimate = 77;
  EXPECT_EQ(finEstimateTribute(), 1000);
  EXPECT_EQ(c.tribute_estimate, 0);
  c.ledger_net_this_year = -5;
  EXPECT_EQ(finEstimateTribute(), 100);
  c.treasury = 0;
  EXPECT_EQ(finEstimateTribute(), 0);
}

TEST(Finance, EstimatesAndTotals) {
  econt::econReset();
  difficulty = 3;
  city_record& c = city_records[1];
  month = 4;
  c.tax_rate = 10;
  c.wages = 30;
  c.workers_employed = 100;
  c.taxes_plebs_this_year = 40;
  c.taxes_patricians_this_year = 6;
  c.wages_paid_this_year = 100;
  c.interest_paid_this_year = 3;
  c.salary_paid_this_year = 80;
  c.ledger_exports_this_year = 500;
  c.ledger_imports_this_year = 200;
  c.ledger_construction_this_year = 50;
  c.ledger_sundries_this_year = 7;
  c.ledger_donations_this_year = 10;
  c.ledger_balance_last_year = 1000;
  c.ledger_income_last_year = 900;
  c.ledger_expenses_last_year = 1000;
  buildings[econt::econHouse(0, 10, 10, 100)].tax_cvr = 5;  // base 200
  buildings[econt::econHouse(12, 12, 10, 40)].tax_cvr = 5; // base 200
  econt::econHouse(0, 14, 10, 80);                          // not reached: not in the estimate
  finEstimateTaxes();
  EXPECT_EQ(c.ledger_taxes_this_year, 46);
  EXPECT_EQ(c.tax_estimate, 46 + 8 * 20);
  finEstimateWages();
  EXPECT_EQ(c.ledger_wages_this_year, 100);
  EXPECT_EQ(c.wages_estimate, 100 + 8 * 25);
  finCopyInterest();
  finCopySalary();
  finUpdateTotals();
  EXPECT_EQ(c.ledger_income_this_year, 46 + 500 + 10);
  EXPECT_EQ(c.ledger_expenses_this_year, 200 + 100 + 50 + 3 + 80 + 7);
  EXPECT_EQ(c.ledger_net_this_year, 556 - 440);
  EXPECT_EQ(c.ledger_net_last_year, -100);
  EXPECT_EQ(c.ledger_balance_this_year, 1116);
}

TEST(Finance, TaxRateZeroCollectsNothingButCounts) {
  econt::econReset();
  difficulty = 1; // 200 %
  city_records[1].tax_rate = 0;
  int32_t house = econt::econHouse(2, 10, 10, 30);
  buildings[house].tax_cvr = 1;
  finCollectTaxes();
  EXPECT_EQ(city_records[1].treasury, 0);
  EXPECT_EQ(city_records[1].tax_base_plebs_covered, 30 * 4);
  EXPECT_EQ(city_records[1].tax_people_plebs_covered, 30);
  EXPECT_EQ(buildings[house].tax_income, 120);
}

TEST(Finance, YearTotalsOfSixteenBitsStopAtTheirLargestValue) {
  econt::econReset();
  difficulty = 0; // 300 %: 6 a person
  city_records[1].tax_rate = 10;
  int32_t house = econt::econHouse(5, 10, 10, 3000);
  buildings[house].tax_cvr = 200;
  buildings[house].tax_income = 30000;
  finCollectTaxes();
  EXPECT_EQ(buildings[house].tax_income, 32767);
  EXPECT_EQ(city_records[1].tax_base_plebs_covered, 18000);
  city_records[1].thefts_this_year = 32700;
  finAddTheft(400);
  EXPECT_EQ(city_records[1].thefts_this_year, 32767);
  EXPECT_EQ(city_records[1].ledger_sundries_this_year, 400);
}

TEST(Finance, ConstructionIsChargedOnlyToTheCityInPlayOutsideTheEditor) {
  econt::econReset();
  finChargeConstruction(1, 120);
  EXPECT_EQ(city_records[1].treasury, -120);
  EXPECT_EQ(city_records[1].ledger_construction_this_year, 120);
  finChargeConstruction(0, 50); // record 0 is never in play
  finChargeConstruction(7, 50);
  editor_mode = 1;
  finChargeConstruction(1, 50);
  editor_mode = 0;
  EXPECT_EQ(city_records[1].treasury, -120);
  EXPECT_EQ(city_records[0].treasury, 0);
}

TEST(Finance, TaxCoverageRunsDownWeekly) {
  econt::econReset();
  int32_t house = econt::econHouse(0, 10, 10, 10);
  buildings[house].tax_cvr = 2;
  finDecayTaxCoverage();
  finDecayTaxCoverage();
  finDecayTaxCoverage();
  EXPECT_EQ(buildings[house].tax_cvr, 0);
}

// The treasury spread over the working senate and forum buildings always adds up to it, the
// remainder going to the first senate, else to the first of the kinds 84, 87, 86.
TEST(Finance, TreasurySharesSumToTheTreasury) {
  struct share_case {
    const char* name;
    std::vector<int32_t> types; // buildings in id order
    int32_t remainder_holder;   // index in types, -1 none
  } cases[] = {
      {"senate and forums", {BUILDING_FORUM, BUILDING_SENATE, BUILDING_FORUM}, 1},
      {"two senates", {BUILDING_SENATE, BUILDING_SENATE}, 0},
      {"forums only", {BUILDING_FORUM, BUILDING_FORUM, BUILDING_FORUM}, 0},
      {"84 before 87 and forums", {BUILDING_FORUM, BUILDING_FORUM_UNUSED, BUILDING_SENATE_UNUSED}, 2},
      {"87 and forums", {BUILDING_FORUM, BUILDING_FORUM_UNUSED}, 1},
      {"all four", {BUILDING_FORUM_UNUSED, BUILDING_SENATE_UNUSED, BUILDING_FORUM, BUILDING_SENATE}, 3},
  };
  for (const share_case& sc : cases) {
    for (int32_t treasury : {1, 7, 16, 1001, 123457}) {
      SCOPED_TRACE(std::string(sc.name) + " treasury " + std::to_string(treasury));
      econt::econReset();
      std::vector<int32_t> ids;
      for (size_t i = 0; i < sc.types.size(); i++)
        ids.push_back(econt::econBuilding(sc.types[i], 5 + 6 * static_cast<int32_t>(i), 30));
      int32_t idle = econt::econBuilding(BUILDING_SENATE, 5, 45);
      buildings[idle].employees = 0; // no workers: counts for nothing, shows nothing
      cityCountBuildings(1);
      city_records[1].treasury = treasury;
      finShowTreasury();
      int64_t sum = 0;
      for (int32_t id : ids)
        sum += buildings[id].treasury_share;
      EXPECT_EQ(sum, treasury);
      EXPECT_EQ(buildings[idle].treasury_share, 0);
      int32_t weights = 0;
      for (int32_t type : sc.types)
        weights += type == BUILDING_SENATE ? 8 : type == BUILDING_SENATE_UNUSED ? 5 : type == BUILDING_FORUM_UNUSED ? 2 : 1;
      int32_t r = treasury % weights;
      if (r != 0) {
        int32_t holder = ids[sc.remainder_holder];
        int32_t type = buildings[holder].type;
        int32_t w = type == BUILDING_SENATE ? 8 : type == BUILDING_SENATE_UNUSED ? 5 : type == BUILDING_FORUM_UNUSED ? 2 : 1;
        EXPECT_EQ(buildings[holder].treasury_share, w * (treasury / weights) + r);
      }
    }
  }
  // A treasury at or below 0, or no working senate or forum, shows nothing.
  econt::econReset();
  int32_t senate = econt::econBuilding(BUILDING_SENATE, 10, 10);
  cityCountBuildings(1);
  city_records[1].treasury = -300;
  finShowTreasury();
  EXPECT_EQ(buildings[senate].treasury_share, 0);
  buildings[senate].employees = 0;
  cityCountBuildings(1);
  city_records[1].treasury = 300;
  finShowTreasury();
  EXPECT_EQ(buildings[senate].treasury_share, 0);
}

} // namespace
