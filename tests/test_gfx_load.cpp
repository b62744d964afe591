// test_gfx_load.cpp: loading the image files: the start-up sequence and its results, climate and
// enemy switches, corrupt and oversized files, and external images read at each draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/file.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"
#include "gfx_test.h"
#include "platform/plat.h"
#include "qz_test.h"

using gfxt::Surface;

namespace {

constexpr uint16_t BG = 0x0421;

std::vector<uint16_t> ramp(int w, int h, uint16_t base) {
  std::vector<uint16_t> p;
  for (int i = 0; i < w * h; i++)
    p.push_back((uint16_t)(base + i));
  return p;
}

// A small data set in a scratch game folder, which is the start directory while it lives.
class GfxLoad : public ::testing::Test {
public:
  qzt::ScratchDir root{"qz-gfx"};
  std::string saved_cwd;
  std::unique_ptr<Surface> surface;
  std::unique_ptr<gfxt::ImageSet> main_set = std::make_unique<gfxt::ImageSet>();
  int sprite = 0, rle = 0, loading = 0;

  void SetUp() override {
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    saved_cwd = cwd;
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    ASSERT_EQ(platChdir(root.str().c_str()), 1);
    ASSERT_EQ(fileTakeStartDirectory(), 1);
    log_started = 0;
    logWrite("Debug and status report on ");
    surface = std::make_unique<Surface>(64, 48, BG);
    main_set = std::make_unique<gfxt::ImageSet>();
    // The main set: a plain sprite, a run-length sprite and the four loading pictures.
    sprite = main_set->addPlain(4, 3, ramp(4, 3, 0x100));
    rle = main_set->addRle(4, 3, ramp(4, 3, 0x200));
    main_set->setBitmap(1, "loading.bmp");
    loading = main_set->next;
    for (int k = 0; k < 4; k++)
      main_set->addExternal(32, 24, 1, k * 32 * 24 * 2, 32 * 24 * 2);
    main_set->index.header.image_groups[IMAGE_GROUP_LOADING] = (uint16_t)loading;
    std::vector<uint8_t> pictures;
    for (int k = 0; k < 4; k++) {
      auto px = gfxt::plainBytes(std::vector<uint16_t>(32 * 24, (uint16_t)(0x1000 * (k + 1))));
      pictures.insert(pictures.end(), px.begin(), px.end());
    }
    put("loading.555", pictures);
    writeMain(*main_set, "qz");
    std::vector<uint8_t> empire = gfxt::plainBytes(ramp(EMPIRE_PICTURE_WIDTH, 4, 0));
    put("The_empire.555", empire);
    writeEnemy("goths", 0x300);
  }
  void TearDown() override {
    surface.reset();
    platChdir(saved_cwd.c_str());
    unsetenv("QZ_FIXED_TIME");
    start_directory[0] = 0;
    log_started = 0;
    gfxFreeGraphicsBuffer();
    gfxFreeScreenCopyBuffer();
    std::memset(&image_index, 0, sizeof image_index);
    std::memset(enemy_images, 0, sizeof enemy_images);
    climate_current = -1;
    enemy_set_current = -1;
    window_id = 0;
  }

  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    qzt::writeFile(root / name, bytes.data(), bytes.size());
  }
  void writeMain(gfxt::ImageSet& set, const std::string& stem) {
    set.finish();
    put(stem + ".sg2", std::vector<uint8_t>((const uint8_t*)&set.index, (const uint8_t*)&set.index + sizeof set.index));
    put(stem + ".555", set.data);
  }
  // An enemy set: one run-length sprite whose pixels start at base.
  void writeEnemy(const std::string& stem, uint16_t base, std::vector<uint8_t> bytes = {}) {
    auto set = std::make_unique<gfxt::ImageSet>();
    if (bytes.empty())
      set->addRle(4, 3, ramp(4, 3, base));
    else {
      image rec{};
      rec.width = 4;
      rec.height = 3;
      rec.is_rle = 1;
      set->add(rec, bytes);
    }
    writeMain(*set, stem);
  }
  std::vector<std::string> logLines() { return qzt::readLines(root / "status.txt"); }
  bool logHas(const std::string& text) {
    for (const std::string& line : logLines())
      if (line.find(text) != std::string::npos)
        return true;
    return false;
  }
  int logCount(const std::string& text) {
    int n = 0;
    for (const std::string& line : logLines())
      n += line.find(text) != std::string::npos;
    return n;
  }
};

} // namespace

