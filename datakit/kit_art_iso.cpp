// kit_art_iso.cpp: the isometric scene renderer of the kit's buildings: solids as planes and
// quadrics, a ray per pixel against the solids whose screen bounds hold it, the nearest hit lit
// by a sun with shadows found through a grid of the solids' shadows on the ground, materials by
// kind and an ordered dither into 5-5-5 colours.
#include "datakit/kit_art_iso.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A tile's side and a pixel of height in one measure, for normals and the sun.
constexpr double TILE_LENGTH = 42.43;
// With these two lengths VIEWER comes to 30 along the ground against 17.3 in height, a view from
// 30 degrees above the horizon. Changing one alone would skew the normals and the sun against the
// drawn picture.
constexpr double HEIGHT_LENGTH = 1.1547;
constexpr double INF = std::numeric_limits<double>::infinity();

// Holds both scene coordinates (x and y in tiles, z in pixels of height) and the true measure. The
// type does not tell them apart, so a caller must convert before taking a dot product with SUN or
// VIEWER.
struct vec3 {
  double x, y, z;
};
vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3 operator*(vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector comes back as straight up instead of dividing by zero; the gradient at a cone's
// apex is such a case.
vec3 unit(vec3 a) {
  const double l = std::sqrt(dot(a, a));
  return l > 0 ? a * (1.0 / l) : vec3{0, 0, 1};
}

// Toward the sun, in the true measure: from the left and a little behind, fairly high, so that
// faces toward the lower left are lit, faces toward the lower right lie in the shade and
// shadows fall to the right.
const vec3 SUN = unit({-0.42, 0.58, 0.86});
// The sun's direction in scene coordinates (tiles, tiles, pixels).
vec3 sunInScene() { return unit({SUN.x / TILE_LENGTH, SUN.y / TILE_LENGTH, SUN.z / HEIGHT_LENGTH}); }
// Toward the viewer, true measure.
const vec3 VIEWER = unit({0.5 * TILE_LENGTH, 0.5 * TILE_LENGTH, 15 * HEIGHT_LENGTH});

struct rgb3 {
  double r, g, b;
};
// Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4; bit 15 is ignored. Each channel
// becomes 0 to 1, so 31 maps to exactly 1.0.
rgb3 rgbOf(uint16_t c) { return {(c >> 10 & 31) / 31.0, (c >> 5 & 31) / 31.0, (c & 31) / 31.0}; }
rgb3 scale(rgb3 c, double s) { return {c.r * s, c.g * s, c.b * s}; }
rgb3 mix(rgb3 a, rgb3 b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double hash01(int a, int b, int c) { return kitNoise(a, b, c) / 255.0; }
// Measured from the floor, so the result stays in 0 to 1 for negative input too: frac(-0.25) is
// 0.75. Patterns therefore run on across zero without mirroring.
double frac(double x) { return x - std::floor(x); }

// ---- Intersections ----

struct ray {
  vec3 o, d;
};

// The entry and exit of a ray through a solid, with the face it enters by; false when it misses
// in t > tmin.
struct hit_span {
  double t_in, t_out;
  int face;
};

// Cuts the ray down to the span it spends between the low and high bound of each axis in turn; an
// empty span is a miss. The small tolerances lean toward a hit, because this is a cheap filter
// ahead of solidHit and must not drop a ray that touches the solid.
bool boundsHit(const iso_solid& s, const ray& r, double tmin) {
  double t0 = tmin, t1 = INF;
  const double o[3] = {r.o.x, r.o.y, r.o.z}, d[3] = {r.d.x, r.d.y, r.d.z};
  for (int i = 0; i < 3; i++) {
    // A ray parallel to this pair of bounds cannot be divided by d; it either lies between them
    // along its whole length or misses.
    if (std::fabs(d[i]) < 1e-12) {
      if (o[i] < s.lo[i] - 1e-9 || o[i] > s.hi[i] + 1e-9)
        return false;
      continue;
    }
    double a = (s.lo[i] - o[i]) / d[i], b = (s.hi[i] - o[i]) / d[i];
    if (a > b)
      std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1 + 1e-9)
      return false;
  }
  return true;
}

// A point is inside when nu * x + nv * y + nz * z <= d holds for every plane. The ray enters at
// the last plane it crosses inward and leaves at the first it crosses outward, so the planes may
// come in any order and their normals need no unit length.
bool convexHit(const iso_solid& s, const ray& r, double tmin, hit_span* h) {
  double t_in = -INF, t_out = INF;
  int face = -1;
  for (size_t i = 0; i < s.planes.size(); i++) {
    const iso_plane& p = s.planes[i];
    const double nd = p.nu * r.d.x + p.nv * r.d.y + p.nz * r.d.z;
    const double no = p.nu * r.o.x + p.nv * r.o.y + p.nz * r.o.z;
    // Parallel to the plane: outside it the whole ray misses, inside it the plane sets no limit.
    if (std::fabs(nd) < 1e-12) {
      if (no > p.d)
        return false;
      continue;
    }
    const double t = (p.d - no) / nd;
    // A negative nd means the ray runs against the outward normal and so enters here. For a box
    // with u from 0 to 1 and a ray from u = 3 with d.x = -0.5, the plane u <= 1 gives an entry at
    // t = 4 and the plane u >= 0 an exit at t = 6.
    if (nd < 0) {
      if (t > t_in) {
        t_in = t;
        face = (int)i;
      }
    } else if (t < t_out) {
      t_out = t;
    }
  }
  // t_in may lie before tmin when the ray starts inside the solid; that still counts as a hit so
  // long as the exit is ahead. If no plane was crossed inward, face stays -1.
  if (t_in > t_out || t_out <= tmin)
    return false;
  *h = {t_in, t_out, face};
  return true;
}

// Faces of a quadric: 0 its side, 1 the top at z1, 2 the bottom at z0.
bool quadricHit(const iso_solid& s, const ray& r, double tmin, hit_span* h) {
  // The inside is (du / ru)^2 + (dv / rv)^2 + qa * dz^2 + qc <= 0, measured from the centre (cu,
  // cv, cz). Putting the ray into it gives a * t^2 + b * t + c <= 0, solved below, so neither
  // radius may be zero.
  const double iu = 1.0 / (s.ru * s.ru), iv = 1.0 / (s.rv * s.rv);
  const double ou = r.o.x - s.cu, ov = r.o.y - s.cv, oz = r.o.z - s.cz;
  const double a = r.d.x * r.d.x * iu + r.d.y * r.d.y * iv + s.qa * r.d.z * r.d.z;
  const double b = 2 * (ou * r.d.x * iu + ov * r.d.y * iv + s.qa * oz * r.d.z);
  const double c = ou * ou * iu + ov * ov * iv + s.qa * oz * oz + s.qc;
  // The t where the ray is inside the surface, as up to two spans.
  double spans[2][2];
  int n = 0;
  // With no square term the condition is linear or constant: the ray is inside on one side of -c /
  // b, or along its whole length, or nowhere.
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) < 1e-12) {
      if (c > 0)
        return false;
      spans[n][0] = -INF, spans[n][1] = INF, n++;
    } else if (b > 0) {
      spans[n][0] = -INF, spans[n][1] = -c / b, n++;
    } else {
      spans[n][0] = -c / b, spans[n][1] = INF, n++;
    }
  } else {
    const double disc = b * b - 4 * a * c;
    // Without roots the sign of a decides: positive means outside all along, negative means inside
    // all along.
    if (disc < 0) {
      if (a > 0)
        return false;
      spans[n][0] = -INF, spans[n][1] = INF, n++;
    } else {
      const double q = std::sqrt(disc);
      double t1 = (-b - q) / (2 * a), t2 = (-b + q) / (2 * a);
      // Dividing by a negative a puts the roots in the wrong order.
      if (t1 > t2)
        std::swap(t1, t2);
      // A positive a is inside between the roots. A negative a, as a steep ray through a cone
      // gives, is inside before the first root and after the second, hence two spans.
      if (a > 0) {
        spans[n][0] = t1, spans[n][1] = t2, n++;
      } else {
        spans[n][0] = -INF, spans[n][1] = t1, n++;
        spans[n][0] = t2, spans[n][1] = INF, n++;
      }
    }
  }
  // Between the two heights.
  double zl = -INF, zh = INF;
  int z_face_in = 0;
  if (std::fabs(r.d.z) < 1e-12) {
    if (r.o.z < s.z0 || r.o.z > s.z1)
      return false;
  } else {
    const double ta = (s.z0 - r.o.z) / r.d.z, tb = (s.z1 - r.o.z) / r.d.z;
    zl = std::min(ta, tb);
    zh = std::max(ta, tb);
    z_face_in = r.d.z < 0 ? 1 : 2; // going down, it enters through the top
  }
  // The spans are in order of t, so the first that overlaps the heights and ends ahead of tmin is
  // the nearer one. For a cone the cut by height also discards the mirrored half above the apex.
  for (int i = 0; i < n; i++) {
    const double t_in = std::max(spans[i][0], zl), t_out = std::min(spans[i][1], zh);
    if (t_in > t_out || t_out <= tmin)
      continue;
    *h = {t_in, t_out, zl >= spans[i][0] ? z_face_in : 0};
    return true;
  }
  return false;
}

