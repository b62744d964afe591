// kit_art_civic.cpp: the city's public buildings: temples of the five gods and the oracle, the
// mission post, the senate, forum and governors' homes, barbers, clinics, baths and hospitals,
// schools, libraries and the academy, wells, fountains and the reservoir, the prefecture and
// the engineer's post, statues, the arch, the fort, barracks, towers and gatehouses, and the
// natives' huts and meeting place.
#include "datakit/kit_art_build.h"
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979;

// ---- Shared pieces ----

// Steps up to a platform of height h along the +u face (along_u) or the +v face, from a to b
// across it.
void steps(iso_scene* s, double edge, double a, double b, double h, int count, bool along_u, iso_mat m) {
  const double depth = 0.06;
  for (int i = 0; i < count; i++) {
    const double top = h * (count - i) / count;
    const double e = edge + depth * i;
    if (along_u)
      isoBox(s, e, a, e + depth, b, 0, top, m, m);
    else
      isoBox(s, a, e, b, e + depth, 0, top, m, m);
  }
}

// A temple front toward +u: a podium, the cella, columns in front (and round it when
// peripteral), the entablature with a band of the god's colour and a tiled gable.
void temple(iso_scene* s, double u0, double v0, double u1, double v1, double podium, double height, int columns,
            bool peripteral, uint16_t band, uint16_t roof = pal::TERRACOTTA) {
  const iso_mat m = marble(), fl = isoMat(ISO_FLUTED, pal::MARBLE);
  isoBox(s, u0, v0, u1 - 0.2, v1, 0, podium, stone(kitRgb(25, 24, 21)), marble(kitRgb(27, 27, 25)));
  steps(s, u1 - 0.2, v0 + 0.08, v1 - 0.08, podium, 3, true, marble(kitRgb(27, 27, 25)));
  const double z0 = podium, r = 0.035 * std::max(1.0, (v1 - v0) / 1.4);
  const double inset = peripteral ? 0.14 : 0.04;
  isoBox(s, u0 + inset, v0 + inset, u1 - 0.45, v1 - inset, z0, z0 + height, m, m);
  isoOpenings(s, 0, u1 - 0.45, (v0 + v1) / 2 - 0.09, (v0 + v1) / 2 + 0.09, 1, 0.16, z0, height * 0.7,
              wood(pal::WOOD_DARK));
  isoColumns(s, u1 - 0.28, v0 + 0.06, u1 - 0.28, v1 - 0.06, columns, r, z0, z0 + height, fl);
  if (peripteral) {
    const int side = std::max(3, (int)std::lround((u1 - 0.28 - u0) / 0.22));
    isoColumns(s, u0 + 0.06, v1 - 0.06, u1 - 0.28, v1 - 0.06, side, r, z0, z0 + height, fl);
    isoColumns(s, u0 + 0.06, v0 + 0.06, u1 - 0.28, v0 + 0.06, side, r, z0, z0 + height, fl);
  }
  const double top = z0 + height;
  isoBox(s, u0 + 0.02, v0 + 0.02, u1 - 0.22, v1 - 0.02, top, top + 2, m, m);
  isoBox(s, u0 + 0.01, v0 + 0.01, u1 - 0.21, v1 - 0.01, top + 2, top + 4, plain(band), plain(band));
  // The pediment's triangle in the god's colour, framed by the marble of the cornice.
  isoGable(s, u0, v0 - 0.02, u1 - 0.2, v1 + 0.02, top + 4, (v1 - v0) * 8, true, tiles(roof), m);
  isoGable(s, u1 - 0.21, v0 + 0.06, u1 - 0.195, v1 - 0.06, top + 4.8, (v1 - v0) * 8 - 2.2, true, tiles(roof),
           plain(kitMix(band, pal::MARBLE, 70)));
  // A gilt ornament on the ridge's front end.
  isoBall(s, u1 - 0.22, (v0 + v1) / 2, top + 4 + (v1 - v0) * 8 + 1, 0.03, 0.03, 2, metal(pal::GOLD));
}

// An altar before a temple, with its fire.
void altar(iso_scene* s, double u, double v) {
  isoBox(s, u - 0.08, v - 0.08, u + 0.08, v + 0.08, 0, 4, marble(), marble());
  isoBall(s, u, v, 5, 0.03, 0.03, 1.6, isoMat(ISO_GLOW, pal::FIRE));
}

void paved(iso_scene* s, uint16_t c = pal::PAVING) {
  isoGround(s, paving(c));
}

// ---- Temples (71..75) and the oracle ----

// Index 0 the small temple on 2 x 2, 1 the large on 3 x 3; god 0 Ceres .. 4 Venus.
void templeOf(iso_scene* s, int index, int god) {
  static const uint16_t bands[5] = {pal::GOLD, pal::BLUE, pal::GREEN_CLOTH, pal::RED, kitRgb(28, 14, 18)};
  const uint16_t band = bands[god];
  const bool large = index == 1;
  isoGround(s, grass());
  const double k = s->k;
  isoBox(s, 0.05, 0.05, k - 0.05, k - 0.05, 0, 0.3, paving(), paving());
  s->solids.back().casts = false;
  if (large)
    temple(s, 0.2, 0.35, 2.5, 2.65, 6, 22, 6, true, band);
  else
    temple(s, 0.12, 0.25, 1.65, 1.75, 4, 17, 4, false, band);
  const double front = large ? 2.75 : 1.82, mid = k / 2;
  // The god's signs before the steps.
  switch (god) {
  case 0: // Ceres: sheaves of wheat and a basket of fruit
    altar(s, front, mid);
    for (int i = 0; i < 3; i++)
      isoCone(s, front - 0.1 + 0.1 * i, large ? 0.25 : 0.14, 0.05, 0, 7, plain(pal::GOLD));
    isoBall(s, front, k - 0.15, 1.5, 0.06, 0.06, 1.8, leaves(kitRgb(20, 8, 4), pal::YELLOW));
    break;
  case 1: // Neptune: a basin of water with a bronze trident
    partBasin(s, front, mid, 0.14, 2.5, marble());
    isoCylinder(s, front, mid, 0.012, 0, 16, metal(pal::BRONZE), metal(pal::BRONZE));
    isoBox(s, front - 0.005, mid - 0.06, front + 0.005, mid + 0.06, 13, 14, metal(pal::BRONZE), metal(pal::BRONZE));
    for (int i = -1; i <= 1; i++)
      isoBox(s, front - 0.005, mid + 0.06 * i - 0.008, front + 0.005, mid + 0.06 * i + 0.008, 14, 17,
             metal(pal::BRONZE), metal(pal::BRONZE));
    break;
  case 2: // Mercury: a winged statue on a tall pillar, sacks of trade
    partStatue(s, front, mid, 0, 1.0, metal(pal::GOLD));
    partSack(s, front - 0.05, k - 0.15, 0, 0.9);
    partSack(s, front + 0.07, k - 0.2, 0, 0.8, kitRgb(22, 18, 10));
    partAmphora(s, front, 0.18, 0, 1.0);
    break;
  case 3: // Mars: shields and crossed spears, a red standard
    altar(s, front, mid);
    for (int i = 0; i < 2; i++) {
      const double v = i ? k - 0.2 : 0.2;
      isoCylinder(s, front, v, 0.07, 2, 2.8, metal(pal::BRONZE), plain(pal::RED));
      partPennant(s, front - 0.1, v, 0, 16, pal::RED);
    }
    break;
  default: // Venus: a garden of blossoming bushes round a statue
    partStatue(s, front, mid, 0, 0.9, marble());
    for (int i = 0; i < 2; i++) {
      partTree(s, front, i ? k - 0.18 : 0.18, 0.9, 2, pal::LEAF);
      isoBall(s, front - 0.15, i ? k - 0.12 : 0.12, 2, 0.07, 0.07, 2.5, leaves(pal::LEAF, kitRgb(30, 16, 22)));
    }
    break;
  }
  if (large)
    for (int i = 0; i < 2; i++)
      partTree(s, 0.15 + 0.3 * i, k - 0.12, 1.0, 1);
}

