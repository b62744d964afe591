// kit_art_panels.cpp: the dialog kit's stone: raised panels of cream travertine with a carved
// border, sunken inner panels of a middle tone (both the light texts with their dark shadows
// and the dark texts with their light ones read on it), the strips' rounded bars, and the
// empire map's frame and plaque.
#include "datakit/kit_art_ui.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979;

// The raised panels' cream and the inner panels' middle tone.
constexpr uint16_t RAISED_FACE = kitRgb(25, 21, 15);
constexpr uint16_t SUNKEN_FACE = kitRgb(19, 16, 12);

double channel(uint16_t c, int shift) { return (double)(c >> shift & 31); }

// How far (x, y) of a piece lies inside the panel's outer edge, and which side is nearest
// (0 left, 1 top, 2 right, 3 bottom); 99 for a piece away from every edge.
int edgeDistance(int col, int row, int columns, int rows, int x, int y, int* side) {
  const int d[4] = {col == 0 ? x : 99, row == 0 ? y : 99, col == columns - 1 ? 15 - x : 99,
                    row == rows - 1 ? 15 - y : 99};
  int best = 0;
  for (int i = 1; i < 4; i++)
    if (d[i] < d[best])
      best = i;
  *side = best;
  return d[best];
}

} // namespace

uint16_t kitUiDither(double r, double g, double b, int x, int y) {
  // Plain arithmetic: the kit calls this for every pixel of its large pictures.
  static const double bayer[16] = {0.5, 8.5, 2.5, 10.5, 12.5, 4.5, 14.5, 6.5, 3.5, 11.5, 1.5, 9.5, 15.5, 7.5, 13.5, 5.5};
  const double t = bayer[(y & 3) * 4 + (x & 3)] / 16.0;
  int lr = (int)(r + t), lg = (int)(g + t), lb = (int)(b + t); // truncation: the floor of what is not clamped to 0
  lr = lr < 0 ? 0 : lr > 31 ? 31 : lr;
  lg = lg < 0 ? 0 : lg > 31 ? 31 : lg;
  lb = lb < 0 ? 0 : lb > 31 ? 31 : lb;
  const uint16_t v = kitRgb(lr, lg, lb);
  return v == GFX_KEY ? (uint16_t)(v ^ 1) : v;
}

uint16_t kitUiStone(int x, int y, uint16_t face, int period, double strength) {
  const int tx = (x % period + period) % period, ty = (y % period + period) % period;
  // Soft bands across the stone, waving along it; then its grain and the pores, short dark
  // streaks along the bedding.
  double d = 0.45 * std::sin(2 * PI * (2.0 * ty / period + 0.12 * std::sin(2 * PI * tx / period)));
  const int grain = kitNoise(7, tx, ty);
  d += grain > 215 ? 0.8 : grain < 30 ? -0.8 : 0;
  if (kitNoise(31, tx / 6, ty) > 240 || kitNoise(37, (tx + 3) / 4, ty) > 248)
    d -= 2.2;
  d *= strength;
  return kitUiDither(channel(face, 10) + d, channel(face, 5) + d, channel(face, 0) + d * 0.8, tx, ty);
}

kit_canvas kitUiRaisedPanelPiece(int index) {
  kit_canvas c = kitCanvas(16, 16);
  const int col = index % 12, row = index / 12;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      // The middle pieces cycle through ten columns and rows: the texture repeats every 160.
      uint16_t v = kitUiStone((col - 1) * 16 + x, (row - 1) * 16 + y, RAISED_FACE, 160);
      int side = 0;
      const int d = edgeDistance(col, row, 12, 12, x, y, &side);
      const bool lit = side < 2; // the light comes from the top left
      if (d == 0)
        v = kitShade(RAISED_FACE, -12); // the outline over the city
      else if (d <= 2)
        v = kitShade(v, lit ? 4 : -5); // the bevel
      else if (d == 3)
        v = kitShade(v, lit ? 2 : -2);
      else if (d == 6)
        v = kitShade(v, -4); // a carved fillet round the face: its shaded wall, then its lit one
      else if (d == 7)
        v = kitShade(v, 3);
      c.px[(size_t)y * 16 + x] = v;
    }
  return c;
}

