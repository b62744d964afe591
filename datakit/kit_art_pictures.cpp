// kit_art_pictures.cpp: placeholder pictures kept in files of their own (backdrops, loading
// pictures, mission maps, the empire map) and the placeholder image fonts.
#include "engine/txt.h" // glyph_map
#include "datakit/kit_art.h"
#include "datakit/kit_art_build.h" // kitLabelsWanted
#include "datakit/kit_art_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const uint16_t BLACK = kitRgb(1, 1, 1);

// A vertical gradient from the top colour to the bottom one, dithered so that the sky shows no
// bands of the 5-bit levels.
void skyGradient(kit_canvas* c, uint16_t top, uint16_t bottom) {
  for (int y = 0; y < c->h; y++) {
    const double t = c->h > 1 ? (double)y / (c->h - 1) : 0;
    auto at = [t](uint16_t a, uint16_t b, int shift) { return (a >> shift & 31) * (1 - t) + (b >> shift & 31) * t; };
    const double r = at(top, bottom, 10), g = at(top, bottom, 5), b = at(top, bottom, 0);
    for (int x = 0; x < c->w; x++)
      c->px[(size_t)y * c->w + x] = kitUiDither(r, g, b, x, y);
  }
}

// A temple front along the bottom of a backdrop: steps, fluted columns lit from the left before
// the shaded wall of the cella, the entablature with its triglyphs and the pediment.
void colonnade(kit_canvas* c, uint16_t stone) {
  const int w = c->w, h = c->h;
  const int left = w * 28 / 100, right = w * 72 / 100, base = h * 78 / 100, top = h * 56 / 100;
  const int step = std::max(2, h / 80), cw = w / 55 + 2, columns = 6;
  // The steps, each wider than the one above it.
  for (int i = 0; i < 3; i++)
    kitFillRect(c, left - 6 - 6 * i, base + step * i, right - left + 12 + 12 * i, step, kitShade(stone, i == 0 ? 1 : -i));
  // The cella's wall in shade behind the columns, a dark doorway in its middle.
  for (int y = top; y < base; y++) {
    const double d = -9 + 4.0 * (y - top) / std::max(1, base - top);
    for (int x = left + 4; x < right - 4; x++)
      kitPut(c, x, y, kitUiDither((stone >> 10 & 31) + d, (stone >> 5 & 31) + d, (stone & 31) + d, x, y));
  }
  kitFillRect(c, w / 2 - w / 30, top + (base - top) / 3, w / 15, base - top - (base - top) / 3, kitRgb(6, 5, 4));
  for (int k = 0; k < columns; k++) {
    const int x0 = left + (right - left - cw) * k / (columns - 1);
    for (int x = x0; x < x0 + cw; x++) {
      const double t = (x - x0 + 0.5) / cw;
      int delta = (int)std::lround(3.0 * std::cos(3.14159 * (t - 0.3))) - 1;
      if ((x - x0) % 3 == 2)
        delta -= 1; // the fluting
      for (int y = top + 6; y < base; y++)
        kitPut(c, x, y, kitShade(stone, delta));
    }
    kitFillRect(c, x0 - 3, top + 2, cw + 6, 4, kitShade(stone, 2)); // the capital
    kitFillRect(c, x0 - 1, top + 6, cw + 2, 2, kitShade(stone, -1));
    kitFillRect(c, x0 - 2, base - 3, cw + 4, 3, kitShade(stone, 1)); // the base
  }
  // The entablature: architrave, frieze with triglyphs, cornice.
  const int eh = std::max(10, h / 30), et = top - eh;
  kitFillRect(c, left - 6, et, right - left + 12, eh + 2, kitShade(stone, 1));
  kitFillRect(c, left - 6, et + eh / 2, right - left + 12, 1, kitShade(stone, -4));
  for (int x = left; x < right; x += std::max(8, w / 60))
    kitFillRect(c, x, et + eh / 2 + 1, 3, eh / 2, kitShade(stone, -5));
  kitFillRect(c, left - 10, et - 3, right - left + 20, 3, kitShade(stone, 4));
  // The pediment: a lit cornice round a tympanum in shade.
  const int ph = h / 11, mid = w / 2;
  for (int y = et - 3 - ph; y < et - 3; y++) {
    const double t = (double)(y - (et - 3 - ph)) / ph;
    const int half = (int)((right - left + 20) / 2 * t);
    for (int x = mid - half; x <= mid + half; x++) {
      const bool edge = x < mid - half + 4 || x > mid + half - 4 || y >= et - 6;
      kitPut(c, x, y, edge ? kitShade(stone, 3) : kitShade(stone, -3));
    }
  }
}

