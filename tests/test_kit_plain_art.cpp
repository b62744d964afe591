// test_kit_plain_art.cpp: the kit's pictures of what the city view and the windows draw over and
// beside buildings: shows, crowds, dockers, the senate's bars, fort emblems, legion standards,
// ruins, bridges, resource icons and the empire's cities. QZ_SHEET_DIR=DIR writes contact sheets
// of them as the view places them, with their ids beside them (the ids are the sheet's).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx_pending.h"
#include "kit_images.h"
#include "platform/plat_headless.h"

namespace {

constexpr uint16_t SHEET_GROUND = (6 << 10) | (7 << 5) | 8;

class PlainArt : public kitt::KitImagesTest {
protected:
  PlainArt() : KitImagesTest("qz-plainart", 1400, 1000, "en") {}
  void SetUp() override {
    KitImagesTest::SetUp();
    ASSERT_EQ(gfxLoadClimate(0), 0);
  }

  static int img(int group, int offset) { return image_groups[group] + offset; }

  // A building image drawn with its leftmost tile's box at (x, y), as the view draws it.
  static void building(int group, int offset, int x, int y) {
    const int n = img(group, offset);
    const int k = isoFootprintTiles(images[n].width);
    gfxDrawImage(n, x + 30 * (k - 1), y - 15 * (k - 1));
    gfxDrawImageTop(n, x + 30 * (k - 1), y - 15 * (k - 1));
  }

  // Frame f of a building's animation over it, as the view places it.
  static void frame(int group, int offset, int f, int x, int y) {
    const int n = img(group, offset);
    const image& base = images[n];
    if (base.anim_frames <= 0)
      return;
    const int k = isoFootprintTiles(base.width) - 1;
    gfxDrawImage(n + 1 + (f % base.anim_frames), x + base.anim_offset_x, y + base.anim_offset_y - base.height + 30 + 15 * k);
  }

  struct cell {
    std::string name;
    int w, h;                              // the room the drawing takes
    std::function<void(int x, int y)> draw; // draws into the room's top left corner
  };

  // Lays the cells out in rows with their names beneath on pages of w x h, written twice
  // enlarged as DIR/name_N.png.
  void sheet(const std::vector<cell>& cells, const std::string& name, int page_w = 700, int page_h = 500) {
    const std::string dir = qzt::pictureFolder("QZ_SHEET_DIR");
    if (dir.empty())
      return;
    int page = 0, x = 8, y = 8, row_h = 0;
    auto clear = [&] { std::fill(surface->pixels.begin(), surface->pixels.end(), SHEET_GROUND); };
    auto write = [&] {
      std::vector<uint16_t> big((size_t)4 * page_w * page_h);
      for (int j = 0; j < 2 * page_h; j++)
        for (int i = 0; i < 2 * page_w; i++)
          big[(size_t)j * 2 * page_w + i] = surface->pixels[(size_t)(j / 2) * surface->w + i / 2];
      const std::string path = dir + "/" + name + "_" + std::to_string(page++) + ".png";
      EXPECT_EQ(platWritePng(path.c_str(), big.data(), 2 * page_w, 2 * page_h, 4 * page_w, 0x555), 1);
      clear();
      x = 8, y = 8, row_h = 0;
    };
    clear();
    for (const cell& c : cells) {
      const int w = std::max<int>(c.w, txtWidth(c.name.c_str(), txtFont(FONT_SMALL_PLAIN))) + 10;
      if (x + w > page_w)
        x = 8, y += row_h + 18, row_h = 0;
      if (y + c.h + 16 > page_h)
        write();
      c.draw(x, y);
      txtDraw(c.name.c_str(), x, y + c.h + 3, txtFont(FONT_SMALL_PLAIN), (uint16_t)0x7FFF);
      x += w;
      row_h = std::max(row_h, c.h);
    }
    write();
  }

  // A cell of every image of a group range, drawn alone.
  static void images_of(std::vector<cell>* cells, int group, int first, int count) {
    for (int i = first; i < first + count; i++) {
      const int n = img(group, i);
      cells->push_back({std::to_string(group) + ":" + std::to_string(i), images[n].width, images[n].height,
                        [n](int x, int y) { gfxDrawImage(n, x, y); }});
    }
  }
};

// Drawing pictures over what they stand on: how many of the picture's pixels fall outside the
// pixels of what lies beneath (a floating crowd or performer shows as pixels on the ground).
class PlainArtPlacing : public PlainArt {
protected:
  static constexpr uint16_t BACK = 0x1234;

