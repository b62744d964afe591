// test_request.cpp: the emperor's requests from their month to their deadline: the announcement,
// the reminder, overdue and failed requests with their penalties, sending on time and late with
// the reward, the can-comply message, the advisor's list and what sending takes from the city.
#include <gtest/gtest.h>

#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "trade_fixture.h"

using namespace tradet;

namespace {

// Steps the calendar month by month and checks what each date does to a request slot, the favour
// rating, the city's stores and the messages recorded in posted. Tests write requests straight
// into the shared scenario slots, advance the date, then list or dispatch them. City holdings and
// random_7bit have to be set before the step or dispatch that reads them. Dispatching takes a slot
// index, whereas listing takes a position among the open requests, so one request can have two
// different numbers.
class Request : public ::testing::Test {
protected:
  // The reset comes first so that the values after it stand. Favour 50 and treasury 1000 are the
  // bases of later sums, such as 50 + 8 = 58 and 1000 - 300 = 700.
  void SetUp() override {
    tradeReset();
    scenario_active.start_year = -300;
    year = -300;
    month = 0;
    c().rating_favour = 50;
    c().treasury = 1000;
  }
  static city_record& c() { return cityPlayed(); }
  // Request i of the resource and amount, due deadline years after its announcement in the
  // given year offset and month.
  static void request(int i, int resource, int amount, int deadline, int favour, int year_offset = 1, int in_month = 4) {
    scenario& s = scenario_active;
    s.request_resource[i] = static_cast<int16_t>(resource);
    s.request_amount[i] = static_cast<int16_t>(amount);
    s.request_deadline[i] = static_cast<int16_t>(deadline);
    s.request_favour[i] = static_cast<uint8_t>(favour);
    s.request_year[i] = static_cast<int16_t>(year_offset);
    s.request_month[i] = static_cast<uint8_t>(in_month);
    // The cast keeps the low eight bits: 12 years give 144, but 22 years give 264 - 256 = 8.
    s.request_months_left[i] = static_cast<uint8_t>(deadline * 12);
  }
  // Month ends until the calendar reaches the year and month (each month runs the requests).
  static void monthsTo(int to_year, int to_month) {
    // The date advances before the update runs, so the target month is processed and the starting
    // month is not. From month 0 of -300 to month 4 of -299 that makes 16 updates; a date already
    // reached runs none.
    while (year < to_year || (year == to_year && month < to_month)) {
      if (++month == 12) {
        month = 0;
        year++;
      }
      eventUpdateRequests();
    }
  }
};

TEST_F(Request, TheMonthsAreDrawnForRequestsOnly) {
  request(0, RESOURCE_WHEAT, 10, 12, 8);
  request(3, REQUEST_DENARII, 500, 22, 8); // 264 months do not fit the byte
  // Fixed seeds make the draw repeatable.
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  eventRequestsPickMonths();
  for (int i : {0, 3}) {
    EXPECT_GE(scenario_active.request_month[i], 2);
    EXPECT_LE(scenario_active.request_month[i], 9);
  }
  // Slot 1 holds no request, so the draw must leave its month at 0 even though a used slot follows
  // it.
  EXPECT_EQ(scenario_active.request_month[1], 0);
  EXPECT_EQ(scenario_active.request_months_left[0], 144);
  EXPECT_EQ(scenario_active.request_months_left[3], 8);
}

TEST_F(Request, ARequestRunsFromItsMonthToItsDeadlineAndFails) {
  request(0, RESOURCE_POTTERY, 10, 12, 8);
  monthsTo(-299, 3);
  EXPECT_EQ(scenario_active.request_visible[0], 0);
  monthsTo(-299, 4);
  EXPECT_EQ(scenario_active.request_visible[0], 1);
  EXPECT_EQ(scenario_active.request_months_left[0], 144);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], (std::array<int32_t, 3>{MESSAGE_REQUEST_GOODS, 0, 0}));
  monthsTo(-288, 4); // 132 months later: 12 left
  EXPECT_EQ(scenario_active.request_months_left[0], 12);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_REMINDER), 1);
  // Twelve more updates use up the last 12 months. Missing the deadline does not end the request:
  // it costs 3 favour, 50 to 47, and opens a second term of 24 months.
  monthsTo(-287, 4);
  EXPECT_EQ(scenario_active.request_state[0], REQUEST_OVERDUE);
  EXPECT_EQ(scenario_active.request_months_left[0], 24);
  EXPECT_EQ(c().rating_favour, 47);
  EXPECT_EQ(c().request_penalty_code, 3);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_OVERDUE), 1);
  // The second term has run out as well, which costs 5 more, 47 to 42, and takes the request off
  // view.
  monthsTo(-285, 4);
  EXPECT_EQ(scenario_active.request_state[0], REQUEST_FAILED);
  EXPECT_EQ(scenario_active.request_visible[0], 0);
  EXPECT_EQ(c().rating_favour, 42);
  EXPECT_EQ(c().request_penalty_code, 5);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_FAILED), 1);
  size_t n = posted.size();
  monthsTo(-280, 0);
  EXPECT_EQ(posted.size(), n) << "a failed request is over";
}

