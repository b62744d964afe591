// adv_imperial.cpp: the imperial advisor: the emperor's favour, his requests waiting for an answer
// and the troops asked for a distant battle, the governor's rank, salary and savings; the salary,
// donation and gift dialogs.
#include <cstdint>
#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "figures/form.h"
#include "info/adv_local.h"
#include "sim/city.h"
#include "sim/city_rating.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/fin.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "ui/ui_empire.h"
#include "ui/ui_panel.h"
#include "ui/ui_popup.h"
#include "ui/ui_window.h"

namespace {

constexpr int32_t TEXT_IMPERIAL = 52;
constexpr int32_t TEXT_RESOURCES = 23;
constexpr int32_t TEXT_RANKS = 32;
constexpr int32_t GROUP_RESOURCES = 129;   // + 13 the troops row's picture, + 16 the dialogs' picture
constexpr int32_t IMAGE_ARROW_LOWER = 17;
constexpr int32_t IMAGE_ARROW_RAISE = 15;
constexpr int32_t ROW_TOP = 96;            // request rows, 42 pixels apart
constexpr int32_t ROW_STEP = 42;
// The drawing loop reaches the same limit through ROW_STEP * row < 210, as 5 * 42 = 210. The
// button table also holds five row buttons, so the three must change together.
constexpr int32_t ROWS = 5;
constexpr int32_t DONATION_STEP = 10;
// The last preset stands for everything the governor has: boundedDonation cuts it to the savings,
// so with 3200 saved it selects 3200. It is drawn as a text, not as a number.
constexpr int32_t donation_presets[5] = {0, 500, 2000, 5000, 1000000};

// The request questions of text group 5.
constexpr int32_t POPUP_SEND_GOODS = 4;
constexpr int32_t POPUP_NOT_ENOUGH = 6;
constexpr int32_t POPUP_NO_LEGIONS = 8;
constexpr int32_t POPUP_NONE_IN_SERVICE = 10;
constexpr int32_t POPUP_SEND_TROOPS = 12;

// Layout numbers in this page are relative to the advisor's origin; atX and atY turn them into
// screen positions. The button tables stay relative, because the origin is passed along with them.
int32_t atX(int32_t x) { return advisor_origin_x + x; }
int32_t atY(int32_t y) { return advisor_origin_y + y; }

// Takes a font id and resolves it here, unlike advText, whose callers pass the result of txtFont.
// Drawing adds to text_advance, so callers zero it first and then place the next piece at the
// start plus text_advance.
void text(int32_t group, int32_t item, int32_t x, int32_t y, int32_t font) {
  txtDrawGame(group, item, atX(x), atY(y), txtFont(font), ADV_TEXT_COLOUR);
}
void centred(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font) {
  txtDrawGameCentered(group, item, atX(x), atY(y), width, txtFont(font), ADV_TEXT_COLOUR);
}
void wrapped(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font) {
  txtDrawGameWrapped(group, item, atX(x), atY(y), width, txtFont(font), ADV_TEXT_COLOUR);
}
void number(int32_t value, const char* suffix, int32_t x, int32_t y, int32_t font) {
  txtDrawNumber(value, '@', suffix, atX(x), atY(y), txtFont(font), ADV_TEXT_COLOUR);
}
// Uses the same text pair, group 8 item 4, as the chief advisor's months, so it suits month counts
// alone.
void count(int32_t value, int32_t x, int32_t y, int32_t font) {
  txtDrawCount(8, 4, value, atX(x), atY(y), txtFont(font), ADV_TEXT_COLOUR);
}
void border(int32_t x, int32_t y, int32_t width, int32_t height, int32_t highlighted) {
  uiDrawButtonBorder(atX(x), atY(y), width, height, highlighted);
}

int32_t clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }

