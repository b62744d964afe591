// map_footprint.cpp: footprint writers and removers, the footprint origin, the placement area
// tests and plan marks, and the shore and ramp fits.
#include "map/map_footprint.h"

#include <algorithm>

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/map_terrain.h"
#include "map/route.h"
#include "view/view.h"

// Writes building footprints into the parallel map grids, takes them out again, and tests or marks
// sites for new ones. Writers store position bits in map_edge and a size code in map_bitfields;
// mapBuildingOrigin later reads both to lead mapRemoveBuilding from a covered tile back to the
// top-left one. The preview tests leave their site in map_current_offset, footprint_width and
// footprint_height, which conMarkPlan reads. Those globals are shared with the writers and the
// origin search, so a call to either between test and mark moves or resizes the marked area.
int32_t footprint_width = 0;
int32_t footprint_height = 0;
// Both shore results are written only when a fit succeeds; after a 999 they still describe an
// earlier fit.
int32_t shore_fit_orientation = 0;
int32_t shore_fit_variant = 0;
// Also left unchanged when the fit returns 999.
int32_t ramp_orientation = 0;

// Size code of a footprint of side n.
static uint8_t mapSizeCode(int32_t n) {
  // A side of 1 has no code of its own and falls to 0, which mapBuildingOrigin reads back as a
  // single tile. Only one side is encoded, so the origin search reports a square.
  switch (n) {
  case 2: return MAP_BIT_SIZE_2X2;
  case 3: return MAP_BIT_SIZE_3X3;
  case 4: return MAP_BIT_SIZE_4X4;
  case 5: return MAP_BIT_SIZE_5X5;
  default: return 0;
  }
}

// 1 when (c, r) is the draw tile of a w x h footprint at the view orientation.
static int mapIsDrawTile(int32_t c, int32_t r, int32_t w, int32_t h) {
  // Orientation 0 picks the bottom-left corner, 2 the top-left, 4 the top-right and 6 the
  // bottom-right. A 3x3 at orientation 0 is drawn from column 0, row 2.
  int32_t draw_c = (view_orientation == 4 || view_orientation == 6) ? w - 1 : 0;
  int32_t draw_r = (view_orientation == 0 || view_orientation == 6) ? h - 1 : 0;
  return c == draw_c && r == draw_r;
}

// Edge byte of column c, row r of a w x h footprint.
static uint8_t mapFootprintEdge(int32_t c, int32_t r, int32_t w, int32_t h) {
  // Column 2, row 1 gives 2 | 8 = 10, or 74 with the draw bit. EDGE_NATIVE_LAND is never set here,
  // so storing the result over an edge byte drops that mark.
  uint8_t edge = static_cast<uint8_t>(c | (r << 3));
  if (mapIsDrawTile(c, r, w, h))
    edge |= EDGE_DRAW_TILE;
  return edge;
}

// Tests against the playable block, not the larger grid, and refuses empty areas. The last column
// is x + w - 1, so on a map 40 wide a 3-wide area fits at x = 37 but not at 38.
static int mapAreaInside(int32_t x, int32_t y, int32_t w, int32_t h) {
  return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w - 1 < map_view.map_width && y + h - 1 < map_view.map_height;
}

// Keeps the two water ranges, elevation, access ramp and meadow. It reads the live grid, so it has
// to be called before the tile's terrain is overwritten.
static uint16_t mapKeptBits(int32_t offset) { return map_terrain[offset] & TERRAIN_KEPT_UNDER_FOOTPRINT; }

// ============================================================================
// Writers
// ============================================================================

