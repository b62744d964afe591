// ovl.cpp: the overlay frame: its ground layer of flat and upright buildings, its top layer of
// figures, tops, columns, kept animations and bridges, the flat building drawer and the column.
#include <algorithm>
#include <array>

#include "engine/gfx.h"
#include "figures/fig.h"
#include "ui/ui_construction.h"
#include "view/anim.h"
#include "view/ovl_local.h"
#include "view/view_local.h"

namespace {

// ============================================================================
// Flat tiles of a footprint
// ============================================================================

struct flat_tile {
  // Both offsets are relative to the footprint's draw tile, which is tile (0, 0). For a 2x2
  // footprint they run from x 0 to 60 and from y -15 to 15.
  int16_t dx, dy; // from the draw tile's screen position
  // Added to the first image of a flat set, so a set must hold its four images in exactly this
  // order.
  int16_t kind;   // 0 the top tile, 1 the upper-left edge, 2 the upper-right edge, 3 the rest
};

// The n x n tiles of a footprint in drawing order: rising screen y, then rising x. Tile (i, j)
// lies at (30 (i + j), 15 (j - i)).
template <int N> constexpr std::array<flat_tile, N * N> flatTiles() {
  std::array<flat_tile, N * N> t{};
  int k = 0;
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      // The top tile is tested first because it also meets both edge conditions. For N = 2, (1, 0)
      // gives 0, (0, 0) gives 1, (1, 1) gives 2 and (0, 1) gives 3.
      const int16_t kind = i == N - 1 && j == 0 ? 0 : j == 0 ? 1 : i == N - 1 ? 2 : 3;
      t[k++] = {static_cast<int16_t>(30 * (i + j)), static_cast<int16_t>(15 * (j - i)), kind};
    }
  // No two tiles share both dx and dy, so the order is fully determined although std::sort is not
  // stable. The call runs at compile time, as the tables below are constexpr.
  std::sort(t.begin(), t.end(), [](const flat_tile& a, const flat_tile& b) { return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx; });
  return t;
}

constexpr auto flat_tiles_2 = flatTiles<2>();
constexpr auto flat_tiles_3 = flatTiles<3>();
constexpr auto flat_tiles_4 = flatTiles<4>();
constexpr auto flat_tiles_5 = flatTiles<5>();
// These checks pin the geometry: the first tile of a 2x2 is its top one, 30 right of and 15 above
// the draw tile. In a 3x3, one tile at y -30 and two at y -15 come before the draw tile, so that
// has index 3.
static_assert(flat_tiles_2[0].kind == 0 && flat_tiles_2[0].dx == 30 && flat_tiles_2[0].dy == -15);
static_assert(flat_tiles_3[3].kind == 1 && flat_tiles_3[3].dx == 0 && flat_tiles_3[3].dy == 0);

// The generic lambda is needed because each table is an array of a different length. Sizes without
// a table draw nothing; a 1x1 building is drawn by ovlDrawBuildingFlat itself.
void drawFlatTiles(int32_t n, int32_t first, int32_t x, int32_t y) {
  auto draw = [&](const auto& tiles) {
    for (const flat_tile& t : tiles)
      gfxDrawImage(first + t.kind, x + t.dx, y + t.dy);
  };
  switch (n) {
  case 2: draw(flat_tiles_2); break;
  case 3: draw(flat_tiles_3); break;
  case 4: draw(flat_tiles_4); break;
  case 5: draw(flat_tiles_5); break;
  default: break;
  }
}

// ============================================================================
// The ground layer
// ============================================================================