// On a miss *h is left unset, so read it after a true result alone. The shadow test ignores the
// face, while drawSolids must check it for -1.
bool solidHit(const iso_solid& s, const ray& r, double tmin, hit_span* h) {
  return s.shape == ISO_CONVEX ? convexHit(s, r, tmin, h) : quadricHit(s, r, tmin, h);
}

// The outward normal (scene coordinates) and the material at a point of a face.
vec3 normalAt(const iso_solid& s, int face, vec3 p, iso_mat* m) {
  if (s.shape == ISO_CONVEX) {
    // The face -1 of a ray that entered by no plane is clamped to the first plane to keep the
    // index valid.
    const iso_plane& pl = s.planes[(size_t)std::max(face, 0)];
    *m = pl.mat;
    return {pl.nu, pl.nv, pl.nz};
  }
  if (face == 1) {
    *m = s.cap;
    return {0, 0, 1};
  }
  if (face == 2) {
    *m = s.cap;
    return {0, 0, -1};
  }
  *m = s.side;
  // The gradient of the quadric's equation, which points outward. It is not of unit length;
  // trueNormal and inShadow normalise it themselves.
  return {2 * (p.x - s.cu) / (s.ru * s.ru), 2 * (p.y - s.cv) / (s.rv * s.rv), 2 * s.qa * (p.z - s.cz)};
}

// A normal is a gradient, a change per tile or per pixel of height, so dividing by the length of
// that unit gives the change per true length. Without this a roof slope would be lit as if a tile
// were as short as a pixel.
vec3 trueNormal(vec3 n) { return unit({n.x / TILE_LENGTH, n.y / TILE_LENGTH, n.z / HEIGHT_LENGTH}); }

// ---- Materials ----

// The terrain's grass (kit_art_terrain.cpp), so that a building's ground meets the tiles around it.
uint16_t grassOf(int climate) { return kitGrassColour(climate); }

// What materialColour needs to know about one visible pixel. Patterns fixed to the building use p
// and s, while fine grain uses px and py, which count from the image box and so do not change with
// where the box lies on the canvas.
struct surface {
  vec3 p;        // the point, scene coordinates
  vec3 n;        // its normal, true measure
  double s;      // along the face (tiles)
  int px, py;    // the pixel, for grain
  int seed;
  int climate;
  bool upright;  // a wall rather than a top or a slope
  bool round;    // the side of a quadric
};

