// kit_art_carts.cpp: what walkers pull and throw and what floats by: hand carts empty and with
// each resource's load, heaped carts of several loads, the migrants' and native traders' carts,
// the race chariots, the missiles in sixteen directions, explosions, flotsam, shipwrecks, and the
// map points' poles and flags.
#include "datakit/kit_art_figures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t rgb(int r, int g, int b) { return kitRgb(r, g, b); }

int rnd(double v) { return (int)std::lround(v); }

// Where a walker's cart is drawn relative to the walker's box, by relative direction (the figures'
// own table): the cart stands ahead of the walker, and its wheels are placed where the walker's
// feet plus a step ahead fall in the cart's box (kept inside it).
const int cart_dx[8] = {13, 18, 12, 0, -13, -18, -13, 0};
const int cart_dy[8] = {-7, -1, 7, 11, 6, -1, -7, -12};

// What a load looks like.
enum load_kind : uint8_t {
  LOAD_NONE, LOAD_SHEAVES, LOAD_GREENS, LOAD_FRUIT, LOAD_OLIVES, LOAD_GRAPES, LOAD_MEAT, LOAD_AMPHORAE,
  LOAD_BARS, LOAD_LOGS, LOAD_LUMPS, LOAD_BLOCKS, LOAD_ARMS, LOAD_FURNITURE, LOAD_POTS, LOAD_FISH, LOAD_HOUSEHOLD,
};

struct load_look {
  uint8_t kind;
  uint16_t colour, second;
};

// By resource 0..15.
const load_look resource_loads[16] = {
    {LOAD_NONE, 0, 0},
    {LOAD_SHEAVES, rgb(29, 24, 6), rgb(24, 18, 4)},     // wheat
    {LOAD_GREENS, rgb(8, 22, 4), rgb(28, 14, 2)},       // vegetables: greens and carrots
    {LOAD_FRUIT, rgb(28, 6, 4), rgb(30, 22, 2)},        // fruit
    {LOAD_OLIVES, rgb(8, 12, 4), rgb(14, 18, 6)},       // olives
    {LOAD_GRAPES, rgb(16, 6, 20), rgb(8, 18, 4)},       // vines
    {LOAD_MEAT, rgb(26, 10, 10), rgb(30, 24, 22)},      // meat
    {LOAD_AMPHORAE, rgb(22, 8, 4), rgb(14, 4, 8)},      // wine
    {LOAD_AMPHORAE, rgb(26, 20, 10), rgb(28, 26, 6)},   // oil
    {LOAD_BARS, rgb(14, 14, 16), rgb(20, 20, 22)},      // iron
    {LOAD_LOGS, rgb(16, 10, 4), rgb(26, 20, 10)},       // timber
    {LOAD_LUMPS, rgb(22, 11, 5), rgb(18, 8, 3)},        // clay
    {LOAD_BLOCKS, rgb(29, 29, 28), rgb(23, 23, 23)},    // marble
    {LOAD_ARMS, rgb(21, 21, 23), rgb(24, 4, 4)},        // weapons
    {LOAD_FURNITURE, rgb(18, 10, 4), rgb(24, 16, 8)},   // furniture
    {LOAD_POTS, rgb(24, 12, 5), rgb(28, 20, 12)},       // pottery
};
const load_look fish_load = {LOAD_FISH, rgb(18, 22, 26), rgb(10, 14, 20)};
const load_look household_load = {LOAD_HOUSEHOLD, rgb(20, 16, 10), rgb(10, 14, 24)};

struct cart_frame {
  double cx, cy;   // the middle of the bed on the ground
  double gx, gy;   // facing on the ground
  double rx, ry;   // right on the ground
  double bed_z;    // bed height above the ground
};

double screenX(const cart_frame& f, double t, double lat) { return f.cx + f.gx * t + f.rx * lat; }
double screenY(const cart_frame& f, double t, double lat, double z) {
  return f.cy + (f.gy * t + f.ry * lat) * 0.5 - z;
}

