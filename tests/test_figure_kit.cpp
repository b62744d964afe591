// test_figure_kit.cpp: the kit's figures as the engine draws them: every walker type, cart load,
// missile and portrait is a picture of its own, each group's walking, acting and dying frames lie where its
// readers take them, and the enemy nations' sets hold their soldiers at the pictures the enemy
// figures read.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "engine/file.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"
#include "gfx_test.h"
#include "kit_images.h"
#include "platform/plat.h"
#include "qz_test.h"

namespace {

constexpr uint16_t BACKGROUND = 0x7FFF; // white: no figure paints it

class FigureKit : public ::testing::Test {
protected:
  qzt::ScratchDir root{"qz-figkit"};
  kitt::StartFolder start;
  std::unique_ptr<gfxt::Surface> surface;

  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(root.path()));
    start.enter(root.path());
    log_started = 0;
    kitt::loadImages(surface, 96, 96, false, BACKGROUND);
  }
  void TearDown() override {
    kitt::unloadImages(surface);
    start.leave();
    log_started = 0;
  }

  // What a picture looks like: the hash of the surface with it drawn, and the height of its
  // painted part.
  struct look {
    uint64_t hash = 0;
    int height = 0;
    int painted = 0;
  };
  look draw(int n, bool enemy = false) {
    std::fill(surface->pixels.begin(), surface->pixels.end(), BACKGROUND);
    if (enemy)
      gfxDrawEnemyImage(n, 20, 20);
    else
      gfxDrawImage(n, 20, 20);
    look l;
    l.hash = surface->hash();
    l.painted = surface->countNot(BACKGROUND);
    int top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; y++)
      for (int x = 0; x < surface->w; x++)
        if (surface->at(x, y) != BACKGROUND) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    l.height = bottom >= top ? bottom - top + 1 : 0;
    return l;
  }
  look figure(int group, int offset) { return draw(image_groups[group] + offset); }
};

// The walker groups with a look of their own (the lion tamer's whip group shares his dress).
const int walker_groups[] = {57,  88,  91,  98,  101, 104, 105, 106, 107, 108, 110, 111, 115, 116, 117,
                             118, 121, 130, 194, 202, 204, 209, 215, 228, 229, 230, 231, 232, 236};

TEST_F(FigureKit, EveryWalkerTypeIsAPictureOfItsOwnInEightDirections) {
  std::set<uint64_t> types;
  for (int group : walker_groups) {
    SCOPED_TRACE("group " + std::to_string(group));
    const int walk = group == 236 ? 48 : 0; // the emperor's legionaries walk from +48
    std::set<uint64_t> directions;
    for (int d = 0; d < 8; d++) {
      const look l = figure(group, walk + d);
      EXPECT_GT(l.height, 18) << "direction " << d;
      directions.insert(l.hash);
    }
    EXPECT_EQ(directions.size(), 8u);
    // The legs move: a later walking frame of a direction differs from its first.
    EXPECT_NE(figure(group, walk + 3).hash, figure(group, walk + 3 + 8 * 3).hash);
    EXPECT_TRUE(types.insert(figure(group, walk + 3).hash).second) << "looks like another walker type";
  }
}

TEST_F(FigureKit, DyingActingAndRestingFramesLieWhereTheirReadersTakeThem) {
  // Group, a walking picture, an acting one (-1: none) and the last dying frame (-1: none).
  const struct {
    int group, walk, act, dead;
  } layouts[] = {
      {57, 3, -1, 103},   {111, 3, 107, 103}, {117, 3, 107, 103}, {121, 3, 99, -1},   {194, 3, 99, 143},
      {202, 3, 99, 151},  {204, 3, 99, 159},  {232, 3, 99, 151},  {236, 51, 3, 159},  {233, 3, -1, 111},
      {234, 3, 107, 103}, {235, 3, -1, 103},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE("group " + std::to_string(l.group));
    const look walking = figure(l.group, l.walk);
    ASSERT_GT(walking.height, 0);
    if (l.act >= 0) {
      const look acting = figure(l.group, l.act);
      EXPECT_NE(acting.hash, walking.hash);
      EXPECT_GT(acting.height, walking.height * 2 / 3) << "acting figures stand";
    }
    if (l.dead >= 0) {
      const look dead = figure(l.group, l.dead);
      EXPECT_GT(dead.painted, 0);
      EXPECT_LT(dead.height, walking.height * 2 / 3) << "the last dying frame lies on the ground";
    }
  }
  // Grazing sheep (+96) and resting wolves (+152) are still pictures of their own.
  EXPECT_NE(figure(233, 96 + 1).hash, figure(233, 1).hash);
  EXPECT_NE(figure(234, 152 + 1).hash, figure(234, 1).hash);
  // The ship, the fishing boat and the boat at work are three pictures.
  EXPECT_NE(figure(165, 2).hash, figure(165, 10).hash);
  EXPECT_NE(figure(165, 10).hash, figure(165, 18).hash);
  EXPECT_GT(figure(165, 2).painted, figure(165, 10).painted) << "the trade ship is the larger";
}

