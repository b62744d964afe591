// test_adv_pages.cpp: the population page's scales, history months and layouts, its graphs of the
// fixture town and of an empty city and the largest values the records hold; the health,
// education, entertainment and religion pages with their coverage words and advice, the festival
// dialog's limits and a festival held by the simulation; the financial page's ledger (also near
// the 32-bit limits) and tax arrows; the chief advisor's verdicts.
#include "adv_fixture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <tuple>

#include "engine/sys.h"
#include "info/adv_local.h"
#include "sim/city_count.h"
#include "sim/god.h"
#include "sim/pop.h"
#include "sim/sim.h"

namespace {

using advt::count;
using advt::item;
using advt::number;
using uit::leftPress;
using uit::mouse;

// Fixture for the advisor pages. The layout of the population graphs is a global that outlives a
// test, so it goes back to 0 before the base fixture tears down; otherwise a test that pressed a
// small graph would leave the next one starting on another layout.
class AdvPages : public advt::AdvTest {
protected:
  void TearDown() override {
    population_graph_layout = 0;
    advt::AdvTest::TearDown();
  }
  // A press on the page at (x, y) after the mouse rested there two frames (an image button
  // stays hovered a frame after the mouse left it, and would take the press).
  static void pressAt(int x, int y) {
    // Positions are given in page coordinates: the page's corner lies at (80, 60) on the
    // 800-pixel-wide screen, so every mouse call adds that offset.
    for (int k = 0; k < 2; k++) {
      mouse(80 + x, 60 + y);
      uiHandleWindowMouse();
    }
    leftPress(80 + x, 60 + y);
    uiHandleWindowMouse();
    mouse(80 + x, 60 + y);
  }
  // The highest of the last n months of the population history, read from the ring.
  int32_t historyMax(int32_t n) {
    // Once more than n months are recorded, the window starts n slots before the write index,
    // which can be negative: index 5 with n = 20 starts at -15. The remainder of a negative number
    // is negative in C++, so the ring length is added and the remainder taken again, giving the
    // slot 15 before the end. A shorter record starts at slot 0 and also reads slots not filled
    // yet.
    const city_record& c = city();
    const int32_t first = c.population_history_count > n ? c.population_history_index - n : 0;
    int32_t most = 0;
    for (int32_t i = 0; i < n; i++)
      most = std::max(most, c.population_history[((first + i) % POP_HISTORY_MONTHS + POP_HISTORY_MONTHS) % POP_HISTORY_MONTHS]);
    return most;
  }
  // Runs the simulation; the tests below take 800 ticks as one month.
  void ticks(int32_t n) {
    for (int32_t i = 0; i < n; i++)
      sysTick();
  }
};

// ============================================================================
// Population
// ============================================================================

TEST_F(AdvPages, TheGraphScaleTakesTheFirstRowThatHoldsTheMaximum) {
  // Each row's top comes out at 200 pixels after its shift: 100 doubled, 200 as it stands, 400 >>
  // 1, 25600 >> 7, 51200 >> 8. The pairs such as 200 and 201 pin the edge where the next row takes
  // over, and a maximum beyond 51200 stays on the last row.
  const struct {
    int32_t maximum, top, shift;
  } rows[] = {{0, 100, -1},       {100, 100, -1},   {101, 200, 0},        {200, 200, 0},
              {201, 400, 1},      {25600, 25600, 7}, {25601, 51200, 8},   {INT32_MAX, 51200, 8}};
  for (const auto& r : rows) {
    advGraphScale(r.maximum);
    EXPECT_EQ(graph_scale_top, r.top) << r.maximum;
    EXPECT_EQ(graph_scale_shift, r.shift) << r.maximum;
  }
  // Bars: doubled at shift -1, quartered more on a small graph, never above the graph.
  advGraphScale(100);
  // At shift -1 a value of 50 becomes 100 pixels on the large graph and 100 / 4 = 25 on a small
  // one. A negative count gives no bar at all.
  EXPECT_EQ(advGraphBarHeight(50, 0), 100);
  EXPECT_EQ(advGraphBarHeight(50, 1), 25);
  EXPECT_EQ(advGraphBarHeight(-3, 0), 0);
  advGraphScale(INT32_MAX);
  // On the last scale 51200 >> 8 fills the 200 pixels exactly. INT32_MAX >> 8 would be over eight
  // million, so the height is capped at 200, or 50 on a small graph.
  EXPECT_EQ(advGraphBarHeight(51200, 0), 200);
  EXPECT_EQ(advGraphBarHeight(INT32_MAX, 0), 200);
  EXPECT_EQ(advGraphBarHeight(INT32_MAX, 1), 50);
}

TEST_F(AdvPages, TheHistoryShowsMoreMonthsAsTheRecordGrows) {
  // The large graph steps through 20, 40, 100, 200 and 400 months, while a small one knows only 20
  // and 100. With 21 to 40 months recorded the two differ: the small graph keeps to 20 and jumps
  // to 100 at 41. Beyond 400 recorded months the large graph grows no further.
  const struct {
    int32_t recorded, large, small;
  } rows[] = {{0, 20, 20},    {20, 20, 20},    {21, 40, 20},    {40, 40, 20},     {41, 100, 100},
              {100, 100, 100}, {101, 200, 100}, {200, 200, 100}, {201, 400, 100}, {2400, 400, 100}};
  for (const auto& r : rows) {
    EXPECT_EQ(advHistoryMonths(r.recorded, 1), r.large) << r.recorded;
    EXPECT_EQ(advHistoryMonths(r.recorded, 0), r.small) << r.recorded;
  }
}

TEST_F(AdvPages, ThePopulationPageShowsTheTownsHistoryCensusAndLines) {
  loadTown();
  open(ADVISOR_POPULATION);
  const city_record& c = city();
  // More than 20 months are needed so that the large graph has left its smallest window.
  ASSERT_GT(c.population_history_count, 20);
  const int32_t months = advHistoryMonths(c.population_history_count, 1);
  // The expected scale is worked out from the ring itself, not taken from what the page left
  // behind. advGraphScale answers through globals, so the top is copied before a later call
  // replaces it.
  advGraphScale(historyMax(months));
  const int32_t top = graph_scale_top;
  EXPECT_EQ(at(60, 12), item(55, 0));
  EXPECT_EQ(in(-2, 61, 60), number(top));
  EXPECT_EQ(in(-2, 160, 60), number(top / 2));
  EXPECT_EQ(in(-2, 260, 60), number(0));
  // A young record runs from the scenario's first month.
  EXPECT_EQ(at(44, 274), item(25, 0));
  // The axis starts at month 0, so its right end is the window length modulo 12: 40 months end on
  // item 4, 200 months on item 8.
  EXPECT_EQ(at(444, 274), item(25, months % 12));
  EXPECT_EQ(in(60, 295, 400), item(55, 6));
  EXPECT_EQ(in(504, 120, 100), item(55, 4));
  EXPECT_EQ(in(504, 220, 100), item(55, 5));
  // The four lines.
  EXPECT_EQ(at(75, 342), count(c.granaries_working));
  EXPECT_EQ(at(75, 360), item(55, 16));
  EXPECT_EQ(after(75, 360), number(c.food_kinds_stored));
  // One sign is enough for item 24: more than four arrivals, anyone turned away, no room left, or
  // a migration percentage of 80 or more. Item 25 needs all four to fail.
  const int32_t migration = c.immigrated_this_month > 4 ? 24
                            : c.immigrants_turned_away != 0 || c.spare_cap < 1 ? 24
                            : c.migration_percent > 79 ? 24
                                                       : 25;
  EXPECT_EQ(at(75, 378), item(55, migration));

  // The top small graph (the census) goes large: its scale is the people of the commonest age.
  pressAt(550, 80);
  EXPECT_EQ(population_graph_layout, 2);
  draw();
  EXPECT_EQ(at(60, 12), item(55, 1));
  // The ages are 16-bit counts, so the maximum is taken as a 32-bit value to match the argument of
  // advGraphScale.
  int32_t most = 0;
  for (int a = 0; a < POP_AGES; a++)
    most = std::max<int32_t>(most, c.people_by_age[a]);
  advGraphScale(most);
  EXPECT_EQ(in(-2, 61, 60), number(graph_scale_top));
  EXPECT_EQ(in(42 + 40 * 10, 274, 40), number(100)) << "the ages to 100";
  // The society graph large: the poorest and richest labels.
  pressAt(550, 180);
  // The lower graph is pressed while layout 2 is showing, which leads to 4; from layout 0 the same
  // press would lead to 5. The two presses therefore depend on their order.
  EXPECT_EQ(population_graph_layout, 4);
  draw();
  EXPECT_EQ(in(-16, 274, 200), item(55, 9));
  EXPECT_EQ(in(344, 274, 200), item(55, 10));
}

TEST_F(AdvPages, ClickingTheSameSmallGraphTwiceReturnsToTheLayout) {
  // The tables are indexed by the current layout, and each undoes itself: the top button pairs 0
  // with 2, 1 with 4 and 3 with 5, the bottom one 0 with 5, 1 with 3 and 2 with 4. That is why a
  // second press with the same button returns to the start. A changed entry needs its partner
  // changed too.
  const int32_t top[6] = {2, 4, 0, 5, 1, 3}, bottom[6] = {5, 3, 4, 1, 2, 0};
  for (int32_t l = 0; l < 6; l++) {
    for (int32_t which : {0, 1}) {
      population_graph_layout = l;
      button_param1 = which;
      advPopulationSwapGraph();
      EXPECT_EQ(population_graph_layout, which ? bottom[l] : top[l]) << l;
      advPopulationSwapGraph();
      EXPECT_EQ(population_graph_layout, l) << "back with the same button";
      // A swap also resets the hovered graph to -1, whichever button was used.
      EXPECT_EQ(population_graph_hover, -1);
    }
  }
}

// An empty city and the largest values the records hold: every layout draws, nothing divides by
// zero, and the bars stay inside their graphs (the rows above and below the large graph are the
// same as for the empty city).
TEST_F(AdvPages, TheGraphsOfAnEmptyCityAndOfTheLargestValuesStayInside) {
  loadTown();
  city_record& c = city();
  // Fills all three sources of the graphs, history, census and levels, with zeros or with the
  // largest value of their type. The count and index of the history follow, so that the large case
  // has a full ring with the index on its last slot.
  auto fill = [&](bool largest) {
    for (int32_t& v : c.population_history)
      v = largest ? INT32_MAX : 0;
    c.population_history_count = largest ? POP_HISTORY_MONTHS : 0;
    c.population_history_index = largest ? POP_HISTORY_MONTHS - 1 : 0;
    for (int16_t& v : c.people_by_age)
      v = largest ? INT16_MAX : 0;
    for (int32_t& v : c.population_by_level)
      v = largest ? INT32_MAX : 0;
  };
  // A row of the page from x0 to x1.
  auto row = [&](int y, int x0, int x1) {
    // Copies the 16-bit pixels of one screen line, shifted by the page's corner, so that two
    // drawings can be compared exactly.
    return std::vector<uint16_t>(screen().pixels.begin() + (size_t)(60 + y) * 800 + 80 + x0,
                                 screen().pixels.begin() + (size_t)(60 + y) * 800 + 80 + x1);
  };
  for (int32_t layout = 0; layout < 6; layout++) {
    SCOPED_TRACE(layout);
    population_graph_layout = layout;
    fill(false);
    open(ADVISOR_POPULATION);
    EXPECT_EQ(in(-2, 61, 60), number(100));
    // Rows 63 and 265 lie just outside the large graph and row 62 just above the small one. They
    // are captured with no bars drawn; a bar that ran past its graph in the second drawing would
    // change them. The layout is the same for both drawings, so nothing else in these rows should
    // differ.
    const auto above = row(63, 64, 464), below = row(265, 64, 464), small_above = row(62, 505, 605);
    fill(true);
    open(ADVISOR_POPULATION);
    EXPECT_EQ(in(-2, 61, 60), number(51200));
    EXPECT_EQ(row(63, 64, 464), above);
    EXPECT_EQ(row(265, 64, 464), below);
    EXPECT_EQ(row(62, 505, 605), small_above) << "the small graphs stay under their tops";
  }
}

// ============================================================================
// Health, education, entertainment, religion
// ============================================================================

TEST_F(AdvPages, TheCoverageWordGoesByTens) {
  // Zero or less gives item 10, and from 1 on the item is the tens plus 11: 9 gives 11, 55 gives
  // 16, 99 gives 20. Full coverage gives 21, and 150 stays there.
  const int32_t words[][2] = {{-5, 10}, {0, 10}, {1, 11}, {9, 11}, {10, 12}, {55, 16}, {99, 20}, {100, 21}, {150, 21}};
  for (const auto& w : words)
    EXPECT_EQ(advCoverageWord(w[0]), w[1]) << w[0];
}

TEST_F(AdvPages, TheServicePagesCountTheTownsBuildings) {
  loadTown();
  open(ADVISOR_HEALTH);
  // Each row holds the item of the singular name, the buildings and those working. The values are
  // copied when the table is built, so it has to come after open(), which recounts the buildings.
  // The plural is the item after the singular, and only a count of exactly 1 takes the singular.
  const int32_t health_rows[4][3] = {{24, count_baths, count_baths_working},
                                     {26, count_barber, count_barber_working},
                                     {28, count_clinic, count_clinic_working},
                                     {30, count_hospital, count_hospital_working}};
  for (int r = 0; r < 4; r++) {
    EXPECT_EQ(at(40, 112 + 20 * r), count(health_rows[r][1]));
    EXPECT_EQ(after(40, 112 + 20 * r), item(8, health_rows[r][1] == 1 ? health_rows[r][0] : health_rows[r][0] + 1));
    EXPECT_EQ(in(150, 112 + 20 * r, 100), number(health_rows[r][2]));
  }
  EXPECT_EQ(at(280, 172), number(1000 * count_hospital_working));
  EXPECT_EQ(in(420, 172, 200), item(57, advCoverageWord(coverage_hospital)));
  // Below 200 people the text is item 15 whatever the health; from there it goes by tens, so a
  // health of 55 gives 5 + 16 = 21.
  EXPECT_TRUE(wrappedAt(60, 46, item(56, city().population < 200 ? 15 : city().health / 10 + 16)));
  EXPECT_TRUE(wrappedAt(60, 194, item(56, advHealthAdvice())));

  open(ADVISOR_EDUCATION);
  EXPECT_EQ(at(60, 50), number(city().population));
  EXPECT_EQ(after(60, 50), item(57, 1));
  // The third column is the number of people one working building serves; the page shows it
  // multiplied by the working buildings, not by all that stand.
  const int32_t school_rows[3][4] = {{count_school, count_school_working, 75, coverage_school},
                                     {count_academy, count_academy_working, 100, coverage_academy},
                                     {count_library, count_library_working, 800, coverage_library}};
  for (int r = 0; r < 3; r++) {
    EXPECT_EQ(at(40, 105 + 20 * r), count(school_rows[r][0]));
    EXPECT_EQ(at(280, 105 + 20 * r), number(school_rows[r][1] * school_rows[r][2]));
    EXPECT_EQ(in(420, 105 + 20 * r, 200), item(57, advCoverageWord(school_rows[r][3])));
  }

  open(ADVISOR_ENTERTAINMENT);
  EXPECT_EQ(at(40, 64), count(count_theatre));
  EXPECT_EQ(in(230, 64, 100), number(city().theatres_showing));
  EXPECT_EQ(at(360, 123), item(58, 6));
  EXPECT_EQ(at(112, 260), count(city().months_since_festival));
  EXPECT_EQ(in(102, 284, 300), item(58, city().festival_size ? 34 : 16));

  open(ADVISOR_RELIGION);
  // Pointers to the counters, in the order of the gods on the page, so that each comparison reads
  // the current count.
  int32_t* const small[5] = {&count_small_temple_farm, &count_small_temple_ship, &count_small_temple_comm,
                             &count_small_temple_war, &count_small_temple_love};
  for (int g = 0; g < 5; g++) {
    SCOPED_TRACE(g);
    EXPECT_EQ(at(40, 66 + 20 * g), item(59, 11 + g));
    EXPECT_EQ(in(230, 66 + 20 * g, 50), number(*small[g]));
    EXPECT_EQ(in(360, 66 + 20 * g, 50), number(city().god_months_since_festival[g]));
    EXPECT_EQ(at(460, 66 + 20 * g), item(59, city().god_mood[g] / 10 + 32));
  }
  // Without this, the rows above could agree merely because both sides were zero.
  EXPECT_EQ(count_small_temple_farm + count_small_temple_ship + count_small_temple_comm, 3) << "the town's temples";
}

TEST_F(AdvPages, TheHealthTextWaitsFor200People) {
  loadTown();
  for (const auto& [people, text] : {std::pair{199, 15}, std::pair{200, 26}}) {
    open(ADVISOR_HEALTH);
    // Set after the opening and then drawn again, so that nothing the opening recomputes can
    // replace the values. At 200 people a health of 100 gives 100 / 10 + 16 = 26.
    city().population = people;
    city().health = 100;
    draw();
    EXPECT_TRUE(wrappedAt(60, 46, item(56, text))) << people;
  }
}

TEST_F(AdvPages, TheServiceAdviceFollowsTheCounters) {
  loadTown();
  city_record& c = city();
  // Statuses 1 to 3 own two items each, the second for when houses require the service: status 2
  // gives 9 with no such house and 10 with three. Statuses 4 and 0 are tried only without such
  // houses. One number feeds all three counters, so the table does not tell which of them a status
  // looks at.
  const struct {
    int32_t status, served, advice;
  } health[] = {{1, 0, 7}, {1, 3, 8}, {2, 0, 9}, {2, 3, 10}, {3, 0, 11}, {3, 3, 12}, {4, 0, 13}, {0, 0, 14}};
  for (const auto& h : health) {
    c.advice_health = h.status;
    c.houses_requiring_bathhouse = c.houses_requiring_barber = c.houses_requiring_health = h.served;
    EXPECT_EQ(advHealthAdvice(), h.advice) << h.status;
  }
  // Education: S, A and L are the school, academy and library coverage.
  const struct {
    // Statuses 1 to 3 decide by themselves, with the counters choosing within 1 and 2. At status 0
    // the lowest coverage is named: 29 school, 30 academy, 31 library, or 28 when those compared
    // are all at 100. No house requiring a school gives 27 before any coverage is compared.
    int32_t status, school_served, academy_served, s, a, l, advice;
  } education[] = {{1, 0, 0, 0, 0, 0, 22}, {1, 5, 0, 0, 0, 0, 23}, {2, 5, 0, 0, 0, 0, 24},  {2, 5, 5, 0, 0, 0, 25},
                   {3, 5, 5, 0, 0, 0, 26}, {0, 0, 5, 0, 0, 0, 27}, {0, 5, 0, 100, 100, 0, 28}, {0, 5, 0, 40, 50, 0, 29},
                   {0, 5, 0, 60, 50, 0, 30}, {0, 5, 5, 100, 100, 100, 28}, {0, 5, 5, 30, 40, 50, 29},
                   {0, 5, 5, 60, 40, 50, 30}, {0, 5, 5, 60, 70, 50, 31}};
  for (const auto& e : education) {
    c.advice_education = e.status;
    c.houses_requiring_school = e.school_served;
    // This counter brings the library into the comparison. While it is 0, coverages 60, 50 and 0
    // name the academy (30) although the library's is lower; with it at 5, coverages 60, 70 and 50
    // name the library (31).
    c.houses_requiring_library = e.academy_served;
    coverage_school = e.s;
    coverage_academy = e.a;
    coverage_library = e.l;
    EXPECT_EQ(advEducationAdvice(), e.advice) << e.status << " " << e.s << " " << e.a << " " << e.l;
  }
  const struct {
    // With no house lacking anything, the average chooses between 7 and 8. When more houses lack
    // entertainment altogether than lack more of it, as 2 against 1, the answer is 10. In the
    // other rows the wanted venue decides: 0 gives 9, and 1 to 4 give 11 to 14.
    int32_t more, none, average, need, advice;
  } fun[] = {{1, 2, 0, 0, 10}, {0, 0, 0, 0, 7}, {0, 0, 5, 0, 8}, {3, 1, 0, 0, 9}, {3, 1, 0, 1, 11},
             {3, 1, 0, 2, 12}, {3, 1, 0, 3, 13}, {3, 1, 0, 4, 14}};
  for (const auto& f : fun) {
    c.houses_lacking_more_entertainment = f.more;
    c.houses_lacking_entertainment = f.none;
    c.average_entertainment = f.average;
    c.venue_most_wanted = f.need;
    EXPECT_EQ(advEntertainmentAdvice(), f.advice) << f.more << " " << f.none << " " << f.need;
  }
  // Religion: five wrath points of the god shown override every other advice.
  const struct {
    // A god shown is counted from 1 and has item 26 + shown: god 4 with five points gives 30
    // despite status 1, while four points leave the status to decide, giving 21. At status 0 one
    // point is enough, so god 2 gives 28.
    int32_t shown, wrath, status, served, advice;
  } religion[] = {{4, 5, 1, 0, 30}, {4, 4, 1, 0, 21}, {0, 0, 1, 3, 22}, {0, 0, 2, 3, 23},
                  {0, 0, 3, 3, 24}, {0, 0, 0, 0, 25}, {0, 0, 0, 3, 26}, {2, 1, 0, 3, 28}};
  for (const auto& r : religion) {
    // Cleared for each row, so that the wrath of an earlier god cannot carry over. With no god
    // shown there is nothing to set, and shown - 1 would index before the array.
    std::memset(c.god_wrath, 0, sizeof c.god_wrath);
    c.god_shown = r.shown;
    if (r.shown)
      c.god_wrath[r.shown - 1] = static_cast<uint8_t>(r.wrath);
    c.advice_religion = r.status;
    c.houses_requiring_religion = r.served;
    EXPECT_EQ(advReligionAdvice(), r.advice) << r.shown << " " << r.wrath << " " << r.status;
  }
}

// ============================================================================
// The festival dialog
// ============================================================================

TEST_F(AdvPages, APlannedFestivalHidesTheButton) {
  loadTown();
  city().festival_size = 0;
  open(ADVISOR_ENTERTAINMENT);
  // The same spot is pressed in both halves. It opens the dialog while no festival is planned, and
  // once one is planned the press leaves the advisor's window in place.
  pressAt(200, 290);
  EXPECT_EQ(window_id, WINDOW_FESTIVAL);
  city().festival_size = 2;
  open(ADVISOR_ENTERTAINMENT);
  EXPECT_EQ(in(102, 284, 300), item(58, 34));
  pressAt(200, 290);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
}

TEST_F(AdvPages, NoFestivalCanBeChosenAtMinus5000) {
  loadTown();
  city_record& c = city();
  // The limit is exact: at -5000 the press and OK change nothing and the dialog stays open, while
  // at -4999 the festival is accepted although its cost takes the treasury below the limit. The
  // accepted case runs last because the checks after the loop build on it.
  for (int32_t treasury : {-5000, -4999}) {
    SCOPED_TRACE(treasury);
    c.festival_size = 0;
    c.festival_size_chosen = 1;
    c.treasury = treasury;
    open(ADVISOR_ENTERTAINMENT);
    advFestivalOpen();
    ASSERT_EQ(window_id, WINDOW_FESTIVAL);
    // Set after the dialog opens, so that the opening cannot replace it, and before the drawing
    // and the press that depend on it.
    c.festival_grand_blocked = 0;
    draw();
    pressAt(300, 186 + 30 * 2 + 10); // the large festival's row
    EXPECT_EQ(c.festival_size_chosen, treasury > -5000 ? 2 : 1);
    // Sizes count from 1 and the costs from 0. The cost is read after the press, since it belongs
    // to the size that was really chosen.
    const int32_t cost = c.festival_costs[c.festival_size_chosen - 1];
    const int32_t sundries = c.ledger_sundries_this_year;
    pressAt(358 + 10, 317 + 10); // OK
    EXPECT_EQ(c.festival_size, treasury > -5000 ? 2 : 0);
    EXPECT_EQ(c.treasury, treasury > -5000 ? treasury - cost : treasury);
    EXPECT_EQ(c.ledger_sundries_this_year, treasury > -5000 ? sundries + cost : sundries);
    EXPECT_EQ(window_id, treasury > -5000 ? WINDOW_ADVISORS : WINDOW_FESTIVAL);
  }
  // The large festival, size 2, takes three months to prepare; the small one in the next test
  // takes two.
  EXPECT_EQ(c.festival_months_left, 3);
  // Without the wine the grand festival cannot be chosen.
  c.festival_size = 0;
  c.treasury = 1000;
  advFestivalOpen();
  c.festival_grand_blocked = 1;
  draw();
  pressAt(300, 186 + 30 * 3 + 10);
  // The refused press leaves the earlier choice, still 2 from the loop above, rather than clearing
  // it.
  EXPECT_EQ(c.festival_size_chosen, 2);
  EXPECT_EQ(at(110, 284), item(58, 33));
}

TEST_F(AdvPages, TheFestivalIsHeldAndItsGodsMoodRises) {
  loadTown();
  city_record& c = city();
  // The farming god's temple gives it a target above the floor; its festival is two years away.
  const int32_t months_before = c.god_months_since_festival[GOD_FARM];
  ASSERT_GT(months_before, 12);
  // Without a festival, three months on.
  ticks(3 * 800);
  // The baseline. The town is then loaded afresh and run for the same number of ticks, so the mood
  // at the end can be compared with that of a town that differs by the festival.
  const int32_t mood_without = c.god_mood[GOD_FARM];
  loadTown();
  open(ADVISOR_ENTERTAINMENT);
  advFestivalOpen();
  // The handlers read their choice from button_param1, so it has to be set anew before each call:
  // first the god, then the size. Confirming comes last and turns the choices into a planned
  // festival.
  button_param1 = GOD_FARM;
  advFestivalPickGod();
  button_param1 = 1;
  advFestivalPickSize();
  advFestivalConfirm();
  ASSERT_EQ(c.festival_size, 1);
  EXPECT_EQ(c.festival_months_left, 2);
  EXPECT_EQ(c.festival_god, GOD_FARM);
  ticks(3 * 800);
  EXPECT_EQ(c.festival_size, 0) << "held at the second month end";
  // The festival resets its god's count at the second month end, leaving at most the time since
  // then; an untouched count would be above 12.
  EXPECT_LT(c.god_months_since_festival[GOD_FARM], 3);
  EXPECT_GT(c.god_months_since_festival[GOD_WAR], months_before);
  EXPECT_GT(c.god_mood[GOD_FARM], mood_without);
}

// ============================================================================
// Financial and chief advisors
// ============================================================================

TEST_F(AdvPages, TheLedgerShowsLastYearBesideThisYear) {
  loadTown();
  open(ADVISOR_FINANCIAL);
  const city_record& c = city();
  // The columns are the row's y, its label, last year and this year. The values are copied, so the
  // table is built after open() has brought the ledger up to date. In the tribute row the amount
  // paid stands for last year and the estimate for this one.
  const struct {
    int32_t y, label, last, now;
  } rows[] = {{155, 8, c.ledger_taxes_last_year, c.ledger_taxes_this_year},
              {170, 9, c.ledger_exports_last_year, c.ledger_exports_this_year},
              {185, 20, c.ledger_donations_last_year, c.ledger_donations_this_year},
              {203, 10, c.ledger_income_last_year, c.ledger_income_this_year},
              {227, 11, c.ledger_imports_last_year, c.ledger_imports_this_year},
              {242, 12, c.ledger_wages_last_year, c.ledger_wages_this_year},
              {257, 13, c.ledger_construction_last_year, c.ledger_construction_this_year},
              {272, 14, c.ledger_interest_last_year, c.ledger_interest_this_year},
              {287, 15, c.ledger_salary_last_year, c.ledger_salary_this_year},
              {302, 16, c.ledger_sundries_last_year, c.ledger_sundries_this_year},
              {317, 21, c.tribute_paid, c.tribute_estimate},
              {335, 17, c.ledger_expenses_last_year, c.ledger_expenses_this_year},
              {358, 18, c.ledger_net_last_year, c.ledger_net_this_year},
              {381, 19, c.ledger_balance_last_year, c.ledger_balance_this_year}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.y);
    EXPECT_EQ(at(80, r.y), item(60, r.label));
    EXPECT_EQ(at(290, r.y), number(r.last));
    EXPECT_EQ(at(430, r.y), number(r.now));
  }
  EXPECT_GT(c.ledger_wages_last_year, 0) << "the town paid wages last year";
  // The closing balance carries last year's forward by this year's net, so the rows have to agree
  // with each other and not just with the record.
  EXPECT_EQ(c.ledger_balance_this_year, c.ledger_balance_last_year + c.ledger_net_this_year);
  EXPECT_EQ(after(80, 272), number(10, "%"));
  EXPECT_EQ(at(125, 53), item(60, 2));
  EXPECT_EQ(at(240, 76), number(c.tax_rate, "%"));
}

