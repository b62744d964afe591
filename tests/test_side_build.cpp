// test_side_build.cpp: the build menus: what the scenario's allowed buildings, the first career
// missions' stages, the city's resources and the arches earned offer; the category buttons; the
// rows of an open menu chosen with the mouse; nested menus and the choice's requirement flags.
#include "ui_fixture.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "sim/city.h"
#include "sim/emp.h"
#include "sim/house.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "ui/side_build.h"
#include "ui/ui_construction.h"

namespace {

using uit::leftPress;
using uit::mouse;
using uit::rightRelease;

// Own city 1 produces the given resources; trade city 2 sells others, over an open route or not.
void empire(const std::vector<int>& own, const std::vector<int>& sold, int open) {
  std::memset(empire_cities, 0, sizeof empire_cities);
  empire_city& ours = empire_cities[1];
  ours.in_use = 1;
  ours.city_kind = EMPIRE_CITY_OURS;
  for (int r : own)
    ours.sells[r] = 1;
  empire_city& trade = empire_cities[2];
  trade.in_use = 1;
  trade.city_kind = EMPIRE_CITY_TRADE;
  trade.is_open = (uint8_t)open;
  for (int r : sold)
    trade.sells[r] = 1;
}

class SideBuild : public uit::UiTest {
protected:
  void SetUp() override {
    uit::UiTest::SetUp();
    gfxSetScreenSize(800, 600);
    sideSetPositions();
    std::memset(&scenario_active, 0, sizeof scenario_active);
    allowAll(1);
    settings.career_rank = 2;
    evolution_frozen = 0;
    cityPlayed().battles_won = 0;
    cityPlayed().arches_built = 0;
    // Every raw material and food of our own land.
    empire({1, 2, 3, 4, 5, 6, 9, 10, 11, 12}, {}, 0);
    now_ms = 1000;
  }
  void TearDown() override {
    std::memset(empire_cities, 0, sizeof empire_cities);
    std::memset(&scenario_active, 0, sizeof scenario_active);
    sideEnableAllBuildItems();
    sideUpdateBuildButtons();
    settings.career_rank = 0;
    uit::UiTest::TearDown();
  }
  void allowAll(int value) {
    for (int16_t& entry : scenario_active.allowed_buildings)
      entry = (int16_t)value;
  }
  // The types the menu offers now, top to bottom.
  static std::vector<int> offered(int menu) {
    std::vector<int> types;
    for (int i = sideNextAvailableItem(menu, -1); i >= 0; i = sideNextAvailableItem(menu, i))
      types.push_back(build_menu_items[menu - 1][i]);
    return types;
  }
  // Every type the twelve category menus and their nested menus offer.
  static std::set<int> offeredAnywhere() {
    std::set<int> all;
    for (int menu : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21, 22, 23, 24, 25})
      for (int t : offered(menu))
        all.insert(t);
    return all;
  }
  // A left press on row k of the open build menu, through the build menu window's mouse.
  void pressRow(int k) {
    leftPress(side_panel_x1 - 258 + 100, build_menu_y + BUILD_MENU_ROWS_TOP + 24 * k + 10);
    uiHandleWindowMouse();
  }
  void openCategory(int category) {
    window_id = WINDOW_CITY;
    button_param1 = category;
    sideOpenBuildMenu();
  }
};

TEST_F(SideBuild, TheScenariosSwitchesHideItemsAndTheRowsCloseUp) {
  scenario_active.allowed_buildings[19] = 0; // clinics
  sideUpdateBuildAvailability();
  EXPECT_EQ(offered(5), (std::vector<int>{BUILDING_BARBER, BUILDING_BATHS, BUILDING_HOSPITAL}));
  openCategory(5);
  EXPECT_EQ(window_id, WINDOW_BUILD_MENU);
  EXPECT_EQ(build_menu_item_count, 3);
  EXPECT_EQ(build_menu_y, build_menu_y_by_count[3]);
  // The third row shows the hospital, the fourth item of the menu: its press chooses it.
  pressRow(2);
  EXPECT_EQ(construction_type, BUILDING_HOSPITAL);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(last_build_choice_ms, 1000);
  // A press below the last row chooses nothing.
  openCategory(5);
  construction_type = 0;
  pressRow(3);
  EXPECT_EQ(construction_type, 0);
  EXPECT_EQ(window_id, WINDOW_BUILD_MENU);
}