void mapAddBuilding(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t image, uint16_t bits) {
  // The limit of 5 matches the largest size code. The flag is only raised here and never reset, so
  // a caller that wants to know about one call must clear it first.
  if (!mapAreaInside(x, y, w, h) || w > 5 || h > 5) {
    map_out_of_bounds = 1;
    return;
  }
  map_current_offset = mapOffset(x, y);
  uint8_t size_code = mapSizeCode(w);
  for (int32_t r = 0; r < h; r++) {
    for (int32_t c = 0; c < w; c++) {
      int32_t offset = map_current_offset + c + MAP_GRID_SIZE * r;
      map_terrain[offset] = static_cast<uint16_t>(bits | mapKeptBits(offset));
      map_building_id[offset] = static_cast<int16_t>(id);
      // Drops the plan mark and the old size code but keeps the upper three bits: 0x32 with a new
      // side of 2 becomes 0x21.
      map_bitfields[offset] = static_cast<uint8_t>((map_bitfields[offset] & MAP_BIT_TOP_THREE) | size_code);
      map_image_id[offset] = static_cast<int16_t>(image);
      map_edge[offset] = mapFootprintEdge(c, r, w, h);
    }
  }
}

void mapAddImageBlock(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t first_image, uint16_t bits) {
  if (!mapAreaInside(x, y, w, h) || w > 5 || h > 5) {
    map_out_of_bounds = 1;
    return;
  }
  map_current_offset = mapOffset(x, y);
  // Counts on across rows, so in a block 3 wide the tile at column 1, row 1 shows first_image + 4.
  int32_t n = 0;
  for (int32_t r = 0; r < h; r++) {
    for (int32_t c = 0; c < w; c++, n++) {
      int32_t offset = map_current_offset + c + MAP_GRID_SIZE * r;
      // With the size code cleared, each tile counts as a single one for mapBuildingOrigin,
      // although its old position bits stay in map_edge.
      map_bitfields[offset] &= static_cast<uint8_t>(~(MAP_BIT_PLANNED | MAP_BIT_SIZE_MASK));
      map_edge[offset] |= EDGE_DRAW_TILE;
      map_terrain[offset] = static_cast<uint16_t>(bits | mapKeptBits(offset));
      map_building_id[offset] = static_cast<int16_t>(id);
      map_image_id[offset] = static_cast<int16_t>(first_image + n);
    }
  }
}

void mapAddFarm(int32_t id, int32_t x, int32_t y, int32_t crop_image, int32_t progress) {
  if (!mapAreaInside(x, y, 3, 3)) {
    map_out_of_bounds = 1;
    return;
  }
  map_current_offset = mapOffset(x, y);
  // The farmhouse is stored as a 2x2 with its own size code. mapRemoveBuilding therefore widens
  // the footprint to 3x3 when the owner's type is a farm.
  for (int32_t r = 0; r < 2; r++) {
    for (int32_t c = 0; c < 2; c++) {
      int32_t offset = map_current_offset + c + MAP_GRID_SIZE * r;
      map_building_id[offset] = static_cast<int16_t>(id);
      map_terrain[offset] = static_cast<uint16_t>(mapKeptBits(offset) | TERRAIN_BUILDING);
      map_bitfields[offset] = static_cast<uint8_t>(
          (map_bitfields[offset] & ~(MAP_BIT_PLANNED | MAP_BIT_SIZE_MASK)) | MAP_BIT_SIZE_2X2);
      map_image_id[offset] = static_cast<int16_t>(image_groups[37]);
      map_edge[offset] = mapFootprintEdge(c, r, 2, 2);
    }
  }
  // The crops run along the bottom row from left to right, then up the right column; this is also
  // the order in which they ripen.
  static const int32_t crop_tiles[5][2] = {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}};
  int32_t stage = progress / 10;
  for (int32_t k = 0; k < 5; k++) {
    int32_t c = crop_tiles[k][0], r = crop_tiles[k][1];
    int32_t offset = map_current_offset + c + MAP_GRID_SIZE * r;
    map_building_id[offset] = static_cast<int16_t>(id);
    map_terrain[offset] = static_cast<uint16_t>(mapKeptBits(offset) | TERRAIN_BUILDING);
    map_bitfields[offset] &= static_cast<uint8_t>(~MAP_BIT_PLANNED);
    map_edge[offset] = static_cast<uint8_t>(c | (r << 3) | EDGE_DRAW_TILE);
    // Each tile takes four stages before the next one starts. Progress 90 is stage 9, giving
    // images 4, 4, 1, 0, 0 above crop_image; progress 200 gives 4 on all five.
    map_image_id[offset] = static_cast<int16_t>(crop_image + std::min(4, std::max(0, stage - 4 * k)));
  }
}