TEST_F(Request, SentOnTimeItGivesTheRewardLateHalfOfIt) {
  request(0, REQUEST_DENARII, 300, 2, 8);
  request(1, RESOURCE_WHEAT, 4, 1, 5);
  monthsTo(-299, 4);
  // A request that can be met is listed as its slot index plus one, so slot 0 gives 1. An open
  // request the city cannot meet gives -1, and a position past the last request gives 0.
  EXPECT_EQ(eventGetOpenRequest(0), 1) << "the denarii can be sent";
  EXPECT_EQ(eventGetOpenRequest(1), -1) << "no wheat stored";
  EXPECT_EQ(eventGetOpenRequest(2), 0);
  random_7bit = 2; // arrives 3 months later
  eventDispatchRequest(0);
  EXPECT_EQ(scenario_active.request_state[0], REQUEST_SENT);
  EXPECT_EQ(c().treasury, 700);
  EXPECT_EQ(c().ledger_sundries_this_year, 300);
  EXPECT_EQ(scenario_active.request_visible[0], 0);
  EXPECT_EQ(eventGetOpenRequest(0), -1) << "the wheat request moves up the list";
  // The argument is slot 0 again, not the wheat now first in the list. Its state is already sent,
  // so nothing more is paid.
  eventDispatchRequest(0);
  EXPECT_EQ(c().treasury, 700) << "sent once only";
  // Sent in month 4 with a delay of 3, the money is still on its way in month 6 and counts in
  // month 7.
  monthsTo(-299, 6);
  EXPECT_EQ(c().rating_favour, 50);
  monthsTo(-299, 7);
  EXPECT_EQ(scenario_active.request_state[0], REQUEST_DONE);
  EXPECT_EQ(c().rating_favour, 58);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_RECEIVED), 1);

  // The wheat falls overdue; once the city holds it the player is told, and sent late it gives
  // half its reward of 5.
  monthsTo(-298, 4);
  EXPECT_EQ(scenario_active.request_state[1], REQUEST_OVERDUE);
  // Stock equal to the amount is enough to comply.
  c().warehouse_stock[RESOURCE_WHEAT] = 4;
  monthsTo(-298, 5);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_CAN_COMPLY), 1);
  monthsTo(-298, 6);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_CAN_COMPLY), 1) << "once";
  random_7bit = 0;
  // Slot 1 is named although the wheat stands at list position 0. With random_7bit at 0 it arrives
  // one month later, in month 7.
  eventDispatchRequest(1);
  EXPECT_EQ(scenario_active.request_state[1], REQUEST_SENT_LATE);
  // Favour is read afresh because falling overdue has already lowered it. Half of 5 is rounded
  // down to 2.
  int32_t favour = c().rating_favour;
  monthsTo(-298, 7);
  EXPECT_EQ(scenario_active.request_state[1], REQUEST_DONE);
  EXPECT_EQ(c().rating_favour, favour + 2);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_RECEIVED_LATE), 1);
}

TEST_F(Request, AnnouncementsByKindAndTheCityHoldingEnoughAlready) {
  request(0, REQUEST_DENARII, 999, 3, 8);
  request(1, REQUEST_TROOPS, 20, 3, 8);
  request(2, RESOURCE_OIL, 2, 3, 8);
  c().warehouse_stock[RESOURCE_OIL] = 2;
  monthsTo(-299, 4);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_DENARII), 1);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_TROOPS), 1);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_GOODS), 1);
  EXPECT_EQ(posted[2][2], 2) << "the request's index";
  // The flag is set at the announcement when the city already holds enough, which keeps the
  // can-comply message from following a month later. The troops cannot be met, so theirs stays 0.
  EXPECT_EQ(scenario_active.request_can_comply_shown[0], 1) << "the treasury is above 999";
  EXPECT_EQ(scenario_active.request_can_comply_shown[1], 0);
  EXPECT_EQ(scenario_active.request_can_comply_shown[2], 1);
  monthsTo(-299, 5);
  EXPECT_EQ(postedCount(MESSAGE_REQUEST_CAN_COMPLY), 0) << "nothing new to tell";
}

