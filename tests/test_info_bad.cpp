// test_info_bad.cpp: records in the states a saved game or a running city can leave them in,
// walked through every panel of the information window, its buttons and its handlers: a
// building whose walker died, storage slots freed or out of range, figures of all 80 types
// with odd fields, legions without soldiers or with odd values, and buildings of every type
// value with their fields at the ends of their ranges. Nothing may read outside a table (the
// sanitizer build checks it); the window keeps working.
#include "info_fixture.h"

#include <cstring>

#include "info/info.h"

namespace {

using qzt::InfoTest;

class InfoBadInput : public InfoTest {
protected:
  void SetUp() override {
    InfoTest::SetUp();
    road(10, 17, 30, 17);
  }
  // Draws the window and runs its mouse over each of its buttons, with every handler once.
  void exercise() {
    draw();
    const int32_t x = info_window.x, y = info_window.y, b = y + 16 * info_window.height_blocks;
    for (int i = 0; i < 5; i++)
      hover(x + 19 + 85 * i + 40, y + 180);
    hover(x + 88 + 100, b - 40);
    for (int i = 0; i < INFO_FIGURES_MAX; i++)
      hover(x + 30 + 60 * i, y + 60);
    draw();
    const int saved_window = window_id;
    for (int p = -1; p <= 16; p++) {
      button_param1 = p;
      infoCycleGoodOrder();
      infoSelectFigure();
      infoSetLegionFormation();
      window_id = WINDOW_BUILDING_INFO;
    }
    button_param1 = 0;
    infoToggleEmptying();
    infoStorageButton();
    infoLegionReturnToFort();
    infoOpenOrders();
    window_id = WINDOW_BUILDING_INFO;
    draw();
    infoCloseOrdersOrWindow();
    window_id = static_cast<uint8_t>(saved_window);
  }
  void hover(int x, int y) {
    uit::mouse(x, y);
    window_id = WINDOW_BUILDING_INFO;
    uiHandleWindowMouse();
    draw();
  }
};

TEST_F(InfoBadInput, BuildingsOfEveryTypeWithFieldsAtTheirEnds) {
  const int32_t id = place(BUILDING_CLINIC, 18, 18);
  const int32_t dead = qzt::figAt(FIGURE_PREFECT, 12, 17);
  figDelete(dead); // the walker died: its id names a free record
  for (int type = -3; type <= 140; type++) {
    for (int ends = 0; ends < 2; ends++) {
      SCOPED_TRACE(type * 10 + ends);
      building& b = buildings[id];
      const uint8_t size = b.size;
      std::memset(reinterpret_cast<uint8_t*>(&b) + 10, ends ? 0xFF : 0x7F, sizeof(building) - 10);
      b.size = size;
      b.type = static_cast<int16_t>(type);
      b.x = 18;
      b.y = 18;
      b.grid_offset = static_cast<int16_t>(mapOffset(18, 18));
      b.agent = static_cast<int16_t>(ends ? dead : 30000);
      b.storage_id = ends ? 0 : 250;
      b.house_size = ends ? 0 : 4;
      rightClick(18, 18);
      if (window_id == WINDOW_BUILDING_INFO)
        exercise();
    }
  }
}

TEST_F(InfoBadInput, FreedStorageSlotsAndEmptyWarehouses) {
  const int32_t granary = place(BUILDING_GRANARY, 12, 18, 5, 12);
  const int32_t warehouse = place(BUILDING_WAREHOUSE, 20, 18, 5, 6);
  for (int slot : {0, 7, 199, 200, 255}) {
    SCOPED_TRACE(slot);
    buildings[granary].storage_id = buildings[warehouse].storage_id = static_cast<uint8_t>(slot);
    for (int32_t id : {granary, warehouse}) {
      rightClick(buildings[id].x, buildings[id].y);
      ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
      infoOpenOrders();
      exercise();
    }
  }
  // Resource lists at their bounds: every good listed.
  trade_resource_count = food_resource_count = 15;
  for (int i = 0; i < 15; i++)
    trade_resource_list[i] = food_resource_list[i] = i + 1;
  info_window.orders_open = 1;
  exercise();
}

TEST_F(InfoBadInput, FiguresOfAllTypesWithOddFields) {
  for (int type = 0; type < FIGURE_TYPE_COUNT; type++) {
    for (int odd = 0; odd < 2; odd++) {
      SCOPED_TRACE(type * 10 + odd);
      const int32_t id = qzt::figAt(type, 20, 17, odd ? 255 : 132);
      figure& f = figures[id];
      f.resource = odd ? 255 : 17;
      f.name = static_cast<int16_t>(odd ? 30000 : -5);
      f.trade_city = odd ? 255 : 40;
      f.trader = odd ? 255 : 99;
      f.leader = static_cast<int16_t>(odd ? id : 5000);
      f.formation = static_cast<int16_t>(odd ? 999 : -1);
      f.buy_item = odd ? 200 : 8;
      f.agent_for = static_cast<int16_t>(odd ? 5000 : -7);
      f.target_building = static_cast<int16_t>(odd ? -1 : 1999);
      f.phrase = odd ? 250 : 19;
      rightClick(20, 17);
      ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
      // Whatever the search lists, the figure's details are drawn.
      info_window.kind = INFO_KIND_TERRAIN;
      info_window.terrain_kind = INFO_TERRAIN_ROAD;
      info_window.figure_ids[0] = id;
      info_window.figure_count = odd ? 7 : 1;
      info_window.selected_figure = 0;
      info_window.speech_row = odd ? 40 : 32;
      info_window.speech_phrase = odd ? 300 : 19;
      exercise();
      figDelete(id);
    }
  }
}

TEST_F(InfoBadInput, LegionsWithoutSoldiersOrWithOddValues) {
  const int32_t legion = qzt::milLegion(FIGURE_FORT_LEGIONARY, 18, 18);
  formation& m = formations[legion];
  const int32_t soldier = qzt::milFigure(FIGURE_FORT_LEGIONARY, 20, 17, FIGURE_ACTION_SOLDIER_AT_FORT, legion);
  formRecountAll();
  for (int odd = 0; odd < 4; odd++) {
    SCOPED_TRACE(odd);
    rightClick(20, 17);
    ASSERT_EQ(info_window.kind, INFO_KIND_LEGION);
    m.number = static_cast<uint8_t>(odd ? 200 : 5);
    m.morale = static_cast<int16_t>(odd == 1 ? -50 : odd == 2 ? 300 : 100);
    m.layout = static_cast<int16_t>(odd == 3 ? 99 : -4);
    m.figure_type = static_cast<int16_t>(odd ? 0 : 13);
    m.damage_total = 32000;
    m.damage_max_total = static_cast<int16_t>(odd ? 0 : 1);
    m.wrath_timer = static_cast<int16_t>(odd & 1 ? 50 : 0);
    m.member_count = static_cast<uint8_t>(odd == 2 ? 0 : 40);
    info_window.legion_order_level = odd ? 9 : 0;
    exercise();
  }
  // A legion id outside the table, and one whose record is free.
  for (int f : {0, 49, 77, -3}) {
    info_window.kind = INFO_KIND_LEGION;
    info_window.formation_id = f;
    exercise();
  }
  figDelete(soldier);
}

} // namespace
