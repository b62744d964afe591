// test_emperor.cpp: the emperor's favour, the stages of a city in debt with the rescue sum, the
// warnings and the favour cap, and his army: the warning and countdown, waiting, withdrawal, the
// message when its time is up and the favour regained when it was beaten.
#include <gtest/gtest.h>

#include "figures/form.h"
#include "sim/city_emperor.h"
#include "sim/msg.h"
#include "sim/sim.h"
#include "trade_fixture.h"

using namespace tradet;

namespace {

// Each test begins with a solvent city of middling favour, sets the few fields its case needs and
// calls cityUpdateEmperor() once for each week it wants to pass. The date does not move by itself:
// the tests set week by hand, and only calls with week 0 add to the months in debt. Results are
// read from the city record and from the posted messages.
class Emperor : public ::testing::Test {
protected:
  void SetUp() override {
    // The reset comes first so that the values set after it are the ones the test starts from.
    tradeReset();
    c().rating_favour = 50;
    c().rating_prosperity = 20;
    // -1 means "not in debt"; 0 is already the first count of a city that is.
    c().debt_months = -1;
    c().treasury = 1000;
    scenario_active.rescue_loan = 500;
    // A week other than 0 keeps the month count still unless a test asks for it.
    week = 1;
  }
  static city_record& c() { return cityPlayed(); }
};

TEST_F(Emperor, FavourStaysWithinItsRange) {
  cityChangeFavour(-80);
  // 50 - 80 would be -30 and is held at 0; the next step, 0 + 250, is held at 100.
  EXPECT_EQ(c().rating_favour, 0);
  cityChangeFavour(250);
  EXPECT_EQ(c().rating_favour, 100);
  cityChangeFavour(INT32_MIN);
  EXPECT_EQ(c().rating_favour, 0) << "no overflow";
  c().rating_favour = 40;
  cityCapFavour(10);
  EXPECT_EQ(c().rating_favour, 10);
  // A cap only lowers: 40 came down to 10 above, but a cap of 30 does not lift 10.
  cityCapFavour(30);
  EXPECT_EQ(c().rating_favour, 10);
}

TEST_F(Emperor, TheRescueSumComesOnceAndTheWarningsTheWeekAfter) {
  // The difficulty scales the scenario's loan of 500 to 1000, so the treasury goes from -100 to
  // 900 and the ledger books the full 1000, not the 900 left over.
  settings.difficulty = 1; // 200 %
  c().treasury = -100;
  cityUpdateEmperor();
  EXPECT_EQ(c().debt_state, 1);
  EXPECT_EQ(c().treasury, 900);
  EXPECT_EQ(c().ledger_donations_this_year, 1000);
  EXPECT_EQ(c().rating_prosperity, 17);
  EXPECT_EQ(c().prosperity_reason, 8);
  EXPECT_EQ(postedCount(MESSAGE_DEBT_RESCUE), 1);
  // The treasury is now positive, so the stage stays at 1 as the mark that the rescue has been
  // used up.
  cityUpdateEmperor();
  EXPECT_EQ(c().debt_state, 1) << "out of debt: nothing more";
  EXPECT_EQ(c().debt_months, -1);

  c().treasury = -10;
  cityUpdateEmperor();
  // Stage 1 moves on to 2 as soon as the city is in debt again, without waiting for a month to
  // pass; favour pays 5 for it.
  EXPECT_EQ(c().debt_state, 2);
  EXPECT_EQ(c().treasury, -10) << "no second rescue";
  EXPECT_EQ(c().rating_favour, 45);
  EXPECT_EQ(postedCount(MESSAGE_DEBT_WARNING), 1);
}

TEST_F(Emperor, DebtStagesCountTwelveMonthsEachAndRestartAfterRecovery) {
  // Starting at stage 2 skips the rescue, which would otherwise lift the treasury out of debt.
  c().debt_state = 2;
  c().debt_months = 0;
  c().treasury = -50;
  week = 0;
  for (int m = 0; m < 5; m++)
    cityUpdateEmperor();
  week = 3;
  cityUpdateEmperor(); // other weeks count nothing
  EXPECT_EQ(c().debt_months, 5);
  // Out of debt and back in: the warning again and the count from the start.
  c().treasury = 20;
  // Recovery is noticed in any week, here in week 3, and sets the count back to -1. The stage is
  // not taken back.
  cityUpdateEmperor();
  EXPECT_EQ(c().debt_months, -1);
  c().treasury = -50;
  cityUpdateEmperor();
  EXPECT_EQ(c().debt_months, 0);
  EXPECT_EQ(postedCount(MESSAGE_DEBT_WARNING), 1);
  week = 0;
  // Eleven months are not enough; the call after the loop is the twelfth, which moves the stage to
  // 3 and starts the count again at 0.
  for (int m = 0; m < 11; m++)
    cityUpdateEmperor();
  EXPECT_EQ(c().debt_state, 2);
  cityUpdateEmperor();
  EXPECT_EQ(c().debt_state, 3);
  EXPECT_EQ(c().debt_months, 0);
  EXPECT_EQ(c().rating_favour, 40);
  EXPECT_EQ(postedCount(MESSAGE_DEBT_ANGER), 1);

  for (int m = 0; m < 12; m++)
    cityUpdateEmperor();
  // Twelve more months lead to the last stage. Favour is cut from 40 to 10 here, and no second
  // anger message goes with it.
  EXPECT_EQ(c().debt_state, 4);
  EXPECT_EQ(c().rating_favour, 10) << "capped";
  EXPECT_EQ(postedCount(MESSAGE_DEBT_ANGER), 1);
  // Favour is raised above the cap on purpose: if the last stage struck again after another twelve
  // months, it would fall back to 10.
  c().rating_favour = 30;
  for (int m = 0; m < 30; m++)
    cityUpdateEmperor();
  EXPECT_EQ(c().debt_state, 4);
  EXPECT_EQ(c().rating_favour, 30) << "the last stage changes nothing more";
}

TEST_F(Emperor, TheEmperorsSoldiersOnTheMapSpareTheDebtPenalties) {
  c().debt_state = 2;
  // With 11 months counted and week 0, a single call completes the twelfth month.
  c().debt_months = 11;
  c().treasury = -50;
  c().imperial_soldiers_in_city = 4;
  c().emperor_army_weeks = 100;
  c().rating_favour = 5;
  week = 0;
  cityUpdateEmperor();
  // The stage advances as usual; only the loss of favour and the message are left out.
  EXPECT_EQ(c().debt_state, 3);
  EXPECT_EQ(c().rating_favour, 5);
  EXPECT_EQ(postedCount(MESSAGE_DEBT_ANGER), 0);
}

TEST_F(Emperor, FavourAtTenWarnsAtOnceAndTheArmyIsDue192WeeksLater) {
  c().rating_favour = 10;
  cityUpdateEmperor();
  EXPECT_EQ(c().favour_warnings, 1);
  EXPECT_EQ(c().emperor_army_countdown, 192);
  EXPECT_EQ(postedCount(MESSAGE_EMPEROR_WARNING), 1);
  c().rating_favour = 60; // too late: the army is on its way
  // The first call set the countdown to 192 without taking a week off, so 191 calls leave 1 and
  // the one after them reaches 0.
  for (int w = 0; w < 191; w++)
    cityUpdateEmperor();
  EXPECT_EQ(c().emperor_army_countdown, 1);
  cityUpdateEmperor();
  EXPECT_EQ(c().emperor_army_countdown, 0) << "the launch is asked for";
  EXPECT_EQ(c().emperor_armies_sent, 1) << "his legions set off";
  EXPECT_EQ(postedCount(MESSAGE_EMPEROR_ARMY_SENT), 1);
  // A second warning says nothing new.
  c().rating_favour = 3;
  cityUpdateEmperor();
  // Warnings are still counted, but the message belongs to the first one.
  EXPECT_EQ(c().favour_warnings, 2);
  EXPECT_EQ(postedCount(MESSAGE_EMPEROR_WARNING), 1);
}

TEST_F(Emperor, ABeatenArmyGivesFavourBackOnlyBelow35) {
  // Favour below 35 gains 10, so 34 becomes 44 while 35 stays. The message follows the number of
  // armies sent: the first, the second, and from the row with 5 the third text. A want_message of
  // 0 means none.
  struct row {
    int32_t favour, sent, want_favour, want_message;
  };
  for (const row& r : {row{34, 1, 44, MESSAGE_EMPEROR_ARMY_BEATEN}, row{20, 2, 30, MESSAGE_EMPEROR_ARMY_BEATEN + 1},
                       row{0, 5, 10, MESSAGE_EMPEROR_ARMY_BEATEN + 2}, row{35, 1, 35, 0}}) {
    // Each row needs an empty message list and fresh counters, since the check below counts all
    // messages posted.
    SetUp();
    c().rating_favour = r.favour;
    c().emperor_armies_sent = r.sent;
    c().emperor_army_size = 32;
    // Losses equal to the army's size are what makes it beaten; both return to 0 so that it is not
    // rewarded twice.
    c().emperor_army_losses = 32;
    cityUpdateEmperor();
    EXPECT_EQ(c().rating_favour, r.want_favour) << r.favour;
    EXPECT_EQ(c().emperor_army_size, 0);
    EXPECT_EQ(c().emperor_army_losses, 0);
    // The row that starts at favour 0 also gets exactly one message, so no favour warning comes in
    // the same call.
    ASSERT_EQ(posted.size(), r.want_message ? 1u : 0u) << r.favour;
    if (r.want_message) {
      EXPECT_EQ(posted[0][0], r.want_message);
    }
  }
}

TEST_F(Emperor, TheArmyWaitsWithdrawsAndAttacksByTheFavour) {
  formation& army = formations[10];
  army.in_use = 1;
  army.figure_type = FIGURE_IMPERIAL_LEGIONARY;
  // An enemy formation stands beside the emperor's to show that the orders reach only his own
  // soldiers.
  formation& other = formations[11];
  other.in_use = 1;
  other.figure_type = FIGURE_ENEMY_SWORDSMAN;
  c().imperial_soldiers_in_city = 20;
  c().emperor_army_weeks = 192;
  c().rating_favour = 40;
  cityUpdateEmperor();
  EXPECT_EQ(c().emperor_army_weeks, 191);
  EXPECT_EQ(army.herd_timer, 20) << "holds: too early to withdraw";
  EXPECT_EQ(other.herd_timer, 0);
  EXPECT_EQ(army.wavering, 0);
  // At 191 weeks left the army still held its place; with 176 before the call it gives up, since
  // favour is 40.
  c().emperor_army_weeks = 176;
  cityUpdateEmperor();
  EXPECT_EQ(army.wavering, 1);
  EXPECT_EQ(other.wavering, 0);
  cityUpdateEmperor();
  EXPECT_EQ(postedCount(MESSAGE_EMPEROR_ARMY_WITHDRAWS), 1) << "once per army";

  c().rating_favour = 25;
  // The call takes the last week, 1 to 0, and that step triggers the attack. The next call finds 0
  // already there and posts nothing.
  c().emperor_army_weeks = 1;
  cityUpdateEmperor();
  EXPECT_EQ(postedCount(MESSAGE_EMPEROR_ARMY_ATTACKS), 1);
  cityUpdateEmperor();
  EXPECT_EQ(postedCount(MESSAGE_EMPEROR_ARMY_ATTACKS), 1) << "only when the weeks reach 0";
  c().rating_favour = 10;
  // Favour 10 and no countdown would bring a warning, as in the test of the 192 weeks; the 20
  // soldiers in the city hold it back.
  c().emperor_army_countdown = 0;
  cityUpdateEmperor();
  EXPECT_EQ(c().favour_warnings, 0) << "no warning while the army is in the city";
}

} // namespace
