// test_empire.cpp: the empire files: the kit's forty empires read back and checked, corrupt files
// refused with one log line and nothing half-loaded; the trade cities built from the objects,
// the battle city, the route queries, the images rebased, the expansion, the view's scrolling,
// the editor's object routines and the editable file written back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim_fixture.h"
#include "trade_fixture.h"

using namespace tradet;

namespace {

// A city object in use.
empire_object& cityObject(int i, uint8_t city_kind, uint8_t route, std::initializer_list<uint8_t> sells = {},
                          std::initializer_list<uint8_t> buys = {}) {
  // The reference points into the global table, so a caller can set further fields on the result.
  // Whatever the slot held before is wiped.
  empire_object& o = empire_objects[i];
  o = empire_object{};
  o.kind = EMPIRE_OBJECT_CITY;
  // 2 is an object in place; 1 is one still being placed, which empCountObjects() does not count.
  o.in_use = 2;
  o.city_kind = city_kind;
  o.route_id = route;
  // Goods fill each list from the front and the rest stays 0, which means "no good" and not a
  // resource.
  int n = 0;
  for (uint8_t r : sells)
    o.sells[n++] = r;
  n = 0;
  for (uint8_t r : buys)
    o.buys[n++] = r;
  return o;
}

// A marker carries only its kind, land or sea, and its route. It becomes no trade city itself, but
// it decides how the route of a city with the same number is travelled.
empire_object& marker(int i, uint8_t kind, uint8_t route) {
  empire_object& o = empire_objects[i];
  o = empire_object{};
  o.kind = kind;
  o.in_use = 2;
  o.route_id = route;
  return o;
}

// These tests build their objects in memory, while the EmpireFile tests work on the files of a
// game folder. Most put objects in the table first and call the routine under test afterwards;
// trade cities exist only once empBuildCities() has run.
class Empire : public ::testing::Test {
protected:
  void SetUp() override {
    tradeReset();
    empire_index = 0;
    // The expansion year is counted from this start year, so both years are fixed here.
    scenario_active.start_year = 10;
    year = 10;
  }
};

TEST(EmpireFile, TheKitsFortyEmpiresReadBackAndTrade) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  EXPECT_EQ(qzt::readFile(folder / "qz.emp"), qzt::readFile(folder / "qz2.emp"));
  for (int e = 0; e < EMP_EMPIRES; e++) {
    empire_index = e;
    // The argument 1 reads qz2.emp, the editable file, which the line above shows to be equal to
    // qz.emp in the kit.
    ASSERT_EQ(empLoad(1), 1) << e;
    empBuildCities();
    const empire_object& own = empire_objects[0];
    EXPECT_EQ(own.city_kind, EMPIRE_CITY_OURS) << e;
    int trade = 0, land = 0, sea = 0;
    // Slot 0 is never used, so a result of 0 from the lookups can mean "no city".
    for (int slot = 1; slot < EMPIRE_CITY_COUNT; slot++) {
      const empire_city& c = empire_cities[slot];
      if (!c.in_use || c.city_kind != EMPIRE_CITY_TRADE)
        continue;
      trade++;
      (c.is_sea_trade ? sea : land)++;
      EXPECT_EQ(c.is_open, 0) << "routes open only when the player pays";
      EXPECT_GT(c.cost_to_open, 0);
      EXPECT_GE(tradeCityLevel(slot), 1) << e << " " << slot;
      for (int r = 1; r < RESOURCE_COUNT; r++) {
        int32_t limit = route_limits[c.route_id][r];
        // A route has a limit for a good exactly when its city sells or buys it. A limit without
        // trade, or trade without a limit, fails in the same line.
        EXPECT_EQ(limit != 0, c.sells[r] || c.buys[r]) << e << " " << slot << " " << r;
        EXPECT_TRUE(limit == 0 || limit == 15 || limit == 25 || limit == 40);
      }
      // Looking the route up again must lead back to this slot, which also shows that no earlier
      // city shares the route.
      EXPECT_EQ(empCityOfRoute(c.route_id), slot);
    }
    EXPECT_GE(trade, 3) << e;
    EXPECT_GE(land, 1) << e;
    EXPECT_GE(sea, 1) << e;
    empFindBattleCity();
    // Of the kit's empires, numbers 1, 4, 7 and so on have a battle city. The others must give 0,
    // even though the empire before them may have set one.
    EXPECT_EQ(cityPlayed().battle_city != 0, e % 3 == 1) << e;
    // The view starts 300 left of the own city but not beyond the edge: x 700 gives 400, x 250
    // gives 0.
    EXPECT_EQ(empire_headers[e].scroll_x, own.x > 300 ? own.x - 300 : 0);
  }
}