kit_canvas kitUiSunkenPanelPiece(int index) {
  kit_canvas c = kitCanvas(16, 16);
  const int col = index % 7, row = index / 7;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      // Five middle variants each way: the texture repeats every 80; faint, under the texts.
      uint16_t v = kitUiStone((col - 1) * 16 + x, (row - 1) * 16 + y, SUNKEN_FACE, 80, 0.45);
      int side = 0;
      const int d = edgeDistance(col, row, 7, 7, x, y, &side);
      const bool shaded = side < 2; // the top and left walls fall in shade
      if (d == 0)
        v = kitShade(SUNKEN_FACE, shaded ? -8 : 5);
      else if (d == 1)
        v = kitShade(v, shaded ? -5 : 3);
      else if (d == 2)
        v = kitShade(v, shaded ? -2 : 1);
      c.px[(size_t)y * 16 + x] = v;
    }
  return c;
}

kit_canvas kitUiStripPiece(int w, int h, int style, int edges, int index) {
  kit_canvas c = kitCanvas(w, h);
  const uint16_t face = style ? kitRgb(28, 22, 9) : kitRgb(23, 19, 13);
  // A strip that has both its top and its bottom edge is a bar: rounded, lit along its top.
  const bool bar = (edges & 12) == 12;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      double d = bar ? 1.6 - 3.2 * y / std::max(1, h - 1) : 0;
      const int grain = kitNoise(index / 3 + 5, x, y);
      d += grain > 220 ? 0.7 : grain < 35 ? -0.7 : 0;
      uint16_t v = kitUiDither(channel(face, 10) + d, channel(face, 5) + d, channel(face, 0) + d * 0.8, x, y);
      const bool outer = ((edges & 4) && y == 0) || ((edges & 1) && x == 0) || ((edges & 8) && y == h - 1) ||
                         ((edges & 2) && x == w - 1);
      if (outer)
        v = kitShade(face, -11);
      else if (((edges & 4) && y <= 2) || ((edges & 1) && x <= 2))
        v = kitShade(v, y <= 1 || x <= 1 ? 5 : 2);
      else if (((edges & 8) && y >= h - 3) || ((edges & 2) && x >= w - 3))
        v = kitShade(v, y >= h - 2 || x >= w - 2 ? -6 : -3);
      c.px[(size_t)y * w + x] = v;
    }
  return c;
}

void kitUiPlaque(kit_canvas* c, int x0, int y0, int w, int h, int tone) {
  const uint16_t face = kitShade(RAISED_FACE, tone);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const int d = std::min({x, y, w - 1 - x, h - 1 - y});
      const bool lit = std::min(x, y) == d && (x < w - 1 - x || y < h - 1 - y);
      uint16_t v = kitUiStone(x0 + x, y0 + y, face, 160, 0.8);
      if (d == 0)
        v = kitShade(face, -12);
      else if (d <= 2)
        v = kitShade(v, lit ? 4 : -5);
      else if (d == 5)
        v = kitShade(v, -4);
      else if (d == 6)
        v = kitShade(v, 3);
      kitPut(c, x0 + x, y0 + y, v);
    }
}

