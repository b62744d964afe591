// fig_line.cpp: straight-line movement in fifteenths of a tile (missiles, debris, people entering
// buildings), the line-of-sight test, the debris burst and missile launches.
#include "figures/fig.h"

#include <cstdlib>

#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "figures/fig_local.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/city.h"

constexpr int32_t LINE_OF_SIGHT_ROUNDS = 1000;
// Below the 15 units of a tile, so a tile that the line crosses from side to side is tested at
// least once; a corner that is merely clipped can be missed.
constexpr int32_t LINE_OF_SIGHT_STEPS = 8;        // line steps between two tile tests
// Six tests span 48 line units, a little over three tiles.
constexpr int32_t LINE_OF_SIGHT_SKIP_ON_WALL = 6; // tests skipped when looking out from a wall
constexpr uint16_t LINE_OF_SIGHT_BLOCKERS = TERRAIN_TREE | TERRAIN_WALL | TERRAIN_GATEHOUSE; // 0xc001

constexpr uint8_t MISSILE_HEIGHT_BOLT = 60;
constexpr uint8_t MISSILE_HEIGHT = 10;

constexpr int32_t EXPLOSION_IMAGE_GROUP = 102;
constexpr int32_t EXPLOSION_LAST_PROGRESS = 44; // a piece lives while its progress is at most this
constexpr int32_t EXPLOSION_SOUND = 5;

static int32_t figClampX(int32_t x) { return x < 0 ? 0 : x >= map_view.map_width ? map_view.map_width - 1 : x; }
static int32_t figClampY(int32_t y) { return y < 0 ? 0 : y >= map_view.map_height ? map_view.map_height - 1 : y; }

// ============================================================================
// Straight lines
// ============================================================================

void figLineInit(int32_t id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t sixteen_directions) {
  figure& f = figures[id];
  int32_t dx = std::abs(x1 - x0);
  int32_t dy = std::abs(y1 - y0);
  // line_dx and line_dy start as the distances to cover and are counted down by figLineStep, so
  // both at zero means the line has ended.
  f.line_to_x = (int16_t)x1;
  f.line_to_y = (int16_t)y1;
  f.line_dx = (int16_t)dx;
  f.line_dy = (int16_t)dy;
  // The starting error is twice the shorter distance minus the longer. Equal distances give 0,
  // which stays 0, so both coordinates move on every step.
  f.line_err = (int16_t)(dx < dy ? 2 * dx - dy : dx > dy ? 2 * dy - dx : 0);
  if (sixteen_directions) {
    f.direction = (uint8_t)routeDirection16(x0, y0, x1, y1);
  } else {
    int32_t d = routeDirection8(x0, y0, x1, y1);
    // A diagonal is kept only while neither distance is more than twice the other. With dx 10 and
    // dy 30, direction 1 becomes 0; with dy 20 it stays 1.
    if (dy > 2 * dx) {
      if (d == 1 || d == 7)
        d = 0;
      else if (d == 3 || d == 5)
        d = 4;
    } else if (dx > 2 * dy) {
      if (d == 1 || d == 3)
        d = 2;
      else if (d == 5 || d == 7)
        d = 6;
    }
    f.direction = (uint8_t)d;
  }
  // A tie goes to axis 1.
  f.line_axis = dy > dx ? 2 : 1;
}

// One unit toward the target, none when already there.
static int16_t figToward(int16_t v, int16_t target) {
  return v < target ? (int16_t)(v + 1) : v > target ? (int16_t)(v - 1) : v;
}

