// adv_finance.cpp: the financial advisor (the treasury, the tax rate with its arrows, the ledger
// of last year beside this year) and the chief advisor's twelve verdicts on the city.
#include <cstdint>
#include <iterator>

#include "engine/gfx.h"
#include "engine/txt.h"
#include "figures/mil.h"
#include "info/adv_local.h"
#include "sim/city.h"
#include "sim/fin.h"
#include "sim/scn.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

namespace {

constexpr int32_t TEXT_FINANCE = 60;
constexpr int32_t TEXT_CHIEF = 61;
constexpr int32_t TEXT_HEALTH = 56;
constexpr int32_t IMAGE_ARROW_LOWER = 17;
constexpr int32_t IMAGE_ARROW_RAISE = 15;
constexpr int32_t TAX_RATE_MAX = 25;
constexpr int32_t INTEREST_PERCENT = 10; // shown beside the interest line

// Saturates instead of wrapping, so callers can add or negate in 64 bits and still store 32.
// Negating INT32_MIN gives 2147483648, which comes back as INT32_MAX, 2147483647.
int32_t clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }

// One ledger row: its label, where it stands, last year's and this year's figures.
struct ledger_row {
  // Item number in TEXT_FINANCE. advDrawFinancial also compares it with 14 to find the interest
  // row, so renumbering that row means changing the test there too.
  int32_t label;
  int32_t y;
  int32_t city_record::*last;
  int32_t city_record::*now;
};
// Member pointers let one loop draw both columns of the ledger. The gaps from 185 to 203 and from
// 317 to 335 are wider than the usual 15 pixels because the rules above the two totals are drawn
// in them, at 198 and 330.
constexpr ledger_row ledger_rows[] = {
    {8, 155, &city_record::ledger_taxes_last_year, &city_record::ledger_taxes_this_year},
    {9, 170, &city_record::ledger_exports_last_year, &city_record::ledger_exports_this_year},
    {20, 185, &city_record::ledger_donations_last_year, &city_record::ledger_donations_this_year},
    {10, 203, &city_record::ledger_income_last_year, &city_record::ledger_income_this_year},
    {11, 227, &city_record::ledger_imports_last_year, &city_record::ledger_imports_this_year},
    {12, 242, &city_record::ledger_wages_last_year, &city_record::ledger_wages_this_year},
    {13, 257, &city_record::ledger_construction_last_year, &city_record::ledger_construction_this_year},
    {14, 272, &city_record::ledger_interest_last_year, &city_record::ledger_interest_this_year},
    {15, 287, &city_record::ledger_salary_last_year, &city_record::ledger_salary_this_year},
    {16, 302, &city_record::ledger_sundries_last_year, &city_record::ledger_sundries_this_year},
    {21, 317, &city_record::tribute_paid, &city_record::tribute_estimate},
    {17, 335, &city_record::ledger_expenses_last_year, &city_record::ledger_expenses_this_year},
    {18, 358, &city_record::ledger_net_last_year, &city_record::ledger_net_this_year},
    {19, 381, &city_record::ledger_balance_last_year, &city_record::ledger_balance_this_year},
};

// The label items of the chief advisor's lines, top to bottom.
constexpr int32_t chief_labels[CHIEF_LINES] = {1, 2, 3, 4, 62, 5, 6, 7, 8, 9, 10, 11};

chief_verdict fine(int32_t item) { return {TEXT_CHIEF, item, 0, CHIEF_NO_NUMBER, 0}; }
// Differs from fine() in the last field alone; advDrawChief turns that flag into the red font.
chief_verdict problem(int32_t item) { return {TEXT_CHIEF, item, 0, CHIEF_NO_NUMBER, 1}; }
// Works on its own copy of the verdict, so text and problem flag pass through unchanged and just
// the number and its unit are filled in.
chief_verdict withNumber(chief_verdict v, int32_t number, int32_t kind) {
  v.number = number;
  v.kind = kind;
  return v;
}

// Unemployment is tested first: a city with both idle people and open posts reports the
// unemployment.
chief_verdict workLine(const city_record& c) {
  if (c.unemployment_percent >= 1)
    return withNumber(problem(12), c.unemployment_percent, CHIEF_PERCENT);
  if (c.workers_needed > 0)
    return withNumber(problem(13), c.workers_needed, CHIEF_WORKERS);
  return fine(14);
}