// The empire file of the game folder, changed by the case: every change is refused with one log
// line, leaving the header as it was and no objects.
TEST(EmpireFile, CorruptFilesAreRefusedWithOneLine) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  const std::vector<uint8_t> good = qzt::readFile(folder / "qz2.emp");
  ASSERT_EQ(good.size(), static_cast<size_t>(EMP_FILE_SIZE));
  // The file holds the headers first and then one block of objects for each empire. The cast
  // points into block 3, so changes made through it land in the bytes to be written; it must be
  // taken anew after the vector is copied.
  auto object = [](std::vector<uint8_t>& b, int i) {
    return reinterpret_cast<empire_object*>(b.data() + EMP_HEADER_SIZE + 3 * EMP_BLOCK_SIZE) + i;
  };
  struct corruption {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> change;
  };
  // Most values lie just outside what is allowed, such as x at the map's width or link 200 after
  // the last object, 199. The last two rows change only the length, since the file must have its
  // exact size.
  const corruption cases[] = {
      {"kind", [&](auto& b) { object(b, 1)->kind = 2; }},
      {"in use", [&](auto& b) { object(b, 1)->in_use = 3; }},
      {"x", [&](auto& b) { object(b, 1)->x = EMP_MAP_WIDTH; }},
      {"y", [&](auto& b) { object(b, 2)->y = -1; }},
      {"expanded x", [&](auto& b) { object(b, 0)->expanded_x = 5000; }},
      {"width", [&](auto& b) { object(b, 1)->width = -1; }},
      {"image", [&](auto& b) { object(b, 1)->image_id = 10000; }},
      {"expanded image", [&](auto& b) { object(b, 1)->expanded_image_id = -5; }},
      {"city kind", [&](auto& b) { object(b, 1)->city_kind = 7; }},
      {"open flag", [&](auto& b) { object(b, 1)->trade_open = 2; }},
      {"opening cost", [&](auto& b) { object(b, 1)->trade_cost = -1; }},
      {"linked object", [&](auto& b) { object(b, 2)->linked_object = 200; }},
      {"good sold", [&](auto& b) { object(b, 1)->sells[0] = 16; }},
      {"good bought", [&](auto& b) { object(b, 1)->buys[7] = 200; }},
      {"header scroll", [](auto& b) { reinterpret_cast<empire_header*>(b.data())[3].scroll_y = -4; }},
      {"cut by a byte", [](auto& b) { b.pop_back(); }},
      {"a byte too many", [](auto& b) { b.push_back(0); }},
  };
  for (const corruption& c : cases) {
    // Each case starts from the good bytes, so one change alone must be enough for the refusal.
    std::vector<uint8_t> bytes = good;
    c.change(bytes);
    qzt::writeFile(folder / "qz2.emp", bytes.data(), bytes.size());
    empire_index = 3;
    // The fill patterns show what the load touched. A header left alone still reads 0x1111, and
    // objects filled with 0x22 count as in use until they are cleared.
    std::memset(empire_headers, 0x11, sizeof(empire_headers));
    std::memset(empire_objects, 0x22, sizeof(empire_objects));
    // The count is taken before the load because the folder's log keeps the lines of earlier
    // cases.
    size_t errors = folder.errors().size();
    EXPECT_EQ(empLoad(1), 0) << c.name;
    EXPECT_EQ(folder.errors().size(), errors + 1) << c.name;
    EXPECT_EQ(empire_headers[3].scroll_x, 0x1111) << c.name << ": the header is kept";
    for (const empire_object& o : empire_objects)
      ASSERT_EQ(o.in_use, 0) << c.name << ": no objects";
  }
  // What no routine reads may hold anything: a free object's bytes.
  std::vector<uint8_t> bytes = good;
  std::memset(object(bytes, 199), 0x7f, sizeof(empire_object));
  // The order matters: the fill also overwrites in_use, so the object has to be marked free after
  // it.
  object(bytes, 199)->in_use = 0;
  qzt::writeFile(folder / "qz2.emp", bytes.data(), bytes.size());
  EXPECT_EQ(empLoad(1), 1);
  // The forty empires are numbered 0 to 39. The file is good at this point, so the refusal comes
  // from the index alone, and the objects just loaded are cleared all the same.
  empire_index = 40;
  EXPECT_EQ(empLoad(1), 0);
  EXPECT_EQ(empire_objects[0].in_use, 0);
}

