// view_debug.cpp: the debug tile values: one number from a map grid or from the tile's
// building printed over every visible tile while a debug panel is switched on.
#include <cstdlib>
#include <iterator>

#include "engine/gfx.h"
#include "engine/txt.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"
#include "ui/dbg.h"
#include "view/view.h"

// Index into debug_tile_values, so 16 selects map_desirability. Reordering that table changes what
// this default shows.
int32_t debug_tile_value_kind = 16;

namespace {

// The tile's building record; record 0 (all zero) for a tile without one.
const building& tileBuilding(int32_t g) {
  // Falling back to record 0 makes the building entries yield 0, which viewDebugTileValue leaves
  // blank, so they need no null test.
  const int32_t id = map_building_id[g];
  return buildings[bldIdValid(id) ? id : 0];
}

} // namespace

// The position in the table is the kind number, as the trailing comments count it. Casts to a
// signed type make high values negative: a routing byte of 255 becomes -1 and is printed as a red
// 1, and terrain with its top bit set also shows in red.
const debug_tile_value debug_tile_values[DEBUG_TILE_VALUE_KINDS] = {
    {"map_building_id", [](int32_t g) -> int32_t { return map_building_id[g]; }},                    // 0
    {"map_terrain", [](int32_t g) -> int32_t { return static_cast<int16_t>(map_terrain[g]); }},      // 1
    {"map_bitfields", [](int32_t g) -> int32_t { return map_bitfields[g]; }},                        // 2
    {"map_image_id", [](int32_t g) -> int32_t { return map_image_id[g]; }},                          // 3
    {"map_edge", [](int32_t g) -> int32_t { return map_edge[g]; }},                                  // 4
    {"map_aqueduct", [](int32_t g) -> int32_t { return map_aqueduct[g]; }},                          // 5
    {"map_random", [](int32_t g) -> int32_t { return map_random[g]; }},                              // 6
    {"map_figure_id", [](int32_t g) -> int32_t { return map_figure_id[g]; }},                        // 7
    {"map_sprite", [](int32_t g) -> int32_t { return map_sprite[g]; }},                              // 8
    {"map_routing_walker", [](int32_t g) -> int32_t { return static_cast<int8_t>(map_routing_walker[g]); }}, // 9
    {"map_routing_distance", [](int32_t g) -> int32_t { return map_routing_distance[g]; }},          // 10
    {"building.water_sup", [](int32_t g) -> int32_t { return tileBuilding(g).water_sup; }},          // 11
    {"building.acc", [](int32_t g) -> int32_t { return tileBuilding(g).acc; }},                      // 12
    {"building.rome", [](int32_t g) -> int32_t { return tileBuilding(g).rome; }},                    // 13
    {"building.damage", [](int32_t g) -> int32_t { return tileBuilding(g).damage; }},                // 14
    {"building.pop", [](int32_t g) -> int32_t { return tileBuilding(g).pop; }},                      // 15
    {"map_desirability", [](int32_t g) -> int32_t { return map_desirability[g]; }},                  // 16
    {"map_elevation", [](int32_t g) -> int32_t { return map_elevation[g]; }},                        // 17
    {"map_routing_water", [](int32_t g) -> int32_t { return static_cast<int8_t>(map_routing_water[g]); }},  // 18
    {"map_routing_land", [](int32_t g) -> int32_t { return static_cast<int8_t>(map_routing_land[g]); }},    // 19
    {"map_hits", [](int32_t g) -> int32_t { return map_hits[g]; }},                                  // 20
    {"figTileCount", [](int32_t g) -> int32_t { return figTileCount(g); }},                          // 21
    {"map_rubble_type", [](int32_t g) -> int32_t { return map_rubble_type[g]; }},                    // 22
    {"map_danger", [](int32_t g) -> int32_t { return map_danger[g]; }},                              // 23
    {"map_routing_wall", [](int32_t g) -> int32_t { return static_cast<int8_t>(map_routing_wall[g]); }},    // 24
    {"map_road_network", [](int32_t g) -> int32_t { return map_road_network[g]; }},                  // 25
    {"map_road_network_pass", [](int32_t g) -> int32_t { return map_road_network_pass[g]; }},        // 26
};
static_assert(std::size(debug_tile_values) == DEBUG_TILE_VALUE_KINDS);

// The parameters give only the screen position; the tile comes from view_draw_cell, which the
// caller must set beforehand.
void viewDebugTileValue(int32_t x, int32_t y) {
  const int32_t g = view_draw_cell;
  // Checks the kind as well as the tile, because debug_tile_value_kind is a plain global that
  // directly indexes the table.
  if (!mapOffsetValid(g) || debug_tile_value_kind < 0 || debug_tile_value_kind >= DEBUG_TILE_VALUE_KINDS)
    return;
  const int32_t v = debug_tile_values[debug_tile_value_kind].value(g);
  // Zero is left blank, so an empty tile cannot be told from one whose value is 0.
  if (v == 0)
    return;
  // The sign is carried by colour alone: -3 prints as 3 in red, 3 in the light colour.
  txtDrawNumber(std::abs(v), ' ', " ", x + 24, y + 10, txtFont(FONT_SMALL_PLAIN), v < 0 ? GFX_COLOUR_RED : GFX_COLOUR_LIGHT);
}

// Called by viewDrawCity after all layers and before the clip is widened, so the numbers lie on
// top of the city yet stay inside the view. The close-up does not call it.
void viewDebugDrawGrid() {
  if (!debug_building_info && !debug_evolve_info && !debug_figure_info)
    return;
  for (int32_t i = 0; i < view_rows_down; i++) {
    const int32_t row = view_camera_row + i;
    // Odd rows start half a tile to the left and rows are 15 pixels apart: row 3 begins at
    // view_origin_x - 30 and view_origin_y + 30. The parity is that of i, not of the lattice row;
    // the two agree because viewClampCamera keeps the camera row even.
    const int32_t first_x = (i & 1) ? view_origin_x - 30 : view_origin_x;
    const int32_t y = view_origin_y - 15 + 15 * i;
    // Runs one column past the width, since the shifted odd rows would otherwise leave half a tile
    // uncovered at the right edge.
    for (int32_t j = 0; j <= view_tiles_across; j++) {
      const int32_t value = viewCellAt(view_camera_column + j, row);
      if (viewCellIsVoid(value))
        continue;
      // These globals must be set before the call below, which reads its tile from them.
      view_draw_row = row;
      view_draw_column = view_camera_column + j;
      view_draw_cell = value;
      viewDebugTileValue(first_x + 60 * j, y);
    }
  }
}