kit_canvas kitUiEmpireFramePiece(int index, int w, int h) {
  kit_canvas c = kitCanvas(w, h);
  switch (index) {
  case 3: // the bottom panel's field, laid out in rows of 70 x 40: grain alone, so that it joins
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const int grain = kitNoise(73, x, y);
        const double d = (grain > 215 ? 0.8 : grain < 30 ? -0.8 : 0) + 0.4 * std::sin(2 * PI * y / 40.0);
        c.px[(size_t)y * w + x] = kitUiDither(channel(RAISED_FACE, 10) + d, channel(RAISED_FACE, 5) + d,
                                              channel(RAISED_FACE, 0) + d * 0.8, x, y);
      }
    return c;
  case 6:
  case 7: { // the frame's lower corners over the map: a stone block with a rosette
    kitUiPlaque(&c, 0, 0, w, h, -2);
    const int cx = w / 2, cy = h / 2;
    kitFillCircle(&c, cx, cy, 22, kitShade(RAISED_FACE, -6));
    kitFillCircle(&c, cx - 1, cy - 1, 21, kitShade(RAISED_FACE, 1));
    for (int k = 0; k < 8; k++) { // the petals
      const double a = k * PI / 4;
      const int px = cx + (int)std::lround(12 * std::cos(a)), py = cy + (int)std::lround(12 * std::sin(a));
      kitFillCircle(&c, px + 1, py + 1, 6, kitShade(RAISED_FACE, -7));
      kitFillCircle(&c, px, py, 6, kitShade(RAISED_FACE, 3));
    }
    kitFillCircle(&c, cx, cy, 6, kitRgb(24, 18, 6));
    kitFillCircle(&c, cx - 1, cy - 1, 3, kitRgb(30, 25, 10));
    return c;
  }
  case 8: { // the plaque of the chosen city's name: a medallion on the left, the name's field
    const int top = h / 2 - 2;
    kitUiPlaque(&c, 0, top, w, h - top, 0);
    const int cx = 34, cy = h / 2 + 4, r = std::min(32, h / 2 + 2);
    kitFillCircle(&c, cx, cy, r, kitShade(RAISED_FACE, -12));
    kitFillCircle(&c, cx, cy, r - 1, kitRgb(26, 21, 8));
    kitFillCircle(&c, cx + 1, cy + 1, r - 5, kitRgb(19, 14, 4));
    kitFillCircle(&c, cx, cy, r - 6, kitRgb(22, 6, 5));
    // a laurel wreath up both sides round a gold boss
    for (int k = 0; k < 8; k++) {
      const double a = PI * (100 + k * 160 / 7.0) / 180;
      const int dx = (int)std::lround((r - 12) * std::cos(a)), dy = (int)std::lround((r - 12) * std::sin(a));
      kitFillEllipse(&c, cx + dx, cy - dy, 3, 2, kitRgb(8, 20, 5));
      kitFillEllipse(&c, cx - dx, cy - dy, 3, 2, kitRgb(8, 20, 5));
    }
    kitFillCircle(&c, cx, cy, 6, kitRgb(29, 24, 8));
    kitFillCircle(&c, cx - 1, cy - 2, 2, kitRgb(31, 30, 18));
    return c;
  }
  default: { // the borders and their corners: a moulded stone bar
    const bool upright = h > w;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const int across = upright ? x : y, span = upright ? w : h;
        uint16_t v = kitUiStone(x, y, kitShade(RAISED_FACE, -1), 160, 0.5);
        if (across == 0 || across == span - 1)
          v = kitShade(RAISED_FACE, -12);
        else if (across <= 2)
          v = kitShade(v, 4);
        else if (across >= span - 3)
          v = kitShade(v, -5);
        else if (across == span / 2 - 1)
          v = kitShade(v, -3);
        else if (across == span / 2)
          v = kitShade(v, 2);
        c.px[(size_t)y * w + x] = v;
      }
    if (index == 2) { // the corner: a boss where the bars meet
      kitFillCircle(&c, w / 2, h / 2, 5, kitShade(RAISED_FACE, -8));
      kitFillCircle(&c, w / 2 - 1, h / 2 - 1, 4, kitRgb(27, 22, 9));
    }
    return c;
  }
  }
}

namespace {

constexpr uint16_t MARBLE = kitRgb(27, 26, 23);

// A horizontal run of a cylinder's pixels from x0 to x1 (exclusive) on row y: lit from the left,
// with flutes every three pixels when fluted.
void cylinderRow(kit_canvas* c, int x0, int x1, int y, uint16_t colour, bool fluted) {
  const int w = std::max(1, x1 - x0);
  for (int x = x0; x < x1; x++) {
    const double t = (x - x0 + 0.5) / w;
    double d = 3.2 * std::cos(PI * (t - 0.3)) - 1.6;
    if (fluted && (x - x0) % 3 == 2 && x > x0 && x < x1 - 1)
      d -= 1.4;
    kitPut(c, x, y, kitUiDither(channel(colour, 10) + d, channel(colour, 5) + d, channel(colour, 0) + d * 0.8, x, y));
  }
}

} // namespace