void mapGrowNativeCrops(int32_t id) {
  if (!bldIdValid(id))
    return;
  building& b = buildings[id];
  // inventory[0] serves as the stage counter here. Stage 4 goes to 5 and wraps to 0, and a
  // negative value is also brought back to 0, so the image stays within the five stages.
  b.inventory[0] = static_cast<int16_t>(b.inventory[0] + 1);
  if (b.inventory[0] >= 5 || b.inventory[0] < 0)
    b.inventory[0] = 0;
  if (mapOffsetValid(b.grid_offset))
    map_image_id[b.grid_offset] = static_cast<int16_t>(image_groups[100] + b.inventory[0]);
}

static void mapAddShoreBuilding(int32_t id, int32_t x, int32_t y, int32_t image, int32_t n) {
  if (!mapAreaInside(x, y, n, n)) {
    map_out_of_bounds = 1;
    return;
  }
  map_current_offset = mapOffset(x, y);
  uint8_t size_code = mapSizeCode(n);
  for (int32_t r = 0; r < n; r++) {
    for (int32_t c = 0; c < n; c++) {
      int32_t offset = map_current_offset + c + MAP_GRID_SIZE * r;
      // A water tile keeps all its bits and gains the building bit. The removers depend on the
      // surviving water bit to turn the tile back into water instead of rubble or grass.
      uint16_t terrain = map_terrain[offset] | TERRAIN_BUILDING;
      if (!(terrain & TERRAIN_WATER))
        terrain = mapKeptBits(offset) | TERRAIN_BUILDING;
      map_terrain[offset] = terrain;
      map_image_id[offset] = static_cast<int16_t>(image);
      map_building_id[offset] = static_cast<int16_t>(id);
      map_bitfields[offset] =
          static_cast<uint8_t>((map_bitfields[offset] & ~(MAP_BIT_PLANNED | MAP_BIT_SIZE_MASK)) | size_code);
      map_edge[offset] = mapFootprintEdge(c, r, n, n);
    }
  }
}

void mapAddShoreBuilding2(int32_t id, int32_t x, int32_t y, int32_t image) { mapAddShoreBuilding(id, x, y, image, 2); }
void mapAddShoreBuilding3(int32_t id, int32_t x, int32_t y, int32_t image) { mapAddShoreBuilding(id, x, y, image, 3); }

// ============================================================================
// Removers
// ============================================================================

// Type of building id for the rubble grid: 0 for no building or a burning ruin.
static uint8_t mapRubbleTypeOf(int32_t id) {
  // The removers skip the write when this is 0, so clearing a burning ruin leaves the type
  // recorded earlier on the tile in place.
  if (!bldIdValid(id) || buildings[id].type == BUILDING_BURNING_RUIN)
    return 0;
  return static_cast<uint8_t>(buildings[id].type);
}

void mapRemoveBuildingToRubble(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!mapAreaInside(x, y, w, h)) {
    map_out_of_bounds = 1;
    return;
  }
  // Read from the building record before the loop, so the record must still hold its type when
  // this is called.
  uint8_t rubble_type = mapRubbleTypeOf(id);
  for (int32_t r = 0; r < h; r++) {
    for (int32_t c = 0; c < w; c++) {
      int32_t offset = mapOffset(x + c, y + r);
      // Tiles in the area that belong to another building, or to none, are left as they are.
      if (map_building_id[offset] != id)
        continue;
      if (rubble_type)
        map_rubble_type[offset] = rubble_type;
      map_aqueduct[offset] = 0;
      map_building_id[offset] = 0;
      map_bitfields[offset] &= MAP_BIT_TOP_THREE;
      map_hits[offset] = 0;
      map_sprite[offset] = 0;
      map_edge[offset] = EDGE_DRAW_TILE;
      if (map_terrain[offset] & TERRAIN_WATER) {
        // Assigning the bare water bit removes the building bit and every other one. This comes
        // before mapSetWater, so the tile is already plain water when that runs.
        map_terrain[offset] = TERRAIN_WATER;
        mapSetWater(x + c, y + r, 1);
      } else {
        map_terrain[offset] = static_cast<uint16_t>(mapKeptBits(offset) | TERRAIN_RUBBLE);
        // Picks one of eight pictures from the fixed random grid, so the same tile gets the same
        // picture each time.
        map_image_id[offset] = static_cast<int16_t>(image_groups[114] + (map_random[offset] & 7));
      }
    }
  }
}