#define TEMPLE(g, god) \
  void temple##g(iso_scene* s, int index) { templeOf(s, index, god); }
TEMPLE(71, 0)
TEMPLE(72, 1)
TEMPLE(73, 2)
TEMPLE(74, 3)
TEMPLE(75, 4)
#undef TEMPLE

// The oracle: a round temple of columns under a bronze dome, on a stepped base.
void oracle(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.05, 0.05, 1.95, 1.95, 0, 0.3, paving(), paving());
  for (int i = 0; i < 3; i++)
    isoCylinder(s, 1, 1, 0.8 - 0.07 * i, 0, 2 + 2 * i, marble(kitRgb(27, 27, 25)), marble(kitRgb(27, 27, 25)));
  isoCylinder(s, 1, 1, 0.42, 6, 26, marble(), marble());
  isoOpenings(s, 0, 1.42, 0.92, 1.08, 1, 0.14, 6, 12, wood(pal::WOOD_DARK));
  for (int i = 0; i < 10; i++) {
    const double a = 2 * PI * i / 10;
    isoCylinder(s, 1 + 0.56 * std::cos(a), 1 + 0.56 * std::sin(a), 0.035, 6, 26, isoMat(ISO_FLUTED, pal::MARBLE),
                isoMat(ISO_FLUTED, pal::MARBLE));
  }
  isoCylinder(s, 1, 1, 0.62, 26, 29, marble(), marble());
  isoCylinder(s, 1, 1, 0.63, 29, 30, plain(pal::PURPLE), plain(pal::PURPLE));
  isoDome(s, 1, 1, 0.6, 0.6, 30, 16, metal(kitRgb(21, 17, 9)));
  isoBall(s, 1, 1, 47, 0.04, 0.04, 2, metal(pal::GOLD));
  isoBall(s, 1.75, 0.25, 2, 0.07, 0.07, 1.5, isoMat(ISO_GLOW, pal::FIRE));
  partTree(s, 0.2, 1.8, 1.0, 1);
  partTree(s, 1.8, 1.8, 1.0, 1);
}

// The mission post: a palisade round a wooden chapel with a bell frame and a pennant.
void mission(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 1.9, 1.9, 0, 0.2, dirt(), dirt());
  s->solids.back().casts = false;
  for (int i = 0; i < 18; i++) {
    const double t = 0.1 + 1.8 * i / 17;
    isoCylinder(s, t, 0.1, 0.035, 0, 8, wood(), wood(pal::WOOD_DARK));
    isoCylinder(s, 0.1, t, 0.035, 0, 8, wood(), wood(pal::WOOD_DARK));
    if (t < 0.8 || t > 1.2) {
      isoCylinder(s, t, 1.9, 0.035, 0, 8, wood(), wood(pal::WOOD_DARK));
      isoCylinder(s, 1.9, t, 0.035, 0, 8, wood(), wood(pal::WOOD_DARK));
    }
  }
  partHouse(s, 0.35, 0.45, 1.3, 1.25, 0, 12, plaster(pal::CREAM), 1, 8, wood(kitRgb(16, 10, 5)));
  partWindows(s, 0.35, 0.45, 1.3, 1.25, 0, 12, 1, 0.3, 1);
  isoBox(s, 1.05, 0.8, 1.15, 0.9, 20, 30, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoBox(s, 1.0, 0.82, 1.1, 1.02, 26, 28, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  partPennant(s, 1.6, 0.4, 0, 26, pal::PURPLE);
  partSack(s, 1.6, 1.5, 0, 1.0);
  partBarrel(s, 1.45, 1.65, 0, 0.05, 4);
}

// ---- Government ----

// The senate: a great basilica of marble with a portico and a dome, before a paved forecourt
// (fine: gilded, statues and a taller dome).
void senateOf(iso_scene* s, bool fine) {
  paved(s, kitRgb(25, 24, 21));
  const iso_mat m = marble(), fl = isoMat(ISO_FLUTED, pal::MARBLE);
  isoBox(s, 0.3, 0.3, 3.8, 4.7, 0, 3, stone(kitRgb(24, 23, 21)), marble(kitRgb(27, 27, 25)));
  steps(s, 3.8, 1.4, 3.6, 3, 3, true, marble(kitRgb(27, 27, 25)));
  isoBox(s, 0.4, 0.5, 3.2, 4.5, 3, 25, m, m);
  partWindows(s, 0.4, 0.5, 3.2, 4.5, 10, 25, 1, 0.4, 0);
  isoColumns(s, 3.55, 0.6, 3.55, 4.4, fine ? 10 : 8, 0.05, 3, 25, fl);
  isoBox(s, 0.4, 0.45, 3.7, 4.55, 25, 28, m, m);
  isoBox(s, 0.39, 0.44, 3.71, 4.56, 28, 30, plain(fine ? pal::GOLD : pal::RED), plain(fine ? pal::GOLD : pal::RED));
  isoGable(s, 0.35, 0.4, 3.75, 4.6, 30, 22, true, tiles(), m);
  isoCylinder(s, 1.6, 2.5, 0.7, 40, 46, m, m);
  isoDome(s, 1.6, 2.5, 0.68, 0.68, 46, fine ? 26 : 20, metal(fine ? pal::GOLD : kitRgb(20, 22, 20)));
  isoOpenings(s, 0, 3.2, 2.35, 2.65, 1, 0.3, 3, 14, wood(pal::WOOD_DARK));
  partStatue(s, 4.4, 1.0, 0, 1.3, metal(pal::BRONZE));
  partStatue(s, 4.4, 4.0, 0, 1.3, metal(pal::BRONZE));
  if (fine) {
    partStatue(s, 4.4, 2.5, 0, 1.5, metal(pal::GOLD));
    for (int i = 0; i < 4; i++)
      partTree(s, 0.15, 0.8 + 1.1 * i, 1.2, 1);
  }
  kitSenateMasts(s); // the masts the rating banners are hoisted on
}
void senate(iso_scene* s, int) { senateOf(s, false); }
void senateFine(iso_scene* s, int) { senateOf(s, true); }

// The forum: a paved square with colonnades on its far sides, a tribune and a statue.
void forum(iso_scene* s, int) {
  paved(s, kitRgb(26, 25, 22));
  const iso_mat m = marble();
  isoBox(s, 0.1, 0.1, 1.9, 0.45, 0, 16, m, m);
  partWindows(s, 0.1, 0.1, 1.9, 0.45, 0, 16, 1, 0.3, 0);
  isoBox(s, 0.1, 0.45, 0.45, 1.9, 0, 16, m, m);
  isoColumns(s, 0.6, 0.55, 1.85, 0.55, 6, 0.03, 0, 15, isoMat(ISO_FLUTED, pal::MARBLE));
  isoColumns(s, 0.55, 0.65, 0.55, 1.85, 6, 0.03, 0, 15, isoMat(ISO_FLUTED, pal::MARBLE));
  isoLean(s, 0.05, 0.05, 1.95, 0.62, 15, 6, 1, tiles(), m);
  isoLean(s, 0.05, 0.62, 0.62, 1.95, 15, 6, 0, tiles(), m);
  isoBox(s, 1.3, 1.2, 1.7, 1.6, 0, 3, marble(kitRgb(26, 25, 23)), marble(kitRgb(26, 25, 23)));
  partStatue(s, 1.5, 1.4, 3, 0.9, metal(pal::BRONZE));
  isoBox(s, 0.9, 1.6, 1.1, 1.8, 0, 2, plain(pal::RED), plain(pal::RED));
}

// The governor's homes: a house (3 x 3), a villa (4 x 4), a palace (5 x 5).
void govHouse(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 2.9, 2.9, 0, 0.3, paving(), paving());
  partHouse(s, 0.2, 0.2, 2.0, 2.2, 0, 18, plaster(pal::CREAM), 3, 10, tiles());
  partWindows(s, 0.2, 0.2, 2.0, 2.2, 0, 18, 2, 0.3, 0);
  partPortico(s, 2.0, 0.8, 2.45, 1.6, 0, 14, 4, true, marble(), tiles());
  isoBox(s, 2.45, 1.1, 2.95, 1.3, 0, 0.5, isoMat(ISO_MOSAIC, pal::CREAM, pal::RED), isoMat(ISO_MOSAIC, pal::CREAM, pal::RED));
  partPennant(s, 2.6, 0.6, 0, 24, pal::PURPLE);
  partBasin(s, 1.2, 2.6, 0.18, 2.5, marble());
  partTree(s, 2.6, 2.6, 1.0, 1);
  partTree(s, 0.3, 2.6, 0.9, 2, pal::HEDGE);
}

