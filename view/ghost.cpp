// ghost.cpp: the construction preview: the footprint tables, marks and green drawing, the
// preview's entry with its dispatch by type, the general footprint preview and the cost label.
#include "view/ghost.h"

#include <array>

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/map_terrain.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "ui/side_build.h"
#include "view/ghost_local.h"
#include "view/view.h"
#include "view/view_local.h"

// Draws the preview of the construction under the mouse and the label with its price. Once per
// call, ghostDraw fills the shared ghost record (tile, screen position, rotation, treasury test)
// and hands over to the preview for the chosen type, so the helpers that read ghost must run after
// that. Types without a preview of their own go to ghostDrawFootprint, which collects reasons to
// refuse and then draws either coloured tile marks or the building in green. Both outcomes use the
// footprint tables, built at compile time, where one index k gives a tile's pixel offset and its
// map offset for each rotation.
ghost_frame ghost;
ghost_bridge_piece bridge_piece_list[GHOST_BRIDGE_PIECES];
int32_t bridge_piece_count = 0;

// ============================================================================
// Footprint tables
// ============================================================================
// Footprint position (a, b), a and b from 0 to n - 1, is a steps down-left and b steps
// down-right on screen from the mouse tile; the tiles run shell by shell (max(a, b) = m), within
// a shell (m, 0), (0, m), (m, 1), (1, m), ..., (m, m - 1), (m - 1, m), (m, m).

