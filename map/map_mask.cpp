// map_mask.cpp: the neighbour masks walkers read (least form: the road masks of the walkers; the
// matcher's other masks come with the terrain images).
#include "map/map_mask.h"

#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"

// Two steps fill one shared circle of eight neighbour flags. mapRoadConnectionsWalker writes all
// eight entries, leaving the diagonals at 0, and mapLongestNeighbourRun then overwrites just the
// diagonals and measures the run. The second reads the orthogonal entries as they stand, so it
// must follow the first for the same tile, with nothing else writing the mask in between.
int32_t neighbour_mask[8];
int32_t neighbour_mask_count;

int32_t mapRoadConnectionsWalker(int32_t grid_offset) {
  int32_t n = 0;
  for (int32_t d = 0; d < 8; d++) {
    neighbour_mask[d] = 0;
    if (d & 1 || !mapOffsetValid(grid_offset))
      continue;
    int32_t o = grid_offset + direction_offsets[d];
    if (!mapOffsetValid(o))
      continue;
    uint16_t t = map_terrain[o];
    int set = 0;
    if (t & TERRAIN_GATEHOUSE)
      set = 0;
    else if (t & (TERRAIN_ROAD | TERRAIN_ACCESS_RAMP))
      set = 1;
    else if (bldIdValid(map_building_id[o]) && buildings[map_building_id[o]].type == BUILDING_GRANARY &&
             map_routing_walker[o] == ROUTE_ROAD)
      set = 1;
    neighbour_mask[d] = set;
    n += set;
  }
  return n;
}

int32_t mapLongestNeighbourRun(int32_t grid_offset) {
  for (int32_t d = 1; d < 8; d += 2) {
    int32_t o = grid_offset + direction_offsets[d];
    neighbour_mask[d] = mapOffsetValid(o) && (map_terrain[o] & (TERRAIN_ROAD | TERRAIN_ACCESS_RAMP)) ? 1 : 0;
  }
  neighbour_mask_count = 0;
  for (int32_t d = 0; d < 8; d++)
    if (neighbour_mask[d])
      neighbour_mask_count++;
  int32_t run = 0, longest = 0;
  // Sixteen steps go round twice, so a run across the seam counts whole: entries 6, 7 and 0 give
  // 3, not 2.
  for (int32_t i = 0; i < 16; i++) {
    if (neighbour_mask[i & 7]) {
      run++;
      if (run > longest)
        longest = run;
    } else {
      run = 0;
    }
  }
  return longest;
}
