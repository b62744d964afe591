// kit_art_ruins.cpp: what a fire or a collapse leaves: the burning ruins (charred wall stubs
// and beams on blackened ground, with the flames of their animation), the burnt tent, the rubble
// tiles after the fire, and the plague's cloud over a ruin.
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>

#include "datakit/kit_art_build.h"

namespace {

constexpr double PI = 3.14159265358979;

const iso_mat ash = isoMat(ISO_DIRT, kitRgb(9, 8, 7));
const iso_mat char_wood = isoMat(ISO_WOOD, kitRgb(7, 5, 4));
const iso_mat sooty = isoMat(ISO_STONE, kitRgb(14, 13, 12));
const iso_mat ember = isoMat(ISO_GLOW, kitRgb(31, 14, 3));

// Ruin r (0..3) of a house or a building: stubs of wall, fallen beams and glowing embers.
void ruinScene(iso_scene* s, int r) {
  isoGround(s, ash);
  // Wall stubs along the two far sides, broken to different heights.
  const double heights[4][4] = {{7, 3, 5, 2}, {4, 8, 2, 5}, {6, 2, 7, 3}, {3, 5, 3, 6}};
  for (int i = 0; i < 4; i++) {
    const double a = 0.12 + 0.19 * i, b = a + 0.17;
    isoBox(s, a, 0.1, b, 0.2, 0, heights[r][i], sooty, sooty);
    isoBox(s, 0.1, a, 0.2, b, 0, heights[r][3 - i] * 0.8, sooty, sooty);
  }
  // Heaps of broken stone and tile.
  isoBall(s, 0.55, 0.6, 0, 0.18, 0.14, 3.5, isoMat(ISO_ROCK, kitRgb(15, 13, 11)));
  isoBall(s, 0.35 + 0.1 * r, 0.78, 0, 0.1, 0.08, 2, isoMat(ISO_ROCK, kitRgb(18, 9, 6)));
  // Fallen beams across the rubble.
  const double tilt = 0.08 * (r % 2 ? 1 : -1);
  isoBox(s, 0.25, 0.42 + tilt, 0.85, 0.47 + tilt, 2, 3.4, char_wood, char_wood);
  isoBox(s, 0.6 - tilt, 0.22, 0.65 - tilt, 0.75, 1, 2.2, char_wood, char_wood);
  // Embers among the ashes.
  for (int i = 0; i < 5; i++) {
    const double u = 0.25 + 0.55 * kitNoise(r, i, 1) / 255.0, v = 0.3 + 0.5 * kitNoise(r, i, 2) / 255.0;
    isoBox(s, u, v, u + 0.035, v + 0.035, 0, 0.8, ember, ember);
    s->solids.back().casts = false;
  }
}

// The tent that burnt: a ring of ash with its charred pole and a scrap of its cloth.
void burntTent(iso_scene* s) {
  isoGround(s, isoMat(ISO_DIRT, kitRgb(12, 10, 8)));
  isoCylinder(s, 0.5, 0.5, 0.32, 0, 0.5, ash, ash);
  isoBox(s, 0.47, 0.47, 0.52, 0.52, 0.5, 9, char_wood, char_wood);
  isoBox(s, 0.3, 0.55, 0.7, 0.6, 0.5, 1.5, char_wood, char_wood);
  isoBall(s, 0.62, 0.35, 0.5, 0.1, 0.06, 1.5, isoMat(ISO_CLOTH, kitRgb(14, 12, 9)));
}

// A rubble tile: stones, broken bricks and dust on the ground where a building stood.
kit_canvas rubbleTile(int index, int climate) {
  iso_scene s = isoScene(1, 0, climate, 114 * 37 + index * 5);
  isoGround(&s, isoMat(ISO_DIRT, kitRgb(19, 16, 12)));
  for (int i = 0; i < 9; i++) {
    const double u = 0.15 + 0.7 * kitNoise(index, i, 11) / 255.0, v = 0.15 + 0.7 * kitNoise(index, i, 12) / 255.0;
    const double r = 0.04 + 0.05 * kitNoise(index, i, 13) / 255.0;
    const int kind = kitNoise(index, i, 14) % 3;
    const uint16_t col = kind == 0 ? kitRgb(21, 20, 18) : kind == 1 ? kitRgb(22, 11, 7) : kitRgb(17, 15, 12);
    if (kind == 1)
      isoBox(&s, u - r, v - r * 0.6, u + r, v + r * 0.6, 0, 1.5, isoMat(ISO_BRICK, col), isoMat(ISO_PLAIN, kitShade(col, 2)));
    else
      isoBall(&s, u, v, 0, r, r * 0.9, 2 + 2 * r * 10, isoMat(ISO_ROCK, col));
  }
  kit_canvas c = isoRender(s);
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      if (!kitInFootprint(1, c.h, x, y))
        c.px[(size_t)y * c.w + x] = GFX_KEY;
  return c;
}

// The plague's cloud: a sickly haze of pale green and yellow wisps, thin enough to see the ruin
// through, with flies about it.
kit_canvas plagueCloud(int w, int h) {
  kit_canvas c = kitCanvas(w, h);
  // Wisps lying low and wide over the ruin.
  static const int wisps[7][3] = {{10, 20, 8}, {22, 18, 10}, {31, 21, 7}, {16, 25, 7}, {27, 26, 6}, {19, 11, 6}, {30, 13, 5}};
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      double best = 2;
      for (const auto& p : wisps)
        best = std::min(best, std::hypot((x - p[0]) * 0.8, (y - p[1]) * 1.8) / p[2]);
      if (best > 1)
        continue;
      // A haze of every other pixel, denser along the swirls of the fumes.
      const bool swirl = std::fabs(std::sin(x * 0.35 + y * 0.9 + 3 * best)) < 0.25;
      if (!swirl && ((x + y) & 1))
        continue;
      const uint16_t col = swirl ? kitRgb(17, 21, 6) : kitMix(kitRgb(25, 28, 15), kitRgb(19, 24, 9), (int)(best * 256));
      c.px[(size_t)y * w + x] = col;
    }
  for (int i = 0; i < 7; i++) {
    const int x = 3 + (i * 13) % (w - 6), y = 2 + (i * 7) % (h - 4);
    kitPut(&c, x, y, kitRgb(2, 2, 2));
    kitPut(&c, x + 1, y - 1, kitRgb(14, 14, 14));
  }
  return c;
}

