// test_adv_imperial.cpp: the imperial advisor against the fixture town: the favour comment by the
// favour, the request rows (the troops row first, five rows at most, what the city holds against
// what is asked), each kind of row answered through its question and the favour the emperor gives
// when the goods arrive; the salary dialog (any rank, refused while staying on after a win); the
// donation dialog's presets, arrows and the money moved; the gift dialog's sizes, costs and the
// favour a gift buys.
#include "adv_fixture.h"

#include <cstring>

#include "figures/form.h"
#include "info/adv_local.h"
#include "sim/city_rating.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/store.h"
#include "ui/ui_popup.h"

namespace {

using advt::count;
using advt::item;
using advt::number;
using uit::leftPress;
using uit::mouse;
using uit::rightRelease;

class AdvImperial : public advt::AdvTest {
protected:
  void SetUp() override {
    advt::AdvTest::SetUp();
    loadTown();
    scenario& s = scenario_active;
    std::memset(s.request_resource, 0, sizeof s.request_resource);
    std::memset(s.request_visible, 0, sizeof s.request_visible);
    std::memset(s.request_state, 0, sizeof s.request_state);
    city_record& c = city();
    c.battle_enemy_months = c.battle_army_months = 0;
    c.keep_governing_months = 0;
    for (arrow_button& a : donation_arrows)
      a.press_countdown = a.repeat_count = 0;
  }
  // Request i announced and waiting: resource, amount, months left, the favour it earns.
  static void request(int32_t i, int16_t resource, int16_t amount, uint8_t months = 6, uint8_t favour = 8) {
    scenario& s = scenario_active;
    s.request_resource[i] = resource;
    s.request_amount[i] = amount;
    s.request_state[i] = REQUEST_OPEN;
    s.request_visible[i] = 1;
    s.request_months_left[i] = months;
    s.request_favour[i] = favour;
  }
  static void pressAt(int x, int y) {
    leftPress(80 + x, 60 + y);
    uiHandleWindowMouse();
    mouse(80 + x, 60 + y);
  }
  // A press on request row n of the page.
  static void pressRow(int n) { pressAt(300, 96 + 42 * n + 20); }
};

TEST_F(AdvImperial, TheFavourCommentRunsFromItem22To42) {
  for (auto [favour, comment] : {std::pair{0, 22}, {4, 22}, {5, 23}, {50, 32}, {99, 41}, {100, 42}}) {
    city().rating_favour = favour;
    open(ADVISOR_IMPERIAL);
    EXPECT_TRUE(wrappedAt(60, 60, item(52, comment))) << favour;
    EXPECT_EQ(after(60, 44), number(favour, " ")) << favour;
  }
  EXPECT_TRUE(wrappedAt(64, 160, item(52, 21))) << "no request: the emperor asks nothing";
}

TEST_F(AdvImperial, TheRowsListTheTroopsFirstAndFiveAtMost) {
  city_record& c = city();
  c.warehouse_stock[RESOURCE_POTTERY] = 3;
  c.treasury = 5000;
  request(0, RESOURCE_POTTERY, 5);
  request(2, REQUEST_DENARII, 400);
  request(3, RESOURCE_POTTERY, 2);
  scenario_active.request_visible[4] = 0; // not announced yet
  scenario_active.request_resource[4] = RESOURCE_WINE;
  request(5, RESOURCE_OIL, 1);
  request(6, RESOURCE_OIL, 1);
  request(7, RESOURCE_OIL, 1);
  scenario_active.request_state[7] = REQUEST_SENT; // on its way: not listed
  open(ADVISOR_IMPERIAL);
  // Rows 0..4: pottery 5 (3 held, not enough), denarii 400 (enough), pottery 2, oil, oil.
  EXPECT_EQ(at(40, 96 + 6), number(5, " "));
  EXPECT_EQ(at(150, 96 + 6), item(23, RESOURCE_POTTERY));
  EXPECT_EQ(at(40, 96 + 24), number(3, " "));
  EXPECT_EQ(after(40, 96 + 24), item(52, 43));
  EXPECT_EQ(in(40, 96 + 24, 400).empty(), false);
  auto verdict = [](int row) {
    std::string last;
    for (const advt::drawn_text& d : advt::drawn)
      if (d.y == 96 + 42 * row + 24)
        last = d.text;
    return last;
  };
  EXPECT_EQ(verdict(0), item(52, 48));
  EXPECT_EQ(at(40, 138 + 24), number(5000, " "));
  EXPECT_EQ(after(40, 138 + 24), item(52, 44));
  EXPECT_EQ(verdict(1), item(52, 47));
  EXPECT_EQ(verdict(2), item(52, 47));
  EXPECT_EQ(at(150, 96 + 42 * 4 + 6), item(23, RESOURCE_OIL));
  for (int n = 0; n < 5; n++)
    EXPECT_NE(eventGetOpenRequest(n), 0) << "row " << n << " answers a press";

  // A distant battle threatens: the troops row comes first and the fifth request drops out.
  c.battle_enemy_months = 3;
  c.battle_enemy_strength = 60;
  open(ADVISOR_IMPERIAL);
  EXPECT_EQ(at(80, 102), item(52, 72));
  EXPECT_EQ(at(80, 120), item(52, 74));
  EXPECT_EQ(at(40, 138 + 6), number(5, " ")) << "the first request moved to row 1";
  EXPECT_EQ(at(150, 96 + 42 * 4 + 6), item(23, RESOURCE_OIL)) << "the oil of request 5 on row 4";
  EXPECT_EQ(find(150, 96 + 42 * 5 + 6), nullptr);
}

TEST_F(AdvImperial, EachRowIsAnsweredThroughItsQuestion) {
  city_record& c = city();
  c.warehouse_stock[RESOURCE_POTTERY] = 0;
  request(0, RESOURCE_POTTERY, 4);
  open(ADVISOR_IMPERIAL);
  // Not enough: a question without buttons, nothing sent.
  pressRow(0);
  EXPECT_EQ(uiPopupQuestion(), 6);
  EXPECT_EQ(popup_button_count, 0);
  uiPopupAnswer(0);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(scenario_active.request_state[0], REQUEST_OPEN);

  // Denarii the treasury holds: cancelled leaves everything; confirmed pays and sends.
  c.treasury = 3000;
  request(0, REQUEST_DENARII, 1000, 6, 12);
  pressRow(0);
  EXPECT_EQ(uiPopupQuestion(), 4);
  EXPECT_EQ(request_dialog_index, 0);
  uiPopupAnswer(0);
  EXPECT_EQ(c.treasury, 3000);
  EXPECT_EQ(scenario_active.request_state[0], REQUEST_OPEN);
  pressRow(0);
  uiPopupAnswer(1);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(c.treasury, 2000);
  EXPECT_EQ(scenario_active.request_state[0], REQUEST_SENT);
  EXPECT_EQ(scenario_active.request_visible[0], 0);
  // It reaches Rome within four months: the favour rises by the request's reward.
  c.rating_favour = 40;
  for (int m = 0; m < 4 && scenario_active.request_state[0] == REQUEST_SENT; m++)
    eventUpdateRequests();
  EXPECT_EQ(scenario_active.request_state[0], REQUEST_DONE);
  EXPECT_EQ(c.rating_favour, 52);
  // Sent late, half the reward.
  request(1, REQUEST_DENARII, 100, 6, 12);
  scenario_active.request_state[1] = REQUEST_OVERDUE;
  open(ADVISOR_IMPERIAL);
  pressRow(0);
  uiPopupAnswer(1);
  EXPECT_EQ(scenario_active.request_state[1], REQUEST_SENT_LATE);
  for (int m = 0; m < 4 && scenario_active.request_state[1] == REQUEST_SENT_LATE; m++)
    eventUpdateRequests();
  EXPECT_EQ(c.rating_favour, 58);
}

TEST_F(AdvImperial, TheTroopsRowByTheLegions) {
  city_record& c = city();
  c.battle_enemy_months = 4;
  open(ADVISOR_IMPERIAL);
  // The counts the opening's recount left, set by hand for each case.
  struct Case {
    uint8_t legions, in_service;
    int32_t question, buttons;
  } cases[] = {{0, 0, 8, 0}, {2, 0, 10, 0}, {2, 1, 12, 2}};
  for (const Case& k : cases) {
    c.legions_count = k.legions;
    c.legions_for_empire = k.in_service;
    pressRow(0);
    EXPECT_EQ(uiPopupQuestion(), k.question) << int(k.legions) << " " << int(k.in_service);
    EXPECT_EQ(popup_button_count, k.buttons);
    uiPopupAnswer(0);
    EXPECT_EQ(window_id, WINDOW_ADVISORS);
    EXPECT_EQ(c.battle_army_months, 0);
  }
  // Confirmed: the town's legion, put at the emperor's service, marches, and the empire map
  // shows it on its way.
  int32_t legion = 0;
  for (int32_t id = 1; id < FORMATION_COUNT && !legion; id++)
    if (formations[id].in_use && formations[id].is_legion && formations[id].member_count > 0)
      legion = id;
  ASSERT_GT(legion, 0) << "the town has a legion";
  formations[legion].empire_service = 1;
  scenario_active.army_route_length = 3;
  pressRow(0);
  ASSERT_EQ(uiPopupQuestion(), 12);
  uiPopupAnswer(1);
  EXPECT_EQ(window_id, WINDOW_EMPIRE);
  EXPECT_EQ(formations[legion].at_distant_battle, 1);
  EXPECT_EQ(c.battle_army_months, 3);
}

TEST_F(AdvImperial, TheSalaryOfAnyRankUnlessStayingOnAfterAWin) {
  city_record& c = city();
  c.rank = 3;
  open(ADVISOR_IMPERIAL);
  pressAt(300, 400); // the salary button
  ASSERT_EQ(window_id, WINDOW_SALARY);
  draw();
  for (int k = 0; k <= 10; k++)
    EXPECT_EQ(after(176, 90 + 20 * k), number(salary_by_rank[k], " Dn")) << k;
  pressAt(300, 85 + 20 * 9 + 10); // rank 9, above the governor's
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(c.salary_rank, 9);
  EXPECT_EQ(c.salary_amount, 80);
  EXPECT_EQ(c.salary_excess, 7) << "the favour's explanation knows the governor pays himself too much";
  window_id = WINDOW_SALARY;
  draw();
  EXPECT_TRUE(wrappedAt(152, 336, item(52, 71)));
  // Staying on after a win: the choice is refused and the advice says why.
  c.keep_governing_months = 24;
  draw();
  EXPECT_TRUE(wrappedAt(152, 336, item(52, 77)));
  pressAt(300, 85 + 20 * 2 + 10);
  EXPECT_EQ(window_id, WINDOW_SALARY);
  EXPECT_EQ(c.salary_rank, 9);
  rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
}

TEST_F(AdvImperial, ADonationMovesSavingsIntoTheTreasury) {
  city_record& c = city();
  struct Case {
    int32_t savings;
    int32_t amounts[5]; // by preset
  } cases[] = {{0, {0, 0, 0, 0, 0}}, {1200, {0, 500, 1200, 1200, 1200}}, {10000000, {0, 500, 2000, 5000, 1000000}}};
  for (const Case& k : cases) {
    c.personal_savings = k.savings;
    for (int p = 0; p < 5; p++) {
      button_param1 = p;
      advDonationPreset();
      EXPECT_EQ(c.donation_amount, k.amounts[p]) << k.savings << " preset " << p;
    }
  }
  // The arrows step by ten within 0 and the savings.
  c.personal_savings = 25;
  c.donation_amount = 0;
  for (int s = 0; s < 5; s++) {
    button_param1 = 0;
    advDonationArrow();
  }
  EXPECT_EQ(c.donation_amount, 25);
  for (int s = 0; s < 5; s++) {
    button_param1 = 1;
    advDonationArrow();
  }
  EXPECT_EQ(c.donation_amount, 0);

  // By mouse: opening keeps the amount within the savings; donating moves it and it stays chosen.
  c.personal_savings = 800;
  c.donation_amount = 5000;
  c.treasury = -200;
  c.ledger_donations_this_year = 0;
  open(ADVISOR_IMPERIAL);
  pressAt(400, 377);
  ASSERT_EQ(window_id, WINDOW_DONATION);
  EXPECT_EQ(c.donation_amount, 800);
  pressAt(240, 226); // the preset 500
  EXPECT_EQ(c.donation_amount, 500);
  draw();
  EXPECT_EQ(at(316, 248), number(500));
  pressAt(200, 293); // donate
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(c.treasury, 300);
  EXPECT_EQ(c.ledger_donations_this_year, 500);
  EXPECT_EQ(c.personal_savings, 300);
  EXPECT_EQ(c.donation_amount, 500);
  // Savings spent since: the donation never takes more than they hold.
  c.personal_savings = 100;
  advDonationConfirm();
  EXPECT_EQ(c.personal_savings, 0);
  EXPECT_EQ(c.treasury, 400);
}

TEST_F(AdvImperial, AGiftTheSavingsPayRaisesTheFavour) {
  city_record& c = city();
  // No savings: only the text, no send button, and send does nothing.
  c.personal_savings = 0;
  open(ADVISOR_IMPERIAL); // prices the gifts
  EXPECT_EQ(c.gift_costs[0], 20);
  pressAt(400, 351);
  ASSERT_EQ(window_id, WINDOW_GIFT);
  draw();
  EXPECT_TRUE(wrappedAt(160, 224, item(52, 70)));
  EXPECT_EQ(find(128, 218), nullptr);
  EXPECT_EQ(in(128, 341, 240), "");
  pressAt(200, 346);
  EXPECT_EQ(window_id, WINDOW_GIFT);

  // Savings of 400: sizes cost 70, 150 and 300; all three offered.
  c.personal_savings = 400;
  c.gift_size_chosen = 2;
  window_id = WINDOW_ADVISORS;
  open(ADVISOR_IMPERIAL);
  EXPECT_EQ(c.gift_costs[0], 70);
  EXPECT_EQ(c.gift_costs[1], 150);
  EXPECT_EQ(c.gift_costs[2], 300);
  // Savings of 200 at the opening: the lavish gift is out of reach and the choice falls to 1.
  c.personal_savings = 200;
  pressAt(400, 351);
  EXPECT_EQ(c.gift_size_chosen, 1);
  draw();
  EXPECT_EQ(at(128, 218), item(52, 63));
  EXPECT_EQ(at(128, 238), item(52, 64));
  EXPECT_EQ(find(128, 258), nullptr);
  EXPECT_EQ(after(224, 218), number(70, "Dn"));
  button_param1 = 3;
  advGiftSelect();
  EXPECT_EQ(c.gift_size_chosen, 1) << "a size the savings cannot pay is not chosen";
  pressAt(300, 223); // the modest gift
  EXPECT_EQ(c.gift_size_chosen, 0);
  // Sent: the favour rises (first gift of the year), the savings pay, the kind moves on.
  c.rating_favour = 30;
  c.gifts_this_year = 0;
  c.gift_months_since = 7;
  const int32_t kind = c.gift_kinds[0];
  pressAt(200, 346);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(c.rating_favour, 33);
  EXPECT_EQ(c.personal_savings, 130);
  EXPECT_EQ(c.gift_months_since, 0);
  EXPECT_EQ(c.gift_kinds[0], (kind + 1) % 4);
}

} // namespace
