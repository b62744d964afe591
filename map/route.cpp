// route.cpp: the four passability grids and their builders.
#include "map/route.h"

#include <cstring>

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "view/view.h"

uint8_t map_routing_walker[MAP_GRID_CELLS];
uint8_t map_routing_land[MAP_GRID_CELLS];
uint8_t map_routing_water[MAP_GRID_CELLS];
uint8_t map_routing_wall[MAP_GRID_CELLS];
int16_t map_routing_distance[MAP_GRID_CELLS];
uint8_t map_routing_visits[MAP_GRID_CELLS];

int32_t manmade_removed_count = 0;

// Position of a footprint tile inside its footprint, from map_edge.
static inline int32_t routeEdgeX(int32_t offset) { return map_edge[offset] & EDGE_X_MASK; }
static inline int32_t routeEdgeY(int32_t offset) { return (map_edge[offset] & EDGE_Y_MASK) >> 3; }

// 1 on the middle row or middle column of a 3x3 footprint.
static inline int routeOnMiddleCross(int32_t offset) { return routeEdgeX(offset) == 1 || routeEdgeY(offset) == 1; }

// Type of the building covering the tile; 0 when the tile names no building.
static inline int32_t routeBuildingType(int32_t offset) {
  int32_t id = map_building_id[offset];
  return bldIdValid(id) ? buildings[id].type : 0;
}

// A tile marked as a footprint while no building stands there turns back into grass.
static void routeRepairStrayTile(int32_t offset) {
  // The gatehouse bit goes too: a gatehouse tile is always a building tile, and a bit left behind
  // would be counted again at every rebuild and stand as a phantom gatehouse in the other grids.
  map_terrain[offset] &= static_cast<uint16_t>(~(TERRAIN_BUILDING | TERRAIN_GATEHOUSE));
  map_building_id[offset] = 0;
  map_edge[offset] = EDGE_DRAW_TILE;
  map_image_id[offset] = static_cast<int16_t>(image_groups[10] + (map_random[offset] & 7));
  map_bitfields[offset] &= static_cast<uint8_t>(~MAP_BIT_SIZE_MASK);
  manmade_removed_count++;
}

// Walker value of an aqueduct tile by its piece in the aqueduct image group.
static uint8_t routeWalkerAqueduct(int32_t offset) {
  int32_t k = map_image_id[offset] - image_groups[19];
  if (k <= 3 || (k >= 8 && k <= 9) || (k >= 15 && k <= 18) || (k >= 23 && k <= 24))
    return ROUTE_AQUEDUCT;
  return ROUTE_BLOCKED;
}

static uint8_t routeWalkerBuilding(int32_t offset) {
  switch (routeBuildingType(offset)) {
  case BUILDING_WAREHOUSE:
  case BUILDING_GATEHOUSE:
    return ROUTE_ROAD;
  case BUILDING_ARCH: {
    int32_t id = map_building_id[offset];
    int open = buildings[id].sub_type == 3 ? routeEdgeY(offset) == 1 : routeEdgeX(offset) == 1;
    return open ? ROUTE_ROAD : ROUTE_BLOCKED;
  }
  case BUILDING_GRANARY:
    return routeOnMiddleCross(offset) ? ROUTE_ROAD : ROUTE_BLOCKED;
  case BUILDING_FORT_GROUND:
    return ROUTE_ROUGH;
  case BUILDING_RESEVOIR:
    return routeOnMiddleCross(offset) && !(routeEdgeX(offset) == 1 && routeEdgeY(offset) == 1) ? ROUTE_INLET
                                                                                               : ROUTE_BLOCKED;
  default:
    return ROUTE_BLOCKED;
  }
}

// Calls f(offset, column, row) for every tile of the playable block.
template <class F> static inline void routeForEachTile(F f) {
  for (int32_t y = 0; y < map_view.map_height; y++) {
    int32_t offset = mapOffset(0, y);
    for (int32_t x = 0; x < map_view.map_width; x++, offset++)
      f(offset, x, y);
  }
}

int32_t route_walker_stamp = 0;

void routeClearWalkerGrid() {
  std::memset(map_routing_walker, ROUTE_BLOCKED, sizeof(map_routing_walker));
  route_walker_stamp++;
}

void routeBuildWalkerGrid() {
  routeClearWalkerGrid();
  routeForEachTile([](int32_t offset, int32_t, int32_t) {
    uint16_t terrain = map_terrain[offset];
    uint16_t t = terrain & TERRAIN_NOT_CLEAR;
    uint8_t v;
    if (t & TERRAIN_ROAD) {
      v = ROUTE_ROAD;
    } else if (terrain & (TERRAIN_RUBBLE | TERRAIN_ACCESS_RAMP | TERRAIN_PARK)) {
      v = ROUTE_ROUGH;
    } else if (t & (TERRAIN_BUILDING | TERRAIN_GATEHOUSE)) {
      if (!bldIdValid(map_building_id[offset])) {
        routeRepairStrayTile(offset);
        v = ROUTE_CLEAR;
      } else {
        v = routeWalkerBuilding(offset);
      }
    } else if (t & TERRAIN_AQUADUCT) {
      v = routeWalkerAqueduct(offset);
    } else {
      v = t ? ROUTE_BLOCKED : ROUTE_CLEAR;
    }
    map_routing_walker[offset] = v;
  });
}

