// map_terrain_image.cpp: the terrain set routines and image refreshers: grass blocks, shrubs,
// trees, meadows, rubble, shore, cracks, rock blocks, walls, roads, aqueducts, cliffs and ramps,
// plazas and parks, and the refresh after a rotation of the view.
#include "map/map_terrain.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx_image.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/sim.h"

// Chooses the picture of map tiles from their terrain bits, their neighbours and their stored
// random byte, and writes it into the shared map arrays. Water, crack, wall, road, aqueduct and
// cliff tiles go through shared working state: the tile is made current, a neighbour mask is
// built, a pattern table is matched, and the result is read from the pattern_ globals before the
// next match overwrites it. The set routines for trees, cracks, meadow, water, walls and roads
// change one tile's bits and then repick the pictures around it. The refreshers repeat the choice
// over a clipped rectangle or the whole map; those that lay blocks use image 0 as the mark for a
// tile not yet chosen. mapRefreshAll runs the refreshers in an order that matters, since some read
// bits or overwrite pictures that others leave.
int32_t aqueduct_plan_links = 0;

namespace {

// Image groups of the terrain.
constexpr int GROUP_SHRUB = 2;
constexpr int GROUP_TREE = 4;
constexpr int GROUP_WATER = 5;
constexpr int GROUP_CRACK = 6;
constexpr int GROUP_GRASS_ALT = 7;
constexpr int GROUP_ROCK_HIGH = 8; // rocks near elevation
constexpr int GROUP_CLIFF = 9;
constexpr int GROUP_GRASS = 10;
constexpr int GROUP_AQUEDUCT = 19;
constexpr int GROUP_WALL = 24;
constexpr int GROUP_PLAZA = 58;
constexpr int GROUP_PARK = 59;
constexpr int GROUP_ROAD = 112;
constexpr int GROUP_RUBBLE = 114;
constexpr int GROUP_MEADOW = 138;
constexpr int GROUP_QUAY = 207; // shore pieces beside buildings
constexpr int GROUP_RAMP = 216;
constexpr int GROUP_ROCK = 239;

constexpr int32_t ROAD_PLAIN_OFFSET = 49;   // the plain roads follow the paved ones in group 112
constexpr int32_t AQUEDUCT_EMPTY_OFFSET = 15; // each aqueduct picture has an empty form 15 later
// Pattern offset that stands for no cliff at all: mapUpdateElevationImages then clears the
// elevation bit and gives the tile a ground picture.
constexpr int32_t ELEVATION_NO_CLIFF = 44;

int32_t group(int g) { return image_groups[g]; }

// A rectangle of map tiles, corners sorted and clipped to the playable block; empty when it
// misses the block.
struct tile_rect {
  int32_t x0, y0, x1, y1;
  bool empty() const { return x0 > x1 || y0 > y1; }
};

// The corners may come in any order and lie off the map: x from 5 to -2 becomes 0 to 5. A
// rectangle wholly outside ends with its low bound above its high one, so the loops over it do not
// run.
tile_rect clipRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  tile_rect r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  r.x0 = std::max(r.x0, 0);
  r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, map_view.map_width - 1);
  r.y1 = std::min(r.y1, map_view.map_height - 1);
  return r;
}

tile_rect wholeMap() { return {0, 0, map_view.map_width - 1, map_view.map_height - 1}; }

// Goes row by row from the north-west corner. The callback may change tiles still to come, and the
// block-laying passes rely on that: a tile covered by an earlier block is seen as taken when its
// turn comes.
template <typename F> void forTiles(const tile_rect& r, F&& f) {
  for (int32_t y = r.y0; y <= r.y1; y++)
    for (int32_t x = r.x0; x <= r.x1; x++)
      f(x, y, mapOffset(x, y));
}

// forTiles over the tiles whose terrain has any of the bits only, in the same order: four
// tiles without them are passed with one test of their terrain words read whole.
template <typename F> void forTilesWith(const tile_rect& r, uint16_t bits, F&& f) {
  // Copies the 16-bit mask into each of four 16-bit lanes, so 0x0040 becomes 0x0040004000400040.
  // The lanes are all alike, so byte order does not matter to the test.
  const uint64_t bits4 = 0x0001000100010001ull * bits;
  for (int32_t y = r.y0; y <= r.y1; y++)
    for (int32_t x = r.x0; x <= r.x1; x++) {
      const int32_t g = mapOffset(x, y);
      // Four words are read only while all four lie in this row of the rectangle; the last one to
      // three tiles are tested singly.
      if (x + 3 <= r.x1) {
        uint64_t terrain4;
        std::memcpy(&terrain4, &map_terrain[g], sizeof(terrain4));
        if (!(terrain4 & bits4)) {
          // Three here and one from the loop's own step make the four tiles passed.
          x += 3;
          continue;
        }
      }
      if (map_terrain[g] & bits)
        f(x, y, g);
    }
}

// Makes the tile the working tile of the mask routines.
void setCurrent(int32_t x, int32_t y, int32_t g) {
  map_current_offset = g;
  map_current_x = x;
  map_current_y = y;
}

// Gives a single tile its image: no size code, drawn from itself.
void setTileImage(int32_t g, int32_t image) {
  map_image_id[g] = static_cast<int16_t>(image);
  // A tile that was part of a larger block still carries that block's size code; it must go, or
  // the single picture would be taken for a block.
  map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_SIZE_MASK);
  // Only the draw bit is added; the position bits in map_edge stay as they were.
  map_edge[g] |= EDGE_DRAW_TILE;
}