// The colour of the material at the point, before the light.
rgb3 materialColour(const iso_mat& m, const surface& f) {
  const rgb3 base = rgbOf(m.colour), accent = rgbOf(m.accent);
  // Centred on zero, so that grain roughens a material without shifting its average brightness;
  // the seed moves the pattern sideways.
  const double grain = hash01(f.px + 7 * f.seed, f.py, 11) - 0.5;
  const double z = f.p.z;
  switch (m.kind) {
  case ISO_PLASTER: {
    double v = 1.0 + 0.05 * grain;
    // Darkens the foot of a wall, from 0.9 at the ground to 0.999 at z = 3, so that the effect
    // fades out without a visible step.
    if (f.upright && z < 3)
      v *= 0.9 + 0.033 * z;
    const double patch = hash01((int)std::floor(f.s * 9) + f.seed, (int)std::floor(z / 5), 23);
    if (patch > 0.85)
      v *= 0.95;
    return scale(base, v);
  }
  case ISO_STONE:
  case ISO_MARBLE:
  case ISO_BRICK: {
    // course_h is a course's height in pixels and block_l the number of blocks to a tile of
    // length. A brick wall at z = 5 and s = 0.4 gives cv = 2.5 and cu = 6.4: row 2, block 6, clear
    // of both joints.
    const double course_h = m.kind == ISO_BRICK ? 2.0 : m.kind == ISO_STONE ? 3.0 : 5.0;
    const double block_l = m.kind == ISO_BRICK ? 16.0 : m.kind == ISO_STONE ? 9.0 : 5.0;
    double cu, cv;
    if (f.upright) {
      cu = f.s * block_l;
      cv = z / course_h;
    } else {
      // Tops have no height to count courses by, so they are laid out over the ground plan at half
      // the density.
      cu = f.p.x * block_l * 0.5;
      cv = f.p.y * block_l * 0.5;
    }
    const int row = (int)std::floor(cv);
    // Odd rows shift by half a block, which breaks the upright joints. The & 1 also holds for
    // negative rows.
    const double along = cu + (row & 1) * 0.5;
    const int block = (int)std::floor(along);
    const bool joint = frac(cv) < (m.kind == ISO_MARBLE ? 0.12 : 0.3) || frac(along) < (m.kind == ISO_MARBLE ? 0.04 : 0.1);
    const double jitter = hash01(block + 31 * f.seed, row, 5) - 0.5;
    double v = (m.kind == ISO_MARBLE ? 1.0 + 0.05 * jitter : 1.0 + 0.14 * jitter) + 0.03 * grain;
    if (joint)
      v *= m.kind == ISO_MARBLE ? 0.93 : 0.8;
    return scale(base, v);
  }
  case ISO_TILES: {
    // Rows follow the height and not the distance along the slope, so each is 2.2 pixels of height
    // on any pitch. The lowest third of a row is darkened as the edge of the tiles above.
    const double rows = z / 2.2;
    double v = 1.0 + 0.05 * grain;
    if (frac(rows) < 0.34)
      v *= 0.78;
    const double rib = frac(f.s * 11 + (((int)std::floor(rows)) & 1) * 0.5);
    if (rib < 0.3)
      v *= 1.1;
    else if (rib > 0.85)
      v *= 0.9;
    v *= 1.0 + 0.08 * (hash01((int)std::floor(f.s * 11), (int)std::floor(rows), 9 + f.seed) - 0.5);
    return scale(base, v);
  }
  case ISO_THATCH: {
    const double streak = hash01((int)std::floor(f.s * 45) + f.seed, (int)std::floor(z / 2), 13) - 0.5;
    double v = 1.0 + 0.22 * streak + 0.05 * grain;
    if (frac(z / 4.5) < 0.2)
      v *= 0.88;
    return scale(base, v);
  }
  case ISO_WOOD: {
    // Planks on walls run upright, 14 to a tile of length; on floors and slopes they are laid
    // across v, 12 to a tile.
    const double plank = f.upright ? f.s * 14 : f.p.y * 12;
    double v = 1.0 + 0.08 * (hash01((int)std::floor(plank) + f.seed, 3, 17) - 0.5) + 0.06 * grain;
    if (frac(plank) < 0.14)
      v *= 0.75;
    return scale(base, v);
  }
  case ISO_CLOTH:
    return scale(base, 0.95 + 0.06 * std::sin(f.s * 38) + 0.03 * grain);
  case ISO_STRIPES:
    return scale(frac(f.s * 5.5) < 0.5 ? base : accent, 0.96 + 0.05 * std::sin(f.s * 38) + 0.03 * grain);
  case ISO_WATER: {
    // The two waves add up to between -2 and 2, so the brightness stays within 0.80 and 1.04
    // before the glints, which are two pixels wide.
    const double w = std::sin(f.p.x * 23 + f.p.y * 9) + std::sin(f.p.y * 19 - f.p.x * 7);
    rgb3 c = scale(base, 0.92 + 0.06 * w);
    if (hash01(f.px / 2, f.py, 41 + f.seed) > 0.93)
      c = mix(c, {0.95, 0.98, 1.0}, 0.55);
    return c;
  }
  case ISO_GRASS: {
    // The colour comes from the climate and m.colour is not used. This is the one material that
    // reads f.climate, and drawSolids relies on that when it shades a pixel once for all climates.
    rgb3 c = scale(rgbOf(grassOf(f.climate)), 0.88 + 0.24 * (grain + 0.5) * (grain + 0.5));
    if (hash01(f.px, f.py, 43 + f.seed) > 0.96)
      c = scale(c, 1.18);
    return c;
  }
  case ISO_DIRT:
  case ISO_SAND: {
    double v = 1.0 + (m.kind == ISO_SAND ? 0.06 : 0.16) * grain;
    if (m.kind == ISO_DIRT && hash01(f.px, f.py, 47 + f.seed) > 0.95)
      v *= 1.2;
    if (m.kind == ISO_SAND && frac((f.p.x + f.p.y) * 7) < 0.15)
      v *= 0.95;
    return scale(base, v);
  }
  case ISO_PAVING: {
    // Slabs are a fifth of a tile, and each odd column along u is shifted by half a slab along v.
    const double a = f.p.x * 5, b = f.p.y * 5 + (((int)std::floor(f.p.x * 5)) & 1) * 0.5;
    double v = 1.0 + 0.1 * (hash01((int)std::floor(a) + f.seed, (int)std::floor(b), 19) - 0.5) + 0.04 * grain;
    if (frac(a) < 0.1 || frac(b) < 0.1)
      v *= 0.82;
    return scale(base, v);
  }
  case ISO_MOSAIC: {
    const int a = (int)std::floor(f.p.x * 14), b = (int)std::floor(f.p.y * 14);
    const double h = hash01(a + f.seed, b, 29);
    // One hash both picks the stone and sets its brightness: above 0.7 it takes the accent at 1.02
    // or more, below it the base at 0.9 to about 1.0.
    return h > 0.7 ? scale(accent, 0.95 + 0.1 * h) : scale(base, 0.9 + 0.15 * h);
  }
  case ISO_DARK:
    // A colour of 0 stands for a near-black default instead of pure black.
    return m.colour ? scale(base, 1.0 + 0.04 * grain) : rgb3{0.09, 0.07, 0.06};
  case ISO_LEAVES: {
    const double clump = hash01(f.px / 2 + f.seed, f.py / 2, 53);
    rgb3 c = scale(base, 0.8 + 0.35 * clump + 0.05 * grain);
    // An accent of 0 switches the specks off, so black specks cannot be asked for.
    if (m.accent && hash01(f.px, f.py, 59 + f.seed) > 0.94)
      c = accent; // blossom or fruit
    return c;
  }
  case ISO_FLUTED: {
    const double a = std::atan2(f.p.y, f.p.x);
    (void)a;
    // On a round side s is an arc length, so the number of flutes grows with the radius: a column
    // of radius 0.1 is 0.63 tiles around and gets about 19.
    return scale(base, frac(f.s * 30) < 0.3 ? 0.86 : 1.0);
  }
  case ISO_ROCK: {
    // Height is mixed into the second index so that blotches also change down a steep face, where
    // u and v hardly vary.
    const double blotch = hash01((int)std::floor(f.p.x * 8) + f.seed, (int)std::floor(f.p.y * 8 + z / 4), 61);
    return scale(base, 0.8 + 0.3 * blotch + 0.08 * grain);
  }
  case ISO_CROP:
  case ISO_METAL:
  case ISO_GLOW:
  case ISO_PLAIN:
  default:
    // These kinds have no pattern of their own. Metal and glow get their look from the light in
    // drawSolids: a highlight for the one, no shading for the other.
    return scale(base, 1.0 + 0.03 * grain);
  }
}

