// kit_art_crops.cpp: the farms' fields (group 100): for each of the six farms five growth
// stages of its crop in rows on ploughed earth: wheat from green shoots to gold, vegetables,
// fruit trees, olive trees, vines on their stakes, and the pig farm's pen.
#include "datakit/kit_art_build.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ROWS = 5;

double rowV(int r) { return (r + 0.5) / ROWS; }

// Ploughed earth: the ground and a ridge under each row.
void field(iso_scene* s, uint16_t earth) {
  isoGround(s, dirt(earth));
  for (int r = 0; r < ROWS; r++) {
    isoBox(s, 0.04, rowV(r) - 0.05, 0.96, rowV(r) + 0.05, 0, 0.7, dirt(kitShade(earth, 1)), dirt(kitShade(earth, 1)));
    s->solids.back().casts = false;
  }
}

// Green through the stages to the crop's ripe colour.
uint16_t ripening(uint16_t ripe, int stage) {
  static const int t[5] = {0, 40, 90, 170, 256};
  return kitMix(kitRgb(8, 19, 5), ripe, t[stage]);
}

void wheat(iso_scene* s, int stage) {
  field(s, kitRgb(19, 13, 7));
  const double h = 1.2 + 1.3 * stage, w = 0.025 + 0.012 * stage;
  for (int r = 0; r < ROWS; r++)
    isoBox(s, 0.06, rowV(r) - w, 0.94, rowV(r) + w, 0.7, 0.7 + h, isoMat(ISO_THATCH, ripening(kitRgb(28, 23, 8), stage)),
           isoMat(ISO_THATCH, ripening(kitRgb(30, 25, 10), stage)));
}

void vegetables(iso_scene* s, int stage) {
  field(s, kitRgb(18, 12, 6));
  const double r0 = 0.02 + 0.012 * stage;
  for (int r = 0; r < ROWS; r++)
    for (int i = 0; i < 6; i++) {
      const double u = (i + 0.5) / 6;
      const uint16_t c = (r + i) % 3 == 0 ? kitRgb(9, 20, 8) : kitRgb(12, 22, 6);
      isoBall(s, u, rowV(r), 0.7 + r0 * 20, r0, r0, 0.8 + 0.6 * stage,
              leaves(c, stage == 4 && (r + i) % 2 ? kitRgb(28, 14, 3) : 0));
    }
}

// Trees in a grid of two by two or three by three on tilled earth, growing with the stages;
// blossom at the fourth, fruit at the fifth.
void orchard(iso_scene* s, int stage, uint16_t leaf, uint16_t fruit, int per_side) {
  isoGround(s, dirt(kitRgb(18, 13, 7)));
  const double cell = 1.0 / per_side;
  for (int j = 0; j < per_side; j++)
    for (int i = 0; i < per_side; i++) {
      const double u = (i + 0.55) * cell, v = (j + 0.55) * cell;
      const double size = (0.5 + 0.125 * stage) * (per_side == 2 ? 1.0 : 0.8);
      isoCylinder(s, u, v, cell * 0.35, 0, 0.4, grass(), grass());
      s->solids.back().casts = false;
      isoCylinder(s, u, v, 0.015, 0, 3 * size, wood(kitRgb(12, 8, 4)), wood(kitRgb(12, 8, 4)));
      isoBall(s, u, v, 3 + 3 * size, cell * 0.42 * size, cell * 0.42 * size, 2.6 * size,
              leaves(leaf, stage >= 3 ? (stage == 4 ? fruit : kitRgb(30, 28, 28)) : 0));
    }
}

void vines(iso_scene* s, int stage) {
  field(s, kitRgb(20, 14, 8));
  for (int r = 0; r < ROWS; r++) {
    for (int i = 0; i < 4; i++)
      isoBox(s, 0.1 + 0.26 * i, rowV(r) - 0.008, 0.115 + 0.26 * i, rowV(r) + 0.008, 0.7, 6, wood(pal::WOOD_DARK),
             wood(pal::WOOD_DARK));
    if (stage > 0) {
      const double h = 1.0 + 1.1 * stage, w = 0.02 + 0.01 * stage;
      isoBox(s, 0.08, rowV(r) - w, 0.92, rowV(r) + w, 5.5 - h, 5.5, leaves(kitRgb(9, 18, 5), stage == 4 ? pal::PURPLE : 0),
             leaves(kitRgb(11, 20, 6), stage == 4 ? kitRgb(14, 4, 16) : 0));
    }
  }
}

// The pig farm: a muddy pen with a trough and fence, more pigs as it grows.
void pigs(iso_scene* s, int stage) {
  isoGround(s, dirt(kitRgb(16, 11, 7)));
  const iso_mat post = wood(pal::WOOD_DARK);
  partFence(s, 0.06, 0.06, 0.94, 0.06, 3, post, 0.02);
  partFence(s, 0.06, 0.06, 0.06, 0.94, 3, post, 0.02);
  isoBox(s, 0.62, 0.15, 0.88, 0.25, 0, 2, wood(), plain(kitRgb(18, 16, 8)));
  isoBox(s, 0.15, 0.6, 0.4, 0.85, 0, 0.3, water(), water());
  static const double at[5][2] = {{0.45, 0.45}, {0.7, 0.6}, {0.3, 0.3}, {0.6, 0.82}, {0.82, 0.4}};
  for (int i = 0; i <= stage; i++) {
    const double u = at[i][0], v = at[i][1];
    const uint16_t skin = i & 1 ? kitRgb(29, 20, 18) : kitRgb(27, 17, 15);
    isoBall(s, u, v, 2, 0.08, 0.05, 2, plain(skin));
    isoBall(s, u + 0.07, v, 2.4, 0.035, 0.035, 1.4, plain(skin));
  }
}

} // namespace

// Group 100: image 5 k + stage of farm k (wheat, vegetables, fruit, olives, vines, pigs).
void kitArtCrops(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    const int index = row.first + i, kind = index / 5 % 6, stage = index % 5;
    iso_scene s = isoScene(1, 0, climate, 100 * 37 + index * 5);
    switch (kind) {
    case 0: wheat(&s, stage); break;
    case 1: vegetables(&s, stage); break;
    case 2: orchard(&s, stage, kitRgb(7, 17, 5), kitRgb(28, 8, 5), 2); break;
    case 3: orchard(&s, stage, kitRgb(12, 16, 10), kitRgb(9, 7, 12), 3); break;
    case 4: vines(&s, stage); break;
    default: pigs(&s, stage); break;
    }
    kit_canvas c = isoRender(s);
    // A ground tile: nothing outside its diamond.
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++)
        if (!kitInFootprint(1, c.h, x, y))
          c.px[(size_t)y * c.w + x] = GFX_KEY;
    out->push_back(kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0));
  }
}
