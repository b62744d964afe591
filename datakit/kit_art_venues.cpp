// kit_art_venues.cpp: the places of entertainment and the schools of their performers: the
// theatre's half round of seats before its stage, the amphitheatre and the colosseum round
// their sand, the hippodrome's track in its three parts for both directions, the gladiator
// school, the lion house, the actors' colony and the chariot maker.
#include "datakit/kit_art_build.h"
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979;

const iso_mat seats = isoMat(ISO_STONE, kitRgb(25, 23, 19));
const iso_mat arena = isoMat(ISO_SAND, kitRgb(28, 24, 15));

// Tiers of seats between two radii rising from z0 to z1, over the angles a0..a1.
void tiers(iso_scene* s, double cu, double cv, double r0, double r1, double z0, double z1, int rows, double a0,
           double a1, int segments) {
  for (int i = 0; i < rows; i++) {
    const double r = r0 + (r1 - r0) * i / rows;
    const double z = z0 + (z1 - z0) * (i + 1) / rows;
    isoRing(s, cu, cv, r, r1, z0, z, segments, seats, i & 1 ? seats : isoMat(ISO_STONE, kitRgb(27, 25, 21)), a0, a1);
  }
}

// The theatre: a half round of seats toward the viewer round its orchestra, and across it at the
// back the stage before its columned wall (the stage stands where the view draws the show).
void theatre(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.05, 0.05, 1.95, 1.95, 0, 0.3, paving(), paving());
  const double c = KIT_THEATRE_CENTRE;
  const double near0 = -0.25 * PI, near1 = 0.75 * PI, far0 = 0.75 * PI, far1 = 1.75 * PI;
  tiers(s, c, c, 0.32, 0.8, 0, 13, 5, near0, near1, 16);
  isoRing(s, c, c, 0.8, 0.86, 0, 15, 16, stone(kitRgb(23, 21, 18)), stone(kitRgb(23, 21, 18)), near0, near1);
  isoCylinder(s, c, c, 0.32, 0, 0.6, paving(kitRgb(26, 25, 23)), paving(kitRgb(26, 25, 23)));
  // The stage, its front curved round the orchestra, and the wall behind it with its columns.
  isoRing(s, c, c, 0.34, KIT_THEATRE_STAGE_DEPTH, 0, KIT_THEATRE_STAGE, 12, wood(kitRgb(20, 13, 7)),
          wood(kitRgb(23, 16, 9)), far0, far1);
  isoRing(s, c, c, KIT_THEATRE_STAGE_DEPTH, KIT_THEATRE_STAGE_DEPTH + 0.1, 0, 20, 12, plaster(pal::CREAM),
          plaster(pal::CREAM), far0, far1);
  for (int i = 0; i < 7; i++) {
    const double a = far0 + (far1 - far0) * (i + 0.5) / 7, r = KIT_THEATRE_STAGE_DEPTH - 0.03;
    isoCylinder(s, c + r * std::cos(a), c + r * std::sin(a), 0.022, KIT_THEATRE_STAGE, 18,
                isoMat(ISO_FLUTED, pal::MARBLE), isoMat(ISO_FLUTED, pal::MARBLE));
  }
  isoRing(s, c, c, KIT_THEATRE_STAGE_DEPTH - 0.06, KIT_THEATRE_STAGE_DEPTH + 0.1, 18, 21, 12, marble(), tiles(), far0,
          far1);
  partPennant(s, 1.85, 0.25, 0, 24, pal::RED);
  partPennant(s, 0.25, 1.85, 0, 24, pal::BLUE);
  isoAnchor(s, c + 0.45, c + 0.45, 9);
}

// The amphitheatre: an oval of tiers round a sand floor raised on the vaults within its outer
// wall of arches (the floor stands where the view draws the show).
void amphitheatre(iso_scene* s, int) {
  isoGround(s, grass());
  const double c = 1.5, floor = KIT_AMPHITHEATRE_FLOOR;
  isoCylinder(s, c, c, 1.3, 0, floor, stone(kitRgb(22, 20, 17)), stone(kitRgb(22, 20, 17)));
  isoCylinder(s, c, c, 0.62, floor, floor + 0.5, arena, arena);
  tiers(s, c, c, 0.62, 1.3, floor + 0.5, 29, 5, 0, 2 * PI, 28);
  isoRing(s, c, c, 1.3, 1.42, 0, 30, 32, stone(kitRgb(24, 22, 18)), stone(kitRgb(26, 24, 20)));
  for (int st = 0; st < 2; st++)
    for (int i = 0; i < 12; i++) {
      const double a = 2 * PI * (i + 0.5) / 12;
      const double u = c + 1.43 * std::cos(a), v = c + 1.43 * std::sin(a);
      isoBox(s, u - 0.05, v - 0.05, u + 0.05, v + 0.05, 2 + 14 * st, 11 + 14 * st, dark(), dark());
      s->solids.back().casts = false;
    }
  for (int i = 0; i < 4; i++) {
    const double a = PI / 4 + PI / 2 * i;
    partPennant(s, c + 1.36 * std::cos(a), c + 1.36 * std::sin(a), 30, 10, i & 1 ? pal::RED : pal::YELLOW);
  }
  isoAnchor(s, 0.85, 0.85, floor + 6);
}

