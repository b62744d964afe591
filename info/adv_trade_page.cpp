// adv_trade_page.cpp: the trade advisor: the page of the goods the city can obtain with their
// stock and settings, the resource dialog (trade status, loads kept back, industry, stockpile),
// the price list, and the notice of a trade route just opened.
#include <cstdint>
#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/txt.h"
#include "info/adv_local.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/emp.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "ui/help.h"
#include "ui/ui_empire.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

namespace {

// Draws the trade page and its dialogs and turns button presses into changes of the city's trade
// settings. advDrawTrade builds the resource list that the rows and their mouse code then read, so
// it has to run first. Pressing a row stores that row's resource in trade_dialog_resource, and the
// dialog's drawing and handlers all fetch it through dialogResource. The handlers write straight
// into the city record, which the next drawing reads back. Positions are relative to the shared
// advisor origin, except that the route notice sets that origin itself and places its buttons by
// the screen offset.
constexpr int32_t TEXT_TRADE = 54;
constexpr int32_t TEXT_RESOURCES = 23;
constexpr int32_t TEXT_ROUTE_OPENED = 142;
constexpr int32_t GROUP_RESOURCES = 129;
constexpr int32_t GROUP_HELP = 134;
constexpr int32_t GROUP_ADVISOR_BUTTON = 199;
constexpr int32_t IMAGE_ARROW_LOWER = 17; // the arrows' pictures (their pressed ones + 1)
constexpr int32_t IMAGE_ARROW_RAISE = 15;
constexpr int32_t HELP_RESOURCE = 46;
constexpr int32_t ALLOWED_WHARF_ENTRY = 37; // the allowed-buildings entry of shipyards and wharves
// Upper bound that advTradeExportArrow puts on export_over; the lower bound is 0.
constexpr int32_t EXPORT_KEPT_MAX = 100;
constexpr int32_t ROW_TOP = 54;             // the first row's top; rows are 22 pixels apart
constexpr int32_t ROW_STEP = 22;

// Drawing adds the advisor origin through these two, while the button tables stay relative and get
// the origin passed with them. A picture and its button must therefore use the same relative
// numbers.
int32_t atX(int32_t x) { return advisor_origin_x + x; }
int32_t atY(int32_t y) { return advisor_origin_y + y; }

void text(int32_t group, int32_t item, int32_t x, int32_t y, int32_t font) {
  txtDrawGame(group, item, atX(x), atY(y), txtFont(font), ADV_TEXT_COLOUR);
}
void centred(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font) {
  txtDrawGameCentered(group, item, atX(x), atY(y), width, txtFont(font), ADV_TEXT_COLOUR);
}
void border(int32_t x, int32_t y, int32_t width, int32_t height, int32_t highlighted) {
  uiDrawButtonBorder(atX(x), atY(y), width, height, highlighted);
}

void resourcePicture(int32_t r, int32_t x, int32_t y) {
  gfxDrawImage(image_groups[GROUP_RESOURCES] + r + storeResourceImageOffset(r, 3), atX(x), atY(y));
}

// Returns 0 when no valid resource is chosen. Callers test for 0 before they index the city's
// arrays, so a stale or bad value draws nothing and changes nothing.
int32_t dialogResource() {
  const int32_t r = trade_dialog_resource;
  return r >= 1 && r < RESOURCE_COUNT ? r : 0;
}

int wharfAllowed() { return scenario_active.allowed_buildings[ALLOWED_WHARF_ENTRY] != 0; }

// Entries 0 and 1 are the two buttons under the list, the rest are rows. Row k = i - 2 travels in
// the first parameter, so entry 4 is row 2, spans y 100 to 120 and hands 2 to
// advTradeOpenResource.
constexpr generic_button tradeButton(int32_t i) {
  if (i == 0)
    return {400, 398, 600, 421, advTradeOpenPrices, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  if (i == 1)
    return {100, 398, 300, 421, advTradeOpenEmpire, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  const int32_t k = i - 2;
  return {80, static_cast<int16_t>(56 + ROW_STEP * k), 560, static_cast<int16_t>(76 + ROW_STEP * k),
          advTradeOpenResource, uiNoAction, BUTTON_CLICK_PRESS, k, 0};
}

// Builds a square button that starts enabled, with both countdowns at zero and no action on the
// right button.
constexpr image_button imageButton(int16_t x, int16_t y, int16_t side, uint16_t group, uint16_t offset,
                                   ui_handler handler, int32_t param) {
  return {.x = x, .y = y, .width = side, .height = side, .type = IMAGE_BUTTON_CLICK, .image_group = group,
          .image_offset = offset, .on_left = handler, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
          .hover_countdown = 0, .param1 = param, .param2 = 0};
}

constexpr arrow_button arrow(int16_t x, int16_t y, uint16_t image, int32_t param) {
  return {x, y, image, 24, advTradeExportArrow, 0, 0, ARROW_BUTTON_REPEAT, param, 0};
}

} // namespace

// Set from the list by advTradeOpenResource and kept while the dialog is open. Read it through
// dialogResource, which checks the range.
int32_t trade_dialog_resource;

// The two fixed buttons come first so that advTradeMouse can pass a smaller count and drop the
// unused rows from the end. Seventeen entries make room for 15 rows.
const generic_button trade_advisor_buttons[TRADE_ADVISOR_BUTTONS] = {
    tradeButton(0),  tradeButton(1),  tradeButton(2),  tradeButton(3),  tradeButton(4),  tradeButton(5),
    tradeButton(6),  tradeButton(7),  tradeButton(8),  tradeButton(9),  tradeButton(10), tradeButton(11),
    tradeButton(12), tradeButton(13), tradeButton(14), tradeButton(15), tradeButton(16),
};
static_assert(std::size(trade_advisor_buttons) == TRADE_ADVISOR_BUTTONS);

image_button trade_resource_buttons[2] = {
    imageButton(58, 332, 27, GROUP_HELP, 0, advResourceHelp, 0),
    imageButton(558, 335, 24, GROUP_HELP, 4, advBackToAdvisor, 0),
};
// Both arrows lie inside the rectangle of trade_status_button, so the mouse code has to offer them
// the click first. Parameter 1 lowers the amount kept, 0 raises it.
arrow_button trade_export_arrows[2] = {
    arrow(314, 215, IMAGE_ARROW_LOWER, 1),
    arrow(338, 215, IMAGE_ARROW_RAISE, 0),
};
const generic_button trade_industry_button[1] = {
    {98, 250, 530, 280, advTradeToggleIndustry, uiNoAction, BUTTON_CLICK_PRESS, 0, 0},
};
const generic_button trade_status_button[1] = {
    {98, 212, 530, 242, advTradeCycleStatus, uiNoAction, BUTTON_CLICK_PRESS, 0, 0},
};
const generic_button trade_stockpile_button[1] = {
    {98, 288, 530, 338, advTradeToggleStockpile, uiNoAction, BUTTON_CLICK_PRESS, 0, 0},
};
image_button trade_route_buttons[2] = {
    imageButton(92, 248, 28, GROUP_ADVISOR_BUTTON, 12, advOpen, ADVISOR_TRADE),
    imageButton(522, 252, 24, GROUP_HELP, 4, uiBackToEmpire, 0),
};

// ============================================================================
// The page
// ============================================================================

void advDrawTrade() {
  // Refreshes trade_resource_list and trade_resource_count before the rows and the mouse code use
  // them.
  advBuildResourceLists();
  advBeginPage(ADVISOR_TRADE, 1);
  text(TEXT_TRADE, 1, 400, 38, FONT_SMALL_PLAIN);
}

void advDrawTradeRows() {
  const city_record& c = cityPlayed();
  uiDrawInnerPanel(atX(32), atY(52), 36, 21);
  // Clamped to 15, the number of row buttons in the table, so a longer list can't draw rows that
  // nothing answers. A negative count draws no rows.
  const int32_t count = trade_resource_count < 0 ? 0 : trade_resource_count > 15 ? 15 : trade_resource_count;
  const int32_t font = txtFont(FONT_NORMAL_CREAM);
  for (int32_t k = 0; k < count; k++) {
    const int32_t r = trade_resource_list[k];
    // A bad entry leaves its row empty instead of pulling the later ones up, because y follows
    // from k. Rows thus stay aligned with their buttons.
    if (r < 1 || r >= RESOURCE_COUNT)
      continue;
    const int32_t y = ROW_TOP + ROW_STEP * k;
    resourcePicture(r, 48, y);
    resourcePicture(r, 568, y);
    // Hover numbers count from 1 with 0 for none, and two fixed buttons precede the rows, so row 0
    // is button 3.
    if (hovered_button == k + 3)
      border(80, y, 480, 24, 1);
    txtDrawGame(TEXT_RESOURCES, r, atX(88), atY(y + 7), font, ADV_TEXT_COLOUR);
    txtDrawNumberCentered(c.warehouse_stock[r], '@', "", atX(180), atY(y + 7), 100, font, ADV_TEXT_COLOUR);
    if (c.industry_mothballed[r] == 1)
      txtDrawGame(18, 5, atX(300), atY(y + 7), font, ADV_TEXT_COLOUR);
    // Stockpiling takes precedence over the trade status in this column: a good that is both
    // imported and stockpiled shows only the stockpile text. With neither stockpiling, import nor
    // export the column stays blank.
    if (c.resource_stockpiled[r])
      txtDrawGame(TEXT_TRADE, 3, atX(380), atY(y + 7), font, ADV_TEXT_COLOUR);
    else if (c.trade_status[r] == TRADE_STATUS_IMPORT)
      txtDrawGame(TEXT_TRADE, 5, atX(380), atY(y + 7), font, ADV_TEXT_COLOUR);
    else if (c.trade_status[r] == TRADE_STATUS_EXPORT)
      txtDrawGame(TEXT_TRADE, 6, atX(380), atY(y + 7), font, ADV_TEXT_COLOUR);
    if (c.trade_status[r] == TRADE_STATUS_EXPORT)
      txtDrawNumber(c.export_over[r], '@', "", atX(500), atY(y + 7), font, ADV_TEXT_COLOUR);
  }
  border(398, 396, 200, 24, hovered_button == 1);
  centred(TEXT_TRADE, 2, 400, 402, 200, FONT_SMALL_PLAIN);
  border(98, 396, 200, 24, hovered_button == 2);
  centred(TEXT_TRADE, 30, 100, 402, 200, FONT_SMALL_PLAIN);
}

int32_t advTradeMouse() {
  // Only rows that are filled take part, so a click below the last one finds no button. With 5
  // resources the count is 7: the two fixed buttons and five rows.
  const int32_t count = 2 + (trade_resource_count < 0 ? 0 : trade_resource_count > 15 ? 15 : trade_resource_count);
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, trade_advisor_buttons, count);
  return uiHandleButtons(advisor_origin_x, advisor_origin_y, trade_advisor_buttons, count);
}

void advTradeOpenResource() {
  const int32_t k = button_param1;
  // The row number is checked against the current list as well as the 15 rows, since it is about
  // to index that list.
  if (k < 0 || k >= trade_resource_count || k >= 15)
    return;
  trade_dialog_resource = trade_resource_list[k];
  window_id = WINDOW_TRADE_RESOURCE;
  full_redraw = 1;
}

void advTradeOpenPrices() {
  window_id = WINDOW_TRADE_PRICES;
  full_redraw = 1;
}

void advTradeOpenEmpire() {
  uiOpenEmpireMap();
  full_redraw = 1;
}

// ============================================================================
// The resource dialog (window 40)
// ============================================================================

// The industry line: what the city's producers of the resource do.
static void drawIndustryLine(int32_t r) {
  const int32_t total = industry_total[r], active = industry_active[r];
  const int32_t x = 98, y = 172, font = txtFont(FONT_SMALL_PLAIN);
  // A good the city can't obtain gets a text saying so and no producer counts. Meat is the
  // exception when wharves are allowed: the line is then left blank.
  if (!tradeCanObtain(r)) {
    if (!(r == RESOURCE_MEAT && wharfAllowed()))
      text(TEXT_TRADE, 25, x, y, FONT_SMALL_PLAIN);
    return;
  }
  if (total < 1) {
    text(TEXT_TRADE, 7, x, y, FONT_SMALL_PLAIN);
    return;
  }
  // The pieces below are all placed at x + text_advance with x unchanged, so the advance has to
  // start from zero and grow with each piece drawn.
  text_advance = 0;
  // Tested before the active count, so a mothballed industry reports all its buildings however
  // many are active.
  if (cityPlayed().industry_mothballed[r]) {
    txtDrawNumber(total, '@', "", atX(x), atY(y), font, ADV_TEXT_COLOUR);
    text(TEXT_TRADE, total == 1 ? 10 : 11, x + text_advance, y, FONT_SMALL_PLAIN);
  } else if (active == total) {
    txtDrawNumber(total, '@', "", atX(x), atY(y), font, ADV_TEXT_COLOUR);
    text(TEXT_TRADE, total == 1 ? 8 : 9, x + text_advance, y, FONT_SMALL_PLAIN);
  } else {
    // Some producers work and some don't, so both numbers appear: with 5 buildings of which 3 are
    // active, the line gives 3 and then 2.
    txtDrawNumber(active, '@', "", atX(x), atY(y), font, ADV_TEXT_COLOUR);
    text(TEXT_TRADE, 12, x + text_advance, y, FONT_SMALL_PLAIN);
    txtDrawNumber(total - active, '@', "", atX(x + text_advance), atY(y), font, ADV_TEXT_COLOUR);
    text(TEXT_TRADE, active == 1 ? 13 : 14, x + text_advance, y, FONT_SMALL_PLAIN);
  }
}

void advDrawResourceDialog(int32_t background) {
  (void)background; // the dialog is drawn whole in the background and in every frame
  const int32_t r = dialogResource();
  if (!r)
    return;
  const city_record& c = cityPlayed();
  const int32_t small = txtFont(FONT_SMALL_PLAIN);
  uiDrawPanel(atX(48), atY(128), 34, 15);
  resourcePicture(r, 58, 136);
  text(TEXT_RESOURCES, r, 92, 137, FONT_LARGE_TIGHT);
  drawIndustryLine(r);
  txtDrawCount(8, 10, c.warehouse_stock[r], atX(98), atY(192), small, ADV_TEXT_COLOUR);
  text(TEXT_TRADE, 15, 98 + text_advance, 192, FONT_SMALL_PLAIN);

  // With no open trade city selling or buying the good there is no status to choose, so a plain
  // text takes the place of the button.
  if (!tradeOpenCitySells(r) && !tradeOpenCityBuys(r)) {
    text(TEXT_TRADE, 24, 98, 212, FONT_SMALL_PLAIN);
  } else {
    // The frame repeats the rectangle of trade_status_button: 98 + 432 = 530 and 212 + 30 = 242.
    // Move both together.
    border(98, 212, 432, 30, hovered_button2 != 0);
    const int32_t status = c.trade_status[r];
    // The export label is centred in 200 pixels instead of 400, which leaves room for the arrows
    // from x 314 and the amount kept at 386.
    if (status == TRADE_STATUS_EXPORT) {
      centred(TEXT_TRADE, 20, 114, 221, 200, FONT_SMALL_PLAIN);
      txtDrawCount(8, 10, c.export_over[r], atX(386), atY(221), small, ADV_TEXT_COLOUR);
    } else {
      centred(TEXT_TRADE, status == TRADE_STATUS_IMPORT ? 19 : 18, 114, 221, 400, FONT_SMALL_PLAIN);
    }
  }
  // Same condition as in advTradeToggleIndustry: without a building of this industry the button is
  // not drawn and a click on its place does nothing.
  if (industry_total[r] > 0) {
    border(98, 250, 432, 30, hovered_button != 0);
    centred(TEXT_TRADE, c.industry_mothballed[r] ? 17 : 16, 114, 259, 400, FONT_SMALL_PLAIN);
  }
  border(98, 288, 432, 50, hovered_button3 != 0);
  const int stockpiled = c.resource_stockpiled[r] != 0;
  centred(TEXT_TRADE, stockpiled ? 26 : 28, 114, 296, 400, FONT_SMALL_PLAIN);
  centred(TEXT_TRADE, stockpiled ? 27 : 29, 114, 316, 400, FONT_SMALL_TOOLTIP);
}

// Governs both the drawing and the mouse handling of the arrows, so they answer only while they
// show.
static int exporting() {
  const int32_t r = dialogResource();
  return r && cityPlayed().trade_status[r] == TRADE_STATUS_EXPORT;
}

// Draws from back to front: the frame, the page with its rows, then the dialog over them.
void advDrawTradeResourceBackground() {
  advDrawFrame();
  advDrawTrade();
  advDrawTradeRows();
  advDrawResourceDialog(1);
}

void advDrawTradeResourceButtons() {
  // Redrawing the dialog here makes hover frames and changed settings appear without a full
  // redraw. It must come before the buttons, which its panel would otherwise cover.
  advDrawResourceDialog(0);
  uiDrawImageButtons(advisor_origin_x, advisor_origin_y, trade_resource_buttons, 2);
  if (exporting())
    uiDrawArrowButtons(advisor_origin_x, advisor_origin_y, trade_export_arrows, 2);
}

void advHandleTradeResource() {
  // Cleared first because each return below skips the later searches; without this an old hover
  // frame would stay lit.
  hovered_button = hovered_button2 = hovered_button3 = 0;
  if (uiLeaveOnRightRelease(WINDOW_ADVISORS))
    return;
  const int32_t x = advisor_origin_x, y = advisor_origin_y;
  uiFindImageButton(x, y, trade_resource_buttons, 2, 10);
  if (uiHandleImageButtons(x, y, trade_resource_buttons, 2))
    return;
  // Comes before the status button, whose area surrounds the arrows. In the other order a press on
  // an arrow would also reach the status button and change the trade status.
  if (exporting()) {
    uiFindArrowButton(x, y, trade_export_arrows, 2, 10);
    if (uiHandleArrowButtons(x, y, trade_export_arrows, 2))
      return;
  }
  // Each of the three tables holds a single button, so each has its own hover variable and the
  // dialog tests it only against zero.
  hovered_button = uiFindButton(x, y, trade_industry_button, 1);
  if (uiHandleButtons(x, y, trade_industry_button, 1))
    return;
  hovered_button2 = uiFindButton(x, y, trade_status_button, 1);
  if (uiHandleButtons(x, y, trade_status_button, 1))
    return;
  hovered_button3 = uiFindButton(x, y, trade_stockpile_button, 1);
  uiHandleButtons(x, y, trade_stockpile_button, 1);
}

void advResourceHelp() { helpOpenTopic(HELP_RESOURCE, 0); }

// Steps from none to import to export and back to none, passing over a direction no open trade
// city offers. If cities only buy the good, none goes straight to export; if they only sell it,
// import goes back to none. The step by 1 relies on the three values following one another in this
// order.
void advTradeCycleStatus() {
  const int32_t r = dialogResource();
  if (!r)
    return;
  city_record& c = cityPlayed();
  int32_t status = c.trade_status[r] + 1;
  // Catches the wrap after export and also brings a value outside the range back to none.
  if (status > TRADE_STATUS_EXPORT || status < TRADE_STATUS_NONE)
    status = TRADE_STATUS_NONE;
  if (status == TRADE_STATUS_IMPORT && !tradeOpenCitySells(r))
    status = TRADE_STATUS_EXPORT;
  if (status == TRADE_STATUS_EXPORT) {
    if (!tradeOpenCityBuys(r))
      status = TRADE_STATUS_NONE;
    // Exporting and stockpiling exclude each other; advTradeToggleStockpile enforces the same rule
    // from its side.
    c.resource_stockpiled[r] = 0;
  }
  c.trade_status[r] = static_cast<int16_t>(status);
}

void advTradeExportArrow() {
  const int32_t r = dialogResource();
  if (!r)
    return;
  city_record& c = cityPlayed();
  // Clamped afterwards to 0..100: lowering from 0 gives -1 and is stored as 0, raising from 100
  // gives 101 and is stored as 100.
  int32_t kept = c.export_over[r] + (button_param1 == 1 ? -1 : 1);
  c.export_over[r] = static_cast<int16_t>(kept < 0 ? 0 : kept > EXPORT_KEPT_MAX ? EXPORT_KEPT_MAX : kept);
}

void advTradeToggleIndustry() {
  const int32_t r = dialogResource();
  if (!r || industry_total[r] <= 0)
    return;
  city_record& c = cityPlayed();
  c.industry_mothballed[r] = static_cast<int16_t>(c.industry_mothballed[r] ? 0 : 1);
}

void advTradeToggleStockpile() {
  const int32_t r = dialogResource();
  if (!r)
    return;
  city_record& c = cityPlayed();
  if (!c.resource_stockpiled[r]) {
    c.resource_stockpiled[r] = 1;
    // Only an export is cancelled; an import goes on and fills the stockpile. Switching
    // stockpiling off later does not bring the export back.
    if (c.trade_status[r] == TRADE_STATUS_EXPORT)
      c.trade_status[r] = TRADE_STATUS_NONE;
  } else {
    c.resource_stockpiled[r] = 0;
  }
  full_redraw = 1;
}

// ============================================================================
// The price list (window 41)
// ============================================================================

void advDrawPricesDialog() {
  // Greys the list behind the dialog. The list panel starts at 32, 52 and measures 36 by 21 blocks
  // of 16 pixels, or 576 by 336; the rectangle stays one pixel inside it on each side.
  gfxGreyRect(atX(33), atY(53), 574, 334, 0);
  uiDrawPanel(atX(16), atY(144), 38, 11);
  text(TEXT_TRADE, 21, 26, 153, FONT_LARGE_TIGHT);
  text(TEXT_TRADE, 22, 26, 228, FONT_SMALL_PLAIN);
  text(TEXT_TRADE, 23, 26, 253, FONT_SMALL_PLAIN);
  const int32_t font = txtFont(FONT_SMALL_TOOLTIP);
  for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
    // One column of 30 pixels per resource, starting at 150 for resource 1. Resource 4 has its
    // prices centred from x 240 and its picture at 246.
    const int32_t x = 150 + 30 * (r - 1);
    resourcePicture(r, x + 6, 194);
    txtDrawNumberCentered(trade_prices[r].import_price, '@', "", atX(x), atY(229), 30, font, ADV_TEXT_COLOUR);
    txtDrawNumberCentered(trade_prices[r].export_price, '@', "", atX(x), atY(254), 30, font, ADV_TEXT_COLOUR);
  }
  centred(13, 1, 16, 296, 608, FONT_SMALL_PLAIN);
}

