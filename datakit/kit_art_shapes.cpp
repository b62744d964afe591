// kit_art_shapes.cpp: the ground pieces that follow the tile pattern tables: shores and quays,
// walls, paved and plain roads, aqueducts full and empty with their road crossings, and cliffs.
// Each picture is drawn from the table row that names it at view orientation 0, so that every
// neighbour case of the matcher has a picture of its own shape, in every orientation.
#include "datakit/kit_art.h"

#include <cmath>
#include <vector>

#include "map/map_terrain.h"

namespace {

// The neighbours of a piece as seen on screen: orthogonal sides 0 up-right, 1 down-right,
// 2 down-left, 3 up-left (map north, east, south, west at orientation 0), corners 0 right,
// 1 bottom, 2 left, 3 top (north-east, south-east, south-west, north-west).
struct piece_shape {
  bool side[4] = {};
  bool corner[4] = {};
  bool known = false;
};

// side[i] and corner[i] from a rule: true where the rule's entry equals want (2 counts as
// either_counts).
piece_shape shapeFromRule(const uint8_t* rules, uint8_t want, bool either_counts) {
  piece_shape s;
  for (int i = 0; i < 4; i++) {
    s.side[i] = rules[2 * i] == want || (either_counts && rules[2 * i] == PATTERN_EITHER);
    s.corner[i] = rules[2 * i + 1] == want || (either_counts && rules[2 * i + 1] == PATTERN_EITHER);
  }
  s.known = true;
  return s;
}

// The shape each image offset of a table shows: the first row naming the offset (with its
// variants) at orientation 0.
std::vector<piece_shape> shapesOf(const terrain_pattern* rows, int count, int images, uint8_t want, bool either) {
  std::vector<piece_shape> shapes((size_t)images);
  for (int r = 0; r < count; r++)
    for (int v = 0; v < rows[r].variants; v++) {
      int offset = rows[r].offsets[0] + v;
      if (offset < images && !shapes[(size_t)offset].known)
        shapes[(size_t)offset] = shapeFromRule(rows[r].rules, want, either);
    }
  return shapes;
}

// ---- the ground diamond in square coordinates ----

// (a, b) in -1..1: a toward the up-right side, b toward the down-right side.
void squareOf(int x, int y, double* a, double* b) {
  const double dx = x - 28.5, dy = (y - 14.5) * 2.0;
  *a = (dx - dy) / 29.0;
  *b = (dx + dy) / 29.0;
}

bool inDiamond(int x, int y) {
  return y >= 0 && y < ISO_TILE_HEIGHT && x >= isoRowFirstColumn(y) && x < isoRowFirstColumn(y) + isoRowPixels(y);
}

// How far (a, b) lies toward side i (1 on it) and toward corner i (2 at it).
double towardSide(int i, double a, double b) {
  switch (i) {
  case 0: return a;
  case 1: return b;
  case 2: return -a;
  default: return -b;
  }
}

double towardCorner(int i, double a, double b) { return towardSide(i, a, b) + towardSide((i + 1) & 3, a, b); }

// Along side i: the other coordinate, for wavy edges.
double alongSide(int i, double a, double b) { return (i & 1) ? a : b; }

uint16_t grassColour(int climate) { return kitGrassColour(climate); }

uint16_t grassPixel(int climate, int seed, int x, int y) { return kitGrassPixel(climate, seed, x, y); }

kit_canvas diamondCanvas() { return kitCanvas(ISO_TILE_WIDTH, ISO_TILE_HEIGHT); }

template <typename F> void paintDiamond(kit_canvas* c, F&& pixel) {
  for (int y = 0; y < ISO_TILE_HEIGHT; y++)
    for (int x = isoRowFirstColumn(y); x < isoRowFirstColumn(y) + isoRowPixels(y); x++) {
      double a, b;
      squareOf(x, y, &a, &b);
      c->px[(size_t)y * c->w + x] = pixel(x, y, a, b);
    }
}

// ---- shores ----

// How deep land reaches into a water tile at (a, b): above 0 on land, the value the margin.
double landReach(const piece_shape& s, int seed, double a, double b) {
  double reach = -1.0;
  for (int i = 0; i < 4; i++) {
    double wave = 0.06 * std::sin(7.0 * alongSide(i, a, b) + seed * 1.7 + i);
    if (s.side[i])
      reach = std::max(reach, towardSide(i, a, b) - 0.55 + wave);
    if (s.corner[i] && !s.side[i] && !s.side[(i + 1) & 3])
      reach = std::max(reach, towardCorner(i, a, b) - 1.35 + wave);
  }
  return reach;
}

// Open water: crests in short dashes across the view, broken by a second train; both repeat
// from tile to tile (their periods fit the 58 x 30 lattice) and move through one full cycle
// over the six frames the view steps through.
uint16_t waterPixel(int frame, int x, int y) {
  const int n = kitNoise(5, x, y);
  const double tau = 6.283185307179586, phase = tau * frame / 6.0;
  const double crest = std::sin(tau * (3.0 * y / 30.0 + 1.0 * x / 58.0) - phase);
  const double broken = std::sin(tau * (4.0 * x / 58.0 - 1.0 * y / 30.0) + phase);
  if (crest > 0.93 && broken > 0.1)
    return kitRgb(16, 24, 31);
  if (crest > 0.7 && broken > -0.4)
    return kitRgb(7, 15, 28);
  return kitShade(kitRgb(4, 11, 25), (n >> 7) - (crest < -0.8 ? 1 : 0));
}

kit_image shorePiece(const piece_shape& s, int climate, int seed, bool quay) {
  kit_canvas c = diamondCanvas();
  paintDiamond(&c, [&](int x, int y, double a, double b) {
    const double reach = s.known ? landReach(s, seed, a, b) : -1.0;
    if (reach > 0.0)
      return grassPixel(climate, 55, x, y);
    if (quay) {
      if (reach > -0.14)
        return reach > -0.07 ? kitRgb(22, 21, 19) : kitRgb(12, 12, 12); // stone edge and its shadow
      return waterPixel(seed, x, y);
    }
    // A beach: dry sand, wet sand darker at the water's edge, a line of foam, then shallows.
    if (reach > -0.14)
      return kitShade(kitSandColour(climate), (kitNoise(7, x, y) >> 6) - 1);
    if (reach > -0.2)
      return kitShade(kitSandColour(climate), (kitNoise(7, x, y) >> 7) - 4);
    if (reach > -0.24)
      return kitNoise(9, x, y) > 90 ? kitRgb(24, 28, 30) : kitRgb(12, 21, 28);
    if (reach > -0.38)
      return kitShade(kitRgb(7, 18, 26), kitNoise(8, x, y) >> 7); // shallow water along the bank
    return waterPixel(seed, x, y);
  });
  return kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
}

// The shore piece that a quay piece replaces beside buildings.
int quayShoreOffset(int quay) {
  static const int8_t pairs[][2] = {{8, 10},  {12, 11}, {16, 9},  {20, 8},  {24, 18}, {28, 16},
                                    {32, 19}, {36, 17}, {50, 12}, {51, 14}, {52, 13}, {53, 15}};
  for (const auto& p : pairs)
    if (p[1] == quay)
      return p[0];
  return -1;
}

// ---- raised pieces: walls and aqueducts ----

// Draws a raised piece: region(a, b) is the ground it stands on, lifted by height pixels. The
// image box is the tile with height rows above it; ground(x, y) paints the tile elsewhere.
template <typename Region, typename Top, typename Ground, typename Open>
kit_image raisedPiece(int height, Region&& region, Top&& top, uint16_t side_light, uint16_t side_dark,
                      Ground&& ground, Open&& open) {
  kit_canvas c = kitCanvas(ISO_TILE_WIDTH, ISO_TILE_HEIGHT + height);
  auto inRegion = [&](int x, int gy) {
    if (!inDiamond(x, gy))
      return false;
    double a, b;
    squareOf(x, gy, &a, &b);
    return region(a, b);
  };
  // The lowest ground row of the region in each column: its slope tells which way a face looks.
  int front[ISO_TILE_WIDTH + 2];
  for (int x = -1; x <= ISO_TILE_WIDTH; x++) {
    front[x + 1] = -1;
    for (int gy = ISO_TILE_HEIGHT - 1; gy >= 0 && front[x + 1] < 0; gy--)
      if (inRegion(x, gy))
        front[x + 1] = gy;
  }
  for (int yb = 0; yb < c.h; yb++) {
    for (int x = 0; x < c.w; x++) {
      uint16_t v = GFX_KEY;
      if (inRegion(x, yb)) {
        double a, b;
        squareOf(x, yb, &a, &b);
        const bool rim = !inRegion(x, yb - 1) || !inRegion(x - 1, yb) || !inRegion(x + 1, yb);
        v = rim ? kitShade(top(x, yb, a, b), 3) : top(x, yb, a, b);
      } else {
        int lit = -1;
        for (int gy = yb - 1; gy >= yb - height && gy >= 0; gy--)
          if (inRegion(x, gy)) {
            lit = gy;
            break;
          }
        if (lit >= 0 && open(x, yb - lit)) {
          // An arch: the ground behind shows through.
          if (yb >= height && inDiamond(x, yb - height)) {
            double a, b;
            squareOf(x, yb - height, &a, &b);
            v = kitShade(ground(x, yb - height, a, b), -4);
          }
        } else if (lit >= 0) {
          // The faces toward the viewer: the left one in shade, the right one lit; courses of
          // stone every few rows.
          const int left = front[x], right = front[x + 2];
          const bool left_face = left >= 0 && right >= 0 ? right > left || (right == left && x < 29) : right < 0;
          v = left_face ? side_dark : side_light;
          if ((yb - lit) % 5 == 0 || (x + 4 * ((yb - lit) / 5)) % 9 == 0)
            v = kitShade(v, -3);
        } else if (yb >= height && inDiamond(x, yb - height)) {
          double a, b;
          squareOf(x, yb - height, &a, &b);
          v = ground(x, yb - height, a, b);
        }
      }
      c.px[(size_t)yb * c.w + x] = v;
    }
  }
  kit_image img = kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
  img.has_top = 1;
  return img;
}

// The ground a joined piece covers: a core square, an arm to each joined side, and the quarter
// between two joined sides where their corner is joined too.
bool joinedRegion(const piece_shape& s, double core, double a, double b) {
  if (std::fabs(a) <= core && std::fabs(b) <= core)
    return true;
  for (int i = 0; i < 4; i++) {
    const double toward = towardSide(i, a, b), across = towardSide((i + 1) & 3, a, b);
    if (s.side[i] && toward >= -core && std::fabs(across) <= core)
      return true;
    if (s.corner[i] && s.side[i] && s.side[(i + 1) & 3] && toward >= 0 && across >= 0)
      return true;
  }
  return false;
}

constexpr int WALL_HEIGHT = 14;

kit_image wallPiece(const piece_shape& joined, int climate, int gate_side) {
  const uint16_t stone = kitRgb(23, 19, 13);
  return raisedPiece(
      WALL_HEIGHT, [&](double a, double b) { return joinedRegion(joined, 0.5, a, b); },
      [&](int x, int y, double a, double b) {
        // The wall walk: worn flagstones with a dark parapet along its open edges; a dark joint
        // toward the gatehouse an end piece meets.
        if (gate_side >= 0 && towardSide(gate_side, a, b) > 0.85)
          return kitRgb(8, 7, 6);
        if (!joinedRegion(joined, 0.36, a, b) && ((x / 3 + y) & 1))
          return kitRgb(12, 10, 7);
        return kitShade(stone, (kitNoise(24, x, y) >> 6) - 1);
      },
      kitRgb(21, 17, 11), kitRgb(14, 11, 7), [&](int x, int y, double, double) { return grassPixel(climate, 24, x, y); },
      [](int, int) { return false; });
}

// ---- roads ----

uint16_t pavedPixel(int x, int y) {
  const bool joint = (x + 2 * y) % 8 == 0 || (x - 2 * y + 64) % 8 == 0;
  return joint ? kitRgb(13, 13, 12) : kitShade(kitRgb(21, 21, 19), (kitNoise(112, x, y) >> 6) - 1);
}

// Plain roads: trodden earth, brown on the green lands, pale and dusty on the desert's olive
// ground, where brown would hardly show.
uint16_t dirtColour(int climate) { return climate == 2 ? kitRgb(27, 23, 16) : kitRgb(20, 15, 9); }

uint16_t dirtPixel(int climate, int x, int y) { return kitShade(dirtColour(climate), (kitNoise(161, x, y) >> 6) - 1); }

kit_image roadPiece(const piece_shape& joined, int climate, bool paved) {
  kit_canvas c = diamondCanvas();
  const double core = paved ? 0.5 : 0.42;
  paintDiamond(&c, [&](int x, int y, double a, double b) {
    if (joinedRegion(joined, core, a, b)) {
      // A kerb of darker stones where the paved surface meets grass.
      if (paved && !joinedRegion(joined, core - 0.08, a, b))
        return kitRgb(15, 14, 12);
      // A plain road's trodden edge, a shade darker, draws its line on any ground.
      if (!paved && !joinedRegion(joined, core - 0.05, a, b))
        return kitShade(dirtColour(climate), -3);
      return paved ? pavedPixel(x, y) : dirtPixel(climate, x, y);
    }
    return grassPixel(climate, 112, x, y);
  });
  return kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
}

// ---- aqueducts ----

constexpr int AQUEDUCT_HEIGHT = 18;

// Offset k of group 19: the arms of the channel, the road beneath (0 none, 1 paved, 2 plain) and
// whether water runs in it.
kit_image aqueductPiece(const std::vector<piece_shape>& shapes, int k, int climate) {
  const bool empty = k >= 15;
  int base = k % 15;
  int road = 0;
  if (base == 0 || base == 1) {
    road = 1;
    base += 2;
  } else if (base == 8 || base == 9) {
    road = 2;
    base -= 6;
  }
  piece_shape arms = shapes[(size_t)base];
  piece_shape across; // the road runs across the channel
  for (int i = 0; i < 4; i++)
    across.side[i] = !arms.side[i];
  const uint16_t channel = empty ? kitRgb(18, 14, 9) : kitRgb(8, 18, 31);
  return raisedPiece(
      AQUEDUCT_HEIGHT, [&](double a, double b) { return joinedRegion(arms, 0.28, a, b); },
      [&](int x, int y, double a, double b) {
        // The channel runs along the middle of each arm: bright water when full, a dry bed when
        // empty.
        bool in_channel = std::fabs(a) <= 0.15 && std::fabs(b) <= 0.15;
        for (int i = 0; i < 4 && !in_channel; i++)
          in_channel = arms.side[i] && towardSide(i, a, b) >= -0.15 && std::fabs(towardSide((i + 1) & 3, a, b)) <= 0.15;
        if (in_channel)
          return empty ? kitShade(channel, (kitNoise(23, x, y) >> 6) - 1) : channel;
        return kitShade(kitRgb(25, 25, 26), (kitNoise(19, x, y) >> 7));
      },
      kitRgb(23, 23, 24), kitRgb(15, 15, 17),
      [&](int x, int y, double a, double b) {
        if (road && joinedRegion(across, road == 1 ? 0.5 : 0.42, a, b))
          return road == 1 ? pavedPixel(x, y) : dirtPixel(climate, x, y);
        return grassPixel(climate, 19, x, y);
      },
      // Arches under the channel, with piers between them.
      [](int x, int depth) { return depth > 6 && (x % 10) >= 3 && (x % 10) <= 7 && depth > 9 - ((x % 10) == 5 ? 1 : 0); });
}

// ---- cliffs ----

kit_image cliffPiece(const piece_shape& lower, int climate, int seed) {
  kit_canvas c = diamondCanvas();
  const uint16_t top = kitMix(grassColour(climate), kitRgb(16, 14, 10), 90);
  paintDiamond(&c, [&](int x, int y, double a, double b) {
    // Toward a lower side facing the viewer (screen down-right and down-left) the tile is a
    // steep rock face; toward a lower side at the back only the brink shows, with the low
    // ground beyond it in shadow.
    double face = -1.0, back = -1.0;
    for (int i = 0; i < 4; i++) {
      const double wave = 0.06 * std::sin(6.0 * alongSide(i, a, b) + seed + i);
      const bool front = i == 1 || i == 2;
      double reach = -1.0;
      if (lower.side[i])
        reach = towardSide(i, a, b) - (front ? -0.15 : 0.55) + wave;
      if (lower.corner[i] && !lower.side[i] && !lower.side[(i + 1) & 3])
        reach = towardCorner(i, a, b) - (i == 1 ? 0.7 : 1.3) + wave;
      const bool front_corner = !lower.side[i] && i == 1;
      if (front || front_corner)
        face = std::max(face, reach);
      else
        back = std::max(back, reach);
    }
    const int n = kitNoise(9, x, y) >> 6;
    if (face > 0.0) {
      const uint16_t rock = kitMix(kitRgb(20, 16, 11), kitRgb(9, 7, 5), (int)std::min(256.0, face * 220.0));
      return kitShade(rock, n - 1 - (x % 4 == 0 ? 2 : 0) + (x % 4 == 2 ? 1 : 0));
    }
    if (back > 0.08)
      return kitShade(kitMix(grassColour(climate), kitRgb(2, 3, 2), 110), n - 1);
    if (face > -0.08 || back > -0.04)
      return kitRgb(26, 23, 16); // the lit brink
    return kitShade(top, (kitNoise(90, x, y) >> 6) - 1);
  });
  return kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
}

// ---- the producers ----

template <typename Make> void produce(const kit_group_row& row, std::vector<kit_image>* out, Make&& make) {
  for (int i = 0; i < row.count; i++)
    out->push_back(make(row.first + i));
}

void shoreImages(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  const std::vector<piece_shape> shapes =
      shapesOf(pattern_shore, PATTERN_SHORE_COUNT, KIT_SHORE_IMAGES, PATTERN_SET, false);
  produce(row, out, [&](int k) {
    const int variant = k < 6 ? k : k % 4;
    return shorePiece(k < KIT_SHORE_IMAGES ? shapes[(size_t)k] : piece_shape{}, climate, variant, false);
  });
}

void quayImages(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  const std::vector<piece_shape> shapes =
      shapesOf(pattern_shore, PATTERN_SHORE_COUNT, KIT_SHORE_IMAGES, PATTERN_SET, false);
  produce(row, out, [&](int k) {
    const int shore = quayShoreOffset(k);
    return shorePiece(shore >= 0 ? shapes[(size_t)shore] : piece_shape{}, climate, k, true);
  });
}

void wallImages(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  // The wall table names its pictures by the neighbours that hold no wall; the pieces beside a
  // gatehouse by the neighbours that are joined.
  std::vector<piece_shape> free_sides = shapesOf(pattern_wall, PATTERN_WALL_COUNT, KIT_WALL_IMAGES, PATTERN_SET, true);
  const std::vector<piece_shape> ends =
      shapesOf(pattern_wall_end, PATTERN_WALL_END_COUNT, KIT_WALL_IMAGES, PATTERN_SET, false);
  produce(row, out, [&](int k) {
    piece_shape joined;
    int gate_side = -1;
    if (k == 29 || k == 30 || k == 33) {
      // End pieces against a gatehouse behind the wall: a full block with its joint.
      for (int i = 0; i < 4; i++)
        joined.side[i] = joined.corner[i] = true;
      gate_side = k == 29 ? 0 : k == 30 ? 3 : -1;
    } else if (free_sides[(size_t)k].known) {
      for (int i = 0; i < 4; i++) {
        joined.side[i] = !free_sides[(size_t)k].side[i];
        joined.corner[i] = !free_sides[(size_t)k].corner[i];
      }
    } else {
      joined = ends[(size_t)k];
    }
    return wallPiece(joined, climate, gate_side);
  });
}

void roadImages(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  const std::vector<piece_shape> paved =
      shapesOf(pattern_paved_road, PATTERN_PAVED_ROAD_COUNT, KIT_PAVED_ROAD_IMAGES, PATTERN_SET, false);
  const std::vector<piece_shape> plain =
      shapesOf(pattern_road, PATTERN_ROAD_COUNT, KIT_PLAIN_ROAD_IMAGES, PATTERN_SET, false);
  produce(row, out, [&](int k) {
    if (k < KIT_PAVED_ROAD_IMAGES)
      return roadPiece(paved[(size_t)k], climate, true);
    piece_shape s = plain[(size_t)(k - KIT_PAVED_ROAD_IMAGES)];
    for (bool& corner : s.corner)
      corner = false; // plain roads follow their four sides only
    return roadPiece(s, climate, false);
  });
}

void aqueductImages(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  const std::vector<piece_shape> shapes = shapesOf(pattern_aqueduct, PATTERN_AQUEDUCT_COUNT, 15, PATTERN_SET, false);
  produce(row, out, [&](int k) { return aqueductPiece(shapes, k, climate); });
}

void cliffImages(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  // The neighbours that stand lower: those the rule does not require at least as high.
  std::vector<piece_shape> lower =
      shapesOf(pattern_elevation, PATTERN_ELEVATION_COUNT, KIT_CLIFF_IMAGES, PATTERN_UNSET, true);
  produce(row, out, [&](int k) { return cliffPiece(lower[(size_t)k], climate, k); });
}

} // namespace

void kitArtShore(const kit_group_row& row, int climate, std::vector<kit_image>* out) { shoreImages(row, climate, out); }
void kitArtQuay(const kit_group_row& row, int climate, std::vector<kit_image>* out) { quayImages(row, climate, out); }
void kitArtWall(const kit_group_row& row, int climate, std::vector<kit_image>* out) { wallImages(row, climate, out); }
void kitArtRoad(const kit_group_row& row, int climate, std::vector<kit_image>* out) { roadImages(row, climate, out); }
void kitArtAqueduct(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  aqueductImages(row, climate, out);
}
void kitArtCliff(const kit_group_row& row, int climate, std::vector<kit_image>* out) { cliffImages(row, climate, out); }
