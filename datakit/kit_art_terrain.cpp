// kit_art_terrain.cpp: placeholder ground tiles: grass, water and shores, trees, rock, meadow,
// shrub, roads, rubble, cliffs, cracks, walls, aqueducts, plazas, parks, crops and flat colours.
#include "datakit/kit_art.h"

namespace {

// Whether (x, y) lies in the 58 x 30 diamond.
bool insideTile(int x, int y) {
  return y >= 0 && y < ISO_TILE_HEIGHT && x >= isoRowFirstColumn(y) && x < isoRowFirstColumn(y) + isoRowPixels(y);
}

// Grass by climate: temperate, north, south.
uint16_t grassColour(int climate) {
  return climate == 1 ? kitRgb(5, 16, 9) : climate == 2 ? kitRgb(17, 16, 6) : kitRgb(7, 18, 4);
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
    return kitShade(grass, (n >> 6) - 1 + (row.group == 7 ? 1 : 0) + (index & 1));
  case KIT_STYLE_MEADOW:
    if (n > 236)
      return kitRgb(30, 28, 8);
    return kitShade(kitMix(grass, kitRgb(22, 24, 6), 150 + 20 * (index / 4)), (n >> 6) - 1);
  case KIT_STYLE_SHRUB: {
    const int bx = (x + index * 7) % 14 - 7, by = (y + index * 3) % 10 - 5;
    if (bx * bx + 2 * by * by < 14)
      return kitShade(kitRgb(4, 12, 3), (n >> 7));
    return kitShade(grass, (n >> 6) - 1);
  }
  case KIT_STYLE_TREE: {
    // Crowns: more and larger with the density ring (index / 8).
    const int density = index / 8;
    const int cell = 16 - 2 * density;
    const int bx = (x + 3 * index) % cell - cell / 2, by = (2 * y + index) % cell - cell / 2;
    if (bx * bx + by * by < (cell * cell) / 5)
      return kitShade(kitRgb(2, 10 + density, 2), (n >> 6) - 1);
    if (bx * bx + by * by < (cell * cell) / 3)
      return kitRgb(2, 5, 1);
    return kitShade(grass, (n >> 6) - 2);
  }
  case KIT_STYLE_ROCK: {
    const int bx = (x + 5 * index) % 12 - 6, by = (2 * y + 3 * index) % 12 - 6;
    if (bx * bx + by * by < 20)
      return kitShade(kitRgb(20, 20, 19), (n >> 6) - 1 - (by > 0 ? 3 : 0));
    if (row.group == 240 && x > 24 && x < 34 && y < 20)
      return index < 4 ? kitRgb(4, 24, 4) : kitRgb(28, 4, 4); // entry and exit markers
    return kitShade(kitRgb(12, 12, 11), (n >> 6) - 1);
  }
  case KIT_STYLE_RUBBLE:
    if (n > 200)
      return kitRgb(18, 18, 17);
    return kitShade(kitRgb(13, 9, 6), (n >> 6) - 1);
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
        return kitShade(kitRgb(26, 22, 12), (n >> 6) - 1);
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
    return kitShade(grass, (n >> 6) - 1);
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
    return index >= 13 && !empty ? kitShade(kitRgb(20, 15, 9), (n >> 6) - 1) : kitShade(grass, (n >> 6) - 1);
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

} // namespace

void kitArtTiles(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    const int index = row.first + i;
    kit_canvas c = kitCanvas(ISO_TILE_WIDTH, ISO_TILE_HEIGHT);
    for (int y = 0; y < ISO_TILE_HEIGHT; y++)
      for (int x = isoRowFirstColumn(y); x < isoRowFirstColumn(y) + isoRowPixels(y); x++)
        c.px[(size_t)y * c.w + x] = tilePixel(row, climate, index, x, y);
    out->push_back(kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0));
  }
}