void groundCell(const overlay_row& row, int32_t value, int32_t x, int32_t y, int32_t drag_start) {
  // Noted before any return below, so the drag's start position is recorded whatever the cell then
  // draws, even nothing.
  if (value == drag_start) {
    drag_start_screen_x = x;
    drag_start_screen_y = y;
  }
  // A void cell carries its image number above VIEW_VOID and is no grid offset. It must leave
  // here, before value indexes the map arrays.
  if (viewCellIsVoid(value)) {
    gfxDrawImage(value - VIEW_VOID, x, y);
    return;
  }
  const int32_t g = value;
  // Comes before the draw tile test so that the row's routine gets every map cell. The pointer is
  // not tested, so a row with every_cell set must supply both ground and top.
  if (row.every_cell) {
    row.ground(x, y);
    return;
  }
  // A footprint is drawn once, from its draw tile; its other tiles would paint it again at shifted
  // positions.
  if (!(map_edge[g] & EDGE_DRAW_TILE))
    return;
  if (row.ground) {
    row.ground(x, y);
    return;
  }
  const uint16_t t = map_terrain[g];
  // The order of the tests decides for tiles with several flags. An aqueduct crossing a road gets
  // plain ground, and a road tile that also has the building flag passes on to the later branches.
  if (t & TERRAIN_AQUADUCT) {
    ovlDrawPlainGround(x, y);
  } else if ((t & TERRAIN_ROAD) && !(t & TERRAIN_BUILDING)) {
    // A 2x2 road piece is placed from its top tile, 30 right and 15 up, as in flatTiles. Other
    // size codes draw nothing here.
    const int32_t code = map_bitfields[g] & MAP_BIT_SIZE_MASK;
    if (code == 0)
      gfxDrawImage(map_image_id[g], x, y);
    else if (code == MAP_BIT_SIZE_2X2)
      gfxDrawImage(map_image_id[g], x + 30, y - 15);
  } else if (t & TERRAIN_WALL) {
    ovlDrawPlainGround(x, y);
  } else if (t & TERRAIN_BUILDING) {
    ovlDrawBuildingFlat(map_building_id[g], x, y, 0);
  } else {
    ovlDrawOwnImage(x, y, 0);
  }
}

// A farm: upright field by field in the problems overlay while it has a problem, else flat
// once from its 3x3 anchor tile.
void drawFarm(const building& b, int32_t x, int32_t y) {
  // The whole edge byte is compared with the anchor value of the current rotation, since a farm
  // has several draw tiles and each of them comes through here.
  const uint8_t edge = map_edge[view_draw_cell];
  if (map_style == OVERLAY_PROBLEMS && b.problem) {
    if (edge == ovlFarmhouseAnchorEdge())
      gfxDrawImage(map_image_id[view_draw_cell], x + 30, y - 15);
    else
      gfxDrawImage(map_image_id[view_draw_cell], x, y);
  } else if (edge == ovlFarmAnchorEdge()) {
    drawFlatTiles(3, image_groups[OVL_GROUP_FLAT], x, y);
  }
}

// ============================================================================
// The top layer
// ============================================================================

void figureCell(int32_t value, int32_t x, int32_t y) {
  if (viewCellIsVoid(value))
    return;
  // The length cap ends the walk even if tile_next links form a loop. A ghost is passed over
  // without cutting off the figures behind it in the chain.
  int32_t id = map_figure_id[value];
  for (int32_t n = 0; figIdValid(id) && n < VIEW_FIGURE_CHAIN_MAX; n++) {
    if (!figures[id].ghost)
      viewDrawFigure(id, x, y, VIEW_FIGURE_MODE_OVERLAY);
    id = figures[id].tile_next;
  }
}

// The common top drawer: the upper part of an upright building, else the building's column.
void columnTop(const overlay_row& row, int32_t id, int32_t x, int32_t y) {
  const building& b = buildings[id];
  // An upright building never gets a column: its lower part came with the ground layer and only
  // the upper part is due here.
  if (ovlKeepsUpright(row, b)) {
    ovlDrawOwnImage(x, y, 1);
    return;
  }
  // A farm has several draw tiles: its column stands on the 3x3 anchor alone.
  if (ovlIsFarm(b.type) && map_edge[view_draw_cell] != ovlFarmAnchorEdge())
    return;
  // Height 0 is a real value and shows the column's foot, so the test is for >= 0. A fire risk of
  // 5, for example, gives 5 / 10 = 0.
  const int32_t h = ovlColumnHeight(row.id, id);
  if (h >= 0)
    ovlDrawColumn(h, x, y, row.column_set);
}

