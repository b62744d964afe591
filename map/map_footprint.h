// map_footprint.h: writing building footprints into the map grids and removing them.
#pragma once

#include <cstdint>

extern int32_t footprint_width;  // columns of the footprint mapBuildingOrigin found
extern int32_t footprint_height; // rows

// Writes a w x h footprint of building id from its top-left tile (x, y): building id, the
// terrain bits plus the kept bits, the image on every tile, the position and draw-tile edge
// bits and the size code. An area not wholly inside the map sets map_out_of_bounds, writes nothing.
void mapAddBuilding(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t image, uint16_t bits);
// A 2x2 or 3x3 shore building: water tiles keep their terrain, land tiles only the kept bits.
void mapAddShoreBuilding2(int32_t id, int32_t x, int32_t y, int32_t image);
void mapAddShoreBuilding3(int32_t id, int32_t x, int32_t y, int32_t image);
// Removes the whole footprint covering (x, y), leaving grass (water tiles stay water). With id
// not 0 only tiles of that building are cleared. A flag tile (terrain exactly rock) is left alone.
void mapRemoveBuilding(int32_t id, int32_t x, int32_t y);
// Grid offset of the top-left tile of the footprint covering (x, y); sets footprint_width and
// footprint_height from the tile's size code.
int32_t mapBuildingOrigin(int32_t x, int32_t y);