// ---- The shadow grid: each solid listed in the cells its shadow on the ground can cover ----

struct shadow_grid {
  double u0 = 0, v0 = 0, cell = 0.125;
  int w = 0, h = 0;
  // Row by row, w cells to a row. The entries are indexes into the scene's solids, so a grid is
  // valid only while that list stays as it was.
  std::vector<std::vector<int>> cells;
  vec3 sun;
  void groundOf(vec3 p, double* u, double* v) const {
    // Slides the point along the sun's direction down to z = 0. All points on one line toward the
    // sun land on the same spot, so whatever blocks that line has a shadow covering the spot, and
    // one cell's list is enough to search.
    const double t = p.z / sun.z;
    *u = p.x - t * sun.x;
    *v = p.y - t * sun.y;
  }
  const std::vector<int>* at(vec3 p) const {
    double u, v;
    groundOf(p, &u, &v);
    const int i = (int)std::floor((u - u0) / cell), j = (int)std::floor((v - v0) / cell);
    // Outside the grid there is no shadow; an empty scene has w = h = 0 and always ends here.
    if (i < 0 || j < 0 || i >= w || j >= h)
      return nullptr;
    return &cells[(size_t)j * w + i];
  }
};

// Works in two passes: the first finds the ground extent of each solid's shadow and of the whole,
// the second enters the solids into the cells. The projection is linear, so the eight corners of a
// solid's bounds give the extremes of its shadow.
shadow_grid shadowGrid(const iso_scene& s) {
  shadow_grid g;
  g.sun = sunInScene();
  double ulo = INF, uhi = -INF, vlo = INF, vhi = -INF;
  std::vector<double> boxes;
  for (const iso_solid& b : s.solids) {
    double bu0 = INF, bu1 = -INF, bv0 = INF, bv1 = -INF;
    for (int c = 0; c < 8; c++) {
      const vec3 p{c & 1 ? b.hi[0] : b.lo[0], c & 2 ? b.hi[1] : b.lo[1], c & 4 ? b.hi[2] : b.lo[2]};
      double u, v;
      g.groundOf(p, &u, &v);
      bu0 = std::min(bu0, u), bu1 = std::max(bu1, u), bv0 = std::min(bv0, v), bv1 = std::max(bv1, v);
    }
    // Four numbers for each solid, also for those that cast nothing, so that the second pass can
    // find them at 4 * i.
    boxes.insert(boxes.end(), {bu0, bu1, bv0, bv1});
    ulo = std::min(ulo, bu0), uhi = std::max(uhi, bu1), vlo = std::min(vlo, bv0), vhi = std::max(vhi, bv1);
  }
  if (s.solids.empty())
    return g;
  g.u0 = ulo;
  g.v0 = vlo;
  // The extra cell takes a point lying exactly on the far edge: an extent of 1.0 is 8 cells, but
  // its end falls into index 8 and needs a ninth.
  g.w = std::max(1, (int)std::ceil((uhi - ulo) / g.cell) + 1);
  g.h = std::max(1, (int)std::ceil((vhi - vlo) / g.cell) + 1);
  g.cells.assign((size_t)g.w * g.h, {});
  for (size_t i = 0; i < s.solids.size(); i++) {
    if (!s.solids[i].casts)
      continue;
    const double* b = &boxes[4 * i];
    const int i0 = (int)std::floor((b[0] - g.u0) / g.cell), i1 = (int)std::floor((b[1] - g.u0) / g.cell);
    const int j0 = (int)std::floor((b[2] - g.v0) / g.cell), j1 = (int)std::floor((b[3] - g.v0) / g.cell);
    for (int j = std::max(0, j0); j <= std::min(g.h - 1, j1); j++)
      for (int x = std::max(0, i0); x <= std::min(g.w - 1, i1); x++)
        g.cells[(size_t)j * g.w + x].push_back((int)i);
  }
  return g;
}

bool inShadow(const iso_scene& s, const shadow_grid& g, vec3 p, vec3 n_scene) {
  const std::vector<int>* list = g.at(p);
  if (!list)
    return false;
  const vec3 nn = unit(n_scene);
  // Starts slightly off the surface, by 0.01 tiles and 0.3 pixels along the normal, or the face
  // would shade itself through rounding.
  const ray r{p + vec3{nn.x * 0.01, nn.y * 0.01, nn.z * 0.3}, g.sun};
  for (int i : *list) {
    const iso_solid& b = s.solids[(size_t)i];
    hit_span h;
    // Any blocker will do, so the first hit ends the search and its distance and face are ignored.
    if (boundsHit(b, r, 1e-4) && solidHit(b, r, 1e-4, &h))
      return true;
  }
  return false;
}

// ---- Geometry of the image box ----

struct projection {
  double cx, sx, top; // x of the far corner, pixels per tile across, y of the far corner
};

// The constants make the footprint fill the image's width: for k = 2, cx is 59 and sx 29.5, so the
// corner u = 0, v = 2 falls at x = 0 and u = 2, v = 0 at x = 118. The space of standing above the
// far corner is for what rises over the ground.
projection projectionOf(const iso_scene& s) { return {30.0 * s.k - 1, (30.0 * s.k - 1) / s.k, (double)s.standing}; }

void boundsOf(iso_solid* b) {
  if (b->shape == ISO_QUADRIC) {
    // The widest the side reaches between its heights.
    double reach = 1;
    // The squared reach is a quadratic in z, so its maximum lies at an end of the range or at cz,
    // provided cz is within it. A cone has cz at its apex, where the reach is 0, and gets its 1
    // from z0.
    for (double z : {b->z0, b->z1, b->cz}) {
      if (z < b->z0 || z > b->z1)
        continue;
      const double dz = z - b->cz;
      reach = std::max(reach, -(b->qa * dz * dz + b->qc));
    }
    reach = std::sqrt(std::max(reach, 0.0));
    b->lo[0] = b->cu - b->ru * reach, b->hi[0] = b->cu + b->ru * reach;
    b->lo[1] = b->cv - b->rv * reach, b->hi[1] = b->cv + b->rv * reach;
    b->lo[2] = b->z0, b->hi[2] = b->z1;
  }
}