TEST_F(Empire, TradeCitiesAreBuiltFromTheCityObjects) {
  cityObject(0, EMPIRE_CITY_OURS, 0, {RESOURCE_WHEAT, RESOURCE_CLAY});
  // Route 25 lies beyond the last one, 19. The markers below already use 19, so the city finds
  // them only if its route is corrected before they are searched.
  empire_object& capua = cityObject(1, EMPIRE_CITY_TRADE, 25, {RESOURCE_WINE, RESOURCE_OIL}, {RESOURCE_IRON});
  capua.trade_cost = 700;
  capua.trade_open = 1;
  // Levels belong to the object, here number 1, and must be set before the build turns them into
  // limits: level 1 gives 15, level 2 gives 25 and level 3 gives 40.
  tradeSetRouteAmountLevel(1, RESOURCE_WINE, 3);
  tradeSetRouteAmountLevel(1, RESOURCE_OIL, 1);
  tradeSetRouteAmountLevel(1, RESOURCE_IRON, 2);
  marker(2, EMPIRE_OBJECT_SEA_ROUTE, 19);
  marker(3, EMPIRE_OBJECT_LAND_ROUTE, 19);
  int i = 4;
  for (uint8_t kind : {EMPIRE_CITY_NO_TRADE, EMPIRE_CITY_DISTANT_BATTLE, EMPIRE_CITY_VANISHES, EMPIRE_CITY_NONE}) {
    empire_object& o = cityObject(i, kind, static_cast<uint8_t>(i), {RESOURCE_MEAT}, {RESOURCE_FRUIT});
    // Bits 1 to 15 give all those goods a level. The cities therefore lack neither goods nor
    // amounts, and only their kind can keep them from trading.
    o.amount_level_masks[0] = 0xfffe;
    i++;
  }
  cityObject(8, EMPIRE_CITY_DISTANT_BATTLE, 8);
  // This and the next line leave traces of an earlier game, one on a route in use and one on a
  // route without a city. The build must clear both.
  route_traded[19][RESOURCE_WINE] = 9;
  route_limits[12][RESOURCE_WHEAT] = 40; // a route of an earlier game
  empBuildCities();
  EXPECT_EQ(capua.route_id, 19) << "a route beyond the last becomes the last";
  // Slots are handed out in object order from 1 and markers take none: objects 0 and 1 get slots 1
  // and 2, objects 4 to 7 get 3 to 6, and object 8 gets 7.
  const empire_city& c = empire_cities[2];
  EXPECT_EQ(c.in_use, 1);
  EXPECT_EQ(c.route_id, 19);
  EXPECT_EQ(c.is_open, 1);
  EXPECT_EQ(c.cost_to_open, 700);
  EXPECT_EQ(c.is_sea_trade, 1) << "the first marker of the route is a sea marker";
  EXPECT_EQ(c.sells[RESOURCE_WINE], 1);
  EXPECT_EQ(c.buys[RESOURCE_IRON], 1);
  EXPECT_EQ(c.trader_timer, 4);
  EXPECT_EQ(c.reserved_28, 10);
  EXPECT_EQ(c.object_index, 1);
  EXPECT_EQ(route_limits[19][RESOURCE_WINE], 40);
  EXPECT_EQ(route_limits[19][RESOURCE_OIL], 15);
  EXPECT_EQ(route_limits[19][RESOURCE_IRON], 25);
  EXPECT_EQ(route_traded[19][RESOURCE_WINE], 0);
  EXPECT_EQ(route_limits[12][RESOURCE_WHEAT], 0);
  EXPECT_EQ(empire_cities[1].sells[RESOURCE_CLAY], 1) << "the own city lists what it makes";
  EXPECT_EQ(route_limits[0][RESOURCE_CLAY], 0) << "but has no route limits";
  // Object i was given route i and sits in slot i - 1, so the route to look at is slot + 1.
  for (int slot = 3; slot <= 6; slot++) {
    EXPECT_EQ(empire_cities[slot].sells[RESOURCE_MEAT], 0) << slot;
    EXPECT_EQ(empire_cities[slot].buys[RESOURCE_FRUIT], 0) << slot;
    EXPECT_EQ(route_limits[slot + 1][RESOURCE_MEAT], 0) << slot;
  }
  empFindBattleCity();
  // Object 5 is a battle city as well, in slot 4; the search keeps the last one it finds.
  EXPECT_EQ(cityPlayed().battle_city, 7) << "the later of two battle cities";
  EXPECT_EQ(empCityOfObject(8), 7);
  EXPECT_EQ(empCityOfObject(2), 0) << "a marker builds nothing";
  EXPECT_EQ(empRouteOpen(19), 1);
  EXPECT_EQ(empCityOfRoute(19), 2);
  // No city uses route 3, so it counts as closed.
  EXPECT_EQ(empRouteOpen(3), 0);
  EXPECT_EQ(empIsSeaRoute(0), 0);
  EXPECT_EQ(empObjectSells(1, RESOURCE_OIL), 1);
  EXPECT_EQ(empObjectBuys(1, RESOURCE_OIL), 0);
  // Object 200 is past the end of the table and must answer 0 instead of being read.
  EXPECT_EQ(empObjectSells(200, RESOURCE_OIL), 0);
}

