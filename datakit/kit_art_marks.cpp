// kit_art_marks.cpp: the goods as icons (the windows' resource icons and the empire map's), the
// empire map's cities and markers, and the small marks of the windows: the population graph's
// bars, the ratings columns, bullets, envelopes, the wrath bolt, the route limits, the mission
// choice markers; with the drawing helpers the plain art's files share.
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "datakit/kit_art_figures.h"

void plainPolygon(kit_canvas* c, std::initializer_list<double> xy, uint16_t colour) {
  double xs[16], ys[16];
  int n = 0;
  for (auto it = xy.begin(); it != xy.end() && n < 16; it += 2, n++) {
    xs[n] = *it;
    ys[n] = *(it + 1);
  }
  kitFillPolygon(c, xs, ys, n, colour);
}

void plainThickLine(kit_canvas* c, double x0, double y0, double x1, double y1, double width, uint16_t colour) {
  const double len = std::max(1e-6, std::hypot(x1 - x0, y1 - y0));
  const double nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
  plainPolygon(c, {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, colour);
}

void plainOutline(kit_canvas* c, uint16_t colour) {
  std::vector<uint16_t> px = c->px;
  for (int y = 0; y < c->h; y++)
    for (int x = 0; x < c->w; x++) {
      if (c->px[(size_t)y * c->w + x] != GFX_KEY)
        continue;
      bool next = false;
      for (int d = 0; d < 4 && !next; d++) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        next = nx >= 0 && ny >= 0 && nx < c->w && ny < c->h && c->px[(size_t)ny * c->w + nx] != GFX_KEY &&
               c->px[(size_t)ny * c->w + nx] != colour;
      }
      if (next)
        px[(size_t)y * c->w + x] = colour;
    }
  c->px = std::move(px);
}

