// mini.cpp: the minimap: its placement over the view lattice, the dots of terrain, buildings
// and figures, the view rectangle, and the tile picked by the mouse.
#include "view/mini.h"

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "sim/scn.h"
#include "view/view.h"
#include "view/view_local.h"

minimap_rectangle minimap_rect;
int32_t minimap_first_column, minimap_first_row;

// Image groups of the dots.
constexpr int32_t GROUP_MINI_LAND = 141;      // 8 by random value
constexpr int32_t GROUP_MINI_WATER = 142;     // 4 by random value
constexpr int32_t GROUP_MINI_TREES = 143;     // shrub and trees, 4 by random value
constexpr int32_t GROUP_MINI_ROCK = 145;      // rock and elevation, 4 by random value
constexpr int32_t GROUP_MINI_MEADOW = 146;    // 4 by random value
constexpr int32_t GROUP_MINI_ROAD = 147;
constexpr int32_t GROUP_MINI_HOUSE = 148;     // + 1..4 whole images by size
constexpr int32_t GROUP_MINI_BUILDING = 149;  // + 1..4 whole images by size
constexpr int32_t GROUP_MINI_WALL = 150;
constexpr int32_t GROUP_MINI_AQUADUCT = 151;  // the reservoir's base is its first image - 1
constexpr int32_t GROUP_MINI_OUTSIDE = 152;

// ============================================================================
// Placement
// ============================================================================

// The first cell of one axis: the middle of the lattice, or on a map larger than the minimap
// the cell that keeps the view's span [camera, camera + view) inside the minimap's span.
static int32_t miniFirstCell(int32_t lattice, int32_t shown, int32_t map_cells, int32_t camera, int32_t view) {
  int32_t first = (lattice - shown) / 2;
  if ((map_cells - shown) / 2 > 0) {
    if (camera < first)
      first = camera;
    if (camera > shown - view + first)
      first = view - shown + camera;
  }
  return first;
}

static void miniPlace(int32_t left, int32_t top, int32_t columns, int32_t rows) {
  minimap_rect = {left, left + 2 * columns, top, top + rows};
  minimap_first_column =
      miniFirstCell(VIEW_GRID_COLUMNS, columns, map_view.map_width, view_camera_column, view_tiles_across);
  minimap_first_row =
      miniFirstCell(VIEW_GRID_ROWS, rows, 2 * map_view.map_height, view_camera_row, view_rows_down) & ~1;
}

// Calls cell_fn(value, column, row, x, y, outside) for every cell the minimap walks: from four
// rows above the first to four below the last, from four columns left of the first to the
// last. Cells off the lattice are skipped; outside is 1 for cells beyond the minimap's area,
// whose only use is the large building images that reach into it.
template <typename CellFn>
static void miniEachCell(int32_t left, int32_t top, int32_t columns, int32_t rows, CellFn&& cell_fn) {
  for (int32_t i = -4; i < rows + 4; i++) {
    const int32_t row = minimap_first_row + i;
    if (row < 0 || row >= VIEW_GRID_ROWS)
      continue;
    const int32_t y = top + i;
    for (int32_t j = -4; j < columns; j++) {
      const int32_t column = minimap_first_column + j;
      if (column < 0 || column >= VIEW_GRID_COLUMNS)
        continue;
      const int32_t x = left + 2 * j - (row & 1);
      const int outside = i < 0 || i >= rows || j < 0;
      if (!cell_fn(view_grid[row * VIEW_GRID_COLUMNS + column], x, y, outside))
        return;
    }
  }
}

// ============================================================================
// Figures
// ============================================================================

static int32_t miniClassOf(const figure& f) {
  if (f.type >= FIGURE_FORT_JAVELIN && f.type <= FIGURE_FORT_LEGIONARY)
    return MINI_FIGURE_SOLDIER;
  if ((f.type >= FIGURE_ENEMY_FIRST && f.type <= FIGURE_ENEMY_LAST) ||
      (f.type == FIGURE_NATIVE && f.action == FIGURE_ACTION_NATIVE_ATTACKING))
    return MINI_FIGURE_ENEMY;
  if (f.type == FIGURE_WOLF)
    return MINI_FIGURE_WOLF;
  return MINI_FIGURE_NONE;
}

int32_t miniFigureClass(int32_t figure_id) {
  int32_t id = figure_id;
  for (int32_t steps = 0; figIdValid(id) && steps < VIEW_FIGURE_CHAIN_MAX; steps++) {
    const int32_t c = miniClassOf(figures[id]);
    if (c != MINI_FIGURE_NONE)
      return c;
    id = figures[id].tile_next;
  }
  return MINI_FIGURE_NONE;
}

// The two pixels of a figure class on this display.
static uint16_t miniFigureColour(int32_t figure_class) {
  const int wide_green = display_format == PIXEL_FORMAT_565;
  switch (figure_class) {
  case MINI_FIGURE_SOLDIER: return wide_green ? MINI_SOLDIER_565 : MINI_SOLDIER_555;
  case MINI_FIGURE_ENEMY: {
    const int32_t climate = scenario_active.climate <= 2 ? scenario_active.climate : 0;
    return wide_green ? MINI_ENEMY_565[climate] : MINI_ENEMY_555[climate];
  }
  default: return MINI_WOLF;
  }
}