// Hills and the sea below the sky, then a green slope in front with cypresses on it.
void countryside(kit_canvas* c, int seed) {
  const int w = c->w, h = c->h;
  for (int x = 0; x < w; x++) {
    const double t = (double)x / w;
    const int far = (int)(h * (0.52 + 0.05 * std::sin(t * 9 + seed) + 0.03 * std::sin(t * 23 + seed)));
    const int sea = (int)(h * 0.6);
    const int near = (int)(h * (0.7 + 0.04 * std::sin(t * 5 + 2 * seed)));
    for (int y = far; y < h; y++) {
      uint16_t v;
      if (y < sea)
        v = kitShade(kitRgb(12, 15, 16), (kitNoise(seed, x / 3, y) >> 7)); // distant hills in haze
      else if (y < near)
        v = ((x + 3 * y) % 17 == 0) ? kitRgb(20, 25, 30) : kitMix(kitRgb(6, 13, 24), kitRgb(10, 18, 27), (y - sea) * 40 & 255);
      else { // the slope, darkening towards the foot of the picture
        const double t = std::min(1.0, (y - near) * 3 / 255.0), grain = (kitNoise(seed, x, y) >> 7) * 0.8;
        v = kitUiDither(13 - 5 * t + grain, 18 - 4 * t + grain, 6 - 2 * t + grain * 0.6, x, y);
      }
      c->px[(size_t)y * w + x] = v;
    }
  }
  for (int i = 0; i < 6; i++) {
    const int x = (i < 3 ? w / 20 + i * w / 30 : w * 17 / 20 + (i - 3) * w / 30) + kitNoise(seed, i, 1) % 8;
    const int base = (int)(h * 0.8) + kitNoise(seed, i, 2) % 20, tall = h / 5 + kitNoise(seed, i, 3) % (h / 12);
    kitFillEllipse(c, x, base - tall / 2, std::max(4, w / 110), tall / 2, kitRgb(3, 9, 3));
    kitFillEllipse(c, x - 1, base - tall / 2 - 2, std::max(2, w / 220), tall / 2 - 4, kitRgb(5, 13, 4));
  }
}

// The mission choice's picture: the choice map (drawn at 192, 144, 640 x 400) framed in stone,
// and below it the plaque that carries the rank's title and the chosen province's line in dark
// text (from y 554) with the start button at its right.
void choiceFrame(kit_canvas* c) {
  kitUiPlaque(c, 176, 128, 672, 528, 0);
  // The map's sunken edge.
  for (int x = 188; x < 836; x++) {
    kitPut(c, x, 140, kitRgb(10, 8, 5)), kitPut(c, x, 141, kitRgb(14, 11, 7));
    kitPut(c, x, 546, kitRgb(30, 27, 21)), kitPut(c, x, 547, kitRgb(28, 25, 19));
  }
  for (int y = 140; y < 548; y++) {
    kitPut(c, 188, y, kitRgb(10, 8, 5)), kitPut(c, 189, y, kitRgb(14, 11, 7));
    kitPut(c, 834, y, kitRgb(30, 27, 21)), kitPut(c, 835, y, kitRgb(28, 25, 19));
  }
}

// The scenario list's picture: the details of the chosen scenario are written on its right half
// (x 527..787, from y 169) in dark text, the scenario's brief (y 204) in cream with a dark
// shadow: a plaque of light stone with a dark recess behind the brief keeps both readable.
void scenarioPlaque(kit_canvas* c) {
  kitUiPlaque(c, 500, 150, 330, 472, 0);
  const int x0 = 521, x1 = 793, y0 = 199, y1 = 221;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) {
      uint16_t v = kitUiStone(x, y, kitRgb(12, 9, 6), 160, 0.5);
      if (y == y0 || x == x0)
        v = kitRgb(6, 4, 2);
      else if (y == y1 - 1 || x == x1 - 1)
        v = kitRgb(29, 26, 20);
      kitPut(c, x, y, v);
    }
}

kit_canvas backdrop(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  skyGradient(&c, kitRgb(8, 14, 26), kitRgb(28, 22, 14));
  countryside(&c, row.group);
  (void)index;
  if (row.group == 246)
    scenarioPlaque(&c);
  else if (row.group == 244)
    choiceFrame(&c);
  else
    colonnade(&c, kitRgb(27, 26, 23));
  if (row.group == 162) // the setup picture's line (cream, at y 606) on a bronze plaque at the temple's foot
    kitUiPlaque(&c, 342, 597, 340, 32, -13);
  if (!kitLabelsWanted() || row.group == 246)
    return c;
  kitLabel(&c, c.w / 2, c.h / 6, "QZ", 72, c.w, kitRgb(31, 28, 12), BLACK);
  kitLabel(&c, c.w / 2, c.h / 6 + 70, row.label, 40, c.w - 40, kitRgb(31, 31, 31), BLACK);
  return c;
}

