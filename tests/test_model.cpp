// test_model.cpp: the building model: loading the kit's "qz_model.txt", the failure lines for
// broken files, the value scanner, the bounded lookups and the fixed building properties.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/gfx_display.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "map/bld.h"
#include "map/model.h"
#include "platform/plat.h"
#include "qz_test.h"

namespace {

// A model file: building rows of 8 values and house rows of 20; value v of row r reads r * 100 + v
// (buildings) or 10000 + r * 100 + v (houses) unless a row text is given.
std::string modelText(int building_rows = MODEL_BUILDING_ROWS, int house_rows = MODEL_HOUSE_ROWS,
                      bool house_heading = true) {
  // A title line comes before the first heading, so the loader has to get past text that is
  // neither a heading nor a row.
  std::string text = "A model for the tests\nALL BUILDINGS\n";
  // The value tells its own place: row 2, value 3 is written as 203. The text after the closing
  // brace ends in the row number, so digits outside the braces must not be read as values.
  for (int r = 0; r < building_rows; r++) {
    text += "{";
    for (int v = 0; v < MODEL_BUILDING_COLUMNS; v++)
      text.append(" ").append(std::to_string(r * 100 + v)).append(",");
    text.append(" } building ").append(std::to_string(r)).append("\n");
  }
  // Leaving out the heading still leaves an empty line and changes no brace, so such a file has
  // the right number of rows and can fail only on its heading.
  text += house_heading ? "ALL HOUSES\n" : "\n";
  for (int r = 0; r < house_rows; r++) {
    text += "{";
    for (int v = 0; v < MODEL_HOUSE_COLUMNS; v++)
      text.append(std::to_string(10000 + r * 100 + v)).append(",");
    text += "}\n";
  }
  return text;
}

// Gives each test a scratch directory as the current one, a log with a fixed clock and a 640 x 480
// spare screen, which modelLoad needs as room for the file's text.
class ModelLoad : public ::testing::Test {
protected:
  void SetUp() override {
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    // Kept before the change of directory; TearDown goes back there before dir_ is destroyed.
    saved_cwd_ = cwd;
    // The log stamps its lines with the time, so a fixed clock lets the tests compare whole lines.
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    ASSERT_EQ(platChdir(dir_.str().c_str()), 1);
    ASSERT_EQ(fileTakeStartDirectory(), 1);
    log_started = 0;
    // Puts the header at the top of status.txt, which logLines takes off again.
    logWrite("Debug and status report on ");
    screen_width = 640;
    screen_height = 480;
    // The buffer is 614,400 bytes, two for each pixel. The fill is not zero, so a scan past the
    // end of the file's text would not find a clean end by luck.
    screen_.assign(640 * 480 * 2, 0xee);
    screen_copy_buffer = screen_.data();
    // Marks in the tables show whether a failed load touched them.
    building_model[7].cost = -77;
    // Neither mark can come from a generated file, which holds 700 and 10318 in these two places.
    house_model[3].max_people = -33;
  }
  // These are globals that outlive the fixture; the buffer pointer in particular must not be left
  // pointing into screen_ once that is destroyed.
  void TearDown() override {
    screen_copy_buffer = nullptr;
    screen_width = screen_height = 0;
    platChdir(saved_cwd_.c_str());
    unsetenv("QZ_FIXED_TIME");
    start_directory[0] = 0;
    log_started = 0;
  }
  void write(const std::string& text) { qzt::writeText(dir_ / "qz_model.txt", text); }
  // The status log's lines after the header and the dashes.
  std::vector<std::string> logLines() {
    std::vector<std::string> lines = qzt::readLines(dir_ / "status.txt");
    // The minimum keeps the erase within a log of fewer than two lines, which then gives an empty
    // list.
    lines.erase(lines.begin(), lines.begin() + std::min<size_t>(2, lines.size()));
    return lines;
  }
  // Takes the last line because the log grows over several calls in one test. It relies on the
  // marks from SetUp, so it can't follow a successful load in the same test.
  void expectFailure(const std::string& line) {
    EXPECT_EQ(modelLoad(), 0);
    std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), " 03:04:05   " + line);
    EXPECT_EQ(building_model[7].cost, -77);
    EXPECT_EQ(house_model[3].max_people, -33);
  }

  qzt::ScratchDir dir_{"qz-model"};
  std::string saved_cwd_;
  std::vector<uint8_t> screen_;
};

