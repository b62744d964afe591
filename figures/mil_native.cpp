// mil_native.cpp: the native buildings created from a map's images, the native land around them
// and the weekly test that makes the natives restless.
#include "figures/mil.h"

#include "editor/ed.h"
#include "engine/gfx_image.h"
#include "engine/util.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_native.h"
#include "sim/city.h"
#include "sim/scn.h"

// Turns the native images of a map into buildings and then watches the land around them.
// milNativesInit scans the tiles, creates a building for each known image, marks its land and
// finally ties each hut to a meeting place. After that milNativesUpdate redraws the land from the
// buildings themselves and tests it for intruders. Both share the happiness field of a native
// building, which serves as its calm counter.
constexpr int32_t GROUP_NATIVE = 183; // huts 0 and 1, the meeting place 2
constexpr int32_t GROUP_NATIVE_CROPS = 100;
constexpr uint8_t NATIVE_CALM = 100;      // a counter at this claims its land
constexpr int32_t HUT_LAND = 3;           // radius of a hut's land
constexpr int32_t MEETING_LAND = 6;       // radius of a meeting place's land
constexpr int32_t HUT_LAND_EDITOR = 5;    // the editor clears a little further
constexpr int32_t MEETING_LAND_EDITOR = 8;
constexpr int32_t NATIVE_RESTLESS_WEEKS = 2;
constexpr int32_t MEETING_LIST_MAX = 499;

// A native building of the type at (x, y) drawn with the image, in use at once.
static int32_t milNativeCreate(int32_t type, int32_t x, int32_t y, int32_t image) {
  int32_t offset = mapOffset(x, y);
  map_image_id[offset] = static_cast<int16_t>(image);
  int32_t id = bldCreate(1, type, x, y);
  if (!id)
    return 0;
  map_building_id[offset] = static_cast<int16_t>(id);
  // The binding of huts and the weekly update skip buildings in other states.
  buildings[id].alive = BUILDING_STATE_IN_USE;
  return id;
}

static void milNativeMeetingPlace(int32_t id, int32_t x, int32_t y) {
  building& b = buildings[id];
  b.happiness = NATIVE_CALM;
  // All four tiles get the id, so the scan in milNativesInit passes over the remaining three
  // instead of creating further buildings there.
  for (int32_t dy = 0; dy < 2; dy++)
    for (int32_t dx = 0; dx < 2; dx++)
      if (mapInside(x + dx, y + dy))
        map_building_id[mapOffset(x + dx, y + dy)] = static_cast<int16_t>(id);
  if (editor_mode)
    mapClearNativeLand(x, y, 2, MEETING_LAND_EDITOR);
  else
    mapMarkNativeLand(x, y, 2, MEETING_LAND);
  city_record& c = cityPlayed();
  // An x of 0 stands for none recorded, so the first meeting place in scan order is kept.
  if (c.native_meeting_x == 0) {
    c.native_meeting_x = x;
    c.native_meeting_y = y;
  }
}

static void milNativeHut(int32_t id, int32_t x, int32_t y, int32_t f) {
  building& b = buildings[id];
  b.happiness = NATIVE_CALM;
  b.figure_spawn_delay = static_cast<uint8_t>(f);
  if (editor_mode)
    mapClearNativeLand(x, y, 1, HUT_LAND_EDITOR);
  else
    mapMarkNativeLand(x, y, 1, HUT_LAND);
}

// Every hut belongs to its nearest meeting place (the lower id on equal distances).
static void milNativesBindHuts() {
  // Static, so entries of an earlier call remain; only the first count of them are valid.
  static int16_t meetings[MEETING_LIST_MAX];
  int32_t count = 0;
  int32_t last = last_building < BUILDING_COUNT ? last_building : BUILDING_COUNT - 1;
  for (int32_t id = 1; id <= last && count < MEETING_LIST_MAX; id++)
    if (buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].type == BUILDING_NATIVE_MEETING)
      meetings[count++] = static_cast<int16_t>(id);
  for (int32_t id = 1; id <= last; id++) {
    building& hut = buildings[id];
    if (hut.alive != BUILDING_STATE_IN_USE || hut.type != BUILDING_NATIVE_HUT)
      continue;
    // Without any meeting place best stays 0 and the hut's sub_type becomes 0.
    int32_t best = 0, best_distance = 10000;
    for (int32_t i = 0; i < count; i++) {
      const building& m = buildings[meetings[i]];
      int32_t d = utilTileDistance(hut.x, hut.y, m.x, m.y);
      // The strict comparison keeps the earlier entry on a tie: with ids 4 and 9 both 7 tiles
      // away, the hut gets 4.
      if (d < best_distance) {
        best_distance = d;
        best = meetings[i];
      }
    }
    hut.sub_type = static_cast<int16_t>(best);
  }
}

