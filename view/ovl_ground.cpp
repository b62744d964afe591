// ovl_ground.cpp: the overlays that colour the ground themselves (water ranges, native land,
// desirability bands) and the problems overlay, which marks the buildings that cannot work.
#include "engine/gfx.h"
#include "figures/fig.h"
#include "view/ovl_local.h"
#include "view/view_local.h"

namespace {

// Draws single map cells for the water, native land and desirability overlays, plus the tops of
// troubled buildings in the problems overlay. The ground overlays split each cell into a ground
// step and a top step. Both steps read the cell from view_draw_cell, which must be set before
// either is called, and sort it by the same terrain mask, so a cell's two parts agree. Flat tiles
// and coloured bands stand in for the normal images wherever the overlay has something to show.
int32_t flatImage(int32_t offset) { return image_groups[OVL_GROUP_FLAT] + offset; }

} // namespace

// ============================================================================
// Water
// ============================================================================

void ovlWaterGround(int32_t x, int32_t y) {
  const int32_t g = view_draw_cell;
  const uint16_t t = map_terrain[g];
  // This test comes before the wall and range tests, so kept terrain never takes a range colour. A
  // building caught by the mask is still flattened, with water state 0.
  if (t & OVL_WATER_KEEP_MASK) {
    if (t & TERRAIN_BUILDING)
      ovlDrawBuildingFlat(map_building_id[g], x, y, 0);
    else
      ovlDrawOwnImage(x, y, 0);
    return;
  }
  if (t & TERRAIN_WALL) {
    ovlDrawPlainGround(x, y);
    return;
  }
  const int reservoir = (t & TERRAIN_RESERVOIR_RANGE) != 0;
  const int fountain = (t & TERRAIN_FOUNTAIN_RANGE) != 0;
  // The flat numbers are the water state plus 3 on open land: 8 + 3 = 11 for a reservoir, 16 + 3 =
  // 19 for a fountain, 8 + 16 + 3 = 27 for both.
  if (!(t & TERRAIN_BUILDING)) {
    if (reservoir && fountain)
      gfxDrawImage(flatImage(27), x, y);
    else if (reservoir)
      gfxDrawImage(flatImage(11), x, y);
    else if (fountain)
      gfxDrawImage(flatImage(19), x, y);
    else
      gfxDrawImage(map_image_id[g], x, y);
    return;
  }
  const building* b = ovlCellBuilding();
  if (!b)
    return;
  switch (b->type) {
  case BUILDING_RESEVOIR:
    // ovlWaterTop uses the same offset of 60 and -30; change both together or the upper part parts
    // from its base.
    gfxDrawImage(map_image_id[g], x + 60, y - 30);
    break;
  case BUILDING_FOUNTAIN:
  case BUILDING_WELL:
    gfxDrawImage(map_image_id[g], x, y);
    break;
  default: {
    // A house a well reaches counts as in fountain range.
    const int32_t state = (reservoir ? OVL_WATER_RESERVOIR : 0) + (fountain || b->well_sup ? OVL_WATER_FOUNTAIN : 0);
    // A building in reservoir range with a well but no fountain gets 8 + 16 = 24; one without
    // water gets 0.
    ovlDrawBuildingFlat(map_building_id[g], x, y, state);
    break;
  }
  }
}

void ovlWaterTop(int32_t x, int32_t y) {
  const int32_t g = view_draw_cell;
  const uint16_t t = map_terrain[g];
  if (t & OVL_WATER_KEEP_MASK) {
    if (!(t & TERRAIN_BUILDING))
      ovlDrawOwnImage(x, y, 1);
    return;
  }
  // Only reservoirs, fountains and wells get a top here; other buildings stay flat.
  const building* b = ovlCellBuilding();
  if (!b)
    return;
  if (b->type == BUILDING_RESEVOIR)
    gfxDrawImageTop(map_image_id[g], x + 60, y - 30);
  else if (b->type == BUILDING_FOUNTAIN || b->type == BUILDING_WELL)
    gfxDrawImageTop(map_image_id[g], x, y);
}

// ============================================================================
// Natives
// ============================================================================

void ovlNativesGround(int32_t x, int32_t y) {
  const int32_t g = view_draw_cell;
  const uint16_t t = map_terrain[g];
  if (t & OVL_NATIVES_KEEP_MASK) {
    if (t & TERRAIN_BUILDING)
      ovlDrawBuildingFlat(map_building_id[g], x, y, 0);
    else
      ovlDrawOwnImage(x, y, 0);
  } else if (t & (TERRAIN_WALL | TERRAIN_AQUADUCT)) {
    ovlDrawPlainGround(x, y);
  } else if (!(t & TERRAIN_BUILDING)) {
    // Native land is tested before the size code, so its colour replaces images of every size.
    // Elsewhere only single tiles and 2x2 images are drawn; other codes draw nothing.
    const int32_t code = map_bitfields[g] & MAP_BIT_SIZE_MASK;
    if (map_edge[g] & EDGE_NATIVE_LAND)
      gfxDrawImage(image_groups[OVL_GROUP_BAND] + 1, x, y);
    else if (code == 0)
      gfxDrawImage(map_image_id[g], x, y);
    else if (code == MAP_BIT_SIZE_2X2)
      gfxDrawImage(map_image_id[g], x + 30, y - 15);
  } else {
    ovlDrawBuildingFlat(map_building_id[g], x, y, 0);
  }
}

