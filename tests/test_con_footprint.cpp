// test_con_footprint.cpp: every single-building footprint the placement writes, at all four view
// orientations: images, terrain bits, edge bytes, size codes, records and their part chains, the
// city record's side effects, and the preview's plan marks against the placed footprint.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "con_fixture.h"
#include "map/map_footprint.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/store.h"

namespace {

using qzt::fixtureGroup;

// What the site of a row needs besides clear land.
enum site_kind { SITE_PLAIN, SITE_MEADOW, SITE_ROCK, SITE_TREES, SITE_WATER, SITE_WALL, SITE_SHORE };

// One row of the footprint table: the construction type, its site and the image of its
// footprint (group + offset) where one image covers it.
struct footprint_row {
  // Used both as the choice passed to sideSelectBuildItem and, for most rows, as the type the
  // placed record must have. The fort rows differ: their records become BUILDING_FORT and
  // BUILDING_FORT_GROUND.
  int type;
  site_kind site;
  // Resolved as fixtureGroup(group) + offset. Rows that have their own case in expectedParts may
  // ignore one or both: the hippodrome, forts, gatehouse, arch, dock and farms name their groups
  // there.
  int group, offset;
};

// Each row runs at four rotations. A new type needs a row here, and also a case in expectedParts
// if it is not a single square with one image at every rotation.
const footprint_row footprint_rows[] = {
    {11, SITE_PLAIN, 26, 2}, {12, SITE_PLAIN, 27, 0}, {13, SITE_PLAIN, 27, 2}, {14, SITE_PLAIN, 28, 0},
    {15, SITE_PLAIN, 28, 2}, {16, SITE_PLAIN, 29, 0}, {17, SITE_PLAIN, 29, 2}, {18, SITE_PLAIN, 30, 0},
    {19, SITE_PLAIN, 30, 2}, {20, SITE_PLAIN, 31, 0}, {21, SITE_PLAIN, 31, 2}, {22, SITE_PLAIN, 32, 0},
    {23, SITE_PLAIN, 32, 2}, {24, SITE_PLAIN, 33, 0}, {25, SITE_PLAIN, 33, 1}, {26, SITE_PLAIN, 34, 0},
    {27, SITE_PLAIN, 34, 1}, {28, SITE_PLAIN, 35, 0}, {29, SITE_PLAIN, 35, 1},
    {BUILDING_AMPITHEATRE, SITE_PLAIN, 45, 0},     {BUILDING_THEATRE, SITE_PLAIN, 46, 0},
    {BUILDING_COLLOSEUM, SITE_PLAIN, 48, 0},       {BUILDING_GLAD_PIT, SITE_PLAIN, 49, 0},
    {BUILDING_LION_PIT, SITE_PLAIN, 50, 0},        {BUILDING_ART_PIT, SITE_PLAIN, 51, 0},
    {BUILDING_CHAR_PIT, SITE_PLAIN, 52, 0},        {BUILDING_SMALL_STATUE, SITE_PLAIN, 61, 0},
    {BUILDING_MEDIUM_STATUE, SITE_PLAIN, 61, 1},   {BUILDING_LARGE_STATUE, SITE_PLAIN, 61, 2},
    {BUILDING_CLINIC, SITE_PLAIN, 68, 0},          {BUILDING_HOSPITAL, SITE_PLAIN, 70, 0},
    {BUILDING_BATHS, SITE_PLAIN, 185, 0},          {BUILDING_BARBER, SITE_PLAIN, 67, 0},
    {BUILDING_SCHOOL, SITE_PLAIN, 41, 0},          {BUILDING_ACADEMY, SITE_PLAIN, 43, 0},
    {BUILDING_LIBRARY, SITE_PLAIN, 42, 0},         {BUILDING_PREFECTURE, SITE_PLAIN, 64, 0},
    {BUILDING_SMALL_TEMPLE_FARM, SITE_PLAIN, 71, 0}, {BUILDING_SMALL_TEMPLE_SHIP, SITE_PLAIN, 72, 0},
    {BUILDING_SMALL_TEMPLE_COMM, SITE_PLAIN, 73, 0}, {BUILDING_SMALL_TEMPLE_WAR, SITE_PLAIN, 74, 0},
    {BUILDING_SMALL_TEMPLE_LOVE, SITE_PLAIN, 75, 0}, {BUILDING_LARGE_TEMPLE_FARM, SITE_PLAIN, 71, 1},
    {BUILDING_LARGE_TEMPLE_SHIP, SITE_PLAIN, 72, 1}, {BUILDING_LARGE_TEMPLE_COMM, SITE_PLAIN, 73, 1},
    {BUILDING_LARGE_TEMPLE_WAR, SITE_PLAIN, 74, 1}, {BUILDING_LARGE_TEMPLE_LOVE, SITE_PLAIN, 75, 1},
    {BUILDING_MARKET, SITE_PLAIN, 22, 0},          {BUILDING_GRANARY, SITE_PLAIN, 99, 0},
    {BUILDING_SMALL_GOV_PALACE, SITE_PLAIN, 85, 0}, {BUILDING_MEDIUM_GOV_PALACE, SITE_PLAIN, 86, 0},
    {BUILDING_LARGE_GOV_PALACE, SITE_PLAIN, 87, 0}, {BUILDING_MISSION, SITE_PLAIN, 184, 0},
    {BUILDING_ENG_POST, SITE_PLAIN, 81, 0},        {BUILDING_FORUM, SITE_PLAIN, 63, 0},
    {BUILDING_FOUNTAIN, SITE_PLAIN, 54, 0},        {BUILDING_WELL, SITE_PLAIN, 23, 0},
    {BUILDING_MIL_ACAD, SITE_PLAIN, 201, 0},       {BUILDING_ORACLE, SITE_PLAIN, 76, 0},
    {BUILDING_QUARRY, SITE_ROCK, 38, 0},           {BUILDING_MINE, SITE_ROCK, 39, 0},
    {BUILDING_TIMBER, SITE_TREES, 65, 0},          {BUILDING_CLAY, SITE_WATER, 40, 0},
    {BUILDING_WINE_WORKSHOP, SITE_PLAIN, 44, 0},   {BUILDING_OIL_WORKSHOP, SITE_PLAIN, 122, 0},
    {BUILDING_WEAPONS_WORKSHOP, SITE_PLAIN, 123, 0}, {BUILDING_FURNITURE_WORKSHOP, SITE_PLAIN, 124, 0},
    {BUILDING_POTTERY_WORKSHOP, SITE_PLAIN, 125, 0},
    {BUILDING_WHEAT_FARM, SITE_MEADOW, 37, 0},     {BUILDING_VEG_FARM, SITE_MEADOW, 37, 0},
    {BUILDING_FIGS_FARM, SITE_MEADOW, 37, 0},      {BUILDING_OLIVES_FARM, SITE_MEADOW, 37, 0},
    {BUILDING_VINES_FARM, SITE_MEADOW, 37, 0},     {BUILDING_MEAT_FARM, SITE_MEADOW, 37, 0},
    {BUILDING_SENATE, SITE_PLAIN, 62, 0},          {BUILDING_BARRACKS, SITE_PLAIN, 166, 0},
    {BUILDING_GATEHOUSE, SITE_PLAIN, 17, 0},       {BUILDING_TOWER, SITE_WALL, 17, 0},
    {BUILDING_ARCH, SITE_PLAIN, 205, 0},           {BUILDING_SHIPYARD, SITE_SHORE, 77, 0},
    {BUILDING_WHARF, SITE_SHORE, 79, 0},           {BUILDING_DOCK, SITE_SHORE, 78, 0},
    {BUILDING_WAREHOUSE, SITE_PLAIN, 82, 0},       {BUILDING_HIPPODROME, SITE_PLAIN, 214, 0},
    {BUILDING_FORT_LEGIONARIES, SITE_PLAIN, 66, 0}, {BUILDING_FORT_JAVELIN, SITE_PLAIN, 66, 0},
    {BUILDING_FORT_MOUNTED, SITE_PLAIN, 66, 0},    {BUILDING_NATIVE_HUT, SITE_PLAIN, 183, 1},
    {BUILDING_NATIVE_MEETING, SITE_PLAIN, 183, 2}, {BUILDING_NATIVE_CROPS, SITE_PLAIN, 100, 0},
    {BUILDING_RESERVED_50, SITE_PLAIN, 166, 0},
};

// Ten tiles of margin leave room for what lies outside the footprint: water two tiles west, a
// fort's ground one row north, the gatehouse's road at Y0 - 1.
constexpr int X0 = 10, Y0 = 10; // top-left tile of every footprint

// One rectangle of the placed footprint: its tiles hold one record of the type.
struct part {
  // dx and dy count from (X0, Y0) and may be negative, as for the fort ground at dy -1. image is
  // the final image id, with the group already resolved.
  int dx, dy, w, h, type, image;
  // Only the bits the placement itself sets; the test adds the surviving bits, the shore water and
  // the arch's road before it compares.
  uint16_t bits;
  uint8_t size_code;
  bool each_tile_drawn; // farm crop tiles: every tile its own draw tile, no size code
};

// Side 1 has no code of its own and falls through to 0, as does a side above 5.
uint8_t sizeCode(int n) {
  return n == 2 ? MAP_BIT_SIZE_2X2 : n == 3 ? MAP_BIT_SIZE_3X3 : n == 4 ? MAP_BIT_SIZE_4X4 : n == 5 ? MAP_BIT_SIZE_5X5 : 0;
}

// The side of the site tested and marked.
int siteSide(int type) { return type == BUILDING_WAREHOUSE ? 3 : modelProperties(type).size; }

// parts[0] must be the head of the record chain, because the test starts its walk from the record
// found under that part.
std::vector<part> expectedParts(const footprint_row& row, int rotation) {
  const int n = siteSide(row.type);
  const int image = fixtureGroup(row.group) + row.offset;
  // The gatehouse and the arch have only two views, so rotations 0 and 4 share one image and 2 and
  // 6 share the other.
  const bool turned = rotation == 2 || rotation == 6;
  switch (row.type) {
  case BUILDING_WAREHOUSE: {
    std::vector<part> parts = {{0, 0, 1, 1, BUILDING_WAREHOUSE, image, TERRAIN_BUILDING, 0, false}};
    // Row by row from the second tile: i = 5 gives (2, 1). With the head tile this makes nine
    // parts of one tile each, which cover the 3 x 3 site.
    for (int i = 1; i < 9; i++)
      parts.push_back({i % 3, i / 3, 1, 1, BUILDING_WAREHOUSE_SPACE, fixtureGroup(83), TERRAIN_BUILDING, 0, false});
    return parts;
  }
  case BUILDING_HIPPODROME: {
    // Image offsets of the three parts from west to east, indexed by rotation / 2. At rotation 2
    // the row is {4, 2, 0} in group 213, so the westmost part shows offset 4; at rotation 6 the
    // order is reversed in the same group.
    static const int step[4][3] = {{0, 2, 4}, {4, 2, 0}, {4, 2, 0}, {0, 2, 4}}; // rotations 0, 2, 4, 6
    int group = rotation == 0 || rotation == 4 ? 214 : 213;
    std::vector<part> parts;
    for (int i = 0; i < 3; i++)
      parts.push_back({5 * i, 0, 5, 5, BUILDING_HIPPODROME, fixtureGroup(group) + step[rotation / 2][i],
                       TERRAIN_BUILDING, MAP_BIT_SIZE_5X5, false});
    return parts;
  }
  case BUILDING_FORT_LEGIONARIES:
  case BUILDING_FORT_JAVELIN:
  case BUILDING_FORT_MOUNTED:
    // The ground is a part of its own, east of the fort and one row higher: with the fort at (10,
    // 10) to (12, 12) it covers (13, 9) to (16, 12).
    return {{0, 0, 3, 3, BUILDING_FORT, fixtureGroup(66), TERRAIN_BUILDING, MAP_BIT_SIZE_3X3, false},
            {3, -1, 4, 4, BUILDING_FORT_GROUND, fixtureGroup(66) + 1, TERRAIN_BUILDING, MAP_BIT_SIZE_4X4, false}};
  case BUILDING_GATEHOUSE: // orientation 1 (no road fixes one); the oriented image turns with the view
    return {{0, 0, 2, 2, row.type, fixtureGroup(17) + (turned ? 2 : 1), TERRAIN_BUILDING | TERRAIN_GATEHOUSE | TERRAIN_ROAD,
             MAP_BIT_SIZE_2X2, false}};
  case BUILDING_TOWER:
    return {{0, 0, 2, 2, row.type, image, TERRAIN_BUILDING | TERRAIN_GATEHOUSE, MAP_BIT_SIZE_2X2, false}};
  case BUILDING_ARCH:
    return {{0, 0, 3, 3, row.type, fixtureGroup(205) + (turned ? 2 : 0), TERRAIN_BUILDING, MAP_BIT_SIZE_3X3, false}};
  case BUILDING_SHIPYARD:
  case BUILDING_WHARF:
  case BUILDING_DOCK: {
    // The water lies north (shore orientation 0): the variant turns against the view.
    int variant = (4 - rotation / 2) % 4;
    // Rotation 2 gives variant 3 and thus dock group 170. The modulo brings rotation 0 back from 4
    // to 0, which keeps the index inside the table.
    static const int dock_groups[4] = {78, 168, 169, 170};
    // The dock has a separate group for each variant, while the shipyard and the wharf step
    // through consecutive images of one group.
    int shore_image = row.type == BUILDING_DOCK ? fixtureGroup(dock_groups[variant]) : fixtureGroup(row.group) + variant;
    return {{0, 0, n, n, row.type, shore_image, TERRAIN_BUILDING, sizeCode(n), false}};
  }
  default:
    break;
  }
  // This relies on the farm types having consecutive values. Each has five crop images, so a type
  // two above BUILDING_WHEAT_FARM starts at offset 10 of group 100.
  if (row.type >= BUILDING_WHEAT_FARM && row.type <= BUILDING_MEAT_FARM) {
    int crops = fixtureGroup(100) + 5 * (row.type - BUILDING_WHEAT_FARM);
    // The 2 x 2 farmhouse sits in the top-left corner, with crops in the whole bottom row and in
    // the two tiles left of the right column: 4 + 3 + 2 tiles make up the 3 x 3 farm.
    return {{0, 0, 2, 2, row.type, fixtureGroup(37), TERRAIN_BUILDING, MAP_BIT_SIZE_2X2, false},
            {0, 2, 3, 1, row.type, crops, TERRAIN_BUILDING, 0, true},
            {2, 0, 1, 2, row.type, crops, TERRAIN_BUILDING, 0, true}};
  }
  return {{0, 0, n, n, row.type, image, TERRAIN_BUILDING, sizeCode(n), false}};
}

// Prepares the site of a row around the footprint at (X0, Y0).
void prepareSite(const footprint_row& row) {
  const int n = siteSide(row.type);
  switch (row.site) {
  case SITE_MEADOW: qzt::mapFixtureTerrain(X0, Y0, n, n, TERRAIN_MEADOW); break;
  // The rock lies beside the footprint and not under it, so the building tiles stay clear land.
  // The tree row does the same.
  case SITE_ROCK: qzt::mapFixtureTerrain(X0 - 1, Y0, 1, 1, TERRAIN_ROCK); break;
  case SITE_TREES: qzt::mapFixtureTerrain(X0 - 1, Y0, 1, 1, TERRAIN_TREE); break;
  // Two tiles west, so this water does not touch the footprint.
  case SITE_WATER: qzt::mapFixtureTerrain(X0 - 2, Y0, 1, 1, TERRAIN_WATER); break;
  // Unlike rock and trees, the wall lies under the whole 2 x 2 tower; checkSideEffects later
  // expects it to be gone.
  case SITE_WALL: qzt::mapFixtureTerrain(X0, Y0, 2, 2, TERRAIN_WALL); break;
  case SITE_SHORE:
    // Open water from the north edge down to the footprint's top row; boats come in at (20, 1).
    qzt::mapFixtureTerrain(0, 0, 40, Y0 + 1, TERRAIN_WATER);
    scenario_active.river_entry = {20, 1};
    break;
  default: break;
  }
  // Reservoir range, fountain range and meadow survive under a footprint: one kept bit on the
  // top-left tile shows it.
  if (row.site != SITE_SHORE && row.site != SITE_WALL)
    map_terrain[mapOffset(X0, Y0)] |= TERRAIN_FOUNTAIN_RANGE;
  // Exactly the two blocks that checkSideEffects expects to be used up. The range test needs the
  // large temple types to have consecutive values.
  if (row.type >= BUILDING_LARGE_TEMPLE_FARM && row.type <= BUILDING_LARGE_TEMPLE_LOVE)
    city_records[1].warehouse_stock[RESOURCE_MARBLE] = 2;
  if (row.type == BUILDING_ORACLE)
    city_records[1].warehouse_stock[RESOURCE_MARBLE] = 2;
  random_7bit = 1;
  // Stays after the last terrain write, so new site terrain belongs above it.
  qzt::conFixtureGrids();
}

// The tile under the mouse for a footprint of side n whose top-left tile is (x, y): its corner
// nearest the viewer.
std::pair<int, int> releaseTile(int n, int rotation) {
  // For n = 3 the tile is (10, 10) at rotation 0, (12, 10) at 2, (12, 12) at 4 and (10, 12) at 6.
  // Whichever corner is used, the footprint must still land with its top-left tile at (X0, Y0).
  switch (rotation) {
  case 2: return {X0 + n - 1, Y0};
  case 4: return {X0 + n - 1, Y0 + n - 1};
  case 6: return {X0, Y0 + n - 1};
  default: return {X0, Y0};
  }
}

// The tiles the preview marks: the footprint, but only the fort itself, the hippodrome's first
// part, and nothing for shore buildings and the types with a requirement.
std::set<int> expectedMarks(const footprint_row& row, const std::vector<part>& parts) {
  std::set<int> marks;
  if (row.site != SITE_PLAIN && row.site != SITE_MEADOW)
    return marks;
  // Farms pass the site test above because meadow is allowed there, but they have a requirement
  // too and so show no marks.
  if (row.type >= BUILDING_WHEAT_FARM && row.type <= BUILDING_MEAT_FARM)
    return marks;
  // These types place more than their preview shows. Only the square of siteSide is marked: for a
  // fort, that leaves out the ground beside it.
  if (row.type == BUILDING_WAREHOUSE || row.type == BUILDING_HIPPODROME || row.type == BUILDING_FORT_LEGIONARIES ||
      row.type == BUILDING_FORT_JAVELIN || row.type == BUILDING_FORT_MOUNTED) {
    int n = siteSide(row.type);
    for (int r = 0; r < n; r++)
      for (int c = 0; c < n; c++)
        marks.insert(mapOffset(X0 + c, Y0 + r));
    return marks;
  }
  for (const part& p : parts)
    for (int r = 0; r < p.h; r++)
      for (int c = 0; c < p.w; c++)
        marks.insert(mapOffset(X0 + p.dx + c, Y0 + p.dy + r));
  return marks;
}

// Scans the whole grid and not just the site, so a stray mark anywhere makes the comparison fail.
std::set<int> plannedTiles() {
  std::set<int> marks;
  for (int o = 0; o < MAP_GRID_CELLS; o++)
    if (map_bitfields[o] & MAP_BIT_PLANNED)
      marks.insert(o);
  return marks;
}

// The edge byte of (c, r) of a w x h rectangle at the rotation.
uint8_t expectedEdge(int c, int r, int w, int h, int rotation, bool each_tile_drawn, int pc, int pr) {
  // The draw tile moves from corner to corner with the view. In a 3 x 3 part it is (0, 2) at
  // rotation 0, (0, 0) at 2, (2, 0) at 4 and (2, 2) at 6.
  int draw_c = rotation == 4 || rotation == 6 ? w - 1 : 0;
  int draw_r = rotation == 0 || rotation == 6 ? h - 1 : 0;
  // The column goes in the low three bits and the row in the next three: column 2, row 1 gives 2 +
  // 8 = 10. Three bits hold up to 7, enough for the largest part, which is 5 wide.
  uint8_t edge = static_cast<uint8_t>(pc | (pr << 3));
  if (each_tile_drawn || (c == draw_c && r == draw_r))
    edge |= EDGE_DRAW_TILE;
  return edge;
}

// The side effects of the row on the records and the city record.
void checkSideEffects(const footprint_row& row, int id, int rotation) {
  // id is the head of the chain; the cases that need further parts reach them through
  // next_part_id.
  const city_record& city = city_records[1];
  const building& b = buildings[id];
  switch (row.type) {
  case BUILDING_GRANARY:
  case BUILDING_WAREHOUSE:
    // The id is 1 because the fixture is reset before every placement, which makes this the first
    // storage in use.
    EXPECT_EQ(b.storage_id, 1);
    EXPECT_EQ(storage_settings[1].in_use, 1);
    break;
  case BUILDING_SENATE:
    EXPECT_EQ(city.senate_placed, 1);
    EXPECT_EQ(city.senate_x, X0);
    EXPECT_EQ(city.senate_y, Y0);
    EXPECT_EQ(city.senate_grid_offset, mapOffset(X0, Y0));
    EXPECT_EQ(city.senate_building_id, id);
    break;
  case BUILDING_BARRACKS:
    EXPECT_EQ(city.barracks_grid_offset, mapOffset(X0, Y0));
    EXPECT_EQ(city.barracks_building_id, id);
    break;
  case BUILDING_RESERVED_50:
    EXPECT_EQ(city.reserved50_placed, 1);
    EXPECT_EQ(city.reserved50_grid_offset, mapOffset(X0, Y0));
    EXPECT_EQ(city.reserved50_building_id, id);
    break;
  case BUILDING_HIPPODROME:
    EXPECT_EQ(city.hippodrome_placed, 1);
    // Sub types run 0, 1, 2 along the chain at rotations 0 and 4, and 3, 4, 5 at rotations 2 and
    // 6. The walk ends at id 0, so that record is never read as a part.
    for (int i = 0, part_id = id; i < 3 && part_id; i++, part_id = buildings[part_id].next_part_id)
      EXPECT_EQ(buildings[part_id].sub_type, (rotation == 2 || rotation == 6 ? 3 : 0) + i);
    break;
  case BUILDING_FORT_LEGIONARIES:
  case BUILDING_FORT_JAVELIN:
  case BUILDING_FORT_MOUNTED: {
    int soldier = row.type == BUILDING_FORT_LEGIONARIES ? 13 : row.type == BUILDING_FORT_JAVELIN ? 11 : 12;
    EXPECT_EQ(b.sub_type, soldier);
    EXPECT_EQ(legion_count, 1);
    // The id indexes formations next, so a bad one must stop here. ASSERT leaves only this
    // function: the undo checks below are skipped, but the test itself carries on.
    ASSERT_GT(b.formation_id, 0);
    EXPECT_EQ(formations[b.formation_id].figure_type, soldier);
    // Fort and ground are two records that must name the same formation.
    EXPECT_EQ(buildings[b.next_part_id].formation_id, b.formation_id);
    break;
  }
  case BUILDING_GATEHOUSE:
    EXPECT_EQ(b.sub_type, 1);
    // Orientation 1: roads lead in from the north and the south.
    EXPECT_TRUE(map_terrain[mapOffset(X0, Y0 - 1)] & TERRAIN_ROAD);
    // The south road is checked at the right-hand column, (11, 12), and the north one at the
    // left-hand column, (10, 9).
    EXPECT_TRUE(map_terrain[mapOffset(X0 + 1, Y0 + 2)] & TERRAIN_ROAD);
    EXPECT_FALSE(map_terrain[mapOffset(X0 - 1, Y0)] & TERRAIN_ROAD);
    break;
  case BUILDING_ARCH:
    EXPECT_EQ(b.sub_type, 1);
    EXPECT_EQ(city.arches_built, 1);
    EXPECT_EQ(construction_type, 0); // each arch needs a new choice
    EXPECT_TRUE(map_terrain[mapOffset(X0 + 1, Y0)] & TERRAIN_ROAD);
    EXPECT_FALSE(map_terrain[mapOffset(X0, Y0 + 1)] & TERRAIN_ROAD);
    EXPECT_EQ(undo_ready, 0); // an arch cannot be undone
    break;
  case BUILDING_SHIPYARD:
  case BUILDING_WHARF:
  case BUILDING_DOCK:
    EXPECT_EQ(b.shore_orientation, 0);
    // The shipyard and the wharf share this case but must leave the dock count at 0.
    EXPECT_EQ(city.nof_docks, row.type == BUILDING_DOCK ? 1 : 0);
    break;
  case BUILDING_TOWER:
    for (int r = 0; r < 2; r++)
      for (int c = 0; c < 2; c++)
        EXPECT_FALSE(map_terrain[mapOffset(X0 + c, Y0 + r)] & TERRAIN_WALL);
    break;
  case BUILDING_LARGE_TEMPLE_FARM:
  case BUILDING_LARGE_TEMPLE_SHIP:
  case BUILDING_LARGE_TEMPLE_COMM:
  case BUILDING_LARGE_TEMPLE_WAR:
  case BUILDING_LARGE_TEMPLE_LOVE:
  case BUILDING_ORACLE:
    EXPECT_EQ(city.warehouse_stock[RESOURCE_MARBLE], 0);
    break;
  default:
    break;
  }
  // The arch is left out because its own case already expects undo to be off.
  if (row.type != BUILDING_ARCH) {
    EXPECT_EQ(undo_ready, 1);
    EXPECT_EQ(undo_cost, qzt::fixtureCost(row.type));
  }
}

// Builds each row through the same press, drag and release calls as the mouse, then compares every
// tile, record and city value with what expectedParts and the other helpers predict. The loops
// share no state, since each pass starts from a fresh reset.
TEST(ConstructionFootprint, EveryRowAtEveryOrientation) {
  for (const footprint_row& row : footprint_rows) {
    for (int rotation = 0; rotation < 8; rotation += 2) {
      SCOPED_TRACE("type " + std::to_string(row.type) + " rotation " + std::to_string(rotation));
      qzt::conFixtureReset(40);
      // Both variables carry the view rotation and are set together, before anything that depends
      // on the view runs.
      view_orientation = map_view.map_rotation = rotation;
      prepareSite(row);
      // Taken before the build, because afterwards the original terrain is gone. On most sites it
      // holds at least the fountain range bit at (10, 10).
      std::vector<uint16_t> kept(MAP_GRID_CELLS);
      for (int o = 0; o < MAP_GRID_CELLS; o++)
        kept[o] = map_terrain[o] & TERRAIN_KEPT_UNDER_FOOTPRINT;
      const std::vector<part> parts = expectedParts(row, rotation);
      auto [rx, ry] = releaseTile(siteSide(row.type), rotation);

      sideSelectBuildItem(row.type);
      uiConstructionPress(rx, ry);
      uiConstructionDrag(rx, ry);
      // Marks and cost are read between drag and release: they belong to the preview, and the
      // marks must be gone after the release.
      EXPECT_EQ(plannedTiles(), expectedMarks(row, parts));
      EXPECT_EQ(construction_cost, qzt::fixtureCost(row.type));
      uiConstructionRelease(rx, ry);

      int first = map_building_id[mapOffset(X0 + parts[0].dx, Y0 + parts[0].dy)];
      // The id is used as an index below. A failure here ends the whole test, so the remaining
      // rows and rotations do not run.
      ASSERT_TRUE(bldIdValid(first));
      // The treasury and the yearly ledger must both move by exactly one cost, even when the
      // building consists of several records.
      EXPECT_EQ(city_records[1].treasury, qzt::FIXTURE_FUNDS - qzt::fixtureCost(row.type));
      EXPECT_EQ(city_records[1].ledger_construction_this_year, qzt::fixtureCost(row.type));
      EXPECT_TRUE(plannedTiles().empty());

      // A set, so parts that share a record count once and its size is the number of distinct
      // records.
      std::set<int> records;
      for (const part& p : parts) {
        int id = map_building_id[mapOffset(X0 + p.dx, Y0 + p.dy)];
        ASSERT_TRUE(bldIdValid(id));
        records.insert(id);
        EXPECT_EQ(buildings[id].type, p.type);
        EXPECT_EQ(buildings[id].alive, BUILDING_STATE_CREATED);
        for (int r = 0; r < p.h; r++) {
          for (int c = 0; c < p.w; c++) {
            int o = mapOffset(X0 + p.dx + c, Y0 + p.dy + r);
            SCOPED_TRACE("tile " + std::to_string(p.dx + c) + "," + std::to_string(p.dy + r));
            EXPECT_EQ(map_building_id[o], id);
            // Only the footprint's top row stands in the water, as the site fills rows 0 to Y0.
            // The water bit must survive there beside the building bit.
            uint16_t water = row.site == SITE_SHORE && Y0 + p.dy + r <= Y0 ? TERRAIN_WATER : 0;
            uint16_t arch_road = row.type == BUILDING_ARCH && c == 1 ? TERRAIN_ROAD : 0; // orientation 1
            // An exact comparison: a missing bit and a leftover one, such as the wall under a
            // tower, both fail.
            EXPECT_EQ(map_terrain[o], p.bits | kept[o] | water | arch_road);
            // Crop tiles count from the farm's corner, not from their own strip. The middle tile
            // of the bottom row has column 1, row 2, so its edge byte is 1 + 16 plus the draw bit.
            int pc = p.each_tile_drawn ? p.dx + c : c, pr = p.each_tile_drawn ? p.dy + r : r;
            EXPECT_EQ(map_edge[o], expectedEdge(c, r, p.w, p.h, rotation, p.each_tile_drawn, pc, pr));
            // The planned bit is in the mask though no size code contains it, so this also checks
            // that the tile's preview mark is gone.
            EXPECT_EQ(map_bitfields[o] & (MAP_BIT_SIZE_MASK | MAP_BIT_PLANNED), p.size_code);
            if (!p.each_tile_drawn) {
              EXPECT_EQ(map_image_id[o], p.image);
            }
          }
        }
        if (p.each_tile_drawn) { // crops at progress 0: every crop tile shows the first stage
          EXPECT_EQ(map_image_id[mapOffset(X0 + p.dx, Y0 + p.dy)], p.image);
        }
      }
      // Catches records that were created but lie under none of the expected parts.
      EXPECT_EQ(qzt::recordsInUse(), static_cast<int>(records.size()));
      // The records are chained in part order and all listed for undo.
      int prev = 0;
      // prev starts at 0, so the head must have no predecessor, and each later record must point
      // back to the one just visited.
      for (int id = first; id; id = buildings[id].next_part_id) {
        EXPECT_EQ(buildings[id].prev_part_id, prev);
        EXPECT_TRUE(records.count(id));
        prev = id;
      }
      EXPECT_EQ(undo_buildings, static_cast<int>(records.size()));
      checkSideEffects(row, first, rotation);
    }
  }
}

} // namespace