int32_t randomOf(int32_t g) { return map_random[g]; }

constexpr uint16_t CLIFF_OR_RAMP = TERRAIN_ELEVATION | TERRAIN_ACCESS_RAMP;

// ---- one tile of each kind ----

void pickShrub(int32_t g) { setTileImage(g, group(GROUP_SHRUB) + (randomOf(g) & 7)); }

// The deeper a tile lies among trees, the later the set of eight pictures it uses. With random
// byte 45 and trees for two rings around but not three, the picture is 5 + 16 = 21 past the
// group's first.
void pickTree(int32_t x, int32_t y, int32_t g) {
  int32_t ring = 0;
  // The widest ring is tested first, because a tile with three full rings would also pass the
  // tests for two and one.
  if (mapRingAllTrees(x, y, 3))
    ring = 24;
  else if (mapRingAllTrees(x, y, 2))
    ring = 16;
  else if (mapRingAllTrees(x, y, 1))
    ring = 8;
  setTileImage(g, group(GROUP_TREE) + (randomOf(g) & 7) + ring);
  map_aqueduct[g] = 0;
}

// Works like pickTree with four pictures to a set and at most two rings: random byte 7 with one
// full ring gives 3 + 4 = 7.
void pickMeadow(int32_t x, int32_t y, int32_t g) {
  int32_t ring = 0;
  if (mapRingAllMeadow(x, y, 2))
    ring = 8;
  else if (mapRingAllMeadow(x, y, 1))
    ring = 4;
  setTileImage(g, group(GROUP_MEADOW) + (randomOf(g) & 3) + ring);
  map_aqueduct[g] = 0;
}

void pickRubble(int32_t g) {
  setTileImage(g, group(GROUP_RUBBLE) + (randomOf(g) & 7));
  map_aqueduct[g] = 0;
}

// The quay pieces that replace shore pieces beside buildings, by shore offset.
int32_t quayPiece(int32_t offset) {
  // Each row is a shore offset and the quay offset that replaces it; shore offset 16, for
  // instance, turns into quay piece 9.
  static const int8_t quay_by_offset[][2] = {{8, 10},  {12, 11}, {16, 9},  {20, 8},  {24, 18}, {28, 16},
                                             {32, 19}, {36, 17}, {50, 12}, {51, 14}, {52, 13}, {53, 15}};
  for (const auto& row : quay_by_offset)
    if (row[0] == offset)
      return row[1];
  // -1 tells pickWater to keep the shore piece. Zero would not do, as it is a valid offset in the
  // group.
  return -1;
}

// The mask of water neighbours is inverted before the match, so the shore table is matched on the
// sides that are not water. When no pattern fits, the tile keeps the picture it has.
void pickWater(int32_t x, int32_t y, int32_t g) {
  setCurrent(x, y, g);
  mapNeighbourMask(TERRAIN_WATER);
  mapInvertNeighbourMask();
  if (!mapMatchPattern(pattern_shore, PATTERN_SHORE_COUNT))
    return;
  // The lookup takes the pattern's offset without the variant, because the table holds the plain
  // offsets. Quay pieces therefore have no variants: shore offset 8 near a building gives the quay
  // group plus 10.
  int32_t quay = quayPiece(pattern_image_offset);
  if (quay >= 0 && mapHasFlagWithin(x, y, 1, 2, TERRAIN_BUILDING))
    setTileImage(g, group(GROUP_QUAY) + quay);
  else
    setTileImage(g, group(GROUP_WATER) + pattern_image_offset + pattern_variant);
}

// A crack that fits no pattern takes the first picture of the group, so each tile passed here gets
// a crack picture.
void pickCrack(int32_t x, int32_t y, int32_t g) {
  setCurrent(x, y, g);
  mapCrackNeighbourMask();
  mapNormalizeNeighbourMask();
  if (mapMatchPattern(pattern_crack, PATTERN_CRACK_COUNT))
    setTileImage(g, group(GROUP_CRACK) + pattern_image_offset + pattern_variant);
  else
    setTileImage(g, group(GROUP_CRACK));
}

// Chooses in two steps: first as a plain wall from its wall neighbours, then again if a gatehouse
// stands beside it. The second choice overwrites the first; if neither the end patterns nor
// mapWallEndImage find a piece, the first one stays.
void pickWall(int32_t x, int32_t y, int32_t g) {
  setCurrent(x, y, g);
  mapNeighbourMask(TERRAIN_WALL);
  mapInvertNeighbourMask();
  if (mapMatchPattern(pattern_wall, PATTERN_WALL_COUNT))
    setTileImage(g, group(GROUP_WALL) + pattern_image_offset + pattern_variant);
  if (!mapGatehouseNeighbourMask())
    return;
  // The mask now holds only gatehouse neighbours; the wall neighbours are added so that the end
  // patterns see both.
  mapAddWallNeighbours();
  if (mapMatchPattern(pattern_wall_end, PATTERN_WALL_END_COUNT))
    setTileImage(g, group(GROUP_WALL) + pattern_image_offset + pattern_variant);
  else
    mapWallEndImage(1);
}