TEST_F(Empire, AmountLevelsAreReadSetAndNormalised) {
  cityObject(0, EMPIRE_CITY_OURS, 0, {RESOURCE_WHEAT});
  cityObject(1, EMPIRE_CITY_TRADE, 1, {RESOURCE_WINE}, {RESOURCE_IRON});
  cityObject(2, EMPIRE_CITY_FUTURE_TRADE, 2, {RESOURCE_OIL});
  // The own city has no trade route, so a level set for it is dropped.
  tradeSetRouteAmountLevel(0, RESOURCE_WHEAT, 3);
  EXPECT_EQ(tradeRouteAmountLevel(0, RESOURCE_WHEAT), 0) << "not for the own city";
  tradeSetRouteAmountLevel(1, RESOURCE_WINE, 3);
  tradeSetRouteAmountLevel(1, RESOURCE_MARBLE, 1);
  // Each level has its own mask with one bit for each good, in falling order: level 3 is in mask 0
  // and level 1 in mask 2.
  EXPECT_EQ(empire_objects[1].amount_level_masks[0], 1u << RESOURCE_WINE);
  EXPECT_EQ(empire_objects[1].amount_level_masks[2], 1u << RESOURCE_MARBLE);
  tradeSetRouteAmountLevel(1, RESOURCE_WINE, 2);
  EXPECT_EQ(tradeRouteAmountLevel(1, RESOURCE_WINE), 2);
  // A good may stand in one mask only, so setting level 2 has to take its bit out of the mask for
  // level 3.
  EXPECT_EQ(empire_objects[1].amount_level_masks[0], 0u);
  tradeNormaliseAmountLevels();
  EXPECT_EQ(tradeRouteAmountLevel(1, RESOURCE_WINE), 2);
  EXPECT_EQ(tradeRouteAmountLevel(1, RESOURCE_MARBLE), 0) << "neither sold nor bought";
  // Iron is bought but has no level, and it gets none here, because the city has a level for
  // another good. The default of 2 is for a city with no levels at all.
  EXPECT_EQ(tradeRouteAmountLevel(1, RESOURCE_IRON), 0);
  for (int r = 1; r < RESOURCE_COUNT; r++)
    EXPECT_EQ(tradeRouteAmountLevel(2, r), 2) << "a city without levels gets 2 for all";
}

