// kit_art_iso.h: the kit's renderer of isometric scenes, which draws the buildings: solids
// standing on a footprint of k x k tiles (boxes, roofs, prisms, cylinders, cones, domes), lit by
// a sun from the front left with the shadows they cast, their faces textured by material
// (plaster, stone, marble, roof tiles, thatch, wood, cloth, water, crops, ...).
//
// A scene's coordinates: u and v in tiles from the footprint's far corner, u growing toward the
// lower right of the screen and v toward the lower left; z in screen pixels above the ground.
// Its picture is the image box of the footprint: 60 k - 2 pixels wide, 30 k + standing high,
// the footprint's diamond on its bottom rows.
#pragma once

#include <cstdint>
#include <vector>

#include "datakit/kit_art.h"

enum iso_material_kind : uint8_t {
  ISO_PLAIN,    // the colour with a little grain
  ISO_PLASTER,  // rendered walls: grain, stains toward the ground
  ISO_STONE,    // ashlar courses and blocks
  ISO_BRICK,    // small courses of brick or mud brick
  ISO_MARBLE,   // white stone with faint courses
  ISO_TILES,    // roof tiles in rows along the eaves with their ribs
  ISO_THATCH,   // straw in streaks down the slope
  ISO_WOOD,     // planks along the face
  ISO_CLOTH,    // canvas with soft folds
  ISO_STRIPES,  // cloth in stripes of colour and accent
  ISO_WATER,    // water with ripples and glints
  ISO_GRASS,    // the climate's grass (colour ignored)
  ISO_DIRT,     // trodden earth with pebbles
  ISO_PAVING,   // flagstones
  ISO_DARK,     // openings: doors, windows, the insides
  ISO_METAL,    // bronze, gold or iron with a highlight
  ISO_LEAVES,   // clumps of foliage
  ISO_SAND,     // raked sand of arenas and tracks
  ISO_FLUTED,   // fluted columns
  ISO_CROP,     // rows of plants: accent the plants, param their height 0..4
  ISO_GLOW,     // unlit colour (fire, light)
  ISO_MOSAIC,   // a pavement of small coloured stones
  ISO_ROCK,     // rough broken stone
};

struct iso_mat {
  uint8_t kind = ISO_PLAIN;
  uint16_t colour = 0;
  uint16_t accent = 0;
  uint8_t param = 0;
};

constexpr iso_mat isoMat(uint8_t kind, uint16_t colour, uint16_t accent = 0, uint8_t param = 0) {
  return iso_mat{kind, colour, accent, param};
}

// A plane n . p <= d bounding a convex solid, with the material of its face.
struct iso_plane {
  double nu, nv, nz, d;
  iso_mat mat;
};

enum iso_shape : uint8_t {
  ISO_CONVEX,  // planes
  ISO_QUADRIC, // (u-cu)^2/ru^2 + (v-cv)^2/rv^2 + qa (z-cz)^2 + qc <= 0 between z0 and z1
};

struct iso_solid {
  uint8_t shape = ISO_CONVEX;
  uint8_t tag = 0;      // the scene's tag when it was added: parts can be drawn alone
  bool casts = true;    // casts a shadow
  std::vector<iso_plane> planes;
  double cu = 0, cv = 0, cz = 0, ru = 1, rv = 1, qa = 0, qc = -1, z0 = 0, z1 = 0;
  iso_mat side, cap;    // quadrics: the curved side and the flat top at z1
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0}; // bounds in u, v, z
};

struct iso_scene {
  int k = 1;            // footprint tiles a side
  int standing = 0;     // pixels of the box above the footprint
  int climate = 0;      // 0 temperate, 1 north, 2 south
  int seed = 0;         // varies the grain and the jitter of blocks
  uint8_t tag = 0;      // given to the solids added from now on
  std::vector<iso_solid> solids;
  // Where the building's animation frames stand (a chimney's top, a fountain's jet, a pole's
  // foot), when the design names a place.
  bool anchored = false;
  double anchor_u = 0, anchor_v = 0, anchor_z = 0;
};

// Names the place of the animation frames.
inline void isoAnchor(iso_scene* s, double u, double v, double z) {
  s->anchored = true;
  s->anchor_u = u, s->anchor_v = v, s->anchor_z = z;
}

