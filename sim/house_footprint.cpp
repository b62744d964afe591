// house_footprint.cpp: house footprints that follow the level: merging four 1x1 houses, finding
// room to grow, taking over the houses in the way, growing, splitting and shrinking, and vacant
// plots.
#include "sim/house.h"

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/undo.h"
#include "sim/city.h"

const int16_t house_growth_offsets[HOUSE_GROWTH_TILES] = {0,   1,   162, 163, 2,   164, 326, 325,
                                                          324, 3,   165, 327, 489, 488, 487, 486};
const house_anchor house_merge_anchors[4] = {{0, 0, 0}, {-163, -1, -1}, {-1, -1, 0}, {-162, 0, -1}};

int32_t house_expand_x;
int32_t house_expand_y;
int32_t house_absorbed_goods[HOUSE_GOODS];

constexpr int32_t HOUSE_TYPE_LEVEL_9 = BUILDING_HOUSE_0 + 9;
constexpr uint8_t MERGE_RANDOM_LIMIT = 5; // tiles whose low three random bits are 5..7 never merge

// Map tile i of the growth table from the corner (cx, cy).
static int32_t houseGrowthX(int32_t cx, int32_t i) { return cx + house_growth_offsets[i] % MAP_GRID_SIZE; }
static int32_t houseGrowthY(int32_t cy, int32_t i) { return cy + house_growth_offsets[i] / MAP_GRID_SIZE; }

int32_t houseRecordsFree(int32_t n) {
  int32_t found = 0;
  for (int32_t id = 1; id < BUILDING_COUNT && found < n; id++)
    if (buildings[id].alive == BUILDING_STATE_UNUSED && !undoHoldsBuilding(id))
      found++;
  return found >= n;
}

// Writes the house's footprint at its tile with the image of its level.
static void houseWriteFootprint(int32_t id) {
  building& b = buildings[id];
  int32_t image = houseImage(b.sub_type, b.grid_offset, b.house_is_merged);
  mapAddBuilding(id, b.x, b.y, b.size, b.size, image, TERRAIN_BUILDING);
}

// Moves the house to the chosen corner with the new size, image and the absorbed people and goods.
static void houseMoveTo(int32_t id, int32_t size, int32_t people, int32_t image) {
  building& b = buildings[id];
  b.size = static_cast<uint8_t>(size);
  b.house_size = static_cast<uint8_t>(size);
  b.pop = static_cast<int16_t>(b.pop + people);
  for (int32_t g = 0; g < HOUSE_GOODS; g++)
    b.inventory[g] = static_cast<int16_t>(b.inventory[g] + house_absorbed_goods[g]);
  mapRemoveBuilding(id, b.x, b.y);
  b.x = static_cast<uint8_t>(house_expand_x);
  b.y = static_cast<uint8_t>(house_expand_y);
  b.grid_offset = static_cast<int16_t>(mapOffset(b.x, b.y));
  mapAddBuilding(id, b.x, b.y, size, size, image, TERRAIN_BUILDING);
}

// ============================================================================
// Merging
// ============================================================================

int32_t houseTryMerge(int32_t id) {
  building& b = buildings[id];
  if (b.house_is_merged || !mapOffsetValid(b.grid_offset) || (map_random[b.grid_offset] & 7) >= MERGE_RANDOM_LIMIT)
    return 0;
  for (int32_t i = 0; i < 4; i++) {
    int32_t x = houseGrowthX(b.x, i), y = houseGrowthY(b.y, i);
    if (!mapInside(x, y))
      return 0;
    int32_t other = map_building_id[mapOffset(x, y)];
    if (other == id)
      continue;
    if (!bldIdValid(other))
      return 0;
    const building& o = buildings[other];
    if (o.alive != BUILDING_STATE_IN_USE || o.house_size == 0 || o.sub_type != b.sub_type || o.house_is_merged)
      return 0;
  }
  house_expand_x = b.x;
  house_expand_y = b.y;
  houseMergeFinish(id, houseAbsorbArea(id, 4));
  return 1;
}

void houseMergeFinish(int32_t id, int32_t people) {
  building& b = buildings[id];
  b.house_is_merged = 1;
  houseMoveTo(id, 2, people, houseImage(b.sub_type, b.grid_offset, 1));
}

// ============================================================================
// Growing
// ============================================================================

