// test_ed_empire.cpp: the empire map editor over the kit's data set: objects placed (with the
// expansion switch off and on, into a full table), picked by a right press, dragged, nudged and
// deleted; a city's kind, its trade levels through the city trade window and values typed out of
// range; copying an empire from layout mode; saving with the unsaved-data warning, a failed write
// included; and the image arrows' walk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "editor/ed.h"
#include "editor/ed_empire.h"
#include "engine/file.h"
#include "engine/gfx_image.h"
#include "sim/emp.h"
#include "sim/scn.h"
#include "sim/trade.h"
#include "ui/ui_empire.h"
#include "ui_fixture.h"

namespace {

constexpr int H = 600;
constexpr int STRIP_Y = H - 116, PANEL_X = 223, PANEL_Y = H - 114;
constexpr int OWN_CITY = 0, TRADE_CITY = 1; // objects of the kit's first empire

class EdEmpire : public uit::KitDataUiTest {
protected:
  void SetUp() override {
    uit::KitDataUiTest::SetUp();
    file_ = qzt::readFile(folder() / EMP_FILE_CUSTOM);
    ASSERT_EQ(file_.size(), (size_t)EMP_FILE_SIZE);
    scenario_edit = scenario{};
    editor_mode = 1;
    empire_index = 0;
    ASSERT_EQ(empLoad(1), 1);
    empire_scroll_x = empire_scroll_y = 0;
    editor_click_guard = 0;
    editor_empire_selected = 0;
    editor_empire_route_id = 0;
    empire_data_saved = 1;
    window_id = WINDOW_CITY;
    uiOpenEmpireMap();
    frame(); // the count and the city pictures
  }
  void TearDown() override {
    std::filesystem::remove_all(folder() / (std::string(EMP_FILE_CUSTOM) + FILE_TEMP_SUFFIX));
    qzt::writeFile(folder() / EMP_FILE_CUSTOM, file_.data(), file_.size());
    std::memset(empire_objects, 0, sizeof empire_objects);
    scenario_edit = scenario{};
    uit::KitDataUiTest::TearDown();
  }
  // One frame of the current window's mouse with the mouse as the caller set it, then at rest.
  void frame() {
    uiHandleWindowMouse();
    uit::mouse(mouse_x, mouse_y);
  }
  void clickAt(int x, int y) {
    uit::leftPress(x, y);
    frame();
    uit::leftRelease(x, y);
    frame();
  }
  void clickStrip(int x, int y) { clickAt(15 + x, STRIP_Y + y); }
  void clickPanel(int x, int y) { clickAt(PANEL_X + x, PANEL_Y + y); }
  // The screen point over the object's centre at the current scroll.
  static int sx(const empire_object& o) { return o.x + o.width / 2 + 16 - empire_scroll_x; }
  static int sy(const empire_object& o) { return o.y + o.height / 2 + 16 - empire_scroll_y; }
  // The edit mode on the object, by a right press on it.
  void select(int n) {
    if (editor_empire_mode != 2)
      clickStrip(50, 60);
    uit::rightPress(sx(empire_objects[n]), sy(empire_objects[n]));
    frame();
    ASSERT_EQ(editor_empire_mode, 2);
    ASSERT_EQ(editor_empire_selected, n);
  }
  std::vector<uint8_t> file_;
};

TEST_F(EdEmpire, OpensInLayoutModeAndClosesKeepingTheViewAndTheEmpireNumber) {
  EXPECT_EQ(window_id, WINDOW_ED_EMPIRE);
  EXPECT_EQ(editor_empire_mode, 4);
  empire_scroll_x = 120;
  empire_scroll_y = 40;
  empire_index = 0;
  clickStrip(150, 90); // back to the city
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(empire_headers[0].scroll_x, 120);
  EXPECT_EQ(empire_headers[0].scroll_y, 40);
  EXPECT_EQ(scenario_edit.empire_index, 0);
}

// A new object of the chosen kind at the mouse, held while the button is, placed on the release;
// with the expansion switch on its normal place starts as its expanded one.
TEST_F(EdEmpire, PlacingPutsTheChosenKindAtTheMouse) {
  for (int expansion : {0, 1}) {
    SCOPED_TRACE(expansion);
    ASSERT_EQ(empLoad(1), 1);
    scenario_edit.empire_expansion = expansion;
    empire_data_saved = 1;
    editor_empire_route_id = 3;
    clickStrip(50, 40); // add
    ASSERT_EQ(editor_empire_mode, 1);
    clickPanel(400, 10);              // kind 4: a land route marker
    ASSERT_EQ(editor_empire_new_kind, EMPIRE_OBJECT_LAND_ROUTE);
    ASSERT_EQ(editor_empire_new_image, image_groups[181]);
    const int32_t slot = empire_object_count, w = images[image_groups[181]].width, h = images[image_groups[181]].height;
    uit::leftPress(300, 250);
    frame();
    const empire_object& o = empire_objects[slot];
    EXPECT_EQ(o.in_use, 1) << "held";
    uit::leftHeld(320, 260);
    frame();
    uit::leftRelease(320, 260);
    frame();
    EXPECT_EQ(o.in_use, 2);
    EXPECT_EQ(o.kind, EMPIRE_OBJECT_LAND_ROUTE);
    EXPECT_EQ(o.route_id, 3);
    EXPECT_EQ(o.image_id, image_groups[181]);
    const int16_t x = (int16_t)(320 - w / 2 - 16), y = (int16_t)(260 - h / 2 - 16);
    EXPECT_EQ(expansion ? o.expanded_x : o.x, x);
    EXPECT_EQ(expansion ? o.expanded_y : o.y, y);
    if (expansion) {
      EXPECT_EQ(o.x, x);
      EXPECT_EQ(o.y, y);
      EXPECT_EQ(o.expanded_image_id, o.image_id);
    }
    EXPECT_EQ(editor_empire_selected, slot);
    EXPECT_EQ(empire_data_saved, 0);
    frame();
    EXPECT_EQ(empire_object_count, slot + 1);
  }
}

TEST_F(EdEmpire, AFullTableOverwritesItsLastSlot) {
  for (int i = 0; i < EMP_OBJECTS; i++)
    empire_objects[i] = empire_objects[TRADE_CITY];
  editor_empire_mode = 1;
  for (int x : {200, 400}) {
    clickAt(x, 200);
    frame();
    EXPECT_EQ(empire_object_count, EMP_OBJECTS - 1);
    EXPECT_EQ(editor_empire_selected, EMP_OBJECTS - 1);
    EXPECT_EQ(empire_objects[EMP_OBJECTS - 1].x, x - empire_objects[EMP_OBJECTS - 1].width / 2 - 16);
  }
  EXPECT_EQ(empire_objects[EMP_OBJECTS - 2].x, empire_objects[TRADE_CITY].x);
}

TEST_F(EdEmpire, ARightPressSelectsTheNearestObjectOrNothing) {
  editor_empire_mode = 1;
  uit::rightPress(25, 300); // open land in the kit's first empire's west
  frame();
  EXPECT_EQ(editor_empire_mode, 1);

  // Nearest centre wins over box order; equal distance gives the lower slot.
  std::memset(empire_objects, 0, sizeof empire_objects);
  auto put = [](int n, int x, int y) {
    empire_objects[n] = empire_object{};
    empire_objects[n].in_use = 2;
    empire_objects[n].kind = EMPIRE_OBJECT_INVASION_STEP;
    empire_objects[n].x = (int16_t)x;
    empire_objects[n].y = (int16_t)y;
    empire_objects[n].width = empire_objects[n].height = 20;
  };
  put(0, 100, 100);
  put(1, 110, 100);
  put(2, 90, 100);
  struct Case {
    int px, py, hit;
  } cases[] = {{118, 110, 2}, {112, 110, 1}, {98, 110, 3}, {105, 110, 1}, {100, 110, 3}, {115, 110, 1}, {135, 110, 2}, {200, 200, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(edEmpireFindObject(c.px + 16, c.py + 16), c.hit) << c.px;
}

TEST_F(EdEmpire, DeletingSelectsTheNextSlotOrTheNewLast) {
  empCountObjects();
  const int32_t count = empire_object_count;
  select(2);
  const empire_object third = empire_objects[3];
  clickStrip(50, 80); // delete
  EXPECT_EQ(std::memcmp(&empire_objects[2], &third, sizeof third), 0) << "later objects move down";
  EXPECT_EQ(editor_empire_selected, 3);
  EXPECT_EQ(empire_object_count, count - 1);
  editor_empire_selected = count - 2;
  clickStrip(50, 80);
  EXPECT_EQ(empire_object_count, count - 2);
  EXPECT_EQ(editor_empire_selected, count - 3) << "the new last slot";
  EXPECT_EQ(empire_objects[count - 2].in_use, 0);
  EXPECT_EQ(empire_data_saved, 0);
}

TEST_F(EdEmpire, DraggingAndNudgingMoveTheSelectedObjectAndKeepItOnTheMap) {
  clickStrip(50, 60); // edit: object 0, the own city
  ASSERT_EQ(editor_empire_mode, 2);
  select(TRADE_CITY);
  empire_object& o = empire_objects[TRADE_CITY];
  uit::leftPress(sx(o), sy(o));
  frame();
  uit::leftRelease(400, 300);
  frame();
  EXPECT_EQ(o.x, 400 - 20 - 16);
  EXPECT_EQ(o.y, 300 - 20 - 16);
  EXPECT_EQ(o.in_use, 2);
  // Pressed at the view's corner: the centred image would start left of the map.
  clickAt(17, 17);
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(o.y, 0);
  edEmpireNudgeObject(2, 8);
  edEmpireNudgeObject(4, 1);
  EXPECT_EQ(o.x, 8);
  EXPECT_EQ(o.y, 1);
  edEmpireNudgeObject(6, 8);
  edEmpireNudgeObject(6, 8);
  edEmpireNudgeObject(0, 8);
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(o.y, 0);
  editor_empire_mode = 1;
  edEmpireNudgeObject(2, 8);
  EXPECT_EQ(o.x, 0) << "only the edit mode nudges";
}

TEST_F(EdEmpire, ChoosingACityKindEmptiesItsListsAndTypedValuesStayInRange) {
  select(TRADE_CITY);
  empire_object& o = empire_objects[TRADE_CITY];
  ASSERT_NE(o.sells[0], 0);
  clickPanel(200, 10); // city kind
  EXPECT_EQ(window_id, WINDOW_ED_LIST_CHOICE);
  for (uint8_t r : o.sells)
    EXPECT_EQ(r, 0);
  for (uint8_t r : o.buys)
    EXPECT_EQ(r, 0);
  EXPECT_EQ(o.timer, ED_OBJECT_TIMER);
  button_param1 = EMPIRE_CITY_NO_TRADE;
  edListChoicePick();
  EXPECT_EQ(o.city_kind, EMPIRE_CITY_NO_TRADE);
  EXPECT_EQ(window_id, WINDOW_ED_EMPIRE);

  // A route beyond the last one and a cost the 16-bit field turns negative come back in range.
  editor_click_guard = 0;
  clickPanel(250, 35); // route id
  ASSERT_EQ(window_id, WINDOW_ED_KEYPAD);
  for (int d : {2, 5}) {
    button_param1 = d;
    edKeypadDigit();
  }
  edKeypadOk();
  o.trade_cost = -5;
  frame();
  EXPECT_EQ(o.route_id, EMP_ROUTES - 1);
  EXPECT_EQ(o.trade_cost, 0);
  edEmpireSave();
  EXPECT_EQ(empLoad(1), 1) << "the saved empire is read back";
}

TEST_F(EdEmpire, TheTradeWindowCyclesAGoodsLevelThroughThreeAndBackToNone) {
  select(TRADE_CITY);
  empire_object& o = empire_objects[TRADE_CITY];
  std::memset(o.amount_level_masks, 0, sizeof o.amount_level_masks);
  clickPanel(350, 35); // trade window
  ASSERT_EQ(window_id, WINDOW_ED_CITY_TRADE);
  // A city without levels gets level 2 for all goods, then those it does not trade lose theirs.
  EXPECT_EQ(tradeRouteAmountLevel(TRADE_CITY, o.sells[0]), 2);
  tradeSetRouteAmountLevel(TRADE_CITY, 12, 0);
  const int x0 = screen_offset_x + 16, y0 = screen_offset_y + 32;
  const int r = 12; // marble: the second row
  for (int expected : {1, 2, 3, 0}) {
    clickAt(x0 + 50 + 50 * (r - 9), y0 + 160);
    EXPECT_EQ(tradeRouteAmountLevel(TRADE_CITY, r), expected);
  }
  clickAt(x0 + 50, y0 + 100); // wheat, the first row
  EXPECT_EQ(tradeRouteAmountLevel(TRADE_CITY, 1), 3);
  uit::rightPress(10, 10);
  frame();
  EXPECT_EQ(window_id, WINDOW_ED_EMPIRE);
}

TEST_F(EdEmpire, LayoutModeCopiesOnlyAnEmpireNumberedOneToForty) {
  ASSERT_EQ(editor_empire_mode, 4);
  auto typeInto = [&](int number) {
    clickPanel(60, 60); // copy an empire
    ASSERT_EQ(window_id, WINDOW_ED_KEYPAD);
    if (number >= 10) {
      button_param1 = number / 10;
      edKeypadDigit();
    }
    button_param1 = number % 10;
    edKeypadDigit();
    edKeypadOk();
    ASSERT_EQ(window_id, WINDOW_ED_EMPIRE);
  };
  const empire_object before = empire_objects[OWN_CITY];
  for (int outside : {0, 41}) {
    typeInto(outside);
    EXPECT_EQ(std::memcmp(&empire_objects[OWN_CITY], &before, sizeof before), 0) << outside;
  }
  static empire_object second[EMP_OBJECTS];
  std::memcpy(second, file_.data() + EMP_HEADER_SIZE + EMP_BLOCK_SIZE, sizeof second);
  typeInto(2);
  EXPECT_EQ(empire_objects[5].x, second[5].x);
  EXPECT_EQ(empire_objects[5].kind, second[5].kind);
  // The copy was written over the first empire of the file.
  empire_index = 0;
  ASSERT_EQ(empLoad(1), 1);
  EXPECT_EQ(empire_objects[5].x, second[5].x);
}

TEST_F(EdEmpire, SavingClearsTheWarningOnlyWhenTheFileIsWritten) {
  // The corner of the map where the warning stands, against its picture while nothing is unsaved.
  auto corner = [&] {
    uiDrawWindowForeground();
    std::vector<uint16_t> px;
    for (int y = 38; y < 62; y++)
      for (int x = 38; x < 200; x++)
        px.push_back(screen().pixels[y * 800 + x]);
    return px;
  };
  const std::vector<uint16_t> clean = corner();
  auto warningShown = [&] { return corner() != clean; };
  EXPECT_FALSE(warningShown());
  select(TRADE_CITY);
  edEmpireNudgeObject(2, 1);
  EXPECT_EQ(empire_data_saved, 0);
  EXPECT_TRUE(warningShown());
  const int16_t moved = empire_objects[TRADE_CITY].x;

  std::filesystem::create_directory(folder() / (std::string(EMP_FILE_CUSTOM) + FILE_TEMP_SUFFIX));
  clickStrip(150, 40); // save, refused
  EXPECT_EQ(empire_data_saved, 0);
  EXPECT_TRUE(warningShown());
  std::filesystem::remove_all(folder() / (std::string(EMP_FILE_CUSTOM) + FILE_TEMP_SUFFIX));

  clickStrip(150, 40);
  EXPECT_EQ(empire_data_saved, 1);
  EXPECT_FALSE(warningShown());
  ASSERT_EQ(empLoad(1), 1);
  EXPECT_EQ(empire_objects[TRADE_CITY].x, moved);
}

// Five images around a marked one and the end of the data: the walks up and down, image 0, the
// second and the last selectable image from the start.
TEST_F(EdEmpire, TheImageArrowsWalkTheSelectableImages) {
  image saved[8];
  std::memcpy(saved, &images[0], sizeof saved);
  for (int n = 0; n < 8; n++) {
    images[n].data_length = n >= 1 && n <= 5 ? 100 : 0;
    images[n].reserved_3d[0] = n == 3;
  }
  struct Case {
    int param, from, to;
  } cases[] = {{0, 2, 4}, {0, 5, 5}, {1, 4, 2}, {1, 1, 1}, {1, 0, 0}, {2, 4, 0}, {3, 5, 2}, {4, 1, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(edEmpireImageStep(c.param, c.from), c.to) << c.param << " from " << c.from;
  std::memcpy(&images[0], saved, sizeof saved);
}

} // namespace
