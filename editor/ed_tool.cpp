// ed_tool.cpp: the editor's tools on the map: the brushes that paint terrain, raising, lowering
// and the access ramp, the scenario's map points, and the images chosen again around the work.
#include "editor/ed.h"

#include "figures/form.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_terrain.h"
#include "engine/gfx_image.h"
#include "sim/scn.h"
#include "ui/ui_construction.h"

// Applies the current editor tool at a given tile and then picks new images around it. edApplyTool
// offers the tool to placePoint first; a map point goes into scenario_edit and ends the call
// there. Other tools walk a prefix of brush_offsets, remove the building on each tile inside the
// map, change its terrain or elevation, and finish with that tool's image refresh, so the images
// follow the new terrain. Raise and lower rely on elevation_click_level already holding the
// stroke's starting level. edElevationDone closes an elevation stroke by smoothing and refreshing
// the whole map.
const int32_t editor_brush_tiles[EDITOR_BRUSHES] = {1, 5, 13, 25, 41};

// Diamonds of growing radius: the first 9 pairs are also the 3 x 3 square of raise and lower.
const int32_t brush_offsets[EDITOR_BRUSH_OFFSETS][2] = {
    {0, 0},                                                                         // 1
    {0, -1}, {1, 0}, {0, 1}, {-1, 0},                                               // 2-5
    {1, -1}, {1, 1}, {-1, 1}, {-1, -1},                                             // 6-9
    {0, -2}, {2, 0}, {0, 2}, {-2, 0},                                               // 10-13
    {0, -3}, {1, -2}, {2, -1}, {3, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, 2}, {-2, 1}, {-3, 0}, {-2, -1}, {-1, -2}, // 14-25
    {0, -4}, {1, -3}, {2, -2}, {3, -1}, {4, 0}, {3, 1}, {2, 2}, {1, 3},
    {0, 4}, {-1, 3}, {-2, 2}, {-3, 1}, {-4, 0}, {-3, -1}, {-2, -2}, {-1, -3}, // 26-41
};

// Fishing points test the water bit after this mask has been applied, so that bit has to stay in
// it.
constexpr uint16_t POINT_BLOCKING = 0xD73F; // the bits that keep a map point off a tile
constexpr uint16_t FEATURES_CLEARED = 0xF780; // keeps ranges, aqueduct, elevation, ramp, rubble, wall, gatehouse
constexpr int32_t GROUP_RAMP = 216;
constexpr int32_t ELEVATION_MAX = 5;

// ============================================================================
// Image refreshes
// ============================================================================

namespace {

// Corners are inclusive at both ends: edApplyTool builds x - r to x + r, and the whole map is 0 to
// width - 1.
struct square {
  int32_t x0, y0, x1, y1;
};

void restartShoreAndCrack() {
  mapResetPatternVariants(pattern_shore, PATTERN_SHORE_COUNT);
  mapResetPatternVariants(pattern_crack, PATTERN_CRACK_COUNT);
}

// Rocks take no bounds, so unlike water and cracks they are not limited to the square.
void waterCracksRocks(const square& s) {
  mapUpdateWaterImages(s.x0, s.y0, s.x1, s.y1);
  mapUpdateCrackImages(s.x0, s.y0, s.x1, s.y1);
  mapUpdateRockImages();
}

void edRefreshGrass(const square& s) {
  restartShoreAndCrack();
  waterCracksRocks(s);
  mapUpdateGrassImages(s.x0, s.y0, s.x1, s.y1);
}

void edRefreshTrees(const square& s) {
  restartShoreAndCrack();
  waterCracksRocks(s);
  mapUpdateTreeImages(s.x0, s.y0, s.x1, s.y1);
}

void edRefreshWater(const square& s) {
  restartShoreAndCrack();
  mapUpdateCrackImages(s.x0, s.y0, s.x1, s.y1);
  mapUpdateRockImages();
  mapUpdateWaterImages(s.x0, s.y0, s.x1, s.y1);
}

void edRefreshShrub(const square& s) {
  restartShoreAndCrack();
  waterCracksRocks(s);
  mapUpdateShrubImages(s.x0, s.y0, s.x1, s.y1);
}

void edRefreshRocks(const square& s) {
  restartShoreAndCrack();
  waterCracksRocks(s);
}

void edRefreshMeadow(const square& s) {
  restartShoreAndCrack();
  waterCracksRocks(s);
  mapUpdateMeadowImages(s.x0, s.y0, s.x1, s.y1);
}

void edRefreshRoad(const square& s) {
  restartShoreAndCrack();
  waterCracksRocks(s);
  mapUpdateRoadImages();
}

// Elevation images are redone for the whole map, not just the square, and before the other kinds
// of image.
void edRefreshElevation(const square& s) {
  restartShoreAndCrack();
  mapResetPatternVariants(pattern_elevation, PATTERN_ELEVATION_COUNT);
  mapUpdateElevationImages(0, 0, map_view.map_width - 1, map_view.map_height - 1);
  mapUpdateWaterImages(s.x0, s.y0, s.x1, s.y1);
  mapUpdateTreeImages(s.x0, s.y0, s.x1, s.y1);
  mapUpdateMeadowImages(s.x0, s.y0, s.x1, s.y1);
  mapUpdateShrubImages(s.x0, s.y0, s.x1, s.y1);
  mapUpdateCrackImages(s.x0, s.y0, s.x1, s.y1);
  mapUpdateRockImages();
  mapUpdateGrassImages(s.x0, s.y0, s.x1, s.y1);
}

// ============================================================================
// Per-tile rules
// ============================================================================

void clearSizeCode(int32_t g) { map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_SIZE_MASK); }

