// kit_art_terrain.cpp: the ground tiles: grass with blades and soft patches, meadow with flowers,
// shrub, rocks, rubble, roads, cliffs, cracks, walls, aqueducts, plazas, parks and flat colours;
// the climates' ground palette; the trees and rock outcrops of the block rows.
#include "datakit/kit_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Whether (x, y) lies in the 58 x 30 diamond.
bool insideTile(int x, int y) {
  return y >= 0 && y < ISO_TILE_HEIGHT && x >= isoRowFirstColumn(y) && x < isoRowFirstColumn(y) + isoRowPixels(y);
}

uint16_t grassColour(int climate) { return kitGrassColour(climate); }

// A smooth field in 0..255: noise on a lattice of cell pixels, blended between its points.
int softNoise(int seed, int x, int y, int cell) {
  const int cx = x / cell, cy = y / cell, fx = x % cell, fy = y % cell;
  const int a = kitNoise(seed, cx, cy), b = kitNoise(seed, cx + 1, cy);
  const int c = kitNoise(seed, cx, cy + 1), d = kitNoise(seed, cx + 1, cy + 1);
  const int top = a * (cell - fx) + b * fx, bottom = c * (cell - fx) + d * fx;
  return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

// The drier tint the grass turns to in its light patches.
uint16_t dryGrass(int climate) {
  return climate == 1 ? kitRgb(10, 18, 10) : climate == 2 ? kitRgb(22, 19, 8) : kitRgb(14, 20, 5);
}

uint16_t meadowColour(int climate) {
  return climate == 1 ? kitRgb(12, 19, 9) : climate == 2 ? kitRgb(22, 20, 7) : kitRgb(16, 21, 5);
}

uint16_t shrubColour(int climate) {
  return climate == 1 ? kitRgb(3, 11, 6) : climate == 2 ? kitRgb(10, 13, 4) : kitRgb(4, 13, 3);
}

// Rock: grey in the temperate lands, bluish in the north, warm limestone in the south.
uint16_t stoneColour(int climate) {
  return climate == 1 ? kitRgb(13, 14, 15) : climate == 2 ? kitRgb(19, 16, 12) : kitRgb(15, 15, 13);
}

// Which of the four edge directions (bits: 1 up-right, 2 down-right, 4 down-left, 8 up-left) a
// road, aqueduct or shore piece reaches, chosen from its offset so that every piece has at least
// two arms.
int arms(int index) {
  static const int table[16] = {5, 10, 3, 6, 12, 9, 7, 11, 13, 14, 15, 1, 2, 4, 8, 5};
  return table[index & 15];
}

// Distance from the tile's centre line towards the arm's edge, for bands along the arms.
bool onArm(int a, int x, int y, int half_width) {
  const double cx = 28.5, cy = 14.5;
  const double dx = x - cx, dy = (y - cy) * 2.0; // the diamond squashed back to a square
  const double u = (dx - dy) / 2.0;              // along the up-right / down-left axis
  const double v = (dx + dy) / 2.0;              // along the down-right / up-left axis
  if ((a & 1) && u >= 0 && v > -half_width && v < half_width)
    return true;
  if ((a & 4) && u <= 0 && v > -half_width && v < half_width)
    return true;
  if ((a & 2) && v >= 0 && u > -half_width && u < half_width)
    return true;
  if ((a & 8) && v <= 0 && u > -half_width && u < half_width)
    return true;
  return false;
}

uint16_t paletteColour(int index) {
  static const uint16_t palette[] = {
      kitRgb(8, 22, 8),  kitRgb(14, 24, 6),  kitRgb(22, 24, 4), kitRgb(26, 18, 4), kitRgb(28, 10, 4),
      kitRgb(24, 4, 8),  kitRgb(16, 4, 20),  kitRgb(6, 8, 26),  kitRgb(4, 18, 24), kitRgb(20, 20, 20),
  };
  return palette[index % 10];
}

// The overlays' flat tiles (group 20): image = water state (0 none, 8 reservoir range, 16
// fountain range, 24 both) + 4 for a house + the tile's kind in its footprint (0 the top tile,
// 1 the upper-left edge, 2 the upper-right edge, 3 inside), so that a flat building reads as one
// slab lit along its two upper edges. Houses are warm, other buildings stone; water tints blue.
uint16_t overlayFlatPixel(int index, int x, int y) {
  static const uint16_t colours[4][2] = {
      {kitRgb(17, 17, 16), kitRgb(24, 17, 9)}, // no water: stone, houses ochre
      {kitRgb(11, 13, 21), kitRgb(12, 15, 27)}, // reservoir range
      {kitRgb(8, 19, 20), kitRgb(8, 24, 27)},   // fountain range
      {kitRgb(6, 9, 25), kitRgb(4, 11, 31)},    // both
  };
  const int water = (index / 8) & 3, house = (index / 4) & 1, kind = index & 3;
  const uint16_t c = colours[water][house];
  const int first = isoRowFirstColumn(y), last = first + isoRowPixels(y) - 1;
  const bool upper = y < ISO_HALF_ROWS;
  const bool left_rim = upper && x <= first + 2 && (kind == 0 || kind == 1);
  const bool right_rim = upper && x >= last - 2 && (kind == 0 || kind == 2);
  if (left_rim || right_rim)
    return kitShade(c, 7);
  const int n = kitNoise(2000 + index, x, y);
  return kitShade(c, n > 200 ? 1 : n < 40 ? -1 : 0);
}

// The desirability bands (group 135): 0 the worst in red through 3 neutral to 9 the best in green.
uint16_t bandPixel(int index, int x, int y) {
  static const uint16_t bands[10] = {kitRgb(27, 3, 3),  kitRgb(28, 10, 3), kitRgb(26, 17, 5), kitRgb(19, 19, 15),
                                     kitRgb(17, 22, 8), kitRgb(13, 23, 6), kitRgb(9, 23, 6),  kitRgb(6, 25, 8),
                                     kitRgb(4, 27, 10), kitRgb(2, 30, 12)};
  const uint16_t c = bands[index % 10];
  const bool rim = y == 0 || y == 29 || !insideTile(x - 1, y) || !insideTile(x + 1, y);
  return rim ? kitShade(c, -4) : c;
}

uint16_t tilePixel(const kit_group_row& row, int climate, int index, int x, int y) {
  const int n = kitNoise(row.group * 131 + index, x, y);
  const uint16_t grass = grassColour(climate);
  switch (row.style) {
  case KIT_STYLE_VOID:
    return kitRgb(1, 1, 2);
  case KIT_STYLE_GRASS:
    // The alternate grass a touch drier, so that its blocks vary the plain ground.
    return kitMix(kitGrassPixel(climate, row.group * 131 + index, x, y), dryGrass(climate), row.group == 7 ? 40 : 0);
  case KIT_STYLE_MEADOW:
    return kitMix(kitGrassPixel(climate, 138 + index, x, y), meadowColour(climate), 90 + 30 * (index / 4));
  case KIT_STYLE_SHRUB:
    return kitGrassPixel(climate, 20 + index, x, y);
  case KIT_STYLE_TREE:
    return kitShade(kitGrassPixel(climate, 40 + index, x, y), -2);
  case KIT_STYLE_ROCK:
    if (row.group == 240 && x > 24 && x < 34 && y > 8 && y < 20)
      return index < 4 ? kitRgb(4, 24, 4) : kitRgb(28, 4, 4); // entry and exit markers
    return kitMix(kitGrassPixel(climate, 80 + index, x, y), kitShade(stoneColour(climate), -2),
                  kitNoise(81 + index, x / 2, y) > 170 && std::abs(x - 29) * 15 + std::abs(y - 15) * 29 < 300 ? 140 : 0);
  case KIT_STYLE_RUBBLE:
    return kitShade(kitRgb(13, 10, 7), (n >> 6) - 1 - (kitNoise(115 + index, x / 3, y / 2) > 200 ? 3 : 0));
  case KIT_STYLE_WATER:
  case KIT_STYLE_SHORE: {
    const bool wave = ((x + 2 * y + 3 * index) % 11) == 0;
    uint16_t water = wave ? kitRgb(10, 18, 30) : kitShade(kitRgb(4, 10, 24), (n >> 7));
    if (row.style == KIT_STYLE_SHORE) {
      // Sand along the arms' edges: the land side of the piece.
      const int a = arms(index);
      const double dx = x - 28.5, dy = (y - 14.5) * 2.0;
      const double u = (dx - dy) / 2.0, v = (dx + dy) / 2.0;
      if (((a & 1) && u > 9) || ((a & 4) && u < -9) || ((a & 2) && v > 9) || ((a & 8) && v < -9))
        return kitShade(kitSandColour(climate), (n >> 6) - 1);
    }
    return water;
  }
  case KIT_STYLE_ROAD:
  case KIT_STYLE_PAVED: {
    const bool paved = row.style == KIT_STYLE_PAVED;
    if (onArm(arms(index), x, y, 7)) {
      if (paved)
        return ((x / 4 + y / 2) & 1) ? kitRgb(20, 20, 19) : kitRgb(17, 17, 16);
      return kitShade(kitRgb(20, 15, 9), (n >> 6) - 1);
    }
    return kitGrassPixel(climate, 112, x, y);
  }
  case KIT_STYLE_CLIFF: {
    const int side = index % 4;
    const double dx = x - 28.5, dy = (y - 14.5) * 2.0;
    const double u = side < 2 ? dx - dy : dx + dy;
    if ((side & 1 ? -u : u) > 4 + (index / 4) % 6)
      return kitShade(kitRgb(11, 9, 7), (n >> 6) - 1);
    if ((side & 1 ? -u : u) > 0)
      return kitRgb(6, 5, 4);
    return kitShade(kitMix(grass, kitRgb(14, 12, 9), 120), (n >> 6) - 1);
  }
  case KIT_STYLE_CRACK:
    if (((x + index) % 9 == (y * 2) % 9) || ((x + 3 * index) % 13 == (2 * y + 5) % 13))
      return kitRgb(2, 2, 2);
    return kitShade(kitRgb(14, 13, 12), (n >> 6) - 1);
  case KIT_STYLE_WALL: {
    const bool mortar = (y % 5 == 0) || ((x + (y / 5) * 4) % 8 == 0);
    return mortar ? kitRgb(10, 10, 10) : kitShade(kitRgb(21, 20, 18), (n >> 6) - 1);
  }
  case KIT_STYLE_AQUEDUCT: {
    const bool empty = index >= 15 && index < 30;
    const int a = arms(index);
    if (onArm(a, x, y, 3))
      return empty ? kitRgb(14, 12, 10) : kitRgb(8, 16, 30);
    if (onArm(a, x, y, 7))
      return kitShade(kitRgb(22, 21, 19), (n >> 6) - 1);
    return index >= 13 && !empty ? kitShade(kitRgb(20, 15, 9), (n >> 6) - 1) : kitGrassPixel(climate, 19, x, y);
  }
  case KIT_STYLE_PLAZA:
    return ((x / 6 + y / 3 + index) & 1) ? kitRgb(26, 25, 22) : kitRgb(22, 21, 18);
  case KIT_STYLE_PARK: {
    if (n > 240)
      return kitRgb(30, 10 + (index & 7), 20);
    return kitShade(kitRgb(6, 20, 6), (n >> 6) - 1);
  }
  case KIT_STYLE_FARM: {
    // Crop colour by farm kind, its height by growth stage.
    static const uint16_t crops[6] = {kitRgb(28, 24, 6), kitRgb(8, 22, 4),  kitRgb(18, 8, 16),
                                      kitRgb(10, 16, 6), kitRgb(16, 6, 18), kitRgb(24, 18, 10)};
    const int kind = (index / 5) % 6, stage = index % 5;
    const bool furrow = ((x + 2 * y) % 6) < 2;
    if (!furrow && n < 60 + 40 * stage)
      return kitShade(crops[kind], stage - 2);
    return kitShade(kitRgb(14, 9, 5), (n >> 6) - 1);
  }
  case KIT_STYLE_FLAT:
    return row.group == 20 ? overlayFlatPixel(index, x, y) : row.group == 135 ? bandPixel(index, x, y) : [&] {
      const uint16_t c = paletteColour(index);
      const bool rim = y == 0 || y == 29 || !insideTile(x - 1, y) || !insideTile(x + 1, y);
      return rim ? kitShade(c, -6) : c;
    }();
  default:
    return kitShade(grass, 0);
  }
}

// ---- Features drawn over the ground ----

// Where a ground point of square coordinates (a, b) in -1..1 lies in the tile.
void tilePoint(double a, double b, double* x, double* y) {
  *x = 28.5 + 14.5 * (a + b);
  *y = 14.5 + 7.25 * (b - a);
}

// A stone or bush lit from the upper left, a darker rim at its foot, its outline made uneven by
// rough (0 round); only pixels where keep(x, y) holds are painted. Stones (facets) take their
// light in steps, as broken faces do.
template <typename Keep>
void shadedBlob(kit_canvas* c, double cx, double cy, double rx, double ry, uint16_t base, int seed, Keep&& keep,
                double rough = 0.0, bool facets = false) {
  const double p1 = kitNoise(seed, (int)cx, 1) / 40.0, p2 = kitNoise(seed, (int)cy, 2) / 40.0;
  for (int y = (int)std::floor(cy - ry); y <= (int)std::ceil(cy + ry); y++)
    for (int x = (int)std::floor(cx - rx); x <= (int)std::ceil(cx + rx); x++) {
      double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      const double angle = std::atan2(ny, nx);
      const double edge = 1.0 - rough * (0.5 + 0.3 * std::sin(3 * angle + p1) + 0.2 * std::sin(5 * angle + p2));
      nx /= edge;
      ny /= edge;
      const double d = nx * nx + ny * ny;
      if (d > 1.0 || x < 0 || y < 0 || x >= c->w || y >= c->h || !keep(x, y))
        continue;
      double light = -0.55 * nx - 0.5 * ny + 0.65 * std::sqrt(1.0 - d);
      if (facets)
        light = std::floor(light * 3.0 + 0.5) / 3.0;
      int delta = (int)std::lround((light - 0.35) * (facets ? 6.0 : 8.0)) + (kitNoise(seed, x, y) >> 7);
      if (d > 0.75 && ny > 0.2)
        delta -= 2;
      c->px[(size_t)y * c->w + x] = kitShade(base, delta);
    }
}

// The shadow a blob casts on the ground to its right.
template <typename Keep> void blobShadow(kit_canvas* c, double cx, double cy, double rx, double ry, Keep&& keep) {
  for (int y = (int)std::floor(cy - ry); y <= (int)std::ceil(cy + ry); y++)
    for (int x = (int)std::floor(cx - rx); x <= (int)std::ceil(cx + rx); x++) {
      const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      if (nx * nx + ny * ny > 1.0 || x < 0 || y < 0 || x >= c->w || y >= c->h || !keep(x, y))
        continue;
      uint16_t* p = &c->px[(size_t)y * c->w + x];
      if (*p != GFX_KEY)
        *p = kitShade(*p, -3);
    }
}

struct blob_spot {
  double x, y, r;
};

// count spots spread over the tile (within reach of the centre in square measure), back to front.
std::vector<blob_spot> spots(int seed, int count, double reach, double r0, double r1) {
  std::vector<blob_spot> out;
  for (int i = 0; i < count; i++) {
    const double a = (kitNoise(seed, i, 1) / 255.0 * 2 - 1) * reach, b = (kitNoise(seed, i, 2) / 255.0 * 2 - 1) * reach;
    blob_spot s;
    tilePoint(a, b, &s.x, &s.y);
    s.r = r0 + (r1 - r0) * kitNoise(seed, i, 3) / 255.0;
    out.push_back(s);
  }
  std::sort(out.begin(), out.end(), [](const blob_spot& p, const blob_spot& q) { return p.y < q.y; });
  return out;
}

void decorateTile(const kit_group_row& row, int climate, int index, kit_canvas* c) {
  auto keep = [](int x, int y) { return insideTile(x, y); };
  const int seed = row.group * 53 + index * 7;
  switch (row.style) {
  case KIT_STYLE_SHRUB:
    for (const blob_spot& s : spots(seed, 3 + index % 3, 0.6, 3.5, 6.0)) {
      blobShadow(c, s.x + 2.5, s.y + 1.0, s.r, s.r * 0.5, keep);
      shadedBlob(c, s.x, s.y - s.r * 0.3, s.r, s.r * 0.7, shrubColour(climate), seed, keep, 0.2);
    }
    break;
  case KIT_STYLE_MEADOW: {
    static const uint16_t flowers[3][3] = {{kitRgb(30, 30, 27), kitRgb(31, 27, 6), kitRgb(22, 12, 27)},
                                           {kitRgb(30, 30, 30), kitRgb(12, 16, 30), kitRgb(28, 26, 10)},
                                           {kitRgb(30, 6, 4), kitRgb(31, 25, 6), kitRgb(30, 28, 22)}};
    const int count = 6 + 8 * (index / 4);
    for (const blob_spot& s : spots(seed, count, 0.85, 0, 1)) {
      const int x = (int)s.x, y = (int)s.y;
      const uint16_t f = flowers[climate % 3][kitNoise(seed, x, y) % 3];
      if (keep(x, y + 1))
        kitPut(c, x, y + 1, kitShade(shrubColour(climate), 1));
      if (keep(x, y))
        kitPut(c, x, y, f);
      if (s.r > 0.5 && keep(x + 1, y))
        kitPut(c, x + 1, y, kitShade(f, -3));
    }
    break;
  }
  case KIT_STYLE_ROCK:
    if (row.group == 240)
      break;
    for (const blob_spot& s : spots(seed, 2 + index % 3, 0.45, 4.0, 7.5)) {
      blobShadow(c, s.x + 3.0, s.y + 1.0, s.r, s.r * 0.45, keep);
      shadedBlob(c, s.x, s.y - s.r * 0.25, s.r, s.r * 0.6, stoneColour(climate), seed, keep, 0.35, true);
    }
    break;
  case KIT_STYLE_RUBBLE:
    for (const blob_spot& s : spots(seed, 7 + index % 3, 0.7, 1.5, 3.5)) {
      const uint16_t stone = (kitNoise(seed, (int)s.x, (int)s.y) & 3) == 0 ? kitRgb(21, 11, 7) : kitRgb(20, 19, 17);
      shadedBlob(c, s.x, s.y, s.r, s.r * 0.6, stone, seed, keep, 0.4, true);
    }
    break;
  default:
    break;
  }
}

// ---- Trees ----

// A crown of leaves as a lit ball with clusters of leaves in its light and shade.
void leafBall(kit_canvas* c, double cx, double cy, double rx, double ry, uint16_t leaf, int seed) {
  for (int y = (int)(cy - ry); y <= (int)(cy + ry) + 1; y++)
    for (int x = (int)(cx - rx); x <= (int)(cx + rx) + 1; x++) {
      const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry, d = nx * nx + ny * ny;
      const int clump = kitNoise(seed, x / 2, y / 2);
      if (d > 1.0 + (clump - 128) / 600.0 || x < 0 || y < 0 || x >= c->w || y >= c->h)
        continue;
      const double light = -0.55 * nx - 0.5 * ny + 0.6 * std::sqrt(std::max(0.0, 1.0 - d));
      int delta = (int)std::lround((light - 0.3) * 7.0) + (clump > 170 ? 1 : clump < 70 ? -1 : 0);
      c->px[(size_t)y * c->w + x] = kitShade(leaf, delta);
    }
}

// A conifer: tiers of needles narrowing to its top, lit on the left.
void conifer(kit_canvas* c, int gx, int gy, int height, int half_width, uint16_t leaf, int seed) {
  const int top = gy - height;
  for (int y = top; y < gy - 2; y++) {
    const double t = (double)(y - top) / (height - 2);
    const double tier = std::fmod(t * 3.0, 1.0);
    const double hw = half_width * (0.25 + 0.75 * t) * (0.65 + 0.35 * tier);
    for (int x = (int)(gx - hw); x <= (int)(gx + hw); x++) {
      if (x < 0 || y < 0 || x >= c->w || y >= c->h)
        continue;
      const double across = (x - gx) / std::max(1.0, hw);
      int delta = across < -0.2 ? 2 : across > 0.4 ? -2 : 0;
      if (tier > 0.85)
        delta -= 2;
      delta += kitNoise(seed, x, y) > 200 ? 1 : 0;
      c->px[(size_t)y * c->w + x] = kitShade(leaf, delta);
    }
  }
}

kit_image treeImage(const kit_group_row& row, int index, int climate) {
  const int w = ISO_TILE_WIDTH, h = 30 + row.height;
  kit_canvas c = kitCanvas(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (kitInFootprint(1, h, x, y))
        c.px[(size_t)y * w + x] = kitShade(kitGrassPixel(climate, 40 + index, x, y - (h - 30)), -1);
  const int density = (index / 8) & 3;
  const int count = std::min(4, 1 + density + (index & 1));
  struct spot {
    int x, y, kind, r;
  };
  std::vector<spot> trees;
  for (int i = 0; i < count; i++) {
    spot t;
    t.x = 29 + (kitNoise(index, i, 1) % 29) - 14;
    t.y = h - 15 - 7 + i * 12 / count + (kitNoise(index, i, 2) % 5);
    t.r = 6 + kitNoise(index, i, 3) % 4;
    // The south mixes dark cypresses among its olives; the north is pine forest.
    t.kind = climate == 1 ? 1 : climate == 2 ? (kitNoise(index, i, 4) % 3 == 0 ? 2 : 3) : 0;
    trees.push_back(t);
  }
  std::sort(trees.begin(), trees.end(), [](const spot& p, const spot& q) { return p.y < q.y; });
  for (const spot& t : trees) {
    const uint16_t trunk = kitRgb(11, 7, 4);
    kitFillEllipse(&c, t.x + 4, t.y, t.r - 1, 2, kitShade(kitGrassColour(climate), -7)); // its shadow
    switch (t.kind) {
    case 1: // pine
      kitFillRect(&c, t.x, t.y - 4, 2, 4, trunk);
      conifer(&c, t.x + 1, t.y - 1, 16 + t.r, t.r - 1, kitRgb(3, 10, 7), index + t.x);
      break;
    case 2: // cypress: tall and narrow
      kitFillRect(&c, t.x, t.y - 3, 2, 3, trunk);
      leafBall(&c, t.x + 1, t.y - 3 - (10 + t.r) / 2.0 - 1, 3.2, (10 + t.r) / 2.0, kitRgb(3, 10, 3), index + t.x);
      break;
    case 3: // olive: a grey-green crown on a crooked trunk
      kitLine(&c, t.x, t.y, t.x + 1, t.y - 6, trunk);
      kitLine(&c, t.x + 1, t.y, t.x + 2, t.y - 6, kitShade(trunk, 2));
      leafBall(&c, t.x + 1, t.y - 8 - t.r / 2.0, t.r + 1, t.r * 0.7, kitRgb(12, 16, 7), index + t.x);
      break;
    default: // a broadleaf tree with a round crown
      kitFillRect(&c, t.x, t.y - 7, 2, 7, trunk);
      kitPut(&c, t.x + 1, t.y - 7, kitShade(trunk, 3));
      leafBall(&c, t.x + 1, t.y - 8 - t.r / 2.0, t.r, t.r - 1, kitRgb(5, 14 + density / 2, 3), index + t.x);
      break;
    }
  }
  kit_image img = kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
  img.has_top = 1;
  return img;
}

// ---- Rock outcrops ----

// k x k tiles of boulders on stony ground, standing up to the row's height above it.
kit_image rockImage(const kit_group_row& row, int index, int climate) {
  const int k = row.width, w = isoFootprintWidth(k), h = 30 * k + row.height;
  kit_canvas c = kitCanvas(w, h);
  const uint16_t stone = stoneColour(climate);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (kitInFootprint(k, h, x, y)) {
        const uint16_t g = kitGrassPixel(climate, 90 + index, x, y);
        const double rim = std::max(std::fabs((x - w / 2.0) / (w / 2.0)), std::fabs((y - (h - 15.0 * k)) / (15.0 * k)));
        const bool gravel = kitNoise(91 + index, x / 3, y / 2) > 120 + (int)(rim * 120);
        c.px[(size_t)y * w + x] = gravel ? kitMix(g, kitShade(stone, -2), 150) : g;
      }
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
  const int seed = row.group * 29 + index * 11;
  std::vector<blob_spot> boulders;
  const int count = 3 * k + index % 3;
  for (int i = 0; i < count; i++) {
    const double u = 0.25 + (k - 0.5) * kitNoise(seed, i, 1) / 255.0, v = 0.25 + (k - 0.5) * kitNoise(seed, i, 2) / 255.0;
    blob_spot b;
    b.x = w / 2.0 + (u - v) * 29.0;
    b.y = h - 30.0 * k + (u + v) * 15.0;
    b.r = (5.0 + 4.0 * k) * (0.6 + 0.4 * kitNoise(seed, i, 3) / 255.0);
    boulders.push_back(b);
  }
  std::sort(boulders.begin(), boulders.end(), [](const blob_spot& p, const blob_spot& q) { return p.y < q.y; });
  for (const blob_spot& b : boulders) {
    blobShadow(&c, b.x + b.r * 0.5, b.y + 1.0, b.r, b.r * 0.4, inside);
    const double ry = std::min(b.r * 0.8, b.y - 1.0);
    shadedBlob(&c, b.x, b.y - ry * 0.55, b.r, ry, kitShade(stone, kitNoise(seed, (int)b.x, 9) % 3 - 1), seed, inside,
               0.35, true);
  }
  kit_image img = kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
  img.has_top = 1;
  return img;
}

} // namespace

uint16_t kitGrassColour(int climate) {
  return climate == 1 ? kitRgb(7, 16, 9) : climate == 2 ? kitRgb(19, 17, 8) : kitRgb(10, 19, 6);
}

uint16_t kitSandColour(int climate) {
  return climate == 1 ? kitRgb(23, 21, 15) : climate == 2 ? kitRgb(28, 22, 11) : kitRgb(26, 23, 13);
}

uint16_t kitGrassPixel(int climate, int seed, int x, int y) {
  const uint16_t g = kitGrassColour(climate);
  // Soft patches, stretched across as the diamond is, of drier and of deeper grass.
  // They fade toward the tile's rim, so that neighbouring tiles meet without a seam.
  const double dx = x - 28.5, dy = (y - 14.5) * 2.0;
  const double rim = std::max(std::fabs(dx - dy), std::fabs(dx + dy)) / 29.0;
  const int fade = (int)std::clamp((1.0 - rim) * 3.0 * 256.0, 0.0, 256.0);
  const int patch = 128 + (softNoise(seed, x, 2 * y, 14) - 128) * fade / 256;
  const uint16_t c = patch > 150 ? kitMix(g, dryGrass(climate), std::min(110, (patch - 150) * 2)) : g;
  // Blades: a lit tip with a dark foot below it, two rows tall.
  const int tip = kitNoise(seed + 7, x, y), above = kitNoise(seed + 7, x, y - 1);
  if (tip > 236)
    return kitShade(c, 2);
  if (above > 236)
    return kitShade(c, -2);
  return kitShade(c, (kitNoise(seed, x, y) >> 7) - ((kitNoise(seed + 3, x, y) > 230) ? 1 : 0));
}

bool kitArtTerrainBlock(const kit_group_row& row, int index, int climate, kit_image* out) {
  if (row.style == KIT_STYLE_TREE)
    *out = treeImage(row, index, climate);
  else if (row.style == KIT_STYLE_ROCK)
    *out = rockImage(row, index, climate);
  else
    return false;
  return true;
}

void kitArtTiles(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    const int index = row.first + i;
    kit_canvas c = kitCanvas(ISO_TILE_WIDTH, ISO_TILE_HEIGHT);
    for (int y = 0; y < ISO_TILE_HEIGHT; y++)
      for (int x = isoRowFirstColumn(y); x < isoRowFirstColumn(y) + isoRowPixels(y); x++)
        c.px[(size_t)y * c.w + x] = tilePixel(row, climate, index, x, y);
    decorateTile(row, climate, index, &c);
    out->push_back(kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0));
  }
}