TEST_F(Empire, ImagesFollowTheOwnCitysGroup) {
  empire_object& own = cityObject(0, EMPIRE_CITY_OURS, 0);
  own.image_id = 500;
  own.expanded_image_id = 500;
  empire_object& trade = cityObject(1, EMPIRE_CITY_TRADE, 1);
  trade.image_id = 510;
  trade.expanded_image_id = 0;
  empire_object& far = cityObject(2, EMPIRE_CITY_TRADE, 2);
  far.image_id = 100;
  // The own city's image gives the shift for all: from 500 to a is a - 500, so 510 becomes a + 10
  // and 100 becomes a - 400, held at 0 if that is negative.
  const int32_t a = image_groups[174];
  empRebaseImages();
  EXPECT_EQ(own.image_id, a);
  EXPECT_EQ(trade.image_id, a + 10);
  EXPECT_EQ(trade.expanded_image_id, 0) << "no image stays none";
  EXPECT_EQ(far.image_id, a - 400 > 0 ? a - 400 : 0);
  // The shift is now 0, so a second call changes nothing and the routine can be repeated.
  empRebaseImages();
  EXPECT_EQ(own.image_id, a) << "already in place";
  empSetCityImages();
  // Unlike the shift, this sets the image from the city's kind and ignores what was there.
  EXPECT_EQ(trade.image_id, image_groups[175]);
  EXPECT_EQ(own.image_id, image_groups[174]);
}

TEST_F(Empire, TheEmpireExpandsOnceInItsYearOrLater) {
  cityObject(0, EMPIRE_CITY_OURS, 0);
  cityObject(1, EMPIRE_CITY_FUTURE_TRADE, 1, {RESOURCE_WINE});
  cityObject(2, EMPIRE_CITY_VANISHES, 2);
  // The expansion changes both the objects and the cities built from them, so the cities must
  // exist first: object 1 is in slot 2 and object 2 in slot 3.
  empBuildCities();
  // An offset of 0 means there is no expansion, not one in the start year. With 5 the year is 10 +
  // 5 = 15, so 14 is too early.
  scenario_active.empire_expansion_year_offset = 0;
  year = 50;
  empExpand();
  EXPECT_EQ(empire_cities[2].city_kind, EMPIRE_CITY_FUTURE_TRADE) << "no expansion year";
  scenario_active.empire_expansion_year_offset = 5;
  year = 14;
  empExpand();
  EXPECT_EQ(empire_cities[2].city_kind, EMPIRE_CITY_FUTURE_TRADE) << "too early";
  year = 40; // long after, as after loading an old game
  empExpand();
  EXPECT_EQ(empire_cities[2].city_kind, EMPIRE_CITY_TRADE);
  EXPECT_EQ(empire_objects[1].city_kind, EMPIRE_CITY_TRADE);
  EXPECT_EQ(empire_objects[1].expanded_image_id, image_groups[175]);
  EXPECT_EQ(empire_cities[3].city_kind, EMPIRE_CITY_NONE);
  EXPECT_EQ(empire_objects[2].expanded_image_id, image_groups[176]);
  EXPECT_EQ(scenario_active.empire_expansion, 1);
  EXPECT_EQ(postedCount(MESSAGE_EMPIRE_EXPANDS), 1);
  // The kind is put back by hand. If the expansion ran again it would turn it into a trade city
  // once more; the flag set in the scenario prevents that.
  empire_cities[2].city_kind = EMPIRE_CITY_FUTURE_TRADE;
  empExpand();
  EXPECT_EQ(empire_cities[2].city_kind, EMPIRE_CITY_FUTURE_TRADE) << "once";
  EXPECT_EQ(postedCount(MESSAGE_EMPIRE_EXPANDS), 1);
}