TEST_F(SideBuild, WithEverySwitchOffOnlyHousingAndClearLandAreOffered) {
  allowAll(0);
  sideUpdateBuildAvailability();
  sideUpdateBuildButtons();
  EXPECT_EQ(offeredAnywhere(), (std::set<int>{BUILDING_HOUSE_0, BUILDING_CLEAR_LAND, 60, 61, 62, 63, 64, 65, 66, 67,
                                              68, 69, BUILDING_FORT_LEGIONARIES, BUILDING_FORT_JAVELIN,
                                              BUILDING_FORT_MOUNTED, 100, 101, 102, 103, 104, 105, 106, 107, 108,
                                              109, 110, 111, 112, 113, 114}))
      << "the nested menus keep their items; their menu rows in the categories are gone";
  for (int k = 0; k < SIDE_CATEGORIES; k++) {
    EXPECT_EQ(sidebar_build_buttons[k].enabled, k < 2 ? 1 : 0) << "category " << k + 1;
    EXPECT_EQ(sidebar_collapsed_build_buttons[k].enabled, k < 2 ? 1 : 0) << "category " << k + 1;
  }
  // The road category's button takes no click.
  window_id = WINDOW_CITY;
  leftPress(side_panel_x1 + 113 + 10, SIDE_PANEL_Y + 277 + 10);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(construction_type, 0);
}

TEST_F(SideBuild, HousingClearLandAndRoadsAreChosenAtOnce) {
  const int expected[] = {BUILDING_HOUSE_0, BUILDING_CLEAR_LAND, BUILDING_ROAD};
  for (int category = 1; category <= 3; category++) {
    sideUpdateBuildAvailability();
    openCategory(category);
    EXPECT_EQ(window_id, WINDOW_CITY) << category;
    EXPECT_EQ(construction_type, expected[category - 1]) << category;
    EXPECT_EQ(build_menu_current, category);
  }
  // With evolution frozen the housing category lists the twenty house levels instead.
  evolution_frozen = 1;
  construction_type = 0;
  openCategory(1);
  EXPECT_EQ(window_id, WINDOW_BUILD_MENU);
  EXPECT_EQ(build_menu_current, 13);
  EXPECT_EQ(build_menu_item_count, 20);
  EXPECT_EQ(construction_type, 0);
  pressRow(19);
  EXPECT_EQ(construction_type, 29);
  evolution_frozen = 0;
}

TEST_F(SideBuild, NestedMenusOpenInPlaceAndTheChoiceSetsItsRequirement) {
  sideUpdateBuildAvailability();
  openCategory(12);
  ASSERT_EQ(build_menu_item_count, 6);
  pressRow(0); // farms
  EXPECT_EQ(window_id, WINDOW_BUILD_MENU);
  EXPECT_EQ(build_menu_current, 20);
  EXPECT_EQ(build_menu_item_count, 6);
  EXPECT_EQ(build_menu_y, build_menu_y_by_count[6]);
  EXPECT_EQ(construction_type, 0);
  pressRow(1);
  EXPECT_EQ(construction_type, BUILDING_VEG_FARM);
  EXPECT_EQ(construction_needs_meadow, 1);
  EXPECT_EQ(window_id, WINDOW_CITY);
  // Each choice clears the flags of the one before; the gatehouse takes its free orientation.
  struct Case {
    int category, row, type;
    int32_t* flag;
  } cases[] = {
      {11, 2, BUILDING_GATEHOUSE, &construction_free_orientation},
      {11, 1, BUILDING_TOWER, &construction_needs_wall},
      {5, 0, BUILDING_BARBER, nullptr},
  };
  for (const Case& c : cases) {
    openCategory(c.category);
    pressRow(c.row);
    EXPECT_EQ(construction_type, c.type);
    const int32_t flags[] = {construction_needs_meadow, construction_needs_rock, construction_needs_trees,
                             construction_needs_water, construction_needs_wall, construction_free_orientation};
    int set = 0;
    for (int32_t f : flags)
      set += f != 0;
    EXPECT_EQ(set, c.flag ? 1 : 0) << c.type;
    if (c.flag) {
      EXPECT_EQ(*c.flag, 1) << c.type;
    }
  }
}

TEST_F(SideBuild, TheMenuClosesOnARightReleaseAndAnotherCategoryOpensOverIt) {
  sideUpdateBuildAvailability();
  openCategory(5);
  rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(full_redraw, 1);
  openCategory(5);
  leftPress(side_panel_x1 + 13 + 10, SIDE_PANEL_Y + 349 + 10); // category 7: education
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_BUILD_MENU);
  EXPECT_EQ(build_menu_current, 7);
  EXPECT_EQ(build_menu_item_count, 4);
}