void govVilla(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 3.9, 3.9, 0, 0.3, paving(), paving());
  partHouse(s, 0.2, 0.2, 2.6, 2.4, 0, 22, plaster(kitRgb(30, 28, 24)), 3, 12, tiles());
  partWindows(s, 0.2, 0.2, 2.6, 2.4, 0, 22, 2, 0.3, 0);
  partPortico(s, 2.6, 0.7, 3.1, 1.9, 0, 18, 5, true, isoMat(ISO_FLUTED, pal::MARBLE), tiles());
  partHouse(s, 0.2, 2.4, 1.6, 3.7, 0, 14, plaster(kitRgb(30, 28, 24)), 2, 8, tiles());
  partWindows(s, 0.2, 2.4, 1.6, 3.7, 0, 14, 1, 0.3, 2);
  isoBox(s, 1.9, 2.6, 3.6, 3.6, 0.3, 1.0, grass(), grass());
  isoBox(s, 2.4, 2.9, 3.2, 3.3, 1.0, 1.6, marble(), water());
  partStatue(s, 3.4, 2.3, 0, 1.1, metal(pal::BRONZE));
  partPennant(s, 3.5, 0.5, 0, 28, pal::PURPLE);
  partTree(s, 3.7, 3.7, 1.1, 1);
  partTree(s, 1.9, 3.7, 1.1, 1);
}

void govPalace(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 4.9, 4.9, 0, 0.3, paving(kitRgb(26, 25, 22)), paving(kitRgb(26, 25, 22)));
  const iso_mat m = marble();
  isoBox(s, 0.3, 0.3, 3.2, 3.4, 0, 3, stone(kitRgb(25, 24, 22)), marble(kitRgb(27, 27, 25)));
  isoBox(s, 0.4, 0.4, 2.8, 3.3, 3, 28, m, m);
  partWindows(s, 0.4, 0.4, 2.8, 3.3, 3, 28, 2, 0.35, 0);
  isoColumns(s, 3.05, 0.5, 3.05, 3.2, 8, 0.045, 3, 28, isoMat(ISO_FLUTED, pal::MARBLE));
  isoBox(s, 0.4, 0.35, 3.15, 3.35, 28, 31, m, m);
  isoBox(s, 0.39, 0.34, 3.16, 3.36, 31, 33, plain(pal::GOLD), plain(pal::GOLD));
  isoGable(s, 0.35, 0.3, 3.2, 3.4, 33, 22, true, tiles(), m);
  steps(s, 3.2, 1.2, 2.5, 3, 3, true, marble(kitRgb(27, 27, 25)));
  isoCylinder(s, 1.5, 4.1, 0.55, 0, 20, m, m);
  isoDome(s, 1.5, 4.1, 0.55, 0.55, 20, 18, metal(pal::GOLD));
  isoBox(s, 3.5, 3.5, 4.7, 4.7, 0.3, 1.0, grass(), grass());
  isoBox(s, 3.8, 3.8, 4.4, 4.4, 1.0, 1.8, marble(), water());
  for (int i = 0; i < 4; i++)
    partTree(s, 4.6, 0.5 + 0.8 * i, 1.2, 1);
  partStatue(s, 3.8, 1.85, 0, 1.3, metal(pal::GOLD));
  partPennant(s, 4.0, 0.8, 0, 30, pal::PURPLE);
  partPennant(s, 4.0, 2.9, 0, 30, pal::PURPLE);
}

// ---- Health ----

// The barber: a small shop under a striped awning, a chair and a basin before it.
void barber(iso_scene* s, int) {
  isoGround(s, paving());
  partHouse(s, 0.15, 0.15, 0.72, 0.78, 0, 12, plaster(pal::CREAM), 3, 6, tiles());
  isoOpenings(s, 0, 0.72, 0.3, 0.6, 1, 0.24, 0, 8, dark());
  isoLean(s, 0.72, 0.2, 0.92, 0.72, 10, 3, 0, isoMat(ISO_STRIPES, pal::RED, pal::WHITE),
          isoMat(ISO_CLOTH, pal::RED));
  isoBox(s, 0.8, 0.45, 0.88, 0.53, 0, 3, wood(), wood());
  isoBox(s, 0.78, 0.45, 0.8, 0.53, 3, 6, wood(), wood());
  partBasin(s, 0.4, 0.9, 0.06, 2.5, stone());
  isoCylinder(s, 0.9, 0.15, 0.018, 0, 14, isoMat(ISO_STRIPES, pal::RED, pal::WHITE), plain(pal::WHITE));
}