TEST_F(Empire, ScrollingStaysInsideTheMap) {
  // The far limits depend on the screen, so its size is fixed before any scrolling.
  screen_width = 800;
  screen_height = 600;
  empire_scroll_x = 10;
  empire_scroll_y = 10;
  empScroll(6);
  EXPECT_EQ(empire_scroll_x, 0);
  empScroll(7);
  EXPECT_EQ(empire_scroll_y, 0);
  empire_scroll_x = 1225;
  empScroll(2);
  // The limit is 1231, only 6 away from 1225, so the step is cut short at the edge.
  EXPECT_EQ(empire_scroll_x, 2000 + 32 - 800 - 1);
  empire_scroll_y = 530;
  empScroll(3);
  EXPECT_EQ(empire_scroll_y, 1000 + 16 + 120 - 600 - 1);
  // Direction 8 leaves the position where it is.
  empScroll(8);
  EXPECT_EQ(empire_scroll_y, 535);
}

TEST_F(Empire, TheEditorsObjectRoutines) {
  for (int i = 0; i < 4; i++)
    cityObject(i, EMPIRE_CITY_TRADE, static_cast<uint8_t>(i)).name_id = static_cast<uint8_t>(10 + i);
  // The flag is set before the deletion and moves down with its object to slot 0. The end of the
  // test relies on that.
  empire_objects[1].trade_open = 1;
  // The later objects move up by one to close the gap, and the last slot becomes free. An index
  // held across this call then means another object.
  empDeleteObject(0);
  EXPECT_EQ(empire_objects[0].name_id, 11);
  EXPECT_EQ(empire_objects[2].name_id, 13);
  EXPECT_EQ(empire_objects[3].in_use, 0);
  empCountObjects();
  EXPECT_EQ(empire_object_count, 3);
  empire_objects[1].in_use = 1; // being placed
  empCountObjects();
  // Object 2 is still in place but not counted: counting stops at the first object that is not, so
  // the table must have no gaps.
  EXPECT_EQ(empire_object_count, 1);

  empire_object& o = empire_objects[2];
  o.sells[0] = 0;
  o.sells[3] = RESOURCE_WINE;
  o.sells[9] = RESOURCE_OIL;
  o.buys[5] = RESOURCE_IRON;
  // The goods move to the front in their old order and the places behind them become 0.
  empCompactResourceLists(2);
  EXPECT_EQ(o.sells[0], RESOURCE_WINE);
  EXPECT_EQ(o.sells[1], RESOURCE_OIL);
  EXPECT_EQ(o.sells[9], 0);
  EXPECT_EQ(o.buys[0], RESOURCE_IRON);
  empClearObjectTrade(2);
  EXPECT_EQ(o.sells[0], 0);

  empire_object& m = marker(5, EMPIRE_OBJECT_LAND_ROUTE, 1);
  // The marker finds its city by route 1. That city moved to slot 0 with the deletion, so the link
  // is 0 and the name is 11.
  empLinkRouteCity(5);
  EXPECT_EQ(m.linked_object, 0);
  EXPECT_EQ(m.name_id, 11);
  empCopyRouteOpenFlags();
  EXPECT_EQ(m.trade_open, 1);
}

TEST_F(Empire, TheOwnCityCheckKeepsOneOwnCity) {
  cityObject(0, EMPIRE_CITY_OURS, 0, {RESOURCE_WHEAT});
  // The timer tells the two apart: the city with a running timer is the new choice and stays,
  // while the older one loses both its kind and its goods. Each check takes one off the timer.
  cityObject(1, EMPIRE_CITY_OURS, 1, {RESOURCE_CLAY}).timer = 3; // just given the kind
  empCheckOwnCity();
  EXPECT_EQ(empire_objects[0].city_kind, EMPIRE_CITY_NONE);
  EXPECT_EQ(empire_objects[0].sells[0], 0);
  EXPECT_EQ(empire_objects[1].city_kind, EMPIRE_CITY_OURS);
  EXPECT_EQ(empire_objects[1].timer, 2);
  EXPECT_EQ(empire_headers[0].own_city_flag, 1);
}