// The colosseum: a great oval of three storeys of arches round tiered seats and the arena,
// raised on its vaults (the arena stands where the view draws the show).
void colosseum(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.05, 0.05, 4.95, 4.95, 0, 0.3, paving(), paving());
  const double c = 2.5, floor = KIT_COLOSSEUM_FLOOR;
  isoCylinder(s, c, c, 2.15, 0, floor, stone(kitRgb(22, 20, 17)), stone(kitRgb(22, 20, 17)));
  isoCylinder(s, c, c, 0.95, floor, floor + 0.6, arena, arena);
  isoRing(s, c, c, 0.95, 1.02, floor + 0.6, floor + 3, 32, marble(), marble());
  tiers(s, c, c, 1.02, 2.15, floor + 3, 49, 5, 0, 2 * PI, 40);
  isoRing(s, c, c, 2.15, 2.35, 0, 50, 48, stone(kitRgb(26, 24, 20)), stone(kitRgb(27, 25, 21)));
  // Arches on three storeys round the near half.
  for (int st = 0; st < 3; st++)
    for (int i = 0; i < 14; i++) {
      const double a = -0.1 * PI + 1.2 * PI * (i + 0.5) / 14;
      const double u = c + 2.36 * std::cos(a), v = c + 2.36 * std::sin(a);
      isoBox(s, u - 0.045, v - 0.045, u + 0.045, v + 0.045, 3 + 14 * st, 12 + 14 * st, dark(), dark());
      s->solids.back().casts = false;
    }
  // Pennants round the top.
  for (int i = 0; i < 8; i++) {
    const double a = 2 * PI * i / 8;
    partPennant(s, c + 2.25 * std::cos(a), c + 2.25 * std::sin(a), 50, 12, i & 1 ? pal::RED : pal::YELLOW);
  }
  isoAnchor(s, 1.35, 1.35, floor + 9);
}

// ---- The hippodrome ----

// A part of the track, 5 x 5: along u (the track runs along u, group 214) or along v (213);
// part 0 the starting end with its gates, 2 the middle with the obelisk, 4 the turning end.
void hippodromePart(iso_scene* s, int part, bool along_u) {
  isoGround(s, arena);
  auto box = [&](double a0, double b0, double a1, double b1, double z0, double z1, iso_mat m, iso_mat top) {
    if (along_u)
      isoBox(s, a0, b0, a1, b1, z0, z1, m, top);
    else
      isoBox(s, b0, a0, b1, a1, z0, z1, m, top);
  };
  auto at = [&](double a, double b, double* u, double* v) {
    *u = along_u ? a : b;
    *v = along_u ? b : a;
  };
  // The stands along the far side: tiers rising away from the track.
  for (int i = 0; i < 4; i++)
    box(0, 0.05 + 0.18 * i, 5, 0.25 + 0.18 * i, 0, 16 - 3.5 * i, seats, i & 1 ? seats : isoMat(ISO_STONE, kitRgb(27, 25, 21)));
  box(0, 0.0, 5, 0.08, 0, 19, stone(kitRgb(24, 22, 18)), stone(kitRgb(24, 22, 18)));
  // The near side: a low wall, tagged 1: the view draws it again over the horses.
  s->tag = 1;
  box(0, 4.75, 5, 4.95, 0, 6, stone(kitRgb(24, 22, 18)), stone(kitRgb(26, 24, 20)));
  if (part == 4)
    box(4.8, 0.0, 5.0, 4.95, 0, 6, stone(kitRgb(24, 22, 18)), stone(kitRgb(26, 24, 20)));
  s->tag = 0;
  // The spina down the middle.
  const double b0 = 2.55, b1 = 2.85;
  const double a0 = part == 0 ? 2.0 : 0, a1 = part == 4 ? 3.0 : 5;
  box(a0, b0, a1, b1, 0, 3, marble(), isoMat(ISO_WATER, pal::WATER));
  double u, v;
  if (part == 2) {
    at(2.5, 2.7, &u, &v);
    isoBox(s, u - 0.12, v - 0.12, u + 0.12, v + 0.12, 3, 6, marble(), marble());
    isoCone(s, u, v, 0.1, 6, 34, isoMat(ISO_STONE, kitRgb(26, 20, 14)));
    for (double a : {1.0, 4.0}) {
      at(a, 2.7, &u, &v);
      partStatue(s, u, v, 3, 1.0, metal(pal::GOLD));
    }
  } else {
    // The turning posts: three cones at the spina's end.
    at(part == 0 ? 2.05 : 2.95, 2.7, &u, &v);
    for (int i = -1; i <= 1; i++) {
      const double du = along_u ? 0 : 0.08 * i, dv = along_u ? 0.08 * i : 0;
      isoCone(s, u + du, v + dv, 0.05, 3, 12, metal(pal::BRONZE));
    }
  }
  if (part == 0) {
    // The starting gates: a row of arches across the track's end, a tower above them.
    box(0.05, 0.3, 0.35, 4.75, 0, 14, plaster(pal::CREAM), plaster(pal::CREAM));
    for (int i = 0; i < 8; i++) {
      const double b = 0.75 + 0.5 * i;
      box(0.35, b - 0.12, 0.37, b + 0.12, 0, 9, dark(), dark());
      s->solids.back().casts = false;
    }
    box(0.03, 0.28, 0.37, 4.77, 14, 16, tiles(), tiles());
    partPennant(s, along_u ? 0.2 : 1.2, along_u ? 1.2 : 0.2, 16, 12, pal::RED);
    partPennant(s, along_u ? 0.2 : 4.2, along_u ? 4.2 : 0.2, 16, 12, pal::BLUE);
  } else if (part == 4) {
    // The turning end: seats across the track's end.
    box(4.5, 0.3, 4.78, 4.75, 0, 12, seats, isoMat(ISO_STONE, kitRgb(27, 25, 21)));
  } else {
    // The emperor's box in the middle of the far stands.
    box(2.1, 0.05, 2.9, 0.7, 0, 22, marble(), marble());
    box(2.05, 0.0, 2.95, 0.75, 22, 24, plain(pal::PURPLE), plain(pal::PURPLE));
  }
}