// Pass 1: the tile belongs to the house or to a smaller house in use; pass 2 also clear land;
// pass 3 also parks.
static int houseTileQualifies(const building& grower, int32_t id, int32_t x, int32_t y, int32_t pass) {
  if (!mapInside(x, y))
    return 0;
  int32_t offset = mapOffset(x, y);
  uint16_t terrain = map_terrain[offset];
  if (terrain & TERRAIN_BUILDING) {
    int32_t other = map_building_id[offset];
    if (other == id)
      return 1;
    if (!bldIdValid(other))
      return 0;
    const building& o = buildings[other];
    return o.alive == BUILDING_STATE_IN_USE && o.house_size != 0 && o.sub_type <= grower.sub_type;
  }
  if (pass >= 2 && (terrain & TERRAIN_NOT_CLEAR) == 0)
    return 1;
  return pass >= 3 && (terrain & TERRAIN_PARK);
}

int32_t houseFindExpansion(int32_t id, int32_t tiles) {
  building& b = buildings[id];
  for (int32_t pass = 1; pass <= 3; pass++) {
    for (const house_anchor& anchor : house_merge_anchors) {
      int32_t cx = b.x + anchor.dx, cy = b.y + anchor.dy;
      int all = 1;
      for (int32_t i = 0; i < tiles && all; i++)
        all = houseTileQualifies(b, id, houseGrowthX(cx, i), houseGrowthY(cy, i), pass);
      if (all) {
        house_expand_x = cx;
        house_expand_y = cy;
        return 1;
      }
    }
  }
  b.house_no_room = 1;
  return 0;
}

// The other house on tile i of the chosen area, or 0.
static int32_t houseOtherInArea(int32_t id, int32_t i) {
  int32_t x = houseGrowthX(house_expand_x, i), y = houseGrowthY(house_expand_y, i);
  if (!mapInside(x, y))
    return 0;
  int32_t other = map_building_id[mapOffset(x, y)];
  if (!bldIdValid(other) || other == id || buildings[other].house_size == 0)
    return 0;
  return other;
}

void houseSplitInArea(int32_t id, int32_t tiles) {
  for (int32_t i = 0; i < tiles; i++) {
    int32_t other = houseOtherInArea(id, i);
    if (!other)
      continue;
    const building& o = buildings[other];
    if (o.house_is_merged)
      houseSplitMerged(other);
    else if (o.house_size == 2)
      houseSplit2(other);
    else if (o.house_size == 3)
      houseSplit3(other);
  }
}

int32_t houseAbsorbArea(int32_t id, int32_t tiles) {
  for (int32_t& g : house_absorbed_goods)
    g = 0;
  int32_t people = 0;
  for (int32_t i = 0; i < tiles; i++) {
    int32_t other = houseOtherInArea(id, i);
    if (!other)
      continue;
    building& o = buildings[other];
    // The stock moves to the grower; a house met on two tiles gives it once.
    for (int32_t g = 0; g < HOUSE_GOODS; g++) {
      house_absorbed_goods[g] += o.inventory[g];
      o.inventory[g] = 0;
    }
    people += o.pop;
    o.pop = 0;
    o.alive = BUILDING_STATE_DELETED;
  }
  return people;
}

static void houseExpandTo(int32_t id, int32_t type, int32_t size, int32_t people) {
  building& b = buildings[id];
  b.type = static_cast<int16_t>(type);
  b.sub_type = static_cast<int16_t>(type - BUILDING_HOUSE_0);
  // The random bit of the new image is the one of the old top-left tile.
  houseMoveTo(id, size, people, houseImage(b.sub_type, b.grid_offset, 0));
}

void houseExpandTo2(int32_t id, int32_t people) { houseExpandTo(id, BUILDING_HOUSE_0 + 10, 2, people); }
void houseExpandTo3(int32_t id, int32_t people) { houseExpandTo(id, BUILDING_HOUSE_0 + 14, 3, people); }
void houseExpandTo4(int32_t id, int32_t people) { houseExpandTo(id, BUILDING_HOUSE_0 + 18, 4, people); }

// ============================================================================
// Splitting and shrinking
// ============================================================================

// One way of dividing a house: the parts k, what the house becomes, and the new 1x1 houses.
struct house_split_row {
  int32_t parts;      // k: people and goods are divided by it
  int32_t self_type;  // the house's new type, 0 = its own
  int32_t self_size;  // the house's new side
  int32_t new_type;   // type of the new houses, 0 = the house's own
  int32_t new_count;
  int8_t tiles[8][2]; // the new houses' tiles relative to the house's, in creation order
};