// The clinic: a whitewashed house with a green door, herbs in a bed and a bronze bowl.
void clinic(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.05, 0.05, 0.95, 0.95, 0, 0.2, paving(), paving());
  partHouse(s, 0.12, 0.12, 0.7, 0.7, 0, 14, plaster(pal::WHITE), 2, 7, tiles());
  partWindows(s, 0.12, 0.12, 0.7, 0.7, 0, 14, 1, 0.25, 0);
  isoOpenings(s, 0, 0.7, 0.34, 0.48, 1, 0.12, 0, 9, plain(pal::GREEN_CLOTH));
  isoBox(s, 0.12, 0.74, 0.7, 0.92, 0, 1.5, wood(), isoMat(ISO_CROP, kitRgb(10, 18, 6), kitRgb(16, 22, 8), 2));
  for (int i = 0; i < 4; i++)
    isoBall(s, 0.2 + 0.14 * i, 0.83, 2.5, 0.05, 0.05, 2, leaves(kitRgb(9, 18, 8), i & 1 ? pal::PURPLE : 0));
  isoCylinder(s, 0.84, 0.3, 0.05, 0, 4, stone(), stone());
  isoCylinder(s, 0.84, 0.3, 0.06, 4, 5, metal(pal::BRONZE), plain(pal::GREEN_CLOTH));
}

// The hospital: long wards round a garden court, a colonnade toward the street.
void hospital(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 2.9, 2.9, 0, 0.3, paving(), paving());
  const iso_mat w = plaster(pal::WHITE);
  partHouse(s, 0.15, 0.15, 2.85, 0.9, 0, 18, w, 1, 9, tiles());
  partWindows(s, 0.15, 0.15, 2.85, 0.9, 0, 18, 2, 0.25, 0);
  partHouse(s, 0.15, 0.9, 0.9, 2.85, 0, 18, w, 2, 9, tiles());
  partWindows(s, 0.15, 0.9, 0.9, 2.85, 0, 18, 2, 0.25, 0);
  partHouse(s, 0.9, 2.2, 2.85, 2.85, 0, 12, w, 1, 7, tiles());
  partWindows(s, 0.9, 2.2, 2.85, 2.85, 0, 12, 1, 0.25, 2);
  isoBox(s, 1.05, 1.05, 2.1, 2.05, 0.3, 0.9, grass(), grass());
  partTree(s, 1.3, 1.3, 0.9, 2, pal::HEDGE);
  partTree(s, 1.8, 1.7, 0.9, 0);
  isoBox(s, 1.5, 1.0, 1.7, 1.2, 0.9, 1.4, isoMat(ISO_CROP, kitRgb(10, 18, 6), kitRgb(18, 8, 18), 2),
         isoMat(ISO_CROP, kitRgb(10, 18, 6), kitRgb(18, 8, 18), 2));
  isoColumns(s, 2.75, 1.0, 2.75, 2.1, 5, 0.03, 0.3, 12, marble());
  isoLean(s, 2.2, 0.9, 2.9, 2.2, 12, 3, 0, tiles(), w);
  isoBox(s, 2.95, 1.45, 2.98, 1.75, 10, 14, plain(pal::GREEN_CLOTH), plain(pal::GREEN_CLOTH));
}

// The baths: a hall under a dome, a pool before it, steam and water when they work (idle: the
// pool dry); the fine baths in marble with a colonnade.
void bathsOf(iso_scene* s, bool working, bool fine) {
  paved(s, fine ? kitRgb(27, 26, 24) : pal::PAVING);
  const iso_mat walls = fine ? marble() : plaster(pal::OCHRE);
  isoBox(s, 0.15, 0.15, 1.2, 1.85, 0, 16, walls, walls);
  partWindows(s, 0.15, 0.15, 1.2, 1.85, 4, 16, 1, 0.3, 0);
  isoCylinder(s, 0.68, 1.0, 0.45, 16, 19, walls, walls);
  isoDome(s, 0.68, 1.0, 0.44, 0.44, 19, fine ? 15 : 12, fine ? metal(kitRgb(20, 22, 20)) : tiles());
  isoCylinder(s, 0.35, 0.3, 0.06, 16, 24, stone(pal::STONE_DARK), plain(pal::OPENING));
  isoBox(s, 1.3, 0.25, 1.9, 1.75, 0, 1.2, marble(), working ? water() : stone(kitRgb(17, 16, 14)));
  if (fine) {
    isoColumns(s, 1.92, 0.2, 1.92, 1.8, 6, 0.03, 0, 12, isoMat(ISO_FLUTED, pal::MARBLE));
    isoBox(s, 1.85, 0.15, 1.98, 1.85, 12, 14, marble(), marble());
    partStatue(s, 1.6, 1.0, 1.2, 0.8, metal(pal::BRONZE));
  } else {
    isoBox(s, 1.2, 0.15, 1.95, 0.22, 0, 6, walls, walls);
    isoBox(s, 1.2, 1.78, 1.95, 1.85, 0, 6, walls, walls);
  }
  if (working) {
    isoBall(s, 0.35, 0.3, 27, 0.07, 0.07, 3, plain(kitRgb(27, 27, 27)));
    isoBall(s, 0.4, 0.25, 31, 0.05, 0.05, 2, plain(kitRgb(29, 29, 29)));
  }
}
void baths(iso_scene* s, int) { bathsOf(s, true, false); }
void bathsIdle(iso_scene* s, int) { bathsOf(s, false, false); }
void bathsFine(iso_scene* s, int) { bathsOf(s, true, true); }
void bathsFineIdle(iso_scene* s, int) { bathsOf(s, false, true); }

// ---- Education ----

// The school: a plain hall with a yard where pupils sit at their slates under an awning.
void school(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.05, 0.05, 1.95, 1.95, 0, 0.3, dirt(kitRgb(22, 19, 13)), dirt(kitRgb(22, 19, 13)));
  partHouse(s, 0.15, 0.15, 1.1, 1.85, 0, 14, plaster(pal::OCHRE), 2, 8, tiles());
  partWindows(s, 0.15, 0.15, 1.1, 1.85, 0, 14, 1, 0.25, 1);
  isoLean(s, 1.1, 0.3, 1.6, 1.7, 10, 3, 0, isoMat(ISO_CLOTH, pal::CANVAS), isoMat(ISO_CLOTH, pal::CANVAS));
  isoColumns(s, 1.58, 0.32, 1.58, 1.68, 3, 0.02, 0, 10, wood());
  for (int i = 0; i < 3; i++)
    isoBox(s, 1.25, 0.45 + 0.42 * i, 1.45, 0.72 + 0.42 * i, 0, 2.5, wood(), wood(kitRgb(21, 14, 8)));
  isoBox(s, 1.15, 0.9, 1.17, 1.1, 3, 9, plain(kitRgb(4, 8, 5)), plain(kitRgb(4, 8, 5)));
  partTree(s, 1.8, 0.2, 1.0, 0);
}