kit_canvas kitUiRatingsBackdrop(int w, int h) {
  kit_canvas c = kitCanvas(w, h);
  const int horizon = h * 62 / 100, floor_top = h * 80 / 100;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint16_t v;
      if (y < horizon) { // the sky, paling towards the horizon
        const double t = (double)y / horizon;
        v = kitUiDither(9 + 14 * t, 15 + 11 * t, 27 + 2 * t, x, y);
      } else if (y < floor_top) { // far hills in haze, then the sea
        const int hill = horizon + (int)(6 + 5 * std::sin(x * 0.021) + 3 * std::sin(x * 0.057 + 1));
        if (y < hill)
          v = kitUiDither(20, 24, 26, x, y);
        else if (y < horizon + 16)
          v = kitUiDither(13 + 0.2 * (y - hill), 17, 12, x, y); // the far shore's green
        else
          v = ((x * 7 + y * 13) % 29 == 0) ? kitRgb(22, 26, 30) : kitUiDither(8, 15, 25, x, y);
      } else { // the marble floor: slabs in perspective towards the middle of the horizon
        auto slab = [&](int px_, int py_, int* across) {
          const double persp = (double)(py_ - horizon) / (h - horizon);
          *across = (int)std::floor((px_ - w / 2.0) / (persp * 70.0));
          return (int)std::floor(3.0 / persp);
        };
        int across = 0, right = 0, below = 0;
        const int row = slab(x, y, &across);
        const bool joint = slab(x + 1, y, &right) != row || right != across || slab(x, y + 1, &below) != row;
        const double d = ((across + row) % 2 ? -0.8 : 0.6) + (kitNoise(91, x, y) > 230 ? -0.8 : 0) - 1.5;
        v = joint ? kitShade(MARBLE, -6)
                  : kitUiDither(channel(MARBLE, 10) + d, channel(MARBLE, 5) + d, channel(MARBLE, 0) + d, x, y);
      }
      c.px[(size_t)y * w + x] = v;
    }
  kitFrameRect(&c, 0, 0, w, h, kitRgb(9, 7, 4));
  kitFrameRect(&c, 1, 1, w - 2, h - 2, kitRgb(28, 25, 19));
  return c;
}

kit_canvas kitUiRatingsColumn(int index, int w, int h) {
  kit_canvas c = kitCanvas(w, h);
  switch (index) {
  case 0: { // the base: two steps, a torus and the ring the shaft stands on (its x 11..38)
    const struct {
      int x0, x1, y0, y1;
    } parts[] = {{0, 50, 17, 24}, {3, 47, 11, 17}, {7, 43, 6, 11}, {10, 40, 3, 6}, {11, 39, 0, 3}};
    for (const auto& p : parts)
      for (int y = p.y0; y < p.y1 && y < h; y++)
        cylinderRow(&c, p.x0, std::min(w, p.x1), y, y == p.y0 ? kitShade(MARBLE, 2) : MARBLE, false);
    return c;
  }
  case 1: // a slice of the fluted shaft
    for (int y = 0; y < h; y++)
      cylinderRow(&c, 0, w, y, MARBLE, true);
    return c;
  default: { // the gilt capital over the shaft's top (the shaft at its x 17..44)
    const uint16_t gold = kitRgb(29, 23, 8);
    for (int y = 0; y < h; y++) {
      int x0, x1;
      if (y < 4) // the abacus
        x0 = 0, x1 = w;
      else if (y < 11) { // the echinus narrowing to the shaft
        const double t = (y - 4) / 7.0;
        x0 = (int)std::lround(4 + 12 * t * t), x1 = w - x0;
      } else // the necking
        x0 = 17, x1 = 45;
      cylinderRow(&c, x0, std::min(w, x1), y, y == 0 ? kitShade(gold, 3) : y == 3 || y == 11 ? kitShade(gold, -4) : gold, false);
    }
    // the volutes at both ends under the abacus
    for (int s = 0; s < 2; s++) {
      const int cx = s ? w - 4 : 3;
      kitFillCircle(&c, cx, 7, 3, kitRgb(22, 16, 4));
      kitFillCircle(&c, cx, 7, 1, kitRgb(31, 28, 14));
    }
    return c;
  }
  }
}