void pickRoad(int32_t x, int32_t y, int32_t g) {
  // A road tile that also carries water or a building keeps the picture it was given elsewhere.
  // The test also lets this function be passed any tile, as the refreshers do.
  if ((map_terrain[g] & TERRAIN_ROAD) && !(map_terrain[g] & (TERRAIN_WATER | TERRAIN_BUILDING))) {
    setCurrent(x, y, g);
    mapRoadImage();
  }
}

// The aqueduct picture of the tile: the shape from its neighbours, the crossing form on a road.
// Returns the offset in group 19 and leaves the shape in pattern_shape.
int32_t aqueductOffset(int32_t x, int32_t y, int32_t g, int with_variant) {
  // Besides returning the offset, this has side effects: it changes the working tile and the
  // pattern globals, and clears the plaza bit on a road tile.
  setCurrent(x, y, g);
  mapAqueductNeighbourMask();
  mapMatchPattern(pattern_aqueduct, PATTERN_AQUEDUCT_COUNT);
  int32_t offset = pattern_image_offset;
  if (map_terrain[g] & TERRAIN_ROAD) {
    // An aqueduct over a plaza turns it back into plain road; with the bit left on, mapRoadImage
    // would skip the tile and the plaza refresher would paint over the crossing.
    map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_PLAZA_OR_CRACK);
    if (pattern_shape == 0) {
      // A lone piece crosses the road. The pictures are drawn as seen on screen, so the one
      // that runs across a north-south road changes with the view's quarter turn.
      int across_north_south = (map_terrain[g - MAP_GRID_SIZE] & TERRAIN_ROAD) != 0;
      if (map_view.map_rotation == 2 || map_view.map_rotation == 6)
        across_north_south = !across_north_south;
      offset = across_north_south ? 3 : 2;
    }
    // Moves the offset to the crossing pictures for the road's surface. A lone piece across a
    // north-south road in an unturned view has offset 3, which becomes 1 on a paved road and 9 on
    // a plain one.
    offset += mapRoadIsPaved(g) ? -2 : 6;
  }
  return offset + (with_variant ? pattern_variant : 0);
}

int imageIsEmptyAqueduct(int32_t g) {
  int32_t k = map_image_id[g] - group(GROUP_AQUEDUCT);
  // Offsets 0 to 14 in the group are the full forms and 15 to 29 the empty ones; pictures outside
  // the group count as not empty.
  return k >= AQUEDUCT_EMPTY_OFFSET && k < 2 * AQUEDUCT_EMPTY_OFFSET;
}

void setAqueductImage(int32_t x, int32_t y, int32_t g, int empty, int with_variant) {
  // This call must come first: it leaves in pattern_shape the shape that is stored in map_aqueduct
  // below.
  int32_t offset = aqueductOffset(x, y, g, with_variant);
  setTileImage(g, group(GROUP_AQUEDUCT) + (empty ? AQUEDUCT_EMPTY_OFFSET : 0) + offset);
  map_aqueduct[g] = static_cast<uint8_t>(pattern_shape);
}

int aqueductTakesImage(int32_t g) {
  // A value above 15 in map_aqueduct marks a tile whose picture is not to be repicked here.
  return (map_terrain[g] & TERRAIN_AQUADUCT) && map_aqueduct[g] <= 15 && !(map_terrain[g] & TERRAIN_BUILDING);
}

// The images of every kind over a small rectangle, after one tile's terrain changed.
void repickAround(int32_t x, int32_t y) {
  mapUpdateWaterImages(x - 1, y - 1, x + 1, y + 1);
  mapUpdateCrackImages(x - 1, y - 1, x + 1, y + 1);
  mapUpdateGrassImages(x - 1, y - 1, x + 1, y + 1);
  mapUpdateTreeImages(x - 1, y - 1, x + 1, y + 1);
  mapUpdateShrubImages(x - 1, y - 1, x + 1, y + 1);
  // Must follow the grass: a clear meadow tile passes the grass refresher's test too and has just
  // been given a grass picture, which this call replaces.
  mapUpdateMeadowImages(x - 1, y - 1, x + 1, y + 1);
  mapUpdateRubbleImages(x - 1, y - 1, x + 1, y + 1);
  mapUpdateRoadImagesAround(x, y, 3);
  mapUpdateWallImagesAround(x, y, 3);
  // Goes through mapAqueductImage rather than the rectangle refresher, so full pieces stay full,
  // empty ones stay empty, and aqueduct_plan_links is left alone.
  forTiles(clipRect(x - 1, y - 1, x + 1, y + 1), [](int32_t tx, int32_t ty, int32_t g) {
    if (aqueductTakesImage(g))
      mapAqueductImage(tx, ty, 0);
  });
}

void setBit(int32_t g, uint16_t bit, int32_t set) {
  // Only 1 sets the bit; any other value clears it.
  if (set == 1)
    map_terrain[g] |= bit;
  else
    map_terrain[g] &= static_cast<uint16_t>(~bit);
}

} // namespace

// ============================================================================
// Set routines
// ============================================================================

void mapSetTree(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  setBit(mapOffset(x, y), TERRAIN_TREE, set);
  repickAround(x, y);
}