static const house_split_row house_split_merged = {4, 0, 1, 0, 3, {{1, 0}, {0, 1}, {1, 1}}};
static const house_split_row house_split_2 = {4, HOUSE_TYPE_LEVEL_9, 1, HOUSE_TYPE_LEVEL_9, 3, {{1, 0}, {0, 1}, {1, 1}}};
static const house_split_row house_split_3 = {
    9, HOUSE_TYPE_LEVEL_9, 1, HOUSE_TYPE_LEVEL_9, 8, {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};
static const house_split_row house_shrink_3 = {
    6, BUILDING_HOUSE_0 + 13, 2, HOUSE_TYPE_LEVEL_9, 5, {{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}};
static const house_split_row house_shrink_4 = {
    8, BUILDING_HOUSE_0 + 17, 3, HOUSE_TYPE_LEVEL_9, 7, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {1, 3}, {2, 3}, {0, 3}}};

static int32_t houseSplit(int32_t id, const house_split_row& row) {
  // Every part needs its own record: without enough free, nothing is divided.
  if (!houseRecordsFree(row.new_count))
    return 0;
  building& b = buildings[id];
  int32_t k = row.parts;
  int32_t people = b.pop;
  int16_t goods[HOUSE_GOODS];
  for (int32_t g = 0; g < HOUSE_GOODS; g++)
    goods[g] = b.inventory[g];
  int32_t new_type = row.new_type ? row.new_type : b.type;
  int32_t self_type = row.self_type ? row.self_type : b.type;

  b.pop = static_cast<int16_t>(people / k + people % k);
  for (int32_t g = 0; g < HOUSE_GOODS; g++)
    b.inventory[g] = static_cast<int16_t>(goods[g] / k + goods[g] % k);
  b.rome = 0;
  mapRemoveBuilding(id, b.x, b.y);
  b.type = static_cast<int16_t>(self_type);
  b.sub_type = static_cast<int16_t>(self_type - BUILDING_HOUSE_0);
  b.size = b.house_size = static_cast<uint8_t>(row.self_size);
  b.house_is_merged = 0;
  houseWriteFootprint(id);

  for (int32_t i = 0; i < row.new_count; i++) {
    int32_t nid = bldCreate(city_index, new_type, b.x + row.tiles[i][0], b.y + row.tiles[i][1]);
    if (!nid)
      continue; // cannot happen: the records were counted above
    building& n = buildings[nid];
    n.pop = static_cast<int16_t>(people / k);
    for (int32_t g = 0; g < HOUSE_GOODS; g++)
      n.inventory[g] = static_cast<int16_t>(goods[g] / k);
    n.rome = 0;
    houseWriteFootprint(nid);
  }
  return 1;
}

int32_t houseSplitMerged(int32_t id) { return houseSplit(id, house_split_merged); }
int32_t houseSplit2(int32_t id) { return houseSplit(id, house_split_2); }
int32_t houseSplit3(int32_t id) { return houseSplit(id, house_split_3); }
int32_t houseShrink3(int32_t id) { return houseSplit(id, house_shrink_3); }
int32_t houseShrink4(int32_t id) { return houseSplit(id, house_shrink_4); }

// ============================================================================
// Vacant plots
// ============================================================================

void houseToVacantPlot(int32_t id) {
  building& b = buildings[id];
  int32_t plot = image_groups[HOUSE_PLOT_IMAGE_GROUP];
  b.type = BUILDING_HOUSE_0;
  b.sub_type = 0;
  if (!b.house_is_merged) {
    if (mapOffsetValid(b.grid_offset))
      map_image_id[b.grid_offset] = static_cast<int16_t>(plot);
    return;
  }
  // Four plots need three more records; without them the house stays one empty 2x2 plot.
  if (!houseRecordsFree(3)) {
    houseWriteFootprint(id);
    return;
  }
  mapRemoveBuilding(id, b.x, b.y);
  b.house_is_merged = 0;
  b.size = b.house_size = 1;
  mapAddBuilding(id, b.x, b.y, 1, 1, plot, TERRAIN_BUILDING);
  static const int8_t tiles[3][2] = {{1, 0}, {0, 1}, {1, 1}};
  for (const auto& t : tiles) {
    int32_t nid = bldCreate(city_index, BUILDING_HOUSE_0, b.x + t[0], b.y + t[1]);
    if (!nid)
      continue;
    buildings[nid].pop = 0;
    buildings[nid].rome = 0;
    mapAddBuilding(nid, buildings[nid].x, buildings[nid].y, 1, 1, plot, TERRAIN_BUILDING);
  }
}