kit_image building(const iso_scene& s) {
  kit_image img = kitImageFrom(isoRender(s), IMAGE_TYPE_ISOMETRIC, 0);
  img.has_top = 1;
  return img;
}

} // namespace

bool kitRuinSprite(const kit_group_row& row, int index, kit_image* out) {
  if (row.group != 227)
    return false;
  (void)index;
  *out = kitImageFrom(plagueCloud(row.width, row.height), IMAGE_TYPE_PLAIN, 1);
  return true;
}

// Flames licking up from the ruin: tongues that rise, sway and fall back in turn, with sparks.
void kitFireFrame(const kit_group_row& row, int i, kit_canvas* c) {
  const int w = c->w, h = c->h, base = h - 3;
  const double phase = 2 * PI * i / std::max(1, (int)row.count);
  kitFillEllipse(c, w / 2, base, w / 2 - 3, 2, kitRgb(31, 12, 2));
  for (int t = 0; t < 5; t++) {
    const double x0 = w / 2.0 + (t - 2) * (w / 7.0);
    const double grow = 0.55 + 0.45 * std::sin(phase + t * 1.9);
    const double top = base - (h - 8) * grow * (t == 2 ? 1.0 : 0.75);
    const double half = w / 10.0 + (t == 2 ? 1.5 : 0);
    for (int y = (int)top; y <= base; y++) {
      // 0 at the tip, 1 at the foot (the first row starts at or above the tip).
      const double f = std::max(0.0, (y - top) / std::max(1.0, base - top));
      const double sway = 1.5 * std::sin(phase * 2 + t + f * 3) * (1 - f);
      const double hw = half * std::sqrt(f);
      for (int x = (int)std::floor(x0 + sway - hw); x <= (int)std::ceil(x0 + sway + hw); x++) {
        const double inner = std::fabs(x - x0 - sway) / std::max(0.5, hw);
        const uint16_t col = f > 0.55 && inner < 0.5 ? kitRgb(31, 29, 14)
                             : f > 0.3 && inner < 0.8 ? kitRgb(31, 21, 4)
                                                      : kitRgb(29, 9, 2);
        kitPut(c, x, y, col);
      }
    }
  }
  // Sparks and a wisp of smoke above.
  for (int s = 0; s < 4; s++) {
    const double t = std::fmod((double)i / row.count + s / 4.0, 1.0);
    kitPut(c, (int)(w / 2 + (s - 1.5) * 5 + 2 * std::sin(phase + s)), (int)(base - 6 - t * (h - 10)), kitRgb(31, 26, 8));
  }
}

// The producer's part for the ruins' blocks and the rubble tiles; false for other rows.
bool kitRuinRow(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  if (row.group == 114 && row.kind == KIT_ART_TILE) {
    for (int i = 0; i < row.count; i++)
      out->push_back(kitImageFrom(rubbleTile(row.first + i, climate), IMAGE_TYPE_ISOMETRIC, 0));
    return true;
  }
  if ((row.group == 119 || row.group == 120) && row.kind == KIT_ART_BLOCK) {
    for (int i = 0; i < row.count; i++) {
      const int index = row.first + i;
      iso_scene s = isoScene(row.width, row.height, climate, row.group * 37 + index * 5);
      if (row.group == 119)
        burntTent(&s);
      else
        ruinScene(&s, index / 9 % 4);
      kit_image img = building(s);
      kitSetBlockAnimation(row, index, &img);
      out->push_back(img);
    }
    return true;
  }
  return false;
}