void bedQuad(kit_canvas* c, const cart_frame& f, double t0, double t1, double w, double z, uint16_t colour) {
  double xs[4] = {screenX(f, t0, -w), screenX(f, t1, -w), screenX(f, t1, w), screenX(f, t0, w)};
  double ys[4] = {screenY(f, t0, -w, z), screenY(f, t1, -w, z), screenY(f, t1, w, z), screenY(f, t0, w, z)};
  kitFillPolygon(c, xs, ys, 4, colour);
}

void wheel(kit_canvas* c, const cart_frame& f, double side, double r) {
  const double x = screenX(f, 0, side), y = screenY(f, 0, side, r);
  // Seen from the side the wheel is round; from the front, a thin upright ellipse.
  const double rx = std::max(1.0, r * std::fabs(f.gx));
  kitFillEllipse(c, rnd(x), rnd(y), rnd(rx), rnd(r), rgb(9, 6, 3));
  if (rx >= 2)
    kitFillEllipse(c, rnd(x), rnd(y), rnd(rx) - 1, rnd(r) - 1, rgb(18, 12, 6));
  kitPut(c, rnd(x), rnd(y), rgb(9, 6, 3));
}

// The load heaped on the bed: size 1 one load, 2 several, 3 a high heap.
void paintLoad(kit_canvas* c, const cart_frame& f, const load_look& load, int size, double half_len, double half_w) {
  const double top = f.bed_z + 1;
  const int layers = size == 1 ? 1 : size == 2 ? 2 : 3;
  for (int layer = 0; layer < layers; layer++) {
    const double z = top + layer * 2.5;
    const double shrink = 1.0 - 0.22 * layer;
    const double L = half_len * shrink, W = half_w * shrink;
    for (int k = 0; k < 5; k++) {
      const double t = -L + (2 * L) * (k + 0.5) / 5;
      for (int m = -1; m <= 1; m += 2) {
        const double lat = m * W * 0.45;
        const double x = screenX(f, t, lat), y = screenY(f, t, lat, z);
        const bool alt = ((k + layer + (m > 0)) & 1) != 0;
        const uint16_t col = alt ? load.second : load.colour;
        switch (load.kind) {
        case LOAD_SHEAVES:
          kitLine(c, rnd(x), rnd(y - 2), rnd(x), rnd(y + 1), load.colour);
          kitPut(c, rnd(x) + 1, rnd(y - 1), load.second);
          break;
        case LOAD_GREENS:
        case LOAD_FRUIT:
        case LOAD_OLIVES:
        case LOAD_GRAPES:
          kitFillEllipse(c, rnd(x), rnd(y), 1, 1, col);
          break;
        case LOAD_MEAT:
          kitFillEllipse(c, rnd(x), rnd(y), 2, 1, load.colour);
          kitPut(c, rnd(x) + 1, rnd(y), load.second);
          break;
        case LOAD_AMPHORAE:
          if (k % 2 == 0) {
            kitFillEllipse(c, rnd(x), rnd(y - 1), 1, 2, col);
            kitPut(c, rnd(x), rnd(y - 4), col);
          }
          break;
        case LOAD_BARS:
        case LOAD_LOGS: {
          // Laid along the cart.
          const double x0 = screenX(f, -L, lat), y0 = screenY(f, -L, lat, z);
          const double x1 = screenX(f, L, lat), y1 = screenY(f, L, lat, z);
          if (k == 0) {
            kitLine(c, rnd(x0), rnd(y0), rnd(x1), rnd(y1), load.colour);
            kitLine(c, rnd(x0), rnd(y0) - 1, rnd(x1), rnd(y1) - 1, load.second);
            if (load.kind == LOAD_LOGS)
              kitPut(c, rnd(x1), rnd(y1), rgb(28, 22, 12));
          }
          break;
        }
        case LOAD_LUMPS:
          kitFillEllipse(c, rnd(x), rnd(y), 2, 1, col);
          break;
        case LOAD_BLOCKS:
          if (k % 2 == 0) {
            kitFillRect(c, rnd(x) - 2, rnd(y) - 2, 4, 3, load.colour);
            kitFillRect(c, rnd(x) - 2, rnd(y) + 1, 4, 1, load.second);
          }
          break;
        case LOAD_ARMS:
          if (k == 1 && m < 0)
            kitFillEllipse(c, rnd(x), rnd(y - 1), 2, 2, load.second); // a shield on the heap
          else
            kitLine(c, rnd(x - 1), rnd(y + 1), rnd(x + 1), rnd(y - 2), load.colour);
          break;
        case LOAD_FURNITURE:
          if (k % 2 == 1) { // a stool and a chest
            kitFillRect(c, rnd(x) - 2, rnd(y) - 2, 4, 2, load.second);
            kitLine(c, rnd(x) - 2, rnd(y), rnd(x) - 2, rnd(y) + 1, load.colour);
            kitLine(c, rnd(x) + 1, rnd(y), rnd(x) + 1, rnd(y) + 1, load.colour);
          }
          break;
        case LOAD_POTS:
          kitFillEllipse(c, rnd(x), rnd(y - 1), 1, 1, col);
          kitPut(c, rnd(x), rnd(y - 3), load.colour);
          break;
        case LOAD_FISH:
          kitLine(c, rnd(x - 2), rnd(y), rnd(x + 1), rnd(y), col);
          kitPut(c, rnd(x + 2), rnd(y - 1), col);
          kitPut(c, rnd(x + 2), rnd(y + 1), col);
          break;
        case LOAD_HOUSEHOLD:
          if (k % 2 == 0)
            kitFillEllipse(c, rnd(x), rnd(y - 1), 2, 2, col);
          break;
        default:
          break;
        }
      }
    }
  }
}