namespace {

constexpr double PI = 3.14159265358979;
const uint16_t INK = kitRgb(4, 3, 2);

// ---- Goods ----

void amphora(kit_canvas* c, double cx, double cy, double s, uint16_t clay, uint16_t mark) {
  kitFillEllipse(c, (int)cx, (int)(cy + 1 * s), (int)(4 * s), (int)(5 * s), clay);
  plainPolygon(c, {cx - 1.6 * s, cy - 7 * s, cx + 1.6 * s, cy - 7 * s, cx + 1.2 * s, cy - 3 * s, cx - 1.2 * s, cy - 3 * s},
               clay);
  plainPolygon(c, {cx - 1.5 * s, cy + 5 * s, cx + 1.5 * s, cy + 5 * s, cx, cy + 9 * s}, clay);
  plainThickLine(c, cx - 1.5 * s, cy - 6 * s, cx - 3.8 * s, cy - 2.5 * s, 1.1, kitShade(clay, -5));
  plainThickLine(c, cx + 1.5 * s, cy - 6 * s, cx + 3.8 * s, cy - 2.5 * s, 1.1, kitShade(clay, -5));
  kitFillRect(c, (int)(cx - 3 * s), (int)(cy - 0.5 * s), (int)(6 * s) + 1, 2, mark);
  kitFillCircle(c, (int)(cx - 1.5 * s), (int)(cy - 1 * s), 1, kitShade(clay, 6));
}

// Resource r (1 wheat .. 15 pottery, 16 denarii, 17 fish; 0 an empty basket) in a w x h box.
kit_canvas goodsIcon(int w, int h, int r) {
  kit_canvas c = kitCanvas(w, h);
  const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) / 24.0;
  auto X = [&](double g) { return cx + (g - 12) * s; };
  auto Y = [&](double g) { return cy + (g - 12) * s; };
  auto disc = [&](double gx, double gy, double rad, uint16_t col) {
    kitFillCircle(&c, (int)std::lround(X(gx)), (int)std::lround(Y(gy)), std::max(1, (int)std::lround(rad * s)), col);
  };
  switch (r) {
  case 1: // wheat: a sheaf of ears
    for (int i = -3; i <= 3; i++) {
      plainThickLine(&c, X(12), Y(21), X(12 + 2.2 * i), Y(7), 1.0, kitRgb(24, 19, 5));
      kitFillEllipse(&c, (int)X(12 + 2.2 * i), (int)Y(6), std::max(1, (int)(1.1 * s)), (int)(3 * s), kitRgb(30, 25, 8));
    }
    plainThickLine(&c, X(8.5), Y(15), X(15.5), Y(15), 1.8, kitRgb(18, 11, 3));
    break;
  case 2: // vegetables: a cabbage and carrots
    plainThickLine(&c, X(15), Y(8), X(20), Y(20), 2.6, kitRgb(30, 14, 2));
    plainThickLine(&c, X(17), Y(7), X(21), Y(17), 2.4, kitRgb(28, 12, 2));
    plainPolygon(&c, {X(14), Y(8), X(15), Y(3), X(17), Y(7), X(19), Y(4), X(18), Y(8)}, kitRgb(6, 20, 4));
    disc(10, 14, 6.5, kitRgb(10, 22, 6));
    disc(10, 14, 4.5, kitRgb(16, 26, 9));
    plainThickLine(&c, X(10), Y(9), X(10), Y(19), 1.0, kitRgb(8, 18, 5));
    break;
  case 3: // fruit: apples and a pear
    disc(8, 15, 4.5, kitRgb(26, 4, 4));
    disc(16, 15, 4.5, kitRgb(28, 8, 4));
    disc(12, 9, 4.2, kitRgb(26, 22, 4));
    disc(7, 13, 1.2, kitRgb(31, 18, 16));
    disc(15, 13, 1.2, kitRgb(31, 20, 16));
    plainThickLine(&c, X(12), Y(5), X(13), Y(2.5), 1.0, kitRgb(10, 6, 2));
    plainPolygon(&c, {X(13), Y(4), X(17), Y(2.5), X(15), Y(5)}, kitRgb(6, 20, 4));
    break;
  case 4: // olives on a twig
    plainThickLine(&c, X(3), Y(18), X(21), Y(6), 1.2, kitRgb(12, 9, 4));
    for (int i = 0; i < 4; i++) {
      plainPolygon(&c, {X(5 + 4 * i), Y(16.5 - 2.7 * i), X(8 + 4 * i), Y(11 - 2.7 * i), X(9 + 4 * i), Y(13 - 2.7 * i)},
                   kitRgb(12, 18, 8));
      kitFillEllipse(&c, (int)X(7 + 4 * i), (int)Y(18 - 2.7 * i), (int)(2 * s), (int)(2.6 * s),
                     i % 2 ? kitRgb(8, 12, 4) : kitRgb(14, 17, 4));
    }
    break;
  case 5: // vines: a bunch of grapes with its leaf
    plainPolygon(&c, {X(12), Y(5), X(18), Y(2), X(20), Y(7), X(16), Y(8)}, kitRgb(8, 20, 5));
    for (int row = 0; row < 4; row++)
      for (int i = 0; i <= 3 - row; i++)
        disc(8.5 + 2.6 * i + 1.3 * row, 8 + 3.2 * row, 1.9, (i + row) % 2 ? kitRgb(16, 5, 17) : kitRgb(20, 8, 21));
    break;
  case 6: // meat: a haunch on the bone
    kitFillEllipse(&c, (int)X(10), (int)Y(13), (int)(7 * s), (int)(5.5 * s), kitRgb(24, 7, 6));
    kitFillEllipse(&c, (int)X(9), (int)Y(12), (int)(4.5 * s), (int)(3.2 * s), kitRgb(29, 14, 12));
    plainThickLine(&c, X(15), Y(15), X(21), Y(20), 2.4, kitRgb(30, 29, 25));
    disc(21, 20, 1.6, kitRgb(30, 29, 25));
    break;
  case 7: // wine: a dark amphora
    amphora(&c, X(12), Y(12), s, kitRgb(16, 5, 8), kitRgb(26, 22, 14));
    break;
  case 8: // oil: a pale amphora with its golden band
    amphora(&c, X(12), Y(12), s, kitRgb(26, 19, 10), kitRgb(30, 26, 6));
    break;
  case 9: // iron: ingots stacked
    for (int i = 0; i < 3; i++) {
      const double x0 = i < 2 ? 4 + 8 * i : 8, y0 = i < 2 ? 14 : 9;
      plainPolygon(&c, {X(x0), Y(y0 + 5), X(x0 + 8), Y(y0 + 5), X(x0 + 6.5), Y(y0), X(x0 + 1.5), Y(y0)}, kitRgb(13, 13, 15));
      plainPolygon(&c, {X(x0 + 1.5), Y(y0), X(x0 + 6.5), Y(y0), X(x0 + 6), Y(y0 + 1.5), X(x0 + 2), Y(y0 + 1.5)},
                   kitRgb(21, 21, 23));
    }
    break;
  case 10: // timber: logs with their cut ends
    for (int i = 0; i < 3; i++) {
      const double y = i < 2 ? 15 : 9.5, x = i < 2 ? 3 + 7 * i : 6.5;
      kitFillRect(&c, (int)X(x), (int)Y(y - 2.8), (int)(11 * s), (int)(5.6 * s), kitRgb(17, 10, 5));
      disc(x + 11, y, 2.8, kitRgb(26, 19, 11));
      disc(x + 11, y, 1, kitRgb(19, 12, 6));
    }
    break;
  case 11: // clay: a heap of red earth with a brick
    kitFillEllipse(&c, (int)X(11), (int)Y(15), (int)(8 * s), (int)(5.5 * s), kitRgb(23, 11, 6));
    kitFillEllipse(&c, (int)X(10), (int)Y(13), (int)(4 * s), (int)(2.5 * s), kitRgb(27, 15, 9));
    kitFillRect(&c, (int)X(14), (int)Y(16), (int)(7 * s), (int)(4 * s), kitRgb(26, 12, 6));
    kitFillRect(&c, (int)X(14), (int)Y(16), (int)(7 * s), 1, kitRgb(30, 17, 10));
    break;
  case 12: // marble: a white block with its veins
    plainPolygon(&c, {X(3), Y(10), X(12), Y(6), X(21), Y(10), X(12), Y(14)}, kitRgb(31, 31, 30));
    plainPolygon(&c, {X(3), Y(10), X(12), Y(14), X(12), Y(21), X(3), Y(17)}, kitRgb(25, 25, 25));
    plainPolygon(&c, {X(21), Y(10), X(12), Y(14), X(12), Y(21), X(21), Y(17)}, kitRgb(21, 21, 22));
    kitLine(&c, (int)X(5), (int)Y(13), (int)X(9), (int)Y(17), kitRgb(18, 18, 20));
    kitLine(&c, (int)X(14), (int)Y(17), (int)X(19), (int)Y(13), kitRgb(16, 16, 18));
    break;
  case 13: // weapons: a sword across a round shield
    disc(13, 13, 7, kitRgb(22, 5, 4));
    disc(13, 13, 2, kitRgb(28, 23, 6));
    plainThickLine(&c, X(4), Y(20), X(19), Y(4), 2.2, kitRgb(25, 25, 27));
    plainThickLine(&c, X(5), Y(15.5), X(8.5), Y(19), 1.6, kitRgb(24, 18, 4));
    break;
  case 14: // furniture: a chair beside a table
    kitFillRect(&c, (int)X(11), (int)Y(10), (int)(10 * s), (int)(2 * s), kitRgb(20, 12, 5));
    kitFillRect(&c, (int)X(12), (int)Y(12), std::max(1, (int)(1.3 * s)), (int)(8 * s), kitRgb(15, 9, 4));
    kitFillRect(&c, (int)X(19), (int)Y(12), std::max(1, (int)(1.3 * s)), (int)(8 * s), kitRgb(15, 9, 4));
    kitFillRect(&c, (int)X(3), (int)Y(4), std::max(1, (int)(1.5 * s)), (int)(16 * s), kitRgb(17, 10, 4));
    kitFillRect(&c, (int)X(3), (int)Y(13), (int)(7 * s), (int)(2 * s), kitRgb(22, 14, 6));
    kitFillRect(&c, (int)X(8), (int)Y(13), std::max(1, (int)(1.5 * s)), (int)(7 * s), kitRgb(17, 10, 4));
    break;
  case 15: // pottery: a painted bowl and a jug
    kitFillEllipse(&c, (int)X(15), (int)Y(14), (int)(5 * s), (int)(6 * s), kitRgb(25, 13, 6));
    kitFillRect(&c, (int)X(13), (int)Y(5), (int)(4 * s), (int)(4 * s), kitRgb(25, 13, 6));
    kitFillRect(&c, (int)X(10.5), (int)Y(13), (int)(9 * s), 1, INK);
    kitFillEllipse(&c, (int)X(7), (int)Y(18), (int)(5 * s), (int)(2.5 * s), kitRgb(22, 11, 5));
    kitFillEllipse(&c, (int)X(7), (int)Y(16.5), (int)(5 * s), (int)(1.2 * s), kitRgb(12, 5, 2));
    break;
  case 16: // denarii: a stack of coins and one standing
    for (int i = 0; i < 4; i++) {
      kitFillEllipse(&c, (int)X(9), (int)Y(18 - 2.5 * i), (int)(6 * s), (int)(2.2 * s), kitRgb(24, 18, 4));
      kitFillEllipse(&c, (int)X(9), (int)Y(17.5 - 2.5 * i), (int)(6 * s), (int)(1.6 * s), kitRgb(30, 25, 8));
    }
    disc(17, 11, 5, kitRgb(25, 19, 4));
    disc(17, 11, 3.6, kitRgb(31, 27, 10));
    disc(16.3, 10.3, 1.2, kitRgb(24, 18, 4));
    break;
  case 17: { // fish
    kitFillEllipse(&c, (int)X(11), (int)Y(12), (int)(7.5 * s), (int)(4 * s), kitRgb(16, 20, 24));
    kitFillEllipse(&c, (int)X(11), (int)Y(13.5), (int)(6 * s), (int)(2 * s), kitRgb(26, 28, 29));
    plainPolygon(&c, {X(17), Y(12), X(22), Y(7), X(22), Y(17)}, kitRgb(14, 18, 22));
    disc(6.5, 11, 1.0, INK);
    break;
  }
  default: // nothing: an empty basket
    kitFillEllipse(&c, (int)X(12), (int)Y(15), (int)(8 * s), (int)(5 * s), kitRgb(20, 14, 6));
    kitFillEllipse(&c, (int)X(12), (int)Y(12), (int)(7 * s), (int)(2 * s), kitRgb(10, 7, 3));
    break;
  }
  plainOutline(&c, INK);
  return c;
}