// Does no bounds check on (x, y), so the caller must pass a tile inside the map, as
// mapRemoveBuilding does.
int32_t mapBuildingOrigin(int32_t x, int32_t y) {
  int32_t offset = mapOffset(x, y);
  int32_t n = 1;
  switch (map_bitfields[offset] & MAP_BIT_SIZE_MASK) {
  case MAP_BIT_SIZE_2X2: n = 2; break;
  case MAP_BIT_SIZE_3X3: n = 3; break;
  case MAP_BIT_SIZE_4X4: n = 4; break;
  case MAP_BIT_SIZE_5X5: n = 5; break;
  default: break;
  }
  footprint_width = footprint_height = n;
  // The edge byte is read again after each step, so the walk stops at column 0 and then at row 0.
  // From column 2, row 1 of a 3x3 it goes two left and one up. The cap of n steps ends the walk
  // even when the position bits never reach 0.
  for (int32_t step = 0; step < n && (map_edge[offset] & EDGE_X_MASK) && mapOffsetValid(offset - 1); step++)
    offset -= 1;
  for (int32_t step = 0; step < n && (map_edge[offset] & EDGE_Y_MASK) && mapOffsetValid(offset - MAP_GRID_SIZE); step++)
    offset -= MAP_GRID_SIZE;
  return offset;
}

void mapRemoveBuilding(int32_t id, int32_t x, int32_t y) {
  if (!mapInside(x, y)) {
    map_out_of_bounds = 1;
    return;
  }
  int32_t origin = mapBuildingOrigin(x, y);
  if (map_terrain[origin] == TERRAIN_ROCK)
    return;
  // With id 0 the owner comes from the grid, which is enough to recognise a farm; no rubble type
  // is recorded in that case.
  int32_t owner = id ? id : map_building_id[origin];
  int32_t type = bldIdValid(owner) ? buildings[owner].type : 0;
  if (type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM)
    footprint_width = footprint_height = 3;
  uint8_t rubble_type = id ? mapRubbleTypeOf(id) : 0;
  // Turns the grid offset back into map coordinates by removing the margin around the playable
  // block. With map_start 163, offset 490 is grid column 4, row 3 and becomes (3, 2).
  int32_t origin_x = origin % MAP_GRID_SIZE - map_view.map_start % MAP_GRID_SIZE;
  int32_t origin_y = origin / MAP_GRID_SIZE - map_view.map_start / MAP_GRID_SIZE;
  for (int32_t r = 0; r < footprint_height; r++) {
    for (int32_t c = 0; c < footprint_width; c++) {
      // The origin search cannot leave the playable block on a well-formed map; a damaged edge
      // byte must not make the remover write outside it.
      if (!mapInside(origin_x + c, origin_y + r))
        continue;
      int32_t offset = origin + c + MAP_GRID_SIZE * r;
      // Only a tile of a different building is skipped; one with building id 0 inside the
      // footprint is cleared too.
      if (id && map_building_id[offset] && map_building_id[offset] != id)
        continue;
      if (rubble_type)
        map_rubble_type[offset] = rubble_type;
      map_aqueduct[offset] = 0;
      map_building_id[offset] = 0;
      map_hits[offset] = 0;
      map_sprite[offset] = 0;
      map_bitfields[offset] &= MAP_BIT_TOP_THREE;
      // Unlike mapRemoveBuildingToRubble, this keeps the native land mark.
      map_edge[offset] = static_cast<uint8_t>((map_edge[offset] & EDGE_NATIVE_LAND) | EDGE_DRAW_TILE);
      if (map_terrain[offset] & TERRAIN_WATER) {
        map_terrain[offset] = TERRAIN_WATER;
        mapSetWater(origin_x + c, origin_y + r, 1);
      } else {
        map_terrain[offset] = mapKeptBits(offset);
        map_image_id[offset] = static_cast<int16_t>(image_groups[3] + (map_random[offset] & 7));
      }
    }
  }
  // These lie one past the last column and row: origin 10 with width 3 gives 13. The image updates
  // wait until the loop has given every tile its final terrain.
  int32_t x1 = origin_x + footprint_width, y1 = origin_y + footprint_height;
  mapUpdateGrassImages(origin_x, origin_y, x1, y1);
  mapUpdateMeadowImages(origin_x, origin_y, x1, y1);
  mapUpdateRubbleImages(origin_x, origin_y, x1, y1);
}

