// view_figure.cpp: figure sprites: where a walker, animal, boat or missile stands within its
// tile, the cart, pole, emblem or number drawn with it, the overlay filter and close-up modes,
// and the late pass that puts missiles and climbing walkers on top.
#include "view/view.h"

#include <iterator>

#include "engine/gfx.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "view/ovl.h"
#include "view/view_local.h"

int32_t figure_view_direction;
int32_t portrait_figure_x, portrait_figure_y;

namespace {

struct step {
  int8_t dx, dy;
};

// A tile mover's offset per step still to go, by direction relative to the view: the way back
// along its direction of travel.
constexpr step tile_mover_steps[8] = {{-2, 1}, {-4, 0}, {-2, -1}, {0, -2}, {2, -1}, {4, 0}, {2, 1}, {0, 2}};

// Offsets that stand the figures sharing a tile apart, by their place in its list (0 none).
constexpr step crowding[21] = {
    {0, 0},    {8, 0},   {8, 8},   {-8, 8},  {-8, -8},  {0, -16}, {16, 0}, {0, 16},  {-16, 0}, {8, -16}, {-8, 16},
    {16, 8},   {-16, -8}, {16, -8}, {-16, 8}, {8, 16},   {-8, -16}, {0, -24}, {24, 0}, {0, 24},  {-24, 0},
};

// The racing horse's shift by its waypoint band and the view orientation.
constexpr step horse_shift[8][4] = {
    {{10, -2}, {-10, -12}, {20, 4}, {-10, -12}},   // waypoints 0..9
    {{10, -2}, {-10, 4}, {30, 4}, {-10, 4}},       // 10
    {{10, -10}, {-15, 2}, {30, -4}, {-10, 2}},     // 11
    {{10, -18}, {-15, 0}, {30, -4}, {-10, 0}},     // 12
    {{10, -16}, {-15, 0}, {20, -6}, {-10, 0}},     // 13
    {{10, -14}, {-10, -2}, {20, -12}, {-10, -2}},  // 14..20
    {{10, -10}, {-10, -6}, {20, -10}, {-10, -6}},  // 21
    {{10, -2}, {-10, -12}, {20, -2}, {-10, -12}},  // 22 and above
};

int32_t horseBand(int32_t waypoint) {
  if (waypoint <= 9)
    return 0;
  if (waypoint <= 13)
    return waypoint - 9;
  if (waypoint <= 20)
    return 5;
  return waypoint == 21 ? 6 : 7;
}

// The figure's own image record: from the enemy set when its image is an absolute number of it.
const image& figureImage(const figure& f) {
  static const image none{};
  if (f.absolute_images)
    return f.image > 0 && f.image < ENEMY_IMAGE_COUNT ? enemy_images[f.image] : none;
  return viewImage(f.image);
}

void drawFigureImage(const figure& f, int32_t x, int32_t y) {
  if (f.absolute_images)
    gfxDrawEnemyImage(f.image, x, y);
  else
    gfxDrawImage(f.image, x, y);
}

// The figure and its cart, the cart first when it stands behind the figure (above it on screen).
void drawWithCart(const figure& f, int32_t x, int32_t y) {
  if (f.cart_dy < 0)
    gfxDrawImage(f.cart_image, x + f.cart_dx, y + f.cart_dy);
  drawFigureImage(f, x, y);
  if (f.cart_dy >= 0)
    gfxDrawImage(f.cart_image, x + f.cart_dx, y + f.cart_dy);
}

int hasCart(int32_t type) {
  switch (type) {
  case FIGURE_IMMIGRANT:
  case FIGURE_EMIGRANT:
  case FIGURE_CART_PUSHER:
  case FIGURE_WAREHOUSEMAN:
  case FIGURE_LION_TAMER:
  case FIGURE_DOCKER:
  case FIGURE_NATIVE_TRADER:
    return 1;
  default:
    return 0;
  }
}

void drawStandard(const figure& f, int32_t x, int32_t y) {
  drawFigureImage(f, x, y);
  const int32_t pole_height = viewImage(f.cart_image).height;
  gfxDrawImage(f.cart_image, x, y - pole_height);
  const int32_t emblem = image_groups[127] + f.formation - 1;
  gfxDrawImage(emblem, x, y - pole_height - viewImage(emblem).height);
}

// The scenario point's flag, with its number for the invasion, fishing and herd points (in the
// small font: the number named there is no font base of the data set).
void drawMapFlag(const figure& f, int32_t x, int32_t y) {
  drawFigureImage(f, x, y);
  gfxDrawImage(f.cart_image, x, y - viewImage(f.cart_image).height);
  const int32_t n = f.resource;
  const int32_t number = n >= 4 && n <= 11 ? n - 3 : n >= 14 && n <= 21 ? n - 13 : n >= 22 && n <= 25 ? n - 21 : 0;
  if (number > 0)
    txtDrawNumber(number, ' ', "", x + 9, y + 4, txtFont(FONT_SMALL_PLAIN), GFX_COLOUR_LIGHT);
}

} // namespace