// A crack is a rock tile with MAP_BIT_PLAZA_OR_CRACK. The same bit on a road tile means a plaza,
// so the terrain and the bit have to be changed together and before the repick.
void mapSetCrack(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  int32_t g = mapOffset(x, y);
  setBit(g, TERRAIN_ROCK, set);
  if (set == 1)
    map_bitfields[g] |= MAP_BIT_PLAZA_OR_CRACK;
  else
    map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_PLAZA_OR_CRACK);
  repickAround(x, y);
}

void mapSetMeadow(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  setBit(mapOffset(x, y), TERRAIN_MEADOW, set);
  repickAround(x, y);
}

void mapSetWater(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  setBit(mapOffset(x, y), TERRAIN_WATER, set);
  repickAround(x, y);
}

void mapSetWall(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  int32_t g = mapOffset(x, y);
  if (set == 1) {
    // Counts the tile only if it had no wall, so building over the same tile again adds nothing.
    if (!(map_terrain[g] & TERRAIN_WALL))
      construction_tiles++;
    // Assigned, not or-ed: the wall replaces whatever terrain the tile had, and removing the wall
    // later does not bring it back.
    map_terrain[g] = TERRAIN_WALL;
    map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_PLANNED);
  } else {
    map_terrain[g] &= static_cast<uint16_t>(~TERRAIN_WALL);
  }
  repickAround(x, y);
}

void mapSetRoad(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  int32_t g = mapOffset(x, y);
  if (set == 1) {
    if (!(map_terrain[g] & TERRAIN_ROAD))
      construction_tiles++;
    // Or-ed in, unlike the wall, so that an aqueduct on the tile survives and the two form a
    // crossing.
    map_terrain[g] |= TERRAIN_ROAD;
    map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_PLANNED);
  } else {
    map_terrain[g] &= static_cast<uint16_t>(~TERRAIN_ROAD);
  }
  repickAround(x, y);
}

// A shrub's picture depends on its own random byte alone, so the neighbours need no repick.
// Clearing removes only the bit and leaves the picture for a later refresh.
void mapSetShrub(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  int32_t g = mapOffset(x, y);
  setBit(g, TERRAIN_SHRUB, set);
  if (set == 1)
    pickShrub(g);
}

// Changes the picture only; the rubble bit is the caller's business.
void mapSetRubbleImage(int32_t x, int32_t y) {
  if (mapInside(x, y))
    pickRubble(mapOffset(x, y));
}

// Sets no picture; mapAqueductImage or mapUpdateAqueductImages has to follow for the piece to
// show.
void mapSetAqueduct(int32_t x, int32_t y) {
  if (!mapInside(x, y))
    return;
  int32_t g = mapOffset(x, y);
  map_terrain[g] |= TERRAIN_AQUADUCT;
  map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_PLANNED);
  construction_tiles++;
}

void mapAqueductImage(int32_t x, int32_t y, int32_t force_empty) {
  if (!mapInside(x, y))
    return;
  int32_t g = mapOffset(x, y);
  if (!aqueductTakesImage(g))
    return;
  // The old picture is the record of whether the piece is empty, so it is read before
  // setAqueductImage replaces it. A new shape thus keeps the piece's water state unless
  // force_empty is 1.
  setAqueductImage(x, y, g, force_empty == 1 || imageIsEmptyAqueduct(g), 1);
}

int mapRoadIsPaved(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t d = map_desirability[grid_offset];
  // Desirability 5 and up paves a road by itself, 1 to 4 only within reach of a fountain, and 0 or
  // less not at all.
  return d > 4 || (d > 0 && (map_terrain[grid_offset] & TERRAIN_FOUNTAIN_RANGE));
}

// Works on the current tile, so setCurrent must have run for it. A plaza is left alone, a crossing
// is drawn as an aqueduct, and the rest is matched against the paved or the plain road table.
void mapRoadImage() {
  int32_t g = map_current_offset;
  if (!mapOffsetValid(g))
    return;
  if (map_bitfields[g] & MAP_BIT_PLAZA_OR_CRACK)
    return; // a plaza keeps its own picture
  int32_t x = map_current_x, y = map_current_y;
  if (map_terrain[g] & TERRAIN_AQUADUCT) {
    // The variant is left out here, and the piece stays full or empty as its old picture shows.
    if (map_aqueduct[g] <= 15)
      setAqueductImage(x, y, g, imageIsEmptyAqueduct(g), 0);
    return;
  }
  mapNeighbourMask(TERRAIN_ROAD);
  // Gatehouses count as road neighbours, so a road leading up to one is drawn joined to it.
  mapAddGatehouseRoadNeighbours();
  if (mapRoadIsPaved(g)) {
    if (mapMatchPattern(pattern_paved_road, PATTERN_PAVED_ROAD_COUNT))
      setTileImage(g, group(GROUP_ROAD) + pattern_image_offset + pattern_variant);
  } else if (mapMatchPattern(pattern_road, PATTERN_ROAD_COUNT)) {
    // Plain roads sit 49 pictures on: pattern offset 5 with variant 1 gives 49 + 5 + 1 = 55 past
    // the group's first.
    setTileImage(g, group(GROUP_ROAD) + ROAD_PLAIN_OFFSET + pattern_image_offset + pattern_variant);
  }
}