kit_canvas paintCart(int w, int h, int dir, const load_look& load, int size) {
  kit_canvas c = kitCanvas(w, h);
  cart_frame f{};
  kitFacing(dir, &f.gx, &f.gy);
  f.rx = -f.gy;
  f.ry = f.gx;
  // The wheels go a step ahead of the walker's feet (18 x 30 walker box, feet at 9, 27).
  const double ahead = 9.0;
  f.cx = std::clamp(9 + f.gx * ahead - cart_dx[dir], 10.0, w - 10.0);
  f.cy = std::clamp(27 + f.gy * ahead * 0.5 - cart_dy[dir], 12.0, h - 3.0);
  const double half_len = size >= 2 ? 6.5 : 5.5, half_w = 4.0, r = 3.2;
  f.bed_z = r + 0.5;
  const uint16_t wood = rgb(20, 13, 6), side = rgb(14, 9, 4), rim = rgb(24, 17, 9);
  const bool right_near = f.ry > 0.05 || std::fabs(f.ry) <= 0.05;
  wheel(&c, f, right_near ? -half_w - 0.5 : half_w + 0.5, r);
  // The handles reach back toward the walker.
  for (int s = -1; s <= 1; s += 2) {
    const double x0 = screenX(f, -half_len, s * half_w * 0.6), y0 = screenY(f, -half_len, s * half_w * 0.6, f.bed_z);
    const double x1 = screenX(f, -half_len - 6, s * half_w * 0.5), y1 = screenY(f, -half_len - 6, s * half_w * 0.5, f.bed_z + 2);
    kitLine(&c, rnd(x0), rnd(y0), rnd(x1), rnd(y1), side);
  }
  // The bed: its sides, then the boards on top with a rim.
  for (double z = f.bed_z - 2; z < f.bed_z; z += 1)
    bedQuad(&c, f, -half_len, half_len, half_w, z, side);
  bedQuad(&c, f, -half_len, half_len, half_w, f.bed_z, wood);
  bedQuad(&c, f, -half_len + 1, half_len - 1, half_w - 1, f.bed_z, kitShade(wood, -2));
  for (double t = -half_len; t <= half_len; t += 0.5) {
    kitPut(&c, rnd(screenX(f, t, -half_w)), rnd(screenY(f, t, -half_w, f.bed_z)), rim);
    kitPut(&c, rnd(screenX(f, t, half_w)), rnd(screenY(f, t, half_w, f.bed_z)), rim);
  }
  if (load.kind != LOAD_NONE)
    paintLoad(&c, f, load, size, half_len - 1, half_w - 0.8);
  wheel(&c, f, right_near ? half_w + 0.5 : -half_w - 0.5, r);
  kitOutlineFigure(&c);
  return c;
}