// ============================================================================
// Area tests and the plan marks
// ============================================================================

int mapAreaIsFree(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t mask, int32_t image_plus_one) {
  if (!mapAreaInside(x, y, w, h))
    return 0;
  // Mask bits outside TERRAIN_NOT_CLEAR have no effect, so meadow and the water ranges never block
  // a site, while elevation and ramps can.
  uint16_t blocking = TERRAIN_NOT_CLEAR & mask;
  for (int32_t r = 0; r < h; r++) {
    for (int32_t c = 0; c < w; c++) {
      int32_t offset = mapOffset(x + c, y + r);
      if ((map_terrain[offset] & blocking) || map_figure_id[offset])
        return 0;
      // The offset of one lets 0 mean "any image" while image 0 can still be demanded by passing
      // 1.
      if (image_plus_one && map_image_id[offset] != image_plus_one - 1)
        return 0;
    }
  }
  return 1;
}

int mapAreaHasExactFlags(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t bits, int32_t image_plus_one) {
  if (!mapAreaInside(x, y, w, h))
    return 0;
  for (int32_t r = 0; r < h; r++) {
    for (int32_t c = 0; c < w; c++) {
      int32_t offset = mapOffset(x + c, y + r);
      // With bits set to TERRAIN_TREE, a tree on meadow passes because meadow is masked out, but a
      // tree with a road fails.
      if ((map_terrain[offset] & TERRAIN_NOT_CLEAR) != bits)
        return 0;
      if (image_plus_one && map_image_id[offset] != image_plus_one - 1)
        return 0;
    }
  }
  return 1;
}

// For n = 3 and tile (10, 10), rotation 2 gives (8, 10), 4 gives (8, 8), 6 gives (10, 8), and
// other values leave it unchanged. The result can be negative, so callers test the area
// afterwards.
void conShiftOrigin(int32_t n, int32_t* x, int32_t* y) {
  switch (map_view.map_rotation) {
  case 2: *x = *x + 1 - n; break;
  case 4: *x = *x + 1 - n; *y = *y + 1 - n; break;
  case 6: *y = *y + 1 - n; break;
  default: break;
  }
}

// Sets the preview's site: the footprint size and its top-left tile.
static void conSetSite(int32_t size, int32_t x, int32_t y) {
  footprint_width = footprint_height = size;
  map_current_offset = mapOffset(x, y);
}

int conAreaFree(int32_t size, int32_t x, int32_t y, uint16_t mask) {
  conShiftOrigin(size, &x, &y);
  // Set before the bounds test, so the site is left in the globals even when it is refused or lies
  // off the map.
  conSetSite(size, x, y);
  if (!mapAreaInside(x, y, size, size))
    return 0;
  uint16_t blocking = TERRAIN_NOT_CLEAR & mask;
  for (int32_t r = 0; r < size; r++)
    for (int32_t c = 0; c < size; c++)
      if (map_terrain[mapOffset(x + c, y + r)] & blocking)
        return 0;
  return 1;
}