chief_verdict financeLine(const city_record& c) {
  // Compares the treasury now with last year's closing balance, widened first because the
  // difference of two 32-bit values may not fit in 32 bits.
  const int64_t change = static_cast<int64_t>(c.treasury) - c.ledger_balance_last_year;
  if (change > 0)
    return withNumber(fine(15), clamp32(change), CHIEF_DENARII);
  // The amount is shown without its sign, since the choice of item 15 or 16 already tells gain
  // from loss. A treasury of 500 against a balance of 800 gives item 16 with 300.
  if (change < 0)
    return withNumber(problem(16), clamp32(-change), CHIEF_DENARII);
  return fine(17);
}

chief_verdict migrationLine(const city_record& c) {
  // Indexed by advice_happiness. The last entry also serves values outside 0 to 5, so both 5 and
  // -1 read item 71.
  static constexpr int32_t by_status[6] = {19, 20, 21, 22, 70, 71};
  // Four or more soldiers and enemies together outrank every later test, even when people are
  // being turned away.
  if (static_cast<int64_t>(c.imperial_soldiers_in_city) + c.enemies_in_city >= 4)
    return fine(79);
  // Tested before the turned-away check, so five arrivals this month give the good verdict even if
  // others found no room.
  if (c.immigrated_this_month >= 5)
    return fine(25);
  if (c.immigrants_turned_away != 0 || c.spare_cap < 1)
    return problem(18);
  if (c.migration_percent > 79)
    return fine(25);
  const int32_t status = c.advice_happiness >= 0 && c.advice_happiness < 6 ? c.advice_happiness : 5;
  return fine(by_status[status]);
}

chief_verdict foodStockLine(const city_record& c) {
  // When Rome supplies the wheat, neither food line looks at the city's own stock or consumption.
  if (scenario_active.rome_supplies_wheat)
    return fine(26);
  if (c.food_months < 1)
    return problem(27);
  return withNumber(fine(28), c.food_months, CHIEF_MONTHS);
}

chief_verdict foodSupplyLine(const city_record& c) {
  if (scenario_active.rome_supplies_wheat)
    return fine(26);
  const int64_t eaten = c.food_eaten_this_month;
  // Last month's stored food as a percentage of what was eaten this month: 250 stored and 200
  // eaten give 125, item 64. Nothing eaten gives 0 instead of a division by zero, and so ends at
  // item 69.
  const int64_t p = eaten > 0 ? static_cast<int64_t>(c.food_stored_last_month) * 100 / eaten : 0;
  // The bounds must stay in falling order, because each test relies on the higher ones having
  // failed. The verdict turns into a problem below 96.
  if (p >= 151)
    return fine(63);
  if (p >= 106)
    return fine(64);
  if (p >= 96)
    return fine(65);
  if (p >= 76)
    return problem(66);
  if (p >= 31)
    return problem(67);
  if (p >= 1)
    return problem(68);
  return problem(69);
}

chief_verdict militaryLine(const city_record& c) {
  // The first match wins, so the order is the priority: imperial soldiers, then enemies in the
  // city, then the invasion warning, and the distant battle last.
  if (c.imperial_soldiers_in_city)
    return problem(76);
  if (c.enemies_in_city)
    return problem(75);
  if (milInvasionWarningActive())
    return problem(74);
  // Must come before the enemy months test: an army on its way out or back gives the calm verdict
  // even while the enemy's months still run.
  if (c.battle_army_months || c.battle_return_months)
    return fine(78);
  if (c.battle_enemy_months)
    return problem(77);
  return fine(73);
}

chief_verdict crimeLine(const city_record& c) {
  if (c.rioters_in_city)
    return problem(33);
  // Eleven or more criminals read item 32, one to ten item 31. Protesters are mentioned just when
  // there are neither rioters nor criminals.
  if (c.criminals_this_week >= 11)
    return problem(32);
  if (c.criminals_this_week)
    return problem(31);
  if (c.protesters_this_week)
    return problem(30);
  return fine(29);
}

