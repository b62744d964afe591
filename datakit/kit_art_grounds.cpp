// kit_art_grounds.cpp: the flat grounds of the city: plazas of flagstones, parks with their
// flower beds and hedges, the fort's parade ground, the ramps up to raised land, and the marks
// of the map's entry and exit.
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>

#include "datakit/kit_art_build.h"

namespace {

// A flat picture of k x k tiles from its scene: nothing outside the footprint's diamond.
kit_image flat(const iso_scene& s) {
  kit_canvas c = isoRender(s);
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      if (!kitInFootprint(s.k, c.h, x, y))
        c.px[(size_t)y * c.w + x] = GFX_KEY;
  return kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
}

// A plaza: flagstones laid in courses with a border, a rosette of coloured stone in the middle
// of the larger ones; the parity of the tile varies the stones.
void plaza(iso_scene* s, int index) {
  const double k = s->k;
  isoGround(s, paving(kitRgb(26, 25, 22)));
  isoBox(s, 0.02, 0.02, k - 0.02, k - 0.02, 0, 0.2, paving(kitRgb(25, 24, 21)), paving(kitRgb(27, 26, 23)));
  // The border of darker stone.
  if (k > 1) {
    const iso_mat border = isoMat(ISO_PAVING, kitRgb(21, 20, 18));
    isoBox(s, 0.02, 0.02, k - 0.02, 0.1, 0.2, 0.3, border, border);
    isoBox(s, 0.02, k - 0.1, k - 0.02, k - 0.02, 0.2, 0.3, border, border);
    isoBox(s, 0.02, 0.02, 0.1, k - 0.02, 0.2, 0.3, border, border);
    isoBox(s, k - 0.1, 0.02, k - 0.02, k - 0.02, 0.2, 0.3, border, border);
    isoCylinder(s, k / 2, k / 2, 0.42, 0.2, 0.35, isoMat(ISO_MOSAIC, kitRgb(26, 24, 20), kitRgb(22, 8, 5)),
                isoMat(ISO_MOSAIC, kitRgb(26, 24, 20), kitRgb(22, 8, 5)));
    isoCylinder(s, k / 2, k / 2, 0.2, 0.35, 0.45, marble(), marble());
    if (index % 2)
      partStatue(s, k / 2, k / 2, 0.45, 0.8, marble());
  } else if (index % 3 == 1) { // a square of darker stone in the middle
    const iso_mat inset = isoMat(ISO_PAVING, kitRgb(22, 21, 19));
    isoBox(s, 0.3, 0.3, 0.7, 0.7, 0.2, 0.3, inset, inset);
  }
  for (auto& solid : s->solids)
    solid.casts = solid.hi[2] > 1;
}

// A park: lawn with a gravel path, flower beds, low hedges and a bush or two.
void park(iso_scene* s, int index) {
  const double k = s->k;
  isoGround(s, grass());
  const iso_mat gravel = isoMat(ISO_DIRT, kitRgb(25, 22, 16));
  const int turn = index % 4;
  if (k > 1) {
    isoBox(s, 0.1, k / 2 - 0.1, k - 0.1, k / 2 + 0.1, 0, 0.3, gravel, gravel);
    isoBox(s, k / 2 - 0.1, 0.1, k / 2 + 0.1, k - 0.1, 0, 0.3, gravel, gravel);
    isoCylinder(s, k / 2, k / 2, 0.28, 0, 0.35, gravel, gravel);
    isoCylinder(s, k / 2, k / 2, 0.16, 0, 2, stone(kitRgb(24, 23, 20)), water());
  } else {
    isoBox(s, turn % 2 ? 0.42 : 0.05, turn % 2 ? 0.05 : 0.42, turn % 2 ? 0.58 : 0.95, turn % 2 ? 0.95 : 0.58, 0, 0.3,
           gravel, gravel);
  }
  static const uint16_t blooms[4] = {kitRgb(30, 8, 12), kitRgb(30, 26, 6), kitRgb(28, 20, 28), kitRgb(31, 31, 30)};
  const int beds = k > 1 ? 4 : 2;
  for (int i = 0; i < beds; i++) {
    double u, v;
    if (k > 1)
      u = i % 2 ? k * 0.75 : k * 0.25, v = i / 2 ? k * 0.75 : k * 0.25;
    else
      u = turn % 2 ? (i ? 0.75 : 0.25) : 0.5 + (i ? 0.27 : -0.27), v = turn % 2 ? 0.5 + (i ? 0.27 : -0.27) : (i ? 0.75 : 0.25);
    const double r = k > 1 ? 0.3 : 0.16;
    isoCylinder(s, u, v, r, 0, 0.8, isoMat(ISO_DIRT, kitRgb(17, 12, 7)),
                leaves(kitRgb(6, 18, 5), blooms[(index + i) % 4]));
    if ((index + i) % 3 == 0)
      isoBall(s, u, v, 2, r * 0.45, r * 0.45, 2.5, leaves(kitRgb(5, 15, 4)));
  }
  // A hedge along the far edges.
  isoBox(s, 0.04, 0.04, k - 0.04, 0.1, 0, 2.2, leaves(pal::HEDGE), leaves(kitShade(pal::HEDGE, 2)));
  isoBox(s, 0.04, 0.1, 0.1, k - 0.04, 0, 2.2, leaves(pal::HEDGE), leaves(kitShade(pal::HEDGE, 2)));
}

// The fort's parade ground: trodden earth, paths worn in a cross, posts for the drill.
void paradeGround(iso_scene* s) {
  const double k = s->k;
  isoGround(s, isoMat(ISO_DIRT, kitRgb(22, 17, 11)));
  const iso_mat worn = isoMat(ISO_DIRT, kitRgb(25, 20, 13));
  isoBox(s, 0.2, k / 2 - 0.25, k - 0.2, k / 2 + 0.25, 0, 0.2, worn, worn);
  isoBox(s, k / 2 - 0.25, 0.2, k / 2 + 0.25, k - 0.2, 0, 0.2, worn, worn);
  for (int i = 0; i < 4; i++) {
    const double u = i % 2 ? k * 0.8 : k * 0.2, v = i / 2 ? k * 0.8 : k * 0.2;
    isoCylinder(s, u, v, 0.03, 0, 6, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
    isoBall(s, u, v, 6.5, 0.06, 0.06, 1.5, isoMat(ISO_THATCH, pal::THATCH));
  }
  // Stones round its edge.
  for (int i = 0; i < 16; i++) {
    const double t = (i + 0.5) / 16 * k;
    isoBox(s, t - 0.04, 0.03, t + 0.04, 0.09, 0, 1, stone(), stone());
    isoBox(s, 0.03, t - 0.04, 0.09, t + 0.04, 0, 1, stone(), stone());
  }
}

// A ramp up to raised land, climbing toward one of the four sides: flagstones in steps between
// two kerbs, darker toward the foot.
void ramp(iso_scene* s, int index) {
  const double k = s->k;
  const int dir = index % 4; // climbing toward -v, +u, +v, -u
  isoGround(s, paving(kitRgb(22, 20, 17)));
  const bool along_u = dir % 2 == 1;
  for (int i = 0; i < 8; i++) {
    const double t0 = k * i / 8.0, t1 = k * (i + 1) / 8.0;
    const int step = dir == 0 || dir == 3 ? 7 - i : i; // how high this step stands
    const uint16_t col = kitShade(kitRgb(20, 19, 16), 2 * step - 7);
    if (along_u)
      isoBox(s, t0, 0.12, t1 - 0.02, k - 0.12, 0, 0.3, paving(col), paving(col));
    else
      isoBox(s, 0.12, t0, k - 0.12, t1 - 0.02, 0, 0.3, paving(col), paving(col));
    s->solids.back().casts = false;
  }
  const iso_mat kerb = stone(kitRgb(17, 16, 14));
  if (along_u) {
    isoBox(s, 0, 0, k, 0.12, 0, 0.8, kerb, kerb);
    isoBox(s, 0, k - 0.12, k, k, 0, 0.8, kerb, kerb);
  } else {
    isoBox(s, 0, 0, 0.12, k, 0, 0.8, kerb, kerb);
    isoBox(s, k - 0.12, 0, k, k, 0, 0.8, kerb, kerb);
  }
}

// The map's entry (+0..+3, green) and exit (+4..+7, red): an arrow painted on a patch of road,
// pointing into the map or out of it along one of the four sides.
void mapMark(iso_scene* s, int index) {
  isoGround(s, grass());
  isoCylinder(s, 0.5, 0.5, 0.42, 0, 0.3, isoMat(ISO_DIRT, kitRgb(21, 17, 11)), isoMat(ISO_DIRT, kitRgb(21, 17, 11)));
  const uint16_t paint = index < 4 ? kitRgb(6, 24, 6) : kitRgb(28, 5, 4);
  const int dir = index % 4;
  // The arrow along u or v, its head toward the side it points to.
  const bool along_u = dir % 2 == 0;
  const double sign = dir < 2 ? 1 : -1;
  auto box = [&](double a0, double a1, double b0, double b1) {
    const double lo = std::min(0.5 + sign * a0, 0.5 + sign * a1), hi = std::max(0.5 + sign * a0, 0.5 + sign * a1);
    if (along_u)
      isoBox(s, lo, 0.5 + b0, hi, 0.5 + b1, 0.3, 0.45, plain(paint), plain(paint));
    else
      isoBox(s, 0.5 + b0, lo, 0.5 + b1, hi, 0.3, 0.45, plain(paint), plain(paint));
  };
  box(-0.3, 0.05, -0.06, 0.06);
  for (int i = 0; i < 5; i++) // the head, narrowing in steps
    box(0.05 + 0.05 * i, 0.1 + 0.05 * i, -0.2 + 0.04 * i, 0.2 - 0.04 * i);
  // A milestone beside it.
  isoBox(s, 0.72, 0.22, 0.82, 0.32, 0, 5, stone(kitRgb(25, 24, 21)), plain(paint));
}

} // namespace

bool kitGroundRow(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  const bool tile = row.kind == KIT_ART_TILE, block = row.kind == KIT_ART_BLOCK && row.height == 0;
  if (!(tile || block))
    return false;
  const int k = tile ? 1 : row.width;
  for (int i = 0; i < row.count; i++) {
    const int index = row.first + i;
    iso_scene s = isoScene(k, 0, climate, row.group * 37 + index * 5);
    switch (row.group) {
    case 58: plaza(&s, index); break;
    case 59: park(&s, index); break;
    case 66: paradeGround(&s); break;
    case 216: ramp(&s, index); break;
    case 240: mapMark(&s, index); break;
    default: return false;
    }
    out->push_back(flat(s));
  }
  return true;
}