void advHandlePricesDialog() { uiLeaveOnRightRelease(WINDOW_ADVISORS); }

// ============================================================================
// The route-opened notice (window 38)
// ============================================================================

void advDrawRouteOpenedDialog() {
  // The text helpers place everything by the advisor origin, so it is set to the same screen
  // offset that the notice's buttons use.
  advisor_origin_x = screen_offset_x;
  advisor_origin_y = screen_offset_y;
  uiDrawPanel(atX(80), atY(64), 30, 14);
  centred(TEXT_ROUTE_OPENED, 0, 80, 80, 480, FONT_LARGE_TIGHT);
  const int32_t slot = empire_selected_city;
  // The slot is checked before it indexes empire_cities. Without a valid selected city the notice
  // takes its land form.
  const int sea = slot > 0 && slot < EMPIRE_CITY_COUNT && empire_cities[slot].is_sea_trade;
  const int32_t small = txtFont(FONT_SMALL_PLAIN);
  // A sea route has a second paragraph, so the first moves up from 152 to 120 to make room for it.
  if (sea) {
    txtDrawGameWrapped(TEXT_ROUTE_OPENED, 1, atX(112), atY(120), 416, small, ADV_TEXT_COLOUR);
    txtDrawGameWrapped(TEXT_ROUTE_OPENED, 3, atX(112), atY(184), 416, small, ADV_TEXT_COLOUR);
  } else {
    txtDrawGameWrapped(TEXT_ROUTE_OPENED, 1, atX(112), atY(152), 416, small, ADV_TEXT_COLOUR);
  }
  text(TEXT_ROUTE_OPENED, 2, 128, 256, FONT_SMALL_PLAIN);
}

void advDrawRouteOpenedButtons() {
  uiDrawImageButtons(screen_offset_x, screen_offset_y, trade_route_buttons, 2);
}

// No right release is handled here, unlike in the other two dialogs: the notice is left through
// its two buttons.
void advHandleRouteOpened() {
  uiFindImageButton(screen_offset_x, screen_offset_y, trade_route_buttons, 2, 10);
  uiHandleImageButtons(screen_offset_x, screen_offset_y, trade_route_buttons, 2);
}