// ============================================================================
// Drawing
// ============================================================================

static int32_t miniGroup(int32_t group) { return image_groups[group]; }

// The dot of a tile that holds no building, by its terrain and random value.
static int32_t miniTerrainDot(uint16_t terrain, int32_t r) {
  if (terrain & TERRAIN_WATER)
    return miniGroup(GROUP_MINI_WATER) + (r & 3);
  if (terrain & (TERRAIN_SHRUB | TERRAIN_TREE))
    return miniGroup(GROUP_MINI_TREES) + (r & 3);
  if (terrain & (TERRAIN_ROCK | TERRAIN_ELEVATION))
    return miniGroup(GROUP_MINI_ROCK) + (r & 3);
  if (terrain & TERRAIN_ROAD)
    return miniGroup(GROUP_MINI_ROAD);
  if (terrain & TERRAIN_AQUADUCT)
    return miniGroup(GROUP_MINI_AQUADUCT);
  if (terrain & TERRAIN_WALL)
    return miniGroup(GROUP_MINI_WALL);
  if (terrain & TERRAIN_MEADOW)
    return miniGroup(GROUP_MINI_MEADOW) + (r & 3);
  return miniGroup(GROUP_MINI_LAND) + (r & 7);
}

// A building's draw tile: a dot for a single tile, a whole image reaching up and right from
// the dot for the larger sizes (also from cells outside the area).
static void miniDrawBuilding(int32_t g, int32_t x, int32_t y, int outside) {
  const int32_t id = map_building_id[g];
  int32_t base = miniGroup(GROUP_MINI_BUILDING);
  if (bldIdValid(id)) {
    if (buildings[id].house_size)
      base = miniGroup(GROUP_MINI_HOUSE);
    else if (buildings[id].type == BUILDING_RESEVOIR)
      base = miniGroup(GROUP_MINI_AQUADUCT) - 1;
  }
  const int32_t code = map_bitfields[g] & MAP_BIT_SIZE_MASK;
  if (code == 0) {
    if (!outside)
      gfxDrawImageDot(base, x, y);
    return;
  }
  const int32_t step = viewSizeStep(code);
  if (step > 0)
    gfxDrawImage(base + step, x, y - step);
}

static int miniDrawCell(int32_t value, int32_t x, int32_t y, int outside) {
  if (viewCellIsVoid(value)) {
    if (!outside)
      gfxDrawImageDot(miniGroup(GROUP_MINI_OUTSIDE), x, y);
    return 1;
  }
  const int32_t g = value;
  uint16_t terrain = map_terrain[g];
  // A fort's ground shows as plain land.
  if ((terrain & TERRAIN_BUILDING) && bldIdValid(map_building_id[g]) &&
      buildings[map_building_id[g]].type == BUILDING_FORT_GROUND)
    terrain = 0;
  if (!outside) {
    const int32_t figure_class = miniFigureClass(map_figure_id[g]);
    if (figure_class != MINI_FIGURE_NONE) {
      const uint32_t c = miniFigureColour(figure_class);
      draw_x = x;
      draw_y = y;
      gfxPutPixelPair(c | (c << 16));
      return 1;
    }
  }
  if (terrain & TERRAIN_BUILDING) {
    if (map_edge[g] & EDGE_DRAW_TILE)
      miniDrawBuilding(g, x, y, outside);
    return 1;
  }
  if (!outside)
    gfxDrawImageDot(miniTerrainDot(terrain, map_random[g]), x, y);
  return 1;
}

// The part of the lattice the city view shows, pulled back inside the minimap at its edges.
static void miniDrawViewRect(int32_t left, int32_t top, int32_t columns) {
  int32_t x = left + 2 * (view_camera_column - minimap_first_column) - 2;
  if (x < left)
    x = left;
  const int32_t width = 2 * view_tiles_across + 4;
  if (x + width > left + 2 * columns)
    x -= 2;
  const int32_t y = top + view_camera_row - minimap_first_row + 2;
  gfxDrawRect(x, y, width, view_rows_down - 4, MINI_VIEW_RECT);
}

void miniDraw(int32_t left, int32_t top, int32_t columns, int32_t rows) {
  miniPlace(left, top, columns, rows);
  clip_left = minimap_rect.x1;
  clip_right = minimap_rect.x2;
  clip_top = minimap_rect.y1;
  clip_bottom = minimap_rect.y2;
  miniEachCell(left, top, columns, rows, miniDrawCell);
  miniDrawViewRect(left, top, columns);
  clip_left = 0;
  clip_top = 0;
  clip_right = screen_width;
  clip_bottom = screen_height;
}

// ============================================================================
// Picking
// ============================================================================

int32_t miniPickTile(int32_t left, int32_t top, int32_t columns, int32_t rows) {
  miniPlace(left, top, columns, rows);
  int32_t picked = 0;
  miniEachCell(left, top, columns, rows, [&](int32_t value, int32_t x, int32_t y, int) {
    if (y != mouse_y || (x != mouse_x && x + 1 != mouse_x))
      return 1;
    picked = viewCellIsVoid(value) ? 0 : value;
    return 0;
  });
  return picked;
}