// The library: marble with a portico, its shelves of scrolls behind the columns.
void library(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.05, 0.05, 1.95, 1.95, 0, 0.3, paving(), paving());
  const iso_mat m = marble();
  isoBox(s, 0.15, 0.15, 1.35, 1.85, 0, 3, stone(kitRgb(24, 23, 21)), m);
  isoBox(s, 0.2, 0.2, 1.1, 1.8, 3, 24, m, m);
  isoOpenings(s, 0, 1.1, 0.5, 1.5, 3, 0.16, 5, 13, isoMat(ISO_STRIPES, kitRgb(20, 14, 8), kitRgb(27, 24, 18)));
  isoColumns(s, 1.3, 0.25, 1.3, 1.75, 5, 0.035, 3, 24, isoMat(ISO_FLUTED, pal::MARBLE));
  isoBox(s, 0.18, 0.18, 1.36, 1.82, 24, 27, m, m);
  isoGable(s, 0.16, 0.16, 1.38, 1.84, 27, 10, true, tiles(), m);
  steps(s, 1.35, 0.7, 1.3, 3, 2, true, m);
  partStatue(s, 1.75, 0.4, 0, 0.9, marble());
  partTree(s, 1.75, 1.7, 1.0, 1);
}

// The academy: a domed lecture hall and a colonnaded garden walk.
void academy(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.05, 0.05, 2.95, 2.95, 0, 0.3, paving(), paving());
  const iso_mat m = marble();
  isoBox(s, 0.2, 0.2, 1.6, 2.0, 0, 22, m, m);
  partWindows(s, 0.2, 0.2, 1.6, 2.0, 3, 22, 2, 0.3, 1);
  isoCylinder(s, 0.9, 1.1, 0.55, 22, 25, m, m);
  isoDome(s, 0.9, 1.1, 0.54, 0.54, 25, 17, metal(kitRgb(20, 22, 20)));
  isoBox(s, 0.2, 2.0, 2.8, 2.8, 0, 12, plaster(pal::CREAM), plaster(pal::CREAM));
  isoGable(s, 0.17, 1.97, 2.83, 2.83, 12, 7, true, tiles(), plaster(pal::CREAM));
  partWindows(s, 0.2, 2.0, 2.8, 2.8, 0, 12, 1, 0.3, 2);
  isoColumns(s, 2.75, 0.3, 2.75, 1.9, 6, 0.03, 0.3, 13, isoMat(ISO_FLUTED, pal::MARBLE));
  isoLean(s, 2.5, 0.15, 2.9, 2.0, 13, 3, 0, tiles(), m);
  isoBox(s, 1.8, 0.4, 2.4, 1.7, 0.3, 0.8, grass(), grass());
  partTree(s, 2.1, 0.7, 0.9, 1);
  partTree(s, 2.1, 1.4, 0.9, 1);
  partStatue(s, 2.1, 1.05, 0.8, 0.9, marble());
}

// ---- Water ----

// The well: a round stone shaft under a little tiled roof on two posts, a bucket on its rope.
void well(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 0.9, 0.9, 0, 0.2, paving(), paving());
  isoCylinder(s, 0.5, 0.5, 0.2, 0, 5, stone(), plain(pal::OPENING));
  isoCylinder(s, 0.5, 0.5, 0.14, 0, 5.1, stone(), water());
  isoCylinder(s, 0.5, 0.28, 0.02, 0, 14, wood(), wood());
  isoCylinder(s, 0.5, 0.72, 0.02, 0, 14, wood(), wood());
  isoBox(s, 0.49, 0.28, 0.51, 0.72, 12, 13, wood(), wood());
  isoGable(s, 0.35, 0.22, 0.65, 0.78, 14, 5, false, tiles(), wood());
  isoBox(s, 0.495, 0.495, 0.505, 0.505, 7, 12, plain(kitRgb(24, 22, 16)), plain(kitRgb(24, 22, 16)));
  isoCylinder(s, 0.5, 0.5, 0.035, 5.5, 8, wood(kitRgb(16, 10, 5)), wood());
  partAmphora(s, 0.8, 0.2, 0, 0.8);
}

// Fountains: a basin and a spout, finer with the desirability round them (level 0..3).
void fountainOf(iso_scene* s, int level) {
  isoGround(s, grass());
  isoBox(s, 0.05, 0.05, 0.95, 0.95, 0, 0.3, paving(level >= 2 ? kitRgb(27, 26, 24) : pal::PAVING),
         paving(level >= 2 ? kitRgb(27, 26, 24) : pal::PAVING));
  const iso_mat rim = level >= 1 ? marble() : stone();
  double top = 0;
  switch (level) {
  case 0: // a square stone trough and a spout post
    isoBox(s, 0.22, 0.22, 0.78, 0.78, 0.3, 3, stone(), water());
    isoBox(s, 0.45, 0.45, 0.55, 0.55, 3, 9, stone(), stone());
    top = 9;
    break;
  case 1: // a round basin with a column
    partBasin(s, 0.5, 0.5, 0.34, 3.5, rim);
    isoCylinder(s, 0.5, 0.5, 0.05, 3, 10, rim, rim);
    top = 10;
    break;
  case 2: // two basins, one above the other
    partBasin(s, 0.5, 0.5, 0.36, 3.5, rim);
    isoCylinder(s, 0.5, 0.5, 0.04, 3, 9, rim, rim);
    isoCylinder(s, 0.5, 0.5, 0.16, 9, 10.5, rim, water());
    isoCylinder(s, 0.5, 0.5, 0.03, 10.5, 13, rim, rim);
    top = 13;
    break;
  default: // an octagon of marble with a bronze figure in its middle
    isoCylinder(s, 0.5, 0.5, 0.4, 0.3, 4, marble(), marble());
    isoCylinder(s, 0.5, 0.5, 0.34, 0.3, 4.1, marble(), water());
    isoBox(s, 0.42, 0.42, 0.58, 0.58, 4, 8, marble(), marble());
    isoCylinder(s, 0.5, 0.5, 0.025, 8, 13, metal(pal::BRONZE), metal(pal::BRONZE));
    isoBall(s, 0.5, 0.5, 14, 0.03, 0.03, 1.6, metal(pal::BRONZE));
    top = 15;
    break;
  }
  isoAnchor(s, 0.5, 0.5, top);
}
void fountain54(iso_scene* s, int) { fountainOf(s, 0); }
void fountain55(iso_scene* s, int) { fountainOf(s, 1); }
void fountain56(iso_scene* s, int) { fountainOf(s, 2); }
void fountain53(iso_scene* s, int) { fountainOf(s, 3); }

