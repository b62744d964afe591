// ghost_special.cpp: the previews of the constructions that are not one image over one
// footprint: roads and aqueducts with their connecting images, reservoirs at both ends of a
// drag, fountains and baths with their water, bridges, forts with their ground, the hippodrome,
// the shore buildings and the editor's access ramp.
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "map/map_terrain.h"
#include "map/model.h"
#include "map/route.h"
#include "sim/city.h"
#include "view/ghost_local.h"
#include "view/view.h"
#include "view/view_local.h"

constexpr int32_t GHOST_LEGIONS_MAX = 6; // a seventh fort is refused

// ============================================================================
// Roads and aqueducts
// ============================================================================

void ghostDrawRoad() {
  const int32_t g = ghost.g;
  int blocked = 0;
  int32_t image;
  if (map_terrain[g] & TERRAIN_AQUADUCT) {
    blocked = !routeAqueductCanCross(g);
    image = image_groups[19] + routeAqueductImageOffset(g);
  } else {
    blocked = (map_terrain[g] & TERRAIN_NOT_CLEAR) != 0;
    image = image_groups[112];
    if (!mapFlagNorthOrSouth(g, TERRAIN_ROAD) && mapFlagEastOrWest(g, TERRAIN_ROAD))
      image++;
  }
  if (blocked || ghost.treasury_fails)
    ghostMark(ghost.px, ghost.py, 1);
  else
    ghostDrawGreen(image, ghost.px, ghost.py);
}

void ghostDrawAqueduct() {
  const int32_t g = ghost.g;
  const int road = (map_terrain[g] & TERRAIN_ROAD) != 0;
  int blocked;
  if (building_in_progress)
    blocked = construction_cost == 0;
  else if (road)
    blocked = mapRoadConnections(g) != 2;
  else
    blocked = (map_terrain[g] & TERRAIN_NOT_CLEAR) != 0;
  if (blocked || ghost.treasury_fails) {
    ghostMark(ghost.px, ghost.py, 1);
    return;
  }
  // The shape from the neighbours, as the aqueduct would join them.
  const int32_t saved_offset = map_current_offset;
  map_current_offset = g;
  mapAqueductNeighbourMask();
  pattern_image_offset = 0;
  pattern_shape = 0;
  mapMatchPattern(pattern_aqueduct, PATTERN_AQUEDUCT_COUNT);
  map_current_offset = saved_offset;
  int32_t i = pattern_image_offset;
  int32_t image;
  if (!road) {
    image = image_groups[19] + i + 15;
  } else {
    if (pattern_shape == 0)
      i = mapOffsetValid(g - MAP_GRID_SIZE) && (map_terrain[g - MAP_GRID_SIZE] & TERRAIN_ROAD) ? 3 : 2;
    image = image_groups[19] + i + (mapRoadIsPaved(g) ? 13 : 21);
  }
  ghostDrawGreen(image, ghost.px, ghost.py);
}

// ============================================================================
// Reservoirs, fountains and baths
// ============================================================================

void ghostDrawReservoir() {
  const int32_t x = ghost.x, y = ghost.y;
  int blocked;
  if (building_in_progress)
    blocked = construction_cost == 0;
  else
    blocked = !(mapInside(x - 1, y - 1) && mapIsReservoirOrigin(mapOffset(x - 1, y - 1))) &&
              !mapAreaIsFree(x - 1, y - 1, 3, 3, 0xffff, 0);
  blocked = blocked || ghost.treasury_fails;
  const int32_t reservoir = image_groups[25];
  // Each reservoir is centred on its tile: its top tile is drawn 30 pixels above it.
  if (building_in_progress) {
    const int32_t sx = drag_start_screen_x, sy = drag_start_screen_y - 30;
    if (blocked)
      for (int k = 0; k < 9; k++)
        ghostMark(sx + ghost_tile_pixel_offsets[k].x, sy + ghost_tile_pixel_offsets[k].y, 1);
    else
      ghostDrawGreen(reservoir, sx, sy);
  }
  const int32_t px = ghost.px, py = ghost.py - 30;
  if (blocked) {
    for (int k = 0; k < 9; k++)
      ghostMark(px + ghost_tile_pixel_offsets[k].x, py + ghost_tile_pixel_offsets[k].y, 1);
    return;
  }
  ghostDrawGreen(reservoir, px, py);
  if (mapAreaHasFlag(x - 2, y - 2, 5, TERRAIN_WATER)) {
    // The reservoir filling from the water beside it.
    const image& r = viewImage(reservoir);
    const int32_t wx = px + r.anim_offset_x - 60, wy = py + r.anim_offset_y - r.height + 90;
    ghostDrawGreenFootprint(reservoir + 1, wx, wy);
    ghostTintGreen(reservoir + 1, wx, wy);
  }
}

