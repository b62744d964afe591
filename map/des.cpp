// des.cpp: the desirability grid, its weekly rebuild and the ring tables.
#include "map/des.h"

#include <algorithm>
#include <cstring>

#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"

// ============================================================================
// Ring tables
// ============================================================================

// Every ring of side 1..5 and radius 1..6 in that order, each clockwise from the tile above the
// footprint's top-left tile: along the top row to the right, down the right column, back along
// the bottom row, up the left column, and the top row's left part last.
static constexpr des_ring_list desMakeRings() {
  des_ring_list t{};
  int32_t n = 0;
  for (int32_t s = 1; s <= DES_SIDE_MAX; s++) {
    for (int32_t r = 1; r <= DES_RADIUS_MAX; r++) {
      t.start[s][r] = static_cast<int16_t>(n);
      int32_t lo = -r, hi = s + r - 1;
      auto put = [&](int32_t dx, int32_t dy) {
        t.tiles[n][0] = static_cast<int8_t>(dx);
        t.tiles[n][1] = static_cast<int8_t>(dy);
        n++;
      };
      for (int32_t dx = 0; dx <= hi; dx++) put(dx, lo);
      for (int32_t dy = lo + 1; dy <= hi; dy++) put(hi, dy);
      for (int32_t dx = hi - 1; dx >= lo; dx--) put(dx, hi);
      for (int32_t dy = hi - 1; dy >= lo; dy--) put(lo, dy);
      for (int32_t dx = lo + 1; dx < 0; dx++) put(dx, lo);
      t.length[s][r] = static_cast<int16_t>(n - t.start[s][r]);
    }
  }
  return t;
}

constexpr des_ring_list ring_dxdy = desMakeRings();
static_assert(ring_dxdy.start[DES_SIDE_MAX][DES_RADIUS_MAX] + ring_dxdy.length[DES_SIDE_MAX][DES_RADIUS_MAX] ==
              DES_RING_TILES);
static_assert(ring_dxdy.length[1][1] == 8 && ring_dxdy.length[1][6] == 48 && ring_dxdy.length[5][1] == 24 &&
              ring_dxdy.length[5][6] == 64);

static constexpr std::array<int16_t, DES_RING_TILES> desMakeOffsets() {
  std::array<int16_t, DES_RING_TILES> o{};
  for (int32_t i = 0; i < DES_RING_TILES; i++)
    o[i] = static_cast<int16_t>(ring_dxdy.tiles[i][0] + MAP_GRID_SIZE * ring_dxdy.tiles[i][1]);
  return o;
}

// Valid from the start, so the weekly job never spreads over unbuilt rings.
std::array<int16_t, DES_RING_TILES> ring_offsets = desMakeOffsets();

void mapInitRingTables() {
  for (int32_t s = 1; s <= DES_SIDE_MAX; s++)
    for (int32_t r = 1; r <= DES_RADIUS_MAX; r++)
      for (int32_t i = 0; i < ring_dxdy.length[s][r]; i++) {
        int32_t at = ring_dxdy.start[s][r] + i;
        ring_offsets[at] = static_cast<int16_t>(ring_dxdy.tiles[at][0] + MAP_GRID_SIZE * ring_dxdy.tiles[at][1]);
      }
}

// ============================================================================
// Spreading
// ============================================================================

// A tile's value after adding v to it is des_clamp.at[DES_CLAMP_ZERO + tile + v]: the sum clamped
// to -100..100, for every byte a tile may hold and every v of -200..200 (a larger value clamps as
// +-200 does). A table read in place of two comparisons per tile.
constexpr int32_t DES_CLAMP_ZERO = 128 + 200;
struct des_clamp_table {
  int8_t at[2 * DES_CLAMP_ZERO];
};
static constexpr des_clamp_table desMakeClamp() {
  des_clamp_table t{};
  for (int32_t i = 0; i < 2 * DES_CLAMP_ZERO; i++) {
    int32_t v = i - DES_CLAMP_ZERO;
    t.at[i] = static_cast<int8_t>(v > 100 ? 100 : v < -100 ? -100 : v);
  }
  return t;
}
static constexpr des_clamp_table des_clamp = desMakeClamp();

// The table row of a value: row[tile] is the tile's value after the value is added.
static inline const int8_t* desClampRow(int32_t value) {
  return des_clamp.at + DES_CLAMP_ZERO + (value > 200 ? 200 : value < -200 ? -200 : value);
}

static inline void desAddTile(int32_t offset, const int8_t* to) {
  map_desirability[offset] = to[map_desirability[offset]];
}

// desAddTile over n tiles from offset along the row.
static inline void desAddRun(int32_t offset, int32_t n, const int8_t* to) {
  int8_t* p = map_desirability + offset;
  for (int32_t i = 0; i < n; i++)
    p[i] = to[p[i]];
}

int desRingOutsideMap(int32_t x, int32_t y, int32_t side, int32_t radius, int32_t index) {
  if (side < 1 || side > DES_SIDE_MAX || radius < 1 || radius > DES_RADIUS_MAX || index < 0 ||
      index >= ring_dxdy.length[side][radius])
    return 1;
  const int8_t* d = ring_dxdy.tiles[ring_dxdy.start[side][radius] + index];
  int32_t tx = x + d[0], ty = y + d[1];
  return tx < -1 || ty < -1 || tx > map_view.map_width || ty > map_view.map_height;
}