// Takes the bounds from the caller and does not derive them from the planes. They must enclose the
// solid, since the drawing and the shadows look for it only inside them; bounds that are too small
// cut it off.
void addConvex(iso_scene* s, std::vector<iso_plane> planes, double u0, double v0, double u1, double v1, double z0,
               double z1) {
  iso_solid b;
  b.shape = ISO_CONVEX;
  b.tag = s->tag;
  b.planes = std::move(planes);
  b.lo[0] = std::min(u0, u1), b.hi[0] = std::max(u0, u1);
  b.lo[1] = std::min(v0, v1), b.hi[1] = std::max(v0, v1);
  b.lo[2] = std::min(z0, z1), b.hi[2] = std::max(z0, z1);
  s->solids.push_back(std::move(b));
}

// The six planes of a box.
std::vector<iso_plane> boxPlanes(double u0, double v0, double u1, double v1, double z0, double z1, iso_mat side,
                                 iso_mat top) {
  // Lower limits are written as negated planes, -u <= -u0, so u0 <= u1 and the like must hold or
  // no point satisfies them all. The top must stay third, because isoLean removes it by position.
  return {
      {1, 0, 0, u1, side}, {0, 1, 0, v1, side}, {0, 0, 1, z1, top},
      {-1, 0, 0, -u0, side}, {0, -1, 0, -v0, side}, {0, 0, -1, -z0, side},
  };
}

// The plane through three points, facing away from the inside point q.
iso_plane planeThrough(vec3 a, vec3 b, vec3 c, vec3 q, iso_mat m) {
  const vec3 e1{b.x - a.x, b.y - a.y, b.z - a.z}, e2{c.x - a.x, c.y - a.y, c.z - a.z};
  vec3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
  double d = dot(n, a);
  // The order of the three points does not matter: a normal that has q on its outer side is turned
  // round. q must therefore lie strictly inside the solid, not on the plane.
  if (dot(n, q) > d) {
    n = n * -1.0;
    d = -d;
  }
  return {n.x, n.y, n.z, d, m};
}

// Draws the solids into c, or with per_climate into the three canvases of the climates (the
// same box as c), each with its climate's grass.
void drawSolids(const iso_scene& s, kit_canvas* c, int ox, int oy, uint32_t tags, std::vector<uint8_t>* ground_mask,
                kit_canvas* per_climate = nullptr) {
  // In two stages: the first finds the nearest solid and face for each pixel, the second shades
  // each pixel once, however many solids overlap there. Buffers start fresh on each call, so a
  // later call paints over an earlier one without regard to depth.
  const projection pr = projectionOf(s);
  // Built from all solids whatever the tags, so a part left out of the drawing still casts its
  // shadow on the parts that are drawn.
  const shadow_grid grid = shadowGrid(s);
  const size_t n = (size_t)c->w * c->h;
  std::vector<double> depth(n, INF);
  std::vector<int> who(n, -1), face(n, -1);
  // The value of u + v at which the rays start, 4 beyond the footprint's near corner at 2 * k, so
  // that solids reaching past the footprint are still ahead of the ray.
  const double b_max = 2.0 * s.k + 4;
  for (size_t i = 0; i < s.solids.size(); i++) {
    const iso_solid& b = s.solids[i];
    if (!(tags & (1u << b.tag)))
      continue;
    // Its screen bounds.
    double x0 = INF, x1 = -INF, y0 = INF, y1 = -INF;
    for (int k = 0; k < 8; k++) {
      const double u = k & 1 ? b.hi[0] : b.lo[0], v = k & 2 ? b.hi[1] : b.lo[1], z = k & 4 ? b.hi[2] : b.lo[2];
      const double x = pr.cx + pr.sx * (u - v), y = pr.top + 15 * (u + v) - z;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // One pixel of slack on each side guards against rounding; clamping to the canvas lets a scene
    // hang over its edge.
    const int px0 = std::max(0, (int)std::floor(x0) + ox - 1), px1 = std::min(c->w - 1, (int)std::ceil(x1) + ox + 1);
    const int py0 = std::max(0, (int)std::floor(y0) + oy - 1), py1 = std::min(c->h - 1, (int)std::ceil(y1) + oy + 1);
    for (int py = py0; py <= py1; py++)
      for (int px = px0; px <= px1; px++) {
        const double X = px - ox + 0.5, Y = py - oy + 0.5;
        const double a = (X - pr.cx) / pr.sx;
        // Each point of this ray projects to the same X and Y. A step of t lowers u + v by t and z
        // by 15 * t, which cancel in y, and u - v stays at a. A smaller t is thus nearer to the
        // viewer.
        const ray r{{(a + b_max) / 2, (b_max - a) / 2, 15 * b_max + pr.top - Y}, {-0.5, -0.5, -15}};
        hit_span h;
        if (!solidHit(b, r, 0, &h) || h.face < 0)
          continue;
        const size_t at = (size_t)py * c->w + px;
        // The margin lets the solid added first keep a pixel when two faces coincide, instead of
        // leaving the choice to rounding noise.
        if (h.t_in < depth[at] - 1e-7) {
          depth[at] = h.t_in;
          who[at] = (int)i;
          face[at] = h.face;
        }
      }
  }
  // Bayer thresholds for the dither into five bits a channel.
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int py = 0; py < c->h; py++)
    for (int px = 0; px < c->w; px++) {
      const size_t at = (size_t)py * c->w + px;
      if (who[at] < 0)
        continue;
      const iso_solid& b = s.solids[(size_t)who[at]];
      const double X = px - ox + 0.5, Y = py - oy + 0.5;
      // Undoes the projection: bb is u + v at the hit and a is u - v, so a = 0 and bb = 1 give u =
      // v = 0.5.
      const double a = (X - pr.cx) / pr.sx, bb = b_max - depth[at];
      const vec3 p{(a + bb) / 2, (bb - a) / 2, 15 * bb + pr.top - Y};
      iso_mat m;
      const vec3 ns = normalAt(b, face[at], p, &m);
      const vec3 nt = trueNormal(ns);
      surface f;
      f.p = p;
      f.n = nt;
      f.px = px - ox;
      f.py = py - oy;
      // The seed depends on the solid's place in the list, so like parts differ in grain, and
      // inserting a solid changes the look of those after it.
      f.seed = s.seed + (int)who[at] * 3;
      f.climate = s.climate;
      // Upright means within about 20 degrees of vertical, as 0.35 is the cosine of roughly 70
      // degrees.
      f.upright = std::fabs(nt.z) < 0.35;
      f.round = b.shape == ISO_QUADRIC && face[at] == 0;
      // On a round side s is the angle times the larger radius, with its seam toward -u. On flat
      // faces it is the coordinate that runs along the face: v where the normal points mostly
      // along u, otherwise u.
      if (f.round)
        f.s = std::atan2(p.y - b.cv, p.x - b.cu) * std::max(b.ru, b.rv);
      else if (!f.upright)
        f.s = std::fabs(ns.x) > std::fabs(ns.y) ? p.y : p.x;
      else
        f.s = std::fabs(ns.x) > std::fabs(ns.y) ? p.y : p.x;
      // The light at the point, the same in every climate.
      double lit = 1;
      double shine = 0;
      if (m.kind != ISO_GLOW) {
        double light = std::max(0.0, dot(nt, SUN));
        // Faces turned from the sun are dark already, so the costly search is made for the others
        // alone.
        if (light > 0 && inShadow(s, grid, p, ns))
          light = 0;
        double ambient = 0.56 + 0.08 * std::max(0.0, nt.z);
        if (f.upright && p.z < 4)
          ambient *= 0.9 + 0.025 * p.z;
        // A flat top has an ambient of 0.64 and a light of about 0.77, so it comes to 1.02 in the
        // sun, close to the material's own colour, and 0.64 in shadow.
        lit = ambient + 0.5 * light;
        if (m.kind == ISO_METAL || m.kind == ISO_WATER || m.kind == ISO_MARBLE) {
          // The highlight peaks where the normal lies halfway between sun and viewer. The higher
          // exponent gives water and marble a smaller spot than metal, and a fifth of it remains
          // in shadow.
          const vec3 half = unit(SUN + VIEWER);
          const double specular = std::pow(std::max(0.0, dot(nt, half)), m.kind == ISO_METAL ? 12 : 40);
          shine = std::min(1.0, specular * (m.kind == ISO_METAL ? 0.6 : 0.25) * (light > 0 ? 1 : 0.2));
        }
      }
      const double th = (bayer[py & 3][px & 3] + 0.5) / 16.0 - 0.5;
      // th stays within 0.47 of zero, and the factor 0.9 keeps the shift under half a step, so a
      // channel exactly on a level stays flat. A value of 10.3 becomes 11 on 4 of each 16 pixels
      // and 10 on the rest.
      auto q = [th](double x) { return std::clamp((int)std::floor(x * 31 + 0.5 + th * 0.9), 0, 31); };
      auto shade = [&](int climate) {
        f.climate = climate;
        rgb3 col = scale(materialColour(m, f), lit);
        if (shine > 0)
          col = mix(col, {1, 0.97, 0.9}, shine);
        uint16_t v = (uint16_t)((q(col.r) << 10) | (q(col.g) << 5) | q(col.b));
        // GFX_KEY marks an unpainted pixel, as finish reads it, so a colour that happens to equal
        // it is moved by the lowest bit of blue.
        return v == GFX_KEY ? (uint16_t)(v ^ 1) : v;
      };
      // In this mode c supplies the size alone and its pixels stay as they were.
      if (per_climate) {
        // Only the grass differs by climate.
        const uint16_t v = shade(0);
        for (int cl = 0; cl < 3; cl++)
          per_climate[cl].px[at] = cl == 0 || m.kind != ISO_GRASS ? v : shade(cl);
      } else {
        c->px[at] = shade(s.climate);
      }
      // Marks pixels where the ground itself is what is seen; a wall in front of it leaves 0. The
      // vector must already hold as many entries as the canvas has pixels.
      if (ground_mask)
        (*ground_mask)[at] = b.tag == 31 ? 1 : 0;
    }
}

} // namespace