void ghostDrawFountain() {
  const building_properties_row& p = modelProperties(BUILDING_FOUNTAIN);
  const int32_t fountain = image_groups[p.image_group] + p.image_offset;
  if (ghost.treasury_fails) {
    ghostMark(ghost.px, ghost.py, 1);
    return;
  }
  ghostDrawGreen(fountain, ghost.px, ghost.py);
  if (map_terrain[ghost.g] & TERRAIN_RESERVOIR_RANGE) {
    const image& f = viewImage(fountain);
    const int32_t wx = ghost.px + f.anim_offset_x, wy = ghost.py + f.anim_offset_y;
    ghostDrawGreenFootprint(fountain + 1, wx, wy);
    ghostTintGreen(fountain + 1, wx, wy);
  }
}

void ghostDrawBaths() {
  const int32_t baths = image_groups[185];
  int occupied = 0;
  for (int k = 0; k < 4; k++)
    occupied |= ghostTileBlocked(ghost.g + ghost_tile_grid_offsets[ghost.r][k], TERRAIN_NOT_CLEAR, 1);
  if (occupied || ghost.treasury_fails) {
    ghostMarkFootprint(ghost.g, ghost.px, ghost.py, 4, ghost.treasury_fails, TERRAIN_NOT_CLEAR, 1);
    return;
  }
  ghostDrawGreen(baths, ghost.px, ghost.py);
  // The pool fills where the reservoir reaches the four tiles east and south of the mouse tile
  // in map terms, whatever the view's rotation.
  const int32_t g = ghost.g;
  const int32_t cells[4] = {g, g + 1, g + MAP_GRID_SIZE, g + MAP_GRID_SIZE + 1};
  int watered = 0;
  for (int32_t c : cells)
    watered |= mapOffsetValid(c) && (map_terrain[c] & TERRAIN_RESERVOIR_RANGE);
  if (watered) {
    const image& b = viewImage(baths);
    const int32_t wx = ghost.px + b.anim_offset_x, wy = ghost.py + b.anim_offset_y;
    ghostDrawGreenFootprint(baths - 1, wx, wy);
    ghostTintGreen(baths - 1, wx, wy);
  }
}

// ============================================================================
// Bridges
// ============================================================================

namespace {

struct ghost_piece {
  int8_t image; // offset in image group 164, -1 none
  int8_t x, y;
};

// Low bridge pieces by screen direction 0, 2, 4, 6: the first tile, a middle one, the last.
constexpr ghost_piece low_first[4] = {{5, 0, -20}, {0, -1, -8}, {3, 0, -8}, {2, 7, -20}};
constexpr ghost_piece low_middle[4] = {{4, 0, -21}, {1, 5, -21}, {4, 0, -21}, {1, 5, -21}};
constexpr ghost_piece low_last[4] = {{3, 0, -8}, {2, 7, -20}, {5, 0, -20}, {0, -1, -8}};
// Ship bridge pieces: the first tile, the one before the last, the raised span, other middles;
// the second and the last tile have none.
constexpr ghost_piece ship_first[4] = {{11, -3, -50}, {6, -1, -12}, {9, -30, -12}, {8, -23, -53}};
constexpr ghost_piece ship_before_last[4] = {{9, 1, -24}, {8, 7, -39}, {11, -34, -35}, {6, -29, -22}};
constexpr ghost_piece ship_span[4] = {{13, 0, -38}, {12, 7, -38}, {13, 0, -38}, {12, 7, -38}};
constexpr ghost_piece ship_middle[4] = {{10, 0, -37}, {7, 7, -38}, {10, 0, -37}, {7, 7, -38}};
constexpr ghost_piece no_piece = {-1, 0, 0};

// Screen steps from one tile of the crossing to the next, by screen direction / 2.
constexpr int32_t bridge_steps[4][2] = {{29, -15}, {29, 15}, {-29, 15}, {-29, -15}};

// The ship bridge's raised span lies on this tile of a crossing of the length.
int32_t ghostShipSpan(int32_t length) {
  switch (length) {
  case 9:
  case 10: return 4;
  case 11:
  case 12: return 5;
  case 13:
  case 14: return 6;
  case 15:
  case 16: return 7;
  default: return 8;
  }
}

ghost_piece ghostBridgePiece(int32_t i, int32_t length, int32_t d, int32_t ship) {
  if (!ship) {
    if (i == 0)
      return low_first[d];
    if (i == length - 1)
      return low_last[d];
    return low_middle[d];
  }
  if (i == 0)
    return ship_first[d];
  if (i == 1 || i == length - 1)
    return no_piece;
  if (i == length - 2)
    return ship_before_last[d];
  if (i == ghostShipSpan(length))
    return ship_span[d];
  return ship_middle[d];
}

} // namespace