TEST_F(SideBuild, TheFirstCareerMissionsOfferTheirStagesTypes) {
  const std::set<int> base = {BUILDING_HOUSE_0, BUILDING_CLEAR_LAND, BUILDING_ROAD, BUILDING_WELL};
  struct Case {
    int rank;
    int32_t fire, riot, collapse, goal, granary, people250, people450, goods;
    std::set<int> also; // in the category menus, besides the base
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
      {0, 0, 1, 0, 0, 0, 0, 0, 0, {BUILDING_PREFECTURE, BUILDING_MARKET}},
      {0, 1, 0, 1, 0, 0, 0, 0, 0,
       {BUILDING_PREFECTURE, BUILDING_MARKET, BUILDING_ENG_POST, BUILDING_SENATE}},
      {1, 1, 1, 1, 1, 0, 0, 0, 0,
       {BUILDING_PREFECTURE, BUILDING_ENG_POST, BUILDING_GRANARY, BUILDING_MENU_FARMS, BUILDING_MARKET,
        BUILDING_SENATE, BUILDING_MENU_SMALL_TEMPLES}},
      {1, 1, 1, 1, 1, 1, 1, 0, 0,
       {BUILDING_PREFECTURE, BUILDING_ENG_POST, BUILDING_GRANARY, BUILDING_MENU_FARMS, BUILDING_MARKET,
        BUILDING_SENATE, BUILDING_MENU_SMALL_TEMPLES, BUILDING_RESERVOIR_PAIR, BUILDING_AQUADUCT, BUILDING_FOUNTAIN,
        BUILDING_PARK, BUILDING_ART_PIT, BUILDING_THEATRE, BUILDING_BATHS, BUILDING_SCHOOL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + " stage " + std::to_string(&c - cases));
    settings.career_rank = c.rank;
    tutorial_first_fire = c.fire;
    tutorial_first_riot = c.riot;
    tutorial_first_collapse = c.collapse;
    tutorial_goal_reached = c.goal;
    tutorial_granary_filled = c.granary;
    tutorial_population_250 = c.people250;
    tutorial_population_450 = c.people450;
    tutorial_goods_stored = c.goods;
    sideUpdateBuildAvailability();
    std::set<int> expected = base;
    expected.insert(c.also.begin(), c.also.end());
    std::set<int> got;
    for (int menu = 1; menu <= 12; menu++)
      for (int t : offered(menu))
        got.insert(t);
    EXPECT_EQ(got, expected);
  }
  // Once every stage is passed the scenario's switches stand alone again.
  for (int32_t* flag : {&tutorial_first_fire, &tutorial_first_riot, &tutorial_first_collapse, &tutorial_goal_reached,
                        &tutorial_granary_filled, &tutorial_population_250, &tutorial_population_450,
                        &tutorial_goods_stored})
    *flag = 1;
  sideUpdateBuildAvailability();
  EXPECT_TRUE(offeredAnywhere().count(BUILDING_HIPPODROME));
}

TEST_F(SideBuild, FarmsSitesAndWorkshopsFollowWhatTheCityCanObtain) {
  struct Case {
    std::vector<int> own, sold;
    int open;
    std::vector<int> farms, sites, workshops;
  } cases[] = {
      {{1, 6}, {}, 0, {BUILDING_WHEAT_FARM, BUILDING_MEAT_FARM}, {}, {}},
      {{11}, {}, 0, {}, {BUILDING_CLAY}, {BUILDING_POTTERY_WORKSHOP}},
      // A trade partner's vines, even before its route opens, offer the wine workshop; the vine
      // farm needs vines of our own land.
      {{}, {5}, 0, {}, {}, {BUILDING_WINE_WORKSHOP}},
      {{}, {5, 10}, 1, {}, {}, {BUILDING_WINE_WORKSHOP, BUILDING_FURNITURE_WORKSHOP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    empire(c.own, c.sold, c.open);
    sideUpdateBuildAvailability();
    std::vector<int> farms(c.farms), sites(c.sites), workshops(c.workshops);
    EXPECT_EQ(offered(20), farms);
    EXPECT_EQ(offered(21), sites);
    EXPECT_EQ(offered(22), workshops);
  }
}

TEST_F(SideBuild, TheArchIsOfferedForEachBattleWonAndNotYetBuilt) {
  struct Case {
    uint8_t won, built;
    bool offered;
  } cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {3, 2, true}};
  for (const Case& c : cases) {
    cityPlayed().battles_won = c.won;
    cityPlayed().arches_built = c.built;
    sideUpdateBuildAvailability();
    const std::vector<int> admin = offered(9);
    EXPECT_EQ(std::find(admin.begin(), admin.end(), BUILDING_ARCH) != admin.end(), c.offered)
        << int(c.won) << " won, " << int(c.built) << " built";
  }
}

} // namespace