  // The share (0..1) of the pixels over() draws that fall where under() drew nothing.
  double offGround(const std::function<void()>& under, const std::function<void()>& over, int* drawn = nullptr) {
    std::fill(surface->pixels.begin(), surface->pixels.end(), BACK);
    under();
    std::vector<bool> ground(surface->pixels.size());
    for (size_t i = 0; i < ground.size(); i++)
      ground[i] = surface->pixels[i] != BACK;
    std::fill(surface->pixels.begin(), surface->pixels.end(), BACK);
    over();
    int all = 0, off = 0;
    for (size_t i = 0; i < ground.size(); i++)
      if (surface->pixels[i] != BACK) {
        all++;
        off += !ground[i];
      }
    if (drawn)
      *drawn = all;
    return all ? (double)off / all : 0;
  }
};

TEST_F(PlainArtPlacing, ShowsCrowdsAndDockersStandOnTheirBuildings) {
  const int x = 300, y = 400; // the building's leftmost tile
  const struct {
    const char* what;
    int group, show, dx, dy;
  } shows[] = {{"theatre", 46, 191, 34, -22}, {"amphitheatre", 45, 192, 36, -47}, {"colosseum", 48, 193, 70, -90}};
  for (const auto& sh : shows) {
    SCOPED_TRACE(sh.what);
    int drawn = 0;
    EXPECT_LT(offGround([&] { building(sh.group, 0, x, y); }, [&] { gfxDrawImage(img(sh.show, 0), x + sh.dx, y + sh.dy); },
                        &drawn),
              0.03);
    EXPECT_GT(drawn, 60) << "the show has performers";
    for (int f = 0; f < 4; f++) {
      EXPECT_LT(offGround([&] { building(sh.group, 0, x, y); }, [&] { frame(sh.group, 0, f, x, y); }, &drawn), 0.02);
      EXPECT_GT(drawn, 40) << "frame " << f << " has spectators";
    }
  }
  for (int group = 49; group <= 52; group++)
    EXPECT_LT(offGround([&] { building(group, 0, x, y); }, [&] { frame(group, 0, 1, x, y); }), 0.02) << group;
  const struct {
    int group, part, crowd, dx, dy;
  } hippodrome[] = {{214, 0, 6, 147, -72}, {214, 2, 7, 122, -79}, {214, 4, 8, 119, -80},
                    {213, 0, 6, 0, -72},   {213, 2, 7, 0, -80},   {213, 4, 8, 58, -79}};
  for (const auto& hp : hippodrome)
    EXPECT_LT(offGround([&] { building(hp.group, hp.part, x, y); },
                        [&] { gfxDrawImage(img(hp.group, hp.crowd), x + hp.dx, y + hp.dy); }),
              0.03) // the heads of the top row may show over the stands' back wall
        << hp.group << ":" << hp.crowd;
  // Dockers by the dock's orientation, one to three of them.
  for (int o = 0; o < 4; o++)
    for (int n = 0; n < 3; n++) {
      const int p = img(171, 3 * o + n);
      int drawn = 0;
      EXPECT_LT(offGround([&] { building(o == 0 ? 78 : 167 + o, 0, x, y); },
                          [&] { gfxDrawImage(p, x + images[p].anim_offset_x, y + images[p].anim_offset_y); }, &drawn),
                0.03)
          << "dockers " << 3 * o + n;
      EXPECT_GT(drawn, 20 * (n + 1));
    }
}

// The senate's rating banners hang on its masts at every rating: the mast runs on above and
// below the banner in the banner's pole column.
TEST_F(PlainArtPlacing, SenateBannersHangOnItsMasts) {
  static const int tops[4] = {44, 36, 27, 19};
  for (int group : {62, 221}) {
    std::fill(surface->pixels.begin(), surface->pixels.end(), BACK);
    const int x = 300, y = 500;
    building(group, 0, x, y);
    for (int bar = 0; bar < 4; bar++)
      for (int rating : {0, 50, 100}) {
        const int left = x + 138 + 30 * bar + 1, top = y + tops[bar] - rating / 2;
        EXPECT_NE(surface->at(left, top - 1), BACK) << group << " bar " << bar << " at " << rating << ": mast above";
        EXPECT_NE(surface->at(left, top + 20), BACK) << group << " bar " << bar << " at " << rating << ": mast below";
      }
  }
}

// A burning ruin has its flames, rising from the ruin itself.
TEST_F(PlainArtPlacing, BurningRuinsHaveFlames) {
  for (int ruin : {0, 9, 18}) {
    const image& base = images[img(120, ruin)];
    ASSERT_EQ(base.anim_frames, 8) << ruin;
    std::fill(surface->pixels.begin(), surface->pixels.end(), BACK);
    building(120, ruin, 300, 300);
    const image& f = images[img(120, ruin + 1)];
    // The flames' foot, the middle of their lowest row.
    const int fx = 300 + base.anim_offset_x + f.width / 2, fy = 300 + base.anim_offset_y - base.height + 30 + f.height - 3;
    EXPECT_NE(surface->at(fx, fy), BACK) << ruin;
  }
}

// Pictures that tell things apart: each flag, emblem, morale step, good and map mark its own.
TEST_F(PlainArt, EachStandardGoodAndMapMarkHasAPictureOfItsOwn) {
  const struct {
    int group, first, count;
  } sets[] = {{126, 0, 27}, {127, 0, 10}, {241, 0, 21}, {129, 0, 18}, {66, 2, 3}, {191, 0, 1}, {192, 0, 1}, {193, 0, 1},
              {174, 0, 1},  {175, 0, 1},  {176, 0, 1},  {177, 0, 1}, {178, 0, 1}, {179, 0, 1}, {180, 0, 1}, {181, 0, 1},
              {182, 0, 1},  {223, 0, 1},  {224, 0, 1},  {171, 0, 12}};
  std::map<std::vector<uint16_t>, std::string> seen;
  for (const auto& set : sets)
    for (int i = set.first; i < set.first + set.count; i++) {
      const std::string name = std::to_string(set.group) + ":" + std::to_string(i);
      auto [at, fresh] = seen.emplace(pixelsOf(img(set.group, i)), name);
      EXPECT_TRUE(fresh) << name << " looks like " << at->second;
    }
  // The empire map shows the goods as the windows do.
  for (int r = 0; r < 18; r++)
    EXPECT_EQ(pixelsOf(img(173, r)), pixelsOf(img(129, r))) << r;
}

TEST_F(PlainArt, ContactSheets) {
  if (qzt::pictureFolder("QZ_SHEET_DIR").empty())
    GTEST_SKIP() << "QZ_SHEET_DIR names no folder";
  std::vector<cell> view;
  // The shows on their venues (a venue's leftmost tile box at the cell's (0, room - 30 k)).
  auto venue = [&](const char* name, int group, int k, int show, int dx, int dy) {
    const int h = images[img(group, 0)].height;
    view.push_back({name, 60 * k, h, [=](int x, int y) {
                      const int ty = y + h - 15 * k - 15;
                      building(group, 0, x, ty);
                      frame(group, 0, 1, x, ty);
                      gfxDrawImage(img(show, 0), x + dx, ty + dy);
                    }});
  };
  venue("46 theatre + 191", 46, 2, 191, 34, -22);
  venue("45 amphitheatre + 192", 45, 3, 192, 36, -47);
  venue("48 colosseum + 193", 48, 5, 193, 70, -90);
  // The performers' schools at work, a ruin burning.
  for (int group = 49; group <= 52; group++) {
    const int h = images[img(group, 0)].height;
    view.push_back({std::to_string(group) + " school", 180, h, [=](int x, int y) {
                      building(group, 0, x, y + h - 60);
                      frame(group, 0, 2, x, y + h - 60);
                    }});
  }
  for (int ruin : {0, 9, 18, 27})
    view.push_back({"120:" + std::to_string(ruin) + " burning", 60, 70, [=](int x, int y) {
                      building(120, ruin, x, y + 40);
                      frame(120, ruin, ruin / 9, x, y + 40);
                    }});
  // The hippodrome's parts with their crowds, as the view places them.
  const struct {
    int group, part, crowd, dx, dy;
  } hippodrome[] = {{214, 0, 6, 147, -72}, {214, 2, 7, 122, -79}, {214, 4, 8, 119, -80},
                    {213, 0, 6, 0, -72},   {213, 2, 7, 0, -80},   {213, 4, 8, 58, -79}};
  for (const auto& hp : hippodrome) {
    const int h = images[img(hp.group, hp.part)].height;
    view.push_back({std::to_string(hp.group) + ":" + std::to_string(hp.part) + " + " + std::to_string(hp.crowd), 300, h,
                    [=](int x, int y) {
                      building(hp.group, hp.part, x, y + h - 90);
                      gfxDrawImage(img(hp.group, hp.crowd), x + hp.dx, y + h - 90 + hp.dy);
                    }});
  }
  // Bridges over water along both axes, each piece where the view draws it on its tile's box
  // corner: the low bridge and the ship bridge (whose ends cover the next tile too), its raised
  // span in the middle.
  static const int bridge_at[14][2] = {{-1, -8},  {5, -21},  {7, -20},   {0, -8},   {0, -21}, {0, -20},  {-1, -12},
                                       {7, -38},  {-23, -53}, {-30, -12}, {0, -37}, {-3, -50}, {7, -38}, {0, -38}};
  const struct {
    const char* name;
    int first, middle, last, span;
    bool slash;
  } bridges[] = {{"164 low", 0, 1, 2, 1, false}, {"164 low /", 5, 4, 3, 4, true},
                 {"164 ship", 6, 7, 8, 12, false}, {"164 ship /", 11, 10, 9, 13, true}};
  for (const auto& br : bridges)
    view.push_back({br.name, 260, 170, [=](int x, int y) {
                      // Tiles along the bridge: down to the right, or up to the right for "/".
                      const int n = 6, x0 = x + 10, y0 = br.slash ? y + 120 : y + 40;
                      for (int i = -1; i <= n; i++)
                        for (int j = -1; j <= 1; j++) {
                          const int tx = x0 + 30 * i + 30 * j, ty = y0 + (br.slash ? -15 : 15) * i + (br.slash ? 15 : -15) * j;
                          gfxDrawImage(img(i < 0 || i >= n ? 3 : 5, 0), tx, ty);
                        }
                      for (int i = 0; i < n; i++) {
                        if (br.first >= 6 && (i == 1 || i == n - 2))
                          continue; // the ship bridge's ends climb over these tiles
                        const int piece = i == 0 ? br.first : i == n - 1 ? br.last : i == n / 2 ? br.span : br.middle;
                        const int tx = x0 + 30 * i, ty = y0 + (br.slash ? -15 : 15) * i;
                        gfxDrawImage(img(164, piece), tx + bridge_at[piece][0], ty + bridge_at[piece][1]);
                      }
                    }});
  // The senate's bars at ratings 0, 50 and 100.
  for (int rating : {0, 50, 100}) {
    const int h = images[img(62, 0)].height;
    view.push_back({"62 senate bars " + std::to_string(rating), 300, h, [=](int x, int y) {
                      const int ty = y + h - 75 - 15;
                      building(62, 0, x, ty);
                      gfxDrawImage(img(62, 1), x + 138, ty + 44 - rating / 2);
                      gfxDrawImage(img(62, 2), x + 168, ty + 36 - rating / 2);
                      gfxDrawImage(img(62, 3), x + 198, ty + 27 - rating / 2);
                      gfxDrawImage(img(62, 4), x + 228, ty + 19 - rating / 2);
                    }});
  }
  // The forts with their emblems and ground.
  for (int emblem = 2; emblem <= 4; emblem++) {
    view.push_back({"66 fort + " + std::to_string(emblem), 300, 180, [=](int x, int y) {
                      const int ty = y + 100;
                      building(66, 1, x + 90, ty - 15 * 1 + 15 - 30);
                      building(66, 0, x, ty);
                      gfxDrawImage(img(66, emblem), x + 81, ty + 5);
                    }});
  }
  // Docks with one to three dockers.
  for (int o = 0; o < 4; o++)
    for (int n = 0; n < 3; n++) {
      const int group = o == 0 ? 78 : 167 + o;
      const int h = images[img(group, 0)].height;
      view.push_back({"dock " + std::to_string(group) + " + 171:" + std::to_string(3 * o + n), 180, h + 10,
                      [=](int x, int y) {
                        const int ty = y + h - 45 - 15;
                        building(group, 0, x, ty);
                        const int p = img(171, 3 * o + n);
                        gfxDrawImage(p, x + images[p].anim_offset_x, ty + images[p].anim_offset_y);
                      }});
    }
  // The warehouse with its trade flag, the plague mark on a ruin.
  view.push_back({"82 warehouse + 238", 100, 110, [=](int x, int y) {
                    building(82, 0, x + 20, y + 70);
                    gfxDrawImage(img(82, 17), x + 16, y + 28);
                    gfxDrawImage(img(238, 0), x + 39, y + 14);
                  }});
  view.push_back({"120 ruin + 227", 80, 70, [=](int x, int y) {
                    building(120, 0, x + 10, y + 40);
                    gfxDrawImage(img(227, 0), x + 28, y + 8);
                  }});
  // A legion's standard as the view stacks it: the morale picture, the flag, the emblem.
  for (int legion = 0; legion < 6; legion++)
    for (int flag : {0, 8, 9, 17, 18, 26}) {
      if (flag % 9 != 0 && legion > 0)
        continue;
      const int base = img(241, legion * 4), f = img(126, flag), e = img(127, legion);
      view.push_back({"std " + std::to_string(legion) + "/" + std::to_string(flag), 24, 70, [=](int x, int y) {
                        const int by = y + 70 - images[base].height;
                        gfxDrawImage(base, x, by);
                        gfxDrawImage(f, x, by - images[f].height);
                        gfxDrawImage(e, x, by - images[f].height - images[e].height);
                      }});
    }
  sheet(view, "plain_view");

  std::vector<cell> alone;
  images_of(&alone, 126, 0, 27);
  images_of(&alone, 127, 0, 10);
  images_of(&alone, 241, 0, 21);
  images_of(&alone, 129, 0, 18);
  images_of(&alone, 173, 0, 18);
  for (int g = 174; g <= 182; g++)
    images_of(&alone, g, 0, 4);
  images_of(&alone, 223, 0, 4);
  images_of(&alone, 224, 0, 4);
  images_of(&alone, 213, 6, 3);
  images_of(&alone, 214, 6, 3);
  images_of(&alone, 164, 0, 14);
  images_of(&alone, 134, 12, 4);
  images_of(&alone, 90, 14, 4);
  images_of(&alone, 94, 0, 1);
  images_of(&alone, 157, 0, 4);
  images_of(&alone, 158, 0, 1);
  images_of(&alone, 189, 0, 3);
  images_of(&alone, 225, 0, 1);
  images_of(&alone, 243, 0, 3);
  images_of(&alone, 249, 0, 1);
  images_of(&alone, 254, 0, 3);
  images_of(&alone, 172, 4, 2);
  images_of(&alone, 219, 0, 8);
  images_of(&alone, 220, 0, 8);
  sheet(alone, "plain_alone");

  std::vector<cell> ground;
  auto block = [&](int group, int offset) {
    const int n = img(group, offset);
    const int k = isoFootprintTiles(images[n].width);
    ground.push_back({std::to_string(group) + ":" + std::to_string(offset), images[n].width, images[n].height,
                      [=](int x, int y) { building(group, offset, x, y + images[n].height - 15 * k - 15); }});
  };
  for (int i = 0; i < 8; i++)
    block(114, i);
  block(119, 0);
  for (int i : {0, 9, 18, 27})
    block(120, i);
  for (int i = 0; i < 8; i++)
    block(240, i);
  for (int i = 0; i < 8; i++)
    block(216, i);
  block(58, 0), block(58, 1), block(58, 6), block(58, 7);
  block(59, 0), block(59, 1), block(59, 4), block(59, 5), block(59, 6);
  block(66, 1);
  for (int climate = 0; climate < 3; climate++) {
    ASSERT_EQ(gfxLoadClimate(climate), 0);
    sheet(ground, "plain_ground_climate" + std::to_string(climate));
  }
}

} // namespace
