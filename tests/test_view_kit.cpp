// test_view_kit.cpp: the kit's images against what the city view draws: every picture it reads
// has pixels, dockers stand on their docks' piers, the animated buildings carry frames that exist,
// walkers stand on their anchors,
// no picture of the map is numbered where the view takes a tile for the outside; and qzshot
// draws a kit city in each orientation (QZ_SHOT_DIR=DIR keeps the pictures there).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/file.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"
#include "engine/sys_settings.h"
#include "gfx_test.h"
#include "kit_images.h"
#include "platform/plat.h"
#include "qz_test.h"
#include "sim/qzsim.h"
#include "ui/side.h"
#include "ui/ui_window.h"
#include "view/view.h"

namespace {

class ViewKit : public kitt::KitImagesTest {
protected:
  ViewKit() : KitImagesTest("qz-viewkit", 1024, 768) {}
};

bool hasPixels(int n) { return n > 0 && n < IMAGE_COUNT && images[n].data_length > 0 && images[n].width > 0; }

TEST_F(ViewKit, EveryPictureTheViewDrawsHasPixels) {
  struct wanted {
    int group, first, count;
    const char* what;
  };
  const wanted pictures[] = {
      {1, 0, 1, "the outside"},          {5, 0, 6, "open water frames"},    {20, 0, 1, "a planned tile"},
      {60, 0, 5, "workshop goods"},      {62, 1, 4, "senate bars"},         {66, 2, 3, "fort emblems"},
      {82, 17, 1, "warehouse roof"},     {99, 1, 5, "granary pieces"},      {118, 104, 5, "senate idlers"},
      {164, 0, 14, "bridge pieces"},     {171, 0, 12, "dockers"},           {191, 0, 1, "theatre show"},
      {192, 0, 1, "amphitheatre show"},  {193, 0, 1, "colosseum show"},     {213, 6, 3, "hippodrome crowds"},
      {214, 6, 3, "hippodrome crowds"},  {227, 0, 1, "plague mark"},        {238, 0, 1, "trade flag"},
      {248, 0, 2, "gatehouse roofs"},    {127, 0, 6, "legion emblems"},
  };
  for (const wanted& w : pictures)
    for (int i = 0; i < w.count; i++)
      EXPECT_TRUE(hasPixels(image_groups[w.group] + w.first + i)) << w.what << ": group " << w.group << " +" << w.first + i;
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(images[image_groups[5] + i].type, IMAGE_TYPE_ISOMETRIC) << "water frame " << i;
  // Nothing but the outside image and the blank map's placeholders is numbered below 7.
  for (int g = 2; g < IMAGE_GROUP_COUNT; g++) {
    if (image_groups[g]) {
      EXPECT_GE(image_groups[g], 7) << "group " << g;
    }
  }
}

// The dockers the view draws over a working dock stand on its pier, by the water, for each of the
// dock's four pictures (the water along the footprint's v = 0, u = 3, v = 3 or u = 0 side).
TEST_F(ViewKit, DockersStandOnTheWaterSideOfEachDockPicture) {
  const int docks[4] = {78, 168, 169, 170};
  for (int variant = 0; variant < 4; variant++) {
    for (int count = 0; count < 3; count++) {
      SCOPED_TRACE("dock picture " + std::to_string(variant) + ", dockers " + std::to_string(count + 1));
      ASSERT_TRUE(hasPixels(image_groups[docks[variant]]));
      const image& d = images[image_groups[171] + 3 * variant + count];
      // Their feet from the dock's draw tile, whose 3 x 3 footprint has its top corner 87 pixels
      // right and 30 up of it; then the footprint's tiles (u right and down, v left and down).
      const double fx = d.anim_offset_x + d.width / 2.0, fy = d.anim_offset_y + d.height - 4.0;
      const double diff = (fx - 87) / 29.0, sum = (fy + 30) / 15.0;
      const double u = (sum + diff) / 2, v = (sum - diff) / 2;
      EXPECT_GT(u, 0.0);
      EXPECT_LT(u, 3.0);
      EXPECT_GT(v, 0.0);
      EXPECT_LT(v, 3.0);
      const double from_water[4] = {v, 3 - u, 3 - v, u};
      EXPECT_LT(from_water[variant], 1.4) << "at u " << u << ", v " << v;
    }
  }
}

TEST_F(ViewKit, AnimatedBuildingsCarryFramesThatExist) {
  // The base image of each animated building's group (the view animates these by type).
  const struct {
    int group, base;
    const char* what;
  } animated[] = {
      {22, 0, "market"},        {25, 0, "reservoir"},       {38, 0, "quarry"},           {39, 0, "mine"},
      {40, 0, "clay pit"},      {44, 0, "wine workshop"},   {45, 0, "amphitheatre"},     {46, 0, "theatre"},
      {48, 0, "colosseum"},     {49, 0, "gladiator school"}, {50, 0, "lion house"},      {51, 0, "actor colony"},
      {52, 0, "chariot maker"}, {53, 0, "fountain"},        {54, 0, "fountain"},         {55, 0, "fountain"},
      {56, 0, "fountain"},      {64, 0, "prefecture"},      {65, 0, "timber yard"},      {78, 0, "dock"},
      {81, 0, "engineer"},      {82, 0, "warehouse"},       {99, 0, "granary"},          {122, 0, "oil workshop"},
      {123, 0, "weapons"},      {124, 0, "furniture"},      {125, 0, "pottery"},         {168, 0, "dock"},
      {169, 0, "dock"},         {170, 0, "dock"},           {210, 0, "market"},          {213, 0, "hippodrome"},
      {213, 2, "hippodrome"},   {213, 4, "hippodrome"},     {214, 0, "hippodrome"},      {214, 2, "hippodrome"},
      {214, 4, "hippodrome"},
  };
  for (const auto& a : animated) {
    SCOPED_TRACE(std::string(a.what) + " (group " + std::to_string(a.group) + ")");
    const int n = image_groups[a.group] + a.base;
    const image& base = images[n];
    ASSERT_GT(base.anim_frames, 0);
    EXPECT_LT(base.anim_speed, 51);
    // The granary's frames follow its five pieces; the others follow the image itself.
    const int first = a.group == 99 ? n + 6 : n + 1;
    for (int f = 0; f < base.anim_frames; f++)
      EXPECT_TRUE(hasPixels(first + f)) << "frame " << f + 1;
  }
  EXPECT_EQ(images[image_groups[44]].anim_frames, 12); // the wine workshop's twelve frames
  // The warehouse's frames stop short of its roof at +17.
  EXPECT_LT(images[image_groups[82]].anim_frames, 17);
}

TEST_F(ViewKit, WalkersStandOnTheirFeetInEightDirections) {
  for (int group : {57, 88, 91, 104, 106, 107, 108, 110, 116, 117, 228, 231}) {
    SCOPED_TRACE("group " + std::to_string(group));
    for (int d = 0; d < 8; d++) {
      const image& img = images[image_groups[group] + d];
      ASSERT_TRUE(hasPixels(image_groups[group] + d));
      EXPECT_EQ(img.anim_offset_x, img.width / 2);
      EXPECT_GT(img.anim_offset_y, img.height - 6);
    }
    // The eight directions are eight pictures.
    EXPECT_NE(images[image_groups[group]].data_offset, images[image_groups[group] + 4].data_offset);
  }
}

TEST(ViewShot, QzshotDrawsAKitCityInEachOrientation) {
  qzt::ScratchDir dir("qz-viewshot");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::writeText(dir / "town.txt", R"(# Both banks of the river joined by a low bridge; a street of services.
build road 10 40 19 40
build road 23 40 60 40
build low_bridge 20 40
build road 40 30 40 39
build granary 41 37
build warehouse 45 37
build market 55 38
build prefecture 46 41
build engineers_post 39 38
build housing 47 41 53 44
build reservoir 26 42
build aqueduct 28 42 34 42
build fountain 37 42
ticks 600
)");
  const char* keep = std::getenv("QZ_SHOT_DIR");
  const qzt::fs::path out = keep ? qzt::fs::path(keep) : dir / "shots";
  qzt::fs::create_directories(out);
  qzt::RunResult r = qzt::run({qzt::binary("qzshot"), "--data", dir.str(), "--map", (dir / "river80.map").string(),
                               "--script", (dir / "town.txt").string(), "--centre", "40", "40", "--frames", "5",
                               "--out", out.string()},
                              dir.path());
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<std::vector<uint8_t>> pictures;
  for (int o : {0, 2, 4, 6}) {
    pictures.push_back(qzt::readFile(out / ("view_o" + std::to_string(o) + ".png")));
    EXPECT_GT(pictures.back().size(), 20000u) << "orientation " << o;
  }
  for (size_t i = 0; i < pictures.size(); i++)
    for (size_t j = i + 1; j < pictures.size(); j++)
      EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
  // One orientation in another climate's images: only that picture, in other colours.
  const qzt::fs::path desert = out / "desert";
  qzt::fs::create_directories(desert);
  r = qzt::run({qzt::binary("qzshot"), "--data", dir.str(), "--map", (dir / "river80.map").string(), "--script",
                (dir / "town.txt").string(), "--centre", "40", "40", "--frames", "5", "--orientation", "4",
                "--climate", "desert", "--out", desert.string()},
               dir.path());
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (int o : {0, 2, 6})
    EXPECT_FALSE(qzt::fs::exists(desert / ("view_o" + std::to_string(o) + ".png"))) << "orientation " << o;
  const std::vector<uint8_t> sand = qzt::readFile(desert / "view_o4.png");
  EXPECT_GT(sand.size(), 20000u);
  EXPECT_NE(sand, pictures[2]) << "the desert's images";
  // Bad arguments end with the usage and exit code 2.
  EXPECT_EQ(qzt::run({qzt::binary("qzshot"), "--size", "900"}, dir.path()).exit_code, 2);
  EXPECT_EQ(qzt::run({qzt::binary("qzshot"), "--data", dir.str()}, dir.path()).exit_code, 2);
  for (std::vector<std::string> bad : {std::vector<std::string>{"--orientation", "3"}, {"--orientation", "8"},
                                       {"--climate", "arctic"}, {"--climate", "3"}, {"--climate"}}) {
    std::vector<std::string> args = {qzt::binary("qzshot"), "--data", dir.str(), "--blank", "40"};
    args.insert(args.end(), bad.begin(), bad.end());
    EXPECT_EQ(qzt::run(args, dir.path()).exit_code, 2) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
  }
}

// A new game starts unturned: the same script gives the same city after the view was turned.
TEST(ViewGame, ANewGameAfterTurningTheViewStartsFromOrientationZero) {
  qzt::ScratchDir dir("qz-viewgame");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::writeText(dir / "city.txt", "build road 30 20 50 20\nbuild prefecture 35 21\nbuild market 40 21\nticks 200\n");
  char cwd[FILE_PATH_MAX];
  platGetcwd(cwd, sizeof cwd);
  static qzsim_options options;
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof options.data_dir, "%s", dir.str().c_str());
  std::snprintf(options.map_file, sizeof options.map_file, "%s", (dir / "river80.map").string().c_str());
  std::snprintf(options.script, sizeof options.script, "%s", (dir / "city.txt").string().c_str());
  options.blank_class = -1;
  char error[1024];
  uint64_t hashes[2] = {0, 0};
  for (int run = 0; run < 2; run++) {
    ASSERT_EQ(qzsimReadScript(options.script, error, sizeof error), 1) << error;
    ASSERT_EQ(qzsimStart(options), 1);
    EXPECT_EQ(view_orientation, 0);
    EXPECT_EQ(map_view.map_rotation, 0);
    ASSERT_EQ(qzsimRunScript(error, sizeof error), 1) << error;
    hashes[run] = qzsimStateHash();
    button_param1 = 0;
    sideRotateView(); // the player turns the view before the next game
    EXPECT_EQ(map_view.map_rotation, 2);
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  view_orientation = 0;
  map_view.map_rotation = 0;
  platChdir(cwd);
  start_directory[0] = 0;
  log_started = 0;
}

} // namespace
