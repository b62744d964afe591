// map_footprint.cpp: footprint writers and removers.
#include "map/map_footprint.h"

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/map.h"
#include "view/view.h"

int32_t footprint_width = 0;
int32_t footprint_height = 0;

// Size code of a footprint of side n.
static uint8_t mapSizeCode(int32_t n) {
  switch (n) {
  case 2: return MAP_BIT_SIZE_2X2;
  case 3: return MAP_BIT_SIZE_3X3;
  case 4: return MAP_BIT_SIZE_4X4;
  case 5: return MAP_BIT_SIZE_5X5;
  default: return 0;
  }
}

// Edge byte of column c, row r of a w x h footprint, with the draw tile of the view orientation.
static uint8_t mapFootprintEdge(int32_t c, int32_t r, int32_t w, int32_t h) {
  int32_t draw_c = (view_orientation == 4 || view_orientation == 6) ? w - 1 : 0;
  int32_t draw_r = (view_orientation == 0 || view_orientation == 6) ? h - 1 : 0;
  uint8_t edge = static_cast<uint8_t>(c | (r << 3));
  if (c == draw_c && r == draw_r)
    edge |= EDGE_DRAW_TILE;
  return edge;
}

static int mapAreaInside(int32_t x, int32_t y, int32_t w, int32_t h) {
  return x >= 0 && y >= 0 && x + w - 1 < map_view.map_width && y + h - 1 < map_view.map_height;
}

void mapAddBuilding(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t image, uint16_t bits) {
  if (!mapAreaInside(x, y, w, h) || w > 5 || h > 5) {
    map_out_of_bounds = 1;
    return;
  }
  map_current_offset = mapOffset(x, y);
  uint8_t size_code = mapSizeCode(w);
  for (int32_t r = 0; r < h; r++) {
    for (int32_t c = 0; c < w; c++) {
      int32_t offset = map_current_offset + c + MAP_GRID_SIZE * r;
      map_terrain[offset] = static_cast<uint16_t>(bits | (map_terrain[offset] & TERRAIN_KEPT_UNDER_FOOTPRINT));
      map_building_id[offset] = static_cast<int16_t>(id);
      map_bitfields[offset] = static_cast<uint8_t>((map_bitfields[offset] & MAP_BIT_TOP_THREE) | size_code);
      map_image_id[offset] = static_cast<int16_t>(image);
      map_edge[offset] = mapFootprintEdge(c, r, w, h);
    }
  }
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
      uint16_t terrain = map_terrain[offset] | TERRAIN_BUILDING;
      if (!(terrain & TERRAIN_WATER))
        terrain = (terrain & TERRAIN_KEPT_UNDER_FOOTPRINT) | TERRAIN_BUILDING;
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
  int32_t owner = id ? id : map_building_id[origin];
  int32_t type = (owner > 0 && owner < BUILDING_COUNT) ? buildings[owner].type : 0;
  if (type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM)
    footprint_width = footprint_height = 3;
  for (int32_t r = 0; r < footprint_height; r++) {
    for (int32_t c = 0; c < footprint_width; c++) {
      int32_t offset = origin + c + MAP_GRID_SIZE * r;
      if (!mapOffsetValid(offset))
        continue;
      if (id && map_building_id[offset] && map_building_id[offset] != id)
        continue;
      if (id && type != BUILDING_BURNING_RUIN)
        map_rubble_type[offset] = static_cast<uint8_t>(type);
      map_aqueduct[offset] = 0;
      map_building_id[offset] = 0;
      map_hits[offset] = 0;
      map_sprite[offset] = 0;
      map_bitfields[offset] &= MAP_BIT_TOP_THREE;
      map_edge[offset] = (map_edge[offset] & EDGE_NATIVE_LAND) | EDGE_DRAW_TILE;
      if (map_terrain[offset] & TERRAIN_WATER) {
        map_terrain[offset] = TERRAIN_WATER; // the shore images are re-picked by the terrain routines
      } else {
        map_terrain[offset] &= TERRAIN_KEPT_UNDER_FOOTPRINT;
        map_image_id[offset] = static_cast<int16_t>(image_groups[3] + (map_random[offset] & 7));
      }
    }
  }
}