// A brush's rule at one tile: unchanged when the tile already shows what the brush paints.
void paint(int32_t type, int32_t g) {
  // A reference into the map, so the assignments below change the tile directly. Each mask used
  // with an OR is FEATURES_CLEARED plus one bit, for trees 0xF780 | 0x0001 = 0xF781 and for meadow
  // 0xF780 | 0x0800 = 0xFF80, so the other paintable features are cleared before the new one is
  // set.
  uint16_t& t = map_terrain[g];
  switch (type) {
  case EDITOR_TOOL_GRASS:
    if (t != 0)
      t &= FEATURES_CLEARED;
    break;
  case EDITOR_TOOL_TREES:
    if (!(t & TERRAIN_TREE))
      t = static_cast<uint16_t>((t & 0xF781) | TERRAIN_TREE);
    break;
  case EDITOR_TOOL_ROCKS:
    if (!(t & TERRAIN_ROCK))
      t = static_cast<uint16_t>((t & 0xF782) | TERRAIN_ROCK);
    break;
  case EDITOR_TOOL_SHRUB:
    if (!(t & TERRAIN_SHRUB))
      t = static_cast<uint16_t>((t & 0xF790) | TERRAIN_SHRUB);
    break;
  case EDITOR_TOOL_MEADOW:
    if (!(t & TERRAIN_MEADOW))
      t = static_cast<uint16_t>((t & 0xFF80) | TERRAIN_MEADOW);
    break;
  case EDITOR_TOOL_WATER:
    // Water is refused on raised land; the tile then keeps its terrain as it was.
    if (map_elevation[g] == 0 && !(t & TERRAIN_WATER))
      t = static_cast<uint16_t>((t & 0xF784) | TERRAIN_WATER);
    break;
  case EDITOR_TOOL_ROAD:
    if (!(t & TERRAIN_ROAD))
      t = static_cast<uint16_t>((t & 0xF7C0) | TERRAIN_ROAD);
    break;
  default: break;
  }
}

// Land one level up, only at the level of the tile the stroke began on.
void raise(int32_t g) {
  const int32_t e = map_elevation[g];
  // Comparing with the stroke's level stops a drag from raising a tile twice: in a stroke begun at
  // level 2 a tile goes to 3, no longer equals 2 and is left alone when the brush passes again.
  // Cliffs and ramps are refused, and 5 is the top.
  if (e >= ELEVATION_MAX || e != elevation_click_level || (map_terrain[g] & (TERRAIN_ACCESS_RAMP | TERRAIN_ELEVATION)))
    return;
  clearSizeCode(g);
  map_terrain[g] &= 0xFF93; // water, building, garden and road go; trees, rocks, shrub and meadow stay
  map_elevation[g] = static_cast<uint8_t>(e + 1);
}