void viewFigurePosition(int32_t figure_id, int32_t x, int32_t y, int32_t* out_x, int32_t* out_y) {
  const figure& f = figures[figIdValid(figure_id) ? figure_id : 0];
  int32_t relative = f.direction - map_view.map_rotation;
  if (relative < 0)
    relative += 8;
  figure_view_direction = relative;
  int32_t dx = 0, dy = 0;
  if (f.draw_fine) {
    const int32_t fx = f.fine_x % FIGURE_TILE_STEPS, fy = f.fine_y % FIGURE_TILE_STEPS;
    switch (view_orientation) {
    case 0: dx = 2 * (fx - fy); dy = fx + fy; break;
    case 2: dx = 2 * (fx + fy); dy = fy - fx; break;
    case 4: dx = 2 * (fy - fx); dy = -(fx + fy); break;
    default: dx = -2 * (fx + fy); dy = fx - fy; break;
    }
    dy -= f.missile_height;
  } else {
    // Steps still to go to the tile's centre; a figure that has arrived, reroutes, is lost or
    // attacks (direction 8 and above) stands on the centre.
    const int32_t k = f.tile_progress >= 14 ? 0 : 14 - f.tile_progress;
    if (relative < 8) {
      dx = k * tile_mover_steps[relative].dx;
      dy = k * tile_mover_steps[relative].dy;
    }
    dy -= f.height;
    if (f.type != FIGURE_BALLISTA && f.tile_index < std::size(crowding)) {
      dx += crowding[f.tile_index].dx;
      dy += crowding[f.tile_index].dy;
    }
  }
  // From the tile's corner to its centre, then to the sprite's corner by its anchor.
  const image& img = figureImage(f);
  *out_x = x + dx + 29 - img.anim_offset_x;
  *out_y = y + dy + 15 - img.anim_offset_y;
}

void viewDrawFigure(int32_t figure_id, int32_t x, int32_t y, int32_t mode) {
  if (!figIdValid(figure_id))
    return;
  const figure& f = figures[figure_id];
  int32_t fx, fy;
  viewFigurePosition(figure_id, x, y, &fx, &fy);
  if (mode == VIEW_FIGURE_MODE_OVERLAY) {
    if (!ovlFigureShown(figure_id))
      return;
  } else if (mode != 0) {
    if (mode != figure_id)
      return;
    portrait_figure_x = fx;
    portrait_figure_y = fy;
  }
  if (f.type == FIGURE_FORT_STANDARD && formAtDistantBattle(f.formation))
    return;
  if (f.cart_image == 0) {
    drawFigureImage(f, fx, fy);
  } else if (hasCart(f.type)) {
    drawWithCart(f, fx, fy);
  } else if (f.type == FIGURE_HIPPODROME_HORSE) {
    const step& s = horse_shift[horseBand(f.reload)][(map_view.map_rotation / 2) & 3];
    drawWithCart(f, fx + s.dx, fy + s.dy);
  } else if (f.type == FIGURE_FORT_STANDARD) {
    drawStandard(f, fx, fy);
  } else if (f.type == FIGURE_MAP_FLAG) {
    drawMapFlag(f, fx, fy);
  } else {
    drawFigureImage(f, fx, fy);
  }
}

// ============================================================================
// The late pass
// ============================================================================

namespace {

void viewLateWalkers(int32_t value, int32_t x, int32_t y, int32_t mode) {
  if (viewCellIsVoid(value))
    return;
  int32_t id = map_figure_id[value];
  for (int32_t n = 0; figIdValid(id) && n < VIEW_FIGURE_CHAIN_MAX; n++) {
    const figure& f = figures[id];
    if (f.draw_fine && !f.ghost)
      viewDrawFigure(id, x, y, mode);
    if (f.climb_ticks)
      viewDrawFigure(id, x, y, mode);
    id = f.tile_next;
  }
}

// The hippodrome piece's upper frame over its horses.
void viewLateHippodrome(int32_t value, int32_t x, int32_t y) {
  if (viewCellIsVoid(value) || !(map_edge[value] & EDGE_DRAW_TILE))
    return;
  const int32_t image_number = map_image_id[value];
  const image& base = viewImage(image_number);
  const int32_t id = map_building_id[value];
  if (base.anim_frames <= 0 || !bldIdValid(id) || buildings[id].type != BUILDING_HIPPODROME)
    return;
  const int32_t k = viewSizeStep(map_bitfields[value] & MAP_BIT_SIZE_MASK);
  if (k >= 0)
    gfxDrawImage(image_number + 1, x + base.anim_offset_x, y + base.anim_offset_y - base.height + 30 + 15 * k);
}

} // namespace

void viewDrawLateFigures(int32_t mode) {
  viewEachRow([&](int32_t row, int32_t y, int32_t first_x) {
    viewEachCell(row, y, first_x,
                 [mode](int32_t value, int32_t x, int32_t cy, int32_t) { viewLateWalkers(value, x, cy, mode); });
    if (map_style == OVERLAY_NONE)
      viewEachCell(row, y, first_x, [](int32_t value, int32_t x, int32_t cy, int32_t) { viewLateHippodrome(value, x, cy); });
  });
}
