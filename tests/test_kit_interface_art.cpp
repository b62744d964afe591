// test_kit_interface_art.cpp: the kit's interface pictures: every build category and every
// button of the side panel and the dialogs has a picture of its own, and a button's states look
// apart; QZ_SHEET_DIR=DIR writes a contact sheet of them with their image ids beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx_pending.h"
#include "kit_images.h"
#include "platform/plat_headless.h"

namespace {

// Groups of buttons: first image, count of buttons, pictures per button (normal, hovered,
// pressed, disabled).
struct buttons {
  int group, first, count, per;
  const char* what;
};
const buttons panel_buttons[] = {
    {13, 0, 2, 3, "advisors, empire"}, {89, 0, 4, 3, "briefing, north, rotations"},
    {90, 0, 2, 4, "collapse, expand"}, {90, 18, 2, 4, "messages, problem"},
    {92, 0, 14, 4, "categories, undo"}, {96, 0, 4, 4, "ok, cancel, up, down"},
    {134, 0, 1, 4, "help"},
};

class InterfaceArt : public kitt::KitImagesTest {
protected:
  InterfaceArt() : KitImagesTest("qz-interfaceart", 1000, 700, "en") {}
  void SetUp() override {
    KitImagesTest::SetUp();
    ASSERT_EQ(gfxLoadClimate(0), 0);
  }
};

TEST_F(InterfaceArt, CategoriesAndButtonsEachHaveAPictureOfTheirOwn) {
  std::map<std::vector<uint16_t>, std::string> seen;
  auto fresh = [&](int n, const std::string& name) {
    auto [at, added] = seen.emplace(pixelsOf(n), name);
    EXPECT_TRUE(added) << name << " looks like " << at->second;
  };
  for (int i = 0; i < 12; i++)
    fresh(image_groups[95] + i, "category picture " + std::to_string(i));
  for (const buttons& b : panel_buttons)
    for (int k = 0; k < b.count; k++) {
      const int n = image_groups[b.group] + b.first + k * b.per;
      const std::string name = std::string(b.what) + " " + std::to_string(k);
      fresh(n, name);
      // Hovered and pressed look apart from the normal picture and from each other.
      for (int s = 1; s < std::min(b.per, 3); s++)
        fresh(n + s, name + " state " + std::to_string(s));
    }
}

// The sheet: every picture of the groups with its group and offset beside it.
TEST_F(InterfaceArt, ContactSheet) {
  const std::string dir = qzt::pictureFolder("QZ_SHEET_DIR");
  if (dir.empty())
    GTEST_SKIP() << "QZ_SHEET_DIR names no folder";
  const int groups[][3] = {{13, 0, 6},  {89, 0, 12}, {90, 0, 26}, {92, 0, 60}, {96, 0, 16}, {134, 0, 8},
                           {137, 0, 52}, {95, 0, 26}, {128, 0, 26}, {129, 0, 18}, {197, 0, 7}, {222, 0, 5},
                           {159, 0, 32}, {247, 0, 16}, {190, 0, 24}, {134, 12, 4}, {158, 0, 1},
                           {189, 0, 3},  {254, 0, 3},  {172, 0, 9},  {195, 0, 1}};
  int page = 0, x = 8, y = 8, row_h = 0;
  auto write = [&] {
    const std::string path = dir + "/interface_" + std::to_string(page++) + ".png";
    EXPECT_EQ(platWritePng(path.c_str(), surface->pixels.data(), surface->w, surface->h, surface->w * 2, 0x555), 1);
    std::fill(surface->pixels.begin(), surface->pixels.end(), (uint16_t)((6 << 10) | (7 << 5) | 8));
    x = 8, y = 8, row_h = 0;
  };
  std::fill(surface->pixels.begin(), surface->pixels.end(), (uint16_t)((6 << 10) | (7 << 5) | 8));
  for (const auto& g : groups)
    for (int i = g[1]; i < g[1] + g[2]; i++) {
      const int n = image_groups[g[0]] + i;
      const std::string name = std::to_string(g[0]) + ":" + std::to_string(i);
      const int w = std::max<int>(images[n].width, txtWidth(name.c_str(), txtFont(FONT_SMALL_PLAIN))) + 8;
      if (x + w > surface->w)
        x = 8, y += row_h + 16, row_h = 0;
      if (y + images[n].height + 14 > surface->h)
        write();
      gfxDrawImage(n, x, y);
      txtDraw(name.c_str(), x, y + images[n].height + 2, txtFont(FONT_SMALL_PLAIN), (uint16_t)0x7FFF);
      x += w;
      row_h = std::max<int>(row_h, images[n].height);
    }
  write();
}

} // namespace