kit_canvas loading(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  static const uint16_t skies[4] = {kitRgb(6, 8, 20), kitRgb(10, 8, 18), kitRgb(16, 10, 12), kitRgb(22, 14, 8)};
  skyGradient(&c, skies[index & 3], kitRgb(24, 20, 12));
  countryside(&c, 7 + index);
  colonnade(&c, kitRgb(24, 23, 20));
  if (!kitLabelsWanted())
    return c;
  kitLabel(&c, c.w / 2, c.h / 5, "QZ", 64, c.w, kitRgb(31, 28, 12), BLACK);
  char text[32];
  std::snprintf(text, sizeof text, "LOADING %d / 4", index + 1);
  kitLabel(&c, c.w / 2, c.h / 5 + 60, text, 28, c.w - 40, kitRgb(31, 31, 31), BLACK);
  return c;
}

// How high the land stands at (x, y) of a w x h picture: a few overlapping blobs, land above 0.55.
double landHeight(int x, int y, int w, int h) {
  static const int blobs[][3] = {{300, 300, 260}, {700, 250, 300}, {1100, 400, 280}, {1500, 300, 320},
                                 {1800, 600, 220}, {500, 700, 240}, {1000, 800, 200}, {1400, 850, 180}};
  const double sx = x * 2000.0 / w, sy = y * 1000.0 / h;
  double v = 0;
  for (const auto& b : blobs) {
    const double dx = sx - b[0], dy = (sy - b[1]) * 1.6;
    v += std::exp(-(dx * dx + dy * dy) / (2.0 * b[2] * b[2]));
  }
  return v + 0.08 * std::sin(sx / 37.0) * std::cos(sy / 23.0);
}

// A smooth field in 0..1: noise on a lattice of cell pixels, blended between its points.
double smoothField(int seed, int x, int y, int cell) {
  const int cx = x / cell, cy = y / cell;
  const double fx = (double)(x % cell) / cell, fy = (double)(y % cell) / cell;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = kitNoise(seed, cx, cy), b = kitNoise(seed, cx + 1, cy);
  const double c = kitNoise(seed, cx, cy + 1), d = kitNoise(seed, cx + 1, cy + 1);
  return ((a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy) / 255.0;
}

// The painted map at (x, y) of a w x h picture: deep and shallow sea, beaches, lowlands green
// to olive, hills brown and mountains grey with light on their north-west slopes, dark patches
// of forest; snow above the snow line of the relief.
uint16_t paintedMap(int x, int y, int w, int h, double snow_line = 0.95) {
  const double v = landHeight(x, y, w, h);
  const double grain = (kitNoise(x, y, 47) >> 7) * 0.7;
  // The colours are mixed in fractions of the 5-bit levels and dithered, so that the sea's
  // depths and the lowlands' greens shade smoothly.
  double r, g, b;
  auto mix = [&](double r0, double g0, double b0, double r1, double g1, double b1, double t) {
    t = std::clamp(t, 0.0, 1.0);
    r = r0 + (r1 - r0) * t, g = g0 + (g1 - g0) * t, b = b0 + (b1 - b0) * t;
  };
  if (v < 0.55) {
    if (v > 0.53)
      return kitRgb(12, 20, 27); // the surf
    mix(3, 8, 20, 8, 17, 26, (v - 0.2) / 0.35);
    return kitUiDither(r, g, b, x, y);
  }
  if (v < 0.57)
    return kitUiDither(27 + grain, 24 + grain, 15 + grain, x, y);
  auto reliefAt = [&](int px_, int py_, double height) {
    return smoothField(61, px_, py_, 90) * 0.7 + smoothField(62, px_, py_, 30) * 0.3 + std::min(0.5, height - 0.57) * 0.25;
  };
  const double relief = reliefAt(x, y, v), slope = relief - reliefAt(x + 4, y + 4, landHeight(x + 4, y + 4, w, h));
  if (relief > 0.86) {
    if (relief > snow_line) // mountains, snow on the peaks
      mix(17, 15, 12, 28, 28, 27, 0.78);
    else
      mix(17, 15, 12, 17, 15, 12, 0);
  } else if (relief > 0.76) {
    mix(19, 16, 9, 19, 16, 9, 0); // hills
  } else {
    mix(12, 18, 6, 20, 20, 9, smoothField(63, x, y, 60));
  }
  if (relief < 0.6 && smoothField(64, x, y, 40) > 0.7)
    mix(6, 12, 4, 6, 12, 4, 0); // forest
  const double d = slope * 60.0 + grain;
  return kitUiDither(r + d, g + d, b + d, x, y);
}

kit_canvas empire(const kit_group_row& row) {
  kit_canvas c = kitCanvas(row.width, row.height);
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++) {
      uint16_t px = paintedMap(x, y, c.w, c.h);
      if (kitLabelsWanted() && (x % 200 == 0 || y % 200 == 0))
        px = kitShade(px, -3);
      c.px[(size_t)y * c.w + x] = px;
    }
  if (!kitLabelsWanted())
    return c;
  kitLabel(&c, c.w / 2, 60, "EMPIRE", 64, c.w, kitRgb(31, 28, 12), BLACK);
  for (int gx = 0; gx < 10; gx++)
    for (int gy = 0; gy < 5; gy++) {
      char text[8];
      std::snprintf(text, sizeof text, "%c%d", 'A' + gx, gy + 1);
      kitText(&c, gx * 200 + 6, gy * 200 + 6, text, 14, kitRgb(28, 28, 28), BLACK);
    }
  return c;
}

