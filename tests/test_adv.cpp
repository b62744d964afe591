// test_adv.cpp: the advisors' window: the page table, the refusals of the first career missions,
// the refresh before opening and none on a bar switch, the help button by the page height; the
// labour page's rows and lines against the fixture town, the wage arrows' limits, the priority
// dialog's offers and renumbering; the military page's legions, lines and buttons; the ratings
// page's columns, goals and explanations.
#include "adv_fixture.h"

#include <algorithm>
#include <cstring>

#include "figures/form.h"
#include "info/adv_local.h"
#include "sim/fin.h"
#include "sim/labor.h"
#include "sim/sim.h"
#include "ui/warn.h"

namespace {

using advt::count;
using advt::item;
using advt::number;
using uit::leftPress;
using uit::mouse;
using uit::rightRelease;

class Adv : public advt::AdvTest {
protected:
  void SetUp() override {
    advt::AdvTest::SetUp();
    settings.warnings_on = 1;
    warnResetSlots();
  }
  void TearDown() override {
    warnResetSlots();
    settings.last_advisor = 1;
    tutorial_population_250 = 0;
    advt::AdvTest::TearDown();
  }
  // A press on the page at (x, y): the mouse routing of the current window for one frame.
  static void pressAt(int x, int y) {
    leftPress(80 + x, 60 + y);
    uiHandleWindowMouse();
    mouse(80 + x, 60 + y);
  }
  static int32_t warningShown() {
    for (const warning_slot& s : warning_slots)
      if (s.in_use)
        return s.warning_id;
    return 0;
  }
  // The nine categories' priorities.
  std::vector<int32_t> priorities() {
    std::vector<int32_t> p;
    for (int i = 0; i < LABOR_CATEGORY_COUNT; i++)
      p.push_back(city().labor_categories[i].priority);
    return p;
  }
  void setPriorities(const std::vector<int32_t>& p) {
    for (int i = 0; i < LABOR_CATEGORY_COUNT; i++)
      city().labor_categories[i].priority = p[i];
  }
};

// ============================================================================
// The window
// ============================================================================

TEST_F(Adv, ThePageTableHoldsEveryAdvisorInOrder) {
  static const int32_t heights[13] = {0, 26, 26, 27, 27, 27, 27, 18, 16, 23, 17, 26, 23};
  for (int32_t a = 0; a <= ADVISOR_COUNT; a++) {
    SCOPED_TRACE(adv_pages[a].name);
    EXPECT_EQ(adv_pages[a].advisor, a);
    EXPECT_EQ(adv_pages[a].height, heights[a]);
    EXPECT_EQ(adv_pages[a].text_group, a ? 49 + a : 0);
    EXPECT_EQ(advisor_help_topics[a], a ? 19 + a : 0);
    EXPECT_TRUE(adv_pages[a].body && adv_pages[a].foreground && adv_pages[a].mouse);
  }
}

TEST_F(Adv, TheFirstCareerMissionsRefuseTheAdvisors) {
  const struct {
    int32_t type, rank, reached_250;
    uint8_t window_before;
    int32_t warning;
    uint8_t window_after;
  } cases[] = {
      {0, 0, 1, WINDOW_CITY, 13, WINDOW_CITY},
      {0, 0, 1, WINDOW_MESSAGE, 13, WINDOW_CITY}, // from the message window back to the city
      {0, 1, 0, WINDOW_CITY, 14, WINDOW_CITY},
      {0, 1, 1, WINDOW_CITY, 0, WINDOW_ADVISORS},
      {0, 2, 0, WINDOW_CITY, 0, WINDOW_ADVISORS},
      {2, 0, 0, WINDOW_CITY, 0, WINDOW_ADVISORS}, // a custom scenario never refuses
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " rank " << c.rank << " from " << (int)c.window_before);
    warnResetSlots();
    game_type = c.type;
    career_rank = c.rank;
    tutorial_population_250 = c.reached_250;
    window_id = c.window_before;
    advisor_current = 0;
    button_param1 = ADVISOR_RATINGS;
    advOpen();
    EXPECT_EQ(window_id, c.window_after);
    EXPECT_EQ(warningShown(), c.warning);
    EXPECT_EQ(advisor_current, c.warning ? 0 : ADVISOR_RATINGS);
    // The side panel's button refuses the same way but leaves the window as it was.
    warnResetSlots();
    window_id = c.window_before;
    advSidebarButton();
    EXPECT_EQ(warningShown(), c.warning);
    EXPECT_EQ(window_id, c.warning ? c.window_before : static_cast<uint8_t>(WINDOW_ADVISORS));
  }
  career_rank = 0;
}