TEST_F(FigureKit, EveryLoadAndMissileIsAPictureOfItsOwn) {
  // Group, kinds of eight directions each (missiles: three kinds of sixteen).
  const struct {
    int group, first, kinds, per_kind;
  } rows[] = {{97, 0, 16, 8}, {97, 648, 7, 8}, {131, 0, 17, 8}, {237, 0, 10, 8}, {250, 0, 13, 8}, {198, 0, 3, 16}};
  for (const auto& r : rows) {
    SCOPED_TRACE("group " + std::to_string(r.group) + " +" + std::to_string(r.first));
    std::set<uint64_t> kinds, directions;
    for (int k = 0; k < r.kinds; k++) {
      const look l = figure(r.group, r.first + k * r.per_kind + 2);
      EXPECT_GT(l.painted, 8) << "kind " << k;
      kinds.insert(l.hash);
    }
    for (int d = 0; d < r.per_kind; d++)
      directions.insert(figure(r.group, r.first + d).hash);
    // Fish loads all look alike; every other kind is its own picture.
    EXPECT_EQ(kinds.size(), r.first == 648 ? 1u : (size_t)r.kinds);
    EXPECT_EQ(directions.size(), (size_t)r.per_kind);
  }
}

TEST_F(FigureKit, ThePortraitsTheInformationWindowTakesAreEachTheirOwn) {
  // Walkers, beasts and boats by figure type, then the enemies by type and army; 8 is the
  // portrait of types without one of their own.
  const int portraits[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23,
                           24, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 44, 45, 46, 47,
                           48, 50, 52, 53, 54, 55, 56, 58, 60, 62, 63};
  std::set<uint64_t> seen;
  for (int v : portraits) {
    const look l = figure(190, v - 1);
    EXPECT_GT(l.painted, 48 * 48 / 2) << "portrait " << v;
    EXPECT_TRUE(seen.insert(l.hash).second) << "portrait " << v << " looks like another";
  }
}

TEST_F(FigureKit, EachNationsSetHoldsItsSoldiersWhereTheEnemiesReadThem) {
  // Set, then the first picture of a walking range and the last dying frame of each of its kinds.
  const struct {
    int set;
    int ranges[3][2];
  } nations[] = {
      {0, {{297, 448}, {449, 600}, {601, 752}}}, // tribe warriors, warriors, horse archers
      {1, {{449, 600}, {601, 800}, {0, 0}}},     // swordsmen, spear throwers
      {3, {{449, 600}, {601, 712}, {0, 0}}},     // swordsmen, elephants
      {4, {{449, 600}, {601, 800}, {0, 0}}},
      {6, {{449, 600}, {601, 752}, {0, 0}}},     // clubmen, camels
      {7, {{449, 600}, {601, 800}, {0, 0}}},
      {8, {{449, 600}, {601, 800}, {0, 0}}},
      {9, {{449, 600}, {601, 752}, {0, 0}}},     // bladesmen, horsemen
      {12, {{449, 600}, {601, 752}, {0, 0}}},    // bladesmen, axemen
      {18, {{449, 648}, {0, 0}, {0, 0}}},        // warriors and javelin throwers
  };
  std::set<uint64_t> soldiers;
  for (const auto& n : nations) {
    SCOPED_TRACE("enemy set " + std::to_string(n.set));
    ASSERT_EQ(gfxLoadEnemySet(n.set), 0);
    for (const auto& r : n.ranges) {
      if (!r[0])
        continue;
      const look walking = draw(r[0] + 3, true), dead = draw(r[1], true);
      EXPECT_GT(walking.height, 18) << r[0];
      EXPECT_GT(dead.painted, 0) << r[1];
      EXPECT_LT(dead.height, walking.height * 2 / 3) << "dying frame " << r[1] << " lies on the ground";
    }
    EXPECT_TRUE(soldiers.insert(draw(449 + 3, true).hash).second) << "dressed like another nation";
  }
  // Carthage's elephants are larger than its foot soldiers.
  ASSERT_EQ(gfxLoadEnemySet(3), 0);
  EXPECT_GT(draw(601 + 2, true).painted, 2 * draw(449 + 2, true).painted);
}

} // namespace

namespace {

TEST(FigureSheet, TheKitWritesTheContactSheetPages) {
  qzt::ScratchDir scratch("qz-figsheet");
  const qzt::fs::path sheet = scratch / "sheet";
  qzt::fs::create_directories(sheet);
  qzt::RunResult r = qzt::run({qzt::binary("qzkit"), (scratch / "data").string()}, scratch.path(),
                              {{"QZKIT_FIGURE_SHEET", sheet.string()}});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  int pages = 0;
  for (; qzt::fs::exists(sheet / ("figures_" + std::to_string(pages + 1) + ".png")); pages++) {
    uint32_t w = 0, h = 0;
    EXPECT_FALSE(qzt::readPng(sheet / ("figures_" + std::to_string(pages + 1) + ".png"), &w, &h).empty());
    EXPECT_GT(w, 300u);
    EXPECT_GT(h, 100u);
  }
  EXPECT_GE(pages, 5); // 39 figure groups, the figure sprites, portraits and ten nations, a dozen rows a page
}

} // namespace
