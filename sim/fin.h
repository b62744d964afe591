// fin.h: finance: the treasury, taxes, wages, interest, the governor's salary, the yearly tribute
// and the ledger of this year's and last year's lines. Every routine works on the played city.
#pragma once

#include <cstdint>

constexpr int32_t FIN_PATRICIAN_LEVEL = 12;      // house levels from here up pay as patricians
constexpr int32_t FIN_SALARY_STOP = -5000;       // no salary at or below this treasury
constexpr int32_t FIN_TAX_COVERAGE_WEEKS = 50;   // what a tax collector leaves in building.tax_cvr

// ---- fin.cpp ----

// Charges a construction: when the city record is the one in play and the editor is not
// running, the treasury loses amount and this year's construction line gains it.
void finChargeConstruction(int32_t city, int32_t amount);

// Tick 48: every building in use with tax-collector coverage left loses one week of it.
void finDecayTaxCoverage();
// Month end, in this order: the tax pass over the houses (only covered houses pay), wages,
// interest on a negative treasury, the governor's salary.
void finCollectTaxes();
void finPayWages();
void finPayInterest();
void finPaySalary();
// Year end, in this order: this year's taxes become last year's; the six further rolls of the
// ledger (wages, exports and imports, construction, interest, salary, sundries with thefts); the
// tribute and the years in debt.
void finRollTaxYear();
void finRollYear();
void finPayTribute();

// The tribute that a year ending with the treasury, the income and the expenses given pays.
int32_t finTributeFor(int32_t treasury, int32_t income, int32_t expenses, int32_t population);

// Estimates and totals for the advisors, run when their statistics are refreshed, after a tax or
// wage rate change and after a donation.
void finEstimateTaxes();
void finEstimateWages();
// Works out this year's tribute from this year's net (0 when the treasury is not above 0) and
// returns it; city_record.tribute_estimate itself is set to 0, which the advisor shows.
int32_t finEstimateTribute();
void finCopyInterest();
void finCopySalary();
void finUpdateTotals();

// Tick 34: spreads the treasury over the working senate and forum buildings
// (building.treasury_share), the remainder to the first senate.
void finShowTreasury();

// A theft: the amount leaves the treasury and is booked on this year's sundries and thefts
// (the 16-bit thefts line stops at its largest value rather than wrapping).
void finAddTheft(int32_t amount);
