// info_fixture.h: fixtures of the information window tests: what a panel draws (the window's
// drawing steps collected), a small city of the construction fixtures with the window manager
// reset and a screen to draw on, and the clicks of the city window's mouse at a tile.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "con_fixture.h"
#include "engine/gfx.h"
#include "engine/sys.h"
#include "figures/form.h"
#include "gfx_test.h"
#include "info/adv.h"
#include "info/info.h"
#include "mil_fixture.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "ui/side.h"
#include "ui/ui_legion.h"
#include "ui/ui_window.h"
#include "ui_fixture.h"
#include "view/view.h"

namespace qzt {

// Every drawing step of the window while collecting.
struct InfoTrace {
  std::vector<info_trace_entry> entries;

  static InfoTrace*& current() {
    static InfoTrace* t = nullptr;
    return t;
  }
  static void hook(const info_trace_entry& e) {
    if (current())
      current()->entries.push_back(e);
  }
  void start() {
    entries.clear();
    current() = this;
    info_trace = hook;
  }
  void stop() {
    info_trace = nullptr;
    current() = nullptr;
  }
  // 1 when the text (group, item) was drawn.
  bool text(int group, int item) const {
    return std::any_of(entries.begin(), entries.end(), [&](const info_trace_entry& e) {
      return e.kind == INFO_TRACE_TEXT && e.group == group && e.item == item;
    });
  }
  // The items of the group drawn, in order.
  std::vector<int> items(int group) const {
    std::vector<int> out;
    for (const info_trace_entry& e : entries)
      if (e.kind == INFO_TRACE_TEXT && e.group == group)
        out.push_back(e.item);
    return out;
  }
  bool anyOfGroup(int group) const { return !items(group).empty(); }
  // The numbers drawn, in order; the counts of (group, item), in order.
  std::vector<int> numbers() const {
    std::vector<int> out;
    for (const info_trace_entry& e : entries)
      if (e.kind == INFO_TRACE_NUMBER)
        out.push_back(e.value);
    return out;
  }
  std::vector<int> counts(int group, int item) const {
    std::vector<int> out;
    for (const info_trace_entry& e : entries)
      if (e.kind == INFO_TRACE_COUNT && e.group == group && e.item == item)
        out.push_back(e.value);
    return out;
  }
  int boxes() const {
    return (int)std::count_if(entries.begin(), entries.end(),
                              [](const info_trace_entry& e) { return e.kind == INFO_TRACE_PANEL; });
  }
  // The title: the group of the first text drawn centred over the box at most 12 pixels below
  // its top; -1 when none.
  int titleGroup() const {
    for (const info_trace_entry& e : entries)
      if (e.kind == INFO_TRACE_TEXT && e.value == 464 && e.x == info_window.x && e.y >= info_window.y + 8 &&
          e.y <= info_window.y + 12)
        return e.group;
    return -1;
  }
  int titleItem() const {
    for (const info_trace_entry& e : entries)
      if (e.kind == INFO_TRACE_TEXT && e.value == 464 && e.x == info_window.x && e.y >= info_window.y + 8 &&
          e.y <= info_window.y + 12)
        return e.item;
    return -1;
  }
};

// A 40 x 40 city of the military fixture (figures, formations, the construction state) with
// the window manager reset and an 800 x 600 screen of no images, the side panel open and the
// camera over the middle of the map.
class InfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(platInit("headless"), 1);
    uit::resetUi();
    milFixtureReset(40);
    screen_ = std::make_unique<gfxt::Surface>(800, 600);
    scenario_active.rome_supplies_wheat = 0;
    std::memset(storage_settings, 0, sizeof storage_settings);
    cityPlayed().tax_rate = 10;
    cityPlayed().first_warehouse_id = 0;
    info_window = info_window_state{};
    info_sound_pending = 0;
    warnResetSlots();
    warnings_shown = 0;
    sidebar_collapsed = 0;
    viewLayoutSidebarExpanded();
    viewBuildGrid(0);
    lookAt(20, 20);
  }
  void TearDown() override {
    trace_.stop();
    viewClearGrid();
    map_view = map_view_state{};
    screen_.reset();
    uit::resetUi();
    window_id = 0;
    gfxSetScreenSize(800, 600);
    platShutdown();
  }
  void lookAt(int x, int y) {
    viewCentreOn(mapOffset(x, y));
    view_camera_column = map_view.camera_x;
    view_camera_row = map_view.camera_y;
    mouse_at_edge = 0;
  }
  // The screen point over the middle of tile (x, y) for the camera.
  void screenOf(int x, int y, int* sx, int* sy) {
    ASSERT_EQ(viewFindGridOffset(mapOffset(x, y)), 1) << x << "," << y;
    *sx = view_origin_x + 60 * (map_query_x - view_camera_column) - ((map_query_y & 1) ? 30 : 0) + 29;
    *sy = view_origin_y + 15 * (map_query_y - view_camera_row);
  }
  // A right release over the tile routed by the city window's mouse.
  void rightClick(int x, int y) {
    int sx = 0, sy = 0;
    screenOf(x, y, &sx, &sy);
    window_id = WINDOW_CITY;
    uit::rightClick(sx, sy);
    uiHandleWindowMouse();
    EXPECT_EQ(map_view.over_ptr, mapOffset(x, y)) << "the tile is not on the screen";
    uit::mouse(sx, sy);
  }
  // A left press on the tile in the current window (city or legion target).
  void leftPress(int x, int y) {
    int sx = 0, sy = 0;
    screenOf(x, y, &sx, &sy);
    uit::leftPress(sx, sy);
    uiHandleWindowMouse();
    EXPECT_EQ(map_view.over_ptr, mapOffset(x, y)) << "the tile is not on the screen";
    uit::mouse(sx, sy);
  }
  // The mouse moved to a screen point and rested there two frames (an image button's hover
  // outlasts the mouse by a frame), a left press, then the button up.
  void press(int x, int y) {
    for (int i = 0; i < 2; i++) {
      uit::mouse(x, y);
      uiHandleWindowMouse();
    }
    uit::leftPress(x, y);
    uiHandleWindowMouse();
    uit::leftRelease(x, y);
    uiHandleWindowMouse();
    uit::mouse(x, y);
  }
  // The window's background and foreground as a frame draws them, collected.
  InfoTrace& draw() {
    trace_.start();
    uiDrawWindowBackground(1);
    uiDrawWindowForeground();
    trace_.stop();
    return trace_;
  }
  // A standing building of the type with its top-left tile at (x, y) (its footprint on the map),
  // a road along the row above it, staff of the model's laborers.
  int32_t place(int type, int x, int y, int employees = 0, int laborers = 8) {
    building_model[type].laborers = laborers;
    const int32_t id = placeBuilding(type, x, y);
    buildings[id].employees = static_cast<int16_t>(employees);
    buildings[id].acc = 100;
    return id;
  }
  void road(int x1, int y1, int x2, int y2) { figRoad(x1, y1, x2, y2); }

  std::unique_ptr<gfxt::Surface> screen_;
  InfoTrace trace_;
};

} // namespace qzt