void topCell(const overlay_row& row, int32_t value, int32_t x, int32_t y) {
  if (viewCellIsVoid(value))
    return;
  const int32_t g = value;
  // These early tests follow the same order as in groundCell, so both layers choose the same
  // routine for a cell.
  if (row.every_cell) {
    row.top(x, y);
    return;
  }
  if (!(map_edge[g] & EDGE_DRAW_TILE))
    return;
  if (row.top) {
    row.top(x, y);
    return;
  }
  const uint16_t t = map_terrain[g];
  // Nothing is left to draw on these tiles, since groundCell finished them. This precedes the
  // building test, so a tile with one of these flags gets no column either.
  if (t & (TERRAIN_ROAD | TERRAIN_AQUADUCT | TERRAIN_WALL))
    return;
  if (!(t & TERRAIN_BUILDING)) {
    ovlDrawOwnImage(x, y, 1);
    return;
  }
  const int32_t id = map_building_id[g];
  if (!bldIdValid(id))
    return;
  // A row's own top drawer replaces the columns completely. The kind test keeps columns off when
  // the row of no overlay is in use.
  if (row.top_drawer)
    row.top_drawer(id, x, y);
  else if (row.kind == OVERLAY_KIND_OVERLAY)
    columnTop(row, id, x, y);
}

// The kept animation of the cell's building, else the bridge piece on a water tile.
void animationCell(const overlay_row& row, int32_t value, int32_t x, int32_t y) {
  if (viewCellIsVoid(value))
    return;
  const int32_t g = value;
  // Read through view_draw_cell while the map arrays use value, so both must name the same cell
  // during this pass.
  const building* b = ovlCellBuilding();
  const int32_t image_number = map_image_id[g];
  const image& base = viewImage(image_number);
  if (b && ovlAnimates(row, b->type) && base.anim_frames > 0) {
    // Returns rather than falling through, so the other tiles of an animated building do not reach
    // the bridge test.
    if (!(map_edge[g] & EDGE_DRAW_TILE))
      return;
    if (b->type == BUILDING_GRANARY) {
      ovlDrawGranaryPieces(*b, image_number, x, y, 117, -62);
      return;
    }
    // Frames follow the base image, and the number is capped at the last one: frame 9 of an image
    // with 8 frames draws image_number + 8. Frame 0 or a negative size step draws nothing.
    const int32_t frame = animBuildingFrame(image_number, g);
    const int32_t k = viewSizeStep(map_bitfields[g] & MAP_BIT_SIZE_MASK);
    if (frame > 0 && k >= 0)
      gfxDrawImage(image_number + std::min<int32_t>(frame, base.anim_frames), x + base.anim_offset_x,
                   y + base.anim_offset_y - base.height + 15 * (k + 2));
    return;
  }
  if (map_sprite[g] && (map_terrain[g] & TERRAIN_WATER))
    viewDrawBridge(x, y);
}

} // namespace

// ============================================================================
// Shared pieces
// ============================================================================

uint8_t ovlFarmAnchorEdge() {
  static const uint8_t edges[4] = {0x50, 0x40, 0x42, 0x52};
  // Halving turns rotations 0, 2, 4 and 6 into entries 0 to 3, and the mask keeps the index inside
  // the table for any other value.
  return edges[(map_view.map_rotation / 2) & 3];
}

uint8_t ovlFarmhouseAnchorEdge() {
  static const uint8_t edges[4] = {0x48, 0x40, 0x41, 0x49};
  return edges[(map_view.map_rotation / 2) & 3];
}

void ovlDrawPlainGround(int32_t x, int32_t y) {
  // The low three bits choose one of eight images. As they come from the stored map_random value,
  // a cell keeps its image from frame to frame.
  gfxDrawImage(image_groups[OVL_GROUP_PLAIN] + (map_random[view_draw_cell] & 7), x, y);
}

void ovlDrawOwnImage(int32_t x, int32_t y, int top) {
  int32_t dx, dy;
  // On failure dx and dy may be unset, so nothing may be drawn with them.
  if (!viewFootprintOffset(map_bitfields[view_draw_cell] & MAP_BIT_SIZE_MASK, &dx, &dy))
    return;
  if (top)
    gfxDrawImageTop(map_image_id[view_draw_cell], x + dx, y + dy);
  else
    gfxDrawImage(map_image_id[view_draw_cell], x + dx, y + dy);
}

const building* ovlCellBuilding() {
  const int32_t id = map_building_id[view_draw_cell];
  // Null stands for a cell without a valid building; callers must test it before use.
  return bldIdValid(id) ? &buildings[id] : nullptr;
}

