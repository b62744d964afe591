// ed_fixture.h: the editor's tests: editor mode on a blank map of a size class, a tool chosen as
// the side panel and its menus choose it, and a click or a drag of it at map tiles.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "editor/ed.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map_fixture.h"
#include "sim/scn.h"
#include "ui/ui_construction.h"
#include "ui/ui_window.h"

namespace edt {

// Editor mode on a blank map of the size class, no tool chosen, brush index 2.
inline void editorOn(int size_class) {
  qzt::mapFixtureReset(40);
  editor_mode = 1;
  editor_side_panel = 0;
  editor_brush_size = 2;
  editor_tool_code = 0;
  window_id = WINDOW_CITY;
  edMakeBlankMap(size_class);
}

inline void editorOff() {
  editor_mode = 0;
  construction_type = 0;
  building_in_progress = 0;
  window_id = 0;
}

// The tool as the editor's buttons and menus choose it.
inline void tool(int32_t type, int32_t code, int32_t brush = 2) {
  construction_type = type;
  editor_tool_code = code;
  editor_brush_size = brush;
}

// A press at (x, y) and a release there, as the city window's map mouse sends them.
inline void click(int32_t x, int32_t y) {
  uiConstructionPress(x, y);
  uiConstructionRelease(x, y);
}

// A stroke through the tiles in order: a press on the first, the drag over the rest, a release.
inline void stroke(std::initializer_list<std::pair<int32_t, int32_t>> tiles) {
  auto it = tiles.begin();
  uiConstructionPress(it->first, it->second);
  for (++it; it != tiles.end(); ++it)
    uiConstructionDrag(it->first, it->second);
  uiConstructionRelease(tiles.begin()->first, tiles.begin()->second);
}

inline uint16_t& terrainAt(int32_t x, int32_t y) { return map_terrain[mapOffset(x, y)]; }
inline uint8_t& elevationAt(int32_t x, int32_t y) { return map_elevation[mapOffset(x, y)]; }

// Tiles of the map whose terrain has any of the bits.
inline int countTerrain(uint16_t bits) {
  int n = 0;
  for (int32_t y = 0; y < map_view.map_height; y++)
    for (int32_t x = 0; x < map_view.map_width; x++)
      n += (map_terrain[mapOffset(x, y)] & bits) != 0;
  return n;
}

// Building records not free.
inline int buildingsInUse() {
  int n = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    n += buildings[id].alive != BUILDING_STATE_UNUSED;
  return n;
}

class EditorTest : public ::testing::Test {
protected:
  void SetUp() override { editorOn(0); }
  void TearDown() override { editorOff(); }
};

} // namespace edt
