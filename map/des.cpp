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

// ============================================================================
// Sources and their spread
// ============================================================================

struct des_rect {
  int32_t x0, y0, x1, y1; // inclusive
};

// One source of the weekly rebuild: a standing building or a marked tile, with the values it
// spreads and the cells its rings reach. key orders the sources as the rebuild visits them:
// buildings by id, then tiles by grid offset (BUILDING_COUNT + offset). Plain int32_t fields
// without padding, so that two compare as bytes.
struct des_source {
  int32_t key;
  int32_t x, y, side, rings;
  int32_t value, step, step_size;
  des_rect reach;
};

// The cells a ring may reach: one column or row beyond the block (outside cells of the arrays).
static des_rect desAllowed() { return {-1, -1, map_view.map_width, map_view.map_height}; }

static bool desOverlap(const des_rect& a, const des_rect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Adds the source's rings to the tiles of clip (within the allowed cells): every tile of ring r
// takes ring r's value once, so each tile gets the same change as from the whole spread. The
// top and bottom rows go by runs, then the two columns between them.
static void desSpread(const des_source& s, const des_rect& clip) {
  int32_t value = s.value;
  for (int32_t r = 1; r <= s.rings; r++) {
    const int8_t* to = desClampRow(value);
    const int32_t lx = s.x - r, ly = s.y - r, hx = s.x + s.side - 1 + r, hy = s.y + s.side - 1 + r;
    const int32_t cx0 = std::max(lx, clip.x0), cx1 = std::min(hx, clip.x1);
    if (cx0 <= cx1) {
      if (ly >= clip.y0 && ly <= clip.y1)
        desAddRun(mapOffset(cx0, ly), cx1 - cx0 + 1, to);
      if (hy >= clip.y0 && hy <= clip.y1)
        desAddRun(mapOffset(cx0, hy), cx1 - cx0 + 1, to);
    }
    const int32_t ry0 = std::max(ly + 1, clip.y0), ry1 = std::min(hy - 1, clip.y1);
    const bool left = lx >= clip.x0 && lx <= clip.x1, right = hx >= clip.x0 && hx <= clip.x1;
    for (int32_t y = ry0; y <= ry1; y++) {
      if (left)
        desAddTile(mapOffset(lx, y), to);
      if (right)
        desAddTile(mapOffset(hx, y), to);
    }
    if (s.step <= 1 || r % s.step == 0)
      value += s.step_size;
  }
}

// The source of a spread, or one of no rings when it spreads nothing (no footprint, a side past
// the ring tables, no range).
static des_source desSource(int32_t key, int32_t x, int32_t y, int32_t side, int32_t value, int32_t step,
                            int32_t step_size, int32_t range) {
  const int32_t rings = std::max(side >= 1 && side <= DES_SIDE_MAX ? std::min(range, DES_RADIUS_MAX) : 0, 0);
  const des_rect a = desAllowed();
  const des_rect reach = {std::max(x - rings, a.x0), std::max(y - rings, a.y0), std::min(x + side - 1 + rings, a.x1),
                          std::min(y + side - 1 + rings, a.y1)};
  return {key, x, y, side, rings, value, step, step_size, reach};
}

void desAddBuilding(int32_t x, int32_t y, int32_t side, int32_t value, int32_t step, int32_t step_size,
                    int32_t range) {
  const des_source s = desSource(0, x, y, side, value, step, step_size, range);
  if (s.rings < 1)
    return;
  map_current_offset = mapOffset(x, y);
  desSpread(s, desAllowed());
}

// ============================================================================
// The weekly rebuild
// ============================================================================

// The rebuild keeps the sources of the last one and the grid it made. A tile's value depends
// only on the sources whose rings reach it, in their order (each addition clamps, so the order
// counts). When the grid still holds what the last rebuild made, only the tiles within reach of
// a source that came, went or changed can differ: those tiles are cleared and take the spread of
// every source that reaches them, in order, clipped to them. Every other tile keeps its value.
// Anything else (a first rebuild, a loaded or changed grid, another map size, many changes)
// rebuilds the whole grid.
namespace {

constexpr int32_t DES_SOURCES_MAX = BUILDING_COUNT + MAP_GRID_CELLS;
constexpr int32_t DES_DIRTY_MAX = 64;

struct des_source_list {
  int32_t count;
  des_source at[DES_SOURCES_MAX];
};

des_source_list des_lists[2];
int32_t des_current = 0;      // the list the running rebuild fills; the other is the last one's
bool des_kept = false;        // des_kept_grid holds the last rebuild's grid, made for des_kept_size
int32_t des_kept_size[2];
int8_t des_kept_grid[MAP_GRID_CELLS];
des_rect des_dirty[DES_DIRTY_MAX];
int32_t des_dirty_count;
des_rect des_dirty_bounds; // around every dirty rectangle

bool desSame(const des_source* a, const des_source* b, int32_t n) {
  return std::memcmp(a, b, sizeof(des_source) * static_cast<size_t>(n)) == 0;
}

void desPush(const des_source& s) {
  des_source_list& l = des_lists[des_current];
  if (s.rings >= 1 && l.count < DES_SOURCES_MAX)
    l.at[l.count++] = s;
}

void desPushModel(int32_t key, int32_t x, int32_t y, int32_t side, int32_t type) {
  const building_model_row& m = modelBuilding(type);
  desPush(desSource(key, x, y, side, m.des_value, m.des_step, m.des_step_size, m.des_range));
}

// Adds a changed source's reach to the dirty rectangles, merging it with each it overlaps so
// that they stay apart. false when there are too many. A reach of no cells (a record placed
// beyond the block) adds nothing.
bool desMarkDirty(des_rect r) {
  if (r.x0 > r.x1 || r.y0 > r.y1)
    return true;
  for (int32_t i = 0; i < des_dirty_count;) {
    const des_rect& d = des_dirty[i];
    if (desOverlap(d, r)) {
      r = {std::min(r.x0, d.x0), std::min(r.y0, d.y0), std::max(r.x1, d.x1), std::max(r.y1, d.y1)};
      des_dirty[i] = des_dirty[--des_dirty_count];
      i = 0; // the grown rectangle may now overlap one passed
    } else {
      i++;
    }
  }
  if (des_dirty_count == DES_DIRTY_MAX)
    return false;
  des_dirty[des_dirty_count++] = r;
  return true;
}

// The dirty rectangles of the sources that differ between the last list and this one, both in
// key order. false when the whole grid is to be rebuilt.
bool desDiff(const des_source_list& last, const des_source_list& now) {
  constexpr int32_t BLOCK = 16; // sources passed at a time while the two lists agree
  des_dirty_count = 0;
  int32_t i = 0, j = 0;
  while (i < last.count || j < now.count) {
    if (i + BLOCK <= last.count && j + BLOCK <= now.count && desSame(&last.at[i], &now.at[j], BLOCK)) {
      i += BLOCK;
      j += BLOCK;
    } else if (j >= now.count || (i < last.count && last.at[i].key < now.at[j].key)) {
      if (!desMarkDirty(last.at[i++].reach))
        return false;
    } else if (i >= last.count || now.at[j].key < last.at[i].key) {
      if (!desMarkDirty(now.at[j++].reach))
        return false;
    } else {
      if (!desSame(&last.at[i], &now.at[j], 1) && (!desMarkDirty(last.at[i].reach) || !desMarkDirty(now.at[j].reach)))
        return false;
      i++;
      j++;
    }
  }
  int32_t area = 0;
  des_dirty_bounds = {MAP_GRID_SIZE, MAP_GRID_SIZE, -MAP_GRID_SIZE, -MAP_GRID_SIZE};
  for (int32_t k = 0; k < des_dirty_count; k++) {
    const des_rect& d = des_dirty[k];
    area += (d.x1 - d.x0 + 1) * (d.y1 - d.y0 + 1);
    des_dirty_bounds = {std::min(des_dirty_bounds.x0, d.x0), std::min(des_dirty_bounds.y0, d.y0),
                        std::max(des_dirty_bounds.x1, d.x1), std::max(des_dirty_bounds.y1, d.y1)};
  }
  return area <= map_view.map_width * map_view.map_height / 2;
}

// Brings map_desirability up to date with the sources of the running rebuild.
void desRebuild() {
  const des_source_list& now = des_lists[des_current];
  const des_source_list& last = des_lists[1 - des_current];
  const bool same_map = des_kept && des_kept_size[0] == map_view.map_width && des_kept_size[1] == map_view.map_height &&
                        std::memcmp(des_kept_grid, map_desirability, sizeof(des_kept_grid)) == 0;
  if (same_map && desDiff(last, now)) {
    for (int32_t k = 0; k < des_dirty_count; k++) {
      const des_rect& d = des_dirty[k];
      for (int32_t y = d.y0; y <= d.y1; y++)
        std::memset(map_desirability + mapOffset(d.x0, y), 0, static_cast<size_t>(d.x1 - d.x0 + 1));
    }
    for (int32_t i = 0; i < now.count; i++) {
      const des_rect& reach = now.at[i].reach;
      if (!desOverlap(reach, des_dirty_bounds))
        continue;
      for (int32_t k = 0; k < des_dirty_count; k++) {
        const des_rect& d = des_dirty[k];
        if (desOverlap(reach, d))
          desSpread(now.at[i], {std::max(reach.x0, d.x0), std::max(reach.y0, d.y0), std::min(reach.x1, d.x1),
                                std::min(reach.y1, d.y1)});
      }
    }
    for (int32_t k = 0; k < des_dirty_count; k++) {
      const des_rect& d = des_dirty[k];
      for (int32_t y = d.y0; y <= d.y1; y++) {
        const int32_t o = mapOffset(d.x0, y);
        std::memcpy(des_kept_grid + o, map_desirability + o, static_cast<size_t>(d.x1 - d.x0 + 1));
      }
    }
  } else {
    std::fill(std::begin(map_desirability), std::end(map_desirability), 0);
    const des_rect all = desAllowed();
    for (int32_t i = 0; i < now.count; i++)
      desSpread(now.at[i], all);
    std::memcpy(des_kept_grid, map_desirability, sizeof(des_kept_grid));
  }
  // The tile the last spread worked on, as a rebuild that spreads every source leaves it.
  if (now.count > 0)
    map_current_offset = mapOffset(now.at[now.count - 1].x, now.at[now.count - 1].y);
  des_kept_size[0] = map_view.map_width;
  des_kept_size[1] = map_view.map_height;
  des_kept = true;
  des_current = 1 - des_current;
}

} // namespace

void desUpdate() {
  des_lists[des_current].count = 0;
  int32_t last = std::min(last_building, BUILDING_COUNT - 1);
  for (int32_t id = 1; id <= last; id++) {
    const building& b = buildings[id];
    if (b.alive == BUILDING_STATE_IN_USE)
      desPushModel(id, b.x, b.y, b.size, b.type);
  }
}

void desAddTerrain() {
  for (int32_t y = 0; y < map_view.map_height; y++) {
    int32_t offset = mapOffset(0, y);
    for (int32_t x = 0; x < map_view.map_width; x++, offset++) {
      // Most tiles are none of these: eight at a time are passed with one test of their
      // terrain and bit-field words read whole.
      if (x + 8 <= map_view.map_width) {
        uint64_t terrain8[2];
        uint64_t bits8;
        std::memcpy(terrain8, &map_terrain[offset], sizeof(terrain8));
        std::memcpy(&bits8, &map_bitfields[offset], sizeof(bits8));
        constexpr uint64_t TERRAIN4 = 0x0001000100010001ull * (TERRAIN_PARK | TERRAIN_RUBBLE);
        constexpr uint64_t BITS8 = 0x0101010101010101ull * MAP_BIT_PLAZA_OR_CRACK;
        if (!((terrain8[0] | terrain8[1]) & TERRAIN4) && !(bits8 & BITS8)) {
          x += 7;
          offset += 7;
          continue;
        }
      }
      uint16_t terrain = map_terrain[offset];
      if (!((map_bitfields[offset] & MAP_BIT_PLAZA_OR_CRACK) | (terrain & (TERRAIN_PARK | TERRAIN_RUBBLE))))
        continue;
      if (map_bitfields[offset] & MAP_BIT_PLAZA_OR_CRACK) {
        if (terrain & TERRAIN_ROAD)
          desPushModel(BUILDING_COUNT + offset, x, y, 1, BUILDING_PLAZA);
        else if (terrain & TERRAIN_ROCK)
          desPushModel(BUILDING_COUNT + offset, x, y, 1, BUILDING_HOUSE_0); // an earthquake crack
        else
          map_bitfields[offset] &= static_cast<uint8_t>(~MAP_BIT_PLAZA_OR_CRACK);
      } else if (terrain & TERRAIN_PARK) {
        desPushModel(BUILDING_COUNT + offset, x, y, 1, BUILDING_PARK);
      } else if (terrain & TERRAIN_RUBBLE) {
        desPush(desSource(BUILDING_COUNT + offset, x, y, 1, -2, 1, 1, 2));
      }
    }
  }
  desRebuild();
}