// Finds the end piece for the current wall tile beside a gatehouse and returns its offset in the
// wall group, or 0 for none. With write 0 it only answers and leaves the picture alone.
int32_t mapWallEndImage(int32_t write) {
  int32_t north = mapNeighbourGatehouseId(-MAP_GRID_SIZE);
  int32_t east = mapNeighbourGatehouseId(1);
  int32_t south = mapNeighbourGatehouseId(MAP_GRID_SIZE);
  int32_t west = mapNeighbourGatehouseId(-1);
  // By view orientation: the two sides whose gatehouse shapes the end, and the end piece by
  // code 1..4 for a gatehouse on the first side only and on the second side only.
  struct end_rule {
    int32_t first_step, second_step;
    int8_t first[4], second[4];
  };
  static const end_rule rules[4] = {
      {-MAP_GRID_SIZE, -1, {29, 29, 31, 33}, {30, 30, 32, 33}},           // 0: north, west
      {-MAP_GRID_SIZE, 1, {32, 33, 30, 30}, {29, 29, 31, 33}},            // 2: north, east
      {MAP_GRID_SIZE, 1, {31, 33, 29, 29}, {32, 33, 30, 30}},             // 4: south, east
      {MAP_GRID_SIZE, -1, {30, 30, 32, 33}, {31, 33, 29, 29}},            // 6: south, west
  };
  // The rotation runs 0, 2, 4, 6, so half of it is the row. At rotation 2 a gatehouse on the east
  // only, with side code 3, takes the third entry of the second list: piece 31.
  const end_rule& rule = rules[(map_view.map_rotation / 2) & 3];
  auto idAt = [&](int32_t step) {
    return step == -MAP_GRID_SIZE ? north : step == MAP_GRID_SIZE ? south : step == 1 ? east : west;
  };
  int32_t first = idAt(rule.first_step), second = idAt(rule.second_step);
  // An end piece needs a gatehouse on exactly one of the two sides that count in this view; with
  // both or neither there is none. The other two sides are ignored.
  if ((first != 0) == (second != 0))
    return 0;
  int32_t code = first ? mapWallGatehouseSide(rule.first_step, first) : mapWallGatehouseSide(rule.second_step, second);
  if (code < 1 || code > 4)
    return 0;
  int32_t piece = first ? rule.first[code - 1] : rule.second[code - 1];
  if (write && mapOffsetValid(map_current_offset))
    setTileImage(map_current_offset, group(GROUP_WALL) + piece);
  return piece;
}

// ============================================================================
// Refreshers over a rectangle
// ============================================================================

void mapUpdateTreeImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  forTiles(clipRect(x0, y0, x1, y1), [](int32_t x, int32_t y, int32_t g) {
    // Cliffs, ramps and buildings keep their own pictures even where the tree bit is still set.
    if ((map_terrain[g] & TERRAIN_TREE) && !(map_terrain[g] & (CLIFF_OR_RAMP | TERRAIN_BUILDING)))
      pickTree(x, y, g);
  });
}

void mapUpdateShrubImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  forTiles(clipRect(x0, y0, x1, y1), [](int32_t, int32_t, int32_t g) {
    // Where a tile has both bits the tree wins, and the shrub picture is not used.
    if ((map_terrain[g] & TERRAIN_SHRUB) && !(map_terrain[g] & (CLIFF_OR_RAMP | TERRAIN_BUILDING | TERRAIN_TREE)))
      pickShrub(g);
  });
}

void mapUpdateMeadowImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // Only clear meadow shows the meadow picture: a tree, rock, water or wall on a meadow tile
  // keeps its own.
  forTiles(clipRect(x0, y0, x1, y1), [](int32_t x, int32_t y, int32_t g) {
    if ((map_terrain[g] & TERRAIN_MEADOW) && !(map_terrain[g] & TERRAIN_NOT_CLEAR))
      pickMeadow(x, y, g);
  });
}

void mapUpdateRubbleImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  constexpr uint16_t covered = CLIFF_OR_RAMP | TERRAIN_AQUADUCT | TERRAIN_ROAD | TERRAIN_PARK | TERRAIN_BUILDING;
  forTiles(clipRect(x0, y0, x1, y1), [](int32_t, int32_t, int32_t g) {
    if ((map_terrain[g] & TERRAIN_RUBBLE) && !(map_terrain[g] & covered))
      pickRubble(g);
  });
}

// The refreshers of water, cracks and cliffs start their table's variant counters afresh: a
// saved game does not hold the counters, so the pictures a refresh picks follow from the map
// alone and a loaded game draws as the game that was saved would have.
void mapUpdateWaterImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  mapResetPatternVariants(pattern_shore, PATTERN_SHORE_COUNT);
  forTiles(clipRect(x0, y0, x1, y1), [](int32_t x, int32_t y, int32_t g) {
    if ((map_terrain[g] & TERRAIN_WATER) && !(map_terrain[g] & TERRAIN_BUILDING))
      pickWater(x, y, g);
  });
}

void mapUpdateCrackImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  mapResetPatternVariants(pattern_crack, PATTERN_CRACK_COUNT);
  forTiles(clipRect(x0, y0, x1, y1), [](int32_t x, int32_t y, int32_t g) {
    // Takes just the rocks with the crack bit; mapUpdateRockImages takes the ones without it, so
    // the two do not overwrite each other.
    if ((map_terrain[g] & TERRAIN_ROCK) && (map_bitfields[g] & MAP_BIT_PLAZA_OR_CRACK))
      pickCrack(x, y, g);
  });
}

void mapUpdateGrassImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  tile_rect r = clipRect(x0, y0, x1, y1);
  auto clear = [](int32_t g) { return (map_terrain[g] & TERRAIN_NOT_CLEAR) == 0; };
  auto base = [](int32_t g) { return group((map_bitfields[g] & MAP_BIT_ALT_GRASS) ? GROUP_GRASS_ALT : GROUP_GRASS); };
  // Marks the clear tiles as not chosen. The two passes below fill only tiles still at 0, which
  // keeps a laid block from being broken up by its later tiles.
  forTiles(r, [&](int32_t, int32_t, int32_t g) {
    if (clear(g))
      setTileImage(g, 0);
  });
  // Tiles with a low random byte always stand alone.
  forTiles(r, [&](int32_t, int32_t, int32_t g) {
    // Runs before the blocks are laid, so these tiles are already taken by then. 16 of the 256
    // byte values qualify.
    if (clear(g) && map_image_id[g] == 0 && map_random[g] < 16)
      setTileImage(g, base(g) + (randomOf(g) & 7));
  });
  forTiles(r, [&](int32_t x, int32_t y, int32_t g) {
    if (!clear(g) || map_image_id[g] != 0)
      return;
    int32_t first = base(g), rnd = randomOf(g);
    // The largest block that fits is tried first. Past the base the group holds single tiles at 0
    // to 7, four 2x2 blocks from 8, two 3x3 blocks at 24 and 33, and the 4x4 block at 42; random
    // byte 5 picks the 3x3 at 33 or the 2x2 at 12.
    if (mapAreaIsFree(x, y, 4, 4, 0xffff, 1))
      mapAddImageBlock(0, x, y, 4, 4, first + 42, 0);
    else if (mapAreaIsFree(x, y, 3, 3, 0xffff, 1))
      mapAddImageBlock(0, x, y, 3, 3, first + 24 + 9 * (rnd & 1), 0);
    else if (mapAreaIsFree(x, y, 2, 2, 0xffff, 1))
      mapAddImageBlock(0, x, y, 2, 2, first + 8 + 4 * (rnd & 3), 0);
    else
      setTileImage(g, first + (rnd & 7));
  });
}

// Works in two passes: the ramps' pictures are zeroed, then each tile is settled as ramp, cliff or
// flat ground. It changes terrain as well as pictures, so the elevation and ramp bits are only up
// to date after it.
void mapUpdateElevationImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  mapResetPatternVariants(pattern_elevation, PATTERN_ELEVATION_COUNT);
  tile_rect r = clipRect(x0, y0, x1, y1);
  forTiles(r, [](int32_t, int32_t, int32_t g) {
    if (map_terrain[g] & TERRAIN_ACCESS_RAMP)
      map_image_id[g] = 0;
  });
  forTiles(r, [](int32_t x, int32_t y, int32_t g) {
    if ((map_terrain[g] & TERRAIN_ACCESS_RAMP) && map_image_id[g] == 0) {
      // 0 means the ramp fits, and ramp_orientation then holds the direction that picks its
      // picture. The 2x2 block gives its tiles a picture, so they are not fitted a second time.
      if (mapFitAccessRamp(x, y, 1) == 0) {
        mapAddBuilding(0, x, y, 2, 2, group(GROUP_RAMP) + ramp_orientation, TERRAIN_ACCESS_RAMP);
        return;
      }
      // A tile that no ramp fits loses the ramp bit. At height 0 it becomes grass; on higher
      // ground it falls through and may become a cliff.
      map_terrain[g] &= static_cast<uint16_t>(~TERRAIN_ACCESS_RAMP);
      if (map_elevation[g] == 0) {
        setTileImage(g, group(GROUP_GRASS) + (randomOf(g) & 7));
        return;
      }
    }
    if (map_elevation[g] == 0 || (map_terrain[g] & TERRAIN_ACCESS_RAMP))
      return;
    setCurrent(x, y, g);
    // The neighbours are compared with this tile's own height, so the same patterns serve every
    // level.
    mapElevationNeighbourMask(map_elevation[g]);
    if (!mapMatchPattern(pattern_elevation, PATTERN_ELEVATION_COUNT))
      return;
    int has_building = (map_terrain[g] & TERRAIN_BUILDING) != 0;
    if (pattern_image_offset != ELEVATION_NO_CLIFF) {
      if (has_building)
        return; // a cliff never paints over a building's tiles
      map_terrain[g] |= TERRAIN_ELEVATION;
      setTileImage(g, group(GROUP_CLIFF) + pattern_image_offset + pattern_variant);
      return;
    }
    // The tile is raised but has no edge to show, so it counts as ordinary ground that the other
    // refreshers may paint.
    map_terrain[g] &= static_cast<uint16_t>(~TERRAIN_ELEVATION);
    if (has_building)
      return;
    // Assigned whole, which also resets the position bits: the tile no longer belongs to a block.
    map_edge[g] = EDGE_DRAW_TILE;
    uint16_t t = map_terrain[g];
    int32_t rnd = randomOf(g);
    // The first matching kind wins, in this order. The road bit is already set when mapSetRoad is
    // called, so that adds nothing to construction_tiles and just repicks the tile and its
    // surroundings.
    if (t & TERRAIN_SHRUB)
      setTileImage(g, group(GROUP_SHRUB) + (rnd & 7));
    else if (t & TERRAIN_TREE)
      setTileImage(g, group(GROUP_TREE) + (rnd & 7));
    else if (t & TERRAIN_ROAD)
      mapSetRoad(x, y, 1);
    else if (t & TERRAIN_AQUADUCT)
      mapAqueductImage(x, y, 0);
    else if (t & TERRAIN_MEADOW)
      setTileImage(g, group(GROUP_MEADOW) + (rnd & 3));
    else
      setTileImage(g, group(GROUP_GRASS) + (rnd & 7));
  });
}

void mapUpdateAqueductImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t force_empty) {
  // Grown by one tile each way, because a changed piece also changes the shape of its neighbours.
  // The corners are sorted first; with swapped corners the growth would shrink the rectangle
  // instead.
  tile_rect r = clipRect(std::min(x0, x1) - 1, std::min(y0, y1) - 1, std::max(x0, x1) + 1, std::max(y0, y1) + 1);
  forTiles(r, [force_empty](int32_t x, int32_t y, int32_t g) {
    if (!aqueductTakesImage(g))
      return;
    // A picture below the aqueduct group means the tile has no aqueduct picture yet; such a new
    // piece starts empty.
    int empty = force_empty == 1 || imageIsEmptyAqueduct(g) || map_image_id[g] < group(GROUP_AQUEDUCT);
    setAqueductImage(x, y, g, empty, 1);
  });
  aqueduct_plan_links = 0;
}

void mapUpdatePlazaImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t reset) {
  auto plaza = [](int32_t g) { return (map_terrain[g] & TERRAIN_ROAD) && (map_bitfields[g] & MAP_BIT_PLAZA_OR_CRACK); };
  if (reset) {
    // The reset covers the whole map, but only the given rectangle is picked again, so a caller
    // that resets should pass a rectangle holding all the plazas. Without reset only plazas at
    // image 0 get a picture.
    forTiles(wholeMap(), [&](int32_t, int32_t, int32_t g) {
      if (plaza(g))
        setTileImage(g, 0);
    });
  }
  forTiles(clipRect(x0, y0, x1, y1), [&](int32_t x, int32_t y, int32_t g) {
    if (!plaza(g) || map_image_id[g] != 0)
      return;
    if (mapIsPlazaBlock(g)) {
      mapAddBuilding(0, x, y, 2, 2, group(GROUP_PLAZA) + 6 + (randomOf(g) & 1), TERRAIN_ROAD);
      return;
    }
    // Single plaza tiles form a fixed pattern by position: (3, 5) has two odd coordinates and
    // takes picture 1, (3, 4) has one and takes 2, (2, 4) has none and takes 0.
    int32_t odd = (x & 1) + (y & 1);
    setTileImage(g, group(GROUP_PLAZA) + (odd == 2 ? 1 : odd == 1 ? 2 : 0));
  });
}

void mapUpdateWallImagesAround(int32_t x, int32_t y, int32_t side) {
  // The square starts one tile before x and y: side 3 at (10, 10) covers 9 to 11 both ways, the
  // tile and its neighbours.
  forTiles(clipRect(x - 1, y - 1, x + side - 2, y + side - 2), [](int32_t tx, int32_t ty, int32_t g) {
    if ((map_terrain[g] & TERRAIN_WALL) && !(map_terrain[g] & TERRAIN_BUILDING))
      pickWall(tx, ty, g);
  });
}

void mapUpdateRoadImagesAround(int32_t x, int32_t y, int32_t side) {
  forTiles(clipRect(x - 1, y - 1, x + side - 2, y + side - 2), pickRoad);
}

// ============================================================================
// Refreshers over the whole map
// ============================================================================

void mapUpdateRockImages() {
  auto loose_rock = [](int32_t g) {
    return (map_terrain[g] & TERRAIN_ROCK) && !(map_bitfields[g] & MAP_BIT_PLAZA_OR_CRACK) &&
           !(map_terrain[g] & CLIFF_OR_RAMP);
  };
  // All loose rock is zeroed before any block is laid, so blocks form afresh and the next pass can
  // tell taken tiles from open ones.
  forTiles(wholeMap(), [&](int32_t, int32_t, int32_t g) {
    if (loose_rock(g))
      map_image_id[g] = 0;
  });
  forTiles(wholeMap(), [&](int32_t x, int32_t y, int32_t g) {
    if (!loose_rock(g) || map_image_id[g] != 0)
      return;
    int32_t rnd = randomOf(g);
    // The group is chosen for the whole block: elevation within four tiles of its footprint
    // selects the rocks for high ground. In either group single rocks start at 0, 2x2 blocks at 8
    // and 3x3 blocks at 12.
    auto base = [x, y](int32_t size) {
      return group(mapHasFlagWithin(x, y, size, 4, TERRAIN_ELEVATION) ? GROUP_ROCK_HIGH : GROUP_ROCK);
    };
    if (mapAreaHasExactFlags(x, y, 3, 3, TERRAIN_ROCK, 1))
      mapAddBuilding(0, x, y, 3, 3, base(3) + 12 + (rnd & 1), TERRAIN_ROCK);
    else if (mapAreaHasExactFlags(x, y, 2, 2, TERRAIN_ROCK, 1))
      mapAddBuilding(0, x, y, 2, 2, base(2) + 8 + (rnd & 3), TERRAIN_ROCK);
    else
      setTileImage(g, base(1) + (rnd & 7));
  });
}

