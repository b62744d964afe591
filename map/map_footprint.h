// map_footprint.h: building footprints in the map grids: writers and removers, the footprint
// origin, the placement area tests, the plan marks of the preview, and the shore and ramp fits.
#pragma once

#include <cstdint>

extern int32_t footprint_width;  // columns of the footprint mapBuildingOrigin found or a preview test set
extern int32_t footprint_height; // rows
extern int32_t shore_fit_orientation; // side 0..3 of the footprint facing the water (last shore fit)
extern int32_t shore_fit_variant;     // that side turned by the view orientation
extern int32_t ramp_orientation;      // pattern 0..3 of the last ramp fit, turned by the view

// ---- writers and removers; (x, y) is the top-left tile. An area not wholly inside the map sets
// map_out_of_bounds and writes nothing. ----

// A w x h footprint (at most 5 x 5) of building id: building id, the terrain bits plus the kept
// bits, the image on every tile, the position and draw-tile edge bits, the size code of w.
void mapAddBuilding(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t image, uint16_t bits);
// A block of terrain pictures: the image counts up from first_image tile by tile, row by row;
// each tile is its own draw tile and keeps its edge position bits.
void mapAddImageBlock(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t first_image, uint16_t bits);
// A farm: the 2x2 farmhouse at (x, y) and five crop tiles around it in the 3x3, ripening by
// progress (0..200) from crop_image.
void mapAddFarm(int32_t id, int32_t x, int32_t y, int32_t crop_image, int32_t progress);
// Native crops grow one stage (0..4, then back to 0); the tile shows the stage.
void mapGrowNativeCrops(int32_t id);
// A 2x2 or 3x3 shore building: water tiles keep their terrain, land tiles only the kept bits.
void mapAddShoreBuilding2(int32_t id, int32_t x, int32_t y, int32_t image);
void mapAddShoreBuilding3(int32_t id, int32_t x, int32_t y, int32_t image);
// Removes the tiles of the w x h area that hold building id, leaving rubble (water stays water).
void mapRemoveBuildingToRubble(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
// Removes the whole footprint covering (x, y), leaving grass (water tiles stay water). With id
// not 0 only tiles of that building are cleared. A flag tile (terrain exactly rock) is left alone.
void mapRemoveBuilding(int32_t id, int32_t x, int32_t y);
// Grid offset of the top-left tile of the footprint covering (x, y); sets footprint_width and
// footprint_height from the tile's size code.
int32_t mapBuildingOrigin(int32_t x, int32_t y);

// ---- area tests ----

// 1 when the w x h area lies inside the map, no tile has a bit of TERRAIN_NOT_CLEAR & mask or a
// figure, and (image_plus_one not 0) every tile shows image image_plus_one - 1.
int mapAreaIsFree(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t mask, int32_t image_plus_one);
// 1 when the area lies inside the map, every tile's terrain within TERRAIN_NOT_CLEAR is exactly
// bits and (image_plus_one not 0) every tile shows image image_plus_one - 1.
int mapAreaHasExactFlags(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t bits, int32_t image_plus_one);
// Turns the tile under the mouse into the top-left tile of a footprint of side n by the view
// orientation: the tile under the mouse is the corner nearest the viewer.
void conShiftOrigin(int32_t n, int32_t* x, int32_t* y);
// The preview's test of a size x size site at the shifted tile: inside the map and no bit of
// TERRAIN_NOT_CLEAR & mask (figures are not looked at). Leaves the site in map_current_offset,
// footprint_width and footprint_height.
int conAreaFree(int32_t size, int32_t x, int32_t y, uint16_t mask);
// The preview's test and mark: as conAreaFree (shifted unless unshifted is 1), figures also
// refused; a free site is marked with conMarkPlan. Returns 1 when it marked the site.
int conGhostAreaFree(int32_t size, int32_t x, int32_t y, uint16_t mask, int32_t unshifted);
// Sets plan_drawn and MAP_BIT_PLANNED on the footprint_width x footprint_height tiles from
// map_current_offset.
void conMarkPlan();
// Shore fits of a 2x2 or 3x3 shore building at (x, y) (shifted first when shift is 1): the blocked
// tiles of the first orientation whose water pattern fits (0 = usable), 999 when none fits or the
// area leaves the map. Sets shore_fit_orientation and shore_fit_variant.
int32_t conFitShore2(int32_t x, int32_t y, int32_t shift);
int32_t conFitShore3(int32_t x, int32_t y, int32_t shift);
// 0 when an access ramp pattern fits the 2x2 from (x, y) (sets ramp_orientation), 999 otherwise.
int32_t mapFitAccessRamp(int32_t x, int32_t y, int32_t ramp_present);
// When keep is 0 and the w x h area lies inside the map, sets the flood distance of its tiles to
// 0 (so that no construction path runs through it); otherwise nothing.
void routeClearDistanceArea(int32_t keep, int32_t x, int32_t y, int32_t w, int32_t h);