// The mission choice's map: the empire's painted land seen closer (a part of it stretched to the
// picture), the provinces the markers stand on, in a thin dark rule.
kit_canvas missionMap(const kit_group_row& row, int index) {
  (void)index;
  kit_canvas c = kitCanvas(row.width, row.height);
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      c.px[(size_t)y * c.w + x] = paintedMap(x * 3 + 200, y * 2 + 100, 2000, 1000);
  kitFrameRect(&c, 0, 0, c.w, c.h, kitRgb(6, 5, 3));
  if (kitLabelsWanted())
    kitLabel(&c, c.w / 2, 30, row.label, 28, c.w, kitRgb(31, 31, 31), BLACK);
  return c;
}

// The first single-byte character whose glyph is g (1..134), preferring letters of Latin-1.
uint32_t glyphCharacter(int g) {
  static const int order[][2] = {{0x20, 0x7F}, {0xC0, 0x100}, {0xA0, 0xC0}};
  for (const auto& range : order)
    for (int ch = range[0]; ch < range[1]; ch++)
      if (glyph_map[ch] == g)
        return (uint32_t)ch;
  // Codes 0x80..0x9F of the table follow the old DOS page: a few letters by hand.
  static const uint16_t dos[32] = {0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8,
                                   0xEF, 0xEE, 0xEC, 0xC4, 0xC5, 0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2,
                                   0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x20A7, 0x192};
  for (int ch = 0x80; ch < 0xA0; ch++)
    if (glyph_map[ch] == g)
      return dos[ch - 0x80];
  return '?';
}

} // namespace

kit_canvas kitExternalPicture(const kit_group_row& row, int index) {
  switch (row.style) {
  case 1:
    return loading(row, index);
  case 2:
    return empire(row);
  case 3:
    return missionMap(row, index);
  default:
    return backdrop(row, index);
  }
}

void kitArtExternal(const kit_group_row& row, std::vector<kit_image>* out) {
  // Each backdrop group has its picture file ("bg014.bmp" for group 14), whose images all show
  // it; the loading pictures are four pictures of one file; the mission maps share one picture.
  static const char* const bitmaps[4] = {nullptr, "loading.bmp", "The_empire.bmp", "choice.bmp"};
  char backdrop_name[16];
  std::snprintf(backdrop_name, sizeof backdrop_name, "bg%03d.bmp", (int)row.group);
  for (int i = 0; i < row.count; i++) {
    kit_image img;
    img.width = row.width;
    img.height = row.height;
    img.type = IMAGE_TYPE_PLAIN;
    img.external_bitmap = row.style == 0 ? backdrop_name : bitmaps[row.style & 3];
    img.shared = row.style != 1;
    if (!img.shared || i == 0)
      img.pixels = kitExternalPicture(row, i).px;
    out->push_back(img);
  }
}

void kitArtFonts(const kit_group_row& row, std::vector<kit_image>* out) {
  // Line heights and cell sizes of the ten fonts.
  static const int cell[IMAGE_FONT_COUNT] = {11, 9, 11, 11, 23, 23, 24, 9, 11, 9};
  static const int size[IMAGE_FONT_COUNT] = {11, 9, 11, 11, 20, 20, 21, 9, 11, 9};
  for (int i = 0; i < row.count; i++) {
    const int font = (row.first + i) / IMAGE_FONT_GLYPHS, g = (row.first + i) % IMAGE_FONT_GLYPHS + 1;
    int w = 0;
    const std::vector<uint8_t> cover = kitGlyph(glyphCharacter(g), size[font], cell[font], &w);
    kit_canvas c = kitCanvas(w, cell[font]);
    for (size_t p = 0; p < cover.size(); p++)
      if (cover[p] >= 100)
        c.px[p] = kitRgb(31, 31, 31);
    out->push_back(kitImageFrom(c, IMAGE_TYPE_MONO, 1));
  }
}