// A request the page lists: announced, with a resource, waiting to be sent (as eventGetOpenRequest
// counts them, so that the rows and their buttons agree).
int requestListed(int32_t i) {
  const scenario& s = scenario_active;
  return s.request_resource[i] != 0 && s.request_visible[i] && s.request_state[i] <= REQUEST_OVERDUE;
}

int troopsThreatened() {
  // Once the city's own army is marching, battle_army_months is no longer zero and the row
  // disappears, although the enemy's months may still be running.
  const city_record& c = cityPlayed();
  return c.battle_enemy_months != 0 && c.battle_army_months == 0;
}

// The stock a request is measured against: the treasury for denarii, the weapons for troops
// (what sending them takes besides the people), else the warehouses' loads.
int32_t requestStock(int32_t resource) {
  const city_record& c = cityPlayed();
  if (resource == REQUEST_DENARII)
    return c.treasury;
  if (resource == REQUEST_TROOPS)
    return c.warehouse_stock[RESOURCE_WEAPONS];
  // A resource number outside the table counts as no stock, which keeps the index within the
  // warehouse array.
  return resource >= 1 && resource < RESOURCE_COUNT ? c.warehouse_stock[resource] : 0;
}

void drawTroopsRow() {
  const city_record& c = cityPlayed();
  gfxDrawImage(image_groups[GROUP_RESOURCES] + 13, atX(50), atY(106));
  text_advance = 0;
  text(TEXT_IMPERIAL, 72, 80, 102, FONT_NORMAL_CREAM);
  // A city number past the end of the table falls back to entry 0, so a name can be looked up even
  // then.
  const int32_t slot = c.battle_city < EMPIRE_CITY_COUNT ? c.battle_city : 0;
  txtDrawGame(21, empire_cities[slot].name_id, atX(80 + text_advance), atY(102), txtFont(FONT_NORMAL_CREAM),
              ADV_TEXT_COLOUR);
  // Three wordings by enemy strength: up to 45 reads item 73, 46 to 88 item 74, and 89 or more
  // item 75.
  const int32_t word = c.battle_enemy_strength < 46 ? 73 : c.battle_enemy_strength < 89 ? 74 : 75;
  text_advance = 0;
  text(TEXT_IMPERIAL, word, 80, 120, FONT_NORMAL_CREAM);
  const int32_t after = 80 + text_advance;
  count(c.battle_enemy_months, after, 120, FONT_NORMAL_CREAM);
}

void drawRequestRow(int32_t i, int32_t y0) {
  const scenario& s = scenario_active;
  const int32_t resource = s.request_resource[i], amount = s.request_amount[i];
  number(amount, " ", 40, y0 + 6, FONT_NORMAL_CREAM);
  gfxDrawImage(image_groups[GROUP_RESOURCES] + resource + storeResourceImageOffset(resource, 3), atX(110), atY(y0 + 4));
  text(TEXT_RESOURCES, resource, 150, y0 + 6, FONT_NORMAL_CREAM);
  count(s.request_months_left[i], 310, y0 + 6, FONT_NORMAL_CREAM);
  text(12, 2, 310 + text_advance, y0 + 6, FONT_NORMAL_CREAM);
  const int32_t stock = requestStock(resource);
  // Restarts the running width for the row's second line. It is not reset again below, so the
  // stock figure and its label both push the verdict to the right.
  text_advance = 0;
  number(stock, " ", 40, y0 + 24, FONT_NORMAL_CREAM);
  text(TEXT_IMPERIAL, resource == REQUEST_DENARII ? 44 : 43, 40 + text_advance, y0 + 24, FONT_NORMAL_CREAM);
  // Having exactly the amount asked for is enough: a stock of 20 against a request for 20 reads
  // item 47, and 19 reads item 48.
  text(TEXT_IMPERIAL, stock < amount ? 48 : 47, 40 + text_advance + 40, y0 + 24, FONT_NORMAL_CREAM);
}