int conGhostAreaFree(int32_t size, int32_t x, int32_t y, uint16_t mask, int32_t unshifted) {
  if (unshifted != 1)
    conShiftOrigin(size, &x, &y);
  conSetSite(size, x, y);
  if (!mapAreaIsFree(x, y, size, size, mask, 0))
    return 0;
  // Relies on conSetSite having just stored this same site.
  conMarkPlan();
  return 1;
}

void conMarkPlan() {
  plan_drawn = 1;
  for (int32_t r = 0; r < footprint_height; r++) {
    for (int32_t c = 0; c < footprint_width; c++) {
      int32_t offset = map_current_offset + c + MAP_GRID_SIZE * r;
      // Guards the array bounds only, because conSetSite can store an offset for a site outside
      // the map.
      if (mapOffsetValid(offset))
        map_bitfields[offset] |= MAP_BIT_PLANNED;
    }
  }
}

// ============================================================================
// Shore and ramp fits
// ============================================================================

// One shore fit of an n x n footprint at its top-left tile (x, y).
static int32_t conFitShore(int32_t x, int32_t y, int32_t n) {
  if (!mapAreaInside(x, y, n, n))
    return 999;
  const uint16_t land_blocking = TERRAIN_ROAD | TERRAIN_BUILDING | TERRAIN_TREE | TERRAIN_ROCK | TERRAIN_SHRUB |
                                 TERRAIN_PARK | TERRAIN_ELEVATION | TERRAIN_RUBBLE;
  for (int32_t k = 0; k < 4; k++) {
    int32_t blocked = 0;
    int fits = 1;
    for (int32_t r = 0; r < n && fits; r++) {
      for (int32_t c = 0; c < n && fits; c++) {
        uint16_t t = map_terrain[mapOffset(x + c, y + r)];
        // k names the water side: 0 top row, 1 right column, 2 bottom row, 3 left column. That
        // side must be all water and the rest all land, otherwise the orientation is dropped.
        int water_side = (k == 0 && r == 0) || (k == 1 && c == n - 1) || (k == 2 && r == n - 1) || (k == 3 && c == 0);
        if (water_side) {
          if (!(t & TERRAIN_WATER))
            fits = 0;
          // Road and tree count separately on a water tile, so one tile can add 2; a land tile
          // adds at most 1. Obstacles do not reject the orientation, they only raise the returned
          // count.
          blocked += (t & TERRAIN_ROAD) ? 1 : 0;
          blocked += (t & TERRAIN_TREE) ? 1 : 0;
        } else {
          if (t & TERRAIN_WATER)
            fits = 0;
          blocked += (t & land_blocking) ? 1 : 0;
        }
      }
    }
    if (!fits)
      continue;
    // The water must go on beyond the building.
    if (n == 2) {
      // The 4 x 2 block of the water side and the row or column beyond it, one longer each end.
      static const int32_t beyond[4][4] = {{-1, -1, 2, 0}, {1, -1, 2, 2}, {-1, 1, 2, 2}, {-1, -1, 0, 2}};
      // Each entry is left, top, right, bottom relative to (x, y). For k = 1 at (10, 10) this
      // tests columns 11 to 12 and rows 9 to 12.
      for (int32_t by = beyond[k][1]; by <= beyond[k][3] && fits; by++)
        for (int32_t bx = beyond[k][0]; bx <= beyond[k][2] && fits; bx++)
          if (!(mapTerrainSafe(x + bx, y + by) & TERRAIN_WATER))
            fits = 0;
    } else {
      // A 3x3 needs only the two tiles that continue its water side at either end: for k = 0,
      // those left and right of the top row.
      static const int32_t ends[4][4] = {{-1, 0, 3, 0}, {2, -1, 2, 3}, {3, 2, -1, 2}, {0, -1, 0, 3}};
      if (!(mapTerrainSafe(x + ends[k][0], y + ends[k][1]) & TERRAIN_WATER) ||
          !(mapTerrainSafe(x + ends[k][2], y + ends[k][3]) & TERRAIN_WATER))
        fits = 0;
    }
    if (!fits)
      continue;
    shore_fit_orientation = k;
    // Orientation steps by 2 per quarter turn, hence the halving. Side 0 at orientation 6 gives
    // -3, which wraps to 1.
    shore_fit_variant = k - view_orientation / 2;
    if (shore_fit_variant < 0)
      shore_fit_variant += 4;
    // The first orientation that fits ends the search even when it is blocked; later ones are not
    // compared.
    return blocked;
  }
  return 999;
}