// ---- The empire map ----

// A small box seen from above at the map's slant: its top a diamond of half width hw about
// (cx, top), its two near faces h pixels tall, lit from the left.
void mapBlock(kit_canvas* c, double cx, double top, double hw, double h, uint16_t side, uint16_t roof, bool gable) {
  const double hh = hw / 2;
  plainPolygon(c, {cx - hw, top, cx, top + hh, cx, top + hh + h, cx - hw, top + h}, kitShade(side, 2));
  plainPolygon(c, {cx + hw, top, cx, top + hh, cx, top + hh + h, cx + hw, top + h}, kitShade(side, -4));
  if (gable) { // a roof of two slopes rising over the top to a ridge
    plainPolygon(c, {cx - hw, top, cx, top - hh - 2, cx, top + hh}, roof);
    plainPolygon(c, {cx, top - hh - 2, cx + hw, top, cx, top + hh}, kitShade(roof, -5));
  } else {
    plainPolygon(c, {cx - hw, top, cx, top - hh, cx + hw, top, cx, top + hh}, roof);
  }
}

// A town within its walls at the map's slant, centred in the box: towers at its corners, roofs
// and a temple inside, its banner in the colour; ruined and grey for a town that is gone.
kit_canvas empireTown(int w, int h, uint16_t banner, int variant, bool grand, bool faded) {
  kit_canvas c = kitCanvas(w, h);
  const double cx = w / 2.0, cy = h / 2.0 + 5, hw = w / 2.0 - 3, hh = hw / 2;
  const uint16_t wall = faded ? kitRgb(17, 16, 14) : kitRgb(27, 24, 17);
  const uint16_t roof = faded ? kitRgb(13, 11, 9) : kitRgb(26, 9, 5);
  // Its shadow, the ground within, and the near walls.
  plainPolygon(&c, {cx - hw + 2, cy + 3, cx + 2, cy + hh + 3, cx + hw + 2, cy + 3, cx + 2, cy - hh + 3}, kitRgb(7, 7, 4));
  plainPolygon(&c, {cx - hw, cy, cx, cy + hh, cx + hw, cy, cx, cy - hh}, faded ? kitRgb(14, 13, 10) : kitRgb(23, 21, 16));
  // The houses, from the back to the front.
  // Back, middle and front rows of houses; a grand town has its white temple at the back.
  static const double houses[6][2] = {{-8, -5}, {8, -5}, {-12, -1}, {12, -1}, {-5, 1}, {5, 1}};
  if (grand)
    mapBlock(&c, cx, cy - 9, 6, 6, kitRgb(29, 29, 27), faded ? wall : kitRgb(31, 31, 29), true);
  else
    mapBlock(&c, cx, cy - 8, 4.5, 4, wall, roof, true);
  for (int i = 0; i < 6; i++) {
    if (faded && i % 2)
      continue;
    mapBlock(&c, cx + houses[i][0], cy + houses[i][1] - 2, 4, 4, kitShade(wall, i % 2 ? 0 : -2),
             kitShade(roof, (i + variant) % 3 - 1), true);
  }
  // The near walls and the corner towers.
  const uint16_t face = kitShade(wall, -2);
  plainPolygon(&c, {cx - hw, cy, cx, cy + hh, cx, cy + hh + 3, cx - hw, cy + 3}, kitShade(face, 2));
  plainPolygon(&c, {cx + hw, cy, cx, cy + hh, cx, cy + hh + 3, cx + hw, cy + 3}, kitShade(face, -4));
  const double towers[4][2] = {{cx - hw, cy}, {cx, cy - hh}, {cx + hw, cy}, {cx, cy + hh}};
  for (int i = 0; i < 4; i++) {
    if (faded && i == 1)
      continue;
    mapBlock(&c, towers[i][0], towers[i][1] - 3, 2.5, 5, wall, kitShade(wall, 3), false);
  }
  if (!faded) { // the banner on its pole over the back tower
    const int px = (int)cx, top = 2;
    kitFillRect(&c, px, top, 1, (int)(cy - hh - 4) - top, kitRgb(10, 7, 4));
    for (int y = top; y < top + 6; y++)
      for (int x = px + 1; x < px + 8; x++)
        kitPut(&c, x, y + (int)std::lround(std::sin(x * 0.8 + variant) * 0.8), kitShade(banner, (x / 2) % 2));
  } else { // a breach in the wall
    kitFillRect(&c, (int)(cx + hw / 2) - 2, (int)(cy + hh / 2) - 2, 4, 6, GFX_KEY);
  }
  plainOutline(&c, INK);
  return c;
}