// A ramp first becomes a cliff; land at the stroke's level goes one level down. Land at level 0
// only loses its cliff mark (it has no lower level).
void lower(int32_t g) {
  // The cliff mark set here may be gone by the end of the call: a ramp at level 0 or at the
  // stroke's level loses it below and becomes plain land, while a ramp at another level stays a
  // cliff.
  if (map_terrain[g] & TERRAIN_ACCESS_RAMP) {
    map_terrain[g] = static_cast<uint16_t>((map_terrain[g] & ~TERRAIN_ACCESS_RAMP) | TERRAIN_ELEVATION);
    clearSizeCode(g);
    map_edge[g] |= EDGE_DRAW_TILE;
  }
  const int32_t e = map_elevation[g];
  if (e == 0) {
    map_terrain[g] &= static_cast<uint16_t>(~TERRAIN_ELEVATION);
  } else if (e == elevation_click_level) {
    map_terrain[g] &= static_cast<uint16_t>(~(TERRAIN_ELEVATION | TERRAIN_ACCESS_RAMP));
    map_elevation[g] = static_cast<uint8_t>(e - 1);
  }
}

// The building standing on the tile, if any, is taken off the map and freed.
void removeBuildingAt(int32_t x, int32_t y) {
  const int32_t g = mapOffset(x, y);
  const int32_t id = map_building_id[g];
  if (!id)
    return;
  // The building is taken off the map while its record still exists, and the record is freed after
  // that.
  mapRemoveBuilding(id, x, y);
  bldFree(id);
}

// The 2 x 2 ramp from (x, y) when a ramp pattern fits there.
void placeRamp(int32_t x, int32_t y) {
  if (mapFitAccessRamp(x, y, 0) != 0)
    return;
  for (int32_t dy = 0; dy < 2; dy++)
    for (int32_t dx = 0; dx < 2; dx++) {
      // Each tile is emptied before mapAddBuilding lays the ramp over it, so no old building or
      // size bits remain beneath.
      removeBuildingAt(x + dx, y + dy);
      const int32_t g = mapOffset(x + dx, y + dy);
      clearSizeCode(g);
      map_terrain[g] &= 0xFE91; // rock, water, building, garden, road and aqueduct go
    }
  mapAddBuilding(0, x, y, 2, 2, image_groups[GROUP_RAMP] + ramp_orientation, TERRAIN_ACCESS_RAMP);
}

// A -1 in either coordinate marks the point as unset.
int pointIsSet(const scenario_point& p) { return p.x != -1 && p.y != -1; }

void setPoint(scenario_point* p, int32_t x, int32_t y) {
  p->x = static_cast<int16_t>(x);
  p->y = static_cast<int16_t>(y);
}

template <int N> void setPointOf(scenario_points<N>* p, int32_t index, int32_t x, int32_t y) {
  // The index counts from 1, so 1 writes slot 0; 0 or anything above N is ignored without a
  // message.
  if (index < 1 || index > N)
    return;
  p->x[index - 1] = static_cast<int16_t>(x);
  p->y[index - 1] = static_cast<int16_t>(y);
}

// The map-point tools; 1 when the type is one of them (whether or not the tile took it).
int placePoint(int32_t type, int32_t x, int32_t y) {
  // Reads the map at once, so the caller must already have checked that the tile is inside it.
  const int32_t g = mapOffset(x, y);
  const uint16_t t = map_terrain[g] & POINT_BLOCKING;
  const int edge = x == 0 || y == 0 || x == map_view.map_width - 1 || y == map_view.map_height - 1;
  scenario& s = scenario_edit;
  switch (type) {
  case EDITOR_TOOL_EARTHQUAKE_POINT:
    if (t == 0)
      setPoint(&s.earthquake_point, x, y);
    // Returning 1 even for a refused tile keeps edApplyTool from going on to remove buildings and
    // paint there.
    return 1;
  case EDITOR_TOOL_ENTRY_POINT:
    if (t == 0 && edge)
      setPoint(&s.entry_point, x, y);
    return 1;
  case EDITOR_TOOL_EXIT_POINT:
    if (t == 0 && edge)
      setPoint(&s.exit_point, x, y);
    return 1;
  case EDITOR_TOOL_INVASION_POINT:
    if (t == 0 && edge)
      setPointOf(&s.invasion_points, editor_invasion_point_index, x, y);
    return 1;
  case EDITOR_TOOL_RIVER_ENTRY:
    if (edge && mapIsInlandWater(g)) {
      setPoint(&s.river_entry, x, y);
      figCreateAmbient(x, y, 1);
    }
    return 1;
  case EDITOR_TOOL_RIVER_EXIT:
    if (edge && mapIsInlandWater(g))
      setPoint(&s.river_exit, x, y);
    return 1;
  case EDITOR_TOOL_FISHING_POINT:
    if (t & TERRAIN_WATER)
      setPointOf(&s.fishing_points, editor_fishing_point_index, x, y);
    return 1;
  case EDITOR_TOOL_HERD_POINT:
    if (t == 0)
      setPointOf(&s.herd_points, editor_herd_point_index, x, y);
    return 1;
  default: return 0;
  }
}