void mapUpdateParkImages() {
  auto park = [](int32_t g) { return (map_terrain[g] & TERRAIN_PARK) && !(map_terrain[g] & CLIFF_OR_RAMP); };
  forTilesWith(wholeMap(), TERRAIN_PARK, [&](int32_t, int32_t, int32_t g) {
    if (park(g))
      map_image_id[g] = 0;
  });
  forTilesWith(wholeMap(), TERRAIN_PARK, [&](int32_t x, int32_t y, int32_t g) {
    if (!park(g) || map_image_id[g] != 0)
      return;
    if (mapAreaHasExactFlags(x, y, 2, 2, TERRAIN_PARK, 1)) {
      int32_t r = randomOf(g) & 3;
      // Random values 0 and 1 share picture 6, 2 gives 5 and 3 gives 4, so picture 6 comes from
      // half the values.
      mapAddBuilding(0, x, y, 2, 2, group(GROUP_PARK) + (r <= 1 ? 6 : r == 2 ? 5 : 4), TERRAIN_PARK);
      return;
    }
    // Single park tiles use pictures 0 to 3 by position: x 3, y 5 gives 2 + 1 = 3.
    setTileImage(g, group(GROUP_PARK) + 2 * (y & 1) + (x & 1));
  });
}

void mapUpdateWallImages() {
  forTiles(wholeMap(), [](int32_t x, int32_t y, int32_t g) {
    if ((map_terrain[g] & TERRAIN_WALL) && !(map_terrain[g] & TERRAIN_BUILDING))
      pickWall(x, y, g);
  });
}

// Skipping tiles without road changes nothing, since pickRoad would ignore them anyway.
void mapUpdateRoadImages() { forTilesWith(wholeMap(), TERRAIN_ROAD, pickRoad); }

// The reverse of mapUpdateParkImages: it restores the park bit from the picture. The range 0 to 6
// is exactly what that routine draws, so a new park picture would have to widen it here as well.
void mapSetParksFromImages() {
  int32_t first = group(GROUP_PARK);
  if (first <= 0)
    return; // no image index is loaded (image 0 is none): no tile can show a park
  forTiles(wholeMap(), [first](int32_t, int32_t, int32_t g) {
    int32_t k = map_image_id[g] - first;
    if (k < 0 || k > 6)
      return;
    map_terrain[g] |= TERRAIN_PARK;
    map_aqueduct[g] = 0;
    map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_PLAZA_OR_CRACK);
  });
}

void mapRefreshAll() {
  tile_rect r = wholeMap();
  mapPlaceEntryExitFlags(1);
  undo_valid = 0;
  mapUpdateDrawTiles();
  // Comes before rock, park and rubble, whose tests read the elevation and ramp bits this call
  // sets and clears.
  mapUpdateElevationImages(0, 0, r.x1 - 1, r.y1 - 1);
  mapUpdateWaterImages(r.x0, r.y0, r.x1, r.y1);
  mapUpdateCrackImages(r.x0, r.y0, r.x1, r.y1);
  mapUpdateRockImages();
  mapUpdateParkImages();
  mapPlaceEntryExitFlags(0);
  // Grass goes before meadow, because it also paints clear meadow tiles and the meadow refresher
  // then paints over them.
  mapUpdateGrassImages(r.x0, r.y0, r.x1, r.y1);
  mapUpdateMeadowImages(r.x0, r.y0, r.x1, r.y1);
  mapUpdateRubbleImages(r.x0, r.y0, r.x1, r.y1);
  mapUpdateRoadImages();
  // The road refresher passes plazas by, so their pictures come from here; the reset makes every
  // 2x2 plaza block form anew.
  mapUpdatePlazaImages(r.x0, r.y0, r.x1, r.y1, 1);
  mapUpdateWallImages();
  // Follows the roads, which drew the crossings without a variant; this draws them again with one.
  // Force 0 lets each piece that already has an aqueduct picture keep its full or empty form.
  mapUpdateAqueductImages(r.x0, r.y0, r.x1, r.y1, 0);
  bldUpdateOrientedImages();
  mapRotateBridges();
  routeBuildWallGrid();
  static const sim_step figure_steps[] = {
      {"figSentriesRecheckWalls", figSentriesRecheckWalls},
      {"figHorsePlace(each race horse, for the new orientation)", simStepPending},
  };
  simRunSteps(figure_steps);
}

// Lowers tiles that stand more than one level above a neighbour to the north, east, south or west.
// It is a single pass in place, so later tiles are compared with heights already lowered.
void mapSmoothElevation() {
  static const int orthogonal[4] = {0, 2, 4, 6};
  forTiles(wholeMap(), [](int32_t x, int32_t y, int32_t g) {
    for (int d : orthogonal) {
      // Directions 0, 2, 4 and 6 are north, east, south and west. These coordinates serve only the
      // bounds check and must name the same tile as direction_offsets.
      int32_t nx = x + (d == 2) - (d == 6), ny = y + (d == 4) - (d == 0);
      if (!mapInside(nx, ny))
        continue; // the outside is no neighbour to smooth against
      // A tile drops one level at most in a call: 3 beside 1 becomes 2, and 4 beside 0 becomes 3.
      if (map_elevation[g] > map_elevation[g + direction_offsets[d]] + 1) {
        map_elevation[g]--;
        return;
      }
    }
  });
}
