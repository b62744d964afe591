// map_native.cpp: marking, clearing and testing the land of the natives.
#include "map/map_native.h"

#include "map/bld.h"
#include "map/map.h"

// The clipped square of the footprint grown by r.
struct native_area {
  int32_t x0, y0, x1, y1;
};
// Both corners are inclusive, hence the - 1: x = 10, side 2 and r = 3 give columns 7 to 14. If
// clipping leaves x1 below x0, the callers' loops do not run.
static native_area mapNativeArea(int32_t x, int32_t y, int32_t side, int32_t r) {
  native_area a = {x - r, y - r, x + side + r - 1, y + side + r - 1};
  a.x0 = a.x0 < 0 ? 0 : a.x0;
  a.y0 = a.y0 < 0 ? 0 : a.y0;
  a.x1 = a.x1 >= map_view.map_width ? map_view.map_width - 1 : a.x1;
  a.y1 = a.y1 >= map_view.map_height ? map_view.map_height - 1 : a.y1;
  return a;
}

void mapMarkNativeLand(int32_t x, int32_t y, int32_t side, int32_t radius) {
  native_area a = mapNativeArea(x, y, side, radius);
  for (int32_t ty = a.y0; ty <= a.y1; ty++)
    for (int32_t tx = a.x0; tx <= a.x1; tx++)
      map_edge[mapOffset(tx, ty)] |= EDGE_NATIVE_LAND;
}

// The tiles hold one bit and no count, so a tile shared by two overlapping areas loses its mark
// when either area is cleared.
void mapClearNativeLand(int32_t x, int32_t y, int32_t side, int32_t radius) {
  native_area a = mapNativeArea(x, y, side, radius);
  for (int32_t ty = a.y0; ty <= a.y1; ty++)
    for (int32_t tx = a.x0; tx <= a.x1; tx++)
      map_edge[mapOffset(tx, ty)] &= static_cast<uint8_t>(~EDGE_NATIVE_LAND);
}

int mapNativeLandHasOthers(int32_t x, int32_t y, int32_t side, int32_t radius) {
  native_area a = mapNativeArea(x, y, side, radius);
  for (int32_t ty = a.y0; ty <= a.y1; ty++) {
    for (int32_t tx = a.x0; tx <= a.x1; tx++) {
      int32_t id = map_building_id[mapOffset(tx, ty)];
      if (!bldIdValid(id))
        continue;
      // The break leaves only the switch, so the scan goes on past the natives' own buildings; the
      // first tile of another building type ends it with 1.
      switch (buildings[id].type) {
      case BUILDING_MISSION:
      case BUILDING_NATIVE_HUT:
      case BUILDING_NATIVE_MEETING:
      case BUILDING_NATIVE_CROPS:
        break;
      default:
        return 1;
      }
    }
  }
  return 0;
}