void milNativesInit() {
  // The images as they were numbered when the map file was written.
  const int32_t hut_image = scenario_edit.image_bases[0];
  const int32_t meeting_image = scenario_edit.image_bases[1];
  const int32_t crops_image = scenario_edit.image_bases[2];
  for (int32_t y = 0; y < map_view.map_height; y++) {
    for (int32_t x = 0; x < map_view.map_width; x++) {
      int32_t offset = mapOffset(x, y);
      if (!(map_terrain[offset] & TERRAIN_BUILDING) || map_building_id[offset] != 0)
        continue;
      // Varies huts and crops by one bit of the tile's random value; in the editor it is 0
      // throughout.
      int32_t f = !editor_mode && (map_random[offset] & 1) ? 1 : 0;
      int32_t image = map_image_id[offset];
      if (image == hut_image || image == hut_image + 1) {
        // The offset from the map's own base is carried over to the loaded images, so a tile
        // showing hut_image + 1 gets the second hut image.
        int32_t id = milNativeCreate(BUILDING_NATIVE_HUT, x, y, image_groups[GROUP_NATIVE] + (image - hut_image));
        if (id)
          milNativeHut(id, x, y, f);
      } else if (image == meeting_image) {
        int32_t id = milNativeCreate(BUILDING_NATIVE_MEETING, x, y, image_groups[GROUP_NATIVE] + 2);
        if (id)
          milNativeMeetingPlace(id, x, y);
      } else if (image == crops_image) {
        // The same f picks the image and is stored as growth below, so the two agree from the
        // start.
        int32_t id = milNativeCreate(BUILDING_NATIVE_CROPS, x, y, image_groups[GROUP_NATIVE_CROPS] + f);
        if (id)
          buildings[id].inventory[0] = static_cast<int16_t>(f); // the crops' growth
      } else {
        mapRemoveBuilding(0, x, y);
      }
    }
  }
  // The binding loops only up to last_building, so the highest id is refreshed before it.
  bldUpdateHighestId();
  milNativesBindHuts();
}

void milNativesUpdate() {
  // Only the land bit is cleared; the other bits of map_edge stay. Land of a removed or disturbed
  // building disappears this way, because the loop below does not mark it again.
  for (int32_t offset = 0; offset < MAP_GRID_CELLS; offset++)
    map_edge[offset] &= static_cast<uint8_t>(~EDGE_NATIVE_LAND);
  city_record& c = cityPlayed();
  // Lowered before the test, so a building still on the land sets it back to 2. Once the land is
  // free it falls to 1, then 0.
  if (c.natives_are_restless > 0)
    c.natives_are_restless -= 1;
  int32_t last = last_building < BUILDING_COUNT ? last_building : BUILDING_COUNT - 1;
  for (int32_t id = 1; id <= last; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    int32_t side, radius;
    if (b.type == BUILDING_NATIVE_HUT) {
      side = 1;
      radius = HUT_LAND;
    } else if (b.type == BUILDING_NATIVE_MEETING) {
      side = 2;
      radius = MEETING_LAND;
    } else {
      continue;
    }
    // A counter at 97 rises on three updates to 100 and claims its land on the fourth; until then
    // the hut or meeting place neither marks land nor tests it.
    if (b.happiness >= NATIVE_CALM) {
      if (!editor_mode)
        mapMarkNativeLand(b.x, b.y, side, radius);
      if (mapNativeLandHasOthers(b.x, b.y, side, radius))
        c.natives_are_restless = NATIVE_RESTLESS_WEEKS;
    } else {
      b.happiness += 1;
    }
  }
}
