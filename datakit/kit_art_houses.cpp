// kit_art_houses.cpp: the twenty house levels as a climb: tents, shacks, hovels, casas, insulae
// of two to four storeys, villas round their atria and gardens, palaces of marble; the merged
// houses of the small levels as four homes on one plot; and the vacant plot.
#include "datakit/kit_art_build.h"

#include <algorithm>
#include <cmath>

namespace {

// The plot of one home: a square of side `size` tiles from (u0, v0); x and y in 0..1 across it.
struct plot {
  // The scene that the home's solids are added to. The plot only points at it, so the scene must
  // outlive the drawing calls, and several plots can share one scene, as the merged houses do.
  iso_scene* s;
  double u0, v0, size;
  // U and V give positions and so add the corner; L gives lengths and must not. On the plot whose
  // corner is (1, 0) with size 1, U(0.3) is 1.3 while L(0.05) stays 0.05, so a radius passed
  // through U would come out a whole tile too wide. Heights are handed to the drawing calls as
  // they are and do not follow `size`.
  double U(double x) const { return u0 + x * size; }
  double V(double y) const { return v0 + y * size; }
  double L(double t) const { return t * size; } // a length
};

// Picked by index in the casas and insulae: the small casa takes 0 or 3, the large casa and the
// large insulae 1 or 2, and insula() works its index out from variant and storeys. A change of
// order recolours them all.
const uint16_t wall_colours[4] = {pal::CREAM, pal::OCHRE, pal::PINK, kitRgb(29, 28, 25)};
// Sun-dried brick of the hovels, lighter than the shacks' planks.
constexpr uint16_t ADOBE = kitRgb(25, 20, 13);

// A patch of trodden ground under a poor home.
void yard(const plot& p, double x0, double y0, double x1, double y1, uint16_t c = pal::DIRT) {
  // The patch is a real solid 0.2 high, laid before the home that stands on it. The next line
  // reaches it through back(), so nothing may be added to the scene between the two.
  isoBox(p.s, p.U(x0), p.V(y0), p.U(x1), p.V(y1), 0, 0.2, dirt(c), dirt(c));
  p.s->solids.back().casts = false;
}

// The flame is a ball centred at 1.6 with a vertical radius of 1.6, so it runs from 0 to 3.2 and
// its upper part shows above the ring of stone, which ends at 1.2.
void firePit(const plot& p, double x, double y) {
  isoCylinder(p.s, p.U(x), p.V(y), p.L(0.05), 0, 1.2, stone(pal::STONE_DARK), plain(kitRgb(6, 5, 4)));
  isoBall(p.s, p.U(x), p.V(y), 1.6, p.L(0.02), p.L(0.02), 1.6, isoMat(ISO_GLOW, pal::FIRE));
}

// ---- Levels 0 and 1: tents ----

void smallTent(const plot& p, int variant) {
  // Bit 0 of the variant turns the whole tent. Even: canvas, the ridge along u and the door in the
  // end at u 0.72. Odd: hide, the ridge along v and the door in the end at v 0.72. The fire and
  // the amphora change places with it, so they stay clear of the cloth.
  yard(p, 0.12, 0.15, 0.88, 0.85);
  const uint16_t cloth = variant & 1 ? pal::HIDE : pal::CANVAS;
  const bool along_u = !(variant & 1);
  if (along_u) {
    isoGable(p.s, p.U(0.25), p.V(0.32), p.U(0.72), p.V(0.68), 0, 11, true, isoMat(ISO_CLOTH, cloth),
             isoMat(ISO_CLOTH, kitShade(cloth, -3)));
    // The door is a dark slab 0.015 thick set against the outside of the gable end. It starts
    // exactly where the tent stops, so a tent of another length needs the door moved with it.
    isoBox(p.s, p.U(0.72), p.V(0.46), p.U(0.735), p.V(0.54), 0, 6, dark(), dark());
  } else {
    isoGable(p.s, p.U(0.3), p.V(0.25), p.U(0.68), p.V(0.72), 0, 11, false, isoMat(ISO_CLOTH, cloth),
             isoMat(ISO_CLOTH, kitShade(cloth, -3)));
    isoBox(p.s, p.U(0.45), p.V(0.72), p.U(0.53), p.V(0.735), 0, 6, dark(), dark());
  }
  firePit(p, variant & 1 ? 0.78 : 0.25, variant & 1 ? 0.3 : 0.8);
  partAmphora(p.s, p.U(variant & 1 ? 0.2 : 0.82), p.V(variant & 1 ? 0.78 : 0.3), 0, 0.8);
}

// The variants are two different tents rather than one tent turned: odd is a ridge tent with an
// awning, even a round one.
void largeTent(const plot& p, int variant) {
  yard(p, 0.08, 0.1, 0.92, 0.9);
  if (variant & 1) {
    // A long tent with an awning over its door.
    isoGable(p.s, p.U(0.15), p.V(0.22), p.U(0.7), p.V(0.72), 0, 14, true, isoMat(ISO_STRIPES, pal::CANVAS, pal::HIDE),
             isoMat(ISO_CLOTH, kitShade(pal::CANVAS, -3)));
    isoBox(p.s, p.U(0.7), p.V(0.4), p.U(0.715), p.V(0.54), 0, 8, dark(), dark());
    isoLean(p.s, p.U(0.7), p.V(0.3), p.U(0.9), p.V(0.64), 7, 2, 0, isoMat(ISO_CLOTH, pal::RED),
            isoMat(ISO_CLOTH, pal::RED));
    // The awning's lower edge lies at height 7 along u 0.9, so the posts at u 0.88 end at 7 just
    // beneath it. Change the height of one and the other must follow.
    isoCylinder(p.s, p.U(0.88), p.V(0.32), p.L(0.01), 0, 7, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
    isoCylinder(p.s, p.U(0.88), p.V(0.62), p.L(0.01), 0, 7, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
    partAmphora(p.s, p.U(0.2), p.V(0.82), 0, 0.9);
    partSack(p.s, p.U(0.3), p.V(0.84), 0, 0.7);
  } else {
    // A round tent on its pole.
    isoCone(p.s, p.U(0.48), p.V(0.48), p.L(0.32), 0, 17, isoMat(ISO_STRIPES, pal::CANVAS, kitRgb(24, 17, 10)));
    // The pole starts at 15, inside the cone, and comes out near its tip at 17. Starting it at 17
    // would leave it standing on a point, with the cloth thinner than the pole just below.
    isoCylinder(p.s, p.U(0.48), p.V(0.48), p.L(0.012), 15, 20, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
    // The cone's side slopes, so this door is a deep box and not a thin slab. At v 0.58 the cloth
    // stands at about u 0.78 on the ground but only 0.66 at height 6; the box runs from 0.66 to
    // 0.8 and so shows over its full height.
    isoBox(p.s, p.U(0.66), p.V(0.56), p.U(0.8), p.V(0.6), 0, 6, dark(), dark());
    firePit(p, 0.82, 0.22);
    partAmphora(p.s, p.U(0.2), p.V(0.84), 0, 0.9);
    partAmphora(p.s, p.U(0.28), p.V(0.88), 0, 0.7, kitRgb(20, 16, 10));
  }
}

// ---- Levels 2 and 3: shacks of planks under thatch ----

void smallShack(const plot& p, int variant) {
  yard(p, 0.1, 0.12, 0.9, 0.88);
  // Roof kind and door turn together: kind 4 goes with the door in the wall at u 0.72, kind 5 with
  // the door in the wall at v 0.7. Both choices test the same bit and have to be changed as a
  // pair.
  const int lean = variant & 1 ? 5 : 4;
  partHouse(p.s, p.U(0.3), p.V(0.3), p.U(0.72), p.V(0.7), 0, 8, wood(kitRgb(17, 11, 6)), lean, 4,
            isoMat(ISO_THATCH, pal::THATCH));
  if (variant & 1)
    isoOpenings(p.s, 1, p.V(0.7), p.U(0.42), p.U(0.6), 1, p.L(0.1), 0, 6, dark());
  else
    isoOpenings(p.s, 0, p.U(0.72), p.V(0.42), p.V(0.6), 1, p.L(0.1), 0, 6, dark());
  // A pile of firewood.
  for (int i = 0; i < 3; i++)
    isoBox(p.s, p.U(0.15), p.V(0.68 + 0.06 * i), p.U(0.28), p.V(0.72 + 0.06 * i), 0, 2 + (i == 1), wood(kitRgb(15, 9, 4)),
           wood(kitRgb(20, 13, 7)));
  partBarrel(p.s, p.U(0.82), p.V(0.25), 0, p.L(0.05), 4);
}

void largeShack(const plot& p, int variant) {
  yard(p, 0.06, 0.08, 0.94, 0.92);
  const bool along_u = !(variant & 1);
  // Roof kind 1 has its ridge along u and kind 2 along v. Only the roof turns with the variant
  // here; the walls, both openings and the yard's furniture stay where they are.
  partHouse(p.s, p.U(0.2), p.V(0.22), p.U(0.76), p.V(0.74), 0, 9, wood(kitRgb(18, 12, 6)), along_u ? 1 : 2, 7,
            isoMat(ISO_THATCH, pal::THATCH));
  isoOpenings(p.s, 0, p.U(0.76), p.V(0.4), p.V(0.56), 1, p.L(0.11), 0, 7, dark());
  isoOpenings(p.s, 1, p.V(0.74), p.U(0.35), p.U(0.6), 1, p.L(0.08), 4, 3, dark());
  partFence(p.s, p.U(0.86), p.V(0.1), p.U(0.86), p.V(0.42), 3, wood(pal::WOOD_DARK), 0.025);
  partFence(p.s, p.U(0.1), p.V(0.86), p.U(0.45), p.V(0.86), 3, wood(pal::WOOD_DARK), 0.025);
  partBarrel(p.s, p.U(0.86), p.V(0.7), 0, p.L(0.05), 4);
  partSack(p.s, p.U(0.7), p.V(0.86), 0, 0.8);
}

// ---- Levels 4 and 5: hovels of mud brick ----

void smallHovel(const plot& p, int variant) {
  yard(p, 0.08, 0.1, 0.92, 0.9, kitRgb(19, 15, 9));
  // partHouse raises the walls and roof, and partWindows then sets the openings on the same walls.
  // The two calls must be given the same rectangle and the same heights, or the openings end up
  // inside the walls or off them. The casas and insulae below follow the same rule.
  partHouse(p.s, p.U(0.24), p.V(0.26), p.U(0.74), p.V(0.72), 0, 9, isoMat(ISO_BRICK, ADOBE), 3, 6,
            isoMat(ISO_THATCH, kitShade(pal::THATCH, -1)));
  partWindows(p.s, p.U(0.24), p.V(0.26), p.U(0.74), p.V(0.72), 0, 9, 1, 0.3, variant & 1 ? 2 : 1);
  partAmphora(p.s, p.U(0.84), p.V(0.3), 0, 0.9);
  partAmphora(p.s, p.U(0.86), p.V(0.4), 0, 0.8, kitRgb(24, 16, 9));
  if (variant & 1)
    partTree(p.s, p.U(0.18), p.V(0.84), p.L(0.8), 2);
}

void largeHovel(const plot& p, int variant) {
  yard(p, 0.05, 0.06, 0.95, 0.94, kitRgb(19, 15, 9));
  const bool along_v = !(variant & 1);
  // The main block ends at u 0.62, where the shed begins, so the two share that line. The shed's
  // walls are 5 high and its roof rises 2 more, to 7, which keeps it below the main walls' top at
  // 10.
  partHouse(p.s, p.U(0.14), p.V(0.18), p.U(0.62), p.V(0.78), 0, 10, isoMat(ISO_BRICK, ADOBE), along_v ? 2 : 1, 7,
            isoMat(ISO_THATCH, pal::THATCH));
  partWindows(p.s, p.U(0.14), p.V(0.18), p.U(0.62), p.V(0.78), 0, 10, 1, 0.25, 1);
  // A lean-to shed at the side.
  partHouse(p.s, p.U(0.62), p.V(0.34), p.U(0.86), p.V(0.7), 0, 5, wood(kitRgb(17, 11, 6)), 4, 2,
            isoMat(ISO_THATCH, kitShade(pal::THATCH, -2)));
  partSack(p.s, p.U(0.8), p.V(0.84), 0, 0.8);
  partBarrel(p.s, p.U(0.9), p.V(0.2), 0, p.L(0.045), 4);
}

// ---- Levels 6 and 7: casas, plastered and tiled ----

void smallCasa(const plot& p, int variant) {
  yard(p, 0.06, 0.06, 0.94, 0.94, kitRgb(21, 18, 12));
  const uint16_t walls = wall_colours[variant & 1 ? 3 : 0];
  partHouse(p.s, p.U(0.2), p.V(0.24), p.U(0.76), p.V(0.76), 0, 11, plaster(walls), variant & 1 ? 2 : 1, 7, tiles());
  partWindows(p.s, p.U(0.2), p.V(0.24), p.U(0.76), p.V(0.76), 0, 11, 1, 0.22, variant & 1 ? 2 : 1);
  // A potted shrub: the pot is 3 high and the ball of leaves, centred at 5 with a vertical radius
  // of 3, reaches down to 2. The overlap keeps the leaves from floating above the rim.
  isoCylinder(p.s, p.U(0.86), p.V(0.84), p.L(0.04), 0, 3, plain(pal::TERRACOTTA), dirt());
  isoBall(p.s, p.U(0.86), p.V(0.84), 5, p.L(0.05), p.L(0.05), 3, leaves(pal::LEAF, pal::RED));
}

// Two blocks make an L, the second one lower (10 against 12) and in darker tiles so that they read
// apart. Odd variants join them along v 0.56, even ones along u 0.56. The corner left open takes
// the bench or the tree, so a change to either block has to leave that corner free.
void largeCasa(const plot& p, int variant) {
  yard(p, 0.04, 0.04, 0.96, 0.96, kitRgb(21, 18, 12));
  const uint16_t walls = wall_colours[variant & 1 ? 1 : 2];
  if (variant & 1) {
    partHouse(p.s, p.U(0.12), p.V(0.14), p.U(0.86), p.V(0.56), 0, 12, plaster(walls), 1, 8, tiles());
    partHouse(p.s, p.U(0.12), p.V(0.56), p.U(0.5), p.V(0.88), 0, 10, plaster(walls), 2, 6, tiles(pal::TERRACOTTA_DARK));
    partWindows(p.s, p.U(0.12), p.V(0.14), p.U(0.86), p.V(0.56), 0, 12, 1, 0.2, 1);
    partWindows(p.s, p.U(0.12), p.V(0.56), p.U(0.5), p.V(0.88), 0, 10, 1, 0.2, 2);
    isoBox(p.s, p.U(0.62), p.V(0.72), p.U(0.84), p.V(0.78), 0, 2, wood(), wood());
  } else {
    partHouse(p.s, p.U(0.12), p.V(0.12), p.U(0.56), p.V(0.88), 0, 12, plaster(walls), 2, 8, tiles());
    partHouse(p.s, p.U(0.56), p.V(0.12), p.U(0.88), p.V(0.5), 0, 10, plaster(walls), 1, 6, tiles(pal::TERRACOTTA_DARK));
    partWindows(p.s, p.U(0.12), p.V(0.12), p.U(0.56), p.V(0.88), 0, 12, 1, 0.2, 2);
    partWindows(p.s, p.U(0.56), p.V(0.12), p.U(0.88), p.V(0.5), 0, 10, 1, 0.2, 1);
    partTree(p.s, p.U(0.76), p.V(0.76), p.L(0.9), 0);
  }
}

// ---- Levels 8 and 9: insulae of two and three storeys ----

void insula(const plot& p, int variant, int storeys) {
  yard(p, 0.02, 0.02, 0.98, 0.98, kitRgb(22, 20, 16));
  // Adding the storeys shifts the colours between the two levels. With two storeys the variants 0
  // and 1 take colours 2 and 3; with three they take 3 and, since 4 & 3 is 0, colour 0.
  const uint16_t walls = wall_colours[(variant + storeys) & 3];
  // The margin left round the house: the taller insula fills more of its plot. The awnings and the
  // balcony are placed from 1 - e, so they stay on the wall when the margin changes.
  const double e = storeys == 2 ? 0.12 : 0.08;
  // A storey is 7.5 high, which gives 15 or 22.5 to the eaves. The balcony at 0.55 of 22.5 lies at
  // about 12.4, well above the awning, whose top is at 7.
  const double z1 = storeys * 7.5;
  partHouse(p.s, p.U(e), p.V(e + 0.02), p.U(1 - e), p.V(1 - e), 0, z1, plaster(walls), 3, 8, tiles());
  partWindows(p.s, p.U(e), p.V(e + 0.02), p.U(1 - e), p.V(1 - e), 0, z1, storeys, 0.17, variant & 1 ? 2 : 1);
  // A shop's awning on the ground floor.
  if (variant & 1)
    isoLean(p.s, p.U(1 - e), p.V(0.2), p.U(1 - e + 0.1), p.V(0.5), 5, 2, 0, isoMat(ISO_STRIPES, pal::RED, pal::CREAM),
            isoMat(ISO_CLOTH, pal::RED));
  else
    isoLean(p.s, p.U(0.2), p.V(1 - e), p.U(0.5), p.V(1 - e + 0.1), 5, 2, 1, isoMat(ISO_STRIPES, pal::BLUE, pal::CREAM),
            isoMat(ISO_CLOTH, pal::BLUE));
  if (storeys >= 3) // a wooden balcony
    isoBox(p.s, p.U(0.35), p.V(1 - e), p.U(0.7), p.V(1 - e + 0.06), z1 * 0.55, z1 * 0.55 + 1.5, wood(), wood());
}

// Maps a level to its home for the levels designHouse sends here, 0 to 9. Level 9 has no case of
// its own: default draws the three-storey insula, and would do so for a higher level too.
void homeOfLevel(const plot& p, int level, int variant) {
  switch (level) {
  case 0: smallTent(p, variant); break;
  case 1: largeTent(p, variant); break;
  case 2: smallShack(p, variant); break;
  case 3: largeShack(p, variant); break;
  case 4: smallHovel(p, variant); break;
  case 5: largeHovel(p, variant); break;
  case 6: smallCasa(p, variant); break;
  case 7: largeCasa(p, variant); break;
  case 8: insula(p, variant, 2); break;
  default: insula(p, variant, 3); break;
  }
}

// ---- Levels 10 and 11: large and grand insulae (2 x 2) ----

void largeInsula(iso_scene* s, int variant, bool grand) {
  isoBox(s, 0.05, 0.05, 1.95, 1.95, 0, 0.3, paving(kitRgb(22, 21, 18)), paving(kitRgb(22, 21, 18)));
  s->solids.back().casts = false;
  const uint16_t walls = wall_colours[variant & 1 ? 1 : 2];
  const int storeys = grand ? 4 : 3;
  // Three storeys reach 22.5 and four reach 30. The grand form's front block is one storey lower,
  // so its flat roof lies at 22.5 and its windows are laid out for three storeys.
  const double z1 = storeys * 7.5;
  if (grand) {
    // Two blocks: a taller one behind, a lower one in front with a roof garden.
    partHouse(s, 0.15, 0.15, 1.85, 1.1, 0, z1, plaster(walls), 3, 10, tiles());
    partWindows(s, 0.15, 0.15, 1.85, 1.1, 0, z1, storeys, 0.16, 1);
    partHouse(s, 0.15, 1.1, 1.85, 1.85, 0, z1 - 7.5, plaster(kitShade(walls, -1)), 0, 0, paving(kitRgb(25, 22, 17)));
    partWindows(s, 0.15, 1.1, 1.85, 1.85, 0, z1 - 7.5, storeys - 1, 0.16, 2);
    // The height of the front block's flat roof, and the base for all that stands on it: two low
    // walls, shrubs and pergola. The shrubs are balls centred 2.5 above it with a vertical radius
    // of 3, so they sink half a unit into the roof instead of hovering.
    const double top = z1 - 7.5;
    isoBox(s, 0.2, 1.15, 1.8, 1.2, top, top + 2, plaster(walls), plaster(walls));
    isoBox(s, 0.2, 1.78, 1.8, 1.8, top, top + 2, plaster(walls), plaster(walls));
    for (int i = 0; i < 4; i++)
      isoBall(s, 0.45 + 0.36 * i, 1.5, top + 2.5, 0.09, 0.09, 3, leaves(pal::LEAF, i & 1 ? pal::RED : 0));
    // A pergola.
    isoColumns(s, 1.3, 1.3, 1.3, 1.7, 2, 0.02, top, top + 8, wood());
    isoBox(s, 1.0, 1.25, 1.35, 1.75, top + 8, top + 9, wood(), isoMat(ISO_LEAVES, pal::LEAF));
  } else {
    partHouse(s, 0.12, 0.15, 1.88, 1.85, 0, z1, plaster(walls), 3, 11, tiles());
    partWindows(s, 0.12, 0.15, 1.88, 1.85, 0, z1, storeys, 0.16, variant & 1 ? 2 : 1);
    for (int i = 0; i < 3; i++)
      isoBox(s, 0.3 + 0.5 * i, 1.85, 0.6 + 0.5 * i, 1.91, 10, 11.5, wood(), wood());
  }
  // Shops on the ground floor with their awnings.
  isoLean(s, 1.88, 0.3, 2.0, 0.9, 5, 2, 0, isoMat(ISO_STRIPES, pal::RED, pal::CREAM), isoMat(ISO_CLOTH, pal::RED));
  // Both forms end their front wall at v 1.85, so this awning fits either of them. Moving that
  // wall in one form means moving it in the other, or placing the awning separately.
  isoLean(s, 0.4, 1.85, 1.0, 1.97, 5, 2, 1, isoMat(ISO_STRIPES, pal::GREEN_CLOTH, pal::CREAM),
          isoMat(ISO_CLOTH, pal::GREEN_CLOTH));
  partAmphora(s, 1.95, 1.2, 0, 1.0);
}

// ---- Levels 12 and 13: villas round an atrium ----

// An atrium house over the square [a, b]^2: four wings whose roofs slope into the court, the
// pool in the middle, the door toward +u.
void atriumHouse(iso_scene* s, double a, double b, double wing, double height, uint16_t walls, uint16_t roof) {
  const iso_mat w = plaster(walls), r = tiles(roof);
  // The court runs from c0 to c1 on both axes, so b - a must be more than twice the wing, or the
  // court and its pool turn inside out. The small villa gives a 0.18, b 1.62 and wing 0.42, hence
  // a court from 0.60 to 1.20.
  const double c0 = a + wing, c1 = b - wing;
  // The two wings across v run the full width from a to b, and the two side wings fill only c0 to
  // c1 between them, so no corner is built twice. The roofs overhang by 0.03 on the outside but
  // stop flush at the court, and their directions 1, 3, 0 and 2 make each fall inward.
  isoBox(s, a, a, b, c0, 0, height, w, w);
  isoLean(s, a - 0.03, a - 0.03, b + 0.03, c0, height, 5, 1, r, w);
  isoBox(s, a, c1, b, b, 0, height, w, w);
  isoLean(s, a - 0.03, c1, b + 0.03, b + 0.03, height, 5, 3, r, w);
  isoBox(s, a, c0, c0, c1, 0, height, w, w);
  isoLean(s, a - 0.03, c0, c0, c1, height, 5, 0, r, w);
  isoBox(s, c1, c0, b, c1, 0, height, w, w);
  isoLean(s, c1, c0, b + 0.03, c1, height, 5, 2, r, w);
  // The court with its pool.
  isoBox(s, c0, c0, c1, c1, 0, 0.5, isoMat(ISO_MOSAIC, kitRgb(26, 24, 20), kitRgb(22, 10, 6)),
         isoMat(ISO_MOSAIC, kitRgb(26, 24, 20), kitRgb(22, 10, 6)));
  // The pool is centred on the court and takes 0.28 of its width to either side. For a court from
  // 0.60 to 1.20 that is 0.9 plus or minus 0.168. The door and its columns use the same middle, so
  // door and pool stay in line.
  const double m = (c0 + c1) / 2, pool = (c1 - c0) * 0.28;
  isoBox(s, m - pool, m - pool, m + pool, m + pool, 0.5, 1.2, marble(), water());
  // The door with two columns.
  isoOpenings(s, 0, b, m - 0.06, m + 0.06, 1, 0.1, 0, 8, wood(pal::WOOD_DARK));
  isoColumns(s, b + 0.05, m - 0.12, b + 0.05, m + 0.12, 2, 0.025, 0, height, marble());
  partWindows(s, a, a, b, b, height * 0.3, height, 1, 0.3, 0);
}

// `medium` chooses between two unrelated plans on the same 2 x 2 plot; the variant changes only
// the colour of the walls. Both plans lay their own ground, so the caller must not.
void villa(iso_scene* s, int variant, bool medium) {
  isoGround(s, grass());
  const uint16_t walls = variant & 1 ? pal::PINK : pal::CREAM;
  if (!medium) {
    atriumHouse(s, 0.18, 1.62, 0.42, 11, walls, pal::TERRACOTTA);
    partTree(s, 1.82, 0.3, 1.0, 1);
    partTree(s, 1.82, 1.75, 0.9, 2, pal::LEAF);
    partTree(s, 0.3, 1.82, 0.9, 2, pal::LEAF);
    // The paving before the door. The door's middle is at v 0.9, halfway along the court, and this
    // slab runs from 0.75 to 1.05 about it, starting at the wall at u 1.62. It does not follow
    // when the numbers given to atriumHouse change.
    isoBox(s, 1.62, 0.75, 1.95, 1.05, 0, 0.3, paving(), paving());
  } else {
    // The house behind, a garden in front of it between two wings, a second storey at the back.
    const iso_mat w = plaster(walls);
    isoBox(s, 0.12, 0.12, 1.88, 0.7, 0, 19, w, w);
    isoHip(s, 0.09, 0.09, 1.91, 0.73, 19, 8, true, 1.2, tiles());
    partWindows(s, 0.12, 0.12, 1.88, 0.7, 0, 19, 2, 0.25, 0);
    isoBox(s, 0.12, 0.7, 0.55, 1.88, 0, 11, w, w);
    isoGable(s, 0.09, 0.7, 0.58, 1.91, 11, 6, false, tiles(), w);
    partWindows(s, 0.12, 0.7, 0.55, 1.88, 0, 11, 1, 0.25, 2);
    // The peristyle: columns round the garden under a lean roof.
    isoBox(s, 0.55, 0.7, 1.88, 1.88, 0, 0.4, paving(), paving());
    isoColumns(s, 1.8, 0.85, 1.8, 1.8, 4, 0.025, 0.4, 9, marble());
    isoColumns(s, 0.7, 1.8, 1.65, 1.8, 3, 0.025, 0.4, 9, marble());
    // The two strips of roof rest at 9, where the columns end, and both rows of columns at 1.8
    // stand under them. The second strip stops at u 1.72, where the first begins, so they meet at
    // the corner without lying over each other. largeVilla joins its colonnade the same way at
    // 2.68.
    isoLean(s, 1.72, 0.7, 1.9, 1.9, 9, 3, 2, tiles(), w);
    isoLean(s, 0.55, 1.72, 1.72, 1.9, 9, 3, 3, tiles(), w);
    isoBox(s, 0.75, 0.9, 1.6, 1.6, 0.4, 1.0, isoMat(ISO_GRASS, 0), isoMat(ISO_GRASS, 0));
    partBasin(s, 1.17, 1.25, 0.14, 2.5, marble());
    partTree(s, 0.85, 1.0, 0.8, 2, pal::LEAF);
    partTree(s, 1.5, 1.5, 0.8, 2, pal::HEDGE);
    partTree(s, 1.45, 0.95, 0.9, 1);
  }
}

// ---- Levels 14 and 15: large and grand villas (3 x 3) ----

void largeVilla(iso_scene* s, int variant, bool grand) {
  isoGround(s, grass());
  const uint16_t walls = grand ? kitRgb(30, 29, 26) : (variant & 1 ? pal::PINK : pal::CREAM);
  const iso_mat w = plaster(walls);
  // The atrium house at the back.
  atriumHouse(s, 0.15, 1.75, 0.45, 12, walls, pal::TERRACOTTA);
  // The peristyle garden in front, its colonnade round a pool or fountain.
  isoBox(s, 0.15, 1.75, 2.85, 2.85, 0, 0.4, paving(), paving());
  // The second arm of an L of paving round the house. It ends at v 1.75, where the first slab
  // starts, so the two do not overlap.
  isoBox(s, 1.75, 0.15, 2.85, 1.75, 0, 0.4, paving(), paving());
  isoBox(s, 2.0, 2.0, 2.6, 2.6, 0.4, 1.0, grass(), grass());
  isoBox(s, 1.95, 0.35, 2.65, 1.6, 0.4, 1.0, grass(), grass());
  if (grand) {
    // A second storey over the back wing, a long pool and statues.
    isoBox(s, 0.15, 0.15, 1.75, 0.6, 12, 21, w, w);
    // The upper storey's roof. The box under it stands on the back wing of atriumHouse: that wing
    // runs from 0.15 to 0.15 + 0.45 = 0.6 and is 12 high, and its lean roof rises to 17, which the
    // box from 12 to 21 swallows. The numbers here repeat those of the atriumHouse call and must
    // change with them.
    isoHip(s, 0.12, 0.12, 1.78, 0.63, 21, 7, true, 1.1, tiles());
    partWindows(s, 0.15, 0.15, 1.75, 0.6, 12, 21, 1, 0.25, 0);
    isoBox(s, 2.1, 0.5, 2.5, 1.45, 0.4, 1.3, marble(), water());
    partStatue(s, 2.3, 1.7, 0.4, 1.0, metal(pal::BRONZE));
    partStatue(s, 1.55, 2.4, 0.4, 1.0, marble());
    partTree(s, 2.75, 0.3, 1.2, 1);
    partTree(s, 2.75, 1.0, 1.2, 1);
    partTree(s, 0.3, 2.7, 1.2, 1);
    partTree(s, 2.3, 2.3, 1.0, 0, pal::LEAF);
  } else {
    partBasin(s, 2.3, 2.3, 0.16, 2.5, marble());
    partTree(s, 2.3, 0.7, 0.9, 0, pal::LEAF);
    partTree(s, 2.3, 1.3, 0.8, 2, pal::HEDGE);
    partTree(s, 0.4, 2.6, 0.9, 2, pal::HEDGE);
    partTree(s, 2.7, 2.7, 1.1, 1);
  }
  // The colonnade along the garden's two outer sides.
  isoColumns(s, 2.78, 1.85, 2.78, 2.78, 4, 0.03, 0.4, 10, marble());
  isoColumns(s, 0.3, 2.78, 2.6, 2.78, 5, 0.03, 0.4, 10, marble());
  isoLean(s, 2.68, 1.75, 2.88, 2.88, 10, 3, 2, tiles(), w);
  isoLean(s, 0.15, 2.68, 2.68, 2.88, 10, 3, 3, tiles(), w);
  isoBox(s, 2.7, 0.15, 2.85, 1.75, 0, 4, w, plaster(kitShade(walls, 2)));
}

// ---- Levels 16 to 19: palaces ----

// A marble hall with a portico of columns toward +u, under a tiled roof along u.
void hall(iso_scene* s, double u0, double v0, double u1, double v1, double height, int columns, uint16_t roof,
          bool gilded) {
  const iso_mat m = marble(), r = tiles(roof);
  // The porch takes a quarter of the hall's length but at most 0.45. Halls longer than 1.8 reach
  // that limit, as the four palaces do: level 16 is 1.85 long, and a quarter would be 0.4625.
  const double porch = std::min(0.45, (u1 - u0) * 0.25);
  isoBox(s, u0 - 0.05, v0 - 0.05, u1 + 0.05, v1 + 0.05, 0, 2, stone(kitRgb(25, 24, 22)), marble());
  isoBox(s, u0, v0 + 0.05, u1 - porch, v1 - 0.05, 2, 2 + height, m, m);
  partWindows(s, u0, v0 + 0.05, u1 - porch, v1 - 0.05, 2 + height * 0.3, 2 + height, 1, 0.3, 0);
  isoColumns(s, u1 - 0.05, v0 + 0.05, u1 - 0.05, v1 - 0.05, columns, 0.035, 2, 2 + height, isoMat(ISO_FLUTED, pal::MARBLE));
  isoOpenings(s, 0, u1 - porch, (v0 + v1) / 2 - 0.1, (v0 + v1) / 2 + 0.1, 1, 0.16, 2, height * 0.7, wood(pal::WOOD_DARK));
  // The beam over walls and columns. The hall stacks up as base 0 to 2, walls and columns from 2
  // to 2 + height, beam 2 thick, then the roof; with a height of 16 the beam lies from 18 to 20.
  // The beam spans the full length to u1, so it also carries the roof over the open porch.
  isoBox(s, u0, v0, u1, v1, 2 + height, 4 + height, m, m);
  // The rise is eight times the hall's width, which keeps the same pitch on wide and narrow halls.
  // The gilded strip repeats this sum to find the ridge: for the level 19 hall, 1.75 wide and 22
  // high, the ridge is at 26 + 14 = 40 and the strip runs from 39.5 to 41.
  isoGable(s, u0, v0 - 0.03, u1 + 0.02, v1 + 0.03, 4 + height, (v1 - v0) * 8, true, r, m);
  if (gilded)
    isoBox(s, u0, (v0 + v1) / 2 - 0.02, u1 + 0.02, (v0 + v1) / 2 + 0.02, 4 + height + (v1 - v0) * 8 - 0.5,
           4 + height + (v1 - v0) * 8 + 1, metal(pal::GOLD), metal(pal::GOLD));
}

// Positions are in tiles: levels 16 and 17 stay within 3 x 3 and levels 18 and 19 within 4 x 4, so
// the scene has to be of that size.
void palace(iso_scene* s, int level) {
  isoGround(s, grass());
  const iso_mat path = isoMat(ISO_MOSAIC, kitRgb(27, 26, 23), kitRgb(22, 12, 8));
  switch (level) {
  case 16: {
    hall(s, 0.25, 0.35, 2.1, 1.9, 16, 4, pal::TERRACOTTA, false);
    isoBox(s, 2.15, 0.9, 2.95, 1.35, 0, 0.4, path, path);
    partBasin(s, 2.5, 2.3, 0.22, 3, marble());
    partTree(s, 0.4, 2.6, 1.0, 1);
    partTree(s, 0.9, 2.6, 1.0, 1);
    partTree(s, 1.5, 2.5, 1.0, 2, pal::HEDGE);
    partTree(s, 2.6, 0.4, 1.1, 0);
    partStatue(s, 2.5, 1.7, 0, 1.0, metal(pal::BRONZE));
    break;
  }
  case 17: {
    hall(s, 0.2, 0.2, 2.2, 1.6, 17, 4, pal::TERRACOTTA, false);
    // A domed wing beside the hall.
    isoBox(s, 0.25, 1.7, 1.45, 2.8, 0, 14, marble(), marble());
    partWindows(s, 0.25, 1.7, 1.45, 2.8, 3, 14, 1, 0.3, 2);
    // The drum sits at the middle of the wing (0.25 to 1.45 and 1.7 to 2.8) and on its top at 14.
    // The dome starts where the drum ends and is a little narrower, leaving a thin ledge. Level 19
    // builds its larger dome by the same rule.
    isoCylinder(s, 0.85, 2.25, 0.38, 14, 17, marble(), marble());
    isoDome(s, 0.85, 2.25, 0.36, 0.36, 17, 13, isoMat(ISO_METAL, kitRgb(20, 22, 20)));
    isoBox(s, 2.25, 0.8, 2.95, 1.2, 0, 0.4, path, path);
    partBasin(s, 2.3, 2.3, 0.25, 3, marble());
    partStatue(s, 2.3, 2.3, 0, 0.9, metal(pal::BRONZE));
    partTree(s, 2.7, 0.3, 1.1, 1);
    partTree(s, 2.7, 1.7, 1.1, 1);
    partTree(s, 1.8, 2.75, 0.9, 2, pal::HEDGE);
    break;
  }
  case 18: {
    hall(s, 0.25, 0.3, 2.8, 2.3, 22, 6, pal::TERRACOTTA, false);
    // Wings of plaster and tile on the two sides of a garden court.
    isoBox(s, 0.2, 2.45, 2.2, 3.8, 0, 14, plaster(pal::CREAM), plaster(pal::CREAM));
    isoHip(s, 0.17, 2.42, 2.23, 3.83, 14, 8, true, 0.6, tiles());
    partWindows(s, 0.2, 2.45, 2.2, 3.8, 0, 14, 2, 0.25, 2);
    isoBox(s, 2.95, 0.25, 3.85, 1.4, 0, 12, plaster(pal::CREAM), plaster(pal::CREAM));
    isoHip(s, 2.92, 0.22, 3.88, 1.43, 12, 7, false, 0.3, tiles());
    partWindows(s, 2.95, 0.25, 3.85, 1.4, 0, 12, 2, 0.25, 0);
    isoBox(s, 2.4, 1.6, 3.9, 3.9, 0, 0.4, path, path);
    partBasin(s, 3.15, 2.75, 0.3, 3, marble());
    partStatue(s, 3.15, 2.75, 1, 1.0, metal(pal::BRONZE));
    partTree(s, 2.6, 3.6, 1.1, 1);
    partTree(s, 3.6, 3.6, 1.1, 1);
    partTree(s, 3.6, 1.8, 1.0, 2, pal::HEDGE);
    partTree(s, 2.55, 2.0, 1.0, 2, pal::HEDGE);
    break;
  }
  default: {
    // The luxury palace: a gilded hall, a great dome, a long pool in a colonnaded court.
    hall(s, 0.25, 0.25, 2.6, 2.0, 22, 6, pal::TERRACOTTA, true);
    isoBox(s, 0.3, 2.2, 1.8, 3.7, 0, 16, marble(), marble());
    partWindows(s, 0.3, 2.2, 1.8, 3.7, 3, 16, 1, 0.3, 2);
    isoCylinder(s, 1.05, 2.95, 0.5, 16, 20, marble(), marble());
    isoDome(s, 1.05, 2.95, 0.48, 0.48, 20, 17, metal(pal::GOLD));
    isoBox(s, 2.0, 2.2, 3.9, 3.9, 0, 0.4, path, path);
    isoBox(s, 2.5, 2.45, 3.5, 3.5, 0.4, 1.4, marble(), water());
    isoColumns(s, 3.8, 2.3, 3.8, 3.8, 5, 0.03, 0.4, 12, isoMat(ISO_FLUTED, pal::MARBLE));
    isoColumns(s, 2.1, 3.8, 3.6, 3.8, 4, 0.03, 0.4, 12, isoMat(ISO_FLUTED, pal::MARBLE));
    // The beams start at 12, where the columns end, and are centred on the rows at 3.8. They cross
    // at the corner, which does no harm as both are the same marble at the same height.
    isoBox(s, 2.0, 3.75, 3.9, 3.85, 12, 14, marble(), marble());
    isoBox(s, 3.75, 2.2, 3.85, 3.9, 12, 14, marble(), marble());
    isoBox(s, 2.8, 0.3, 3.8, 1.9, 0, 0.4, grass(), grass());
    partTree(s, 3.0, 0.5, 1.2, 1);
    partTree(s, 3.5, 0.5, 1.2, 1);
    partTree(s, 3.25, 1.2, 1.1, 0, pal::LEAF);
    partStatue(s, 3.0, 2.0, 0.4, 1.1, metal(pal::GOLD));
    partStatue(s, 2.2, 3.3, 0.4, 1.1, marble());
    break;
  }
  }
}

// ---- Groups 26 to 36 ----

// The two levels of each group: even levels at offsets 0 and 1, odd at 2 and 3 (groups 26 to 32),
// or one each (33 to 35); merged houses of levels 0 to 9 at 4 and 5.
void designHouse(iso_scene* s, int group, int index) {
  if (group <= 30) {
    // Group 28, for example, holds levels 4 and 5: indices 0, 1 and 4 give level 4, and 2, 3 and 5
    // give level 5. Below 4 the low bit of the index is the variant.
    const int level = 2 * (group - 26) + (index == 2 || index == 3 || index == 5 ? 1 : 0);
    if (index < 4) {
      isoGround(s, grass());
      homeOfLevel({s, 0, 0, 1}, level, index & 1);
    } else {
      // Four homes of the level on one 2 x 2 plot.
      isoGround(s, grass());
      // q counts the quarters, its low bit being the tile along u and its high bit the tile along
      // v. The variants come out as 0, 1, 1, 0, so neighbours differ and homes on a diagonal
      // match.
      for (int q = 0; q < 4; q++)
        homeOfLevel({s, (double)(q & 1), (double)(q >> 1), 1}, level, (q + (q >> 1)) & 1 ? 1 : 0);
    }
    return;
  }
  // Group 31 gets its grass here because largeInsula lays none; the villas and palaces lay their
  // own. An unlisted group leaves the scene as it was.
  switch (group) {
  case 31: isoGround(s, grass()); largeInsula(s, index & 1, index >= 2); break;
  case 32: villa(s, index & 1, index >= 2); break;
  case 33: largeVilla(s, 0, index == 1); break;
  case 34: palace(s, 16 + index); break;
  case 35: palace(s, 18 + index); break;
  default: break;
  }
}

// A build_design takes the scene and an index but no group, so each group needs a function of its
// own that fills the number in. A new group needs a line below, a case in buildHouseDesign and its
// drawing in designHouse.
#define HOUSE_GROUP(g) \
  void house##g(iso_scene* s, int index) { designHouse(s, g, index); }
HOUSE_GROUP(26)
HOUSE_GROUP(27)
HOUSE_GROUP(28)
HOUSE_GROUP(29)
HOUSE_GROUP(30)
HOUSE_GROUP(31)
HOUSE_GROUP(32)
HOUSE_GROUP(33)
HOUSE_GROUP(34)
HOUSE_GROUP(35)
#undef HOUSE_GROUP

// The vacant plot: stakes and a cord round cleared ground, a board on a post.
void vacantPlot(iso_scene* s, int) {
  isoGround(s, grass());
  isoBox(s, 0.1, 0.1, 0.9, 0.9, 0, 0.2, dirt(kitRgb(21, 17, 11)), dirt(kitRgb(21, 17, 11)));
  s->solids.back().casts = false;
  const double c[4][2] = {{0.14, 0.14}, {0.86, 0.14}, {0.86, 0.86}, {0.14, 0.86}};
  for (int i = 0; i < 4; i++) {
    isoBox(s, c[i][0] - 0.015, c[i][1] - 0.015, c[i][0] + 0.015, c[i][1] + 0.015, 0, 5, wood(), wood());
    // The next stake round; the modulo leads the last one back to the first, closing the cord.
    const double* n = c[(i + 1) % 4];
    // The cord is a box along one side, and going round the plot half the sides run backwards, so
    // min and max put its corners in order. From (0.86, 0.86) to (0.14, 0.86) it spans u 0.136 to
    // 0.864 and v 0.856 to 0.864.
    const double a = std::min(c[i][0], n[0]) - 0.004, b = std::max(c[i][0], n[0]) + 0.004;
    const double d = std::min(c[i][1], n[1]) - 0.004, e = std::max(c[i][1], n[1]) + 0.004;
    isoBox(s, a, d, b, e, 3.6, 4.1, plain(kitRgb(27, 25, 19)), plain(kitRgb(27, 25, 19)));
  }
  isoBox(s, 0.74, 0.5, 0.76, 0.52, 0, 9, wood(), wood());
  isoBox(s, 0.755, 0.4, 0.77, 0.62, 5, 9, wood(kitRgb(24, 18, 10)), wood(kitRgb(24, 18, 10)));
}

} // namespace

// Finds the drawing function for groups 26 to 36. Any other group gives nullptr, which a caller
// has to test before calling the result.
build_design buildHouseDesign(int group) {
  switch (group) {
  case 26: return house26;
  case 27: return house27;
  case 28: return house28;
  case 29: return house29;
  case 30: return house30;
  case 31: return house31;
  case 32: return house32;
  case 33: return house33;
  case 34: return house34;
  case 35: return house35;
  case 36: return vacantPlot;
  default: return nullptr;
  }
}