static uint8_t routeLandBuilding(int32_t offset) {
  switch (routeBuildingType(offset)) {
  case BUILDING_WAREHOUSE:
  case BUILDING_FORT_GROUND:
    return ROUTE_ROAD;
  case BUILDING_BURNING_RUIN:
  case BUILDING_NATIVE_HUT:
  case BUILDING_NATIVE_MEETING:
  case BUILDING_NATIVE_CROPS:
    return ROUTE_BLOCKED;
  case BUILDING_FORT:
    return ROUTE_FORT;
  case BUILDING_GRANARY:
    return routeOnMiddleCross(offset) ? ROUTE_ROAD : ROUTE_BUILDING;
  default:
    return ROUTE_BUILDING;
  }
}

void routeBuildLandGrid() {
  std::memset(map_routing_land, ROUTE_BLOCKED, sizeof(map_routing_land));
  routeForEachTile([](int32_t offset, int32_t, int32_t) {
    uint16_t terrain = map_terrain[offset];
    uint16_t t = terrain & TERRAIN_NOT_CLEAR;
    uint8_t v;
    if (t & TERRAIN_GATEHOUSE)
      v = ROUTE_CLEAR;
    else if (t & TERRAIN_ROAD)
      v = ROUTE_ROAD;
    else if (terrain & (TERRAIN_RUBBLE | TERRAIN_ACCESS_RAMP | TERRAIN_PARK))
      v = ROUTE_ROUGH;
    else if (t & TERRAIN_BUILDING)
      v = routeLandBuilding(offset);
    else if (t & TERRAIN_AQUADUCT)
      v = ROUTE_ROUGH;
    else if (t & TERRAIN_WALL)
      v = ROUTE_WALL;
    else
      v = t ? ROUTE_BLOCKED : ROUTE_ROAD;
    map_routing_land[offset] = v;
  });
}

void routeBuildWaterGrid() {
  std::memset(map_routing_water, ROUTE_BLOCKED, sizeof(map_routing_water));
  const int32_t w = map_view.map_width, h = map_view.map_height;
  routeForEachTile([w, h](int32_t offset, int32_t c, int32_t r) {
    uint8_t v;
    if (!(map_terrain[offset] & map_terrain[offset - MAP_GRID_SIZE] & map_terrain[offset + 1] &
          map_terrain[offset + MAP_GRID_SIZE] & map_terrain[offset - 1] & TERRAIN_WATER))
      v = ROUTE_BLOCKED;
    else if (r == 0 || c == 0 || r == h - 1 || c == w - 1)
      v = ROUTE_MAP_EDGE;
    else if (map_sprite[offset] == 13)
      v = ROUTE_BLOCKED; // the raised ramp of a ship bridge
    else if (map_sprite[offset] == 5 || map_sprite[offset] == 6)
      v = ROUTE_AQUEDUCT; // the middle of a low bridge: only the eight-way flood passes under it
    else
      v = ROUTE_ROAD;
    map_routing_water[offset] = v;
  });
}

void routeBuildWallGrid() {
  std::memset(map_routing_wall, ROUTE_BLOCKED, sizeof(map_routing_wall));
  // The three neighbours closing a 2x2 block toward the back of the view, by orientation / 2.
  static const int32_t closing[4][3] = {
      {MAP_GRID_SIZE, MAP_GRID_SIZE + 1, 1},    // 0: (x, y+1), (x+1, y+1), (x+1, y)
      {MAP_GRID_SIZE, MAP_GRID_SIZE - 1, -1},   // 2: (x, y+1), (x-1, y+1), (x-1, y)
      {-MAP_GRID_SIZE, -MAP_GRID_SIZE - 1, -1}, // 4: (x, y-1), (x-1, y-1), (x-1, y)
      {-MAP_GRID_SIZE, -MAP_GRID_SIZE + 1, 1},  // 6: (x, y-1), (x+1, y-1), (x+1, y)
  };
  const int32_t* steps = closing[(view_orientation / 2) & 3];
  routeForEachTile([steps](int32_t offset, int32_t, int32_t) {
    uint16_t terrain = map_terrain[offset];
    if (terrain & TERRAIN_WALL) {
      const uint16_t wallish = TERRAIN_WALL | TERRAIN_GATEHOUSE;
      int top = (map_terrain[offset + steps[0]] & wallish) && (map_terrain[offset + steps[1]] & wallish) &&
                (map_terrain[offset + steps[2]] & wallish);
      map_routing_wall[offset] = top ? ROUTE_ROAD : ROUTE_BLOCKED;
    } else if (terrain & TERRAIN_GATEHOUSE) {
      map_routing_wall[offset] = ROUTE_ROAD;
    }
  });
}