TEST_F(GfxLoad, StartUpLoadsEverythingWithItsLogLines) {
  surface.reset();
  surface = std::make_unique<Surface>(640, 480, BG);
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  EXPECT_EQ(climate_current, 0);
  EXPECT_EQ(enemy_set_current, 0);
  EXPECT_TRUE(logHas("OK :Setup loaded army files."));
  EXPECT_TRUE(logHas("OK :Setup loaded DAT files."));
  EXPECT_FALSE(logHas("CAUTION"));
  EXPECT_NE(screen_copy_buffer, nullptr);
  EXPECT_EQ(screen_copy_buffer_bytes, 640u * 480 * 2);
  // The last loading picture stands in the back buffer, at the centred area's corner.
  EXPECT_EQ(surface->at(0, 0), 0x4000);
  EXPECT_EQ(surface->at(31, 23), 0x4000);
  EXPECT_EQ(surface->at(32, 23), 0); // the first step cleared the screen
  Surface s(16, 16, BG);
  EXPECT_EQ(gfxDrawImage(sprite, 1, 1), 4);
  EXPECT_EQ(s.at(1, 1), 0x100);
  EXPECT_EQ(gfxDrawImage(rle, 1, 8), 4);
  EXPECT_EQ(s.at(4, 10), 0x20B);
  EXPECT_EQ(gfxDrawEnemyImage(1, 8, 1), 4);
  EXPECT_EQ(s.at(8, 1), 0x300);
}

TEST_F(GfxLoad, LengthMismatchIsOnlyLogged) {
  main_set->index.header.data_length = 12345;
  qzt::writeFile(root / "qz.sg2", &main_set->index, sizeof main_set->index);
  EXPECT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  EXPECT_TRUE(logHas("OK :CAUTION DAT file length does not match sg2 description."));
}