// ============================================================================
// Scenes
// ============================================================================

iso_scene isoScene(int k, int standing, int climate, int seed) {
  // The builders below append solids to the scene and stamp them with its current tag, so a caller
  // sets the tag before building a part that is to be drawn separately.
  iso_scene s;
  s.k = k;
  s.standing = standing;
  s.climate = climate;
  s.seed = seed;
  return s;
}

uint16_t isoGrassColour(int climate) { return grassOf(climate); }

void isoBox(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, iso_mat side, iso_mat top) {
  addConvex(s, boxPlanes(u0, v0, u1, v1, z0, z1, side, top), u0, v0, u1, v1, z0, z1);
}

void isoGable(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double rise, bool along_u,
              iso_mat roof, iso_mat ends) {
  const double z1 = z0 + rise;
  // A quarter of the way up on the centre line is well below the ridge, so q is inside the roof
  // for any positive rise.
  const vec3 q{(u0 + u1) / 2, (v0 + v1) / 2, z0 + rise / 4};
  std::vector<iso_plane> p;
  if (along_u) {
    const double vm = (v0 + v1) / 2;
    // Each slope is fixed by its eave and one ridge point, since the ridge runs parallel to the
    // eave. With v from 0 to 1, z0 = 10 and a rise of 6, the ridge is at v = 0.5 and z = 16.
    p.push_back(planeThrough({u0, v0, z0}, {u1, v0, z0}, {u0, vm, z1}, q, roof));
    p.push_back(planeThrough({u0, v1, z0}, {u1, v1, z0}, {u0, vm, z1}, q, roof));
    p.push_back({1, 0, 0, u1, ends});
    p.push_back({-1, 0, 0, -u0, ends});
  } else {
    const double um = (u0 + u1) / 2;
    p.push_back(planeThrough({u0, v0, z0}, {u0, v1, z0}, {um, v0, z1}, q, roof));
    p.push_back(planeThrough({u1, v0, z0}, {u1, v1, z0}, {um, v0, z1}, q, roof));
    p.push_back({0, 1, 0, v1, ends});
    p.push_back({0, -1, 0, -v0, ends});
  }
  p.push_back({0, 0, -1, -z0, ends});
  addConvex(s, std::move(p), u0, v0, u1, v1, z0, z1);
}