void ovlDrawGranaryPieces(const building& b, int32_t image_number, int32_t x, int32_t y, int32_t last_dx,
                          int32_t last_dy) {
  const image& base = viewImage(image_number);
  const int32_t first = image_groups[OVL_GROUP_GRANARY];
  gfxDrawImage(first + 1, x + base.anim_offset_x, y + base.anim_offset_y - base.height + 60);
  // The less the value in inventory[1], the more pieces appear, as the tests build on each other:
  // 2400 draws none of the four, 1500 draws first + 2 and first + 3, and 0 draws all. The caller
  // places the last piece.
  const int32_t room = b.inventory[1];
  if (room < 2400)
    gfxDrawImage(first + 2, x + 32, y - 61);
  if (room < 1800)
    gfxDrawImage(first + 3, x + 56, y - 51);
  if (room < 1200)
    gfxDrawImage(first + 4, x + 91, y - 51);
  if (room < 600)
    gfxDrawImage(first + 5, x + last_dx, y + last_dy);
}

// ============================================================================
// The layers
// ============================================================================

void ovlDrawGround() {
  const overlay_row& row = ovlRow(map_style);
  // Copied once before the walk, so all cells of the frame are compared with the same start.
  const int32_t drag_start = construction_start_offset;
  viewEachRow([&](int32_t r, int32_t y, int32_t first_x) {
    viewEachCell(r, y, first_x,
                 [&](int32_t value, int32_t x, int32_t cy, int32_t) { groundCell(row, value, x, cy, drag_start); });
  });
}

// Each screen row takes three full passes, so its tops cover its figures and its animations lie
// over its tops. The next row then covers this one. Merging the passes would let a figure paint
// over a neighbour's top in the same row.
void ovlDrawTops() {
  const overlay_row& row = ovlRow(map_style);
  viewEachRow([&](int32_t r, int32_t y, int32_t first_x) {
    viewEachCell(r, y, first_x, [](int32_t value, int32_t x, int32_t cy, int32_t) { figureCell(value, x, cy); });
    viewEachCell(r, y, first_x, [&](int32_t value, int32_t x, int32_t cy, int32_t) { topCell(row, value, x, cy); });
    viewEachCell(r, y, first_x, [&](int32_t value, int32_t x, int32_t cy, int32_t) { animationCell(row, value, x, cy); });
  });
}

void ovlDrawBuildingFlat(int32_t building_id, int32_t x, int32_t y, int32_t water_state) {
  if (!bldIdValid(building_id))
    return;
  const building& b = buildings[building_id];
  // Farms must leave before the size switch, which would lay a whole footprint for each of their
  // draw tiles.
  if (ovlIsFarm(b.type)) {
    drawFarm(b, x, y);
    return;
  }
  const overlay_row& row = ovlRow(map_style);
  const int kept = ovlKeepsUpright(row, b);
  // Houses use the four images after the common ones. A house with water_state 8 takes images 12
  // to 15 of the group, by tile kind.
  const int32_t flat = image_groups[OVL_GROUP_FLAT] + water_state + (b.house_size ? 4 : 0);
  switch (b.size) {
  case 1:
    gfxDrawImage(kept ? map_image_id[view_draw_cell] : flat, x, y);
    break;
  case 2:
  case 3:
  case 5:
    // An upright image is placed from the footprint's top tile: size 3 shifts it 60 right and 30
    // up.
    if (kept)
      gfxDrawImage(map_image_id[view_draw_cell], x + 30 * (b.size - 1), y - 15 * (b.size - 1));
    else
      drawFlatTiles(b.size, flat, x, y);
    break;
  // The upright result is not used for 4x4 buildings; they lie flat in every overlay, which
  // matches the exception in ovlKeepsUpright.
  case 4:
    drawFlatTiles(4, flat, x, y);
    break;
  default:
    break;
  }
}

void ovlDrawColumn(int32_t height, int32_t x, int32_t y, int32_t set) {
  const int32_t h = std::clamp<int32_t>(height, 0, 10);
  // A set is three images in a row: the top piece, the repeated segment and the foot. The second
  // colour set starts 9 images later.
  const int32_t first = image_groups[OVL_GROUP_COLUMN] + (set ? 9 : 0);
  gfxDrawImage(first + 2, x + 9, y - 8);
  if (h == 0)
    return;
  // The top piece counts as one segment, so h - 1 middle ones follow. For h = 3 the top is placed
  // from y - 15 less its own height, and the segments lie at y - 5 and y - 15.
  gfxDrawImage(first, x + 5, y + 15 - 10 * h - viewImage(first).height);
  for (int32_t i = 0; i < h - 1; i++)
    gfxDrawImage(first + 1, x + 17, y - 5 - 10 * i);
}