TEST_F(Request, TheSecondCareerMissionCountsFromTheFirstGoodsStored) {
  game_type = 0;
  career_rank = 1;
  tutorial_goods_stored = 0;
  request(0, RESOURCE_WHEAT, 3, 2, 8, 1, 4);
  // This would be the usual date, one year after the start in -300, but here the count has not
  // begun.
  monthsTo(-299, 4);
  EXPECT_EQ(scenario_active.request_visible[0], 0) << "nothing before goods are stored";
  tutorial_goods_stored = 1;
  // The year offset now counts from this year: -297 + 1 = -296, with the month still 4.
  tutorial_goods_stored_year = -297;
  monthsTo(-296, 3);
  EXPECT_EQ(scenario_active.request_visible[0], 0);
  monthsTo(-296, 4);
  EXPECT_EQ(scenario_active.request_visible[0], 1);
}

TEST_F(Request, TroopsTakePeopleAndWeaponsGoodsTakeLoads) {
  int32_t warehouse = econt::econWarehouse(10, 10);
  // Three spaces of 4 loads make 12 weapons. The city's stock totals are set by hand below and
  // must agree with the spaces.
  for (int i = 0; i < 3; i++) {
    buildings[econt::econSpace(warehouse, i)].sub_type = RESOURCE_WEAPONS;
    buildings[econt::econSpace(warehouse, i)].goods = 4;
  }
  buildings[econt::econSpace(warehouse, 3)].sub_type = RESOURCE_MARBLE;
  buildings[econt::econSpace(warehouse, 3)].goods = 4;
  c().warehouse_stock[RESOURCE_WEAPONS] = 12;
  c().warehouse_stock[RESOURCE_MARBLE] = 4;
  for (int h = 0; h < 6; h++)
    econt::econHouse(3, 20 + h, 20, 10);
  c().people_by_age[25] = 60;
  popRecountTable(1);
  request(0, REQUEST_TROOPS, 5, 2, 8);
  request(1, RESOURCE_MARBLE, 3, 2, 8);
  monthsTo(-299, 4);
  EXPECT_EQ(eventGetOpenRequest(0), 1);
  EXPECT_EQ(eventGetOpenRequest(1), 2);
  // Five troops take five people and five weapons: 60 - 5 = 55 and 12 - 5 = 7.
  eventDispatchRequest(0);
  EXPECT_EQ(c().population, 55);
  EXPECT_EQ(c().people_sent_as_troops, 5);
  EXPECT_EQ(c().warehouse_stock[RESOURCE_WEAPONS], 7);
  eventDispatchRequest(1);
  EXPECT_EQ(c().warehouse_stock[RESOURCE_MARBLE], 1);
}

TEST_F(Request, ADistantBattleHeadsTheAdvisorsList) {
  request(0, RESOURCE_WHEAT, 1, 2, 8);
  monthsTo(-299, 4);
  c().battle_enemy_months = 10;
  struct row {
    uint8_t legions, for_empire;
    int32_t want;
  };
  // Without legions the battle is listed as -4, with one assigned to the empire as -2, and with
  // legions but none assigned as -3. These stay apart from -1, which the wheat gives at the next
  // position because none is stored.
  for (const row& r : {row{0, 0, -4}, row{2, 1, -2}, row{2, 0, -3}}) {
    c().legions_count = r.legions;
    c().legions_for_empire = r.for_empire;
    EXPECT_EQ(eventGetOpenRequest(0), r.want);
    EXPECT_EQ(eventGetOpenRequest(1), -1) << "the requests follow";
  }
  c().battle_army_months = 3; // the legions are on their way
  // The battle entry is gone although battle_enemy_months is still 10, so the wheat request is
  // back at position 0.
  EXPECT_EQ(eventGetOpenRequest(0), -1);
}

} // namespace