// The ridge is centred and ridge is its length: on a roof from u = 0 to 2 a ridge of 1 runs from
// 0.5 to 1.5. A length of 0 makes a pyramid, and the full length makes the two end slopes
// vertical.
void isoHip(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double rise, bool along_u,
            double ridge, iso_mat roof) {
  const double z1 = z0 + rise, um = (u0 + u1) / 2, vm = (v0 + v1) / 2;
  const vec3 q{um, vm, z0 + rise / 4};
  // The ridge's two ends.
  vec3 r0{um, vm, z1}, r1{um, vm, z1};
  if (along_u) {
    r0.x = um - ridge / 2;
    r1.x = um + ridge / 2;
  } else {
    r0.y = vm - ridge / 2;
    r1.y = vm + ridge / 2;
  }
  std::vector<iso_plane> p;
  if (along_u) {
    // Both long slopes contain the whole ridge, so r0 serves for either; the two end slopes need
    // the ridge end on their own side.
    p.push_back(planeThrough({u0, v0, z0}, {u1, v0, z0}, r0, q, roof));
    p.push_back(planeThrough({u0, v1, z0}, {u1, v1, z0}, r0, q, roof));
    p.push_back(planeThrough({u0, v0, z0}, {u0, v1, z0}, r0, q, roof));
    p.push_back(planeThrough({u1, v0, z0}, {u1, v1, z0}, r1, q, roof));
  } else {
    p.push_back(planeThrough({u0, v0, z0}, {u0, v1, z0}, r0, q, roof));
    p.push_back(planeThrough({u1, v0, z0}, {u1, v1, z0}, r0, q, roof));
    p.push_back(planeThrough({u0, v0, z0}, {u1, v0, z0}, r0, q, roof));
    p.push_back(planeThrough({u0, v1, z0}, {u1, v1, z0}, r1, q, roof));
  }
  p.push_back({0, 0, -1, -z0, roof});
  addConvex(s, std::move(p), u0, v0, u1, v1, z0, z1);
}

void isoLean(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double rise, int dir, iso_mat roof,
             iso_mat ends) {
  const double z1 = z0 + rise;
  const vec3 q{(u0 + u1) / 2, (v0 + v1) / 2, z0 + rise / 4};
  std::vector<iso_plane> p = boxPlanes(u0, v0, u1, v1, z0, z1, ends, roof);
  p.erase(p.begin() + 2); // the slope replaces the flat top
  vec3 a, b, c;
  // The slope is high along the edge a to b and falls to the opposite side: toward u1 for 0, v1
  // for 1, u0 for 2 and v0 for 3. One low corner fixes the plane, as the low edge is parallel to
  // the high one.
  switch (dir & 3) {
  case 0: a = {u0, v0, z1}, b = {u0, v1, z1}, c = {u1, v0, z0}; break;
  case 1: a = {u0, v0, z1}, b = {u1, v0, z1}, c = {u0, v1, z0}; break;
  case 2: a = {u1, v0, z1}, b = {u1, v1, z1}, c = {u0, v0, z0}; break;
  default: a = {u0, v1, z1}, b = {u1, v1, z1}, c = {u0, v0, z0}; break;
  }
  p.push_back(planeThrough(a, b, c, q, roof));
  addConvex(s, std::move(p), u0, v0, u1, v1, z0, z1);
}

void isoRamp(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, int dir, iso_mat m) {
  // Here dir names the way up, 0 toward u1 and any other value toward v1, so it maps to the leans
  // whose high edge is on that side.
  isoLean(s, u0, v0, u1, v1, z0, z1 - z0, dir == 0 ? 2 : 3, m, m);
}

void isoSector(iso_scene* s, double cu, double cv, double r0, double r1, double a0, double a1, double z0, double z1,
               iso_mat side, iso_mat top) {
  // Angles are in radians with a1 above a0, and the span must stay under half a turn: the solid is
  // an intersection of planes, and cos(half) has to be positive.
  const double am = (a0 + a1) / 2, cm = std::cos(am), sm = std::sin(am);
  const double half = (a1 - a0) / 2;
  std::vector<iso_plane> p;
  // Outward at the middle angle: the outer edge's chord reaches r1 at the sector's corners.
  p.push_back({cm, sm, 0, cm * cu + sm * cv + r1 * std::cos(half), side});
  if (r0 > 0)
    p.push_back({-cm, -sm, 0, -(cm * cu + sm * cv + r0), side});
  // The two radial faces. Neighbouring sectors share such a plane exactly, so a ring closes
  // without gaps.
  p.push_back({std::sin(a0), -std::cos(a0), 0, std::sin(a0) * cu - std::cos(a0) * cv, side});
  p.push_back({-std::sin(a1), std::cos(a1), 0, -std::sin(a1) * cu + std::cos(a1) * cv, side});
  p.push_back({0, 0, 1, z1, top});
  p.push_back({0, 0, -1, -z0, side});
  // Its bounds: the four corners, where the sides meet the outer chord and the inner line.
  const double ri = r0 > 0 ? r0 / std::cos(half) : 0;
  double ulo = INF, uhi = -INF, vlo = INF, vhi = -INF;
  for (double a : {a0, a1})
    for (double r : {ri, r1}) {
      const double u = cu + r * std::cos(a), v = cv + r * std::sin(a);
      ulo = std::min(ulo, u), uhi = std::max(uhi, u), vlo = std::min(vlo, v), vhi = std::max(vhi, v);
    }
  addConvex(s, std::move(p), ulo, vlo, uhi, vhi, z0, z1);
}

void isoRing(iso_scene* s, double cu, double cv, double r0, double r1, double z0, double z1, int segments, iso_mat side,
             iso_mat top, double a0, double a1) {
  // The curve is made of straight chords, so more segments look rounder and cost more solids. A
  // full turn needs at least three to keep each span under half a turn; zero segments add nothing.
  for (int i = 0; i < segments; i++)
    isoSector(s, cu, cv, r0, r1, a0 + (a1 - a0) * i / segments, a0 + (a1 - a0) * (i + 1) / segments, z0, z1, side, top);
}

static void addQuadric(iso_scene* s, double cu, double cv, double cz, double ru, double rv, double qa, double qc,
                       double z0, double z1, iso_mat side, iso_mat cap) {
  iso_solid b;
  b.shape = ISO_QUADRIC;
  b.tag = s->tag;
  b.cu = cu, b.cv = cv, b.cz = cz, b.ru = ru, b.rv = rv, b.qa = qa, b.qc = qc, b.z0 = z0, b.z1 = z1;
  b.side = side;
  b.cap = cap;
  // Must come after the fields are set, as the bounds are worked out from the radii, the heights
  // and the curve.
  boundsOf(&b);
  s->solids.push_back(std::move(b));
}

// With qa = 0 the height drops out and the radius is the same all the way up, so the 0 passed for
// cz has no effect. The top material also covers the underside.
void isoCylinder(iso_scene* s, double cu, double cv, double r, double z0, double z1, iso_mat side, iso_mat top) {
  addQuadric(s, cu, cv, 0, r, r, 0, -1, z0, z1, side, top);
}

// The centre is put at the apex, with qc = 0, so the radius shrinks evenly to nothing there; rise
// must not be zero.
void isoCone(iso_scene* s, double cu, double cv, double r, double z0, double rise, iso_mat m) {
  // (d / r)^2 <= ((z0 + rise - z) / rise)^2, between z0 and the point.
  addQuadric(s, cu, cv, z0 + rise, r, r, -1.0 / (rise * rise), 0, z0, z0 + rise, m, m);
}