int32_t conFitShore2(int32_t x, int32_t y, int32_t shift) {
  if (shift == 1)
    conShiftOrigin(2, &x, &y);
  return conFitShore(x, y, 2);
}

int32_t conFitShore3(int32_t x, int32_t y, int32_t shift) {
  if (shift == 1)
    conShiftOrigin(3, &x, &y);
  return conFitShore(x, y, 3);
}

int32_t mapFitAccessRamp(int32_t x, int32_t y, int32_t ramp_present) {
  // Covers just the 2x2 itself. The high tiles lie one step further out and are checked one by one
  // through mapGridOffsetSafe.
  if (x < 0 || y < 0 || x + 1 >= map_view.map_width || y + 1 >= map_view.map_height)
    return 999;
  // Per pattern: cliff, cliff, high, high, low, low.
  static const int32_t patterns[4][6][2] = {
      {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 0}, {1, 0}},
      {{0, 0}, {0, 1}, {-1, 0}, {-1, 1}, {1, 0}, {1, 1}},
      {{0, 0}, {1, 0}, {0, -1}, {1, -1}, {0, 1}, {1, 1}},
      {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0}, {0, 1}},
  };
  for (int32_t k = 0; k < 4; k++) {
    int32_t score = 0, level = 0;
    for (int32_t i = 0; i < 6; i++) {
      int32_t offset = mapGridOffsetSafe(x + patterns[k][i][0], y + patterns[k][i][1]);
      // A skipped tile earns no point, so the pattern can no longer reach the 6 it needs.
      if (offset < 0)
        continue;
      uint16_t t = map_terrain[offset];
      int32_t elevation = map_elevation[offset];
      if (i < 2) {
        if (t & TERRAIN_ELEVATION)
          score++;
        // The second cliff tile overwrites the first, so its height is the reference for the four
        // tiles that follow; the cliff pair has to stay first in each pattern.
        level = elevation;
      } else if (i < 4) {
        if (t & TERRAIN_ELEVATION)
          score += elevation != level ? 1 : 0;
        else
          score += elevation >= level ? 1 : 0;
      } else {
        int has_ramp = (t & TERRAIN_ACCESS_RAMP) ? 1 : 0;
        // Low ground must be at least one level below the cliff, and its ramp bit must match
        // ramp_present. With cliffs at 1, plain high tiles at 1 and low tiles at 0, all six score.
        if (!(t & TERRAIN_ELEVATION) && has_ramp == (ramp_present ? 1 : 0) && elevation <= level - 1)
          score++;
      }
    }
    if (score == 6) {
      // Orientations 0, 2, 4 and 6 add 0, 3, 2 and 1 turns. Pattern 3 at orientation 2 gives (3 +
      // 3) % 4 = 2.
      int32_t turn = view_orientation == 6 ? 1 : view_orientation == 4 ? 2 : view_orientation == 2 ? 3 : 0;
      ramp_orientation = (k + turn) % 4;
      return 0;
    }
  }
  return 999;
}

void routeClearDistanceArea(int32_t keep, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Both refusals come before routeForgetCheckedPath, so a call that changes no distance leaves
  // the routing state alone.
  if (keep != 0 || !mapAreaInside(x, y, w, h))
    return;
  routeForgetCheckedPath();
  for (int32_t r = 0; r < h; r++)
    for (int32_t c = 0; c < w; c++)
      map_routing_distance[mapOffset(x + c, y + r)] = 0;
}