TEST_F(ModelLoad, KitFileLoads) {
  ASSERT_TRUE(qzt::copyKitData(dir_.path()));
  ASSERT_EQ(modelLoad(), 1);
  EXPECT_EQ(logLines().back(), " 03:04:05    OK: model loaded");
  // A cheap road, dear temples and forts.
  EXPECT_LE(building_model[BUILDING_ROAD].cost, 5);
  EXPECT_GE(building_model[BUILDING_LARGE_TEMPLE_WAR].cost, 50 * building_model[BUILDING_ROAD].cost);
  EXPECT_GE(building_model[BUILDING_FORT_LEGIONARIES].cost, 200 * building_model[BUILDING_ROAD].cost);
  EXPECT_GT(building_model[BUILDING_PREFECTURE].laborers, 0);
  EXPECT_LT(building_model[BUILDING_WEAPONS_WORKSHOP].des_value, 0);
  // Houses need no less as they rise, and the model's columns read in their places.
  for (int level = 1; level < MODEL_HOUSE_ROWS; level++) {
    SCOPED_TRACE(level);
    const house_model_row &low = house_model[level - 1], &high = house_model[level];
    EXPECT_GT(high.evolve_des, low.evolve_des);
    EXPECT_GT(high.devolve_des, low.devolve_des);
    // The two limits of one level must stay apart, while the needs below may repeat from level to
    // level.
    EXPECT_LT(high.devolve_des, high.evolve_des);
    const int32_t needs[][2] = {{low.entertainment, high.entertainment}, {low.water, high.water},
                                {low.religion, high.religion},           {low.education, high.education},
                                {low.barber, high.barber},               {low.bathhouse, high.bathhouse},
                                {low.health, high.health},               {low.food_types, high.food_types},
                                {low.pottery, high.pottery},             {low.oil, high.oil},
                                {low.furniture, high.furniture},         {low.wine, high.wine},
                                {low.prosperity, high.prosperity},       {low.tax_multiplier, high.tax_multiplier}};
    for (const auto& need : needs)
      EXPECT_GE(need[1], need[0]);
  }
  // Exact values from the first column and the last two: a row read one value out of step would
  // miss them.
  EXPECT_EQ(house_model[0].devolve_des, -99);
  EXPECT_EQ(house_model[19].tax_multiplier, 15);
  EXPECT_EQ(house_model[18].max_people, 100);
  EXPECT_EQ(building_model[BUILDING_HOUSE_0].cost, 10);
}

TEST_F(ModelLoad, ReadsEveryValueInPlace) {
  write(modelText());
  ASSERT_EQ(modelLoad(), 1);
  EXPECT_EQ(building_model[0].cost, 0);
  EXPECT_EQ(building_model[7].cost, 700);
  // 129 * 100 + 7: the last value of the last building row.
  EXPECT_EQ(building_model[129].unused_7, 12907);
  EXPECT_EQ(building_model[55].laborers, 5505);
  // 10000 + 3 * 100 + 18, so max_people is the value with index 18.
  EXPECT_EQ(house_model[3].max_people, 10318);
  EXPECT_EQ(house_model[19].tax_multiplier, 11919);
  EXPECT_EQ(house_model[0].devolve_des, 10000);
}