kit_canvas kitUiChoiceMarker(int state, int w, int h) {
  kit_canvas c = kitCanvas(w, h);
  const int cx = w / 2, top = 3;
  const uint16_t gold = state == 2 ? kitRgb(31, 27, 10) : kitRgb(27, 21, 7);
  const uint16_t cloth = state == 1 ? kitRgb(30, 7, 5) : state == 2 ? kitRgb(26, 4, 4) : kitRgb(21, 3, 3);
  const uint16_t dark = kitRgb(5, 3, 2);
  // A round foot on the map, then the pole with its gilt top.
  kitFillEllipse(&c, cx, h - 5, 10, 3, kitRgb(4, 3, 2));
  kitFillEllipse(&c, cx, h - 6, 8, 2, kitShade(gold, -6));
  kitFillRect(&c, cx - 2, top + 2, 4, h - top - 7, dark);
  kitFillRect(&c, cx - 1, top + 2, 2, h - top - 7, kitRgb(17, 11, 5));
  kitFillCircle(&c, cx, top + 2, 3, dark);
  kitFillCircle(&c, cx, top + 2, 2, gold);
  // The crossbar and the banner under it, outlined so that it stands out of any land.
  const int bx0 = cx - 12, bx1 = cx + 12, by0 = top + 8, by1 = top + 28;
  kitFillRect(&c, bx0 - 3, by0 - 3, bx1 - bx0 + 6, 4, dark);
  kitFillRect(&c, bx0 - 2, by0 - 2, bx1 - bx0 + 4, 2, gold);
  kitFillRect(&c, bx0 - 1, by0 + 1, bx1 - bx0 + 2, by1 - by0 + 1, dark);
  kitFillRect(&c, bx0, by0 + 1, bx1 - bx0, by1 - by0 - 1, cloth);
  for (int x = bx0; x < bx1; x++) // the fringe
    kitPut(&c, x, by1 - 1, x % 2 ? gold : kitShade(gold, -6));
  // A laurel wreath round a gold boss on the cloth.
  const int wy = (by0 + by1) / 2 + 1;
  for (int k = 0; k < 7; k++) {
    const double a = PI * (110 + k * 140 / 6.0) / 180;
    const int dx = (int)std::lround(6 * std::cos(a)), dy = (int)std::lround(6 * std::sin(a));
    kitPut(&c, cx + dx, wy - dy, gold), kitPut(&c, cx - dx - 1, wy - dy, gold);
  }
  kitFillCircle(&c, cx, wy, 2, gold);
  if (state == 1) // under the mouse: a light edge round the cloth
    kitFrameRect(&c, bx0, by0 + 1, bx1 - bx0, by1 - by0 - 1, kitRgb(31, 20, 16));
  if (state == 2) { // chosen: a gold frame round the banner and a ring on the map
    kitFrameRect(&c, bx0 - 1, by0 + 1, bx1 - bx0 + 2, by1 - by0 + 1, gold);
    kitFrameRect(&c, bx0, by0 + 2, bx1 - bx0, by1 - by0 - 1, kitRgb(31, 30, 20));
    for (int a = 0; a < 64; a++) {
      const double t = 2 * PI * a / 64;
      kitPut(&c, cx + (int)std::lround(14 * std::cos(t)), h - 6 + (int)std::lround(4 * std::sin(t)), gold);
    }
  }
  return c;
}

void kitUiTile(kit_canvas* c, uint16_t face, bool gilt) {
  const int w = c->w, h = c->h;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const double d = 1.5 - 3.0 * y / std::max(1, h - 1);
      uint16_t v = kitUiDither(channel(face, 10) + d, channel(face, 5) + d, channel(face, 0) + d, x, y);
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      const bool lit = std::min(x, y) == edge;
      if (edge == 0)
        v = kitShade(face, -12);
      else if (edge <= 2)
        v = gilt ? (edge == 1 ? kitRgb(31, 26, 8) : kitRgb(24, 18, 4)) : kitShade(face, lit ? 5 : -5);
      c->px[(size_t)y * w + x] = v;
    }
}