// The upper half of an ellipsoid: its centre is at z0, where it is widest, and the lower height
// limit cuts the rest away. rz must not be zero.
void isoDome(iso_scene* s, double cu, double cv, double ru, double rv, double z0, double rz, iso_mat m) {
  addQuadric(s, cu, cv, z0, ru, rv, 1.0 / (rz * rz), -1, z0, z0 + rz, m, m);
}

void isoBall(iso_scene* s, double cu, double cv, double cz, double ru, double rv, double rz, iso_mat m) {
  addQuadric(s, cu, cv, cz, ru, rv, 1.0 / (rz * rz), -1, cz - rz, cz + rz, m, m);
}

void isoGround(iso_scene* s, iso_mat m) {
  // The tag is borrowed for the ground and put back at the end, so that parts built afterwards
  // keep the caller's tag.
  const uint8_t tag = s->tag;
  s->tag = 31;
  // Reaches a little past the footprint so that its edge pixels are covered; finish then clears
  // the ground outside.
  isoBox(s, -0.08, -0.08, s->k + 0.08, s->k + 0.08, -2, 0, m, m);
  s->solids.back().casts = false;
  s->tag = tag;
}

void isoOpenings(iso_scene* s, int face, double at, double a, double b, int count, double w, double z, double h,
                 iso_mat m) {
  if (count <= 0)
    return;
  // The openings sit in the middle of equal parts: from 0 to 2 with a count of 4 they are centred
  // on 0.25, 0.75, 1.25 and 1.75.
  const double step = (b - a) / count;
  for (int i = 0; i < count; i++) {
    const double mid = a + step * (i + 0.5);
    if (face == 0)
      isoBox(s, at - 0.01, mid - w / 2, at + 0.02, mid + w / 2, z, z + h, m, m);
    else
      isoBox(s, mid - w / 2, at - 0.01, mid + w / 2, at + 0.02, z, z + h, m, m);
    // The panels stand 0.02 proud of the wall so as to win the depth test against it, and casting
    // is off so that this does not draw a rim of shadow around them.
    s->solids.back().casts = false;
  }
}

void isoColumns(iso_scene* s, double u0, double v0, double u1, double v1, int count, double r, double z0, double z1,
                iso_mat m) {
  for (int i = 0; i < count; i++) {
    // The first and last columns stand exactly on the two end points, and a single one goes in the
    // middle, which also avoids dividing by zero.
    const double t = count > 1 ? (double)i / (count - 1) : 0.5;
    isoCylinder(s, u0 + (u1 - u0) * t, v0 + (v1 - v0) * t, r, z0, z1, m, m);
  }
}

// ============================================================================
// Drawing
// ============================================================================

void isoProject(const iso_scene& s, double u, double v, double z, int* x, int* y) {
  // Uses the same formula as drawSolids, in coordinates of the image box; a caller drawing at an
  // offset adds ox and oy itself.
  const projection pr = projectionOf(s);
  *x = (int)std::floor(pr.cx + pr.sx * (u - v));
  *y = (int)std::floor(pr.top + 15 * (u + v) - z);
}

void isoRenderInto(const iso_scene& s, kit_canvas* c, int ox, int oy, uint32_t tags) {
  // There is no finishing here: pixels that no solid covers keep what the canvas held, and ground
  // outside the footprint is not trimmed.
  drawSolids(s, c, ox, oy, tags, nullptr);
}

namespace {

// The footprint's pixels of the image box of s, and the finish of a drawn canvas: the ground
// stops at the footprint's edge and every pixel of the footprint is painted (its tiles are
// stored opaque), taking the colour of a painted neighbour where the edge missed.
std::vector<uint8_t> footprintMask(const iso_scene& s, int w, int h) {
  std::vector<uint8_t> inside((size_t)w * h, 0);
  for (int x = 0; x < w; x++) {
    int top, bottom;
    kitFootprintColumn(s.k, h, x, &top, &bottom);
    // A negative top marks a column without footprint pixels and skips it.
    for (int y = top; top >= 0 && y <= bottom; y++)
      inside[(size_t)y * w + x] = kitInFootprint(s.k, h, x, y);
  }
  return inside;
}

void finish(kit_canvas* c, const std::vector<uint8_t>& inside, const std::vector<uint8_t>& ground, int climate) {
  const int w = c->w, h = c->h;
  // Trimming comes before filling, so that ground outside the footprint cannot serve as a
  // neighbour's colour. Walls and roofs that overhang the footprint are kept.
  for (size_t at = 0; at < c->px.size(); at++)
    if (!inside[at] && ground[at])
      c->px[at] = GFX_KEY;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const size_t at = (size_t)y * w + x;
      if (c->px[at] != GFX_KEY || !inside[at])
        continue;
      // Grass is the fallback when none of the four neighbours is painted. Filled pixels count as
      // painted for those after them, so a wider gap is closed in the same pass.
      uint16_t v = grassOf(climate);
      for (int d = 0; d < 4; d++) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && c->px[(size_t)ny * w + nx] != GFX_KEY) {
          v = c->px[(size_t)ny * w + nx];
          break;
        }
      }
      c->px[at] = v;
    }
}

} // namespace

kit_canvas isoRender(const iso_scene& s) {
  // 30 * k rows hold the footprint and standing adds the room above it, matching projectionOf with
  // an offset of zero.
  const int w = isoFootprintWidth(s.k), h = 30 * s.k + s.standing;
  kit_canvas c = kitCanvas(w, h);
  std::vector<uint8_t> ground((size_t)w * h, 0);
  drawSolids(s, &c, 0, 0, 0xFFFFFFFFu, &ground);
  finish(&c, footprintMask(s, w, h), ground, s.climate);
  return c;
}

void isoRenderClimates(const iso_scene& s, kit_canvas out[3]) {
  const int w = isoFootprintWidth(s.k), h = 30 * s.k + s.standing;
  kit_canvas c = kitCanvas(w, h);
  for (int cl = 0; cl < 3; cl++)
    out[cl] = c;
  std::vector<uint8_t> ground((size_t)w * h, 0);
  // Rays and shadows are worked out once for the three pictures; c lends its size and the ground
  // mask is shared, as the same solids are visible in each.
  drawSolids(s, &c, 0, 0, 0xFFFFFFFFu, &ground, out);
  const std::vector<uint8_t> inside = footprintMask(s, w, h);
  // The finish is done per climate because the fallback grass and the neighbouring colours differ.
  for (int cl = 0; cl < 3; cl++)
    finish(&out[cl], inside, ground, cl);
}