// The cases follow the checks in turn. The total of braces must be 150; with 131 + 19 it is, and
// only the count before the house heading gives the file away.
TEST_F(ModelLoad, BrokenFilesAreRefused) {
  struct Case {
    const char* what;
    std::string text;
    std::string line;
  } cases[] = {
      {"149 braces", modelText(129, 20), "ERR:model has incorrect no of lines 149  "},
      {"151 braces", modelText(130, 21), "ERR:model has incorrect no of lines 151  "},
      {"250 braces stop the count", modelText(230, 20), "ERR:model has incorrect no of lines 199  "},
      {"no braces", "ALL BUILDINGS\nnothing", "ERR:model has incorrect no of lines 0  "},
      {"no house heading", modelText(130, 20, false), "ERR:model has no ALL HOUSES heading after ALL BUILDINGS"},
      {"heading in the wrong place", modelText(131, 19), "ERR:model has incorrect no of building lines 131  "},
      {"heading before the buildings", std::string("ALL HOUSES\n").append(modelText(130, 20, false)),
       "ERR:model has no ALL HOUSES heading after ALL BUILDINGS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.text);
    expectFailure(c.line);
  }
}

TEST_F(ModelLoad, MissingFileOrBuffer) {
  expectFailure("ERR:no qz_model.txt file");
  // From here the file is good, so the refusals below come from the buffer alone.
  write(modelText());
  screen_copy_buffer = nullptr;
  expectFailure("ERR:no spare screen for model");
  screen_copy_buffer = screen_.data();
  // screen_ keeps its full size; the refusal follows from the screen's dimensions, not from the
  // memory behind the pointer.
  screen_width = screen_height = 16; // far too small a screen for the scan's margin
  expectFailure("ERR:no spare screen for model");
}

TEST_F(ModelLoad, FileLargerThanTheBuffer) {
  std::string text = modelText();
  // Spaces add no brace and no heading, so size is the only thing wrong with the file.
  text += std::string(screen_.size(), ' ');
  write(text);
  EXPECT_EQ(modelLoad(), 0);
  std::vector<std::string> lines = logLines();
  // Needed before the index below, since size() - 2 wraps round for a shorter log.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), " 03:04:05   ERR:no qz_model.txt file");
  EXPECT_NE(lines[lines.size() - 2].find("ERR:File too large"), std::string::npos);
  EXPECT_EQ(building_model[7].cost, -77);
}

TEST_F(ModelLoad, ValueScanner) {
  std::string text = modelText();
  // Row 1 of the buildings: signs, comments of letters, a lone minus, nine digits.
  std::string row1 = "{ -5, cost of it, - , 123456789, abc 42 ,6,7,8,9, }";
  // The comma makes the match unique: row 10 begins "{ 1000," and the house rows have no space
  // after the brace.
  size_t at = text.find("{ 100,");
  text.replace(at, text.find('\n', at) - at, row1);
  // Row 2: a comment with a digit shifts every later value of the row.
  std::string row2 = "{ 1, see note 9, 2, 3, 4, 5, 6, 7, }";
  // Searched for afresh, as the first replacement moved the text behind it.
  at = text.find("{ 200,");
  text.replace(at, text.find('\n', at) - at, row2);
  write(text);
  ASSERT_EQ(modelLoad(), 1);
  // Row 1 gives -5, 0, 99999999, 42, 6, 7, 8, 9: the comment without a digit takes no place, and
  // the other pieces fill all eight.
  EXPECT_EQ(building_model[1].cost, -5);
  EXPECT_EQ(building_model[1].des_value, 0); // a lone '-'
  // Nine digits become eight nines, not the first eight digits.
  EXPECT_EQ(building_model[1].des_step, 99999999);
  EXPECT_EQ(building_model[1].des_step_size, 42);
  EXPECT_EQ(building_model[1].des_range, 6);
  EXPECT_EQ(building_model[1].unused_7, 9);
  EXPECT_EQ(building_model[2].cost, 1);
  EXPECT_EQ(building_model[2].des_value, 9); // the note's digit
  EXPECT_EQ(building_model[2].des_step, 2);  // what was meant for des_value
  EXPECT_EQ(building_model[2].unused_7, 7);
  EXPECT_EQ(building_model[3].cost, 300); // the next row starts afresh at its brace
}

TEST_F(ModelLoad, TruncatedLastRowStaysInTheFile) {
  std::string text = modelText();
  // The last row begins "{11900,"; four characters of it stay. Its opening brace is among them, so
  // the count is still 150 and the load succeeds.
  text.resize(text.rfind('{') + 4); // the last house row ends after "{119"
  write(text);
  ASSERT_EQ(modelLoad(), 1);
  EXPECT_EQ(house_model[19].devolve_des, 119);
  EXPECT_EQ(house_model[19].evolve_des, 0); // nothing past the end is read
  EXPECT_EQ(house_model[19].tax_multiplier, 0);
  EXPECT_EQ(house_model[18].tax_multiplier, 11819);
}

TEST(ModelTables, LookupsOutsideTheTablesAreZero) {
  building_model[5].cost = 4;
  EXPECT_EQ(modelBuilding(5).cost, 4);
  // The building table ends at row 129, so 130 is the first type past it.
  for (int type : {-1, 130, 131, 132, 133}) {
    EXPECT_EQ(modelBuilding(type).cost, 0) << type;
    EXPECT_EQ(modelBuilding(type).laborers, 0) << type;
  }
  EXPECT_EQ(modelHouse(20).max_people, 0);
  EXPECT_EQ(modelHouse(-1).max_people, 0);
  EXPECT_EQ(modelProperties(131).size, 0);
  // The property table reaches one row further than the building table: 130 is still a real row
  // here.
  EXPECT_EQ(modelProperties(130).size, 1);
}

TEST(ModelTables, BuildingPropertiesRows) {
  for (int type = 0; type < MODEL_PROPERTY_ROWS; type++) {
    SCOPED_TRACE(type);
    const building_properties_row& row = building_properties[type];
    EXPECT_GE(row.size, 0);
    EXPECT_LE(row.size, 5);
    EXPECT_TRUE(row.fire_proof == 0 || row.fire_proof == 1);
    EXPECT_GE(row.image_group, 0);
    // Keeps each row's group usable as an index below IMAGE_GROUP_COUNT.
    EXPECT_LT(row.image_group, IMAGE_GROUP_COUNT);
  }
  // House footprints follow the level; some rows the placement and the preview rely on.
  const int house_sides[20] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
  for (int level = 0; level < 20; level++)
    EXPECT_EQ(building_properties[BUILDING_HOUSE_0 + level].size, house_sides[level]) << level;
  struct Row {
    int type, size, fire_proof, group, offset;
  } rows[] = {{BUILDING_ROAD, 1, 0, 112, 0},       {BUILDING_WALL, 1, 0, 24, 26},
              {BUILDING_HIPPODROME, 5, 0, 213, 0}, {BUILDING_LARGE_STATUE, 3, 1, 61, 2},
              {BUILDING_FORT_GROUND, 4, 1, 66, 1}, {BUILDING_LARGE_TEMPLE_LOVE, 3, 0, 75, 1},
              {BUILDING_GATEHOUSE, 2, 1, 17, 1},   {BUILDING_TOWER, 2, 1, 17, 0},
              {BUILDING_DOCK, 3, 0, 78, 0},        {BUILDING_NATIVE_MEETING, 2, 1, 183, 2},
              {BUILDING_BURNING_RUIN, 1, 1, 0, 0}, {BUILDING_OIL_WORKSHOP, 2, 0, 122, 0},
              {BUILDING_POTTERY_WORKSHOP, 2, 0, 125, 0}, {129, 2, 1, 216, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    const building_properties_row& row = building_properties[r.type];
    EXPECT_EQ(row.size, r.size);
    EXPECT_EQ(row.fire_proof, r.fire_proof);
    EXPECT_EQ(row.image_group, r.group);
    // The gatehouse and the tower agree in size, fire_proof and group 17; only the offset, 1
    // against 0, tells them apart.
    EXPECT_EQ(row.image_offset, r.offset);
  }
}

} // namespace