void ovlNativesTop(int32_t x, int32_t y) {
  const int32_t g = view_draw_cell;
  const uint16_t t = map_terrain[g];
  if (t & OVL_NATIVES_KEEP_MASK) {
    if (!(t & TERRAIN_BUILDING))
      ovlDrawOwnImage(x, y, 1);
    return;
  }
  const building* b = ovlCellBuilding();
  if (!b)
    return;
  // The offset of 30 and -15 is the one the ground step gives a 2x2 image.
  if (b->type == BUILDING_MISSION || b->type == BUILDING_NATIVE_MEETING)
    gfxDrawImageTop(map_image_id[g], x + 30, y - 15);
  else if (b->type == BUILDING_NATIVE_HUT)
    gfxDrawImageTop(map_image_id[g], x, y);
}

// ============================================================================
// Desirability
// ============================================================================

int32_t ovlDesirabilityBand(int32_t d) {
  // The lower bounds belong to the band above: -10 gives 1 and -5 gives 2. From 5 the bands are
  // five wide, so 17 gives 5 + 12 / 5 = 7, and 25 or more stays at 9.
  if (d < -10)
    return 0;
  if (d < -5)
    return 1;
  if (d < 0)
    return 2;
  if (d == 0)
    return 3;
  if (d < 5)
    return 4;
  return d >= 25 ? 9 : 5 + (d - 5) / 5;
}

namespace {

// Every map cell: kept terrain on its draw tile at the footprint offset, walls and aqueducts
// plain (nothing on top), open land of desirability 0 as it is, the rest the tile's band.
void desirabilityCell(int32_t x, int32_t y, int top) {
  const int32_t g = view_draw_cell;
  const uint16_t t = map_terrain[g];
  // Buildings skip this branch even when the mask matches, so they are coloured by desirability.
  // Drawing only from the draw tile keeps a larger image from being repeated on each of its cells.
  if ((t & OVL_DESIRABILITY_KEEP_MASK) && !(t & TERRAIN_BUILDING)) {
    if (map_edge[g] & EDGE_DRAW_TILE)
      ovlDrawOwnImage(x, y, top);
    return;
  }
  if (t & (TERRAIN_WALL | TERRAIN_AQUADUCT)) {
    if (!top)
      ovlDrawPlainGround(x, y);
    return;
  }
  const int32_t d = map_desirability[g];
  // A building at desirability 0 gets band 3, while open land keeps its own image.
  const int32_t image =
      d == 0 && !(t & TERRAIN_BUILDING) ? map_image_id[g] : image_groups[OVL_GROUP_BAND] + ovlDesirabilityBand(d);
  if (top)
    gfxDrawImageTop(image, x, y);
  else
    gfxDrawImage(image, x, y);
}

} // namespace

void ovlDesirabilityGround(int32_t x, int32_t y) { desirabilityCell(x, y, 0); }
void ovlDesirabilityTop(int32_t x, int32_t y) { desirabilityCell(x, y, 1); }

// ============================================================================
// Problems
// ============================================================================

namespace {

// The building's own reasons to be marked: a fountain or baths without water, a producer whose
// cart waits with nowhere to deliver, a workshop (wine excepted) without raw material.
int ownProblem(const building& b) {
  if ((b.type == BUILDING_FOUNTAIN || b.type == BUILDING_BATHS) && b.water_sup == 0)
    return 1;
  // Both range tests rely on the building types keeping their order in the enumeration.
  const int workshop = b.type >= BUILDING_OIL_WORKSHOP && b.type <= BUILDING_POTTERY_WORKSHOP;
  if ((b.type >= BUILDING_WHEAT_FARM && b.type <= BUILDING_CLAY) || workshop) {
    // The id is checked before it indexes figures; a producer without a valid cart goes on to the
    // goods test.
    if (figIdValid(b.agent)) {
      const figure& f = figures[b.agent];
      if (f.action == FIGURE_ACTION_CART_CREATED && f.service_peak != 0)
        return 1;
    }
  }
  return workshop && b.goods <= 0;
}

} // namespace

void ovlProblemsTop(int32_t building_id, int32_t x, int32_t y) {
  if (!bldIdValid(building_id))
    return;
  building& b = buildings[building_id];
  if (b.house_size)
    return;
  // The mark is stored in the building and not cleared here, so one already set still counts.
  if (ownProblem(b))
    b.problem = 1;
  if (!b.problem)
    return;
  const int32_t g = view_draw_cell;
  if (ovlIsFarm(b.type)) {
    // The farmhouse anchor depends on the map rotation, so it is asked for on each call. That cell
    // draws the 2x2 farmhouse; the others draw single field tiles.
    if (map_edge[g] == ovlFarmhouseAnchorEdge())
      gfxDrawImageTop(map_image_id[g], x + 30, y - 15);
    else
      gfxDrawImageTop(map_image_id[g], x, y);
    return;
  }
  // The granary pieces or warehouse mark go down first, and the building's own top follows.
  if (b.type == BUILDING_GRANARY)
    ovlDrawGranaryPieces(b, map_image_id[g], x, y, 118, -61);
  else if (b.type == BUILDING_WAREHOUSE)
    gfxDrawImage(image_groups[OVL_GROUP_WAREHOUSE] + 17, x - 4, y - 42);
  ovlDrawOwnImage(x, y, 1);
}
