// test_terrain_kit.cpp: the terrain images against the kit's data set: on every kit map and on a
// city of every terrain kind, after any refresh and in all four orientations, every tile without
// a building shows an image the kit's index holds. QZ_SCENE_DIR=DIR also writes the city as
// DIR/terrain_o0.png .. terrain_o6.png for a look at the pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "con_fixture.h"
#include "engine/file.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"
#include "gfx_test.h"
#include "kit_images.h"
#include "map/bld.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_terrain.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "qz_test.h"
#include "sim/scn.h"

namespace {

const char* const kit_maps[] = {"river40", "coast60", "river80", "coast100", "river120", "coast160", "seaport80"};

class TerrainKit : public kitt::KitImagesTest {
protected:
  TerrainKit() : KitImagesTest("qz-terrainkit", 1024, 768) {}
  void TearDown() override {
    KitImagesTest::TearDown();
    view_orientation = 0;
    map_view.map_rotation = 0;
  }
};

// Every playable tile without a building shows an isometric image of the index with a picture;
// the first tile that does not, as "x,y image n".
std::string firstTileWithoutPicture() {
  for (int y = 0; y < map_view.map_height; y++)
    for (int x = 0; x < map_view.map_width; x++) {
      int g = mapOffset(x, y);
      if (map_building_id[g])
        continue;
      int n = map_image_id[g];
      if (n <= 0 || n >= IMAGE_COUNT || images[n].width <= 0 || images[n].height <= 0 ||
          images[n].type != IMAGE_TYPE_ISOMETRIC)
        return std::to_string(x) + "," + std::to_string(y) + " image " + std::to_string(n) + " terrain " +
               std::to_string(map_terrain[g]);
    }
  return "";
}

// Turns the view by +2 as the rotation button does.
void rotateView() {
  rotation_last_step = 0;
  view_orientation = (view_orientation + 2) % 8;
  map_view.map_rotation = view_orientation;
  mapRefreshAll();
}

TEST_F(TerrainKit, EveryKitMapShowsAPictureOnEveryTileInEveryOrientation) {
  for (const char* name : kit_maps) {
    SCOPED_TRACE(name);
    view_orientation = map_view.map_rotation = 0;
    std::snprintf(scenario_file_name, sizeof scenario_file_name, "%s", name);
    ASSERT_EQ(scnLoadMap(), 1);
    EXPECT_EQ(firstTileWithoutPicture(), "") << "after the start";
    for (int turn = 0; turn < 4; turn++) {
      rotateView();
      EXPECT_EQ(firstTileWithoutPicture(), "") << "orientation " << view_orientation;
    }
  }
}

// ---- a city of every terrain kind ----

// Lays out the pieces: a river with a bridge and shores, a lake, a plateau with cliffs and a
// ramp, rocks, a forest, meadow, rubble, cracks, roads plain and paved, plazas, parks, walls with
// a gatehouse and a tower, aqueducts with a reservoir and road crossings.
void buildTerrainCity() {
  uint16_t kit_groups[IMAGE_GROUP_COUNT];
  std::memcpy(kit_groups, image_groups, sizeof kit_groups);
  qzt::conFixtureReset(60);
  std::memcpy(image_groups, kit_groups, sizeof kit_groups); // the kit's numbering, not the fixture's
  mapClearGrids();
  auto terrain = [](int x, int y, int w, int h, uint16_t bits) { qzt::mapFixtureTerrain(x, y, w, h, bits); };
  terrain(20, 0, 4, 60, TERRAIN_WATER); // a river
  terrain(40, 40, 6, 5, TERRAIN_WATER); // a lake with an island
  terrain(42, 42, 1, 1, 0);
  terrain(2, 2, 10, 8, TERRAIN_TREE); // a forest
  terrain(2, 12, 4, 4, TERRAIN_ROCK);
  terrain(7, 12, 2, 2, TERRAIN_ROCK);
  terrain(30, 2, 8, 6, TERRAIN_MEADOW);
  terrain(30, 10, 3, 2, TERRAIN_RUBBLE);
  terrain(12, 2, 2, 2, TERRAIN_SHRUB);
  for (int i = 0; i < 6; i++) {
    map_terrain[mapOffset(50 + i, 2)] = TERRAIN_ROCK;
    map_bitfields[mapOffset(50 + i, 2)] |= MAP_BIT_PLAZA_OR_CRACK;
  }
  map_terrain[mapOffset(52, 3)] = TERRAIN_ROCK;
  map_bitfields[mapOffset(52, 3)] |= MAP_BIT_PLAZA_OR_CRACK;
  for (int y = 48; y < 58; y++)
    for (int x = 48; x < 58; x++)
      map_elevation[mapOffset(x, y)] = 1; // a plateau
  for (int y = 50; y < 56; y++)
    for (int x = 50; x < 56; x++)
      map_elevation[mapOffset(x, y)] = 2;
  mapUpdateElevationImages(0, 0, 59, 59);
  mapUpdateWaterImages(0, 0, 59, 59);
  mapUpdateCrackImages(0, 0, 59, 59);
  mapUpdateRockImages();
  mapUpdateTreeImages(0, 0, 59, 59);
  mapUpdateShrubImages(0, 0, 59, 59);
  mapUpdateGrassImages(0, 0, 59, 59);
  mapUpdateMeadowImages(0, 0, 59, 59);
  mapUpdateRubbleImages(0, 0, 59, 59);
  qzt::conFixtureGrids();
  // Roads, a crossing of the river, paving around a fountain's reach.
  qzt::conBuild(BUILDING_ROAD, 5, 20, 19, 20);
  qzt::conBuild(BUILDING_ROAD, 10, 18, 10, 30);
  qzt::conBuild(BUILDING_ROAD, 24, 20, 38, 20);
  qzt::conBuild(BUILDING_ROAD, 30, 20, 30, 34);
  qzt::conBuild(BUILDING_ROAD, 14, 16, 14, 24);
  for (int y = 22; y < 28; y++)
    for (int x = 26; x < 34; x++) {
      map_desirability[mapOffset(x, y)] = 10;
      if (x > 27 && y > 23)
        map_terrain[mapOffset(x, y)] |= TERRAIN_ROAD;
    }
  qzt::conBuild(BUILDING_PLAZA, 28, 26, 29, 27);
  qzt::conBuild(BUILDING_PARK, 2, 30, 5, 33);
  qzt::conBuild(BUILDING_PARK, 7, 31, 7, 31);
  // Walls with a gatehouse over a road and a tower.
  for (int y : {40, 41}) {
    qzt::conBuild(BUILDING_WALL, 2, y, 9, y);
    qzt::conBuild(BUILDING_WALL, 12, y, 18, y);
  }
  qzt::conBuild(BUILDING_WALL, 2, 42, 2, 48);
  qzt::conBuild(BUILDING_WALL, 3, 42, 3, 48);
  qzt::conBuild(BUILDING_WALL, 14, 45, 14, 50);
  qzt::conBuild(BUILDING_ROAD, 10, 36, 10, 46);
  qzt::conBuild(BUILDING_ROAD, 11, 36, 11, 46);
  qzt::conBuild(BUILDING_GATEHOUSE, 10, 40, 10, 40);
  qzt::conBuild(BUILDING_TOWER, 16, 40, 16, 40);
  // Aqueducts from a reservoir across roads.
  qzt::conBuild(BUILDING_RESERVOIR_PAIR, 36, 52, 36, 52);
  qzt::conBuild(BUILDING_AQUADUCT, 36, 54, 36, 58);
  qzt::conBuild(BUILDING_AQUADUCT, 37, 50, 44, 50);
  qzt::conBuild(BUILDING_AQUADUCT, 44, 50, 44, 54);
  qzt::conBuild(BUILDING_ROAD, 32, 56, 40, 56);
  qzt::conBuild(BUILDING_AQUADUCT, 32, 58, 32, 52);
  // A bridge over the river.
  qzt::conBuild(BUILDING_LOW_BRIDGE, 20, 10, 20, 10);
}

// The lattice position of map tile (x, y) of the grids for an orientation, as the view has it.
void latticeOf(int o, int x, int y, int* row, int* column) {
  switch (o) {
  case 0: *row = 1 + x + y; *column = (164 + x - y) / 2; break;
  case 2: *row = 164 - x + y; *column = (1 + x + y) / 2; break;
  case 4: *row = 323 - x - y; *column = (164 - x + y) / 2; break;
  default: *row = 164 + x - y; *column = (323 - x - y) / 2; break;
  }
}

// Draws the playable block back to front: the ground pictures, then the parts above them.
void drawCity(gfxt::Surface* s) {
  std::fill(s->pixels.begin(), s->pixels.end(), 0);
  const int o = view_orientation;
  int start_row = 1 << 20, start_column = 1 << 20;
  for (int y = 0; y < map_view.map_height; y++)
    for (int x = 0; x < map_view.map_width; x++) {
      int g = mapOffset(x, y), r, c;
      latticeOf(o, g % MAP_GRID_SIZE, g / MAP_GRID_SIZE, &r, &c);
      start_row = std::min(start_row, r - 4);
      start_column = std::min(start_column, c - 1);
    }
  for (int pass = 0; pass < 2; pass++)
    for (int row = 0; row < 325; row++)
      for (int y = 0; y < MAP_GRID_SIZE; y++)
        for (int x = 0; x < MAP_GRID_SIZE; x++) {
          int r, c;
          latticeOf(o, x, y, &r, &c);
          if (r != row)
            continue;
          int g = y * MAP_GRID_SIZE + x;
          if (map_image_id[g] < 6 || !(map_edge[g] & EDGE_DRAW_TILE))
            continue;
          static const int sides[16] = {1, 2, 3, 0, 4, 0, 0, 0, 5};
          int n = sides[map_bitfields[g] & MAP_BIT_SIZE_MASK];
          int px = 60 * (c - start_column) - ((r & 1) ? 30 : 0) + 30 * (n - 1);
          int py = 15 * (r - start_row) - 15 - 15 * (n - 1);
          if (pass == 0)
            gfxDrawImage(map_image_id[g], px, py);
          else
            gfxDrawImageTop(map_image_id[g], px, py);
        }
}

TEST_F(TerrainKit, EveryTerrainKindShowsAPictureInEveryOrientation) {
  buildTerrainCity();
  EXPECT_GT(map_sprite[mapOffset(20, 10)], 0) << "the bridge stands";
  EXPECT_EQ(firstTileWithoutPicture(), "");
  const std::string dir = qzt::pictureFolder("QZ_SCENE_DIR");
  for (int turn = 0; turn < 4; turn++) {
    if (!dir.empty()) {
      gfxt::Surface scene(3700, 1900, 0);
      drawCity(&scene);
      std::string path = dir + "/terrain_o" + std::to_string(view_orientation) + ".png";
      EXPECT_EQ(platWritePng(path.c_str(), scene.pixels.data(), scene.w, scene.h, scene.w * 2, 0x555), 1);
      int cx, cy, cw, ch; // QZ_SCENE_CROP="x y w h" also writes that part at full size
      if (const char* crop = std::getenv("QZ_SCENE_CROP"); crop && std::sscanf(crop, "%d %d %d %d", &cx, &cy, &cw, &ch) == 4 &&
                                                          cx >= 0 && cy >= 0 && cw > 0 && ch > 0 && cx + cw <= scene.w &&
                                                          cy + ch <= scene.h) {
        std::string part = dir + "/terrain_o" + std::to_string(view_orientation) + "_crop.png";
        EXPECT_EQ(platWritePng(part.c_str(), scene.pixels.data() + (size_t)cy * scene.w + cx, cw, ch, scene.w * 2, 0x555), 1);
      }
    }
    rotateView();
    EXPECT_EQ(firstTileWithoutPicture(), "") << "orientation " << view_orientation;
  }
}

} // namespace