// The position in the table matters: the drawing code compares hovered_button with the index plus
// one. Donation is therefore 1, salary 2, gift 3, and request row n is n + 4.
constexpr generic_button imperialButton(int32_t i) {
  switch (i) {
  case 0: return {320, 367, 570, 387, advImperialOpenDonation, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  case 1: return {70, 393, 570, 413, advImperialOpenSalary, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  case 2: return {320, 341, 570, 361, advImperialOpenGift, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  default: {
    // Row buttons carry their row number as the parameter, which advImperialRequest hands to
    // eventGetOpenRequest. Row 1 spans y 138 to 178, the same 40 pixels its border covers.
    const int32_t n = i - 3;
    return {38, static_cast<int16_t>(ROW_TOP + ROW_STEP * n), 598, static_cast<int16_t>(136 + ROW_STEP * n),
            advImperialRequest, uiNoAction, BUTTON_CLICK_PRESS, n, 0};
  }
  }
}

// Index 0 is the button that goes back, so rank k sits at index k + 1 and is hovered as k + 2. The
// parameter is the rank itself, used to index salary_by_rank.
constexpr generic_button salaryButton(int32_t i) {
  if (i == 0)
    return {240, 395, 400, 415, advBackToAdvisor, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  const int32_t k = i - 1;
  return {144, static_cast<int16_t>(85 + 20 * k), 432, static_cast<int16_t>(105 + 20 * k), advSalarySelect,
          uiNoAction, BUTTON_CLICK_PRESS, k, 0};
}

// The first two entries go back and confirm; the presets follow. Preset p is at index p + 2 and 80
// pixels to the right of the one before, so preset 4 spans x 448 to 512.
constexpr generic_button donationButton(int32_t i) {
  if (i == 0)
    return {336, 283, 496, 303, advBackToAdvisor, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  if (i == 1)
    return {144, 283, 304, 303, advDonationConfirm, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  const int32_t p = i - 2;
  return {static_cast<int16_t>(128 + 80 * p), 216, static_cast<int16_t>(192 + 80 * p), 236, advDonationPreset,
          uiNoAction, BUTTON_CLICK_PRESS, p, 0};
}

// Indexes 0 to 2 are the gift sizes from top to bottom. Their parameter is the size plus one,
// which advGiftSelect takes off again.
constexpr generic_button giftButton(int32_t i) {
  if (i == 3)
    return {128, 336, 368, 356, advGiftSend, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  if (i == 4)
    return {400, 336, 560, 356, advBackToAdvisor, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  return {208, static_cast<int16_t>(213 + 20 * i), 528, static_cast<int16_t>(233 + 20 * i), advGiftSelect,
          uiNoAction, BUTTON_CLICK_PRESS, i + 1, 0};
}

constexpr arrow_button donationArrow(int16_t x, uint16_t image, int32_t param) {
  return {x, 242, image, 24, advDonationArrow, 0, 0, ARROW_BUTTON_REPEAT, param, 0};
}

int32_t savings() { return cityPlayed().personal_savings; }

// The donation kept between 0 and the savings.
int32_t boundedDonation(int64_t amount) {
  // The upper limit is applied first and the floor of zero last, so negative savings give 0 and
  // not a negative donation. With 300 saved, a request for 500 gives 300.
  const int32_t most = savings();
  if (amount > most)
    amount = most;
  return amount < 0 ? 0 : static_cast<int32_t>(amount);
}

// Clamps the size to 0 to 2 so that the cost lookup stays inside the array.
int32_t giftCost(int32_t s) { return cityPlayed().gift_costs[s < 0 ? 0 : s > 2 ? 2 : s]; }

} // namespace

// Zero-based number of the request being confirmed. advImperialRequest sets it before the popup
// opens, and advRequestSendCallback reads it once the player has answered.
int32_t request_dialog_index;

const generic_button imperial_advisor_buttons[8] = {imperialButton(0), imperialButton(1), imperialButton(2),
                                                    imperialButton(3), imperialButton(4), imperialButton(5),
                                                    imperialButton(6), imperialButton(7)};
static_assert(std::size(imperial_advisor_buttons) == 8);

const generic_button salary_buttons[12] = {salaryButton(0), salaryButton(1), salaryButton(2),  salaryButton(3),
                                           salaryButton(4), salaryButton(5), salaryButton(6),  salaryButton(7),
                                           salaryButton(8), salaryButton(9), salaryButton(10), salaryButton(11)};
static_assert(std::size(salary_buttons) == 12);

const generic_button donation_buttons[7] = {donationButton(0), donationButton(1), donationButton(2), donationButton(3),
                                            donationButton(4), donationButton(5), donationButton(6)};
static_assert(std::size(donation_buttons) == 7);

const generic_button gift_buttons[5] = {giftButton(0), giftButton(1), giftButton(2), giftButton(3), giftButton(4)};
static_assert(std::size(gift_buttons) == 5);

// The parameter 1 means lower and 0 means raise, the same convention as the tax arrows.
arrow_button donation_arrows[2] = {donationArrow(240, IMAGE_ARROW_LOWER, 1), donationArrow(264, IMAGE_ARROW_RAISE, 0)};

// ============================================================================
// The page
// ============================================================================

void advDrawImperial() {
  cityCalcGiftSizes();
  advBeginPage(ADVISOR_IMPERIAL, 0);
  const city_record& c = cityPlayed();
  txtDraw(settings.player_name, atX(60), atY(12), txtFont(FONT_LARGE_TIGHT), ADV_TEXT_COLOUR);
  text_advance = 0;
  text(TEXT_IMPERIAL, 0, 60, 44, FONT_SMALL_PLAIN);
  number(c.rating_favour, " ", 60 + text_advance, 44, FONT_SMALL_PLAIN);
  // Only the text lookup is clamped; the figure drawn above is the rating as stored. Five points
  // share an item: favour 57 gives 57 / 5 + 22 = 33, and 100 gives the last one, 42.
  const int32_t favour = c.rating_favour < 0 ? 0 : c.rating_favour > 100 ? 100 : c.rating_favour;
  wrapped(TEXT_IMPERIAL, favour / 5 + 22, 60, 60, 544, FONT_SMALL_PLAIN);

  uiDrawInnerPanel(atX(32), atY(90), 36, 14);
  int32_t row = 0;
  // The troops row always takes the top slot and pushes the goods requests down by one. The row
  // buttons are fixed in place, so eventGetOpenRequest has to number the rows in this same order.
  if (troopsThreatened()) {
    border(38, ROW_TOP, 560, 40, 0);
    drawTroopsRow();
    row = 1;
  }
  // Stops after five rows, since 42 * 5 is no longer below 210. With the troops row shown, four
  // requests fit.
  for (int32_t i = 0; i < SCN_REQUESTS && ROW_STEP * row < 210; i++) {
    if (!requestListed(i))
      continue;
    const int32_t y0 = ROW_TOP + ROW_STEP * row;
    border(38, y0, 560, 40, 0);
    drawRequestRow(i, y0);
    row++;
  }
  // Neither a threatened battle nor a listed request was found, so a sentence fills the empty
  // panel.
  if (row == 0)
    wrapped(TEXT_IMPERIAL, 21, 64, 160, 512, FONT_NORMAL_CREAM);
}

void advDrawImperialButtons() {
  const city_record& c = cityPlayed();
  uiDrawInnerPanel(atX(64), atY(324), 32, 6);
  // The rank picks a text item, so it is held within the known ranks before the lookup.
  const int32_t rank = c.rank < 0 ? 0 : c.rank > SCN_RANK_MAX ? SCN_RANK_MAX : c.rank;
  text(TEXT_RANKS, rank, 72, 338, FONT_LARGE_TALL);
  text_advance = 0;
  text(TEXT_IMPERIAL, 1, 72, 372, FONT_NORMAL_CREAM);
  number(c.personal_savings, " Dn", 72 + text_advance + 8, 372, FONT_NORMAL_CREAM);

  border(320, 367, 250, 20, hovered_button == 1);
  centred(TEXT_IMPERIAL, 2, 320, 372, 250, FONT_NORMAL_CREAM);
  border(70, 393, 500, 20, hovered_button == 2);
  const int32_t salary_rank = c.salary_rank < 0 ? 0 : c.salary_rank > SCN_RANK_MAX ? SCN_RANK_MAX : c.salary_rank;
  // One reset serves the whole line: rank text, amount and closing words each start where the
  // running width has got to.
  text_advance = 0;
  text(TEXT_IMPERIAL, salary_rank + 4, 120, 398, FONT_NORMAL_CREAM);
  number(c.salary_amount, " ", 120 + text_advance, 398, FONT_NORMAL_CREAM);
  text(TEXT_IMPERIAL, 3, 120 + text_advance, 398, FONT_NORMAL_CREAM);
  border(320, 341, 250, 20, hovered_button == 3);
  centred(TEXT_IMPERIAL, 49, 320, 346, 250, FONT_NORMAL_CREAM);
  // Redraws the borders of rows that have something to answer, this time with their hover state.
  // Empty rows get no border, although their buttons are still in the table.
  for (int32_t n = 0; n < ROWS; n++)
    if (eventGetOpenRequest(n) != 0)
      border(38, ROW_TOP + ROW_STEP * n, 560, 40, hovered_button == n + 4);
}

int32_t advImperialMouse() {
  // Stored before the buttons are handled, because the drawing functions read hovered_button to
  // decide which border or line to highlight.
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, imperial_advisor_buttons, 8);
  return uiHandleButtons(advisor_origin_x, advisor_origin_y, imperial_advisor_buttons, 8);
}

void advImperialRequest() {
  // The result packs two things: zero for an empty row, negative values for the troops and
  // shortage cases, and positive values for a request that can be sent, as its index plus one.
  const int32_t v = eventGetOpenRequest(button_param1);
  switch (v) {
  case 0: return;
  case -4: uiOpenPopup(POPUP_NO_LEGIONS, nullptr, 0); return;
  case -3: uiOpenPopup(POPUP_NONE_IN_SERVICE, nullptr, 0); return;
  // This popup and the goods one below ask a question and so bring a callback. The others merely
  // inform and pass nullptr.
  case -2: uiOpenPopup(POPUP_SEND_TROOPS, advRequestTroopsCallback, 2); return;
  case -1: uiOpenPopup(POPUP_NOT_ENOUGH, nullptr, 0); return;
  default:
    // Takes off the one added by the encoding: a result of 3 means request 2.
    request_dialog_index = v - 1;
    uiOpenPopup(POPUP_SEND_GOODS, advRequestSendCallback, 2);
    full_redraw = 1;
    return;
  }
}

void advRequestTroopsCallback() {
  // Anything but a result of 1 leaves the legions where they are and the player on the advisor's
  // page.
  if (popup_result != 1)
    return;
  formLegionsDepartForBattle();
  uiOpenEmpireMap();
  // Names the empire map as the window to return to after the popup, so the player ends up there
  // and not back at the advisor.
  popup_return_window = WINDOW_EMPIRE;
}

void advRequestSendCallback() {
  if (popup_result != 1)
    return;
  eventDispatchRequest(request_dialog_index);
}

// ============================================================================
// The salary dialog (window 44)
// ============================================================================

void advImperialOpenSalary() {
  // Opening a dialog just switches the window number and asks for a full redraw; the drawing and
  // mouse functions of that window then take over.
  window_id = WINDOW_SALARY;
  full_redraw = 1;
}

void advDrawSalaryBackground() {
  // The frame goes first because the dialog's panel is painted over it.
  advDrawFrame();
  advDrawSalaryDialog();
}

void advDrawSalaryDialog() {
  const city_record& c = cityPlayed();
  uiDrawPanel(atX(128), atY(32), 24, 25);
  gfxDrawImage(image_groups[GROUP_RESOURCES] + 16, atX(144), atY(48));
  centred(TEXT_IMPERIAL, 15, 144, 48, 368, FONT_LARGE_TIGHT);
  uiDrawInnerPanel(atX(144), atY(80), 22, 15);
  // SCN_RANK_MAX is itself a rank, hence the inclusive bound. The text starts at 90 + 20 * k, five
  // pixels below the top of that rank's button.
  for (int32_t k = 0; k <= SCN_RANK_MAX; k++) {
    const int32_t font = hovered_button == k + 2 ? FONT_NORMAL_RED : FONT_NORMAL_CREAM;
    text_advance = 0;
    text(TEXT_IMPERIAL, k + 4, 176, 90 + 20 * k, font);
    number(salary_by_rank[k], " Dn", 176 + text_advance, 90 + 20 * k, font);
  }
  // The notice for a governor who stays on comes first, since advSalarySelect then refuses any
  // change. After that, a salary above the actual rank gets item 71.
  const int32_t advice = c.keep_governing_months > 0 ? 77 : c.salary_rank > c.rank ? 71 : 76;
  wrapped(TEXT_IMPERIAL, advice, 152, 336, 336, FONT_SMALL_PLAIN);
  border(240, 395, 160, 20, hovered_button == 1);
  centred(13, 4, 176, 400, 288, FONT_SMALL_PLAIN);
}

void advHandleSalaryDialog() {
  // Leaving by the right button ends the handling at once, so no button of the closed dialog can
  // react to the same input.
  if (uiLeaveOnRightRelease(WINDOW_ADVISORS))
    return;
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, salary_buttons, 12);
  uiHandleButtons(advisor_origin_x, advisor_origin_y, salary_buttons, 12);
}

void advSalarySelect() {
  city_record& c = cityPlayed();
  const int32_t k = button_param1;
  // While keep_governing_months runs, a click changes nothing and the dialog stays open. The range
  // check protects the salary table from a stray parameter.
  if (c.keep_governing_months > 0 || k < 0 || k > SCN_RANK_MAX)
    return;
  // Rank and amount describe the same choice and are written together, before finCopySalary and
  // cityFavourReason run, so that both calls find the new values.
  c.salary_rank = k;
  c.salary_amount = salary_by_rank[k];
  finCopySalary();
  cityFavourReason();
  advBackToAdvisor();
}

// ============================================================================
// The donation dialog (window 45)
// ============================================================================

void advImperialOpenDonation() {
  window_id = WINDOW_DONATION;
  city_record& c = cityPlayed();
  // The amount last chosen is kept between visits, so it is trimmed here in case the savings have
  // shrunk since.
  if (c.donation_amount > c.personal_savings)
    c.donation_amount = c.personal_savings;
  full_redraw = 1;
}

void advDrawDonationBackground() {
  advDrawFrame();
  advDrawDonationDialog();
}

void advDrawDonationDialog() {
  uiDrawPanel(atX(64), atY(160), 32, 10);
  gfxDrawImage(image_groups[GROUP_RESOURCES] + 16, atX(96), atY(176));
  centred(TEXT_IMPERIAL, 16, 80, 176, 496, FONT_LARGE_TIGHT);
  uiDrawInnerPanel(atX(112), atY(208), 26, 4);
  const int32_t font = txtFont(FONT_NORMAL_CREAM);
  // Four presets are drawn as numbers. The fifth is left to the text below, because its stored
  // value is just a ceiling.
  for (int32_t p = 0; p < 4; p++)
    txtDrawNumberCentered(donation_presets[p], '@', "", atX(124 + 80 * p), atY(221), 64, font, ADV_TEXT_COLOUR);
  centred(TEXT_IMPERIAL, 19, 444, 221, 64, FONT_NORMAL_CREAM);
  text(TEXT_IMPERIAL, 17, 128, 248, FONT_NORMAL_CREAM);
  number(cityPlayed().donation_amount, "", 316, 248, FONT_NORMAL_CREAM);
  centred(TEXT_IMPERIAL, 18, 144, 288, 160, FONT_SMALL_PLAIN);
  centred(13, 4, 336, 288, 160, FONT_SMALL_PLAIN);
}

void advDrawDonationButtons() {
  // Presets start at hover number 3, since the back and confirm buttons hold 1 and 2.
  for (int32_t p = 0; p < 5; p++)
    border(128 + 80 * p, 216, 64, 20, hovered_button == p + 3);
  border(336, 283, 160, 20, hovered_button == 1);
  border(144, 283, 160, 20, hovered_button == 2);
  uiDrawArrowButtons(advisor_origin_x, advisor_origin_y, donation_arrows, 2);
}

void advHandleDonationDialog() {
  if (uiLeaveOnRightRelease(WINDOW_ADVISORS))
    return;
  const int32_t x = advisor_origin_x, y = advisor_origin_y;
  hovered_button = uiFindButton(x, y, donation_buttons, 7);
  // A click taken by an ordinary button ends the handling, so the arrows are not tried after the
  // dialog may already have closed.
  if (uiHandleButtons(x, y, donation_buttons, 7))
    return;
  uiFindArrowButton(x, y, donation_arrows, 2, 10);
  uiHandleArrowButtons(x, y, donation_arrows, 2);
}

void advDonationPreset() {
  const int32_t p = button_param1;
  if (p < 0 || p >= static_cast<int32_t>(std::size(donation_presets)))
    return;
  // A preset replaces the amount and does not add to it; the first preset, 0, therefore clears it.
  cityPlayed().donation_amount = boundedDonation(donation_presets[p]);
  full_redraw = 1;
}

void advDonationArrow() {
  city_record& c = cityPlayed();
  // The sum is made in 64 bits and then bounded, so the last step may be shorter than ten: with
  // 1234 saved, raising 1230 gives 1234.
  c.donation_amount =
      boundedDonation(static_cast<int64_t>(c.donation_amount) + (button_param1 == 1 ? -DONATION_STEP : DONATION_STEP));
  full_redraw = 1;
}

void advDonationConfirm() {
  city_record& c = cityPlayed();
  // The savings may have fallen since the amount was chosen: never more than they hold.
  const int32_t amount = boundedDonation(c.donation_amount);
  // The same bounded amount is added to the treasury and to this year's donations and taken from
  // the savings, so no money appears or is lost. Donating 500 out of 800 leaves 300.
  c.treasury = clamp32(static_cast<int64_t>(c.treasury) + amount);
  c.ledger_donations_this_year = clamp32(static_cast<int64_t>(c.ledger_donations_this_year) + amount);
  c.personal_savings -= amount;
  // Runs after the donations entry has changed, because the ledger's totals have to include it.
  // The chosen amount is not cleared; the next opening trims it to what is left.
  finUpdateTotals();
  finEstimateTribute();
  advBackToAdvisor();
}

// ============================================================================
// The gift dialog (window 46)
// ============================================================================

void advImperialOpenGift() {
  window_id = WINDOW_GIFT;
  city_record& c = cityPlayed();
  // The two tests run from large to small, so one visit can step down twice: a chosen size 2 that
  // can pay for neither 2 nor 1 ends at 0. Size 0 stays chosen even when it costs too much, and
  // advGiftSend checks for that.
  if (c.gift_size_chosen == 2 && c.personal_savings < c.gift_costs[2])
    c.gift_size_chosen = 1;
  if (c.gift_size_chosen == 1 && c.personal_savings < c.gift_costs[1])
    c.gift_size_chosen = 0;
  full_redraw = 1;
}

void advDrawGiftBackground() {
  advDrawFrame();
  advDrawGiftDialog();
}

void advDrawGiftDialog() {
  uiDrawPanel(atX(96), atY(144), 30, 15);
  gfxDrawImage(image_groups[GROUP_RESOURCES] + 16, atX(128), atY(160));
  centred(TEXT_IMPERIAL, 69, 128, 160, 432, FONT_LARGE_TIGHT);
  uiDrawInnerPanel(atX(112), atY(208), 28, 5);
  text_advance = 0;
  text(TEXT_IMPERIAL, 50, 144, 304, FONT_SMALL_PLAIN);
  const int32_t after = 144 + text_advance;
  count(cityPlayed().gift_months_since, after, 304, FONT_SMALL_PLAIN);
  centred(13, 4, 400, 341, 160, FONT_SMALL_PLAIN);
}

void advDrawGiftOptions() {
  const city_record& c = cityPlayed();
  // The lines change font with the hover: the inner panel under them is drawn again first.
  uiDrawInnerPanel(atX(112), atY(208), 28, 5);
  // If even the smallest gift is too dear, a sentence replaces the list and the send button gets
  // no border, matching advGiftSend, which then does nothing.
  if (c.personal_savings < c.gift_costs[0]) {
    wrapped(TEXT_IMPERIAL, 70, 160, 224, 352, FONT_NORMAL_CREAM);
  } else {
    for (int32_t s = 0; s < 3; s++) {
      // A size that costs too much is left out, but its slot stays blank. The others keep their
      // places at 218, 238 and 258, in line with their fixed buttons.
      if (c.personal_savings < c.gift_costs[s])
        continue;
      const int32_t y = 218 + 20 * s;
      const int32_t font = hovered_button == s + 1 ? FONT_NORMAL_RED : FONT_NORMAL_CREAM;
      text(TEXT_IMPERIAL, 63 + s, 128, y, FONT_NORMAL_CREAM);
      // Each size has four kinds of gift in consecutive items, so the kind is held to 0 to 3 to
      // stay within its own size. Size 2, kind 3 gives 51 + 8 + 3 = 62, just before the size
      // labels at 63.
      const int32_t kind = c.gift_kinds[s] < 0 ? 0 : c.gift_kinds[s] > 3 ? 3 : c.gift_kinds[s];
      text_advance = 0;
      text(TEXT_IMPERIAL, 51 + 4 * s + kind, 224, y, font);
      number(c.gift_costs[s], "Dn", 224 + text_advance, y, font);
    }
    // The send button's caption follows the chosen size, items 66 to 68.
    const int32_t chosen = c.gift_size_chosen < 0 ? 0 : c.gift_size_chosen > 2 ? 2 : c.gift_size_chosen;
    border(128, 336, 240, 20, hovered_button == 4);
    centred(TEXT_IMPERIAL, 66 + chosen, 128, 341, 240, FONT_SMALL_PLAIN);
  }
  border(400, 336, 160, 20, hovered_button == 5);
}

void advHandleGiftDialog() {
  if (uiLeaveOnRightRelease(WINDOW_ADVISORS))
    return;
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, gift_buttons, 5);
  uiHandleButtons(advisor_origin_x, advisor_origin_y, gift_buttons, 5);
}

void advGiftSelect() {
  const int32_t s = button_param1 - 1;
  // The buttons of sizes too dear to be listed still react to clicks, so the cost is checked again
  // before the choice is stored.
  if (s < 0 || s > 2 || savings() < cityPlayed().gift_costs[s])
    return;
  cityPlayed().gift_size_chosen = s;
  full_redraw = 1;
}

void advGiftSend() {
  // Uses the same test as advDrawGiftOptions: when the smallest gift cannot be paid for, the click
  // is ignored and the dialog stays open.
  if (savings() < giftCost(0))
    return;
  citySendGift();
  advBackToAdvisor();
}