void desAddRing(int32_t x, int32_t y, int32_t side, int32_t radius, int32_t value) {
  if (side < 1 || side > DES_SIDE_MAX || radius < 1 || radius > DES_RADIUS_MAX)
    return;
  const int32_t start = ring_dxdy.start[side][radius], length = ring_dxdy.length[side][radius];
  map_current_offset = mapOffset(x, y);
  // One column or row beyond the block is allowed: those are outside cells of the arrays.
  int inside = x - radius >= -1 && y - radius >= -1 && x + side + radius - 1 <= map_view.map_width &&
               y + side + radius - 1 <= map_view.map_height;
  const int8_t* to = desClampRow(value);
  if (inside) {
    // The ring's tiles each take the value once, so it goes by runs: the top and bottom rows,
    // then the two columns between them.
    const int32_t w = side + 2 * radius;
    const int32_t top = map_current_offset - radius * (MAP_GRID_SIZE + 1);
    const int32_t bottom = top + (w - 1) * MAP_GRID_SIZE;
    desAddRun(top, w, to);
    desAddRun(bottom, w, to);
    for (int32_t o = top + MAP_GRID_SIZE; o < bottom; o += MAP_GRID_SIZE) {
      desAddTile(o, to);
      desAddTile(o + w - 1, to);
    }
    return;
  }
  for (int32_t i = 0; i < length; i++)
    if (!desRingOutsideMap(x, y, side, radius, i))
      desAddTile(map_current_offset + ring_offsets[start + i], to);
}

void desAddBuilding(int32_t x, int32_t y, int32_t side, int32_t value, int32_t step, int32_t step_size,
                    int32_t range) {
  if (side <= 0)
    return;
  int32_t rings = std::min(range, DES_RADIUS_MAX);
  // Fast path: when the outermost ring lies within the cells allowed (so every ring does), the
  // rings go by runs here as in desAddRing, without its call and checks for each ring.
  if (side <= DES_SIDE_MAX && rings >= 1 && x - rings >= -1 && y - rings >= -1 &&
      x + side + rings - 1 <= map_view.map_width && y + side + rings - 1 <= map_view.map_height) {
    map_current_offset = mapOffset(x, y);
    for (int32_t r = 1; r <= rings; r++) {
      const int8_t* to = desClampRow(value);
      const int32_t w = side + 2 * r;
      const int32_t top = map_current_offset - r * (MAP_GRID_SIZE + 1);
      const int32_t bottom = top + (w - 1) * MAP_GRID_SIZE;
      desAddRun(top, w, to);
      desAddRun(bottom, w, to);
      for (int32_t o = top + MAP_GRID_SIZE; o < bottom; o += MAP_GRID_SIZE) {
        desAddTile(o, to);
        desAddTile(o + w - 1, to);
      }
      if (step <= 1 || r % step == 0)
        value += step_size;
    }
    return;
  }
  for (int32_t r = 1; r <= rings; r++) {
    desAddRing(x, y, side, r, value);
    if (step <= 1 || r % step == 0)
      value += step_size;
  }
}

// Spreads the desirability columns of a model row from a footprint.
static void desAddModel(int32_t x, int32_t y, int32_t side, int32_t type) {
  const building_model_row& m = modelBuilding(type);
  desAddBuilding(x, y, side, m.des_value, m.des_step, m.des_step_size, m.des_range);
}

void desUpdate() {
  std::fill(std::begin(map_desirability), std::end(map_desirability), 0);
  int32_t last = std::min(last_building, BUILDING_COUNT - 1);
  for (int32_t id = 1; id <= last; id++) {
    const building& b = buildings[id];
    if (b.alive == BUILDING_STATE_IN_USE)
      desAddModel(b.x, b.y, b.size, b.type);
  }
}

void desAddTerrain() {
  for (int32_t y = 0; y < map_view.map_height; y++) {
    int32_t offset = mapOffset(0, y);
    for (int32_t x = 0; x < map_view.map_width; x++, offset++) {
      // Most tiles are none of these: four at a time are passed with one test of their terrain
      // and bit-field words read whole.
      if (x + 4 <= map_view.map_width) {
        uint64_t terrain4;
        uint32_t bits4;
        std::memcpy(&terrain4, &map_terrain[offset], sizeof(terrain4));
        std::memcpy(&bits4, &map_bitfields[offset], sizeof(bits4));
        constexpr uint64_t TERRAIN4 = 0x0001000100010001ull * (TERRAIN_PARK | TERRAIN_RUBBLE);
        constexpr uint32_t BITS4 = 0x01010101u * MAP_BIT_PLAZA_OR_CRACK;
        if (!(terrain4 & TERRAIN4) && !(bits4 & BITS4)) {
          x += 3;
          offset += 3;
          continue;
        }
      }
      uint16_t terrain = map_terrain[offset];
      if (!((map_bitfields[offset] & MAP_BIT_PLAZA_OR_CRACK) | (terrain & (TERRAIN_PARK | TERRAIN_RUBBLE))))
        continue;
      if (map_bitfields[offset] & MAP_BIT_PLAZA_OR_CRACK) {
        if (terrain & TERRAIN_ROAD)
          desAddModel(x, y, 1, BUILDING_PLAZA);
        else if (terrain & TERRAIN_ROCK)
          desAddModel(x, y, 1, BUILDING_HOUSE_0); // an earthquake crack
        else
          map_bitfields[offset] &= static_cast<uint8_t>(~MAP_BIT_PLAZA_OR_CRACK);
      } else if (terrain & TERRAIN_PARK) {
        desAddModel(x, y, 1, BUILDING_PARK);
      } else if (terrain & TERRAIN_RUBBLE) {
        desAddBuilding(x, y, 1, -2, 1, 1, 2);
      }
    }
  }
}