chief_verdict healthLine(const city_record& c) {
  // The clamp keeps the text item between 27 and 37. Health 39 gives item 30 and is flagged as a
  // problem; health 40 gives item 31 and is not.
  const int32_t health = c.health < 0 ? 0 : c.health > 100 ? 100 : c.health;
  return {TEXT_HEALTH, health / 10 + 27, 0, CHIEF_NO_NUMBER, health < 40};
}

// Statuses 1 to problems map onto consecutive items from first_problem; anything else, zero and
// negatives included, means all is well. Education status 2 gives 39 + 2 - 1 = 40.
chief_verdict byStatus(int32_t status, int32_t first_problem, int32_t problems, int32_t all_well) {
  if (status >= 1 && status <= problems)
    return problem(first_problem + status - 1);
  return fine(all_well);
}

chief_verdict moodLine(const city_record& c) {
  if (c.happiness <= 0)
    return problem(50);
  // Ten points share an item: 1 to 9 read 51, and 90 to 99 read 60. Zero or less was caught above
  // and is the one mood flagged as a problem.
  if (c.happiness < 100)
    return fine(c.happiness / 10 + 51);
  return fine(61);
}

} // namespace

// Both arrows share one handler, and param1 tells them apart: 1 lowers the rate, 0 raises it.
arrow_button finance_tax_arrows[2] = {
    {.x = 180, .y = 70, .image = IMAGE_ARROW_LOWER, .size = 24, .handler = advFinanceTaxArrow, .press_countdown = 0,
     .repeat_count = 0, .kind = ARROW_BUTTON_REPEAT, .param1 = 1, .param2 = 0},
    {.x = 204, .y = 70, .image = IMAGE_ARROW_RAISE, .size = 24, .handler = advFinanceTaxArrow, .press_countdown = 0,
     .repeat_count = 0, .kind = ARROW_BUTTON_REPEAT, .param1 = 0, .param2 = 0},
};

// ============================================================================
// The financial advisor
// ============================================================================

void advDrawFinancial() {
  advBeginPage(ADVISOR_FINANCIAL, 1);
  const city_record& c = cityPlayed();
  const int32_t ox = advisor_origin_x, oy = advisor_origin_y;
  uiDrawInnerPanel(ox + 64, oy + 48, 34, 4);
  uiDrawInnerPanelBottom(ox + 64, oy + 104, 34);
  // A debt gets its own label and is drawn in red as a positive amount, so -250 appears as 250.
  // The negation is done in 64 bits because INT32_MIN has no positive 32-bit counterpart.
  if (c.treasury < 0) {
    const int32_t x = advText(TEXT_FINANCE, 3, 125, 53, txtFont(FONT_NORMAL_RED));
    advCount(8, 0, clamp32(-static_cast<int64_t>(c.treasury)), x + 2, 53, txtFont(FONT_NORMAL_RED));
  } else {
    const int32_t x = advText(TEXT_FINANCE, 2, 125, 53, txtFont(FONT_NORMAL_CREAM));
    advCount(8, 0, c.treasury, x, 53, txtFont(FONT_NORMAL_CREAM));
  }
  advText(TEXT_FINANCE, 1, 125, 76, txtFont(FONT_NORMAL_CREAM));
  // Each call returns the x where its text ended, and the next piece starts there, so the line
  // closes up whatever the width of the numbers or the translation.
  int32_t x = advNumber(c.tax_rate, "%", 240, 76, txtFont(FONT_NORMAL_CREAM));
  x = advText(TEXT_FINANCE, 4, x, 76, txtFont(FONT_NORMAL_CREAM));
  advCount(8, 0, c.tax_estimate, x, 76, txtFont(FONT_NORMAL_CREAM));
  x = advNumber(c.tax_percent_all, "%", 125, 98, txtFont(FONT_NORMAL_CREAM));
  advText(TEXT_FINANCE, 5, x, 98, txtFont(FONT_NORMAL_CREAM));

  advText(TEXT_FINANCE, 6, 290, 133, txtFont(FONT_SMALL_PLAIN));
  advText(TEXT_FINANCE, 7, 400, 133, txtFont(FONT_SMALL_PLAIN));
  for (const ledger_row& row : ledger_rows) {
    const int32_t end = advText(TEXT_FINANCE, row.label, 80, row.y, txtFont(FONT_SMALL_PLAIN));
    if (row.label == 14)
      advNumber(INTEREST_PERCENT, "%", end, row.y, txtFont(FONT_SMALL_PLAIN));
    advNumber(c.*row.last, "", 290, row.y, txtFont(FONT_SMALL_PLAIN));
    advNumber(c.*row.now, "", 430, row.y, txtFont(FONT_SMALL_PLAIN));
  }
  // The two rules sit above the income and expenses totals, one stroke under each column of
  // figures.
  for (int32_t y : {198, 330}) {
    gfxDrawLine(ox + 280, oy + y, ox + 350, oy + y, ADV_TEXT_COLOUR);
    gfxDrawLine(ox + 420, oy + y, ox + 490, oy + y, ADV_TEXT_COLOUR);
  }
}