namespace {

struct ghost_position {
  int32_t a, b;
};

// Shell order makes the first n * n entries exactly the side n footprint, so one table serves
// every size up to 5. Shell 0 gives (0, 0), shell 1 adds (1, 0), (0, 1), (1, 1), and entries 4 to
// 8 complete the 3 x 3 square.
constexpr std::array<ghost_position, GHOST_TILES_MAX> ghostPositions() {
  std::array<ghost_position, GHOST_TILES_MAX> p{};
  int k = 0;
  for (int32_t m = 0; m < 5; m++) {
    for (int32_t j = 0; j < m; j++) {
      p[k++] = {m, j};
      p[k++] = {j, m};
    }
    p[k++] = {m, m};
  }
  return p;
}
constexpr std::array<ghost_position, GHOST_TILES_MAX> ghost_positions = ghostPositions();

// A step down-left moves 30 pixels left and 15 down, a step down-right 30 right and 15 down. Entry
// 1, position (1, 0), becomes (-30, 15) and entry 2 becomes (30, 15). Pixel offsets do not depend
// on the rotation; only the map offsets do.
constexpr std::array<ghost_pixel_offset, GHOST_TILES_MAX> ghostPixelOffsets() {
  std::array<ghost_pixel_offset, GHOST_TILES_MAX> o{};
  for (int k = 0; k < GHOST_TILES_MAX; k++)
    o[k] = {30 * (ghost_positions[k].b - ghost_positions[k].a), 15 * (ghost_positions[k].a + ghost_positions[k].b)};
  return o;
}

// The map steps of half a tile down-left (L) and down-right (R) on screen, by rotation / 2.
constexpr int32_t ghost_step_l[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
// Each row is the row before it turned by a quarter, and row r of the L table equals row r + 1
// (modulo 4) of this one. The two must stay in step, or the marks would test other map tiles than
// those they cover on screen.
constexpr int32_t ghost_step_r[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// Turns each position into a map step for rotation r (0 to 3) and flattens it to a grid offset.
// For r = 1, entry 1 is one tile back in x, offset -1, and entry 2 is one row on, offset
// MAP_GRID_SIZE.
constexpr std::array<int32_t, GHOST_TILES_MAX> ghostGridOffsets(int r) {
  std::array<int32_t, GHOST_TILES_MAX> o{};
  for (int k = 0; k < GHOST_TILES_MAX; k++) {
    const int32_t a = ghost_positions[k].a, b = ghost_positions[k].b;
    const int32_t dx = a * ghost_step_l[r][0] + b * ghost_step_r[r][0];
    const int32_t dy = a * ghost_step_l[r][1] + b * ghost_step_r[r][1];
    o[k] = dx + MAP_GRID_SIZE * dy;
  }
  return o;
}

constexpr std::array<ghost_pixel_offset, GHOST_TILES_MAX> ghost_pixels = ghostPixelOffsets();
constexpr std::array<std::array<int32_t, GHOST_TILES_MAX>, 4> ghost_grids = {ghostGridOffsets(0), ghostGridOffsets(1),
                                                                               ghostGridOffsets(2), ghostGridOffsets(3)};
// Entry 8 is position (2, 2): x = 30 * (2 - 2) = 0 and y = 15 * (2 + 2) = 60. Unrotated, entry 7
// is (1, 2), so dx = 2 and dy = 1, which gives 2 + 162 = 164; entry 8 gives 2 + 324 = 326.
static_assert(ghost_pixels[8].x == 0 && ghost_pixels[8].y == 60);
static_assert(ghost_grids[0][7] == 164 && ghost_grids[0][8] == 326);

} // namespace

// Plain arrays cannot be initialised from a std::array as a whole, hence the element by element
// lists here and in GHOST_ROW. The values are constants, so the tables are ready before any code
// runs.
const ghost_pixel_offset ghost_tile_pixel_offsets[GHOST_TILES_MAX] = {
    ghost_pixels[0],  ghost_pixels[1],  ghost_pixels[2],  ghost_pixels[3],  ghost_pixels[4],
    ghost_pixels[5],  ghost_pixels[6],  ghost_pixels[7],  ghost_pixels[8],  ghost_pixels[9],
    ghost_pixels[10], ghost_pixels[11], ghost_pixels[12], ghost_pixels[13], ghost_pixels[14],
    ghost_pixels[15], ghost_pixels[16], ghost_pixels[17], ghost_pixels[18], ghost_pixels[19],
    ghost_pixels[20], ghost_pixels[21], ghost_pixels[22], ghost_pixels[23], ghost_pixels[24]};

const int32_t ghost_tile_grid_offsets[4][GHOST_TILES_MAX] = {
#define GHOST_ROW(r)                                                                                                   \
  {ghost_grids[r][0],  ghost_grids[r][1],  ghost_grids[r][2],  ghost_grids[r][3],  ghost_grids[r][4],                  \
   ghost_grids[r][5],  ghost_grids[r][6],  ghost_grids[r][7],  ghost_grids[r][8],  ghost_grids[r][9],                  \
   ghost_grids[r][10], ghost_grids[r][11], ghost_grids[r][12], ghost_grids[r][13], ghost_grids[r][14],                 \
   ghost_grids[r][15], ghost_grids[r][16], ghost_grids[r][17], ghost_grids[r][18], ghost_grids[r][19],                 \
   ghost_grids[r][20], ghost_grids[r][21], ghost_grids[r][22], ghost_grids[r][23], ghost_grids[r][24]}
    GHOST_ROW(0), GHOST_ROW(1), GHOST_ROW(2), GHOST_ROW(3)
#undef GHOST_ROW
};

// Indexed by the side of the footprint, 0 to 5; callers must check the range first.
const int32_t ghost_tiles_per_size[6] = {0, 1, 4, 9, 16, 25};

// ============================================================================
// Marks and green drawing
// ============================================================================

void ghostMark(int32_t x, int32_t y, int red) {
  gfxTintImage(image_groups[21], x, y, red ? GHOST_TINT_RED : GHOST_TINT_GREEN);
}

// tint_mask is global drawing state: it has to be back at 0 afterwards, or whatever is drawn next
// would be tinted too. The earlier value is not restored.
void ghostDrawGreen(int32_t n, int32_t x, int32_t y) {
  tint_mask = GHOST_TINT_GREEN;
  gfxDrawImage(n, x, y);
  gfxDrawImageTop(n, x, y);
  tint_mask = 0;
}

// Leaves out the top part of the image, which suits flat pieces and pieces laid over another
// image.
void ghostDrawGreenFootprint(int32_t n, int32_t x, int32_t y) {
  tint_mask = GHOST_TINT_GREEN;
  gfxDrawImage(n, x, y);
  tint_mask = 0;
}

void ghostTintGreen(int32_t n, int32_t x, int32_t y) { gfxTintImage(n, x, y, GHOST_TINT_GREEN); }

// The range test comes first because g indexes both map arrays; a tile off the map counts as
// blocked. With mask 0 the terrain never blocks, but a figure still does when figures is set.
int ghostTileBlocked(int32_t g, uint16_t mask, int figures) {
  if (!mapOffsetValid(g))
    return 1;
  return (figures && map_figure_id[g] != 0) || (map_terrain[g] & mask) != 0;
}

// top is the grid offset of the footprint's top tile and (x, y) its screen position. With all_red
// set the tiles are not tested at all. A count above GHOST_TILES_MAX is cut to the table size.
void ghostMarkFootprint(int32_t top, int32_t x, int32_t y, int32_t count, int all_red, uint16_t mask, int figures) {
  for (int32_t k = 0; k < count && k < GHOST_TILES_MAX; k++) {
    const int red = all_red || ghostTileBlocked(top + ghost_tile_grid_offsets[ghost.r][k], mask, figures);
    ghostMark(x + ghost_tile_pixel_offsets[k].x, y + ghost_tile_pixel_offsets[k].y, red);
  }
}

// ============================================================================
// The general footprint preview
// ============================================================================

namespace {

constexpr int32_t ORIENTATION_TURN_MS = 1500; // a free gatehouse or arch turns after this long

// 129 is left out because ghostDraw sends it to ghostDrawAccessRamp, so it does not reach the
// general preview.
int ghostIsMapPoint(int32_t type) { return type == 119 || (type >= 126 && type <= 128) || (type >= 130 && type <= 133); }
int ghostIsFarm(int32_t type) { return type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM; }

// The types the editor previews: native buildings and crops, and the map points.
int ghostEditorPlaceable(int32_t type) {
  // Unlike ghostIsMapPoint this range takes in 129, since the test runs before the dispatch and
  // the editor previews the access ramp too.
  return type == BUILDING_NATIVE_HUT || type == BUILDING_NATIVE_MEETING || type == BUILDING_NATIVE_CROPS ||
         type == 119 || (type >= 126 && type <= 133);
}

// The terrain bits that block a footprint tile of the type.
uint16_t ghostTileMask(int32_t type) {
  switch (type) {
  case BUILDING_GATEHOUSE:
  case BUILDING_ARCH:
  case BUILDING_PLAZA:
  case 119: // earthquake point
  case 126: // invasion point
  case 127: // entry point
  case 128: // exit point
  case 133: // herd point
    // These types may stand on a road, so its bit is taken out of the blocking set; the tower gets
    // the same treatment for walls.
    return TERRAIN_NOT_CLEAR & ~TERRAIN_ROAD;
  case BUILDING_TOWER: return TERRAIN_NOT_CLEAR & ~TERRAIN_WALL;
  case 130: // river entry
  case 131: // river exit
  case 132: // fishing point
    // Terrain does not block these points here; ghostDrawFootprint makes its own water test for
    // them.
    return 0;
  default: return TERRAIN_NOT_CLEAR;
  }
}

// The footprint origin (its min corner) of a side n footprint whose top tile is (x, y).
void ghostOrigin(int32_t n, int32_t* ox, int32_t* oy) {
  *ox = ghost.x;
  *oy = ghost.y;
  // The tables run towards smaller x in rotations 1 and 2 and towards smaller y in 2 and 3, so the
  // mouse tile is then the far corner on that axis. With n = 3 and the mouse on (10, 10), rotation
  // 2 gives the origin (8, 8) and rotation 1 gives (8, 10).
  if (ghost.r == 1 || ghost.r == 2)
    *ox = ghost.x - n + 1;
  if (ghost.r == 2 || ghost.r == 3)
    *oy = ghost.y - n + 1;
}

// The requirement of the chosen type at the footprint origin; 1 when it holds or none applies.
int ghostRequirementHolds(int32_t ox, int32_t oy) {
  // The flags are tried in this order and the first one set decides alone; later ones are not
  // looked at.
  if (construction_needs_meadow)
    return mapHasFlagWithin(ox, oy, 3, 1, TERRAIN_MEADOW) != 0;
  if (construction_needs_rock)
    return mapHasFlagWithin(ox, oy, 2, 1, TERRAIN_ROCK) != 0;
  if (construction_needs_trees)
    return mapHasFlagWithin(ox, oy, 2, 1, TERRAIN_TREE | TERRAIN_SHRUB) != 0;
  if (construction_needs_water)
    return mapHasFlagWithin(ox, oy, 2, 3, TERRAIN_WATER) != 0;
  if (construction_needs_wall)
    return mapAllTilesHaveFlag(ox, oy, 2, 0, TERRAIN_WALL) != 0;
  return 1;
}

int ghostOnMapEdge() {
  return ghost.x == 0 || ghost.x == map_view.map_width - 1 || ghost.y == 0 || ghost.y == map_view.map_height - 1;
}

// A free gatehouse or arch alternates its two orientations while the player waits.
void ghostTurnFreeOrientation() {
  // A value of 0 means the orientation is not free and is left alone. Restarting the clock at each
  // turn lets each orientation show for more than 1500 ms before the next.
  if (construction_free_orientation > 0 &&
      static_cast<int32_t>(now_ms) - last_build_choice_ms > ORIENTATION_TURN_MS) {
    last_build_choice_ms = static_cast<int32_t>(now_ms);
    construction_free_orientation = construction_free_orientation == 1 ? 2 : 1;
  }
}

// The images of a placeable building of the type, drawn green.
void ghostDrawPlaceable(int32_t type, int32_t n, int32_t picture, int32_t arch_u) {
  const int32_t px = ghost.px, py = ghost.py;
  if (ghostIsMapPoint(type)) {
    ghostMark(px, py, 0);
  } else if (ghostIsFarm(type)) {
    ghostDrawGreen(picture, px, py);
    // Tiles 4 to 8 are the outer shell of the 3 x 3 footprint and get the field image one by one;
    // tiles 0 to 3 are left to the main picture.
    for (int k = 4; k <= 8; k++)
      ghostDrawGreenFootprint(picture + 1, px + ghost_tile_pixel_offsets[k].x, py + ghost_tile_pixel_offsets[k].y);
  } else if (type == BUILDING_WAREHOUSE) {
    ghostDrawGreen(picture, px, py);
    ghostDrawGreenFootprint(image_groups[82] + 17, px - 4, py - 42);
    // For k from 1 to 8 the y offsets run 15, 15, 30, 30, 30, 45, 45, 60, so nearer tiles are
    // drawn over farther ones.
    for (int k = 1; k <= 8; k++)
      ghostDrawGreen(image_groups[83], px + ghost_tile_pixel_offsets[k].x, py + ghost_tile_pixel_offsets[k].y);
  } else if (type == BUILDING_GRANARY) {
    ghostDrawGreenFootprint(picture, px, py);
    // The second piece is placed by the animation offsets stored with its own image, plus a fixed
    // correction.
    const ::image& upper = viewImage(picture + 1);
    ghostDrawGreenFootprint(picture + 1, px + upper.anim_offset_x - 32, py + upper.anim_offset_y - 64);
  } else if (type == BUILDING_HOUSE_0) {
    ghostDrawGreen(image_groups[36], px, py);
  } else if (type > BUILDING_HOUSE_0 && type <= BUILDING_HOUSE_19) {
    // Houses above the first type show plain green marks instead of a picture. Mask 0 and no
    // figure test are enough, because ghostDrawFootprint comes here only after finding no tile
    // blocked.
    ghostMarkFootprint(ghost.g, px, py, ghost_tiles_per_size[n], 0, 0, 0);
  } else if (type == BUILDING_ARCH) {
    ghostDrawGreen(picture, px, py);
    const ::image& span = viewImage(picture + 1);
    // arch_u is 0 or 2, the same value that selected picture, so the second piece gets the
    // correction belonging to that orientation.
    if (arch_u == 0)
      ghostDrawGreenFootprint(picture + 1, px + span.anim_offset_x + 4, py + span.anim_offset_y - 51);
    else
      ghostDrawGreenFootprint(picture + 1, px + span.anim_offset_x - 33, py + span.anim_offset_y - 56);
  } else {
    ghostDrawGreen(picture, px, py);
  }
}

// Checks run from the type's own rules to the tiles and the treasury, and they only set flags;
// nothing is drawn until all are done.
void ghostDrawFootprint(int32_t type) {
  // Turned before the orientation is read below, so a change shows in the same call.
  ghostTurnFreeOrientation();
  int32_t n = modelProperties(type).size;
  // The warehouse is checked and drawn as 3 x 3 single tiles, whatever size its model row holds.
  if (type == BUILDING_WAREHOUSE)
    n = 3;
  // n indexes ghost_tiles_per_size, and 5 x 5 is the largest footprint the offset tables hold.
  if (n < 0 || n > 5)
    return;
  const building_properties_row& p = modelProperties(type);
  int32_t image = image_groups[p.image_group] + p.image_offset;
  int32_t ox, oy;
  ghostOrigin(n, &ox, &oy);
  // marks replaces the picture by tile marks; all_red also makes every mark red. With marks alone,
  // one blocked tile of a 3 x 3 footprint shows as one red mark among eight green ones.
  int marks = 0, all_red = 0;
  if (!ghostRequirementHolds(ox, oy))
    marks = all_red = 1;
  int32_t arch_u = 0;
  const int turned = ghost.r == 1 || ghost.r == 3;
  if (type == BUILDING_GATEHOUSE) {
    const int32_t o = conGatehouseOrientation(ghost.x, ghost.y);
    // A decided orientation wins; only otherwise does the alternating free one count. In rotations
    // 1 and 3 the view is turned by a quarter, so the two images swap: o = 2 gives u = 1, and in
    // rotation 1 the image offset is 1 - 1 = 0.
    const int32_t u = o == 2 ? 1 : o == 1 ? 0 : construction_free_orientation == 2 ? 1 : 0;
    image += turned ? 1 - u : u;
  } else if (type == BUILDING_ARCH) {
    const int32_t o = conArchOrientation(ghost.x, ghost.y);
    // Works as for the gatehouse, but in steps of 2, because each arch orientation takes two
    // consecutive images. With o = 1 in rotation 3, 0 becomes 2, so the images at offsets 2 and 3
    // are drawn.
    arch_u = o == 2 ? 2 : o == 1 ? 0 : construction_free_orientation == 2 ? 2 : 0;
    if (turned)
      arch_u = 2 - arch_u;
    image += arch_u;
  } else if ((type >= 126 && type <= 128) || type == 130 || type == 131) {
    if (!ghostOnMapEdge())
      marks = all_red = 1;
    // River points must meet this test as well as the edge test above.
    if ((type == 130 || type == 131) && (!(map_terrain[ghost.g] & TERRAIN_WATER) || !mapIsInlandWater(ghost.g)))
      marks = all_red = 1;
  } else if (type == 132) {
    if (!(map_terrain[ghost.g] & TERRAIN_WATER))
      marks = all_red = 1;
  } else if (type == 133) {
    if (map_terrain[ghost.g] & TERRAIN_NOT_CLEAR)
      marks = all_red = 1;
  }
  const city_record& city = cityPlayed();
  // One senate and one barracks at most: a further one is refused wherever the mouse is.
  if ((type == BUILDING_SENATE && city.senate_placed) || (type == BUILDING_BARRACKS && count_barracks))
    marks = all_red = 1;
  const uint16_t mask = ghostTileMask(type);
  const int32_t tiles = ghost_tiles_per_size[n];
  // This pass only finds out whether a tile is blocked. ghostMarkFootprint repeats the test to
  // colour each tile, so both must use the same mask and figure setting.
  for (int32_t k = 0; k < tiles; k++)
    if (ghostTileBlocked(ghost.g + ghost_tile_grid_offsets[ghost.r][k], mask, 1))
      marks = 1;
  if (type == BUILDING_PLAZA && !(map_terrain[ghost.g] & TERRAIN_ROAD))
    marks = 1;
  if (ghost.treasury_fails)
    marks = all_red = 1;
  if (marks) {
    ghostMarkFootprint(ghost.g, ghost.px, ghost.py, tiles, all_red, mask, 1);
    return;
  }
  ghostDrawPlaceable(type, n, image, arch_u);
}

} // namespace

// ============================================================================
// The entry
// ============================================================================

void ghostDraw() {
  // An over_ptr of 0 means no map tile is under the mouse.
  const int32_t type = construction_type;
  if (!map_view.over_ptr || mouse_at_edge || plan_drawn || type <= 0)
    return;
  if (editor_mode == 1 && !ghostEditorPlaceable(type))
    return;
  ghost.x = map_view.over_x;
  ghost.y = map_view.over_y;
  ghost.g = map_view.over_ptr;
  ghost.px = pick_screen_x;
  ghost.py = pick_screen_y - 15;
  // The rotation counts in twos, so 0, 2, 4, 6 become rows 0 to 3 of the offset tables; the mask
  // keeps the index inside them.
  ghost.r = (map_view.map_rotation / 2) & 3;
  // A treasury exactly at the floor already fails.
  ghost.treasury_fails = cityPlayed().treasury <= GHOST_TREASURY_FLOOR;
  // The previews index the map arrays with ghost.g, so this must come before the dispatch.
  if (!mapOffsetValid(ghost.g))
    return;
  switch (type) {
  case BUILDING_RESERVOIR_PAIR: ghostDrawReservoir(); break;
  case BUILDING_AQUADUCT: ghostDrawAqueduct(); break;
  case BUILDING_FOUNTAIN: ghostDrawFountain(); break;
  case BUILDING_BATHS: ghostDrawBaths(); break;
  case BUILDING_LOW_BRIDGE: ghostDrawBridge(0); break;
  case BUILDING_SHIP_BRIDGE: ghostDrawBridge(1); break;
  case BUILDING_FORT_LEGIONARIES:
  case BUILDING_FORT_JAVELIN:
  case BUILDING_FORT_MOUNTED: ghostDrawFort(); break;
  case BUILDING_HIPPODROME: ghostDrawHippodrome(); break;
  case BUILDING_SHIPYARD:
  case BUILDING_WHARF: ghostDrawShoreBuilding(type); break;
  case BUILDING_DOCK: ghostDrawDock(); break;
  case BUILDING_ROAD: ghostDrawRoad(); break;
  case 129: ghostDrawAccessRamp(); break;
  default: ghostDrawFootprint(type); break;
  }
  // Ensures that no preview leaves the tint on for later drawing.
  tint_mask = 0;
}

// ============================================================================
// The cost label
// ============================================================================

constexpr int32_t GHOST_COST_FONT = FONT_NORMAL_PLAIN; // the font at the start of image group 16
constexpr uint16_t GHOST_COST_COLOUR = 0xFAC1;
constexpr uint16_t GHOST_COST_SHORT_COLOUR = 0xF800; // the treasury cannot pay it
constexpr uint16_t GHOST_COST_SHADOW = 0x30E2;

void ghostDrawCost() {
  if (!map_view.over_ptr || mouse_at_edge || construction_cost == 0)
    return;
  // Keeps the label inside the city view when the mouse is near its border; the full screen is
  // restored at the end.
  clip_left = view_left_x;
  clip_right = view_right_x;
  clip_top = view_top_y;
  clip_bottom = view_bottom_y;
  // A cost equal to the treasury still counts as payable. This compares the actual cost, while
  // ghost.treasury_fails compares the treasury with a fixed floor, so label and preview can differ
  // in colour.
  const uint16_t colour = construction_cost <= cityPlayed().treasury ? GHOST_COST_COLOUR : GHOST_COST_SHORT_COLOUR;
  // The shadow goes first, one pixel right and down, so that the coloured number covers it.
  txtDrawNumber(construction_cost, '@', " ", pick_screen_x + 59, pick_screen_y - 14, txtFont(GHOST_COST_FONT),
                GHOST_COST_SHADOW);
  txtDrawNumber(construction_cost, '@', " ", pick_screen_x + 58, pick_screen_y - 15, txtFont(GHOST_COST_FONT), colour);
  // Uses up the cost: the label is drawn again only after a new cost has been set.
  construction_cost = 0;
  clip_left = 0;
  clip_top = 0;
  clip_right = screen_width;
  clip_bottom = screen_height;
}