TEST_F(AdvPages, ADebtIsShownInRedAndTheLedgerDrawsNearThe32BitLimits) {
  loadTown();
  city().treasury = -300;
  open(ADVISOR_FINANCIAL);
  ASSERT_NE(find(125, 53), nullptr);
  EXPECT_EQ(find(125, 53)->text, item(60, 3));
  EXPECT_EQ(find(125, 53)->font, txtFont(FONT_NORMAL_RED));
  // Searched by line and text because the amount follows the label, and its x depends on the
  // label's width. The debt is shown without its sign: -300 appears as 300.
  const auto d = std::find_if(advt::drawn.begin(), advt::drawn.end(),
                              [](const advt::drawn_text& t) { return t.y == 53 && t.text == count(300); });
  ASSERT_NE(d, advt::drawn.end());
  EXPECT_EQ(d->font, txtFont(FONT_NORMAL_RED));
  // Every line at the limits: drawn as they stand, the debt of the lowest treasury as the largest.
  city_record& c = city();
  // INT32_MIN has no positive counterpart in 32 bits, so the debt of the lowest treasury is
  // expected as INT32_MAX. This year's balance is not set here but follows from the other entries,
  // and is therefore compared with what the record holds after the opening.
  for (int32_t v : {INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(v);
    for (int32_t* f : {&c.ledger_taxes_last_year, &c.ledger_taxes_this_year, &c.ledger_exports_this_year,
                       &c.ledger_donations_this_year, &c.ledger_imports_this_year, &c.ledger_wages_this_year,
                       &c.ledger_construction_this_year, &c.ledger_sundries_this_year, &c.ledger_balance_last_year,
                       &c.tax_estimate, &c.tribute_paid, &c.wages_paid_this_year, &c.salary_paid_this_year})
      *f = v;
    c.treasury = INT32_MIN;
    c.tax_rate = 25;
    open(ADVISOR_FINANCIAL);
    EXPECT_EQ(at(290, 155), number(v));
    EXPECT_EQ(at(430, 381), number(c.ledger_balance_this_year));
    EXPECT_NE(std::find_if(advt::drawn.begin(), advt::drawn.end(),
                           [](const advt::drawn_text& t) { return t.y == 53 && t.text == count(INT32_MAX); }),
              advt::drawn.end());
    // The chief advisor's change of the treasury stays within the numbers it can show.
    open(ADVISOR_CHIEF);
    // The treasury is INT32_MIN in both rounds. Against a balance of INT32_MIN the change is 0,
    // item 17; against INT32_MAX it is -4294967295, a loss, whose size is shown as INT32_MAX.
    EXPECT_EQ(at(240, 86), item(61, v == INT32_MIN ? 17 : 16));
    if (v == INT32_MAX) {
      EXPECT_EQ(after(240, 86), number(INT32_MAX, "Dn"));
    }
  }
}

TEST_F(AdvPages, TheTaxArrowsKeepTheRateBetween0And25) {
  loadTown();
  open(ADVISOR_FINANCIAL);
  // Parameter 0 raises and 1 lowers. Both starts are one step from their limit, so the first of
  // the four calls reaches it and the other three must leave the rate alone.
  for (const auto& [start, param, end] : {std::tuple{24, 0, 25}, std::tuple{1, 1, 0}}) {
    city().tax_rate = start;
    for (int k = 0; k < 4; k++) {
      button_param1 = param;
      advFinanceTaxArrow();
    }
    EXPECT_EQ(city().tax_rate, end);
  }
  // The raise arrow at (204, 70).
  city().tax_rate = 7;
  draw();
  pressAt(204 + 5, 70 + 5);
  EXPECT_EQ(city().tax_rate, 8);
  draw();
  EXPECT_EQ(at(240, 76), number(8, "%"));
}

TEST_F(AdvPages, TheChiefAdvisorSumsUpTheTown) {
  loadTown();
  open(ADVISOR_CHIEF);
  const city_record& c = city();
  // The labels run in order except for the fifth line, whose text is item 62.
  static const int32_t labels[12] = {1, 2, 3, 4, 62, 5, 6, 7, 8, 9, 10, 11};
  for (int k = 0; k < 12; k++)
    EXPECT_EQ(at(60, 66 + 20 * k), item(61, labels[k])) << k;
  // Work: the town has people out of work.
  ASSERT_GE(c.unemployment_percent, 1);
  EXPECT_EQ(at(240, 66), item(61, 12));
  EXPECT_EQ(after(240, 66), number(c.unemployment_percent, "%"));
  EXPECT_EQ(find(240, 66)->font, txtFont(FONT_NORMAL_RED));
  // Finance: the treasury against last year's closing balance.
  const int64_t change = static_cast<int64_t>(c.treasury) - c.ledger_balance_last_year;
  EXPECT_EQ(at(240, 86), item(61, change > 0 ? 15 : change < 0 ? 16 : 17));
  if (change) {
    EXPECT_EQ(after(240, 86), number(change > 0 ? change : -change, "Dn"));
  }
  // Food stocks in months, health by its tens, the mood by the happiness.
  if (c.food_months >= 1) {
    EXPECT_EQ(at(240, 126), item(61, 28));
    EXPECT_EQ(after(240, 126), count(c.food_months));
  } else {
    EXPECT_EQ(at(240, 126), item(61, 27));
  }
  EXPECT_EQ(at(240, 206), item(56, c.health / 10 + 27));
  EXPECT_EQ(find(240, 206)->font, txtFont(c.health < 40 ? FONT_NORMAL_RED : FONT_NORMAL_BROWN));
  // Zero or less has its own item, 50, and 100 or more has 61. Between them the tens are added to
  // 51, so 45 gives 55.
  EXPECT_EQ(at(240, 286), item(61, c.happiness <= 0 ? 50 : c.happiness < 100 ? c.happiness / 10 + 51 : 61));
  EXPECT_EQ(at(240, 166), item(61, c.battle_enemy_months ? 77 : 73)) << "no soldiers nor enemies in the town";
}

TEST_F(AdvPages, TheChiefAdvisorsVerdictsByCase) {
  loadTown();
  city_record& c = city();
  chief_verdict v[CHIEF_LINES];
  // Works out all the lines again on every call, so each check sees the record as it was just
  // changed. Lines count from 0: 0 is work, 2 migration, 4 food supply, 5 the military, 6 crime
  // and 11 the mood.
  auto verdict = [&](int line) {
    advChiefVerdicts(v);
    return v[line];
  };
  // Food supply by produced over eaten.
  scenario_active.rome_supplies_wheat = 0;
  c.food_eaten_this_month = 100;
  // With 100 eaten, the first number is also the percentage. The line becomes a problem between 96
  // and 95, and the rows after that only get more serious.
  const int32_t supply[][3] = {{151, 63, 0}, {106, 64, 0}, {96, 65, 0}, {95, 66, 1}, {31, 67, 1}, {1, 68, 1}, {0, 69, 1}};
  for (const auto& s : supply) {
    c.food_stored_last_month = s[0];
    EXPECT_EQ(verdict(4).item, s[1]) << s[0];
    EXPECT_EQ(verdict(4).problem, s[2]) << s[0];
  }
  c.food_eaten_this_month = 0;
  c.food_stored_last_month = 500;
  EXPECT_EQ(verdict(4).item, 69) << "nothing eaten: the ratio is 0";
  // Migration: four soldiers or enemies in the city come before any migration detail.
  c.immigrated_this_month = 10;
  // One soldier and three enemies make the four that the migration line needs. Once the soldier is
  // gone, three enemies are too few for it and the ten arrivals show again, though the military
  // line still reports them.
  c.imperial_soldiers_in_city = 1;
  c.enemies_in_city = 3;
  EXPECT_EQ(verdict(2).item, 79);
  EXPECT_EQ(verdict(5).item, 76) << "the emperor's soldiers first";
  c.imperial_soldiers_in_city = 0;
  EXPECT_EQ(verdict(2).item, 25);
  EXPECT_EQ(verdict(5).item, 75);
  c.enemies_in_city = 0;
  c.immigrated_this_month = 0;
  c.immigrants_turned_away = 0;
  // Arrivals and those turned away are cleared first, so that the lack of room alone decides the
  // line.
  c.spare_cap = 0;
  EXPECT_EQ(verdict(2).item, 18);
  EXPECT_EQ(verdict(2).problem, 1);
  // Crime: rioters, then the riots and protests of the week.
  c.rioters_in_city = 0;
  // The signs are taken from the gravest down and each is cleared before the next, because a
  // graver one would hide it: eleven criminals give 32, one gives 31, protesters alone 30, and a
  // quiet week 29.
  c.criminals_this_week = 11;
  EXPECT_EQ(verdict(6).item, 32);
  c.criminals_this_week = 1;
  EXPECT_EQ(verdict(6).item, 31);
  c.criminals_this_week = 0;
  c.protesters_this_week = 2;
  EXPECT_EQ(verdict(6).item, 30);
  c.protesters_this_week = 0;
  EXPECT_EQ(verdict(6).item, 29);
  // Work: no one out of work but jobs unfilled; then all well.
  c.unemployment_percent = 0;
  // The open jobs show only because unemployment was set to 0 first; the line then carries their
  // number.
  c.workers_needed = 7;
  EXPECT_EQ(verdict(0).item, 13);
  EXPECT_EQ(verdict(0).number, 7);
  c.workers_needed = 0;
  EXPECT_EQ(verdict(0).item, 14);
  EXPECT_EQ(verdict(0).problem, 0);
  // Mood at its ends.
  for (const auto& [happiness, text] : {std::pair{0, 50}, std::pair{99, 60}, std::pair{100, 61}}) {
    c.happiness = happiness;
    EXPECT_EQ(verdict(11).item, text) << happiness;
  }
}

} // namespace