// The reservoir: a great square tank of stone, its walls buttressed, full of water.
void reservoir(iso_scene* s, int) {
  isoGround(s, grass());
  const iso_mat w = stone(kitRgb(22, 21, 19));
  isoBox(s, 0.15, 0.15, 2.85, 2.85, 0, 12, w, stone(kitRgb(24, 23, 21)));
  isoBox(s, 0.4, 0.4, 2.6, 2.6, 9, 12.1, w, water());
  for (int i = 0; i < 4; i++) {
    const double t = 0.5 + 0.66 * i;
    isoBox(s, 2.85, t - 0.06, 2.95, t + 0.06, 0, 10, w, w);
    isoBox(s, t - 0.06, 2.85, t + 0.06, 2.95, 0, 10, w, w);
  }
  isoBox(s, 0.15, 0.15, 2.85, 0.2, 12, 13.5, stone(kitRgb(24, 23, 21)), stone(kitRgb(24, 23, 21)));
  isoBox(s, 0.15, 0.15, 0.2, 2.85, 12, 13.5, stone(kitRgb(24, 23, 21)), stone(kitRgb(24, 23, 21)));
  isoAnchor(s, 1.5, 1.5, 12);
}

// ---- Civic posts ----

// The prefecture: a tiled post with a red door, buckets by its wall; the flag on its roof.
void prefecture(iso_scene* s, int) {
  isoGround(s, paving());
  partHouse(s, 0.12, 0.12, 0.78, 0.8, 0, 15, plaster(pal::OCHRE), 2, 7, tiles());
  partWindows(s, 0.12, 0.12, 0.78, 0.8, 0, 15, 1, 0.3, 0);
  isoOpenings(s, 0, 0.78, 0.35, 0.55, 1, 0.16, 0, 10, plain(pal::RED));
  for (int i = 0; i < 3; i++)
    isoCylinder(s, 0.88, 0.25 + 0.1 * i, 0.03, 0, 3, wood(kitRgb(20, 13, 6)), water());
  isoBox(s, 0.2, 0.84, 0.7, 0.92, 0, 2, wood(), wood());
  isoAnchor(s, 0.45, 0.2, 22);
}