TEST_F(Adv, OpeningRefreshesTheStatisticsAndABarSwitchDoesNot) {
  loadTown();
  const int32_t employed = city().workers_employed;
  ASSERT_GT(employed, 0);
  city().workers_employed = -1;
  open(ADVISOR_FINANCIAL);
  EXPECT_EQ(city().workers_employed, employed) << "the labour allocation ran";
  EXPECT_EQ(settings.last_advisor, ADVISOR_FINANCIAL);
  // The bar's labour button switches the page without the refresh.
  city().workers_employed = -1;
  pressAt(12 + 48 * 0 + 20, 440 + 20);
  EXPECT_EQ(advisor_current, ADVISOR_LABOR);
  EXPECT_EQ(settings.last_advisor, ADVISOR_LABOR);
  EXPECT_EQ(city().workers_employed, -1);
  // The side panel reopens the advisor chosen last, refreshed.
  window_id = WINDOW_CITY;
  advSidebarButton();
  EXPECT_EQ(advisor_current, ADVISOR_LABOR);
  EXPECT_EQ(city().workers_employed, employed);
  // The bar's last button, and a right release, return to the city.
  draw();
  pressAt(12 + 48 * 12 + 20, 440 + 20);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(advisor_current, ADVISOR_LABOR) << "the advisor is kept";
  open(ADVISOR_CHIEF);
  rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(Adv, TheHelpButtonStandsTwoBlocksAboveThePagesFoot) {
  loadTown();
  for (int32_t a : {ADVISOR_LABOR, ADVISOR_TRADE, ADVISOR_EDUCATION, ADVISOR_CHIEF}) {
    SCOPED_TRACE(adv_pages[a].name);
    open(a);
    const int32_t y = 16 * (adv_pages[a].height - 2) - 7; // the button's top in the page
    mouse(80 + 20, 60 + y + 3);
    uiHandleWindowMouse();
    EXPECT_EQ(hovered_image_button, 10) << "hovered at its place";
    mouse(80 + 20, 60 + y - 3);
    uiHandleWindowMouse();
    EXPECT_EQ(hovered_image_button, 0) << "nothing above it";
  }
}

// ============================================================================
// Labour
// ============================================================================

TEST_F(Adv, TheLabourPageShowsTheTownsCategoriesAndLines) {
  loadTown();
  open(ADVISOR_LABOR);
  const city_record& c = city();
  int unequal = 0;
  for (int i = 0; i < LABOR_CATEGORY_COUNT; i++) {
    SCOPED_TRACE(i);
    const labor_category_row& row = c.labor_categories[i];
    const int y = 77 + 25 * i + 5;
    EXPECT_EQ(at(170, y), item(50, i + 1));
    EXPECT_EQ(at(410, y), number(row.needed));
    ASSERT_NE(find(510, y), nullptr);
    EXPECT_EQ(find(510, y)->text, number(row.allocated));
    EXPECT_EQ(find(510, y)->font, txtFont(row.allocated == row.needed ? FONT_NORMAL_CREAM : FONT_NORMAL_RED));
    unequal += row.allocated != row.needed;
    EXPECT_EQ(at(90, y), row.priority ? number(row.priority) : "");
  }
  EXPECT_EQ(at(32, 320), number(c.workers_employed, " "));
  EXPECT_EQ(after(32, 320), item(50, 12));
  EXPECT_EQ(at(230, 359), number(c.wages, " "));
  EXPECT_NE(advt::drawn.end(), std::find_if(advt::drawn.begin(), advt::drawn.end(), [&](const advt::drawn_text& d) {
              return d.y == 359 && d.text == number(c.wages_rome, " Dn)");
            }));
  EXPECT_NE(advt::drawn.end(), std::find_if(advt::drawn.begin(), advt::drawn.end(), [&](const advt::drawn_text& d) {
              return d.y == 320 && d.text == number(c.unemployment_percent, "%)");
            }));
  // The employed workers and the workforce agree with the labour pass.
  int32_t allocated = 0;
  for (int i = 0; i < LABOR_CATEGORY_COUNT; i++)
    allocated += c.labor_categories[i].allocated;
  EXPECT_EQ(allocated, c.workers_employed);
  EXPECT_EQ(c.workers_unemployed, c.workforce - c.workers_employed);
  EXPECT_EQ(unequal > 0, c.workers_needed > 0) << "the red figures are the shortage";
}

TEST_F(Adv, TheWageArrowsStepTheRateWithinItsBoundsAndTheEstimateFollows) {
  loadTown();
  open(ADVISOR_LABOR);
  const int32_t employed = city().workers_employed;
  ASSERT_GT(employed, 0);
  for (int32_t start : {99, 1}) {
    city().wages = start;
    const int32_t param = start == 99 ? 0 : 1; // raise from 99, lower from 1
    for (int k = 0; k < 5; k++) {
      button_param1 = param;
      advLaborWageArrow();
    }
    EXPECT_EQ(city().wages, start == 99 ? 100 : 0);
    EXPECT_EQ(city().wages_estimate, city().wages_paid_this_year + (12 - month) * (employed * city().wages / 10 / 12));
    EXPECT_EQ(full_redraw, 1);
  }
  // The arrows are found at their places: the raise arrow at (182, 354).
  city().wages = 30;
  draw();
  arrow_repeat_clock = 0;
  pressAt(182 + 5, 354 + 5);
  EXPECT_EQ(city().wages, 31);
}

TEST_F(Adv, ThePriorityDialogOffersOneMoreThanAreInUse) {
  loadTown();
  const struct {
    std::vector<int32_t> before;
    int32_t row;
    int32_t offered;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 4, 1},
      {{1, 0, 2, 0, 3, 0, 0, 0, 0}, 5, 4}, // an unprioritised category
      {{1, 0, 2, 0, 3, 0, 0, 0, 0}, 2, 3}, // a prioritised one
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 9},
  };
  for (const auto& c : cases) {
    setPriorities(c.before);
    window_id = WINDOW_ADVISORS;
    button_param1 = c.row;
    advLaborOpenPriority();
    EXPECT_EQ(window_id, WINDOW_LABOR_PRIORITY);
    EXPECT_EQ(priority_dialog_category, c.row);
    EXPECT_EQ(priority_dialog_max, c.offered);
    // Only the offered boxes answer: the next one up is dead.
    draw();
    if (c.offered < 9) {
      pressAt(178 + 32 * c.offered + 10, 221 + 10);
      EXPECT_EQ(window_id, WINDOW_LABOR_PRIORITY);
      EXPECT_EQ(priorities(), c.before);
    }
  }
  // A press on the highest offered box sets it.
  setPriorities({0, 0, 0, 0, 0, 0, 0, 0, 0});
  button_param1 = 3;
  advLaborOpenPriority();
  draw();
  pressAt(178 + 10, 221 + 10);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(priorities(), (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(Adv, APriorityRenumbersTheCategoriesWithoutGaps) {
  loadTown();
  const struct {
    const char* what;
    std::vector<int32_t> before;
    int32_t row, p;
    std::vector<int32_t> after;
  } cases[] = {
      {"moved down behind the holder", {1, 2, 3, 4, 5, 0, 0, 0, 0}, 1, 5, {1, 5, 2, 3, 4, 0, 0, 0, 0}},
      {"a new one in front of the holder", {1, 2, 0, 0, 0, 0, 0, 0, 0}, 4, 2, {1, 3, 0, 0, 2, 0, 0, 0, 0}},
      {"moved up in front of the holder", {1, 2, 3, 0, 0, 0, 0, 0, 0}, 2, 1, {2, 3, 1, 0, 0, 0, 0, 0, 0}},
      {"none closes the gap", {1, 2, 3, 4, 0, 0, 0, 0, 0}, 1, 0, {1, 0, 2, 3, 0, 0, 0, 0, 0}},
      {"the same value changes nothing", {1, 2, 3, 0, 0, 0, 0, 0, 0}, 1, 2, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
      {"the last place", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 8, 1, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setPriorities(c.before);
    window_id = WINDOW_LABOR_PRIORITY;
    priority_dialog_category = c.row;
    button_param1 = c.p;
    advLaborSetPriority();
    EXPECT_EQ(window_id, WINDOW_ADVISORS);
    EXPECT_EQ(priorities(), c.after);
  }
}

TEST_F(Adv, APriorityChangesTheLabourShares) {
  loadTown();
  // The town with half the workers its buildings need.
  advRefreshStatistics();
  int32_t needed_total = 0;
  for (int i = 0; i < LABOR_CATEGORY_COUNT; i++)
    needed_total += city().labor_categories[i].needed;
  city().workforce = needed_total / 2;
  advRefreshStatistics();
  const city_record& c = city();
  ASSERT_GT(c.workers_needed, 0) << "the town is short of workers";
  // The category with the largest shortfall gets everything it needs at priority 1.
  int32_t row = 0;
  for (int i = 1; i < LABOR_CATEGORY_COUNT; i++)
    if (c.labor_categories[i].needed - c.labor_categories[i].allocated >
        c.labor_categories[row].needed - c.labor_categories[row].allocated)
      row = i;
  const int32_t needed = c.labor_categories[row].needed;
  ASSERT_LT(c.labor_categories[row].allocated, needed);
  ASSERT_GE(c.workforce, needed);
  priority_dialog_category = row;
  button_param1 = 1;
  advLaborSetPriority();
  EXPECT_EQ(c.labor_categories[row].allocated, needed);
  EXPECT_EQ(c.workers_employed, c.workforce) << "no one is idle in a shortage";
}

TEST_F(Adv, ThePriorityDialogOverACategoryWithoutBuildingsDraws) {
  loadTown();
  open(ADVISOR_LABOR);
  int32_t empty = -1;
  for (int i = 0; i < LABOR_CATEGORY_COUNT; i++)
    if (city().labor_categories[i].buildings == 0 && city().labor_categories[i].needed == 0)
      empty = i;
  ASSERT_GE(empty, 0) << "the town has a category without buildings";
  pressAt(300, 77 + 25 * empty + 10);
  ASSERT_EQ(window_id, WINDOW_LABOR_PRIORITY);
  EXPECT_EQ(priority_dialog_category, empty);
  draw();
  EXPECT_EQ(at(410, 77 + 25 * empty + 5), number(0));
  for (int k = 0; k < 9; k++)
    EXPECT_NE(in(178 + 32 * k, 224, 27), "") << "box " << k + 1;
  // A right release leaves the dialog untouched.
  rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
}

// ============================================================================
// Military
// ============================================================================

TEST_F(Adv, TheMilitaryPageListsTheTownsLegion) {
  loadTown();
  open(ADVISOR_MILITARY);
  ASSERT_EQ(advisor_legion_count, 1);
  const int32_t id = formLegionByIndex(1);
  ASSERT_GT(id, 0);
  const formation& f = formations[id];
  EXPECT_EQ(at(100, 77 + 6), item(138, f.number));
  EXPECT_EQ(at(100, 77 + 23), number(f.member_count, " "));
  EXPECT_EQ(after(100, 77 + 23), item(138, f.figure_type == 13 ? 33 : f.figure_type == 11 ? 35 : 34));
  EXPECT_EQ(in(240, 77 + 14, 150), item(138, f.morale / 5 + 37));
  EXPECT_EQ(at(120, 348), count(city().legion_soldiers));
  EXPECT_EQ(city().legion_soldiers, f.member_count);
  EXPECT_EQ(at(120, 368), item(51, 8));
  EXPECT_EQ(at(120, 388), item(51, 12));
  // The empire-service button takes it into the service and the count follows at once.
  EXPECT_EQ(city().legions_for_empire, 0);
  draw();
  pressAt(560 + 10, 83 + 10);
  EXPECT_EQ(f.empire_service, 1);
  EXPECT_EQ(city().legions_for_empire, 1);
  // Away at a distant battle it is not sent home; the go-to button leaves for the city.
  formations[id].at_distant_battle = 1;
  formations[id].at_fort = 0;
  pressAt(480 + 10, 83 + 10);
  EXPECT_EQ(formations[id].at_fort, 0);
  pressAt(400 + 10, 83 + 10);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(Adv, TheMilitaryPageWithoutLegionsAndTheMoraleWords) {
  loadTown();
  for (int i = 1; i <= FORMATION_LEGION_LAST; i++)
    formations[i].in_use = 0;
  city().battle_enemy_months = 5;
  open(ADVISOR_MILITARY);
  EXPECT_EQ(advisor_legion_count, 0);
  EXPECT_EQ(at(120, 348), "");
  EXPECT_EQ(at(120, 358), item(51, 8));
  EXPECT_EQ(at(120, 378), item(51, 13));
  EXPECT_TRUE(wrappedAt(64, 200, item(51, 16)));
  pressAt(400 + 10, 83 + 10);
  EXPECT_EQ(window_id, WINDOW_ADVISORS) << "no row buttons react";
  // Morale 0 and 100 name the first and the last word.
  loadTown();
  const int32_t id = formLegionByIndex(1);
  for (const auto& [morale, word] : {std::pair{0, 37}, std::pair{100, 57}, std::pair{52, 47}}) {
    open(ADVISOR_MILITARY);
    formations[id].morale = static_cast<int16_t>(morale);
    draw();
    EXPECT_EQ(in(240, 77 + 14, 150), item(138, word)) << morale;
  }
}

// ============================================================================
// Ratings
// ============================================================================

TEST_F(Adv, TheRatingsPageShowsTheValuesGoalsAndExplanations) {
  loadTown();
  open(ADVISOR_RATINGS);
  const city_record& c = city();
  const scenario& s = scenario_active;
  const int32_t values[4] = {c.rating_culture, c.rating_prosperity, c.rating_peace, c.rating_favour};
  const int32_t goals[4] = {s.goal_culture, s.goal_prosperity, s.goal_peace, s.goal_favour};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(in(80 + 120 * i, 309, 100), number(values[i]));
    EXPECT_EQ(at(80 + 120 * i + 5, 334), number(s.goal_enabled[i] ? goals[i] : 0));
    EXPECT_EQ(in(80 + 120 * i, 294, 110), item(53, i + 1));
  }
  EXPECT_EQ(in(72, 380, 496), item(53, 8)) << "nothing selected";
  // Each button shows its rating's explanation by the reason the refresh found.
  const int32_t reasons[4] = {c.culture_reason + 9, c.prosperity_reason + 16, c.peace_reason + 41,
                              c.favour_reason + 27};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    pressAt(80 + 120 * i + 50, 300);
    EXPECT_EQ(c.rating_selected, i + 1);
    draw();
    EXPECT_EQ(at(72, 359), item(53, i + 1));
    EXPECT_TRUE(wrappedAt(72, 374, item(53, values[i] > 90 ? 50 + i : reasons[i])));
  }
}

TEST_F(Adv, ARatingAboveNinetyShowsItsLastTextAndOpenPlayHasNoPopulationGoal) {
  loadTown();
  city().rating_selected = 3;
  for (const auto& [peace, text] : {std::pair{90, -1}, std::pair{91, 52}}) {
    city().rating_peace = peace;
    open(ADVISOR_RATINGS);
    EXPECT_TRUE(wrappedAt(72, 374, item(53, text < 0 ? city().peace_reason + 41 : text))) << peace;
  }
  scenario_active.population_goal_enabled = 1;
  scenario_active.population_goal = 3000;
  scenario_active.open_play = 0;
  open(ADVISOR_RATINGS);
  const int title_end = 60 + txtGameWidth(53, 0, txtFont(FONT_LARGE_TIGHT));
  EXPECT_EQ(at(title_end + 20, 17), item(53, 6));
  EXPECT_EQ(after(title_end + 20, 17), number(3000, ")"));
  scenario_active.open_play = 1;
  open(ADVISOR_RATINGS);
  EXPECT_EQ(at(title_end + 20, 17), item(53, 7));
}

// The column of a rating: the rows its slices cover above the base, and the crown seen or not.
TEST_F(Adv, TheRatingColumnGrowsTwoPixelsAPointAndTheCrownComesAbove30) {
  const int32_t base_height = image_index.images[image_groups[189]].height;
  ASSERT_GT(base_height, 0);
  auto pixel = [&](int x, int y) { return screen().pixels[(size_t)y * 800 + x]; };
  const struct {
    int32_t value, crown;
    bool crowned;
  } cases[] = {{0, 1, false}, {30, 1, false}, {31, 1, true}, {31, 0, false}, {100, 1, true}, {250, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " crown " << c.crown);
    gfxClearScreen();
    uiResetClip();
    advDrawRatingColumn(300, 500, c.value, c.crown);
    const int32_t value = c.value > 100 ? 100 : c.value;
    const int base_top = 500 - base_height;
    int top = base_top;
    while (top > 0 && pixel(312, top - 1) != 0)
      top--;
    EXPECT_EQ(base_top - top, 2 * value) << "two slices a point, one pixel apart";
    // The crown stands on the last slice and reaches left of the base.
    EXPECT_EQ(pixel(296, top + 1) != 0, c.crowned);
  }
}

} // namespace
