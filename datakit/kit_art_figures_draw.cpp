// kit_art_figures_draw.cpp: the figure painters: people by their look and pose, beasts, riders.
// Figures are lit from the upper left; their far side is drawn first and their near side last.
#include "datakit/kit_art_figures.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Paints people, beasts and riders pixel by pixel onto a caller's canvas, from a look or kind and
// a pose. A pose's direction becomes a facing vector and a right-hand vector, and these decide
// both where each part lies and whether it is painted before or after the body, since later pixels
// cover earlier ones. A person's measurements are gathered once in a frame that the part painters
// share and only read. A rider is built from the other two: the beast reports its back height, and
// the person is painted on a scratch canvas and cut at the hip.
bool kit_figure_shadows = false;

namespace {

// The walk cycles below turn a frame number into an angle with this, twelve frames to a full turn.
constexpr double PI = 3.14159265358979;

// Rounds to the nearest pixel with halves going away from zero, so 2.5 gives 3 and -0.5 gives -1.
int rnd(double v) { return (int)std::lround(v); }

// Step of relative direction r on the ground: N, NE, E, SE, S, SW, W, NW in tile terms, which
// the view shows as up-right, right, down-right, down, down-left, left, up-left, up.
const int step_x[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Paired with step_x by index, so both tables must keep the same order. No entry is (0, 0), which
// is what lets kitFacing divide by the length.
const int step_y[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// A thick line of the given width.
void thickLine(kit_canvas* c, double x0, double y0, double x1, double y1, double width, uint16_t colour) {
  // The line is sampled at least every half pixel so that no gap opens between samples. The
  // minimum of one step keeps the division by steps valid when both ends coincide, in which case a
  // single dot is painted.
  const double len = std::hypot(x1 - x0, y1 - y0);
  const int steps = std::max(1, (int)std::ceil(len * 2));
  const double r = width / 2;
  for (int i = 0; i <= steps; i++) {
    const double x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
    // Widths under 1.5 take one pixel per sample. Wider lines stamp a disc, but a width of 1.6
    // gives r * r + 0.25 = 0.89 and still covers just the centre, while 1.8 gives 1.06 and covers
    // a plus of five pixels.
    if (r < 0.75) {
      kitPut(c, rnd(x), rnd(y), colour);
      continue;
    }
    for (int dy = -(int)std::ceil(r); dy <= (int)std::ceil(r); dy++)
      for (int dx = -(int)std::ceil(r); dx <= (int)std::ceil(r); dx++)
        if (dx * dx + dy * dy <= r * r + 0.25)
          kitPut(c, rnd(x) + dx, rnd(y) + dy, colour);
  }
}

// Fills an ellipse by testing the whole-number pixel positions in its bounding box. A very small
// one lying between positions can paint nothing: centre (0.5, 0.5) with radii 0.5 misses all four
// neighbours. That is why several callers put a lower bound on the radii they pass.
void blob(kit_canvas* c, double cx, double cy, double rx, double ry, uint16_t colour) {
  const int x0 = (int)std::floor(cx - rx - 1), x1 = (int)std::ceil(cx + rx + 1);
  const int y0 = (int)std::floor(cy - ry - 1), y1 = (int)std::ceil(cy + ry + 1);
  // Radii shrunk by callers may reach zero or less. Leaving here keeps them out of the divisions
  // below.
  if (rx <= 0 || ry <= 0)
    return;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      if (u * u + v * v <= 1.0)
        kitPut(c, x, y, colour);
    }
}

} // namespace

// Turns a tile step into a screen direction: x is the difference of the step's parts and y their
// sum. Direction 2 is step (1, 0), giving (1, 1) and after scaling (0.71, 0.71), down-right;
// direction 3 is (1, 1), giving (0, 2) and so straight down. The mask wraps any number into 0..7,
// so -1 is read as 7.
void kitFacing(int r, double* gx, double* gy) {
  const int sx = step_x[r & 7], sy = step_y[r & 7];
  const double x = sx - sy, y = sx + sy, len = std::hypot(x, y);
  *gx = x / len;
  *gy = y / len;
}

// Scanline fill: for each row it collects the x where edges cross the row's middle, sorts them and
// fills between pairs. It reads ys[0] at once, so n must be at least 1, and the points may run
// either way round.
void kitFillPolygon(kit_canvas* c, const double* xs, const double* ys, int n, uint16_t colour) {
  double top = ys[0], bottom = ys[0];
  for (int i = 1; i < n; i++) {
    top = std::min(top, ys[i]);
    bottom = std::max(bottom, ys[i]);
  }
  // Clamping to just outside the canvas stops a polygon that reaches far above or below from
  // costing a loop over rows that can't show.
  top = std::max(top, -1.0);
  bottom = std::min(bottom, (double)c->h);
  // Room for 16 crossings in a row; the edge loop stops collecting when it is full. The callers
  // here pass four points, which a row crosses at most four times.
  double cross[16];
  for (int y = (int)std::floor(top); y <= (int)std::ceil(bottom); y++) {
    const double yc = y + 0.5;
    size_t count = 0;
    for (int i = 0; i < n && count < 16; i++) {
      const int j = (i + 1) % n;
      // Each edge owns its upper end but not its lower one, so a corner shared by two edges on one
      // side counts once and the crossings stay paired. A level edge fails both tests, which also
      // keeps the division by ys[j] - ys[i] away from zero. An edge from (0, 0) to (4, 4) crosses
      // row 1 at 1.5.
      if ((ys[i] <= yc && ys[j] > yc) || (ys[j] <= yc && ys[i] > yc))
        cross[count++] = xs[i] + (yc - ys[i]) * (xs[j] - xs[i]) / (ys[j] - ys[i]);
    }
    std::sort(cross, cross + count);
    // The right end is left out, so crossings at 2 and 5 fill columns 2, 3 and 4, and shapes
    // sharing an edge don't overlap. A leftover unpaired crossing is ignored.
    for (size_t k = 0; k + 1 < count; k += 2)
      for (int x = (int)std::lround(cross[k]); x < (int)std::lround(cross[k + 1]); x++)
        kitPut(c, x, y, colour);
  }
}

void kitFigureShadow(kit_canvas* c, int cx, int cy, int rx, int ry) {
  // Dithered pixels cost a run each in the stored images: the figures go without for now.
  if (!kit_figure_shadows)
    return;
  // A dithered shadow: every other pixel, so that the ground shows through.
  for (int y = cy - ry; y <= cy + ry; y++)
    for (int x = cx - rx; x <= cx + rx; x++) {
      // The divisors are raised to 1 so that a zero radius gives a shadow one pixel thick instead
      // of a division by zero.
      const double u = (double)(x - cx) / std::max(1, rx), v = (double)(y - cy) / std::max(1, ry);
      // The pixels are written directly, so the bounds have to be checked here before the index is
      // formed. Only pixels still holding the key colour are darkened, so a shadow doesn't cover
      // anything already painted.
      if (u * u + v * v <= 1.0 && ((x + y) & 1) == 0 && x >= 0 && y >= 0 && x < c->w && y < c->h &&
          c->px[(size_t)y * c->w + x] == GFX_KEY)
        c->px[(size_t)y * c->w + x] = kitRgb(3, 4, 2);
    }
}

// ============================================================================
// People
// ============================================================================

namespace {

// Measurements of one person in canvas pixels, filled in by kitPaintPerson and passed to the part
// painters. Heights are rows counted downward, so a higher body part has a smaller value.
struct person_frame {
  double cx, feet, s;
  double gx, gy;       // facing on the ground (screen y of the ground halved)
  // The facing turned a quarter: (rx, ry) = (-gy, gx). Someone walking right has (0, 1), the right
  // side lying toward the viewer; someone coming toward us has (-1, 0), the right hand on the left
  // of the screen.
  double rx, ry;       // the person's right on the ground
  double hw;           // half the width of the shoulders on screen
  double hip, belt, shoulder, head_y, head_r, hem;
  // Positive moves the right foot and the left hand forward, negative the other pair. Zero outside
  // the walking mode.
  double swing;        // -1..1 walking swing
  bool seated;
};

// Zero means "not set" in a look, so a skin of colour value 0 can't be asked for; the same goes
// for the shield colour.
uint16_t skinOf(const kit_person_look& look) { return look.skin ? look.skin : KIT_SKIN; }
uint16_t shieldOf(const kit_person_look& look) { return look.shield ? look.shield : look.accent; }

// Where a hand is: side +1 right, -1 left; lift raises it, reach moves it forward.
void handAt(const person_frame& p, int side, double lift, double reach, double* x, double* y) {
  *x = p.cx + side * p.rx * 3.6 * p.s + p.gx * reach * p.s;
  *y = p.shoulder + (6.0 - lift) * p.s + side * p.ry * 1.5 * p.s + p.gy * reach * 0.5 * p.s;
}

// Paints the shield around the left hand, pushed a little forward and up. The width follows the
// facing while the height stays: full when coming or going, 0.74 on a diagonal, and 0.35 from the
// side.
void paintShield(kit_canvas* c, const person_frame& p, const kit_person_look& look, double hx, double hy) {
  const uint16_t col = shieldOf(look), rim = kitShade(col, -8);
  const double face = std::max(0.35, std::fabs(p.gy) * 0.9 + 0.1); // seen edge-on from the side
  const double sx = hx + p.gx * 1.5 * p.s, sy = hy - 1.5 * p.s;
  if (look.carry == KIT_CARRY_SCUTUM) {
    const double w = 3.2 * p.s * face + 0.6, h = 5.5 * p.s;
    // The rim is a full rectangle with a smaller one laid over it. At s = 1 seen from the front, w
    // is 3.8 and h is 5.5, giving a rim 8 by 11 pixels and a face of 6 by 9. The lower bounds keep
    // a narrow shield visible at small scales.
    kitFillRect(c, rnd(sx - w), rnd(sy - h), std::max(2, rnd(2 * w)), rnd(2 * h), rim);
    kitFillRect(c, rnd(sx - w + 1), rnd(sy - h + 1), std::max(1, rnd(2 * w) - 2), rnd(2 * h) - 2, col);
    kitPut(c, rnd(sx), rnd(sy), KIT_BRONZE);
    kitPut(c, rnd(sx), rnd(sy) - 1, KIT_BRONZE);
  } else {
    const double r = (look.carry == KIT_CARRY_JAVELIN ? 2.3 : 3.2) * p.s;
    blob(c, sx, sy, r * face + 0.5, r, rim);
    // The face is half a pixel less than the plain radius sideways and the rim half a pixel more,
    // so a rim shows even when the shield is turned. The lower bound keeps some face when r * face
    // is small.
    blob(c, sx, sy, std::max(0.6, r * face - 0.5), r - 1, col);
    kitPut(c, rnd(sx), rnd(sy), KIT_BRONZE);
  }
}

// The held thing of the right hand (and the shield of the left, painted by the caller).
void paintItem(kit_canvas* c, const person_frame& p, const kit_person_look& look, const kit_pose& pose, double hx,
               double hy) {
  const double s = p.s;
  const bool act = pose.mode == KIT_POSE_ACT;
  // Four frames make one stroke: t runs 0, 1/3, 2/3, 1 and starts again at frame 4. Outside the
  // acting mode t is 0, so the cases test act where 0 would mean a raised tool.
  const double t = act ? (pose.frame % 4) / 3.0 : 0; // swing from raised (0) to struck (1)
  // The downward part of the facing is halved because the ground is seen foreshortened. Distances
  // along the facing use fx and fy together.
  const double fx = p.gx, fy = p.gy * 0.5;
  switch (look.carry) {
  case KIT_CARRY_BUCKET:
    thickLine(c, hx, hy, hx, hy + 1, 1, KIT_WOOD);
    kitFillRect(c, rnd(hx - 1.5 * s), rnd(hy + 1), std::max(2, rnd(3 * s)), std::max(2, rnd(3 * s)), kitRgb(15, 10, 5));
    kitFillRect(c, rnd(hx - 1.5 * s), rnd(hy + 1), std::max(2, rnd(3 * s)), 1, kitRgb(8, 16, 29));
    if (act) { // the water thrown ahead in an arc
      for (int k = 0; k < 6; k++) {
        // Six drops spread out ahead, the stream moving on with t: the nearest is 2 units out at
        // the start and the farthest 13 at the end, before the widening by 1.4 across the screen.
        // The squared term makes the arc, highest at k = 2 and about 1.1 units lower at k = 5.
        const double d = (2 + k * 1.6 + t * 3) * s;
        kitPut(c, rnd(hx + fx * d * 1.4), rnd(hy - 3 * s + fy * d + 0.12 * (k - 2) * (k - 2) * s), kitRgb(12, 22, 31));
        kitPut(c, rnd(hx + fx * d * 1.4) + 1, rnd(hy - 3 * s + fy * d + 0.12 * (k - 2) * (k - 2) * s), kitRgb(20, 27, 31));
      }
    }
    break;
  case KIT_CARRY_BASKET:
    blob(c, hx, hy + 1 * s, 2.6 * s, 1.8 * s, kitRgb(22, 16, 7));
    kitPut(c, rnd(hx - s), rnd(hy), kitRgb(28, 6, 4));
    kitPut(c, rnd(hx + s), rnd(hy), kitRgb(8, 22, 4));
    kitPut(c, rnd(hx), rnd(hy - 0.5), kitRgb(30, 24, 4));
    break;
  case KIT_CARRY_SCROLL:
    thickLine(c, hx, hy - 3 * s, hx + fx * s, hy + 0.5 * s, 1.6, kitRgb(30, 28, 21));
    kitPut(c, rnd(hx), rnd(hy - 3 * s), kitRgb(20, 14, 6));
    break;
  case KIT_CARRY_BAG:
    thickLine(c, hx, hy, hx, hy + 1.5 * s, 1, kitRgb(10, 6, 3));
    blob(c, hx, hy + 2.2 * s, 1.7 * s, 1.4 * s, kitRgb(16, 9, 3));
    kitPut(c, rnd(hx), rnd(hy + 2 * s), KIT_WHITE);
    break;
  case KIT_CARRY_STAFF:
  case KIT_CARRY_TORCH:
    // The shaft ends near p.feet, not at a fixed distance from the hand, so it keeps touching the
    // ground whatever the arm's lift.
    thickLine(c, hx, hy - 6 * s, hx, p.feet - 0.5 * s, 1, KIT_WOOD);
    if (look.carry == KIT_CARRY_TORCH) {
      thickLine(c, hx, hy - 6 * s, hx, hy + 2 * s, 1, KIT_WOOD);
      // The frame's lowest bit moves the flame up a pixel on odd frames, which makes it flicker in
      // any mode that advances the frame.
      blob(c, hx, hy - 7.5 * s - (pose.frame & 1), 1.4 * s, 2.0 * s, kitRgb(31, 16, 2));
      kitPut(c, rnd(hx), rnd(hy - 7.5 * s), kitRgb(31, 29, 10));
    }
    break;
  case KIT_CARRY_HAMMER: {
    // The head starts 4 units above the hand and comes down level with it at t = 1. When idle it
    // is held 2 units up.
    const double ex = hx + fx * 2 * s, ey = hy - (act ? 4 - 4 * t : 2) * s;
    thickLine(c, hx, hy, ex, ey, 1, KIT_WOOD);
    thickLine(c, ex - 1.2 * s, ey, ex + 1.2 * s, ey, 1.6, KIT_IRON);
    break;
  }
  case KIT_CARRY_WHIP: {
    const double lift = act ? 5 - 5 * t : 0;
    double px = hx, py = hy;
    // The lash is a chain of eight short lines, each starting where the last ended. The sine lifts
    // its middle while t is small, and the sag term fades to nothing at t = 1, so the lash goes
    // from a raised curve to a straight line along the facing. Beyond the fourth piece it is also
    // pushed half a pixel toward the right side.
    for (int k = 1; k <= 8; k++) {
      const double nx = hx + fx * k * 1.1 * s + (k > 4 ? p.rx : 0) * 0.5;
      const double ny = hy - lift * s * std::sin(k * PI / 8) + k * 0.6 * s * (1 - (act ? t : 0.3)) + fy * k * s;
      kitLine(c, rnd(px), rnd(py), rnd(nx), rnd(ny), kitRgb(12, 7, 3));
      px = nx;
      py = ny;
    }
    break;
  }
  case KIT_CARRY_MASK:
    blob(c, hx + fx * 1.5 * s, hy - 2 * s, 1.9 * s, 2.3 * s, kitRgb(31, 27, 8));
    kitPut(c, rnd(hx + fx * 1.5 * s - 0.8 * s), rnd(hy - 2.6 * s), KIT_OUTLINE);
    kitPut(c, rnd(hx + fx * 1.5 * s + 0.8 * s), rnd(hy - 2.6 * s), KIT_OUTLINE);
    kitPut(c, rnd(hx + fx * 1.5 * s), rnd(hy - 1.2 * s), kitRgb(22, 4, 4));
    break;
  case KIT_CARRY_TOWEL:
    kitFillRect(c, rnd(hx - 1), rnd(hy - 1), 2, std::max(3, rnd(4 * s)), KIT_WHITE);
    kitPut(c, rnd(hx - 1), rnd(hy + 2), kitRgb(12, 20, 30));
    break;
  case KIT_CARRY_COFFER:
    kitFillRect(c, rnd(hx - 1.5 * s), rnd(hy - 0.5 * s), std::max(3, rnd(3 * s)), std::max(2, rnd(2.2 * s)), kitRgb(18, 10, 3));
    kitFillRect(c, rnd(hx - 1.5 * s), rnd(hy - 0.5 * s), std::max(3, rnd(3 * s)), 1, kitRgb(31, 25, 6));
    break;
  case KIT_CARRY_SWORD:
  case KIT_CARRY_SCUTUM: {
    // Raised over the shoulder, then struck forward and down.
    const double a = act ? (-0.9 + 1.9 * t) : 0.9;
    // In a stroke the angle goes from -0.9 to 1.0. The tip starts about 3.8 units above the hand
    // and ends about level with it, before the facing's own shift, and it reaches farthest forward
    // near the middle of the swing. At rest the blade is kept short and close, nudged one pixel to
    // the right side.
    const double ex = hx + fx * 4 * s * std::cos(a) * (act ? 1 : 0.3) + p.rx * (act ? 0 : 1);
    const double ey = hy - 4 * s * (act ? std::cos(a + 0.6) : 0.2) + fy * 3 * s;
    thickLine(c, hx, hy, ex, ey, 1, kitRgb(27, 28, 30));
    kitPut(c, rnd(hx), rnd(hy), KIT_BRONZE);
    break;
  }
  case KIT_CARRY_SPEAR:
  case KIT_CARRY_JAVELIN:
  case KIT_CARRY_TRIDENT: {
    double bx, by, tx, ty;
    if (act) { // levelled and thrust forward (thrown for javelins)
      // Thrust goes from 2 to 5. The butt moves from 3 units behind the hand up to it while the
      // point moves from 9 to 12 ahead, so the shaft keeps its length of 12 along the facing as it
      // advances.
      const double thrust = 2 + 3 * t;
      bx = hx - fx * 5 * s + fx * thrust * s;
      by = hy - 2 * s - fy * 5 * s + fy * thrust * s;
      tx = hx + fx * (7 + thrust) * s;
      ty = hy - 3.5 * s + fy * (7 + thrust) * s;
    } else { // held upright
      bx = hx;
      by = hy + 3 * s;
      tx = hx + fx * 1.0 * s;
      ty = hy - 11 * s;
    }
    // With t above 0.6 on frames 2 and 3, a javelin is shown for the first two frames of the throw
    // and then gone. The break leaves the whole case, so neither shaft nor point is painted.
    if (look.carry == KIT_CARRY_JAVELIN && act && t > 0.6)
      break; // thrown: the hand is empty
    thickLine(c, bx, by, tx, ty, 1, KIT_WOOD);
    if (look.carry == KIT_CARRY_TRIDENT) {
      // Offset of the outer prongs from the middle one. Levelled, it is the facing turned a
      // quarter, so the prongs spread across the shaft; upright, they spread sideways on the
      // screen. All three then run on by 12% of the shaft.
      const double px = act ? -fy * 2 : 1.3 * s, py = act ? fx * 1 : 0;
      for (int k = -1; k <= 1; k++)
        kitLine(c, rnd(tx + k * px), rnd(ty + k * py), rnd(tx + k * px + (tx - bx) * 0.12),
                rnd(ty + k * py + (ty - by) * 0.12), KIT_IRON);
      thickLine(c, tx - px, ty - py, tx + px, ty + py, 1, KIT_IRON);
    } else {
      thickLine(c, tx, ty, tx + (tx - bx) * 0.12, ty + (ty - by) * 0.12, 1.4, KIT_IRON);
    }
    // A second shaft beside the first, shown only while none is being thrown.
    if (look.carry == KIT_CARRY_JAVELIN && !act)
      thickLine(c, bx + 1, by, tx + 1, ty + 1, 1, KIT_WOOD);
    break;
  }
  case KIT_CARRY_BOW: {
    const double bx = hx + fx * 2 * s, by = hy - 2 * s;
    // Sideways lean of the bow per unit of height, taken from the facing. The limbs and the string
    // both use it, so that their ends meet.
    const double px = -p.gy * 0.5 + 0.01, py = 1.0;
    for (int k = -4; k <= 4; k++) {
      // The limbs follow 1 - u * u: bulging 1.6 units forward at the grip, where u is 0, and
      // nothing at the tips, where u is -1 or 1. The string can therefore be a straight line
      // between the tips.
      const double u = k / 4.0;
      kitPut(c, rnd(bx + fx * (1 - u * u) * 1.6 * s + px * u * 4 * s), rnd(by + py * u * 4 * s + fy * (1 - u * u) * s),
             KIT_WOOD);
    }
    kitLine(c, rnd(bx + px * -4 * s), rnd(by - 4 * s), rnd(bx + px * 4 * s), rnd(by + 4 * s), kitRgb(26, 26, 24));
    if (act && t < 0.6) // an arrow on the string
      kitLine(c, rnd(bx - fx * 2 * s), rnd(by - fy * 2 * s), rnd(bx + fx * 4 * s), rnd(by + fy * 4 * s), kitRgb(24, 20, 12));
    break;
  }
  case KIT_CARRY_CLUB:
  case KIT_CARRY_AXE: {
    // The head comes down from 6 units above the hand at a = 0 to 1 below it at a = 1, moving
    // forward from 2 to 5. The idle value 0.2 leaves it 4.6 units up, as if resting against the
    // shoulder.
    const double a = act ? t : 0.2;
    const double ex = hx + fx * (2 + 3 * a) * s + p.rx * 0.8 * s, ey = hy - (6 - 7 * a) * s + fy * 2 * a * s;
    thickLine(c, hx, hy, ex, ey, look.carry == KIT_CARRY_CLUB ? 1.8 : 1, KIT_WOOD);
    if (look.carry == KIT_CARRY_CLUB)
      blob(c, ex, ey, 1.4 * s, 1.4 * s, kitRgb(14, 9, 4));
    else
      blob(c, ex + fx * s, ey, 1.6 * s, 1.3 * s, KIT_IRON);
    break;
  }
  case KIT_CARRY_RAZOR:
    blob(c, hx, hy + 0.8 * s, 2.0 * s, 1.0 * s, KIT_WHITE);
    kitPut(c, rnd(hx), rnd(hy + 0.5 * s), kitRgb(10, 20, 30));
    kitLine(c, rnd(hx + 2 * s), rnd(hy - 2 * s), rnd(hx + 2 * s), rnd(hy), KIT_IRON);
    break;
  case KIT_CARRY_LYRE:
    kitLine(c, rnd(hx - s), rnd(hy - 3 * s), rnd(hx - s), rnd(hy), KIT_BRONZE);
    kitLine(c, rnd(hx + s), rnd(hy - 3 * s), rnd(hx + s), rnd(hy), KIT_BRONZE);
    kitLine(c, rnd(hx - s), rnd(hy), rnd(hx + s), rnd(hy), KIT_BRONZE);
    break;
  // Empty hands, and also the bundle and the sack, which paintBackLoad paints instead.
  default:
    break;
  }
}

// Things worn on the back or shoulder: drawn behind the body when the back is away from us.
void paintBackLoad(kit_canvas* c, const person_frame& p, const kit_person_look& look) {
  const double s = p.s;
  // The load sits opposite the facing. Someone walking away has it one unit lower on screen,
  // someone approaching one unit higher, as fits something behind the body.
  const double bx = p.cx - p.gx * 2.2 * s, by = p.shoulder + 2 * s - p.gy * 1.0 * s;
  if (look.carry == KIT_CARRY_BUNDLE) {
    blob(c, bx, by, 3.0 * s, 3.2 * s, kitRgb(18, 15, 10));
    kitLine(c, rnd(bx - 2 * s), rnd(by - 1), rnd(bx + 2 * s), rnd(by + 1), kitRgb(10, 7, 4));
  } else if (look.carry == KIT_CARRY_SACK) {
    // The sack hangs over the right shoulder, so its centre follows the right-hand vector and not
    // just the back.
    blob(c, p.cx + p.rx * 2.0 * s - p.gx * s, p.shoulder - 1.5 * s, 3.4 * s, 2.4 * s, kitRgb(26, 23, 16));
    kitPut(c, rnd(p.cx + p.rx * 2.0 * s - p.gx * s), rnd(p.shoulder - 1.5 * s), kitRgb(20, 17, 11));
  } else if (look.carry == KIT_CARRY_TRIDENT) {
    // The net over the left arm.
    const double nx = p.cx - p.rx * 3.5 * s, ny = p.shoulder + 5 * s;
    // Four slanting strands side by side, each one unit further right, hung from the left arm's
    // side. The trident itself is painted with the right hand.
    for (int k = 0; k < 4; k++) {
      kitLine(c, rnd(nx - 2 * s + k * s), rnd(ny - 2 * s), rnd(nx - 2 * s + k * s + s), rnd(ny + 3 * s), kitRgb(22, 22, 18));
    }
  }
}

// Builds the head in layers from back to front: cloth or long hair behind, the skull in hair
// colour, the face, the eyes, then the headwear. The order matters because each layer covers part
// of the one before.
void paintHead(kit_canvas* c, const person_frame& p, const kit_person_look& look) {
  const double s = p.s, hx = p.cx, hy = p.head_y, r = p.head_r;
  const uint16_t skin = skinOf(look), hair = kitRgb(8, 5, 3);
  // The three upward directions count as away and the three downward ones as toward. Plain left
  // and right are neither, and get a narrower face with a single eye.
  const bool away = p.gy < -0.2, toward = p.gy > 0.2;
  const double fx = p.gx, fy = p.gy * 0.5;
  // Veil and nemes fall behind the head.
  if (look.head == KIT_HEAD_VEIL)
    blob(c, hx - fx * 0.5, hy + 1.2 * s, r + 1.0, r + 2.2 * s, KIT_WHITE);
  if (look.head == KIT_HEAD_NEMES) {
    kitFillRect(c, rnd(hx - r - 1), rnd(hy - r * 0.3), rnd(2 * r + 3), rnd(r + 3 * s), kitRgb(8, 12, 24));
    for (int x = rnd(hx - r - 1); x < rnd(hx + r + 2); x += 2)
      kitLine(c, x, rnd(hy - r * 0.3), x, rnd(hy + r + 2 * s), kitRgb(28, 23, 6));
  }
  if (look.head == KIT_HEAD_LONGHAIR)
    blob(c, hx - fx * 0.8, hy + 1.5 * s, r + 0.6, r + 1.5 * s, kitRgb(20, 13, 5));
  // The whole head is first hair. The face is a smaller patch shifted along the facing, so hair
  // stays visible at the back and top; seen from behind no face is laid over it.
  blob(c, hx, hy, r + 0.3, r + 0.3, hair);
  if (!away)
    blob(c, hx + fx * 0.9, hy + 0.6 + fy * 0.5, r - (toward ? 0.3 : 0.7), r - 0.4, skin);
  if (!away && r >= 2) { // the eyes (one from the side)
    const int ey = rnd(hy + 0.4);
    if (toward) {
      kitPut(c, rnd(hx - 1.1 + fx * 1.2), ey, KIT_OUTLINE);
      kitPut(c, rnd(hx + 1.1 + fx * 1.2), ey, KIT_OUTLINE);
    } else {
      kitPut(c, rnd(hx + fx * (r - 0.6)), ey, KIT_OUTLINE);
    }
  }
  const double top = hy - r;
  switch (look.head) {
  case KIT_HEAD_CAP:
    blob(c, hx, top + 0.8, r + 0.2, r * 0.55, look.accent);
    break;
  case KIT_HEAD_HELMET:
  case KIT_HEAD_CREST:
  case KIT_HEAD_HORNS:
  case KIT_HEAD_PLUME:
    blob(c, hx, top + 1.0, r + 0.6, r * 0.7, KIT_BRONZE);
    kitLine(c, rnd(hx - r), rnd(top + 1.6), rnd(hx + r), rnd(top + 1.6), kitShade(KIT_BRONZE, -6));
    if (look.head == KIT_HEAD_CREST) {
      // The crest runs from front to back, so it is long from the side and narrow from the front:
      // at s = 1 its half length is 3.4 facing right but 0.8 coming toward us.
      const double len = 0.8 + 2.6 * s * std::fabs(fx);
      blob(c, hx, top - 0.8 * s, len, 1.3 * s, look.accent);
    } else if (look.head == KIT_HEAD_PLUME) {
      thickLine(c, hx, top, hx - fx * 0.8, top - 4 * s, 1.8, look.accent);
    } else if (look.head == KIT_HEAD_HORNS) {
      kitLine(c, rnd(hx - r - 1), rnd(top + 1), rnd(hx - r - 2), rnd(top - 2 * s), KIT_WHITE);
      kitLine(c, rnd(hx + r + 1), rnd(top + 1), rnd(hx + r + 2), rnd(top - 2 * s), KIT_WHITE);
    }
    break;
  case KIT_HEAD_HOOD:
    // The hood covers the face and eyes painted above, so a smaller face is painted again on top
    // of it unless the head is turned away.
    blob(c, hx - fx * 0.6, hy - 0.3, r + 0.9, r + 0.8, kitShade(look.main, -3));
    if (!away)
      blob(c, hx + fx * 1.3, hy + 0.8, r - 1.1, r - 1.0, skin);
    break;
  case KIT_HEAD_VEIL:
    // The veil's second part, over the brow. The larger one was painted before the skull so that
    // the face shows between them.
    blob(c, hx - fx * 0.4, top + 1.2, r + 0.8, r * 0.75, KIT_WHITE);
    break;
  case KIT_HEAD_TURBAN:
    blob(c, hx, top + 0.7, r + 1.2, r * 0.7, look.accent);
    kitLine(c, rnd(hx - r), rnd(top + 0.5), rnd(hx + r), rnd(top + 1.5), kitShade(look.accent, 5));
    break;
  case KIT_HEAD_WREATH:
    for (int k = -2; k <= 2; k++)
      kitPut(c, rnd(hx + k * r / 2.2), rnd(top + 1.2 - (k == 0 ? 0.6 : 0)), kitRgb(6, 20, 4));
    break;
  case KIT_HEAD_STRAW:
    blob(c, hx, top + 1.2, r + 2.6 * s, 1.3 * s, kitRgb(28, 24, 10));
    blob(c, hx, top + 0.2, r * 0.7, r * 0.5, kitRgb(26, 21, 8));
    break;
  case KIT_HEAD_NEMES:
    blob(c, hx, top + 0.9, r + 0.5, r * 0.5, kitRgb(28, 23, 6));
    break;
  default:
    break;
  }
}

// Paints torso, skirt and the dress's details over the legs, which are already there. Everything
// hangs between the shoulder, belt and hem rows of the frame, so moving those rows moves the
// clothing with them.
void paintBody(kit_canvas* c, const person_frame& p, const kit_person_look& look) {
  const double s = p.s;
  const uint16_t skin = skinOf(look);
  const uint16_t main = look.main, dark = kitShade(main, -5), light = kitShade(main, 3);
  const double shoulder = p.shoulder, belt = p.belt;
  double hem = p.hem;
  const bool bare_top = look.dress == KIT_DRESS_BARE || look.dress == KIT_DRESS_KILT;
  // Torso: a trapezoid from the shoulders to the hem, the lit side lighter.
  const double top_w = p.hw, hem_w = p.hw + (look.dress == KIT_DRESS_ROBE || look.dress == KIT_DRESS_TOGA ? 1.0 : 0.5) * s;
  const uint16_t torso = bare_top ? skin : main;
  double xs[4] = {p.cx - top_w, p.cx + top_w, p.cx + top_w * 0.85, p.cx - top_w * 0.85};
  double ys[4] = {shoulder - 0.5, shoulder - 0.5, belt + 0.5, belt + 0.5};
  kitFillPolygon(c, xs, ys, 4, torso);
  kitLine(c, rnd(p.cx - top_w), rnd(shoulder), rnd(p.cx - top_w * 0.85), rnd(belt), kitShade(torso, 3));
  if (!bare_top || look.dress == KIT_DRESS_BARE || look.dress == KIT_DRESS_KILT) {
    // The loincloth and kilt ignore the frame's hem and end 4.5 units under the belt. Only the
    // local copy changes.
    if (look.dress == KIT_DRESS_BARE || look.dress == KIT_DRESS_KILT)
      hem = p.belt + 4.5 * s;
    const uint16_t skirt = look.dress == KIT_DRESS_KILT ? KIT_WHITE : main;
    double sx[4] = {p.cx - top_w * 0.85, p.cx + top_w * 0.85, p.cx + hem_w, p.cx - hem_w};
    double sy[4] = {belt, belt, hem, hem};
    kitFillPolygon(c, sx, sy, 4, skirt);
    kitLine(c, rnd(p.cx - top_w * 0.85), rnd(belt), rnd(p.cx - hem_w), rnd(hem - 1), kitShade(skirt, 3));
    kitLine(c, rnd(p.cx + top_w * 0.85) - 1, rnd(belt), rnd(p.cx + hem_w) - 1, rnd(hem - 1), kitShade(skirt, -4));
  }
  const int belt_y = rnd(belt);
  switch (look.dress) {
  case KIT_DRESS_TUNIC:
  case KIT_DRESS_ROBE:
    kitLine(c, rnd(p.cx - top_w * 0.85), belt_y, rnd(p.cx + top_w * 0.85) - 1, belt_y, look.accent);
    kitLine(c, rnd(p.cx - hem_w), rnd(hem) - 1, rnd(p.cx + hem_w) - 1, rnd(hem) - 1, look.accent);
    break;
  case KIT_DRESS_TOGA: {
    // The band from the left shoulder across the chest to the right hip.
    const double lx = p.cx - p.rx * top_w, rx = p.cx + p.rx * top_w * 0.8;
    thickLine(c, lx, shoulder, rx, belt + 2 * s, 1.6 * s, light);
    thickLine(c, lx, shoulder + 1.2 * s, rx, belt + 3 * s, 1.0, look.accent);
    break;
  }
  case KIT_DRESS_ARMOUR: {
    // The cuirass covers the torso already painted in the main colour, reaching slightly lower to
    // hide the seam at the belt.
    double ax[4] = {p.cx - top_w, p.cx + top_w, p.cx + top_w * 0.85, p.cx - top_w * 0.85};
    double ay[4] = {shoulder - 0.5, shoulder - 0.5, belt + 1, belt + 1};
    kitFillPolygon(c, ax, ay, 4, look.accent);
    // Shoulder and belt lie 5 units apart, so bands fall at 1.5, 3.1 and 4.7 units: three at any
    // scale.
    for (double y = shoulder + 1.5 * s; y < belt; y += 1.6 * s)
      kitLine(c, rnd(p.cx - top_w * 0.9), rnd(y), rnd(p.cx + top_w * 0.9) - 1, rnd(y), kitShade(look.accent, -6));
    // Leather strips over the skirt.
    for (double x = p.cx - hem_w + 1; x < p.cx + hem_w - 1; x += 2)
      kitLine(c, rnd(x), rnd(belt + 1), rnd(x), rnd(hem - 1), kitRgb(14, 8, 3));
    break;
  }
  case KIT_DRESS_RAGS:
    // Painting the key colour turns every second pixel of the hem's lowest row back to unpainted,
    // which gives the torn edge. Leg pixels in that row go too, since the legs come first.
    for (double x = p.cx - hem_w; x < p.cx + hem_w; x += 2)
      kitPut(c, rnd(x), rnd(hem) - 1, GFX_KEY);
    kitFillRect(c, rnd(p.cx - 1), rnd(belt + 1), 2, 2, kitShade(main, 6));
    break;
  case KIT_DRESS_FURS:
    for (double y = shoulder; y < hem; y += 1)
      for (double x = p.cx - hem_w; x < p.cx + hem_w; x += 1)
        if (kitNoise(rnd(x), rnd(y), 7) < 60 && c->px[(size_t)std::clamp(rnd(y), 0, c->h - 1) * c->w + std::clamp(rnd(x), 0, c->w - 1)] != GFX_KEY)
          kitPut(c, rnd(x), rnd(y), kitNoise(rnd(x), rnd(y), 3) < 128 ? dark : light);
    break;
  case KIT_DRESS_KILT:
    kitLine(c, rnd(p.cx - top_w), rnd(shoulder), rnd(p.cx + top_w) - 1, rnd(shoulder), look.accent);
    kitLine(c, rnd(p.cx - top_w + 0.5), rnd(shoulder) + 1, rnd(p.cx + top_w) - 2, rnd(shoulder) + 1, look.accent);
    kitLine(c, rnd(p.cx - top_w * 0.85), belt_y, rnd(p.cx + top_w * 0.85) - 1, belt_y, look.accent);
    break;
  case KIT_DRESS_BARE:
    kitLine(c, rnd(p.cx - top_w * 0.85), belt_y, rnd(p.cx + top_w * 0.85) - 1, belt_y, look.accent);
    break;
  default:
    break;
  }
  (void)dark;
}

// Paints the legs the flags allow. kitPaintPerson calls it twice, far leg first, so that the near
// leg crosses over it.
void paintLegs(kit_canvas* c, const person_frame& p, const kit_person_look& look, bool near_only, bool far_only) {
  const double s = p.s;
  const uint16_t leg = look.dress == KIT_DRESS_FURS ? look.accent : kitShade(skinOf(look), -2);
  for (int side = -1; side <= 1; side += 2) {
    // The right leg's depth: nearer when the right lies toward the viewer.
    const bool near = side * p.ry > 0 || (std::fabs(p.ry) < 0.1 && side > 0);
    if ((near_only && !near) || (far_only && near))
      continue;
    const double sw = side * p.swing * 2.6 * s;
    const double hx = p.cx + side * p.rx * 1.5 * s, hy = p.hip + side * p.ry * 0.8;
    // The foot swings along the facing, with the opposite sign for each side. A foot behind the
    // body is also lifted by 0.3 of its swing: 2.6 units back raises it by 0.78, as in a step.
    const double fx = hx + p.gx * sw, fy = p.feet + p.gy * 0.5 * sw - std::max(0.0, -sw * 0.3);
    thickLine(c, hx, hy, fx, fy - 0.5, std::max(1.0, 1.5 * s), near ? leg : kitShade(leg, -3));
    kitPut(c, rnd(fx), rnd(fy), kitRgb(9, 5, 2));
    kitPut(c, rnd(fx + p.gx), rnd(fy), kitRgb(9, 5, 2));
  }
}

// Finds the hand with handAt, passes it back through hx and hy for the item or shield, and draws
// the arm as two halves meeting at the midpoint. The upper half is sleeved unless the dress leaves
// the chest bare.
void paintArm(kit_canvas* c, const person_frame& p, const kit_person_look& look, int side, double lift, double reach,
              double* hx, double* hy) {
  const double s = p.s;
  handAt(p, side, lift, reach, hx, hy);
  const double sx = p.cx + side * p.rx * (p.hw - 0.6), sy = p.shoulder + 0.8 * s + side * p.ry * 0.8;
  const bool sleeve = look.dress != KIT_DRESS_BARE && look.dress != KIT_DRESS_KILT;
  const double mx = (sx + *hx) / 2, my = (sy + *hy) / 2;
  thickLine(c, sx, sy, mx, my, std::max(1.0, 1.6 * s), sleeve ? kitShade(look.main, -2) : skinOf(look));
  thickLine(c, mx, my, *hx, *hy, std::max(1.0, 1.3 * s), skinOf(look));
}

} // namespace

// Sets up the frame, adjusts it for the pose, then paints the parts from far to near. Dying is
// handled first and returns early, as it uses no arms or items of its own.
void kitPaintPerson(kit_canvas* c, int cx, int feet, double s, const kit_person_look& look, const kit_pose& pose) {
  person_frame p{};
  p.cx = cx;
  p.feet = feet;
  p.s = s;
  kitFacing(pose.dir, &p.gx, &p.gy);
  p.rx = -p.gy;
  p.ry = p.gx;
  // Half the shoulder width grows from 2.0 units in side view to 3.3 from the front or behind.
  p.hw = (2.0 + 1.3 * std::fabs(p.gy)) * s;
  p.hip = feet - 9 * s;
  p.belt = feet - 12 * s;
  // Feet at row 40 and s = 1 put the hip at 31, the belt at 28 and the shoulder at 23; the head,
  // of radius 2.9, is centred at 19.5. The 9 units up to the hip are relied on by kitPaintRider.
  p.shoulder = feet - 17 * s;
  // At small scales the head is kept at two pixels or more so that a face and eyes still fit.
  p.head_r = std::max(2.0, 2.9 * s);
  p.head_y = p.shoulder - p.head_r - 0.6 * s;
  const bool long_dress = look.dress == KIT_DRESS_ROBE || look.dress == KIT_DRESS_TOGA;
  p.hem = long_dress ? feet - 1.5 * s : feet - 7 * s;
  if (look.dress == KIT_DRESS_FURS)
    p.hem = feet - 8 * s;

  if (pose.mode == KIT_POSE_DIE) {
    // Falling: the figure sinks, then lies along its facing.
    const int d = std::clamp(pose.frame, 0, 7);
    // The first three steps reuse the standing figure. It is painted on a scratch canvas of the
    // same size, so coordinates agree, and the resting mode keeps the nested call from coming back
    // to this branch. Someone in rags is sitting in that mode and falls from there.
    if (d < 3) {
      kit_pose sunk = pose;
      sunk.mode = KIT_POSE_REST;
      kit_canvas tmp = kitCanvas(c->w, c->h);
      kitPaintPerson(&tmp, cx, feet, s, look, sunk);
      // Squash the standing figure toward its feet.
      const double f = 1.0 - 0.2 * (d + 1);
      for (int y = 0; y < c->h; y++) {
        // Looks up which row of the upright figure lands on this one. At step 2 the height factor
        // is 0.4, so with feet at row 40, row 36 takes its pixels from row 30, and everything
        // above row 30 or so soon runs out of figure.
        const int src = (int)std::lround(feet - (feet - y) / f);
        if (src < 0 || src >= c->h)
          continue;
        for (int x = 0; x < c->w; x++) {
          // The source column moves along the facing in proportion to the height above the feet,
          // so the feet stay in place and the head shifts most. Unpainted source pixels are
          // skipped, leaving what the canvas already holds.
          const int sx = (int)std::lround(x + (d + 1) * 0.5 * p.gx * (feet - y) / 10.0);
          if (sx >= 0 && sx < c->w && tmp.px[(size_t)src * c->w + sx] != GFX_KEY)
            c->px[(size_t)y * c->w + x] = tmp.px[(size_t)src * c->w + sx];
        }
      }
      return;
    }
    // The body lies to the left or right on the screen. Going straight up or down gives no side,
    // so it is laid to the right and shortened to 0.7.
    const double lx = std::fabs(p.gx) > 0.3 ? (p.gx > 0 ? 1 : -1) : 0.7;
    const double len = 6.5 * s;
    kitFigureShadow(c, cx, feet - 1, (int)(7 * s), (int)std::max(1.0, 2 * s));
    if (d >= 5)
      blob(c, cx + lx * 2, feet - 1, 2.5 * s, 1.0 * s, kitRgb(18, 2, 2));
    // From one reference point: at s = 1 and lx = 1 the feet end at cx - 9, the body runs from cx
    // - 6.5 to cx + 2.6 and the head is centred at cx + 5.2. Steps 3 and 4 look alike; the stain
    // appears from step 5.
    thickLine(c, cx - lx * len, feet - 2 * s, cx + lx * len * 0.4, feet - 2.5 * s, 3.2 * s, look.dress == KIT_DRESS_BARE ? skinOf(look) : look.main);
    if (look.dress == KIT_DRESS_ARMOUR)
      thickLine(c, cx - lx * len * 0.1, feet - 2.8 * s, cx + lx * len * 0.4, feet - 2.8 * s, 2.4 * s, look.accent);
    thickLine(c, cx - lx * len, feet - 2 * s, cx - lx * (len + 2.5 * s), feet - 1 * s, 1.4 * s, skinOf(look));
    blob(c, cx + lx * (len * 0.4 + 2.6 * s), feet - 2.8 * s, p.head_r, p.head_r * 0.9, skinOf(look));
    // Lying down, headwear is reduced to one patch: white for the veil, the main colour for the
    // hood and bronze for the others.
    if (look.head != KIT_HEAD_BARE && look.head != KIT_HEAD_LONGHAIR)
      blob(c, cx + lx * (len * 0.4 + 3.6 * s), feet - 3.2 * s, p.head_r * 0.8, p.head_r * 0.7,
           look.head == KIT_HEAD_VEIL ? KIT_WHITE : look.head == KIT_HEAD_HOOD ? look.main : KIT_BRONZE);
    return;
  }

  // Twelve frames to a full stride: the feet pass each other at frames 0 and 6 and are farthest
  // apart at 3 and 9.
  const double phase = pose.frame * 2 * PI / 12;
  p.swing = pose.mode == KIT_POSE_WALK ? std::sin(phase) : 0;
  if (pose.mode == KIT_POSE_WALK) { // a small bob in the step
    // The body is highest when the legs are together and lowest when they are spread, so the
    // cosine is used where the swing uses the sine. The hem isn't moved, so the skirt stretches
    // slightly instead.
    const double bob = std::fabs(std::cos(phase)) * 0.6 * s;
    p.hip -= bob;
    p.belt -= bob;
    p.shoulder -= bob;
    p.head_y -= bob;
  }
  if (pose.mode == KIT_POSE_REST && look.dress == KIT_DRESS_RAGS) { // sitting down, hunched
    const double drop = 5 * s;
    p.hip += drop;
    p.belt += drop;
    p.shoulder += drop;
    p.head_y += drop + 0.5 * s;
    // The hem comes down with the body but is held half a pixel above the ground.
    p.hem = std::min(p.hem + drop, feet - 0.5);
  }

  // Arms: the walking swing, or the pose's lift.
  double lift_r = 0, reach_r = -p.swing * 2, lift_l = 0, reach_l = p.swing * 2;
  // A range test on kit_carry: it depends on the sword, shields, spears, bow, club and axe
  // standing together in the enum. The trident lies outside it, so its left arm keeps swinging.
  const bool weapon = look.carry >= KIT_CARRY_SWORD && look.carry <= KIT_CARRY_AXE;
  const bool holds_up = look.carry == KIT_CARRY_STAFF || look.carry == KIT_CARRY_TORCH || look.carry == KIT_CARRY_SPEAR ||
                        look.carry == KIT_CARRY_JAVELIN || look.carry == KIT_CARRY_TRIDENT;
  if (holds_up || look.carry == KIT_CARRY_SCROLL || look.carry == KIT_CARRY_MASK) {
    lift_r = 2.0;
    reach_r = 1.5;
  }
  if (weapon) {
    lift_l = 1.5;
    reach_l = 2.0;
  }
  if (pose.mode == KIT_POSE_ACT) {
    const double t = (pose.frame % 4) / 3.0;
    // The right hand sinks from 5 to 2 units of lift while reaching out from 1.5 to 4, in step
    // with the stroke that paintItem draws. The left arm keeps what was set above.
    lift_r = 5.0 - 3.0 * t;
    reach_r = 1.5 + 2.5 * t;
  } else if (pose.mode == KIT_POSE_CHEER) {
    // The arms trade heights on every frame, one at 10 units and the other at 7.
    const bool up = (pose.frame & 1) == 0;
    lift_r = up ? 10.0 : 7.0;
    lift_l = up ? 7.0 : 10.0;
    reach_r = reach_l = 0.5;
  }
  if (p.hem > p.hip + 1) { // long dresses hide the legs' swing a little
  }

  // The right arm is on the near side when facing right, and also when facing straight up or down,
  // as for the legs. Only the three leftward directions put it behind the body.
  const bool right_near = p.ry > 0.05 || (std::fabs(p.ry) <= 0.05);
  // The left arm's shield covers the body when the figure comes toward us or faces left, and is
  // hidden behind it otherwise.
  const bool shield_front = p.gy > 0.1 || (std::fabs(p.gy) <= 0.1 && p.gx < 0);
  const bool back_far = p.gy >= -0.1; // the back is away from us when the figure comes toward us
  const bool has_shield = look.carry == KIT_CARRY_SWORD || look.carry == KIT_CARRY_SCUTUM ||
                          look.carry == KIT_CARRY_SPEAR || look.carry == KIT_CARRY_JAVELIN;

  kitFigureShadow(c, cx, feet, (int)std::lround(4.5 * s), (int)std::max(1.0, 1.6 * s));
  double lhx, lhy, rhx, rhy;
  // Both hands are placed before anything is painted because a shield or item on the far side is
  // drawn ahead of the arm that holds it. paintArm later works out the same points again.
  handAt(p, -1, lift_l, reach_l, &lhx, &lhy);
  handAt(p, 1, lift_r, reach_r, &rhx, &rhy);
  if (back_far)
    paintBackLoad(c, p, look);
  if (has_shield && !shield_front)
    paintShield(c, p, look, lhx, lhy);
  // The far arm goes under the body. If that is the right one, its item goes down first so that
  // the arm overlaps it; on the near side the order is turned round and the item ends up on top.
  if (!right_near) {
    paintItem(c, p, look, pose, rhx, rhy);
    paintArm(c, p, look, 1, lift_r, reach_r, &rhx, &rhy);
  } else {
    paintArm(c, p, look, -1, lift_l, reach_l, &lhx, &lhy);
  }
  if (!p.seated) {
    paintLegs(c, p, look, false, true);
    paintLegs(c, p, look, true, false);
  }
  paintBody(c, p, look);
  if (!back_far)
    paintBackLoad(c, p, look);
  paintHead(c, p, look);
  if (right_near) {
    paintArm(c, p, look, 1, lift_r, reach_r, &rhx, &rhy);
    paintItem(c, p, look, pose, rhx, rhy);
  } else {
    paintArm(c, p, look, -1, lift_l, reach_l, &lhx, &lhy);
  }
  if (look.carry == KIT_CARRY_BOW) {
  }
  // Last of all, so that the shield also covers the near arm and any weapon crossing it.
  if (has_shield && shield_front)
    paintShield(c, p, look, lhx, lhy);
}

// ============================================================================
// Beasts
// ============================================================================

namespace {

struct beast_shape {
  double body_r;   // body radius, as a share of the length
  double leg;      // leg length, share of the length
  double neck;     // head height above the back, share
  double head_r;   // share
  // Also used for the tail; a beast with 0 here gets a darker shade of its own colour there.
  uint16_t mane;   // 0: none
};

beast_shape shapeOf(uint8_t kind) {
  switch (kind) {
  case KIT_BEAST_SHEEP: return {0.30, 0.22, 0.05, 0.13, 0};
  case KIT_BEAST_WOLF: return {0.17, 0.32, 0.12, 0.13, 0};
  case KIT_BEAST_ZEBRA: return {0.19, 0.36, 0.20, 0.12, KIT_OUTLINE};
  case KIT_BEAST_LION: return {0.20, 0.30, 0.14, 0.17, kitRgb(15, 8, 3)};
  case KIT_BEAST_CAMEL: return {0.18, 0.50, 0.42, 0.10, 0};
  case KIT_BEAST_ELEPHANT: return {0.30, 0.36, 0.10, 0.22, 0};
  case KIT_BEAST_DONKEY: return {0.20, 0.34, 0.25, 0.13, kitRgb(8, 7, 6)};
  // The horse's proportions, which any unlisted kind gets too.
  default: return {0.18, 0.36, 0.20, 0.12, kitRgb(7, 4, 2)};
  }
}

} // namespace

// Paints legs, body and head in depth order and reports how high the back is. A horse of length 20
// has a body radius of 3.6 and legs of 7.2, so standing still its back is 13 pixels up.
int kitPaintBeast(kit_canvas* c, int cx, int ground, int length, uint8_t kind, uint16_t colour, const kit_pose& pose) {
  double gx, gy;
  kitFacing(pose.dir, &gx, &gy);
  const beast_shape sh = shapeOf(kind);
  const double L = length;
  const double br = std::max(1.5, sh.body_r * L);
  double leg = sh.leg * L;
  const bool die = pose.mode == KIT_POSE_DIE, rest = pose.mode == KIT_POSE_REST;
  const uint16_t dark = kitShade(colour, -6), light = kitShade(colour, 4);
  const double rxv = -gy, ryv = gx; // the beast's right on the ground
  // The body is a row of ellipses between -half and half. The ends are drawn in by 0.6 of the
  // radius so that the rounded ends stay close to the requested length.
  const double half = L / 2 - br * 0.6;
  // These two turn a place on the ground, t along the body and lat to its right, into pixels. The
  // halved y shortens a beast walking toward or away from us; heights are then subtracted from the
  // row.
  auto sx = [&](double t, double lat) { return cx + gx * t + rxv * lat; };
  auto sy = [&](double t, double lat) { return ground + (gy * t + ryv * lat) * 0.5; };
  const double shadow_rx = std::fabs(gx) * L * 0.5 + br + 1, shadow_ry = std::fabs(gy) * L * 0.25 + br * 0.5 + 0.5;
  kitFigureShadow(c, cx, ground, (int)std::lround(shadow_rx), (int)std::lround(shadow_ry));

  if (die) {
    // On its side, legs out; the last frames sink and darken.
    const int d = std::clamp(pose.frame, 0, 7);
    // From step 0 to 7 the mixing weight rises to 140 and the body flattens to 0.58 of its radius.
    const uint16_t col = kitMix(colour, kitRgb(6, 5, 4), 20 * d);
    const double lie = br * (1.0 - 0.06 * d);
    for (double t = -half; t <= half; t += 0.5)
      blob(c, sx(t, 0), sy(t, 0) - lie, br, lie * 0.8, col);
    for (int k = 0; k < 4; k++) {
      const double t = (k < 2 ? -half : half) * 0.8;
      kitLine(c, rnd(sx(t, 0)), rnd(sy(t, 0) - lie * 0.5), rnd(sx(t, 0) + (k & 1 ? 2 : -1) + leg * 0.6),
              rnd(sy(t, 0) - lie * 0.5 + 1), kitShade(col, -4));
    }
    blob(c, sx(half + br * 0.8, 0), sy(half + br * 0.8, 0) - lie * 0.7, sh.head_r * L, sh.head_r * L * 0.8, col);
    // A fallen beast has no back to sit on, so a caller must not place a rider by this value.
    return 0;
  }
  if (rest && kind == KIT_BEAST_WOLF)
    leg = 0.5; // lying down
  const double phase = pose.frame * 2 * PI / 12;
  const double walk = pose.mode == KIT_POSE_WALK ? 1.0 : 0.0;
  const double body_h = leg + br;
  const double bob = walk * std::fabs(std::sin(phase)) * 0.5;
  // Forward leap of 1 to 3 pixels over three frames. The elephant is left out because its acting
  // pose moves the trunk instead.
  const double pounce = pose.mode == KIT_POSE_ACT && kind != KIT_BEAST_ELEPHANT ? 1.0 + (pose.frame % 3) : 0.0;

  auto legs = [&](bool near) {
    for (int k = 0; k < 4; k++) {
      const double t = (k < 2 ? half : -half) * 0.85;
      const double lat = (k & 1 ? 1 : -1) * br * 0.55;
      // Same rule as for a person's legs: the side toward the viewer is near, and the right side
      // when neither is. Both passes together paint each leg once.
      const bool is_near = ryv * lat > 0 || (std::fabs(ryv) < 0.05 && lat > 0);
      if (is_near != near)
        continue;
      // Legs 0 and 1 are the front pair and odd numbers lie on the right. Legs 0 and 3 swing
      // together against 1 and 2, so diagonal legs move as in a trot.
      const double sw = walk * std::sin(phase + (k == 0 || k == 3 ? 0 : PI)) * L * 0.09;
      const double topx = sx(t, lat), topy = sy(t, lat) - body_h + br * 0.6 - bob;
      // Pouncing or rearing: the front legs reach forward off the ground.
      const double lunge = k < 2 ? pounce : 0;
      const double fx = sx(t + sw + lunge * 1.5, lat), fy = sy(t + sw + lunge * 1.5, lat) - std::max(0.0, -sw) * 0.3 - lunge;
      const double w = kind == KIT_BEAST_ELEPHANT ? 2.6 : kind == KIT_BEAST_SHEEP ? 1.0 : 1.2;
      const uint16_t lc = kind == KIT_BEAST_SHEEP ? kitRgb(6, 5, 4) : near ? dark : kitShade(dark, -3);
      thickLine(c, topx, topy, fx, fy - 0.5, w, lc);
      if (kind == KIT_BEAST_HORSE || kind == KIT_BEAST_ZEBRA || kind == KIT_BEAST_DONKEY || kind == KIT_BEAST_CAMEL)
        kitPut(c, rnd(fx), rnd(fy - 0.5), KIT_OUTLINE);
    }
  };
  auto body = [&]() {
    // Half-pixel steps make the ellipses merge into one smooth barrel.
    for (double t = -half; t <= half; t += 0.5) {
      const double x = sx(t, 0), y = sy(t, 0) - body_h - bob;
      blob(c, x, y, br, br * 0.85, colour);
    }
    // Lit back, dark belly.
    for (double t = -half; t <= half; t += 0.5) {
      kitPut(c, rnd(sx(t, 0)), rnd(sy(t, 0) - body_h - bob - br * 0.7), light);
      kitPut(c, rnd(sx(t, 0)), rnd(sy(t, 0) - body_h - bob + br * 0.75), dark);
    }
    if (kind == KIT_BEAST_ZEBRA) {
      for (double t = -half; t <= half; t += 1.0)
        if (((int)std::lround(t + 20)) % 2 == 0)
          kitLine(c, rnd(sx(t, 0)), rnd(sy(t, 0) - body_h - bob - br * 0.8), rnd(sx(t, 0)),
                  rnd(sy(t, 0) - body_h - bob + br * 0.7), KIT_OUTLINE);
    }
    if (kind == KIT_BEAST_SHEEP) {
      for (double t = -half; t <= half; t += 1.5)
        kitPut(c, rnd(sx(t, 0)), rnd(sy(t, 0) - body_h - bob), kitShade(colour, -3));
    }
    if (kind == KIT_BEAST_CAMEL)
      blob(c, sx(-br * 0.2, 0), sy(-br * 0.2, 0) - body_h - bob - br * 0.9, br * 0.7, br * 0.8, colour);
    if (kind == KIT_BEAST_DONKEY) { // packs on both sides
      blob(c, sx(-br * 0.3, 0), sy(-br * 0.3, 0) - body_h - bob - br * 0.3, br * 0.9, br * 0.8, kitRgb(22, 14, 6));
      kitPut(c, rnd(sx(-br * 0.3, 0)), rnd(sy(-br * 0.3, 0) - body_h - bob - br * 0.3), kitRgb(28, 22, 10));
    }
    // The tail.
    const double tx = sx(-half - br * 0.8, 0), ty = sy(-half - br * 0.8, 0) - body_h - bob;
    const uint16_t tail = sh.mane ? sh.mane : dark;
    if (kind == KIT_BEAST_WOLF)
      thickLine(c, tx, ty - 0.5, tx - gx * L * 0.18, ty + L * 0.12, 1.6, kitShade(colour, -2));
    else if (kind != KIT_BEAST_SHEEP)
      kitLine(c, rnd(tx), rnd(ty - 0.5), rnd(tx - gx * L * 0.08), rnd(ty + L * 0.25), tail);
    if (kind == KIT_BEAST_LION)
      blob(c, tx - gx * L * 0.08, ty + L * 0.25, 1, 1, tail);
  };
  auto head = [&]() {
    // A resting beast puts its head down to the ground, except the wolf, which lies with its head
    // above its lowered body.
    const bool graze = rest && kind != KIT_BEAST_WOLF;
    const double ht = half + br * (kind == KIT_BEAST_SHEEP ? 0.9 : 0.7);
    const double hr = std::max(1.2, sh.head_r * L);
    const double hx = sx(ht + (graze ? br * 0.4 : 0), 0);
    const double hy = sy(ht, 0) - (graze ? hr * 0.8 : body_h + bob + sh.neck * L) - pounce * 0.5;
    const double nx = sx(half, 0), ny = sy(half, 0) - body_h - bob;
    // The sheep's head sits against its body, with a neck share of 0.05, so it gets a neck only
    // when it must reach down to graze.
    if (sh.neck > 0.08 || graze)
      thickLine(c, nx, ny, hx, hy, std::max(1.5, br * 0.9), colour);
    if (sh.mane && kind != KIT_BEAST_LION)
      thickLine(c, nx - gx * 0.5, ny - br * 0.6, hx - gx * 0.5, hy - hr * 0.8, 1.0, sh.mane);
    // The mane is a disc larger than the head and painted before it, leaving a ring around the
    // face.
    if (kind == KIT_BEAST_LION)
      blob(c, hx - gx * 0.8, hy, hr * 1.45, hr * 1.35, sh.mane);
    const uint16_t hc = kind == KIT_BEAST_SHEEP ? kitRgb(7, 6, 5) : colour;
    blob(c, hx, hy, hr, hr * 0.9, hc);
    // The muzzle forward, the ears up.
    const double mx = hx + gx * hr * 0.9, my = hy + gy * hr * 0.45 + hr * 0.3;
    if (kind != KIT_BEAST_ELEPHANT)
      blob(c, mx, my, std::max(0.8, hr * 0.6), std::max(0.8, hr * 0.5), kind == KIT_BEAST_LION ? kitShade(colour, 3) : hc);
    if (kind == KIT_BEAST_WOLF || kind == KIT_BEAST_DONKEY || kind == KIT_BEAST_HORSE || kind == KIT_BEAST_ZEBRA) {
      const double el = kind == KIT_BEAST_DONKEY ? 2.5 : 1.5;
      // The ears are set apart along the right-hand vector, so from the side both fall on the same
      // column and look like one.
      kitLine(c, rnd(hx - rxv * hr * 0.5), rnd(hy - hr * 0.6), rnd(hx - rxv * hr * 0.5), rnd(hy - hr * 0.6 - el), hc);
      kitLine(c, rnd(hx + rxv * hr * 0.5), rnd(hy - hr * 0.6), rnd(hx + rxv * hr * 0.5), rnd(hy - hr * 0.6 - el), hc);
    }
    if (kind == KIT_BEAST_ELEPHANT) {
      blob(c, hx - rxv * hr * 0.9, hy, hr * 0.7 * (0.4 + std::fabs(gy)), hr * 0.9, kitShade(colour, -3));
      blob(c, hx + rxv * hr * 0.9, hy, hr * 0.7 * (0.4 + std::fabs(gy)), hr * 0.9, kitShade(colour, -3));
      // When acting, the trunk's end is pulled up by a head radius; otherwise it sways by less
      // than a pixel with the walk's phase.
      const double sway = pose.mode == KIT_POSE_ACT ? -hr : std::sin(phase) * 0.8;
      thickLine(c, mx, my, mx + gx * hr * 0.6 + sway * 0.3, my + hr * 1.6 + sway, 1.6, colour);
      kitLine(c, rnd(mx - rxv * 1.2), rnd(my), rnd(mx - rxv * 1.2 + gx * 2), rnd(my + 1.5), KIT_WHITE);
      kitLine(c, rnd(mx + rxv * 1.2), rnd(my), rnd(mx + rxv * 1.2 + gx * 2), rnd(my + 1.5), KIT_WHITE);
    }
    if (pounce > 0) // the open jaw
      kitLine(c, rnd(mx), rnd(my + 1), rnd(mx + gx * 2), rnd(my + 2), kitRgb(24, 4, 4));
    // One eye from the side, two when the beast comes toward us, and none when it faces away.
    if (gy > -0.3)
      kitPut(c, rnd(hx + gx * hr * 0.3 + (gy > 0.3 ? -1 : 0)), rnd(hy - hr * 0.2), KIT_OUTLINE);
    if (gy > 0.3)
      kitPut(c, rnd(hx + gx * hr * 0.3 + 1), rnd(hy - hr * 0.2), KIT_OUTLINE);
  };
  legs(false);
  // Walking away, the head is beyond the body and must be covered by it; in the other directions
  // it comes last, over the near legs as well.
  if (gy < -0.1)
    head();
  body();
  legs(true);
  if (gy >= -0.1)
    head();
  return (int)std::lround(body_h + bob + br * 0.7);
}

void kitPaintRider(kit_canvas* c, int cx, int ground, int length, uint8_t kind, uint16_t colour,
                   const kit_person_look& look, const kit_pose& pose) {
  kit_pose beast = pose;
  // While the rider fights, the mount goes on walking instead of leaping. An elephant takes part
  // with its trunk.
  if (pose.mode == KIT_POSE_ACT)
    beast.mode = kind == KIT_BEAST_ELEPHANT ? KIT_POSE_ACT : KIT_POSE_WALK;
  const int back = kitPaintBeast(c, cx, ground, length, kind, colour, beast);
  if (pose.mode == KIT_POSE_DIE) {
    // The rider thrown off beside the beast.
    kit_pose fallen = pose;
    kitPaintPerson(c, cx + 3, ground + 1, 0.7, look, fallen);
    return;
  }
  double gx, gy;
  kitFacing(pose.dir, &gx, &gy);
  // The rider sits over the middle of the back: the hip on the back's top.
  const double s = 0.78;
  // With ground at row 40 and a back height of 13 the hip is at row 28. The extra pixel sinks the
  // rider slightly into the back.
  const int hip_y = ground - back + 1;
  kit_pose seated = pose;
  if (seated.mode == KIT_POSE_WALK)
    seated.frame = 0;
  // The person's feet go where a standing person's would be for that hip height.
  kit_canvas tmp = kitCanvas(c->w, c->h);
  // The reverse of the hip rule in kitPaintPerson: 9 units at 0.78 round to 7 pixels, so a hip at
  // row 28 needs feet at row 35.
  const int feet = hip_y + (int)std::lround(9 * s);
  kitPaintPerson(&tmp, cx - (int)std::lround(gx * 1), feet, s, look, seated);
  // Keep the upper body and one dangling leg on the near side.
  for (int y = 0; y < c->h; y++)
    for (int x = 0; x < c->w; x++) {
      const uint16_t v = tmp.px[(size_t)y * c->w + x];
      // The second colour is the one kitFigureShadow writes, so that the rider's own shadow isn't
      // copied onto the beast. The two values must stay the same.
      if (v == GFX_KEY || v == kitRgb(3, 4, 2))
        continue;
      // Rows below the hip are dropped, which removes the standing legs and anything carried that
      // hangs lower.
      if (y <= hip_y + 1)
        c->px[(size_t)y * c->w + x] = v;
    }
  // The single leg is put in by hand: shifted to one side by up to 1.8 pixels when riding toward
  // or away from us, and in the middle of the flank when seen from the side.
  const double lx = cx + gy * 1.8, ly = hip_y;
  thickLine(c, lx, ly, lx + gx * 0.8, ly + 5, 1.2, kitShade(look.dress == KIT_DRESS_FURS ? look.accent : KIT_SKIN, -2));
}
