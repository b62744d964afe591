// test_ed_template.cpp: the terrain templates of "qzmaps.bmp": a template read, edited, written
// back and read again keeps its terrain (and only its own rectangle of the file changes); codes
// it does not know read as grass; a file that is no 8-bit bitmap of the templates' size, or is
// truncated or missing, is refused with one log line and the map as it was.
#include "ed_fixture.h"
#include "sim_fixture.h"

#include <cstdint>
#include <vector>

namespace {

using namespace edt;

constexpr int32_t WIDTH = 1000, HEIGHT = 930;

class EdTemplate : public EditorTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    EditorTest::SetUp();
  }
  std::vector<uint8_t> file() { return qzt::readFile(folder_ / "qzmaps.bmp"); }
  void write(const std::vector<uint8_t>& bytes) { qzt::writeFile(folder_ / "qzmaps.bmp", bytes.data(), bytes.size()); }
  // The byte of pixel (column, row from the top) in the bottom-up file.
  static size_t pixelAt(const std::vector<uint8_t>& f, int32_t column, int32_t row) {
    const uint32_t offset = f[10] | f[11] << 8 | f[12] << 16 | static_cast<uint32_t>(f[13]) << 24;
    return offset + static_cast<size_t>(HEIGHT - 1 - row) * WIDTH + column;
  }
  simt::GameFolder folder_;
};

TEST_F(EdTemplate, AWrittenTemplateReadsBackWithItsTerrainAndOnlyItsRectangleChanges) {
  std::vector<uint8_t> f = file();
  ASSERT_GT(f.size(), pixelAt(f, 0, 0));
  const int32_t ox = map_template_origins[0][0], oy = map_template_origins[0][1];
  f[pixelAt(f, ox + 1, oy + 1)] = 7; // no terrain code: grass
  f[pixelAt(f, ox + 2, oy + 1)] = 3; // the other grass
  write(f);
  ASSERT_TRUE(edLoadTemplate(0));
  EXPECT_EQ(map_view.map_width, 40);
  EXPECT_EQ(map_view.map_template, 0);
  EXPECT_EQ(terrainAt(1, 1), 0);
  EXPECT_TRUE(map_bitfields[mapOffset(2, 1)] & MAP_BIT_ALT_GRASS);
  EXPECT_GT(countTerrain(TERRAIN_TREE), 0);
  EXPECT_GT(countTerrain(TERRAIN_WATER), 0);
  EXPECT_GT(countTerrain(TERRAIN_ROAD), 0);

  // Edits: each code once, and what a template cannot keep.
  terrainAt(3, 3) = TERRAIN_ROCK;
  terrainAt(4, 3) = TERRAIN_SHRUB;
  terrainAt(5, 3) = TERRAIN_TREE | TERRAIN_ELEVATION; // trees on a cliff
  elevationAt(5, 3) = 1;
  terrainAt(6, 3) = TERRAIN_MEADOW;
  terrainAt(7, 3) = TERRAIN_WATER;
  terrainAt(8, 3) = TERRAIN_ROAD;
  std::vector<uint16_t> kept(40 * 40);
  std::vector<uint8_t> alt(40 * 40);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      const uint16_t t = terrainAt(x, y);
      const bool plain = t == TERRAIN_ROCK || t == TERRAIN_TREE || t == TERRAIN_SHRUB || t == TERRAIN_WATER ||
                         t == TERRAIN_ROAD;
      kept[y * 40 + x] = plain ? t : 0;
      alt[y * 40 + x] = plain ? 0 : map_bitfields[mapOffset(x, y)] & MAP_BIT_ALT_GRASS;
    }
  const std::vector<uint8_t> before = file();
  ASSERT_TRUE(edWriteTemplate(0));
  const std::vector<uint8_t> after = file();
  ASSERT_EQ(after.size(), before.size());
  for (int32_t row = 0; row < HEIGHT; row++)
    for (int32_t column = 0; column < WIDTH; column++) {
      const bool inside = column >= ox && column < ox + 40 && row >= oy && row < oy + 40;
      if (!inside) {
        ASSERT_EQ(after[pixelAt(after, column, row)], before[pixelAt(before, column, row)]) << column << "," << row;
      }
    }

  edMakeBlankMap(5);
  ASSERT_TRUE(edLoadTemplate(0));
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      ASSERT_EQ(terrainAt(x, y), kept[y * 40 + x]) << x << "," << y;
      ASSERT_EQ(map_bitfields[mapOffset(x, y)] & MAP_BIT_ALT_GRASS, alt[y * 40 + x]) << x << "," << y;
      ASSERT_EQ(elevationAt(x, y), 0);
    }
  EXPECT_EQ(terrainAt(5, 3), 0) << "trees on a cliff come back as grass";
  EXPECT_EQ(terrainAt(6, 3), 0) << "meadow comes back as grass";
}

TEST_F(EdTemplate, ABadFileIsRefusedWithOneLineAndTheMapAsItWas) {
  const std::vector<uint8_t> good = file();
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> f = good;
    for (size_t i = 0; i < bytes.size(); i++)
      f[at + i] = bytes[i];
    return f;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes; // empty: no file
  } cases[] = {
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"999 pixels wide", with(18, {0xE7, 0x03, 0, 0})},
      {"a 24-bit bitmap", with(28, {24, 0})},
      {"compressed", with(30, {1, 0, 0, 0})},
      {"too few rows", with(22, {0x10, 0x03, 0, 0})},
      {"not a bitmap", with(0, {'P', 'K'})},
      {"longer than its buffer", [&] {
         std::vector<uint8_t> f = good;
         f.resize(TEMPLATE_FILE_MAX + 1);
         return f;
       }()},
      {"missing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edMakeBlankMap(1);
    tool(EDITOR_TOOL_TREES, EDITOR_CODE_TREES, 2);
    click(30, 30);
    const std::vector<uint16_t> terrain(map_terrain, map_terrain + MAP_GRID_CELLS);
    if (c.bytes.empty())
      std::filesystem::remove(folder_ / "qzmaps.bmp");
    else
      write(c.bytes);
    const size_t errors = folder_.errors().size();
    EXPECT_FALSE(edLoadTemplate(8));
    EXPECT_EQ(folder_.errors().size(), errors + 1);
    EXPECT_EQ(map_view.map_width, 60);
    EXPECT_EQ(scenario_edit.map_width, 60);
    EXPECT_TRUE(std::equal(terrain.begin(), terrain.end(), map_terrain)) << "the map changed";
  }
}

TEST_F(EdTemplate, AMapOfAnotherSizeIsNotWrittenIntoATemplate) {
  const std::vector<uint8_t> before = file();
  edMakeBlankMap(1); // 60 tiles; template 0 has 40
  map_view.map_template = 0;
  const size_t errors = folder_.errors().size();
  EXPECT_FALSE(edWriteTemplate(0));
  EXPECT_EQ(folder_.errors().size(), errors + 1);
  EXPECT_EQ(file(), before);
}

} // namespace