// One step along the line; 1 when the line had already ended.
static int figLineStep(figure& f) {
  // Height drops by one per step, even on a step that finds the line already ended.
  if (f.missile_height > 0)
    f.missile_height -= 1;
  // The end is reported by the step after the last movement: with 2 units left, a move of 2 steps
  // returns 0 and the next move returns 1.
  if (f.line_dx + f.line_dy <= 0)
    return 1;
  if (f.line_axis == 1) {
    // The old error picks the increment, and the new one decides whether y moves too. For
    // distances 4 and 2 the error runs 0, -4, 0, -2, 0, so y moves on the second and fourth steps.
    f.line_err = (int16_t)(f.line_err + (f.line_err >= 0 ? 2 * (f.line_dy - f.line_dx) : 2 * f.line_dy));
    f.line_dx -= 1;
    f.fine_x = figToward(f.fine_x, f.line_to_x);
    if (f.line_err >= 0) {
      f.fine_y = figToward(f.fine_y, f.line_to_y);
      f.line_dy -= 1;
    }
  } else {
    f.line_err = (int16_t)(f.line_err + (f.line_err >= 0 ? 2 * (f.line_dx - f.line_dy) : 2 * f.line_dx));
    f.line_dy -= 1;
    f.fine_y = figToward(f.fine_y, f.line_to_y);
    if (f.line_err >= 0) {
      f.fine_x = figToward(f.fine_x, f.line_to_x);
      f.line_dx -= 1;
    }
  }
  return 0;
}

// The tile under the fine position, kept inside the playable block.
static void figTileFromFine(figure& f) {
  // Only the tile is clamped; the fine position keeps its value, so a line beyond the edge can
  // still run to its end.
  int32_t x = figClampX(f.fine_x / FIGURE_TILE_STEPS);
  int32_t y = figClampY(f.fine_y / FIGURE_TILE_STEPS);
  f.x = (uint8_t)x;
  f.y = (uint8_t)y;
  f.grid_offset = mapInside(x, y) ? (int16_t)mapOffset(x, y) : (int16_t)-1;
}

// Returns 1 once a step finds the line ended. The figure leaves its tile's list before its
// position changes and joins the new tile's list afterwards; otherwise the lists would no longer
// match the positions.
int figLineMove(int32_t id, int32_t steps) {
  figure& f = figures[id];
  figTileRemove(id);
  int result = 0;
  for (int32_t i = 0; i < steps; i++)
    if (figLineStep(f)) {
      result = 1;
      break;
    }
  figTileFromFine(f);
  // Set to 8 on each move that ends on a building tile, then counted down by one per move outside.
  if (f.grid_offset >= 0 && (map_terrain[f.grid_offset] & TERRAIN_BUILDING))
    f.indoor_ticks = 8;
  else if (f.indoor_ticks > 0)
    f.indoor_ticks -= 1;
  figTileAdd(id);
  return result;
}

// Returns 1 if the line ends before a test meets a blocker. The target tile gets no special test,
// so it blocks only if one of the regular tests falls on it.
int figLineOfSight(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  figure& f = figures[0]; // the scratch record: never handed out, never in a tile list
  f.fine_x = (int16_t)(FIGURE_TILE_STEPS * x0);
  f.fine_y = (int16_t)(FIGURE_TILE_STEPS * y0);
  figLineInit(0, f.fine_x, f.fine_y, FIGURE_TILE_STEPS * x1, FIGURE_TILE_STEPS * y1, 0);
  int32_t skip = 0;
  if (mapInside(x0, y0) && (map_terrain[mapOffset(x0, y0)] & (TERRAIN_WALL | TERRAIN_GATEHOUSE)))
    skip = LINE_OF_SIGHT_SKIP_ON_WALL;
  for (int32_t round = 0; round < LINE_OF_SIGHT_ROUNDS; round++) {
    for (int32_t i = 0; i < LINE_OF_SIGHT_STEPS; i++)
      if (figLineStep(f))
        return 1;
    figTileFromFine(f);
    // Skipped tests still advance the line, so a target within that stretch counts as seen.
    if (skip > 0) {
      skip--;
      continue;
    }
    if (f.grid_offset < 0)
      continue;
    uint16_t t = map_terrain[f.grid_offset];
    if (t & LINE_OF_SIGHT_BLOCKERS)
      return 0;
    // A building tile blocks only if its size bits are not all zero.
    if ((t & TERRAIN_BUILDING) && (map_bitfields[f.grid_offset] & MAP_BIT_SIZE_MASK))
      return 0;
  }
  // Reached after 8000 steps without an end; such a line counts as blocked.
  return 0;
}

// ============================================================================
// Debris and missiles
// ============================================================================