// The race chariot behind its horses (drawn with the horse's picture, which stands ahead).
kit_canvas paintChariot(int w, int h, int dir, uint16_t colour) {
  kit_canvas c = kitCanvas(w, h);
  cart_frame f{};
  kitFacing(dir, &f.gx, &f.gy);
  f.rx = -f.gy;
  f.ry = f.gx;
  f.cx = w / 2.0;
  f.cy = h - 4.0;
  const double r = 4.0;
  f.bed_z = r;
  const bool right_near = f.ry > 0.05 || std::fabs(f.ry) <= 0.05;
  wheel(&c, f, right_near ? -4.5 : 4.5, r);
  // The pole forward to the horses.
  kitLine(&c, rnd(screenX(f, 2, 0)), rnd(screenY(f, 2, 0, f.bed_z)), rnd(screenX(f, 13, 0)),
          rnd(screenY(f, 13, 0, f.bed_z + 3)), rgb(14, 9, 4));
  // A curved front guard of the colour, open at the back.
  for (double z = f.bed_z; z < f.bed_z + 5; z += 1)
    bedQuad(&c, f, -1.5, 3.5, 4.0, z, z >= f.bed_z + 4 ? kitShade(colour, 4) : colour);
  bedQuad(&c, f, -2.5, 2.5, 3.5, f.bed_z, rgb(18, 12, 6));
  wheel(&c, f, right_near ? 4.5 : -4.5, r);
  kitOutlineFigure(&c);
  return c;
}

// A missile in one of sixteen directions: 0 to the north (up-right on screen), clockwise.
kit_canvas paintMissile(int w, int h, int kind, int d) {
  kit_canvas c = kitCanvas(w, h);
  const double a = d * 3.14159265358979 / 8;
  const double tx = std::sin(a), ty = -std::cos(a);
  double sx = tx - ty, sy = (tx + ty) * 0.5;
  const double len = std::hypot(sx, sy);
  sx /= len;
  sy /= len;
  const double cx = w / 2.0, cy = h / 2.0;
  const double half = kind == 1 ? 5.0 : kind == 2 ? 5.5 : 7.0;
  const double x0 = cx - sx * half, y0 = cy - sy * half, x1 = cx + sx * half, y1 = cy + sy * half;
  const uint16_t shaft = kind == 1 ? rgb(22, 16, 8) : rgb(16, 10, 4);
  kitLine(&c, rnd(x0), rnd(y0), rnd(x1), rnd(y1), shaft);
  if (kind == 2) // the heavy bolt: a doubled shaft
    kitLine(&c, rnd(x0 + sy * 0.8), rnd(y0 - sx * 0.8), rnd(x1 + sy * 0.8), rnd(y1 - sx * 0.8), shaft);
  // The iron head.
  kitLine(&c, rnd(x1 - sx * 2), rnd(y1 - sy * 2), rnd(x1), rnd(y1), rgb(26, 27, 29));
  kitPut(&c, rnd(x1 + sx), rnd(y1 + sy), rgb(20, 21, 23));
  if (kind == 1) { // the arrow's feathers
    kitPut(&c, rnd(x0 - sy * 1.2), rnd(y0 + sx * 1.2), rgb(30, 30, 28));
    kitPut(&c, rnd(x0 + sy * 1.2), rnd(y0 - sx * 1.2), rgb(30, 30, 28));
    kitPut(&c, rnd(x0 + sx - sy * 1.2), rnd(y0 + sy + sx * 1.2), rgb(28, 4, 4));
    kitPut(&c, rnd(x0 + sx + sy * 1.2), rnd(y0 + sy - sx * 1.2), rgb(28, 4, 4));
  }
  return c;
}