TEST_F(Empire, ExpandedDefaultsFillOnlyWhatIsMissing) {
  empire_object& bare = cityObject(0, EMPIRE_CITY_TRADE, 0);
  bare.x = 300;
  bare.y = 200;
  bare.image_id = 77;
  // Position 0, 0 counts as missing. The image 90 is then not kept either, so that position and
  // picture do not come from different states.
  bare.expanded_image_id = 90; // an image but no position: both its own
  empire_object& done = cityObject(1, EMPIRE_CITY_TRADE, 1);
  done.x = 10;
  done.expanded_x = 500;
  done.expanded_y = 400;
  done.image_id = 5;
  done.expanded_image_id = 6;
  // This object is not in use, so its leftover position is cleared instead of being completed.
  empire_objects[2].expanded_x = 9;
  empFillExpandedDefaults();
  EXPECT_EQ(bare.expanded_x, 300);
  EXPECT_EQ(bare.expanded_y, 200);
  EXPECT_EQ(bare.expanded_image_id, 77);
  EXPECT_EQ(done.expanded_x, 500);
  EXPECT_EQ(done.expanded_image_id, 6);
  EXPECT_EQ(empire_objects[2].expanded_x, 0);
}

TEST(EmpireFile, TheEditorWritesTheCurrentEmpireBackAndCopiesAnother) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  const std::vector<uint8_t> before = qzt::readFile(folder / "qz2.emp");
  // A rebased image id would differ from the one in the file, and the byte comparison of the block
  // below depends on them being equal.
  image_groups[174] = 0; // no images loaded: the objects are kept as the file holds them
  empire_index = 3;
  ASSERT_EQ(empLoad(1), 1);
  empire_objects[0].x = 123;
  empire_headers[3].scroll_x = 77;
  ASSERT_EQ(empSave(), 1);
  std::vector<uint8_t> after = qzt::readFile(folder / "qz2.emp");
  ASSERT_EQ(after.size(), before.size());
  // Empire 3 starts after the headers and three blocks. The second comparison begins one block
  // later and runs to the end of the file.
  size_t block = EMP_HEADER_SIZE + 3 * EMP_BLOCK_SIZE;
  EXPECT_EQ(std::memcmp(after.data() + block, empire_objects, EMP_BLOCK_SIZE), 0);
  EXPECT_EQ(std::memcmp(after.data() + block + EMP_BLOCK_SIZE, before.data() + block + EMP_BLOCK_SIZE,
                        after.size() - block - EMP_BLOCK_SIZE),
            0)
      << "the other empires stay";
  EXPECT_EQ(reinterpret_cast<const empire_header*>(after.data())[3].scroll_x, 77);

  // The current empire is still 3, so empire 5 is copied over it, in the file as well as in
  // memory, together with its header.
  empSelect(5);
  std::vector<uint8_t> copied = qzt::readFile(folder / "qz2.emp");
  EXPECT_EQ(std::memcmp(copied.data() + block, copied.data() + EMP_HEADER_SIZE + 5 * EMP_BLOCK_SIZE, EMP_BLOCK_SIZE), 0);
  EXPECT_EQ(empire_headers[3].scroll_x, empire_headers[5].scroll_x);
  empSelect(40);
  EXPECT_EQ(qzt::readFile(folder / "qz2.emp"), copied) << "no empire 40";
}

TEST_F(Empire, ASavedBlockOfTradeCitiesIsChecked) {
  cityObject(0, EMPIRE_CITY_OURS, 0);
  cityObject(1, EMPIRE_CITY_TRADE, 4, {RESOURCE_WINE});
  empBuildCities();
  // The check runs on a copy, as it would for a block read from a save, so the cities in play are
  // not touched.
  empire_city copy[EMPIRE_CITY_COUNT];
  std::memcpy(copy, empire_cities, sizeof(copy));
  EXPECT_EQ(empCheckCities(copy), 1);
  // Routes end at 19, so 20 is the first bad number. Each change is undone before the next one, so
  // that every refusal has a single cause.
  copy[2].route_id = 20;
  EXPECT_EQ(empCheckCities(copy), 0);
  copy[2].route_id = 4;
  copy[2].trader_figure_ids[1] = 1000;
  EXPECT_EQ(empCheckCities(copy), 0);
  copy[2].trader_figure_ids[1] = 0;
  copy[0].in_use = 1;
  EXPECT_EQ(empCheckCities(copy), 0) << "slot 0 is never used";
}

} // namespace
