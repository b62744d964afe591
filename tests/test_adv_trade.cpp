// test_adv_trade.cpp: the trade advisor against the fixture town and trade cities set by hand:
// the page's rows with their stock and settings and the buttons that open the dialogs; the
// resource dialog's status cycle by who buys and sells, the loads kept back within 0..100, the
// industry and stockpile switches, the industry line and the status box by the city's state,
// and its mouse; the price list; the route-opened notice by land and by sea and its buttons.
#include "adv_fixture.h"

#include <cstring>

#include "info/adv_local.h"
#include "sim/city_count.h"
#include "sim/emp.h"
#include "sim/trade.h"
#include "ui/ui_empire.h"

namespace {

using advt::count;
using advt::item;
using advt::number;
using uit::leftPress;
using uit::mouse;
using uit::rightRelease;

class AdvTrade : public advt::AdvTest {
protected:
  void SetUp() override {
    advt::AdvTest::SetUp();
    loadTown();
    // No trade city at all, then the ones a test sets.
    std::memset(empire_cities, 0, sizeof empire_cities);
    for (image_button* b : {&trade_resource_buttons[0], &trade_resource_buttons[1], &trade_route_buttons[0],
                            &trade_route_buttons[1]})
      b->press_countdown = b->hover_countdown = 0;
    for (arrow_button& a : trade_export_arrows)
      a.press_countdown = a.repeat_count = 0;
  }
  void TearDown() override {
    std::memset(empire_cities, 0, sizeof empire_cities);
    trade_dialog_resource = 0;
    advt::AdvTest::TearDown();
  }
  // A trade city in slot, its route open or not, selling and buying the goods.
  static empire_city& tradeCity(int32_t slot, int open, std::initializer_list<int32_t> sells,
                                std::initializer_list<int32_t> buys, int sea = 0) {
    empire_city& c = empire_cities[slot];
    c = empire_city{};
    c.in_use = 1;
    c.city_kind = EMPIRE_CITY_TRADE;
    c.route_id = static_cast<uint8_t>(slot);
    c.is_open = static_cast<uint8_t>(open);
    c.is_sea_trade = static_cast<int16_t>(sea);
    for (int32_t r : sells)
      c.sells[r] = 1;
    for (int32_t r : buys)
      c.buys[r] = 1;
    return c;
  }
  // The dialog of a resource opened as its row opens it and drawn (background and foreground);
  // then the texts of one drawing of the dialog alone.
  void openDialog(int32_t r) {
    trade_dialog_resource = r;
    window_id = WINDOW_TRADE_RESOURCE;
    draw();
    advt::drawn.clear();
    txt_draw_observer = advt::recordText;
    advDrawResourceDialog(0);
    txt_draw_observer = nullptr;
  }
  // One frame of the current window's mouse with a press at the page point.
  static void pressAt(int x, int y) {
    leftPress(80 + x, 60 + y);
    uiHandleWindowMouse();
    mouse(80 + x, 60 + y);
  }
};

TEST_F(AdvTrade, ThePageListsTheGoodsWithTheirStockAndSettings) {
  tradeCity(2, 1, {RESOURCE_IRON, RESOURCE_MARBLE}, {RESOURCE_POTTERY});
  city_record& c = city();
  c.warehouse_stock[RESOURCE_IRON] = 7;
  c.trade_status[RESOURCE_IRON] = TRADE_STATUS_IMPORT;
  c.trade_status[RESOURCE_POTTERY] = TRADE_STATUS_EXPORT;
  c.export_over[RESOURCE_POTTERY] = 12;
  c.resource_stockpiled[RESOURCE_MARBLE] = 1;
  c.industry_mothballed[RESOURCE_MARBLE] = 1;
  open(ADVISOR_TRADE);
  ASSERT_GT(trade_resource_count, 0);
  EXPECT_EQ(at(60, 12), item(54, 0));
  int rows = 0;
  for (int32_t k = 0; k < trade_resource_count; k++) {
    const int32_t r = trade_resource_list[k], y = 54 + 22 * k + 7;
    SCOPED_TRACE(r);
    EXPECT_EQ(at(88, y), item(23, r));
    EXPECT_EQ(in(180, y, 100), number(c.warehouse_stock[r]));
    const std::string status = at(380, y);
    if (r == RESOURCE_IRON)
      EXPECT_EQ(status, item(54, 5));
    else if (r == RESOURCE_POTTERY)
      EXPECT_EQ(status, item(54, 6));
    else if (r == RESOURCE_MARBLE)
      EXPECT_EQ(status, item(54, 3)) << "stockpiling shows before the status";
    else
      EXPECT_EQ(status, "");
    EXPECT_EQ(at(500, y), r == RESOURCE_POTTERY ? number(12) : "");
    EXPECT_EQ(at(300, y), r == RESOURCE_MARBLE ? item(18, 5) : "");
    rows++;
  }
  EXPECT_EQ(at(88, 54 + 22 * trade_resource_count + 7), "") << "nothing past the last row";
  EXPECT_GE(rows, 3);

  // The buttons: a row opens its resource, the prices and the empire their windows.
  pressAt(300, 56 + 22 * 1 + 5);
  EXPECT_EQ(window_id, WINDOW_TRADE_RESOURCE);
  EXPECT_EQ(trade_dialog_resource, trade_resource_list[1]);
  window_id = WINDOW_ADVISORS;
  pressAt(500, 410);
  EXPECT_EQ(window_id, WINDOW_TRADE_PRICES);
  window_id = WINDOW_ADVISORS;
  pressAt(200, 410);
  EXPECT_EQ(window_id, WINDOW_EMPIRE);
  // Below the last row nothing opens.
  window_id = WINDOW_ADVISORS;
  pressAt(300, 56 + 22 * trade_resource_count + 5);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
}

TEST_F(AdvTrade, TheStatusCyclesByWhoBuysAndSells) {
  struct Case {
    bool sells, buys;
    int16_t from;
    int32_t stockpiled;
    int16_t to;
    int32_t stockpiled_after;
  } cases[] = {
      {true, true, TRADE_STATUS_NONE, 1, TRADE_STATUS_IMPORT, 1},   // importing keeps the stockpile
      {true, true, TRADE_STATUS_IMPORT, 1, TRADE_STATUS_EXPORT, 0}, // exporting ends it
      {true, true, TRADE_STATUS_EXPORT, 0, TRADE_STATUS_NONE, 0},
      {false, true, TRADE_STATUS_NONE, 1, TRADE_STATUS_EXPORT, 0},  // nobody sells: straight to export
      {true, false, TRADE_STATUS_IMPORT, 0, TRADE_STATUS_NONE, 0},  // nobody buys: no export
      {false, false, TRADE_STATUS_NONE, 1, TRADE_STATUS_NONE, 0},   // neither: back to none, stockpile cleared
      {false, false, TRADE_STATUS_EXPORT, 0, TRADE_STATUS_NONE, 0},
  };
  const int32_t r = RESOURCE_OIL;
  for (const Case& k : cases) {
    std::memset(empire_cities, 0, sizeof empire_cities);
    if (k.sells)
      tradeCity(3, 1, {r}, {});
    if (k.buys)
      tradeCity(4, 1, {}, {r});
    tradeCity(5, 0, {r}, {r}); // a closed route counts for nothing
    city().trade_status[r] = k.from;
    city().resource_stockpiled[r] = k.stockpiled;
    trade_dialog_resource = r;
    advTradeCycleStatus();
    EXPECT_EQ(city().trade_status[r], k.to) << k.sells << k.buys << " from " << k.from;
    EXPECT_EQ(city().resource_stockpiled[r], k.stockpiled_after) << k.sells << k.buys << " from " << k.from;
  }
}

TEST_F(AdvTrade, TheSwitchesAndTheLoadsKeptBack) {
  const int32_t r = RESOURCE_POTTERY;
  tradeCity(2, 1, {}, {r});
  trade_dialog_resource = r;
  city_record& c = city();
  c.trade_status[r] = TRADE_STATUS_EXPORT;
  c.export_over[r] = 0;
  for (int k = 0; k < 150; k++) {
    button_param1 = 0;
    advTradeExportArrow();
  }
  EXPECT_EQ(c.export_over[r], 100);
  for (int k = 0; k < 150; k++) {
    button_param1 = 1;
    advTradeExportArrow();
  }
  EXPECT_EQ(c.export_over[r], 0);
  // Stockpiling stops the export; switching it off again leaves the status at none.
  advTradeToggleStockpile();
  EXPECT_EQ(c.resource_stockpiled[r], 1);
  EXPECT_EQ(c.trade_status[r], TRADE_STATUS_NONE);
  advTradeToggleStockpile();
  EXPECT_EQ(c.resource_stockpiled[r], 0);
  EXPECT_EQ(c.trade_status[r], TRADE_STATUS_NONE);
  // The industry switch works only where the city has producers.
  industry_total[r] = 0;
  c.industry_mothballed[r] = 0;
  advTradeToggleIndustry();
  EXPECT_EQ(c.industry_mothballed[r], 0);
  industry_total[r] = 2;
  advTradeToggleIndustry();
  EXPECT_EQ(c.industry_mothballed[r], 1);
  advTradeToggleIndustry();
  EXPECT_EQ(c.industry_mothballed[r], 0);
  // A resource out of range does nothing.
  trade_dialog_resource = RESOURCE_COUNT;
  advTradeCycleStatus();
  advTradeToggleStockpile();
  advTradeExportArrow();
}

TEST_F(AdvTrade, TheIndustryLineTellsWhatTheProducersDo) {
  const int32_t r = RESOURCE_POTTERY; // made from clay, which an open city sells here
  tradeCity(2, 1, {RESOURCE_CLAY}, {});
  struct Case {
    int32_t total, active, mothballed;
    std::vector<std::string> texts; // the texts drawn from (98, 172) on
  } cases[] = {
      {0, 0, 0, {item(54, 7)}},
      {1, 1, 0, {number(1), item(54, 8)}},
      {3, 3, 0, {number(3), item(54, 9)}},
      {1, 0, 1, {number(1), item(54, 10)}},
      {4, 2, 1, {number(4), item(54, 11)}},
      {3, 1, 0, {number(1), item(54, 12), number(2), item(54, 13)}},
      {5, 2, 0, {number(2), item(54, 12), number(3), item(54, 14)}},
  };
  for (const Case& k : cases) {
    industry_total[r] = k.total;
    industry_active[r] = k.active;
    city().industry_mothballed[r] = static_cast<int16_t>(k.mothballed);
    openDialog(r);
    std::vector<std::string> line;
    for (const advt::drawn_text& d : advt::drawn)
      if (d.y == 172)
        line.push_back(d.text);
    EXPECT_EQ(line, k.texts) << k.total << " " << k.active << " " << k.mothballed;
    // The industry button only where there are producers.
    EXPECT_EQ(in(114, 259, 400), k.total ? item(54, k.mothballed ? 17 : 16) : "");
  }
  // A good the city cannot obtain says so; meat from the sea says nothing.
  std::memset(empire_cities, 0, sizeof empire_cities);
  industry_total[r] = 0;
  openDialog(RESOURCE_WINE);
  EXPECT_EQ(at(98, 172), item(54, 25));
}

TEST_F(AdvTrade, TheStatusBoxAndAClickWhereNoneIsShown) {
  const int32_t r = RESOURCE_MARBLE;
  city_record& c = city();
  // Nobody trades it: the text in place of the box, yet a click there still cycles to none and
  // ends the stockpile.
  c.trade_status[r] = TRADE_STATUS_NONE;
  c.resource_stockpiled[r] = 1;
  openDialog(r);
  EXPECT_EQ(at(98, 212), item(54, 24));
  EXPECT_EQ(in(114, 221, 400), "");
  pressAt(300, 225);
  EXPECT_EQ(c.trade_status[r], TRADE_STATUS_NONE);
  EXPECT_EQ(c.resource_stockpiled[r], 0);
  EXPECT_EQ(window_id, WINDOW_TRADE_RESOURCE);

  // An open city buys it: a click exports it, the box says so with the loads kept back, and the
  // arrows then take the press.
  tradeCity(2, 1, {}, {r});
  c.export_over[r] = 5;
  pressAt(300, 225);
  EXPECT_EQ(c.trade_status[r], TRADE_STATUS_EXPORT);
  draw();
  EXPECT_EQ(in(114, 221, 200), item(54, 20));
  EXPECT_EQ(at(386, 221), count(5));
  for (int k = 0; k < 2; k++) {
    mouse(80 + 338 + 5, 60 + 215 + 5);
    uiHandleWindowMouse();
  }
  pressAt(338 + 5, 215 + 5);
  EXPECT_EQ(c.export_over[r], 6);
  EXPECT_EQ(c.trade_status[r], TRADE_STATUS_EXPORT) << "the arrow's press does not reach the box";
  // The stockpile box: on, then the export stops.
  pressAt(300, 300);
  EXPECT_EQ(c.resource_stockpiled[r], 1);
  EXPECT_EQ(c.trade_status[r], TRADE_STATUS_NONE);
  draw();
  EXPECT_EQ(in(114, 296, 400), item(54, 26));
  // A right release returns to the page.
  rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
}

TEST_F(AdvTrade, ThePriceListShowsWhatTheCityPaysAndEarns) {
  trade_prices[RESOURCE_WINE] = {215, 160};
  trade_prices[RESOURCE_POTTERY] = {180, 140};
  window_id = WINDOW_TRADE_PRICES;
  draw();
  EXPECT_EQ(at(26, 153), item(54, 21));
  for (int32_t r : {RESOURCE_WINE, RESOURCE_POTTERY}) {
    const int x = 150 + 30 * (r - 1);
    EXPECT_EQ(in(x, 229, 30), number(trade_prices[r].import_price)) << r;
    EXPECT_EQ(in(x, 254, 30), number(trade_prices[r].export_price)) << r;
  }
  rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
}

TEST_F(AdvTrade, TheRouteOpenedNoticeByLandAndSeaAndItsButtons) {
  for (int sea : {0, 1}) {
    tradeCity(2, 1, {RESOURCE_WHEAT}, {}, sea);
    empire_selected_city = 2;
    window_id = WINDOW_TRADE_ROUTE;
    draw();
    EXPECT_EQ(in(80, 80, 480), item(142, 0));
    EXPECT_TRUE(wrappedAt(112, sea ? 120 : 152, item(142, 1))) << sea;
    EXPECT_EQ(find(112, 184) != nullptr, sea == 1) << "the ships' line";
    EXPECT_EQ(at(128, 256), item(142, 2));
  }
  // A right click does nothing; the close button goes back to the empire, the other to the trade
  // advisor.
  rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_TRADE_ROUTE);
  for (int k = 0; k < 2; k++) {
    mouse(80 + 522 + 5, 60 + 252 + 5);
    uiHandleWindowMouse();
  }
  pressAt(522 + 5, 252 + 5);
  EXPECT_EQ(window_id, WINDOW_EMPIRE);
  window_id = WINDOW_TRADE_ROUTE;
  for (int k = 0; k < 2; k++) {
    mouse(80 + 92 + 5, 60 + 248 + 5);
    uiHandleWindowMouse();
  }
  pressAt(92 + 5, 248 + 5);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(advisor_current, ADVISOR_TRADE);
}

} // namespace
