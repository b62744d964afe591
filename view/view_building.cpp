// view_building.cpp: the row passes after the ground layer: the upper parts of buildings and
// trees with the decorations that show a building's state, the walkers, the animation frames of
// working buildings, the bridge pieces and the fort emblems and gatehouse roofs.
#include "view/view.h"

#include "engine/gfx.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "sim/city.h"
#include "view/anim.h"
#include "view/view_local.h"

namespace {

// Gives null for a tile whose id is not a valid building, so callers test the result before
// reading from it.
const building* viewTileBuilding(int32_t g) {
  const int32_t id = map_building_id[g];
  return bldIdValid(id) ? &buildings[id] : nullptr;
}

void viewDrawAt(int32_t group, int32_t offset, int32_t x, int32_t y) { gfxDrawImage(image_groups[group] + offset, x, y); }

// ---- pass 1: tops and decorations ----

// The senate's four rating bars and an idler for each 5 % of unemployment shown.
void viewDrawSenate(int32_t x, int32_t y) {
  // Each bar rises one pixel for every two rating points, halves dropped: a culture rating of 75
  // gives 75 / 2 = 37, so its bar is drawn at y + 7 instead of y + 44.
  const city_record& c = cityPlayed();
  viewDrawAt(62, 1, x + 138, y + 44 - c.rating_culture / 2);
  viewDrawAt(62, 2, x + 168, y + 36 - c.rating_prosperity / 2);
  viewDrawAt(62, 3, x + 198, y + 27 - c.rating_peace / 2);
  viewDrawAt(62, 4, x + 228, y + 19 - c.rating_favour / 2);
  struct idler {
    int32_t above, offset, dx, dy;
  };
  // The test against the first column is strict and the idlers add up: 0 shows nobody, 5 shows
  // one, 12 passes 0, 5 and 10 and shows three.
  static const idler idlers[] = {{0, 108, 80, 0}, {5, 104, 230, -30}, {10, 107, 100, 20}, {15, 106, 235, -10}, {20, 106, 66, 20}};
  for (const idler& i : idlers)
    if (c.unemployment_shown > i.above)
      viewDrawAt(118, i.offset, x + i.dx, y + i.dy);
}

// The hippodrome's crowd on one of its pieces (sub-types 0..5), by orientation.
void viewDrawHippodromeCrowd(const building& b, int32_t x, int32_t y) {
  // Staff are read from the first part, so all pieces fill or empty together. The pointer
  // subtraction recovers the id, which works only while b refers to a record inside the buildings
  // array, not to a copy.
  const building& first = buildings[bldFirstPart(static_cast<int32_t>(&b - buildings))];
  if (first.employees <= 0 || cityPlayed().horses_racing == 0)
    return;
  struct crowd {
    int32_t group, offset, dx, dy;
  };
  // By piece pair (0 and 3, 1 and 4, 2 and 5) and orientation 0, 2, 4, 6; A is group 214, B 213.
  static const int32_t thresholds[3] = {2000, 100, 1000};
  // The third row is the first one turned by half: the two end pieces exchange their crowds when
  // the view turns 180 degrees, while the middle piece repeats every half turn.
  static const crowd crowds[3][4] = {
      {{214, 6, 147, -72}, {213, 8, 58, -79}, {214, 8, 119, -80}, {213, 6, 0, -72}},
      {{214, 7, 122, -79}, {213, 7, 0, -80}, {214, 7, 122, -79}, {213, 7, 0, -80}},
      {{214, 8, 119, -80}, {213, 6, 0, -72}, {214, 6, 147, -72}, {213, 8, 58, -79}},
  };
  // Must come before the modulo, since a negative sub-type would give a negative table index.
  if (b.sub_type < 0 || b.sub_type > 5)
    return;
  // Sub-type 4 gives pair 1, whose crowd needs a population above 100; exactly 100 still draws
  // none.
  const int32_t pair = b.sub_type % 3;
  if (cityPlayed().population <= thresholds[pair])
    return;
  const crowd& c = crowds[pair][(map_view.map_rotation / 2) & 3];
  viewDrawAt(c.group, c.offset, x + c.dx, y + c.dy);
}

// Raw material at a workshop that has some to work.
void viewDrawWorkshopGoods(const building& b, int32_t x, int32_t y) {
  if (b.goods < 2 && !b.spare_raw_shown)
    return;
  struct goods {
    int32_t offset, dx, dy;
  };
  static const goods by_type[5] = {{0, 45, 23}, {1, 35, 15}, {3, 46, 24}, {2, 48, 19}, {4, 47, 24}};
  // Relies on the five workshop types having consecutive values with wine first. The switch in
  // viewDrawDecorations lets only those types through, which keeps the index within 0..4.
  const goods& g = by_type[b.type - BUILDING_WINE_WORKSHOP];
  viewDrawAt(60, g.offset, x + g.dx, y + g.dy);
}

// Runs while the tint of viewDrawTopCell is still set, so the decorations of a building marked for
// undo turn red with it.
void viewDrawDecorations(const building& b, int32_t x, int32_t y) {
  switch (b.type) {
  case BUILDING_SENATE:
    viewDrawSenate(x, y);
    break;
  case BUILDING_AMPITHEATRE:
    if (b.employees > 0)
      viewDrawAt(192, 0, x + 36, y - 47);
    break;
  case BUILDING_THEATRE:
    if (b.employees > 0)
      viewDrawAt(191, 0, x + 34, y - 22);
    break;
  case BUILDING_COLLOSEUM:
    if (b.employees > 0)
      viewDrawAt(193, 0, x + 70, y - 90);
    break;
  case BUILDING_HIPPODROME:
    viewDrawHippodromeCrowd(b, x, y);
    break;
  case BUILDING_WINE_WORKSHOP:
  case BUILDING_OIL_WORKSHOP:
  case BUILDING_WEAPONS_WORKSHOP:
  case BUILDING_FURNITURE_WORKSHOP:
  case BUILDING_POTTERY_WORKSHOP:
    viewDrawWorkshopGoods(b, x, y);
    break;
  default:
    break;
  }
}

void viewDrawTopCell(int32_t value, int32_t x, int32_t y) {
  // The void test has to come first: a void cell holds an image number, not a grid offset, and
  // must not index the map. After that, one cell per footprint draws the whole building.
  if (viewCellIsVoid(value) || !(map_edge[value] & EDGE_DRAW_TILE))
    return;
  const int32_t g = value;
  const building* b = viewTileBuilding(g);
  if (b && b->undo_mark)
    tint_mask = VIEW_TINT_RED;
  int32_t dx, dy;
  // On an unknown size code dx and dy stay unset, hence the draw only on success. A 3x3 footprint
  // gives dx 60 and dy -30.
  if (viewFootprintOffset(map_bitfields[g] & MAP_BIT_SIZE_MASK, &dx, &dy))
    gfxDrawImageTop(map_image_id[g], x + dx, y + dy);
  // Decorations are placed from the draw tile's own position, without the footprint shift used for
  // the top.
  if (b)
    viewDrawDecorations(*b, x, y);
  // The tint is global, so leaving it set would redden whatever is drawn next.
  tint_mask = 0;
}

// ---- pass 2: walkers ----

void viewDrawWalkerCell(int32_t value, int32_t x, int32_t y, int32_t mode) {
  if (viewCellIsVoid(value))
    return;
  int32_t id = map_figure_id[value];
  // The cap on the count ends the walk even if the tile's list were to loop back on itself.
  for (int32_t n = 0; figIdValid(id) && n < VIEW_FIGURE_CHAIN_MAX; n++) {
    // Ghosts are left out here; viewLateWalkers still draws one while its climb_ticks is set.
    if (!figures[id].ghost)
      viewDrawFigure(id, x, y, mode);
    id = figures[id].tile_next;
  }
}

// ---- pass 3: animation frames, bridges and extras ----

// The dockers at work on a dock facing the water in the orientation of its image.
void viewDrawDockers(const building& b, int32_t x, int32_t y) {
  const int32_t id = static_cast<int32_t>(&b - buildings);
  const int32_t n = figDockersAtDock(id);
  if (n <= 0)
    return;
  const int32_t own = mapOffsetValid(b.grid_offset) ? map_image_id[b.grid_offset] : 0;
  // Four sets of three pictures, chosen by the dock's own image. A dock showing the first image of
  // group 168 with two dockers gets 3 + 1 = 4.
  int32_t base = own == image_groups[78] ? 0 : own == image_groups[168] ? 3 : own == image_groups[169] ? 6 : 9;
  base += n == 2 ? 1 : n == 3 ? 2 : 0;
  const int32_t picture = image_groups[171] + base;
  const image& p = viewImage(picture);
  gfxDrawImage(picture, x + p.anim_offset_x, y + p.anim_offset_y);
}

void viewDrawGranaryPieces(const building& b, const image& base, int32_t x, int32_t y) {
  viewDrawAt(99, 1, x + base.anim_offset_x, y + base.anim_offset_y - base.height + 60);
  // Lower values draw more, and the tests are independent so the pieces accumulate: 1000 draws
  // pieces 2, 3 and 4, while 2400 or more draws none of them.
  const int32_t room = b.inventory[1];
  if (room < 2400)
    viewDrawAt(99, 2, x + 33, y - 60);
  if (room < 1800)
    viewDrawAt(99, 3, x + 56, y - 50);
  if (room < 1200)
    viewDrawAt(99, 4, x + 91, y - 50);
  if (room < 600)
    viewDrawAt(99, 5, x + 117, y - 62);
}

// The animated building on its draw tile: its pieces by type, then its current frame.
void viewDrawAnimatedBuilding(int32_t g, int32_t image_number, int32_t x, int32_t y) {
  const image& base = viewImage(image_number);
  const building* b = viewTileBuilding(g);
  // Without a building the type is BUILDING_NONE, which keeps the branches that dereference b from
  // running.
  const int32_t type = b ? b->type : static_cast<int32_t>(BUILDING_NONE);
  if (b && b->undo_mark)
    tint_mask = VIEW_TINT_RED;
  if (type == BUILDING_DOCK) {
    viewDrawDockers(*b, x, y);
  } else if (type == BUILDING_WAREHOUSE) {
    viewDrawAt(82, 17, x - 4, y - 42);
    if (cityPlayed().first_warehouse_id == map_building_id[g])
      viewDrawAt(238, 0, x + 19, y - 56);
  } else if (type == BUILDING_GRANARY) {
    viewDrawGranaryPieces(*b, base, x, y);
  } else if (type == BUILDING_BURNING_RUIN && b->ruin_cause != 0) {
    viewDrawAt(227, 0, x + 18, y - 32);
  }
  int32_t frame = animBuildingFrame(image_number, g);
  if (type != BUILDING_HIPPODROME && frame > 0) { // the hippodrome's frame is the late pass's
    // Frames follow the base image directly, counted from 1; the clamp stops a larger number from
    // reaching an unrelated image.
    if (frame > base.anim_frames)
      frame = base.anim_frames;
    // Places the frame relative to the top of the base image. For a 3x3 base 90 pixels high the
    // height terms give -90 + 30 + 30 = -30, the same lift as viewFootprintOffset; a taller base
    // moves the frame further up.
    const int32_t k = viewSizeStep(map_bitfields[g] & MAP_BIT_SIZE_MASK);
    if (type == BUILDING_GRANARY)
      gfxDrawImage(image_number + frame + 5, x + 77, y - 49);
    else if (k >= 0)
      gfxDrawImage(image_number + frame, x + base.anim_offset_x, y + base.anim_offset_y - base.height + 30 + 15 * k);
  }
  tint_mask = 0;
}

// The gatehouse's roof, from the one tile of its footprint that is drawn last.
void viewDrawGatehouseRoof(const building& b, int32_t g, int32_t x, int32_t y) {
  // Tile x and y within the footprint, by orientation: at orientation 0 only tile (1, 1) draws the
  // roof. Drawing from an earlier tile would let the later ones paint over it.
  static const int32_t roof_tile[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  const int32_t turn = (view_orientation / 2) & 3;
  const int32_t tx = map_edge[g] & EDGE_X_MASK, ty = (map_edge[g] & EDGE_Y_MASK) >> 3;
  if (tx != roof_tile[turn][0] || ty != roof_tile[turn][1])
    return;
  const int along = turn == 0 || turn == 2; // orientations 0 and 4
  // A quarter turn swaps the two roof pictures: sub-type 1 uses image 0 at orientation 0 and image
  // 1 at orientation 2.
  if ((b.sub_type == 1 && along) || (b.sub_type == 2 && !along))
    viewDrawAt(248, 0, x - 22, y - 80);
  else if (b.sub_type == 1 || b.sub_type == 2)
    viewDrawAt(248, 1, x - 18, y - 81);
}

void viewDrawExtrasCell(int32_t value, int32_t x, int32_t y) {
  if (viewCellIsVoid(value))
    return;
  const int32_t g = value;
  const int32_t image_number = map_image_id[g];
  // An animated image ends the cell here even off the draw tile, so such a tile gets no bridge
  // piece, emblem or roof.
  if (viewImage(image_number).anim_frames > 0) {
    if (map_edge[g] & EDGE_DRAW_TILE)
      viewDrawAnimatedBuilding(g, image_number, x, y);
    return;
  }
  if (map_sprite[g]) {
    // The bridge code takes its cell from view_draw_cell, not from g, so that global must name the
    // current cell.
    viewDrawBridge(x, y);
    return;
  }
  const building* b = viewTileBuilding(g);
  if (!b)
    return;
  if (b->type == BUILDING_FORT && (map_edge[g] & EDGE_DRAW_TILE)) {
    const int32_t emblem = b->sub_type == FIGURE_FORT_LEGIONARY ? 4
                           : b->sub_type == FIGURE_FORT_MOUNTED ? 3
                           : b->sub_type == FIGURE_FORT_JAVELIN ? 2
                                                                : -1;
    if (emblem >= 0)
      viewDrawAt(66, emblem, x + 81, y + 5);
  } else if (b->type == BUILDING_GATEHOUSE) {
    viewDrawGatehouseRoof(*b, g, x, y);
  }
}

} // namespace

// Finishes the three passes for one row before starting the next, so the tops of a following row
// can cover the walkers of the row before. A mode of 0 draws the walkers normally; the close-up
// passes a figure id, and viewDrawFigure then skips the others.
void viewDrawBuildingsAndFigures(int32_t mode) {
  viewEachRow([&](int32_t row, int32_t y, int32_t first_x) {
    viewEachCell(row, y, first_x, [](int32_t value, int32_t x, int32_t cy, int32_t) { viewDrawTopCell(value, x, cy); });
    viewEachCell(row, y, first_x,
                 [mode](int32_t value, int32_t x, int32_t cy, int32_t) { viewDrawWalkerCell(value, x, cy, mode); });
    viewEachCell(row, y, first_x, [](int32_t value, int32_t x, int32_t cy, int32_t) { viewDrawExtrasCell(value, x, cy); });
  });
}

// ============================================================================
// Bridges
// ============================================================================

namespace {

// Offsets are signed bytes, so a shift must stay within -128..127.
struct bridge_piece {
  int8_t offset; // in image group 164; -1 draws nothing
  int8_t dx;
  int8_t dy;
};

// Pieces 1..15 (0 unused): 1..6 the low bridge, 7..15 the ship bridge with its raised span.
constexpr bridge_piece bridge_pieces_drawn[16] = {
    {-1, 0, 0},   {5, 0, -20},  {0, -1, -8}, {3, 0, -8},   {2, 7, -20},   {4, 0, -21}, {1, 5, -21},  {11, -3, -50},
    {6, -1, -12}, {9, -30, -12}, {8, -23, -53}, {10, 0, -37}, {7, 7, -38}, {-1, 0, 0}, {13, 0, -38}, {12, 7, -38},
};

} // namespace

void viewDrawBridge(int32_t x, int32_t y) {
  const int32_t g = view_draw_cell;
  if (viewCellIsVoid(g) || !mapOffsetValid(g))
    return;
  // Drawing changes the map here: the piece is erased for good, not just skipped. A building on
  // water, tested next, hides the piece but leaves it stored.
  if (!(map_terrain[g] & TERRAIN_WATER)) {
    map_sprite[g] = 0; // a stale piece on land
    return;
  }
  if (map_terrain[g] & TERRAIN_BUILDING)
    return;
  const int32_t piece = map_sprite[g];
  // Guards the table of 16 against larger sprite values, and skips the entries without a picture,
  // 0 and 13.
  if (piece >= 16 || bridge_pieces_drawn[piece].offset < 0)
    return;
  if (map_bitfields[g] & MAP_BIT_DELETED)
    tint_mask = VIEW_TINT_RED;
  const bridge_piece& p = bridge_pieces_drawn[piece];
  viewDrawAt(164, p.offset, x + p.dx, y + p.dy);
  tint_mask = 0;
}