void ghostDrawBridge(int32_t ship) {
  // The crossing under the mouse, measured every frame.
  conFindBridge(ghost.x, ghost.y);
  const int32_t length = bridge_length;
  int32_t d = bridge_direction - map_view.map_rotation;
  if (d < 0)
    d += 8;
  const int32_t sd = (d / 2) & 3;
  auto tileX = [&](int32_t i) { return ghost.px + i * bridge_steps[sd][0]; };
  auto tileY = [&](int32_t i) { return ghost.py + i * bridge_steps[sd][1]; };
  const int blocked = (ship && length < 5) || bridge_end == 0 || length > BRIDGE_LENGTH_MAX || ghost.treasury_fails;
  if (blocked) {
    ghostMark(tileX(0), tileY(0), length < 1);
    if (length >= 2)
      ghostMark(tileX(length - 1), tileY(length - 1), 1);
    return;
  }
  bridge_piece_count = 0;
  const int32_t base = image_groups[164];
  tint_mask = GHOST_TINT_GREEN;
  for (int32_t i = 0; i < length; i++) {
    const ghost_piece p = ghostBridgePiece(i, length, sd, ship);
    if (p.image < 0)
      continue;
    const int32_t image = base + p.image, x = tileX(i) + p.x, y = tileY(i) + p.y;
    gfxDrawImage(image, x, y);
    if (bridge_piece_count < GHOST_BRIDGE_PIECES)
      bridge_piece_list[bridge_piece_count++] = {image, x, y};
  }
  // Going up the screen, the nearer pieces come first: drawn again from the far end.
  if (sd == 0 || sd == 3)
    for (int32_t k = bridge_piece_count - 1; k >= 0; k--)
      gfxDrawImage(bridge_piece_list[k].image, bridge_piece_list[k].x, bridge_piece_list[k].y);
  tint_mask = 0;
}

// ============================================================================
// Forts and the hippodrome
// ============================================================================

namespace {

// The fort ground's top tile from the mouse tile (its map origin lies 3 tiles further in x and 1
// lower in y than the fort's) and its screen offset from P, by rotation / 2.
constexpr int32_t fort_ground_grid[4] = {-159, -158, 4, 3};
constexpr int32_t fort_ground_screen[4][2] = {{120, 30}, {90, -75}, {-120, -60}, {-90, 45}};

// The hippodrome's second and third parts: screen offsets E and F from P, by rotation / 2.
constexpr int32_t hippodrome_e[4][2] = {{149, 75}, {148, -75}, {-149, -75}, {-148, 75}};
constexpr int32_t hippodrome_f[4][2] = {{298, 150}, {298, -150}, {-298, -150}, {-298, 150}};

int ghostAreaClear(int32_t top, int32_t tiles) {
  for (int32_t k = 0; k < tiles; k++)
    if (ghostTileBlocked(top + ghost_tile_grid_offsets[ghost.r][k], TERRAIN_NOT_CLEAR, 0))
      return 0;
  return 1;
}

} // namespace