int32_t brushIndex() {
  // A size outside the table falls back to index 2, the 13-tile brush.
  return editor_brush_size >= 0 && editor_brush_size < EDITOR_BRUSHES ? editor_brush_size : 2;
}

} // namespace

int edPointIsSet(const scenario_point& p) { return pointIsSet(p); }

// ============================================================================
// The tool at a tile
// ============================================================================

void edApplyTool(int32_t x, int32_t y) {
  const int32_t type = construction_type;
  if (!edIsTool(type) || !mapInside(x, y))
    return;
  if (placePoint(type, x, y))
    return;
  // The tile count looks at editor_tool_code and the rule at construction_type, so both must be
  // set for the same tool.
  const int one_tile = editor_tool_code == EDITOR_CODE_ROAD;
  int32_t n = one_tile ? 1 : editor_brush_tiles[brushIndex()];
  // Raise and lower ignore the brush size and take the 3 x 3 square; the ramp takes one step
  // because placeRamp covers its four tiles itself.
  if (type == EDITOR_TOOL_RAISE_LAND || type == EDITOR_TOOL_LOWER_LAND)
    n = 9;
  else if (type == EDITOR_TOOL_ACCESS_RAMP)
    n = 1;
  for (int32_t i = 0; i < n; i++) {
    const int32_t tx = x + brush_offsets[i][0], ty = y + brush_offsets[i][1];
    // Tested per tile, so a brush hanging over the border still works on the tiles inside.
    if (!mapInside(tx, ty))
      continue;
    removeBuildingAt(tx, ty);
    const int32_t g = mapOffset(tx, ty);
    switch (type) {
    case EDITOR_TOOL_RAISE_LAND: raise(g); break;
    case EDITOR_TOOL_LOWER_LAND: lower(g); break;
    case EDITOR_TOOL_ACCESS_RAMP: placeRamp(tx, ty); break;
    default: paint(type, g); break;
    }
  }
  // For the painting brushes this is one more than the brush reaches, so that neighbouring tiles
  // get new images too: index 2 reaches 2 tiles, r is 3, and a stroke at (10, 10) refreshes 7 to
  // 13 both ways.
  const int32_t r = one_tile ? 1 : brushIndex() + 1;
  const square s = {x - r, y - r, x + r, y + r};
  switch (type) {
  case EDITOR_TOOL_GRASS: edRefreshGrass(s); break;
  case EDITOR_TOOL_TREES: edRefreshTrees(s); break;
  case EDITOR_TOOL_WATER: edRefreshWater(s); break;
  case EDITOR_TOOL_SHRUB: edRefreshShrub(s); break;
  case EDITOR_TOOL_ROCKS: edRefreshRocks(s); break;
  case EDITOR_TOOL_MEADOW: edRefreshMeadow(s); break;
  case EDITOR_TOOL_ROAD: edRefreshRoad(s); break;
  case EDITOR_TOOL_RAISE_LAND:
  case EDITOR_TOOL_LOWER_LAND:
  case EDITOR_TOOL_ACCESS_RAMP: edRefreshElevation(s); break;
  default: break;
  }
}

int edIsElevationTool(int32_t type) {
  return type == EDITOR_TOOL_RAISE_LAND || type == EDITOR_TOOL_LOWER_LAND || type == EDITOR_TOOL_ACCESS_RAMP;
}

void edElevationDone() {
  // The levels must settle before images are chosen from them. Each pass starts from the result of
  // the last one, and there are four whatever the outcome.
  for (int pass = 0; pass < 4; pass++)
    mapSmoothElevation();
  const int32_t w = map_view.map_width - 1, h = map_view.map_height - 1;
  mapUpdateElevationImages(0, 0, w, h);
  mapUpdateRockImages();
  mapUpdateGrassImages(0, 0, w, h);
  mapUpdateMeadowImages(0, 0, w, h);
  building_in_progress = 0;
}