// The 16 debris pieces: tile offsets of their targets and their speeds.
struct explosion_piece {
  // Offsets are in tiles, none of them positive; speed is the number of line steps per tick.
  int8_t dx, dy;
  uint8_t speed;
};
static const explosion_piece explosion_pieces[16] = {
    {0, -6, 1},  {-2, -5, 2}, {-4, -4, 1}, {-5, -2, 3}, {-6, 0, 2},  {-5, -2, 1}, {-4, -4, 3}, {-2, -5, 2},
    {0, -6, 1},  {-2, -5, 1}, {-4, -4, 2}, {-5, -2, 1}, {-6, 0, 2},  {-5, -2, 1}, {-4, -4, 3}, {-2, -5, 1},
};

void figCreateExplosion(int32_t x, int32_t y, int32_t size) {
  static const int8_t centre_tile[5] = {0, 0, 1, 1, 2};
  static const int8_t centre_fine[5] = {7, 14, 7, 14, 7};
  // Sizes outside 1 to 5 are clamped, which keeps both table lookups in range. Size 4 gives tile 1
  // and fine offset 14, so 29 units into a footprint 60 wide.
  int32_t s = size < 1 ? 1 : size > 5 ? 5 : size;
  int32_t c = centre_tile[s - 1];
  int32_t fo = centre_fine[s - 1];
  // The burst starts and ends on the map, whatever the footprint's place at the edge.
  int32_t cx = figClampX(x + c), cy = figClampY(y + c);
  for (const explosion_piece& p : explosion_pieces) {
    int32_t id = figCreate(city_index, FIGURE_EXPLOSION, cx, cy, 0);
    // A piece that cannot be created is left out and the rest of the burst goes on.
    if (id == 0)
      continue;
    figure& f = figures[id];
    f.fine_x = (int16_t)(f.fine_x + fo);
    f.fine_y = (int16_t)(f.fine_y + fo);
    // Near the edge the flight is shortened: from tile (2, 3), the piece with offsets -4, -4 heads
    // for (0, 0).
    int32_t tx = figClampX(cx + p.dx), ty = figClampY(cy + p.dy);
    figLineInit(id, f.fine_x, f.fine_y, FIGURE_TILE_STEPS * tx + fo, FIGURE_TILE_STEPS * ty + fo, 0);
    f.steps_per_tick = p.speed;
  }
  sndPlayEffect(EXPLOSION_SOUND);
}

// Returns the new figure's id, or 0 if none could be created. The missile flies to the corner of
// the target tile and takes one of sixteen directions.
int32_t figLaunchMissile(int32_t launcher, int32_t x, int32_t y, int32_t target_x, int32_t target_y, int32_t type) {
  int32_t id = figCreate(city_index, type, x, y, 0);
  if (id == 0)
    return 0;
  figure& f = figures[id];
  // At one unit lost per line step, a bolt comes down to 0 after 60 steps, or four tiles, and
  // other missiles after 10.
  f.missile_height = type == FIGURE_BOLT ? MISSILE_HEIGHT_BOLT : MISSILE_HEIGHT;
  f.agent_for = (int16_t)launcher;
  f.dest_x = (uint8_t)target_x;
  f.dest_y = (uint8_t)target_y;
  figLineInit(id, f.fine_x, f.fine_y, FIGURE_TILE_STEPS * target_x, FIGURE_TILE_STEPS * target_y, 1);
  return id;
}

void figExplosionAct() {
  static const uint8_t explosion_frames[24] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2,
                                               2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7};
  figure& f = figures[current_figure];
  f.draw_fine = 1;
  f.tile_progress += 1;
  // Removal only sets the state; the piece still moves and gets its picture in this tick.
  if (f.tile_progress > EXPLOSION_LAST_PROGRESS)
    f.state = FIGURE_STATE_REMOVE;
  figLineMove(current_figure, f.steps_per_tick);
  // Each table entry lasts two ticks, so 24 entries cover progress 0 to 47; the test keeps the
  // index inside the table.
  int32_t frame = f.tile_progress < 48 ? explosion_frames[f.tile_progress / 2] : 7;
  f.image = (int16_t)(image_groups[EXPLOSION_IMAGE_GROUP] + frame);
}