// A fireball growing over eight frames, then turning to smoke.
kit_canvas paintExplosion(int w, int h, int frame) {
  kit_canvas c = kitCanvas(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  const double r = 4 + frame * 2.0;
  const int fade = std::max(0, frame - 3);
  for (int k = 0; k < 14; k++) {
    const double a = k * 2.399, d = r * (0.35 + 0.05 * (k % 5));
    const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8;
    const double pr = std::max(1.5, r * 0.45 - fade * 0.6);
    const uint16_t col = kitMix(k % 3 == 0 ? rgb(31, 12, 2) : rgb(31, 22, 4), rgb(12, 11, 10), 50 * fade);
    kitFillEllipse(&c, rnd(x), rnd(y), rnd(pr), rnd(pr * 0.9), col);
  }
  if (frame < 5)
    kitFillEllipse(&c, rnd(cx), rnd(cy), rnd(r * 0.4), rnd(r * 0.35), rgb(31, 30, 18));
  return c;
}

// Wreckage floating on the water, bobbing over its frames; marked flotsam carries a yellow buoy.
kit_canvas paintFlotsam(int w, int h, int frame, int group, bool marked) {
  kit_canvas c = kitCanvas(w, h);
  const int bob = frame % 2, cx = w / 2, cy = h / 2 + 1;
  const int shape = group % 4;
  const uint16_t plank = rgb(18, 12, 5), dark = rgb(11, 7, 3);
  kitLine(&c, cx - 7, cy + bob - 1 + shape % 2, cx + 5, cy + bob - 2, plank);
  kitLine(&c, cx - 7, cy + bob + shape % 2, cx + 5, cy + bob - 1, dark);
  if (shape >= 1)
    kitFillEllipse(&c, cx + 4, cy - 1 - bob, 2, 2, rgb(20, 13, 6)); // a barrel
  if (shape >= 2)
    kitLine(&c, cx - 3, cy + 2 - bob, cx + 2, cy + 3 - bob, plank);
  if (marked)
    kitFillEllipse(&c, cx - 3, cy - 2 - bob, 2, 2, rgb(31, 27, 2));
  // Ripples.
  kitPut(&c, cx - 9, cy + 2, rgb(24, 28, 31));
  kitPut(&c, cx + 8, cy + 1, rgb(24, 28, 31));
  return c;
}

// A broken hull on its side, settling lower frame by frame, its mast snapped.
kit_canvas paintShipwreck(int w, int h, int frame) {
  kit_canvas c = kitCanvas(w, h);
  const double cx = w / 2.0, water = h / 2.0 + 3;
  const double sink = frame * 0.5;
  double xs[5] = {cx - 14, cx + 10, cx + 15, cx + 10, cx - 12};
  double ys[5] = {water - 4 + sink, water - 6 + sink, water - 2 + sink, water + 1, water + 1};
  kitFillPolygon(&c, xs, ys, 5, rgb(13, 8, 4));
  kitLine(&c, rnd(cx - 13), rnd(water - 4 + sink), rnd(cx + 10), rnd(water - 6 + sink), rgb(22, 15, 7));
  kitLine(&c, rnd(cx), rnd(water - 5 + sink), rnd(cx + 7), rnd(water - 12 + sink), rgb(12, 7, 3));
  kitLine(&c, rnd(cx + 7), rnd(water - 12 + sink), rnd(cx + 11), rnd(water - 9 + sink), rgb(28, 27, 24));
  for (int k = -14; k <= 15; k += 4)
    kitPut(&c, rnd(cx + k), rnd(water + 2), rgb(24, 28, 31));
  return c;
}

// The map points' flag poles and flags (the editor's and the figures' signs).
kit_canvas paintPole(int w, int h, int index) {
  kit_canvas c = kitCanvas(w, h);
  const int x = w / 2;
  kitLine(&c, x, 2, x, h - 3, rgb(14, 9, 4));
  kitLine(&c, x + 1, 3, x + 1, h - 3, rgb(20, 14, 7));
  kitFillEllipse(&c, x, 2, 2, 2, index % 2 ? rgb(28, 22, 6) : rgb(24, 24, 24));
  return c;
}

kit_canvas paintFlag(int w, int h, int index) {
  static const uint16_t colours[6] = {rgb(20, 12, 4), rgb(28, 4, 4), rgb(6, 22, 6), rgb(6, 10, 28), rgb(6, 22, 28),
                                      rgb(26, 24, 6)};
  kit_canvas c = kitCanvas(w, h);
  const uint16_t col = colours[index % 6];
  for (int x = 0; x < w; x++) {
    const int wave = (int)std::lround(std::sin(x * 0.45) * 1.5);
    kitLine(&c, x, 2 + wave, x, h - 3 + wave, x == 0 ? kitShade(col, -6) : kitShade(col, (x / 3) % 2 ? 2 : 0));
  }
  return c;
}

kit_image spriteImage(const kit_canvas& c) { return kitImageFrom(c, IMAGE_TYPE_PLAIN, 1); }

} // namespace