void hippodrome214(iso_scene* s, int index) { hippodromePart(s, index, true); }
void hippodrome213(iso_scene* s, int index) { hippodromePart(s, index, false); }

// ---- Schools of the performers ----

// A walled yard of sand with its house at the back; where the crowd frames stand.
void trainingYard(iso_scene* s, uint16_t walls) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 2.9, 2.9, 0, 0.3, paving(), paving());
  partHouse(s, 0.15, 0.15, 2.85, 1.0, 0, 16, plaster(walls), 1, 8, tiles());
  partWindows(s, 0.15, 0.15, 2.85, 1.0, 0, 16, 1, 0.3, 2);
  isoBox(s, 1.0, 1.0, 2.85, 2.85, 0.3, 0.7, arena, arena);
  partFence(s, 2.88, 1.0, 2.88, 2.88, 5, plaster(walls), 0.06);
  partFence(s, 1.0, 2.88, 2.88, 2.88, 5, plaster(walls), 0.06);
  isoAnchor(s, 1.9, 1.9, 2);
}

void gladiators(iso_scene* s, int) {
  trainingYard(s, pal::OCHRE);
  partHouse(s, 0.15, 1.0, 0.9, 2.85, 0, 12, plaster(pal::OCHRE), 2, 6, tiles());
  for (int i = 0; i < 3; i++) {
    const double u = 1.4 + 0.5 * i, v = 1.3 + 0.3 * (i & 1);
    isoCylinder(s, u, v, 0.05, 0.7, 11, wood(), wood());
    isoBox(s, u - 0.12, v - 0.015, u + 0.12, v + 0.015, 7, 8, wood(), wood());
  }
  isoBox(s, 1.2, 2.55, 2.6, 2.6, 0.7, 8, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  for (int i = 0; i < 4; i++)
    isoCylinder(s, 1.4 + 0.35 * i, 2.52, 0.07, 3, 3.8, metal(pal::BRONZE), plain(i & 1 ? pal::RED : pal::BRONZE));
  partPennant(s, 2.7, 1.15, 0, 22, pal::RED);
}

void lions(iso_scene* s, int) {
  trainingYard(s, kitRgb(24, 21, 16));
  // Cages of iron bars along the side, a lion in each.
  for (int c = 0; c < 3; c++) {
    const double v0 = 1.1 + 0.58 * c, v1 = v0 + 0.5;
    isoBox(s, 0.2, v0, 0.85, v1, 0, 1, stone(), stone(kitRgb(19, 18, 16)));
    isoBall(s, 0.5, (v0 + v1) / 2, 3, 0.16, 0.08, 2.5, plain(kitRgb(26, 18, 8)));
    isoBall(s, 0.66, (v0 + v1) / 2, 4.5, 0.06, 0.06, 2.5, plain(kitRgb(20, 12, 5)));
    for (int b = 0; b < 5; b++)
      isoCylinder(s, 0.85, v0 + 0.1 * b + 0.05, 0.008, 1, 10, metal(pal::IRON), metal(pal::IRON));
    isoBox(s, 0.2, v0, 0.87, v1, 10, 11, metal(pal::IRON), wood(pal::WOOD_DARK));
  }
  isoBall(s, 2.1, 1.9, 3.2, 0.17, 0.09, 2.6, plain(kitRgb(27, 19, 9)));
  isoBall(s, 2.28, 1.9, 4.7, 0.07, 0.07, 2.7, plain(kitRgb(20, 12, 5)));
  partPennant(s, 2.7, 1.15, 0, 22, pal::YELLOW);
}

void actors(iso_scene* s, int) {
  trainingYard(s, pal::PINK);
  // A little stage with a painted backdrop, costume racks and a striped tent.
  isoBox(s, 1.2, 1.3, 2.0, 1.9, 0.7, 4, wood(kitRgb(20, 13, 7)), wood(kitRgb(23, 16, 9)));
  isoBox(s, 1.2, 1.3, 1.25, 1.9, 4, 14, isoMat(ISO_STRIPES, pal::BLUE, pal::YELLOW), plain(pal::BLUE));
  isoBall(s, 1.28, 1.5, 10, 0.02, 0.05, 2.5, plain(pal::WHITE));
  isoBall(s, 1.28, 1.7, 10, 0.02, 0.05, 2.5, plain(pal::YELLOW));
  isoCone(s, 0.55, 1.9, 0.4, 0, 16, isoMat(ISO_STRIPES, pal::RED, pal::CREAM));
  for (int i = 0; i < 3; i++)
    isoBox(s, 2.2 + 0.2 * i, 2.4, 2.3 + 0.2 * i, 2.6, 0.7, 6, isoMat(ISO_CLOTH, i == 1 ? pal::PURPLE : pal::GREEN_CLOTH),
           isoMat(ISO_CLOTH, pal::CREAM));
  partPennant(s, 2.7, 1.15, 0, 22, pal::PURPLE);
}

// A chariot: the car on two wheels, seen at its side.
void chariot(iso_scene* s, double u, double v, bool along_u) {
  const iso_mat body = wood(kitRgb(24, 12, 6)), rim = wood(pal::WOOD_DARK);
  if (along_u) {
    isoBox(s, u - 0.12, v - 0.1, u + 0.1, v + 0.1, 3, 8, body, body);
    isoBox(s, u - 0.1, v - 0.13, u + 0.04, v - 0.11, 0, 7, rim, rim);
    isoBox(s, u - 0.1, v + 0.11, u + 0.04, v + 0.13, 0, 7, rim, rim);
    isoBox(s, u + 0.1, v - 0.01, u + 0.45, v + 0.01, 4, 5, rim, rim);
  } else {
    isoBox(s, u - 0.1, v - 0.12, u + 0.1, v + 0.1, 3, 8, body, body);
    isoBox(s, u - 0.13, v - 0.1, u - 0.11, v + 0.04, 0, 7, rim, rim);
    isoBox(s, u + 0.11, v - 0.1, u + 0.13, v + 0.04, 0, 7, rim, rim);
    isoBox(s, u - 0.01, v + 0.1, u + 0.01, v + 0.45, 4, 5, rim, rim);
  }
}

void chariots(iso_scene* s, int) {
  trainingYard(s, pal::CREAM);
  partHouse(s, 0.15, 1.0, 0.9, 2.85, 0, 12, wood(kitRgb(19, 13, 7)), 2, 6, tiles());
  isoOpenings(s, 0, 0.9, 1.5, 2.3, 1, 0.5, 0, 9, dark());
  chariot(s, 1.5, 1.5, true);
  chariot(s, 2.2, 2.1, false);
  for (int i = 0; i < 3; i++)
    isoCylinder(s, 2.5, 1.2 + 0.1 * i, 0.12, 0.7 + 0.8 * i, 1.4 + 0.8 * i, wood(pal::WOOD_DARK), wood(kitRgb(20, 13, 7)));
  partPennant(s, 2.7, 1.15, 0, 22, pal::GREEN_CLOTH);
}

} // namespace

build_design buildVenueDesign(int group) {
  switch (group) {
  case 45: return amphitheatre;
  case 46: return theatre;
  case 48: return colosseum;
  case 49: return gladiators;
  case 50: return lions;
  case 51: return actors;
  case 52: return chariots;
  case 213: return hippodrome213;
  case 214: return hippodrome214;
  default: return nullptr;
  }
}