// The small markers of the map, centred in their box.
kit_canvas empireMarker(int w, int h, int group, int variant) {
  kit_canvas c = kitCanvas(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  switch (group) {
  case 181: // a land route: a milestone
    kitFillEllipse(&c, (int)cx, (int)cy + 5, 5, 2, kitRgb(8, 7, 4));
    plainPolygon(&c, {cx - 3, cy + 5, cx + 3, cy + 5, cx + 2.5, cy - 4, cx, cy - 6, cx - 2.5, cy - 4}, kitRgb(25, 23, 19));
    kitFillRect(&c, (int)cx - 2, (int)cy - 1, 4, 1, kitRgb(14, 12, 10));
    break;
  case 182: // a sea route: a small sail on the waves
    plainPolygon(&c, {cx - 6, cy + 2, cx + 6, cy + 2, cx + 4, cy + 5, cx - 4, cy + 5}, kitRgb(16, 10, 5));
    kitFillRect(&c, (int)cx, (int)cy - 8, 1, 10, kitRgb(10, 7, 4));
    plainPolygon(&c, {cx + 1, cy - 8, cx + 6, cy - 1, cx + 1, cy}, kitRgb(30, 29, 25));
    for (int i = -1; i <= 1; i++)
      kitPut(&c, (int)cx + 7 * i, (int)cy + 7, kitRgb(24, 28, 31));
    break;
  case 177: // an invasion's step: crossed swords
  case 224: // the enemy army's step
    plainThickLine(&c, cx - 7, cy - 7, cx + 6, cy + 6, 2, kitRgb(24, 24, 26));
    plainThickLine(&c, cx + 7, cy - 7, cx - 6, cy + 6, 2, kitRgb(24, 24, 26));
    plainThickLine(&c, cx - 6, cy + 2, cx - 2, cy + 6, 1.6, kitRgb(24, 4, 4));
    plainThickLine(&c, cx + 6, cy + 2, cx + 2, cy + 6, 1.6, kitRgb(24, 4, 4));
    if (group == 224)
      kitFillCircle(&c, (int)cx, (int)cy, 3, kitRgb(26, 4, 4));
    break;
  case 178: // the legions' step: a standard
    kitFillRect(&c, (int)cx, (int)cy - 9, 1, 18, kitRgb(10, 7, 4));
    kitFillRect(&c, (int)cx - 5, (int)cy - 7, 11, 8, kitRgb(26, 4, 4));
    kitFrameRect(&c, (int)cx - 5, (int)cy - 7, 11, 8, kitRgb(30, 24, 6));
    kitFillCircle(&c, (int)cx, (int)cy - 10, 2, kitRgb(30, 24, 6));
    break;
  case 179: // an ornament: a column
    kitFillRect(&c, (int)cx - 2, (int)cy - 7, 5, 14, kitRgb(28, 28, 26));
    kitFillRect(&c, (int)cx - 4, (int)cy - 9, 9, 2, kitRgb(30, 30, 28));
    kitFillRect(&c, (int)cx - 4, (int)cy + 7, 9, 2, kitRgb(24, 24, 22));
    break;
  default: // 180: a camp of tents
    for (int i = 0; i < 3; i++) {
      const double x = cx - 7 + 7 * i, y = cy + 4 - (i == 1 ? 3 : 0);
      plainPolygon(&c, {x - 5, y, x, y - 7, x + 5, y}, i == 1 ? kitRgb(26, 24, 18) : kitRgb(22, 19, 13));
    }
    break;
  }
  (void)variant;
  plainOutline(&c, INK);
  return c;
}

kit_image sprite(const kit_canvas& c) { return kitImageFrom(c, IMAGE_TYPE_PLAIN, 1); }
kit_image plain(const kit_canvas& c) { return kitImageFrom(c, IMAGE_TYPE_PLAIN, 0); }

// ---- The windows' small marks ----

// The population graph's bar, w wide: a column of blue with its lit edge.
kit_canvas graphBar(int w, int h) {
  kit_canvas c = kitCanvas(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint16_t v = kitMix(kitRgb(10, 18, 30), kitRgb(4, 8, 20), y * 256 / h);
      if (w > 2 && x == 0)
        v = kitShade(v, 5);
      else if (w > 2 && x == w - 1)
        v = kitShade(v, -5);
      c.px[(size_t)y * w + x] = v;
    }
  return c;
}

// A folded letter filling its box (the lists compare its rows): closed and sealed while unread
// (+14, +15), opened with its lines showing once read (+16, +17).
kit_canvas envelope(int w, int h, int local) {
  const bool read = local >= 2;
  const uint16_t paper = read ? kitRgb(26, 24, 19) : kitRgb(30, 28, 22);
  kit_canvas c = kitCanvas(w, h, paper);
  kitFrameRect(&c, 0, 0, w, h, kitRgb(14, 11, 7));
  if (read) {
    plainPolygon(&c, {1.0, 1, w / 2.0, 5, w - 1.0, 1}, kitShade(paper, -4)); // the opened flap
    for (int i = 0; i < 3; i++)
      kitFillRect(&c, 5, 7 + 3 * i, w - 10, 1, kitRgb(16, 13, 9));
  } else {
    kitLine(&c, 1, 1, w / 2, h / 2 + 1, kitRgb(14, 11, 7));
    kitLine(&c, w - 2, 1, w / 2, h / 2 + 1, kitRgb(14, 11, 7));
    kitFillCircle(&c, w / 2, h / 2 + 1, 2, local % 2 ? kitRgb(26, 4, 4) : kitRgb(20, 3, 3));
  }
  return c;
}

} // namespace