// The engineer's post: a timber shed with a crane's wheel, beams and stones in its yard.
void engineer(iso_scene* s, int) {
  isoGround(s, dirt(kitRgb(22, 19, 13)));
  partHouse(s, 0.12, 0.12, 0.62, 0.75, 0, 13, wood(kitRgb(19, 13, 7)), 5, 5, tiles());
  isoOpenings(s, 0, 0.62, 0.3, 0.55, 1, 0.16, 0, 9, dark());
  for (int i = 0; i < 3; i++)
    isoBox(s, 0.7, 0.15 + 0.06 * i, 0.95, 0.2 + 0.06 * i, 0, 2 + (i == 1), wood(kitRgb(22, 15, 8)), wood(kitRgb(24, 17, 9)));
  isoBox(s, 0.72, 0.65, 0.86, 0.8, 0, 4, stone(), stone());
  isoBox(s, 0.15, 0.82, 0.3, 0.95, 0, 3, stone(), stone());
  isoCylinder(s, 0.85, 0.5, 0.015, 0, 18, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoAnchor(s, 0.8, 0.5, 14);
}

// Statues: small on a plinth, medium with a paved round, large on a stepped pedestal.
void statue(iso_scene* s, int index) {
  isoGround(s, grass());
  if (index == 0) {
    isoBox(s, 0.15, 0.15, 0.85, 0.85, 0, 0.3, paving(), paving());
    partStatue(s, 0.5, 0.5, 0.3, 1.8, marble());
    partTree(s, 0.2, 0.8, 0.6, 2, pal::HEDGE);
    partTree(s, 0.8, 0.2, 0.6, 2, pal::HEDGE);
  } else if (index == 1) {
    isoCylinder(s, 1, 1, 0.85, 0, 0.5, paving(), paving());
    isoBox(s, 0.75, 0.75, 1.25, 1.25, 0.5, 7, marble(kitRgb(26, 25, 23)), marble());
    partStatue(s, 1, 1, 7, 2.2, metal(pal::BRONZE));
    for (int i = 0; i < 4; i++)
      partTree(s, 1 + 0.7 * std::cos(i * PI / 2 + PI / 4), 1 + 0.7 * std::sin(i * PI / 2 + PI / 4), 0.9, 1);
  } else {
    isoBox(s, 0.2, 0.2, 2.8, 2.8, 0, 0.4, paving(kitRgb(26, 25, 22)), paving(kitRgb(26, 25, 22)));
    for (int i = 0; i < 3; i++)
      isoBox(s, 0.7 + 0.12 * i, 0.7 + 0.12 * i, 2.3 - 0.12 * i, 2.3 - 0.12 * i, 0, 2 + 2 * i, marble(kitRgb(26, 25, 23)),
             marble());
    isoBox(s, 1.2, 1.2, 1.8, 1.8, 6, 16, marble(), marble());
    partStatue(s, 1.5, 1.5, 16, 3.0, metal(pal::GOLD));
    for (int i = 0; i < 4; i++) {
      const double u = i & 1 ? 2.6 : 0.4, v = i & 2 ? 2.6 : 0.4;
      partTree(s, u, v, 1.1, 1);
    }
  }
}

// The arch: a triumphal arch of marble over the road, along v (0, 1) or along u (2).
void arch(iso_scene* s, int index) {
  isoGround(s, grass());
  const bool along_u = index == 2;
  const iso_mat m = marble(), road = paving(kitRgb(22, 20, 17));
  if (along_u)
    isoBox(s, -0.05, 1.0, 3.05, 2.0, 0, 0.3, road, road);
  else
    isoBox(s, 1.0, -0.05, 2.0, 3.05, 0, 0.3, road, road);
  // Two piers and the attic above the opening.
  auto span = [&](double a0, double a1, double b0, double b1, double z0, double z1, iso_mat mm) {
    if (along_u)
      isoBox(s, b0, a0, b1, a1, z0, z1, mm, mm);
    else
      isoBox(s, a0, b0, a1, b1, z0, z1, mm, mm);
  };
  span(0.45, 1.0, 1.1, 1.9, 0, 30, m);
  span(2.0, 2.55, 1.1, 1.9, 0, 30, m);
  span(0.45, 2.55, 1.1, 1.9, 22, 30, m);
  span(0.4, 2.6, 1.05, 1.95, 30, 40, marble(kitRgb(28, 28, 26)));
  span(0.4, 2.6, 1.04, 1.96, 33, 36, plain(pal::RED));
  // Columns on the piers' fronts and a chariot group on top.
  for (double a : {0.55, 0.9, 2.1, 2.45})
    isoCylinder(s, along_u ? 1.95 : a, along_u ? a : 1.95, 0.04, 0, 22, isoMat(ISO_FLUTED, pal::MARBLE),
                isoMat(ISO_FLUTED, pal::MARBLE));
  span(1.25, 1.75, 1.35, 1.65, 40, 44, metal(pal::BRONZE));
  isoBall(s, 1.5, 1.5, 47, 0.05, 0.05, 3.5, metal(pal::BRONZE));
}

// ---- Military ----

// Battlements along the top of a box.
void battlements(iso_scene* s, double u0, double v0, double u1, double v1, double z, iso_mat m) {
  const int nu = std::max(2, (int)std::lround((u1 - u0) / 0.16)), nv = std::max(2, (int)std::lround((v1 - v0) / 0.16));
  for (int i = 0; i < nu; i += 2) {
    const double a = u0 + (u1 - u0) * i / nu, b = u0 + (u1 - u0) * (i + 1) / nu;
    isoBox(s, a, v1 - 0.06, b, v1, z, z + 3, m, m);
    isoBox(s, a, v0, b, v0 + 0.06, z, z + 3, m, m);
  }
  for (int i = 0; i < nv; i += 2) {
    const double a = v0 + (v1 - v0) * i / nv, b = v0 + (v1 - v0) * (i + 1) / nv;
    isoBox(s, u1 - 0.06, a, u1, b, z, z + 3, m, m);
    isoBox(s, u0, a, u0 + 0.06, b, z, z + 3, m, m);
  }
}

// The tower: a tall square stone tower with battlements and arrow slits.
void tower(iso_scene* s) {
  isoGround(s, dirt(kitRgb(20, 17, 12)));
  const iso_mat w = stone(kitRgb(21, 19, 16));
  isoBox(s, 0.2, 0.2, 1.8, 1.8, 0, 50, w, stone(kitRgb(19, 17, 14)));
  battlements(s, 0.2, 0.2, 1.8, 1.8, 50, w);
  isoOpenings(s, 0, 1.8, 0.6, 1.4, 2, 0.06, 34, 6, dark());
  isoOpenings(s, 1, 1.8, 0.6, 1.4, 2, 0.06, 34, 6, dark());
  isoOpenings(s, 0, 1.8, 0.8, 1.2, 1, 0.22, 0, 12, wood(pal::WOOD_DARK));
  partPennant(s, 1.0, 1.0, 50, 16, pal::RED);
}

// The gatehouse: two towers with a gate between them, the road along v (1) or along u (2).
void gatehouse(iso_scene* s, int index) {
  isoGround(s, dirt(kitRgb(20, 17, 12)));
  const iso_mat w = stone(kitRgb(21, 19, 16));
  const bool along_u = index == 2;
  auto box = [&](double a0, double a1, double b0, double b1, double z0, double z1) {
    if (along_u)
      isoBox(s, b0, a0, b1, a1, z0, z1, w, w);
    else
      isoBox(s, a0, b0, a1, b1, z0, z1, w, w);
  };
  box(0.1, 0.75, 0.2, 1.8, 0, 22);
  box(1.25, 1.9, 0.2, 1.8, 0, 22);
  // The upper part (tag 1) is also the roof piece the view draws over the walkers in the gate.
  s->tag = 1;
  box(0.1, 0.75, 0.2, 1.8, 22, 36);
  box(1.25, 1.9, 0.2, 1.8, 22, 36);
  box(0.75, 1.25, 0.3, 1.7, 22, 32);
  if (along_u) {
    battlements(s, 0.2, 0.1, 1.8, 0.75, 36, w);
    battlements(s, 0.2, 1.25, 1.8, 1.9, 36, w);
    isoOpenings(s, 0, 1.7, 0.8, 1.2, 1, 0.42, 0, 22, wood(pal::WOOD_DARK));
    isoOpenings(s, 0, 1.8, 0.2, 0.65, 1, 0.06, 24, 6, dark());
    isoOpenings(s, 0, 1.8, 1.35, 1.8, 1, 0.06, 24, 6, dark());
  } else {
    battlements(s, 0.1, 0.2, 0.75, 1.8, 36, w);
    battlements(s, 1.25, 0.2, 1.9, 1.8, 36, w);
    isoOpenings(s, 1, 1.7, 0.8, 1.2, 1, 0.42, 0, 22, wood(pal::WOOD_DARK));
    isoOpenings(s, 1, 1.8, 0.2, 0.65, 1, 0.06, 24, 6, dark());
    isoOpenings(s, 1, 1.8, 1.35, 1.8, 1, 0.06, 24, 6, dark());
  }
  s->tag = 0;
}
void towers(iso_scene* s, int index) {
  if (index == 0)
    tower(s);
  else
    gatehouse(s, index);
}

// A tent of the legion's camp.
void legionTent(iso_scene* s, double u, double v, double size, uint16_t cloth) {
  isoGable(s, u - 0.16 * size, v - 0.12 * size, u + 0.16 * size, v + 0.12 * size, 0, 7 * size, true,
           isoMat(ISO_CLOTH, cloth), isoMat(ISO_CLOTH, kitShade(cloth, -3)));
}

// The fort: a palisade of stakes with corner towers round the commander's tent and tents of
// the men, the eagle standard in the middle.
void fort(iso_scene* s, int) {
  isoGround(s, dirt(kitRgb(21, 17, 11)));
  const iso_mat w = wood(kitRgb(17, 11, 6));
  isoBox(s, 0.15, 0.15, 2.85, 0.28, 0, 10, w, w);
  isoBox(s, 0.15, 0.15, 0.28, 2.85, 0, 10, w, w);
  isoBox(s, 2.72, 0.15, 2.85, 1.2, 0, 10, w, w);
  isoBox(s, 2.72, 1.8, 2.85, 2.85, 0, 10, w, w);
  isoBox(s, 0.15, 2.72, 1.2, 2.85, 0, 10, w, w);
  isoBox(s, 1.8, 2.72, 2.85, 2.85, 0, 10, w, w);
  for (int i = 0; i < 4; i++) {
    const double u = i & 1 ? 2.7 : 0.3, v = i & 2 ? 2.7 : 0.3;
    isoBox(s, u - 0.16, v - 0.16, u + 0.16, v + 0.16, 0, 18, w, w);
    isoHip(s, u - 0.2, v - 0.2, u + 0.2, v + 0.2, 18, 6, true, 0, wood(pal::WOOD_DARK));
  }
  legionTent(s, 1.0, 0.8, 2.2, pal::RED);
  legionTent(s, 0.7, 1.8, 1.4, pal::CANVAS);
  legionTent(s, 1.3, 2.2, 1.4, pal::CANVAS);
  legionTent(s, 2.1, 0.7, 1.4, pal::CANVAS);
  partPennant(s, 1.8, 1.5, 0, 24, pal::RED);
  isoBall(s, 1.8, 1.5, 25, 0.03, 0.03, 2, metal(pal::GOLD));
}

// The barracks: a long stone hall, its yard with training posts and racks of spears.
void barracks(iso_scene* s, int) {
  isoGround(s, dirt(kitRgb(21, 17, 11)));
  const iso_mat w = stone(kitRgb(20, 18, 15));
  partHouse(s, 0.15, 0.15, 2.85, 1.2, 0, 16, w, 1, 9, tiles());
  partWindows(s, 0.15, 0.15, 2.85, 1.2, 0, 16, 1, 0.3, 2);
  partHouse(s, 0.15, 1.2, 1.0, 2.85, 0, 13, w, 2, 7, tiles());
  partWindows(s, 0.15, 1.2, 1.0, 2.85, 0, 13, 1, 0.3, 0);
  partFence(s, 2.85, 1.2, 2.85, 2.85, 6, w, 0.08);
  partFence(s, 1.0, 2.85, 2.85, 2.85, 6, w, 0.08);
  for (int i = 0; i < 3; i++) {
    const double u = 1.4 + 0.45 * i, v = 1.6 + 0.35 * (i & 1);
    isoCylinder(s, u, v, 0.04, 0, 9, wood(), wood());
    isoBox(s, u - 0.1, v - 0.01, u + 0.1, v + 0.01, 6, 7, wood(), wood());
  }
  isoBox(s, 1.3, 2.5, 2.4, 2.55, 0, 9, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  for (int i = 0; i < 6; i++)
    isoCylinder(s, 1.4 + 0.18 * i, 2.48, 0.01, 0, 14, wood(), metal(pal::IRON));
  partPennant(s, 2.6, 1.35, 0, 20, pal::RED);
}

// The military academy: a colonnaded hall with red cloth, a drill ground of sand.
void militaryAcademy(iso_scene* s, int) {
  isoGround(s, grass());
  const iso_mat w = stone(kitRgb(23, 21, 18));
  isoBox(s, 0.15, 0.15, 2.85, 2.85, 0, 0.3, paving(), paving());
  partHouse(s, 0.2, 0.2, 1.5, 2.8, 0, 20, w, 2, 10, tiles());
  partWindows(s, 0.2, 0.2, 1.5, 2.8, 0, 20, 2, 0.3, 0);
  isoColumns(s, 1.62, 0.35, 1.62, 2.65, 7, 0.035, 0, 15, marble());
  isoLean(s, 1.45, 0.2, 1.75, 2.8, 15, 3, 0, tiles(), w);
  isoBox(s, 1.8, 0.3, 2.8, 2.7, 0.3, 0.7, isoMat(ISO_SAND, pal::SAND), isoMat(ISO_SAND, pal::SAND));
  for (int i = 0; i < 2; i++) {
    isoCylinder(s, 2.3, 0.9 + 1.0 * i, 0.04, 0.7, 10, wood(), wood());
    isoCylinder(s, 2.3, 0.9 + 1.0 * i, 0.09, 5, 7, metal(pal::BRONZE), plain(pal::RED));
  }
  partPennant(s, 2.65, 0.45, 0, 26, pal::RED);
  partPennant(s, 2.65, 2.55, 0, 26, pal::RED);
}

// ---- Natives ----

void nativeHut(iso_scene* s, int index) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 0.9, 0.9, 0, 0.2, dirt(), dirt());
  s->solids.back().casts = false;
  if (index == 0) {
    isoCylinder(s, 0.5, 0.5, 0.3, 0, 6, isoMat(ISO_BRICK, pal::MUD), isoMat(ISO_BRICK, pal::MUD));
    isoCone(s, 0.5, 0.5, 0.36, 6, 14, isoMat(ISO_THATCH, pal::THATCH));
    isoOpenings(s, 0, 0.8, 0.45, 0.55, 1, 0.1, 0, 5, dark());
  } else {
    isoCone(s, 0.5, 0.5, 0.36, 0, 18, isoMat(ISO_STRIPES, pal::HIDE, kitRgb(24, 20, 14)));
    isoCylinder(s, 0.5, 0.5, 0.01, 15, 21, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  }
  isoBall(s, 0.85, 0.2, 1, 0.04, 0.04, 1.2, isoMat(ISO_GLOW, pal::FIRE));
}

void meeting(iso_scene* s) {
  isoGround(s, grass());
  isoCylinder(s, 1, 1, 0.9, 0, 0.3, dirt(), dirt());
  isoCylinder(s, 0.9, 0.9, 0.55, 0, 8, wood(kitRgb(17, 11, 6)), wood(kitRgb(17, 11, 6)));
  isoCone(s, 0.9, 0.9, 0.62, 8, 18, isoMat(ISO_THATCH, pal::THATCH));
  isoOpenings(s, 0, 1.44, 0.82, 0.98, 1, 0.16, 0, 6, dark());
  for (int i = 0; i < 2; i++) {
    const double u = i ? 1.75 : 0.3, v = i ? 0.3 : 1.75;
    isoCylinder(s, u, v, 0.05, 0, 20, wood(kitRgb(20, 12, 5)), wood(kitRgb(20, 12, 5)));
    isoBox(s, u - 0.07, v - 0.07, u + 0.07, v + 0.07, 12, 15, plain(pal::RED), plain(pal::RED));
    isoBox(s, u - 0.07, v - 0.07, u + 0.07, v + 0.07, 16, 19, plain(pal::BLUE), plain(pal::BLUE));
  }
  isoCylinder(s, 1.65, 1.65, 0.1, 0, 1, stone(pal::STONE_DARK), plain(pal::OPENING));
  isoBall(s, 1.65, 1.65, 2, 0.05, 0.05, 2, isoMat(ISO_GLOW, pal::FIRE));
}

void natives(iso_scene* s, int index) {
  if (index < 2)
    nativeHut(s, index);
  else
    meeting(s);
}

} // namespace

build_design buildCivicDesign(int group) {
  switch (group) {
  case 17: return towers;
  case 23: return well;
  case 25: return reservoir;
  case 41: return school;
  case 42: return library;
  case 43: return academy;
  case 53: return fountain53;
  case 54: return fountain54;
  case 55: return fountain55;
  case 56: return fountain56;
  case 61: return statue;
  case 62: return senate;
  case 63: return forum;
  case 64: return prefecture;
  case 66: return fort;
  case 67: return barber;
  case 68: return clinic;
  case 69: return baths;
  case 70: return hospital;
  case 71: return temple71;
  case 72: return temple72;
  case 73: return temple73;
  case 74: return temple74;
  case 75: return temple75;
  case 76: return oracle;
  case 81: return engineer;
  case 85: return govHouse;
  case 86: return govVilla;
  case 87: return govPalace;
  case 166: return barracks;
  case 183: return natives;
  case 184: return mission;
  case 185: return bathsIdle;
  case 201: return militaryAcademy;
  case 205: return arch;
  case 211: return bathsFine;
  case 212: return bathsFineIdle;
  case 221: return senateFine;
  default: return nullptr;
  }
}