void ghostDrawFort() {
  const int32_t ground_top = ghost.g + fort_ground_grid[ghost.r];
  const int32_t gx = ghost.px + fort_ground_screen[ghost.r][0], gy = ghost.py + fort_ground_screen[ghost.r][1];
  const int too_many = legion_count >= GHOST_LEGIONS_MAX;
  const int all_red = too_many || ghost.treasury_fails;
  if (all_red || !ghostAreaClear(ghost.g, 9) || !ghostAreaClear(ground_top, 16)) {
    ghostMarkFootprint(ghost.g, ghost.px, ghost.py, 9, all_red, TERRAIN_NOT_CLEAR, 0);
    ghostMarkFootprint(ground_top, gx, gy, 16, all_red, TERRAIN_NOT_CLEAR, 0);
    return;
  }
  const int32_t fort = image_groups[66], ground = image_groups[66] + 1;
  if (ghost.r == 0 || ghost.r == 3) {
    ghostDrawGreen(fort, ghost.px, ghost.py);
    ghostDrawGreen(ground, gx, gy);
  } else {
    ghostDrawGreen(ground, gx, gy);
    ghostDrawGreen(fort, ghost.px, ghost.py);
  }
}

void ghostDrawHippodrome() {
  const int32_t r = ghost.r;
  const int32_t xs[3] = {ghost.px, ghost.px + hippodrome_e[r][0], ghost.px + hippodrome_f[r][0]};
  const int32_t ys[3] = {ghost.py, ghost.py + hippodrome_e[r][1], ghost.py + hippodrome_f[r][1]};
  const int all_red = cityPlayed().hippodrome_placed != 0 || ghost.treasury_fails;
  int clear = 1;
  for (int part = 0; part < 3; part++)
    clear = clear && ghostAreaClear(ghost.g + 5 * part, 25);
  if (all_red || !clear) {
    for (int part = 0; part < 3; part++)
      ghostMarkFootprint(ghost.g + 5 * part, xs[part], ys[part], 25, all_red, TERRAIN_NOT_CLEAR, 0);
    return;
  }
  // Far parts first: the group and image of each part by rotation, then where it is drawn.
  struct drawn {
    int32_t group, offset, part;
  };
  static const drawn order[4][3] = {
      {{214, 0, 0}, {214, 2, 1}, {214, 4, 2}},
      {{213, 0, 2}, {213, 2, 1}, {213, 4, 0}},
      {{214, 4, 0}, {214, 2, 1}, {214, 0, 2}},
      {{213, 4, 2}, {213, 2, 1}, {213, 0, 0}},
  };
  for (const drawn& d : order[r])
    ghostDrawGreen(image_groups[d.group] + d.offset, xs[d.part], ys[d.part]);
}

// ============================================================================
// Shore buildings and the access ramp
// ============================================================================

// The shore fits leave the side facing the water as the view sees it in shore_fit_variant, the
// picture the placement writes; the preview shows the same picture.
void ghostDrawShoreBuilding(int32_t which) {
  (void)which;
  const int32_t type = construction_type;
  if (conFitShore2(ghost.x, ghost.y, 1) == 0 && !ghost.treasury_fails) {
    const building_properties_row& p = modelProperties(type);
    ghostDrawGreen(image_groups[p.image_group] + p.image_offset + shore_fit_variant, ghost.px, ghost.py);
    return;
  }
  for (int k = 0; k < 4; k++)
    ghostMark(ghost.px + ghost_tile_pixel_offsets[k].x, ghost.py + ghost_tile_pixel_offsets[k].y, 1);
}

void ghostDrawDock() {
  static const int32_t dock_groups[4] = {78, 168, 169, 170};
  if (conFitShore3(ghost.x, ghost.y, 1) == 0 && !ghost.treasury_fails) {
    ghostDrawGreen(image_groups[dock_groups[shore_fit_variant & 3]], ghost.px, ghost.py);
    return;
  }
  for (int k = 0; k < 9; k++)
    ghostMark(ghost.px + ghost_tile_pixel_offsets[k].x, ghost.py + ghost_tile_pixel_offsets[k].y, 1);
}

void ghostDrawAccessRamp() {
  if (mapFitAccessRamp(ghost.x, ghost.y, 0) == 0) {
    ghostDrawGreen(image_groups[216] + ramp_orientation, ghost.px, ghost.py);
    return;
  }
  for (int k = 0; k < 4; k++)
    ghostMark(ghost.px + ghost_tile_pixel_offsets[k].x, ghost.py + ghost_tile_pixel_offsets[k].y, 1);
}