bool kitFigureSprite(const kit_group_row& row, int index, kit_image* out) {
  const int dir = index % 8, kind = index / 8;
  switch (row.group) {
  case 97: // one load of resource k (+8 k), fish (+648..)
    *out = spriteImage(paintCart(row.width, row.height, dir, index >= 648 ? fish_load : resource_loads[kind % 16], 1));
    return true;
  case 131: // the migrants' cart (+0), the native traders' loads (+8 + 8 resource)
    *out = spriteImage(paintCart(row.width, row.height, dir, kind == 0 ? household_load : resource_loads[(kind - 1) % 16],
                                 kind == 0 ? 2 : 1));
    return true;
  case 237: { // wheat, vegetables, fruit, meat, fish; then the same heaped high (+40)
    static const int foods[5] = {1, 2, 3, 6, -1};
    const int food = foods[kind % 5];
    *out = spriteImage(paintCart(row.width, row.height, dir, food < 0 ? fish_load : resource_loads[food], kind >= 5 ? 3 : 2));
    return true;
  }
  case 250: { // olives (+0), then resource r at +8 (r - 4)
    const int resource = kind == 0 ? 4 : kind + 4;
    *out = spriteImage(paintCart(row.width, row.height, dir, resource < 16 ? resource_loads[resource] : fish_load, 2));
    return true;
  }
  case 198:
    *out = spriteImage(paintMissile(row.width, row.height, index / 16, index % 16));
    return true;
  case 219:
  case 220:
    *out = spriteImage(paintChariot(row.width, row.height, dir, row.group == 219 ? rgb(26, 4, 4) : rgb(4, 10, 26)));
    return true;
  case 102:
    *out = spriteImage(paintExplosion(row.width, row.height, index));
    return true;
  case 153:
  case 154:
  case 155:
  case 156:
  case 242:
    *out = spriteImage(paintFlotsam(row.width, row.height, index, row.group, row.group == 242));
    return true;
  case 226:
    *out = spriteImage(paintShipwreck(row.width, row.height, index));
    return true;
  case 139:
    *out = spriteImage(paintPole(row.width, row.height, index));
    return true;
  case 140:
    *out = spriteImage(paintFlag(row.width, row.height, index));
    return true;
  default:
    return false;
  }
}