iso_scene isoScene(int k, int standing, int climate, int seed = 0);

// ---- Solids ----
// A box between (u0, v0, z0) and (u1, v1, z1): side faces in side, the top in top.
void isoBox(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, iso_mat side, iso_mat top);
inline void isoBox(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, iso_mat m) {
  isoBox(s, u0, v0, u1, v1, z0, z1, m, m);
}
// A gabled roof over the rectangle from z0, its ridge rise pixels higher along u (along_u) or
// v, the slopes in roof and the triangular ends in ends.
void isoGable(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double rise, bool along_u,
              iso_mat roof, iso_mat ends);
// A hipped roof: four slopes up to a ridge of the given length along u or v (0: a pyramid).
void isoHip(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double rise, bool along_u,
            double ridge, iso_mat roof);
// A roof sloping one way from z0 + rise at its high edge down to z0: toward +u (dir 0), +v (1),
// -u (2) or -v (3).
void isoLean(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double rise, int dir, iso_mat roof,
             iso_mat ends);
// An upright cylinder of radius r (tiles) from z0 to z1, its top flat.
void isoCylinder(iso_scene* s, double cu, double cv, double r, double z0, double z1, iso_mat side, iso_mat top);
// An upright cone of radius r at z0 rising to a point at z0 + rise.
void isoCone(iso_scene* s, double cu, double cv, double r, double z0, double rise, iso_mat m);
// A dome: the upper half of an ellipsoid of radii ru, rv (tiles) and rz (pixels) on z0.
void isoDome(iso_scene* s, double cu, double cv, double ru, double rv, double z0, double rz, iso_mat m);
// A whole ellipsoid centred at (cu, cv, cz): crowns of trees, bushes, heaps, bodies.
void isoBall(iso_scene* s, double cu, double cv, double cz, double ru, double rv, double rz, iso_mat m);
// A sector of a ring about (cu, cv): between the radii r0 and r1 (tiles) and the angles a0 and
// a1 (radians from +u toward +v, less than half a turn apart), from z0 to z1.
void isoSector(iso_scene* s, double cu, double cv, double r0, double r1, double a0, double a1, double z0, double z1,
               iso_mat side, iso_mat top);
// A whole ring of sectors, segments of them.
void isoRing(iso_scene* s, double cu, double cv, double r0, double r1, double z0, double z1, int segments, iso_mat side,
             iso_mat top, double a0 = 0, double a1 = 6.283185307179586);
// A wedge between two heights along one axis: a ramp rising toward +u (dir 0) or +v (1).
void isoRamp(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, int dir, iso_mat m);
// The ground of the whole footprint at z = 0 (cut to the footprint's diamond when drawn).
void isoGround(iso_scene* s, iso_mat m);

// ---- Details ----
// Windows or doors on the face of a box toward +u (face 0) or +v (face 1) at u1 (v1): count
// openings of width w (tiles) and height h from z, spread between a and b along the face.
void isoOpenings(iso_scene* s, int face, double at, double a, double b, int count, double w, double z, double h,
                 iso_mat m);
// A row of columns from (u0, v0) to (u1, v1), count of them, radius r, from z0 to z1.
void isoColumns(iso_scene* s, double u0, double v0, double u1, double v1, int count, double r, double z0, double z1,
                iso_mat m);

// ---- Drawing ----
// The scene's picture in the image box of its footprint, every pixel of the footprint painted.
kit_canvas isoRender(const iso_scene& s);
// The scene's picture in each of the three climates (only the grass differs), drawn at once.
void isoRenderClimates(const iso_scene& s, kit_canvas out[3]);
// Draws the solids whose tag is in tags (a bit per tag) into c, where the image box's top left
// corner lies at (ox, oy) of c; pixels nothing covers stay as they were.
void isoRenderInto(const iso_scene& s, kit_canvas* c, int ox, int oy, uint32_t tags);
// Where a point of the scene lands in its image box.
void isoProject(const iso_scene& s, double u, double v, double z, int* x, int* y);

// The climate's grass and its shade for ground beside buildings.
uint16_t isoGrassColour(int climate);