bool kitMarkSprite(const kit_group_row& row, int index, kit_image* out) {
  switch (row.group) {
  case 174: // the player's city
    *out = sprite(empireTown(row.width, row.height, kitRgb(20, 4, 22), index, true, false));
    return true;
  case 175: // trade cities
    *out = sprite(empireTown(row.width, row.height, kitRgb(4, 12, 28), index, false, false));
    return true;
  case 176: // Roman cities
    *out = sprite(empireTown(row.width, row.height, kitRgb(26, 4, 4), index, true, false));
    return true;
  case 223: // cities that vanish or stand apart
    *out = sprite(empireTown(row.width, row.height, 0, index, false, true));
    return true;
  case 177:
  case 178:
  case 179:
  case 180:
  case 181:
  case 182:
  case 224:
    *out = sprite(empireMarker(row.width, row.height, row.group, index));
    return true;
  default:
    return false;
  }
}

// The icon rows these files draw; false for the others.
bool kitMarkIcon(const kit_group_row& row, int index, kit_image* out) {
  const int local = index - row.first;
  switch (row.group) {
  case 129:
  case 173:
    *out = plain(goodsIcon(row.width, row.height, index));
    return true;
  case 157:
    *out = plain(graphBar(row.width, row.height));
    return true;
  case 90:
    if (index < 14 || index > 17)
      return false;
    *out = plain(envelope(row.width, row.height, local));
    return true;
  case 134: { // the information windows' marks: get (+12), occupants (+13), workers (+14), ornament (+15)
    kit_canvas c = kitCanvas(row.width, row.height);
    const double w = c.w, h = c.h;
    switch (index) {
    case 12: // goods fetched: a green arrow down into a basket
      kitFillEllipse(&c, c.w / 2, c.h - 6, 8, 4, kitRgb(20, 14, 6));
      kitFillEllipse(&c, c.w / 2, c.h - 8, 7, 2, kitRgb(10, 7, 3));
      plainPolygon(&c, {w / 2 - 3, 1, w / 2 + 3, 1, w / 2 + 3, 8, w / 2 + 7, 8, w / 2, 15, w / 2 - 7, 8, w / 2 - 3, 8},
                   kitRgb(6, 24, 6));
      break;
    case 13: // the people of a house: two heads and shoulders
    case 14: { // the workers of a building: a head and shoulders with a hammer
      // Within the left 16 pixels: the windows write their numbers from there on.
      const int n = index == 13 ? 2 : 1;
      for (int i = 0; i < n; i++) {
        const int x = n == 2 ? 4 + 7 * i : 6;
        const uint16_t cloth = i == 0 ? kitRgb(6, 12, 24) : kitRgb(24, 8, 6);
        kitFillEllipse(&c, x, (int)h - 4, 4, 4, cloth);
        kitFillCircle(&c, x, (int)h - 11, 3, kitRgb(26, 18, 13));
        kitFillRect(&c, x - 3, (int)h - 15, 6, 2, kitRgb(8, 5, 3));
      }
      if (index == 14) {
        plainThickLine(&c, 9, h - 3, 13, h - 12, 1.4, kitRgb(16, 10, 5));
        plainPolygon(&c, {10.5, h - 14, 15.5, h - 12, 14.5, h - 10, 9.5, h - 12}, kitRgb(22, 22, 24));
      }
      break;
    }
    default: // an ornament: a gold rosette in a ring of laurel
      for (int i = 0; i < 10; i++) {
        const double a = 2 * PI * i / 10;
        kitFillEllipse(&c, (int)std::lround(w / 2 + 8 * std::cos(a)), (int)std::lround(h / 2 + 8 * std::sin(a)), 2, 2,
                       kitRgb(8, 20, 4));
      }
      kitFillCircle(&c, c.w / 2, c.h / 2, 4, kitRgb(29, 23, 5));
      kitFillCircle(&c, c.w / 2 - 1, c.h / 2 - 1, 1, kitRgb(31, 30, 18));
      break;
    }
    plainOutline(&c, INK);
    *out = plain(c);
    return true;
  }
  case 249: { // the help's hidden picture: a scroll
    kit_canvas c = kitCanvas(row.width, row.height);
    kitFillRect(&c, 6, 5, c.w - 12, c.h - 10, kitRgb(29, 26, 18));
    kitFillEllipse(&c, c.w / 2, 5, c.w / 2 - 4, 3, kitRgb(22, 18, 10));
    kitFillEllipse(&c, c.w / 2, c.h - 5, c.w / 2 - 4, 3, kitRgb(22, 18, 10));
    for (int i = 0; i < 4; i++)
      kitFillRect(&c, 9, 10 + 3 * i, c.w - 18, 1, kitRgb(12, 9, 6));
    plainOutline(&c, INK);
    *out = plain(c);
    return true;
  }
  case 158: { // the lists' bullet: a gold stud
    kit_canvas c = kitCanvas(row.width, row.height);
    kitFillCircle(&c, c.w / 2, c.h / 2, c.w / 2 - 1, kitRgb(18, 13, 3));
    kitFillCircle(&c, c.w / 2, c.h / 2, c.w / 2 - 2, kitRgb(29, 23, 5));
    kitFillCircle(&c, c.w / 2 - 1, c.h / 2 - 1, 1, kitRgb(31, 30, 18));
    *out = plain(c);
    return true;
  }
  case 225: { // the religion advisor's wrath: a bolt of lightning
    kit_canvas c = kitCanvas(row.width, row.height);
    const double w = row.width, h = row.height;
    plainPolygon(&c, {w * 0.7, 0, w * 0.1, h * 0.55, w * 0.5, h * 0.55, w * 0.25, h, w * 0.95, h * 0.4, w * 0.55, h * 0.4,
                      w * 0.9, 0},
                 kitRgb(31, 28, 6));
    plainOutline(&c, kitRgb(18, 8, 2));
    *out = plain(c);
    return true;
  }
  case 243: { // a route's limit: one, two or three bars of the trade's blue
    kit_canvas c = kitCanvas(row.width, row.height);
    for (int i = 0; i <= local; i++)
      kitFillRect(&c, 1 + 3 * i, c.h - 3 - 3 * i, 2, 2 + 3 * i, kitRgb(6, 16, 28));
    plainOutline(&c, INK);
    *out = plain(c);
    return true;
  }
  default:
    return false;
  }
}

void kitArtPlain(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  if (kitRuinRow(row, climate, out) || kitGroundRow(row, climate, out))
    return;
  if (row.group == 172 && row.kind == KIT_ART_ICON) { // the empire frame's spare pieces, in its stone
    kit_group_row piece = row;
    piece.kind = KIT_ART_PIECE;
    piece.style = 3;
    kitArtForRow(piece, climate, out);
    return;
  }
  if (row.kind == KIT_ART_ICON) {
    std::vector<kit_image> made;
    for (int i = 0; i < row.count; i++) {
      kit_image img;
      if (!kitMarkIcon(row, row.first + i, &img))
        break;
      made.push_back(img);
    }
    if ((int)made.size() == row.count) {
      out->insert(out->end(), made.begin(), made.end());
      return;
    }
  }
  kitArtForRow(row, climate, out);
}