void advDrawFinanceArrows() { uiDrawArrowButtons(advisor_origin_x, advisor_origin_y, finance_tax_arrows, 2); }

int32_t advFinancialMouse() {
  // Uses the same origin and array as advDrawFinanceArrows, so the places that react are the ones
  // drawn.
  uiFindArrowButton(advisor_origin_x, advisor_origin_y, finance_tax_arrows, 2, 10);
  return uiHandleArrowButtons(advisor_origin_x, advisor_origin_y, finance_tax_arrows, 2);
}

void advFinanceTaxArrow() {
  city_record& c = cityPlayed();
  // Steps by one, then the clamp holds the result: raising from 25 computes 26 and stores 25.
  const int32_t rate = c.tax_rate + (button_param1 == 1 ? -1 : 1);
  c.tax_rate = rate < 0 ? 0 : rate > TAX_RATE_MAX ? TAX_RATE_MAX : rate;
  // The page shows tax_estimate and the ledger figures, so they are brought up to date after the
  // new rate is stored and before the redraw is asked for.
  finEstimateTaxes();
  finUpdateTotals();
  finEstimateTribute();
  full_redraw = 1;
}

// ============================================================================
// The chief advisor
// ============================================================================

void advChiefVerdicts(chief_verdict out[CHIEF_LINES]) {
  // The caller must supply room for CHIEF_LINES entries. The slot numbers pair with chief_labels,
  // so a line moved here must move there as well.
  const city_record& c = cityPlayed();
  out[0] = workLine(c);
  out[1] = financeLine(c);
  out[2] = migrationLine(c);
  out[3] = foodStockLine(c);
  out[4] = foodSupplyLine(c);
  out[5] = militaryLine(c);
  out[6] = crimeLine(c);
  out[7] = healthLine(c);
  // The third argument is the number of bad statuses: education and religion have three each,
  // entertainment two, items 43 and 44.
  out[8] = byStatus(c.advice_education, 39, 3, 42);
  out[9] = byStatus(c.advice_religion, 46, 3, 49);
  out[10] = byStatus(c.advice_entertainment, 43, 2, 45);
  out[11] = moodLine(c);
}

void advDrawChief() {
  advBeginPage(ADVISOR_CHIEF, 1);
  uiDrawInnerPanel(advisor_origin_x + 32, advisor_origin_y + 60, 36, 16);
  chief_verdict verdicts[CHIEF_LINES];
  advChiefVerdicts(verdicts);
  for (int32_t k = 0; k < CHIEF_LINES; k++) {
    const int32_t y = 66 + 20 * k;
    const chief_verdict& v = verdicts[k];
    const int32_t font = v.problem ? txtFont(FONT_NORMAL_RED) : txtFont(FONT_NORMAL_BROWN);
    advDrawBullet(40, y + 1);
    advText(TEXT_CHIEF, chief_labels[k], 60, y, txtFont(FONT_NORMAL_CREAM));
    const int32_t x = advText(v.group, v.item, 240, y, font);
    // The number continues where the verdict text ended. Verdicts made by fine() or problem()
    // alone carry CHIEF_NO_NUMBER and add nothing.
    switch (v.kind) {
    case CHIEF_PERCENT: advNumber(v.number, "%", x, y, font); break;
    case CHIEF_DENARII: advNumber(v.number, "Dn", x, y, font); break;
    case CHIEF_WORKERS: advCount(8, 12, v.number, x, y, font); break;
    case CHIEF_MONTHS: advCount(8, 4, v.number, x, y, font); break;
    default: break;
    }
  }
}
