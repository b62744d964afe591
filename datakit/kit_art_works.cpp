// kit_art_works.cpp: the buildings of work and trade: the farmhouse, the quarry, mine, clay pit
// and timber yard, the five workshops with the signs of their trades, markets, the granary, the
// warehouse with its spaces and the loads of every good, shipyards, docks and wharves by the
// side their water lies on.
#include "datakit/kit_art_build.h"

#include <algorithm>
#include <cmath>

namespace {

// ---- Yards and workshops ----

void yardGround(iso_scene* s, uint16_t c = kitRgb(21, 18, 12)) {
  isoGround(s, grass());
  isoBox(s, 0.06, 0.06, s->k - 0.06, s->k - 0.06, 0, 0.25, dirt(c), dirt(c));
  s->solids.back().casts = false;
}

// The farmhouse: a thatched cottage with a barn, a haystack, a fence and a cart wheel.
void farmhouse(iso_scene* s, int) {
  yardGround(s);
  partHouse(s, 0.2, 0.2, 1.1, 1.0, 0, 11, plaster(pal::CREAM), 1, 8, isoMat(ISO_THATCH, pal::THATCH));
  partWindows(s, 0.2, 0.2, 1.1, 1.0, 0, 11, 1, 0.3, 1);
  partHouse(s, 0.2, 1.0, 0.9, 1.8, 0, 9, wood(kitRgb(18, 11, 6)), 2, 6, isoMat(ISO_THATCH, kitShade(pal::THATCH, -2)));
  isoOpenings(s, 0, 0.9, 1.2, 1.6, 1, 0.3, 0, 7, dark());
  isoBall(s, 1.5, 1.45, 4, 0.22, 0.22, 6, isoMat(ISO_THATCH, pal::YELLOW));
  partFence(s, 1.9, 0.1, 1.9, 1.9, 3, wood(pal::WOOD_DARK), 0.02);
  partFence(s, 1.1, 1.9, 1.9, 1.9, 3, wood(pal::WOOD_DARK), 0.02);
  isoCylinder(s, 1.4, 0.35, 0.1, 0, 1, wood(), wood());
  partSack(s, 1.3, 0.7, 0, 0.9);
  partSack(s, 1.42, 0.78, 0, 0.8);
  partTree(s, 1.75, 0.3, 0.9, 0);
}

// The marble quarry: a stepped white pit, cut blocks and a crane whose wheel turns.
void quarry(iso_scene* s, int) {
  isoGround(s, isoMat(ISO_ROCK, kitRgb(22, 21, 19)));
  const iso_mat m = isoMat(ISO_ROCK, kitRgb(27, 27, 25));
  isoBox(s, 0.1, 0.1, 1.9, 0.55, 0, 12, m, m);
  isoBox(s, 0.1, 0.55, 0.55, 1.9, 0, 12, m, m);
  isoBox(s, 0.55, 0.55, 1.3, 1.0, 0, 6, m, m);
  isoBox(s, 0.55, 1.0, 1.0, 1.3, 0, 6, m, m);
  isoBox(s, 1.05, 1.05, 1.9, 1.9, -1, 0.2, isoMat(ISO_ROCK, kitRgb(23, 23, 21)), isoMat(ISO_ROCK, kitRgb(23, 23, 21)));
  for (int i = 0; i < 3; i++)
    isoBox(s, 1.25 + 0.2 * i, 1.6, 1.4 + 0.2 * i, 1.78, 0, 4, marble(), marble());
  isoBox(s, 1.6, 1.25, 1.78, 1.45, 0, 4, marble(), marble());
  isoCylinder(s, 1.3, 1.2, 0.02, 0, 22, wood(), wood());
  isoBox(s, 1.3, 1.2, 1.7, 1.22, 20, 21, wood(), wood());
  isoAnchor(s, 1.25, 1.3, 10);
}

// The iron mine: a rocky hill with a timbered adit, a heap of dark ore and a winding wheel.
void mine(iso_scene* s, int) {
  isoGround(s, dirt(kitRgb(17, 14, 11)));
  const iso_mat rock = isoMat(ISO_ROCK, kitRgb(16, 14, 13));
  isoBall(s, 0.7, 0.7, 0, 0.75, 0.75, 16, rock);
  isoBall(s, 0.35, 1.35, 0, 0.4, 0.45, 10, rock);
  isoBox(s, 1.1, 0.55, 1.25, 0.95, 0, 9, wood(kitRgb(17, 11, 6)), wood(kitRgb(17, 11, 6)));
  isoBox(s, 1.2, 0.62, 1.27, 0.88, 0, 7, dark(), dark());
  isoBall(s, 1.5, 1.5, 0, 0.22, 0.22, 5, isoMat(ISO_ROCK, kitRgb(10, 9, 10)));
  isoBox(s, 1.6, 0.3, 1.9, 0.55, 1.5, 4, wood(), plain(kitRgb(9, 8, 9)));
  isoCylinder(s, 1.65, 0.3, 0.05, 0, 2, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoCylinder(s, 1.85, 0.55, 0.05, 0, 2, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoAnchor(s, 1.35, 1.05, 12);
}

// The clay pit: a hollow of red clay with water at its bottom, a drying rack of bricks.
void clayPit(iso_scene* s, int) {
  isoGround(s, dirt(kitRgb(21, 13, 8)));
  isoCylinder(s, 0.85, 0.85, 0.6, -1, 0.4, dirt(kitRgb(19, 10, 6)), water());
  isoCylinder(s, 0.85, 0.85, 0.68, 0, 0.3, dirt(kitRgb(23, 13, 8)), dirt(kitRgb(23, 13, 8)));
  isoCylinder(s, 0.85, 0.85, 0.45, 0, 0.45, dirt(kitRgb(19, 10, 6)), water());
  for (int r = 0; r < 2; r++)
    for (int i = 0; i < 4; i++)
      isoBox(s, 1.55 + 0.08 * r, 0.3 + 0.18 * i, 1.62 + 0.08 * r, 0.42 + 0.18 * i, 0, 2 + r, plain(kitRgb(24, 12, 7)),
             plain(kitRgb(26, 14, 8)));
  isoBall(s, 0.4, 1.65, 0, 0.25, 0.25, 5, dirt(kitRgb(22, 12, 7)));
  partHouse(s, 1.35, 1.35, 1.9, 1.9, 0, 8, wood(), 4, 3, isoMat(ISO_THATCH, pal::THATCH));
  isoAnchor(s, 1.3, 1.0, 8);
}

// The timber yard: stacks of logs, a saw pit with its trestle, a shed.
void timber(iso_scene* s, int) {
  yardGround(s, kitRgb(19, 15, 9));
  partHouse(s, 0.15, 0.15, 0.9, 1.1, 0, 11, wood(kitRgb(18, 12, 6)), 5, 5, isoMat(ISO_THATCH, pal::THATCH));
  const iso_mat log = wood(kitRgb(17, 10, 5)), cut = plain(kitRgb(26, 20, 12));
  for (int row = 0; row < 3; row++)
    for (int i = 0; i < 4 - row; i++) {
      const double v = 1.35 + 0.1 * i + 0.05 * row, z = 2 + 3.5 * row;
      isoBox(s, 0.2, v - 0.045, 1.3, v + 0.045, z - 2, z + 1.5, log, cut);
    }
  isoBox(s, 1.3, 0.3, 1.8, 0.36, 5, 6.5, wood(), wood());
  isoCylinder(s, 1.35, 0.33, 0.02, 0, 5, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoCylinder(s, 1.75, 0.33, 0.02, 0, 5, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoBall(s, 1.55, 0.8, 0, 0.15, 0.15, 1.5, plain(kitRgb(27, 23, 14)));
  partTree(s, 1.8, 1.8, 1.0, 1);
  isoAnchor(s, 1.55, 0.55, 10);
}

// A workshop: a tiled house at the back, its yard with the trade's goods; the chimney's top is
// where the smoke rises.
void workshopHouse(iso_scene* s, uint16_t walls, bool chimney) {
  yardGround(s);
  partHouse(s, 0.15, 0.15, 1.05, 1.85, 0, 14, plaster(walls), 2, 8, tiles());
  partWindows(s, 0.15, 0.15, 1.05, 1.85, 0, 14, 1, 0.3, 1);
  if (chimney) {
    isoBox(s, 0.4, 0.35, 0.55, 0.5, 14, 26, isoMat(ISO_BRICK, kitRgb(20, 10, 6)), plain(pal::OPENING));
    isoAnchor(s, 0.475, 0.425, 26);
  }
}

void wine(iso_scene* s, int) {
  workshopHouse(s, pal::OCHRE, false);
  // A vine pergola and a vat; barrels in a row.
  isoColumns(s, 1.25, 0.3, 1.85, 0.3, 3, 0.02, 0, 10, wood());
  isoBox(s, 1.15, 0.15, 1.9, 0.45, 10, 12, wood(), leaves(pal::LEAF, pal::PURPLE));
  isoCylinder(s, 1.5, 1.0, 0.22, 0, 5, wood(kitRgb(18, 11, 5)), plain(kitRgb(16, 3, 14)));
  for (int i = 0; i < 4; i++)
    partBarrel(s, 1.3 + 0.15 * i, 1.65, 0, 0.06, 6);
  isoAnchor(s, 1.5, 1.0, 0);
}

void oil(iso_scene* s, int) {
  workshopHouse(s, pal::CREAM, true);
  // The olive press: a stone basin and its millstone, amphorae, an olive tree.
  isoCylinder(s, 1.5, 0.9, 0.28, 0, 4, stone(), stone(kitRgb(19, 18, 16)));
  isoCylinder(s, 1.5, 0.9, 0.05, 4, 12, wood(), wood());
  isoBox(s, 1.43, 0.75, 1.57, 1.05, 4, 9, stone(pal::STONE_DARK), stone(pal::STONE_DARK));
  for (int i = 0; i < 5; i++)
    partAmphora(s, 1.25 + 0.13 * i, 1.7, 0, 1.0, kitRgb(23, 13, 7));
  partTree(s, 1.75, 0.3, 0.9, 0, kitRgb(10, 14, 7));
}

void weapons(iso_scene* s, int) {
  workshopHouse(s, kitRgb(22, 20, 17), true);
  // The forge's hearth, an anvil, shields and spears on a rack.
  isoBox(s, 1.15, 0.5, 1.45, 0.9, 0, 4, isoMat(ISO_BRICK, kitRgb(20, 10, 6)), isoMat(ISO_GLOW, pal::FIRE));
  isoBox(s, 1.6, 0.75, 1.72, 0.82, 0, 3.5, metal(pal::IRON), metal(pal::IRON));
  for (int i = 0; i < 3; i++)
    isoCylinder(s, 1.3 + 0.18 * i, 1.72, 0.08, 2, 2.8, metal(pal::BRONZE), plain(i == 1 ? pal::RED : pal::BRONZE));
  isoBox(s, 1.2, 1.45, 1.85, 1.5, 0, 8, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  for (int i = 0; i < 5; i++)
    isoCylinder(s, 1.25 + 0.13 * i, 1.43, 0.01, 0, 13, wood(), metal(pal::IRON));
}

void furniture(iso_scene* s, int) {
  workshopHouse(s, pal::PINK, true);
  // Planks drying, a table and a chest, a bench with a chair.
  for (int i = 0; i < 4; i++)
    isoBox(s, 1.15, 0.25 + 0.08 * i, 1.85, 0.3 + 0.08 * i, 0, 1 + i * 0.8, wood(kitRgb(24, 17, 9)), wood(kitRgb(25, 18, 10)));
  isoBox(s, 1.3, 1.0, 1.7, 1.25, 4, 5, wood(kitRgb(20, 12, 6)), wood(kitRgb(22, 14, 7)));
  for (int i = 0; i < 4; i++)
    isoBox(s, i & 1 ? 1.66 : 1.32, i & 2 ? 1.21 : 1.02, (i & 1 ? 1.66 : 1.32) + 0.02, (i & 2 ? 1.21 : 1.02) + 0.02, 0, 4,
           wood(kitRgb(20, 12, 6)), wood(kitRgb(20, 12, 6)));
  isoBox(s, 1.4, 1.55, 1.7, 1.75, 0, 5, wood(kitRgb(17, 10, 5)), wood(kitRgb(21, 13, 6)));
  isoBox(s, 1.75, 1.5, 1.85, 1.6, 0, 3, wood(), wood());
  isoBox(s, 1.75, 1.5, 1.77, 1.6, 3, 7, wood(), wood());
}

void pottery(iso_scene* s, int) {
  workshopHouse(s, pal::CREAM, false);
  // The kiln, a dome of brick, with its flue; pots in rows and a wheel.
  isoDome(s, 1.45, 0.75, 0.32, 0.32, 0, 13, isoMat(ISO_BRICK, kitRgb(22, 11, 6)));
  isoBox(s, 1.72, 0.68, 1.79, 0.82, 0, 5, dark(), dark());
  isoCylinder(s, 1.45, 0.75, 0.06, 12, 16, isoMat(ISO_BRICK, kitRgb(20, 10, 6)), plain(pal::OPENING));
  isoAnchor(s, 1.45, 0.75, 16);
  for (int r = 0; r < 2; r++)
    for (int i = 0; i < 4; i++)
      partAmphora(s, 1.25 + 0.15 * i, 1.5 + 0.18 * r, 0, 0.8, r ? kitRgb(25, 14, 7) : kitRgb(22, 11, 6));
}

// ---- Markets and stores ----

// A market stall with its awning.
void stall(iso_scene* s, double u, double v, uint16_t cloth, uint16_t goods) {
  isoBox(s, u - 0.16, v - 0.12, u + 0.16, v + 0.12, 0, 3.5, wood(), plain(goods));
  isoColumns(s, u + 0.15, v - 0.11, u + 0.15, v + 0.11, 2, 0.012, 0, 9, wood(pal::WOOD_DARK));
  isoLean(s, u - 0.2, v - 0.16, u + 0.2, v + 0.16, 8, 3, 0, isoMat(ISO_STRIPES, cloth, pal::CREAM),
          isoMat(ISO_CLOTH, cloth));
}

void marketOf(iso_scene* s, bool fine) {
  isoGround(s, paving(fine ? kitRgb(26, 25, 22) : kitRgb(23, 21, 17)));
  if (fine) {
    isoBox(s, 0.1, 0.1, 1.9, 0.4, 0, 14, marble(), marble());
    isoColumns(s, 0.2, 0.5, 1.8, 0.5, 6, 0.03, 0, 14, isoMat(ISO_FLUTED, pal::MARBLE));
    isoLean(s, 0.05, 0.05, 1.95, 0.58, 14, 5, 1, tiles(), marble());
    partBasin(s, 1.0, 1.15, 0.14, 2.5, marble());
  } else {
    partHouse(s, 0.1, 0.1, 0.6, 0.7, 0, 12, plaster(pal::OCHRE), 3, 6, tiles());
  }
  stall(s, fine ? 0.45 : 1.05, fine ? 0.95 : 0.4, pal::RED, pal::YELLOW);
  stall(s, 1.55, fine ? 0.95 : 0.4, pal::BLUE, kitRgb(8, 18, 4));
  stall(s, 0.45, 1.55, pal::GREEN_CLOTH, kitRgb(24, 8, 6));
  stall(s, 1.55, 1.55, pal::YELLOW, kitRgb(20, 6, 18));
  partAmphora(s, 1.0, 1.7, 0, 0.9);
  partSack(s, 1.1, 1.8, 0, 0.8);
  partBarrel(s, 0.9, 0.9, 0, 0.05, 4);
  isoCylinder(s, fine ? 1.0 : 0.35, fine ? 0.25 : 0.4, 0.015, fine ? 19 : 17, fine ? 24 : 22, wood(pal::WOOD_DARK),
              wood(pal::WOOD_DARK));
  isoAnchor(s, fine ? 1.0 : 0.35, fine ? 0.25 : 0.4, fine ? 24 : 22);
}
void market(iso_scene* s, int) { marketOf(s, false); }
void marketFine(iso_scene* s, int) { marketOf(s, true); }

// The granary: a tall stone store on a raised floor between two low tiled wings, its flat roof
// with a parapet where the grain lies in heaps under a hoist. The upper part (tag 1) is also the
// upper piece the view draws over it; the heaps and the hoist's frames stand on its roof.
void granary(iso_scene* s, int) {
  isoGround(s, grass());
  const iso_mat w = stone(kitRgb(24, 22, 18)), roof = paving(kitRgb(25, 22, 16));
  isoBox(s, 0.1, 0.1, 2.9, 2.9, 0, 4, stone(kitRgb(20, 19, 17)), paving(kitRgb(23, 21, 17)));
  // The wings along the two near sides, their roofs sloping outward.
  partHouse(s, 2.05, 0.25, 2.8, 2.8, 4, 14, w, 4, 4, tiles());
  partHouse(s, 0.25, 2.05, 2.05, 2.8, 4, 14, w, 5, 4, tiles());
  isoOpenings(s, 0, 2.8, 1.3, 1.7, 1, 0.3, 4, 8, wood(pal::WOOD_DARK));
  isoOpenings(s, 1, 2.8, 1.3, 1.7, 1, 0.3, 4, 8, wood(pal::WOOD_DARK));
  // The store: its lower walls, then the upper part.
  isoBox(s, 0.5, 0.5, 2.0, 2.0, 4, 32, w, w);
  s->tag = 1;
  isoBox(s, 0.5, 0.5, 2.0, 2.0, 32, 46, w, roof);
  isoBox(s, 0.47, 0.47, 2.03, 2.03, 46, 47.5, stone(kitRgb(26, 24, 20)), roof);
  for (int i = 0; i < 2; i++) {
    isoBox(s, 0.47, i ? 1.96 : 0.47, 2.03, i ? 2.03 : 0.54, 47.5, 50, stone(kitRgb(26, 24, 20)), stone(kitRgb(26, 24, 20)));
    isoBox(s, i ? 1.96 : 0.47, 0.47, i ? 2.03 : 0.54, 2.03, 47.5, 50, stone(kitRgb(26, 24, 20)), stone(kitRgb(26, 24, 20)));
  }
  isoOpenings(s, 0, 2.0, 0.8, 1.7, 3, 0.08, 36, 4, dark());
  isoOpenings(s, 1, 2.0, 0.8, 1.7, 3, 0.08, 36, 4, dark());
  // The hoist's frame over the middle of the roof: the frames hang their rope from its beam.
  isoBox(s, 1.0, 1.33, 1.03, 1.37, 47.5, 57, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoBox(s, 1.37, 1.33, 1.4, 1.37, 47.5, 57, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoBox(s, 1.0, 1.33, 1.4, 1.37, 56, 57.5, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  s->tag = 0;
  partSack(s, 2.95, 0.5, 0, 1.0);
  partSack(s, 2.95, 0.65, 0, 0.9);
}

// The warehouse: a timber-framed store with a wide door; its roof (tag 1) is the piece the view
// draws over it, rising above its box.
void warehouse(iso_scene* s, int) {
  isoGround(s, paving(kitRgb(22, 20, 16)));
  isoBox(s, 0.1, 0.1, 0.9, 0.9, 0, 20, plaster(pal::OCHRE), plaster(pal::OCHRE));
  isoBox(s, 0.1, 0.1, 0.9, 0.9, 8, 9, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoOpenings(s, 0, 0.9, 0.32, 0.68, 1, 0.3, 0, 13, wood(pal::WOOD_DARK));
  isoOpenings(s, 1, 0.9, 0.35, 0.65, 1, 0.18, 11, 6, dark());
  s->tag = 1;
  isoGable(s, 0.04, 0.06, 0.96, 0.94, 20, 12, true, tiles(), plaster(pal::OCHRE));
  s->tag = 0;
  isoAnchor(s, 0.7, 0.95, 14);
}

// The ground of an empty warehouse space.
void space(iso_scene* s, int) {
  isoGround(s, paving(kitRgb(22, 20, 16)));
  isoBox(s, 0.05, 0.05, 0.95, 0.1, 0, 3, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  isoBox(s, 0.05, 0.05, 0.1, 0.95, 0, 3, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
}

// One load of good r (1..15, 16 fish) at place (u, v) of a space.
void load(iso_scene* s, int r, double u, double v) {
  switch (r) {
  case 1: // wheat: sacks
  case 2: // vegetables
    partSack(s, u - 0.06, v, 0, 1.0, r == 1 ? kitRgb(26, 23, 14) : kitRgb(22, 20, 12));
    partSack(s, u + 0.06, v + 0.04, 0, 1.0, r == 1 ? kitRgb(26, 23, 14) : kitRgb(22, 20, 12));
    if (r == 2)
      isoBall(s, u, v - 0.06, 2, 0.05, 0.05, 2, leaves(kitRgb(10, 20, 6), kitRgb(28, 14, 4)));
    break;
  case 3: // fruit: baskets
    for (int i = 0; i < 2; i++) {
      isoCylinder(s, u - 0.05 + 0.1 * i, v, 0.07, 0, 4, isoMat(ISO_THATCH, kitRgb(22, 16, 8)), plain(kitRgb(26, 8, 6)));
      isoBall(s, u - 0.05 + 0.1 * i, v, 4.5, 0.05, 0.05, 1.5, leaves(kitRgb(27, 10, 6), pal::YELLOW));
    }
    break;
  case 4: // olives: baskets of dark fruit
    for (int i = 0; i < 2; i++)
      isoCylinder(s, u - 0.05 + 0.1 * i, v, 0.07, 0, 4, isoMat(ISO_THATCH, kitRgb(22, 16, 8)), leaves(kitRgb(8, 10, 4)));
    break;
  case 5: // vines: baskets of grapes
    for (int i = 0; i < 2; i++) {
      isoCylinder(s, u - 0.05 + 0.1 * i, v, 0.07, 0, 4, isoMat(ISO_THATCH, kitRgb(22, 16, 8)), plain(pal::PURPLE));
      isoBall(s, u - 0.05 + 0.1 * i, v, 4.5, 0.05, 0.05, 1.5, leaves(kitRgb(14, 4, 14), kitRgb(8, 16, 4)));
    }
    break;
  case 6: // meat: hams on a crate
    partCrate(s, u, v, 0, 0.16, kitRgb(16, 10, 5));
    isoBall(s, u, v, 6, 0.06, 0.05, 2, plain(kitRgb(24, 9, 8)));
    break;
  case 7: // wine: barrels
    partBarrel(s, u - 0.06, v, 0, 0.055, 6);
    partBarrel(s, u + 0.06, v + 0.03, 0, 0.055, 6);
    break;
  case 8: // oil: amphorae
    for (int i = 0; i < 3; i++)
      partAmphora(s, u - 0.07 + 0.07 * i, v + 0.03 * (i & 1), 0, 1.0, kitRgb(24, 15, 7));
    break;
  case 9: // iron: dark bars
    for (int i = 0; i < 3; i++)
      isoBox(s, u - 0.1, v - 0.08 + 0.06 * i, u + 0.1, v - 0.04 + 0.06 * i, 0, 2 + (i == 1) * 2, metal(pal::IRON),
             metal(pal::IRON));
    break;
  case 10: // timber: logs
    for (int i = 0; i < 3; i++)
      isoBox(s, u - 0.12, v - 0.08 + 0.055 * i, u + 0.12, v - 0.03 + 0.055 * i, 0, 2.5 + (i == 1) * 2, wood(kitRgb(17, 10, 5)),
             plain(kitRgb(26, 20, 12)));
    break;
  case 11: // clay: a heap
    isoBall(s, u, v, 0, 0.11, 0.11, 5, dirt(kitRgb(23, 12, 7)));
    break;
  case 12: // marble: white blocks
    isoBox(s, u - 0.1, v - 0.08, u + 0.02, v + 0.06, 0, 4, marble(), marble());
    isoBox(s, u + 0.03, v - 0.04, u + 0.11, v + 0.08, 0, 3, marble(), marble());
    break;
  case 13: // weapons: a crate with shields
    partCrate(s, u, v, 0, 0.16, kitRgb(16, 10, 5));
    isoCylinder(s, u + 0.1, v, 0.06, 0, 1, metal(pal::BRONZE), plain(pal::RED));
    break;
  case 14: // furniture: a chest and a stool
    isoBox(s, u - 0.1, v - 0.06, u + 0.04, v + 0.06, 0, 4, wood(kitRgb(20, 12, 6)), wood(kitRgb(23, 15, 8)));
    isoBox(s, u + 0.06, v - 0.04, u + 0.12, v + 0.04, 0, 3, wood(kitRgb(24, 17, 9)), wood(kitRgb(24, 17, 9)));
    break;
  case 15: // pottery: pots
    for (int i = 0; i < 3; i++)
      partAmphora(s, u - 0.07 + 0.07 * i, v - 0.03 * (i & 1), 0, 0.8, kitRgb(26, 14, 7));
    break;
  default: // fish: baskets of silver fish
    for (int i = 0; i < 2; i++)
      isoCylinder(s, u - 0.05 + 0.1 * i, v, 0.07, 0, 3, isoMat(ISO_THATCH, kitRgb(22, 16, 8)),
                  metal(kitRgb(22, 24, 26)));
    break;
  }
}

// A warehouse space with n loads (1..4) of good r.
void loads(iso_scene* s, int index) {
  space(s, 0);
  const int r = index / 4 + 1, n = index % 4 + 1;
  static const double at[4][2] = {{0.3, 0.3}, {0.3, 0.7}, {0.7, 0.3}, {0.7, 0.7}};
  for (int i = 0; i < n; i++)
    load(s, r, at[i][0], at[i][1]);
}

// ---- By the water: shipyards, docks, wharves ----

// A frame of a footprint with its water along one edge: a runs along the shore, b from the
// water inland, both in tiles; side 0 the water at v = 0, 1 at u = k, 2 at v = k, 3 at u = 0.
struct shore {
  iso_scene* s;
  int side;
  double k;
  void at(double a, double b, double* u, double* v) const {
    switch (side & 3) {
    case 0: *u = a, *v = b; break;
    case 1: *u = k - b, *v = a; break;
    case 2: *u = k - a, *v = k - b; break;
    default: *u = b, *v = k - a; break;
    }
  }
  void box(double a0, double b0, double a1, double b1, double z0, double z1, iso_mat side_m, iso_mat top) const {
    double u0, v0, u1, v1;
    at(a0, b0, &u0, &v0);
    at(a1, b1, &u1, &v1);
    isoBox(s, std::min(u0, u1), std::min(v0, v1), std::max(u0, u1), std::max(v0, v1), z0, z1, side_m, top);
  }
  void box(double a0, double b0, double a1, double b1, double z0, double z1, iso_mat m) const {
    box(a0, b0, a1, b1, z0, z1, m, m);
  }
  void cylinder(double a, double b, double r, double z0, double z1, iso_mat m, iso_mat top) const {
    double u, v;
    at(a, b, &u, &v);
    isoCylinder(s, u, v, r, z0, z1, m, top);
  }
  void anchor(double a, double b, double z) const {
    double u, v;
    at(a, b, &u, &v);
    isoAnchor(s, u, v, z);
  }
  // A house whose length runs along the shore.
  void house(double a0, double b0, double a1, double b1, double z1, iso_mat walls, double rise) const {
    double u0, v0, u1, v1;
    at(a0, b0, &u0, &v0);
    at(a1, b1, &u1, &v1);
    const bool along_u = side == 0 || side == 2;
    partHouse(s, std::min(u0, u1), std::min(v0, v1), std::max(u0, u1), std::max(v0, v1), 0, z1, walls,
              along_u ? 1 : 2, rise, tiles());
    partWindows(s, std::min(u0, u1), std::min(v0, v1), std::max(u0, u1), std::max(v0, v1), 0, z1, 1, 0.3, 0);
  }
};

// The water row of the footprint and the quay's edge.
void waterside(const shore& f, double depth) {
  // The open water's own blue (kit_art_shapes.cpp), so that the footprint's water meets the sea
  // around it without a seam.
  f.box(-0.08, -0.08, f.k + 0.08, depth, -4, -1.5, isoMat(ISO_WATER, kitRgb(4, 11, 25)));
  f.s->solids.back().casts = false;
  f.s->solids.back().tag = 31;
  f.box(-0.08, depth, f.k + 0.08, f.k + 0.08, -4, 0, grass());
  f.s->solids.back().casts = false;
  f.s->solids.back().tag = 31;
  f.box(0.05, depth, f.k - 0.05, f.k - 0.1, -1.5, 0.4, stone(kitRgb(21, 19, 16)), paving(kitRgb(22, 20, 17)));
}

// Shipyards: a slipway down into the water with a hull on its stocks, timber and a shed.
void shipyard(iso_scene* s, int index) {
  const shore f{s, index, 2.0};
  waterside(f, 0.7);
  f.box(0.55, 0.0, 1.45, 1.7, -1, 0.8, stone(kitRgb(18, 17, 15)), paving(kitRgb(19, 18, 16)));
  for (int i = 0; i < 2; i++) // the ways the hull slides down on
    f.box(0.78 + 0.36 * i, 0.0, 0.86 + 0.36 * i, 1.7, 0.8, 1.2, wood(kitRgb(15, 9, 4)));
  // The hull, its bow toward the water: planked sides in steps that narrow to the stem and the
  // stern, open above (its dark hold), the stem and stern posts rising, and the last ribs still
  // bare at the stern. It stands on blocks along the slipway.
  const iso_mat hull = wood(kitRgb(27, 20, 11)), keel = wood(kitRgb(14, 8, 4)), hold = plain(kitRgb(9, 6, 3));
  static const double half[8] = {0.05, 0.11, 0.16, 0.19, 0.2, 0.19, 0.16, 0.1};
  for (int i = 0; i < 8; i++) {
    const double b0 = 0.25 + 0.16 * i, b1 = b0 + 0.16, w = half[i];
    f.box(1.0 - w * 0.6, b0, 1.0 + w * 0.6, b1, 1.2, 3.5, keel, keel);
    f.box(1.0 - w, b0, 1.0 + w, b1, 3.5, 6.5, hull, i == 0 || i == 7 ? hull : hold);
  }
  f.box(0.97, 0.18, 1.03, 0.27, 0.8, 10, wood(kitRgb(22, 15, 8)));   // the stem
  f.box(0.97, 1.51, 1.03, 1.6, 0.8, 9, wood(kitRgb(22, 15, 8)));     // the stern post
  for (int i = 0; i < 3; i++) {
    const double b = 1.12 + 0.13 * i;
    f.box(0.78, b, 0.82, b + 0.03, 3.5, 9, wood(kitRgb(23, 16, 9)));
    f.box(1.18, b, 1.22, b + 0.03, 3.5, 9, wood(kitRgb(23, 16, 9)));
  }
  for (int i = 0; i < 3; i++) // props against the sides
    f.box(0.62, 0.5 + 0.4 * i, 0.68, 0.54 + 0.4 * i, 0.8, 4.5, wood(pal::WOOD_DARK));
  f.house(1.55, 1.0, 1.95, 1.9, 12, wood(kitRgb(18, 12, 6)), 5);
  for (int i = 0; i < 3; i++)
    f.box(0.1, 1.1 + 0.08 * i, 0.5, 1.15 + 0.08 * i, 0.4, 2.5 + i * 0.8, wood(kitRgb(17, 10, 5)), plain(kitRgb(26, 20, 12)));
  f.cylinder(0.2, 1.8, 0.02, 0, 20, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
}

// The dock: a timber pier over the water, a crane, a store at the back and goods on the quay.
void dockOf(iso_scene* s, int side) {
  const shore f{s, side, 3.0};
  waterside(f, 1.0);
  f.box(0.3, 0.0, 2.7, 1.1, -3, 1.0, wood(kitRgb(17, 11, 6)), wood(kitRgb(21, 15, 8)));
  for (int i = 0; i < 6; i++)
    f.cylinder(0.35 + 0.46 * i, 0.05, 0.04, -3, 3, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  f.house(0.3, 2.0, 2.2, 2.85, 15, plaster(pal::OCHRE), 8);
  // The crane: a mast and a jib over the water, its wheel at the foot.
  f.cylinder(2.4, 0.9, 0.04, 1, 26, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  f.box(2.38, 0.2, 2.42, 0.9, 24, 25.5, wood(pal::WOOD_DARK));
  f.box(2.395, 0.22, 2.405, 0.24, 12, 24, plain(kitRgb(20, 18, 12)));
  f.anchor(2.4, 1.3, 12);
  for (int i = 0; i < 3; i++) {
    double u, v;
    f.at(0.6 + 0.3 * i, 1.45, &u, &v);
    partCrate(s, u, v, 0.4, 0.14, kitRgb(18, 12, 6));
  }
  double u, v;
  f.at(1.7, 1.5, &u, &v);
  partBarrel(s, u, v, 0.4, 0.06, 6);
  f.at(1.9, 1.55, &u, &v);
  partAmphora(s, u, v, 0.4, 1.0);
}
void dock78(iso_scene* s, int) { dockOf(s, 0); }
void dock168(iso_scene* s, int) { dockOf(s, 1); }
void dock169(iso_scene* s, int) { dockOf(s, 2); }
void dock170(iso_scene* s, int) { dockOf(s, 3); }

// The fishing wharf: a small jetty on posts, nets hung to dry, a hut with baskets.
void wharf(iso_scene* s, int index) {
  const shore f{s, index, 2.0};
  waterside(f, 0.8);
  f.box(0.5, 0.0, 1.5, 0.9, -3, 0.8, wood(kitRgb(17, 11, 6)), wood(kitRgb(21, 15, 8)));
  for (int i = 0; i < 4; i++)
    f.cylinder(0.55 + 0.3 * i, 0.05, 0.035, -3, 2.5, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  f.house(1.2, 1.25, 1.9, 1.85, 9, wood(kitRgb(19, 13, 7)), 5);
  // Nets on a frame.
  f.cylinder(0.2, 1.1, 0.015, 0.4, 9, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  f.cylinder(0.9, 1.1, 0.015, 0.4, 9, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  f.box(0.2, 1.095, 0.9, 1.105, 3, 9, isoMat(ISO_STRIPES, kitRgb(18, 16, 12), kitRgb(10, 9, 7)));
  for (int i = 0; i < 2; i++)
    f.cylinder(0.3 + 0.15 * i, 1.6, 0.07, 0.4, 3.5, isoMat(ISO_THATCH, kitRgb(22, 16, 8)), metal(kitRgb(22, 24, 26)));
}

} // namespace

build_design buildWorksDesign(int group) {
  switch (group) {
  case 22: return market;
  case 37: return farmhouse;
  case 38: return quarry;
  case 39: return mine;
  case 40: return clayPit;
  case 44: return wine;
  case 65: return timber;
  case 77: return shipyard;
  case 78: return dock78;
  case 79: return wharf;
  case 82: return warehouse;
  case 83: return space;
  case 84: return loads;
  case 99: return granary;
  case 122: return oil;
  case 123: return weapons;
  case 124: return furniture;
  case 125: return pottery;
  case 168: return dock168;
  case 169: return dock169;
  case 170: return dock170;
  case 210: return marketFine;
  default: return nullptr;
  }
}