TEST_F(GfxLoad, EachFailureGivesItsResult) {
  struct Case {
    const char* name;
    std::function<void(GfxLoad&)> spoil;
    int32_t result;
    const char* line; // a line the failure logs, or null
  } cases[] = {
      {"index missing", [](GfxLoad& t) { qzt::fs::remove(t.root / "qz.sg2"); }, GFX_LOAD_NO_MAIN, nullptr},
      {"index truncated",
       [](GfxLoad& t) { qzt::fs::resize_file(t.root / "qz.sg2", IMAGE_INDEX_BYTES - 1); },
       GFX_LOAD_NO_MAIN, "ERR:Image index too short: qz.sg2"},
      {"index too long",
       [](GfxLoad& t) { qzt::fs::resize_file(t.root / "qz.sg2", IMAGE_INDEX_BYTES + 1); },
       GFX_LOAD_NO_MAIN, "ERR:File too large, not read: qz.sg2"},
      {"data missing", [](GfxLoad& t) { qzt::fs::remove(t.root / "qz.555"); }, GFX_LOAD_NO_MAIN, nullptr},
      {"lengths past the data",
       [](GfxLoad& t) { qzt::fs::resize_file(t.root / "qz.555", t.main_set->data.size() - 1); },
       GFX_LOAD_NO_MAIN, "data past the end of the file"},
      {"empire missing", [](GfxLoad& t) { qzt::fs::remove(t.root / "The_empire.555"); }, GFX_LOAD_NO_EMPIRE, nullptr},
      {"empire oversized",
       [](GfxLoad& t) { qzt::fs::resize_file(t.root / "The_empire.555", GFX_EMPIRE_REGION_BYTES + 1); },
       GFX_LOAD_NO_EMPIRE, "ERR:File too large, not read: The_empire.555"},
      {"enemy set 0 missing",
       [](GfxLoad& t) { qzt::fs::remove(t.root / "goths.555"); }, GFX_LOAD_NO_MAIN,
       "ERR:Setup couldnt load default army set."},
      {"enemy index truncated",
       [](GfxLoad& t) { qzt::fs::resize_file(t.root / "goths.sg2", IMAGE_RECORDS_OFFSET + 100); },
       GFX_LOAD_NO_MAIN, "ERR:Enemy index too short: goths.sg2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.spoil(*this);
    EXPECT_EQ(sysLoadGraphics(), c.result);
    if (c.line) {
      EXPECT_TRUE(logHas(c.line)) << qzt::readText(root / "status.txt");
    }
    EXPECT_FALSE(logHas("OK :Setup loaded DAT files."));
  }
}

TEST_F(GfxLoad, CorruptImageDataIsRejected) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    image rec;
  };
  auto rec = [](int w, int h, uint8_t type, uint8_t is_rle) {
    image r{};
    r.width = (int16_t)w;
    r.height = (int16_t)h;
    r.type = type;
    r.is_rle = is_rle;
    return r;
  };
  image iso_top = rec(58, 40, IMAGE_TYPE_ISOMETRIC, 0);
  iso_top.has_top = 1;
  iso_top.footprint_length = ISO_TILE_BYTES;
  image iso_past = iso_top;
  iso_past.footprint_length = ISO_TILE_BYTES + 10;
  const Case cases[] = {
      {"run-length code 17", {17, 0, 0}, rec(4, 1, 0, 1)},
      {"run-length code 0", {0, RLE_SKIP, 4}, rec(4, 1, 0, 1)},
      {"row not summing to the width", {RLE_SKIP, 3}, rec(4, 1, 0, 1)},
      {"rows past the data", {RLE_SKIP, 4}, rec(4, 2, 0, 1)},
      {"plain pixels past the data", std::vector<uint8_t>(7, 1), rec(2, 2, 0, 0)},
      {"mono without run-length", std::vector<uint8_t>(8, 1), rec(2, 2, IMAGE_TYPE_MONO, 0)},
      {"block of the wrong size", std::vector<uint8_t>(512, 1), rec(16, 8, IMAGE_TYPE_BLOCK16, 0)},
      {"footprint shorter than a tile", std::vector<uint8_t>(1799, 1), rec(58, 30, IMAGE_TYPE_ISOMETRIC, 0)},
      {"top with bad codes", std::vector<uint8_t>(ISO_TILE_BYTES + 4, 0x20), iso_top},
      {"footprint length past the data", std::vector<uint8_t>(ISO_TILE_BYTES, 0), iso_past},
      {"negative size", std::vector<uint8_t>(8, 1), rec(-2, 2, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    main_set->add(c.rec, c.bytes);
    writeMain(*main_set, "qz");
    EXPECT_EQ(sysLoadGraphics(), GFX_LOAD_NO_MAIN);
    EXPECT_TRUE(logHas("ERR:Image data rejected: qz.555 image 7"));
    EXPECT_EQ(gfxDrawImage(sprite, 0, 0), 0); // nothing half-loaded is drawn
  }
}

TEST_F(GfxLoad, ClimateSwitches) {
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  // The current climate reads nothing, even with its files gone.
  qzt::fs::remove(root / "qz.555");
  EXPECT_EQ(gfxLoadClimate(0), 0);
  // A missing climate leaves the loaded one.
  EXPECT_EQ(gfxLoadClimate(1), 2);
  EXPECT_EQ(climate_current, 0);
  // Out of range, from a map or saved game.
  EXPECT_EQ(gfxLoadClimate(3), 2);
  EXPECT_EQ(gfxLoadClimate(-1), 2);
  EXPECT_TRUE(logHas("ERR:Climate out of range: 3"));
  EXPECT_TRUE(logHas("ERR:Climate out of range: -1"));
  // A corrupt climate leaves the loaded one, pixels and all.
  auto north = std::make_unique<gfxt::ImageSet>();
  north->addRle(4, 1, ramp(4, 1, 0x700));
  north->data.push_back(0); // keep the file length odd
  writeMain(*north, "qz_north");
  std::vector<uint8_t> bad = north->data;
  bad[4] = 40; // not a code
  put("qz_north.555", bad);
  EXPECT_EQ(gfxLoadClimate(1), 2);
  EXPECT_EQ(climate_current, 0);
  Surface s(8, 8, BG);
  EXPECT_EQ(gfxDrawImage(sprite, 0, 0), 4);
  EXPECT_EQ(s.at(0, 0), 0x100);
  // A good one replaces index and data.
  put("qz_north.555", north->data);
  EXPECT_EQ(gfxLoadClimate(1), 0);
  EXPECT_EQ(climate_current, 1);
  EXPECT_EQ(gfxDrawImage(1, 0, 4), 4);
  EXPECT_EQ(s.at(3, 4), 0x703);
  EXPECT_EQ(gfxDrawImage(2, 0, 0), 0);
}

TEST_F(GfxLoad, EnemySets) {
  writeEnemy("etruscan", 0x500);
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  EXPECT_EQ(gfxLoadEnemySet(1), 0);
  EXPECT_EQ(gfxLoadEnemySet(2), 0); // sets share files, read again all the same
  EXPECT_EQ(logCount("OK :Setup loaded army files."), 3);
  EXPECT_EQ(enemy_set_current, 2);
  EXPECT_EQ(gfxLoadEnemySet(20), 2);
  EXPECT_EQ(gfxLoadEnemySet(-3), 2);
  EXPECT_TRUE(logHas("ERR:Enemy set out of range: 20"));
  EXPECT_EQ(gfxLoadEnemySet(3), 2); // "carthage.555" is missing
  put("carthage.555", {0, 0, 0, 0});
  EXPECT_EQ(gfxLoadEnemySet(3), 3); // its index is missing
  // Bad codes in an enemy sprite: refused, the loaded set stays.
  writeEnemy("greek", 0, {RLE_SKIP, 4, RLE_SKIP, 4, 3, 1, 1});
  EXPECT_EQ(gfxLoadEnemySet(4), 2);
  EXPECT_EQ(enemy_set_current, 2);
  Surface s(8, 8, BG);
  EXPECT_EQ(gfxDrawEnemyImage(1, 0, 0), 4);
  EXPECT_EQ(s.at(1, 0), 0x501);
}

TEST_F(GfxLoad, ExternalImagesByDisplayLayout) {
  // Two external pictures of one bitmap: "pic.555" holds 5-5-5 pixels, "pic.565" the same
  // picture in 5-6-5 for the second image only.
  main_set->setBitmap(2, "pic.bmp");
  const int first = main_set->addExternal(4, 2, 2, 0, 16);
  const int second = main_set->addExternal(4, 2, 2, 16, 16);
  main_set->index.images[first].data_offset = 0; // a stored 0 means byte 0 of the file
  writeMain(*main_set, "qz");
  std::vector<uint16_t> px555 = ramp(4, 2, 0x7C00), px565;
  for (uint16_t p : px555)
    px565.push_back((uint16_t)(((p & 0xFFE0) << 1) | (p & 0x1F)));
  std::vector<uint8_t> file555 = gfxt::plainBytes(px555);
  file555.insert(file555.end(), file555.begin(), file555.end());
  put("pic.555", file555);
  std::vector<uint8_t> file565(16, 0xEE); // the first image's bytes would be wrong if read
  auto b = gfxt::plainBytes(px565);
  file565.insert(file565.end(), b.begin(), b.end());
  put("pic.565", file565);
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  // 5-5-5 display: "pic.555" as it is.
  {
    Surface s(8, 8, BG);
    EXPECT_EQ(gfxDrawImage(first, 0, 0), 4);
    EXPECT_EQ(s.at(1, 0), 0x7C01);
  }
  // 5-6-5 display: the "565" file unconverted where it is good...
  {
    Surface s(8, 8, BG);
    display_format = PIXEL_FORMAT_565;
    EXPECT_EQ(gfxDrawImage(second, 0, 0), 4);
    EXPECT_EQ(s.at(1, 1), px565[5]);
  }
  // ...and "pic.555" converted when no "565" file exists.
  qzt::fs::remove(root / "pic.565");
  {
    Surface s(8, 8, BG);
    display_format = PIXEL_FORMAT_565;
    EXPECT_EQ(gfxDrawImage(first, 0, 0), 4);
    EXPECT_EQ(s.at(2, 1), px565[6]);
  }
  // No file at all: nothing.
  qzt::fs::remove(root / "pic.555");
  Surface s(8, 8, BG);
  EXPECT_EQ(gfxDrawImage(first, 0, 0), 0);
  EXPECT_EQ(s.countNot(BG), 0);
}

TEST_F(GfxLoad, OversizedExternalImageIsRefused) {
  main_set->setBitmap(2, "big.bmp");
  const int big = main_set->addExternal(64, 48, 2, 0, 64 * 48 * 2 + 2); // more than the copy buffer
  writeMain(*main_set, "qz");
  put("big.555", std::vector<uint8_t>(64 * 48 * 2 + 2, 0x11));
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  EXPECT_EQ(gfxDrawImage(big, 0, 0), 0);
  EXPECT_EQ(gfxDrawImage(big, 0, 0), 0);
  EXPECT_EQ(logCount("ERR:External image larger than the screen copy buffer:"), 1);
}

TEST_F(GfxLoad, PicturesWiderThanTheScreenThroughTheView) {
  // A 100 x 6 picture in its own file, and the empire picture held in memory.
  main_set->setBitmap(3, "wide.bmp");
  const int wide = main_set->addExternal(100, 6, 3, 0, 100 * 6 * 2);
  main_set->index.header.image_groups[IMAGE_GROUP_EMPIRE] = (uint16_t)main_set->next;
  const int empire = main_set->addExternal(EMPIRE_PICTURE_WIDTH, EMPIRE_PICTURE_HEIGHT, 3, 0, 0);
  writeMain(*main_set, "qz");
  put("wide.555", gfxt::plainBytes(ramp(100, 6, 0)));
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  picture_view_x = 10;
  picture_view_y = 2;
  picture_view_width = 64;
  picture_view_height = 3;
  {
    Surface s(64, 48, BG);
    EXPECT_EQ(gfxDrawImage(wide, 0, 5), 64);
    EXPECT_EQ(s.at(0, 5), 2 * 100 + 10);
    EXPECT_EQ(s.at(63, 7), 4 * 100 + 73);
    EXPECT_EQ(s.countNot(BG), 64 * 3);
  }
  {
    // The empire window takes the picture from memory; a view past the picture is cut to it.
    Surface s(64, 48, BG);
    window_id = WINDOW_EMPIRE;
    picture_view_x = EMPIRE_PICTURE_WIDTH - 10;
    picture_view_y = 1;
    EXPECT_EQ(gfxDrawImage(empire, 0, 0), 64);
    EXPECT_EQ(s.at(0, 0), (uint16_t)(1 * EMPIRE_PICTURE_WIDTH + EMPIRE_PICTURE_WIDTH - 10));
    EXPECT_EQ(s.countNot(BG), 10 * 3);
    // Far below the picture's region: nothing is read past it.
    Surface t(64, 48, BG);
    picture_view_y = 5000;
    EXPECT_EQ(gfxDrawImage(empire, 0, 0), 64);
    EXPECT_EQ(t.countNot(BG), 0);
  }
}
