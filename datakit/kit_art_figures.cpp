// kit_art_figures.cpp: the city's walkers, soldiers, animals and boats: each figure group dressed
// and equipped so that it reads at a glance, in its eight directions with walking, acting and
// dying frames laid out as the group's readers expect.
#include "datakit/kit_art_figures.h"

#include <cmath>
#include <iterator>

namespace {

constexpr uint16_t rgb(int r, int g, int b) { return kitRgb(r, g, b); }

// How a group draws: a person of a look, a rider, a beast, or one of the special kinds.
enum fig_body : uint8_t { BODY_PERSON, BODY_RIDER, BODY_BEAST, BODY_SHIP, BODY_BALLISTA, BODY_GULL };

// Where a group's frames lie: walking from walk (12 frames of 8 directions, fewer when the next
// part starts earlier), acting from act, dying from die (8 frames); -1 for none. rest: frames
// from it show the figure still (grazing, resting, idling).
struct fig_layout {
  int16_t walk, act, die, rest;
};

struct fig_group {
  int16_t group;
  uint8_t body;
  kit_person_look look;
  uint8_t beast;      // kit_beast_kind for riders and beasts
  uint16_t beast_colour;
  fig_layout layout;
};

constexpr fig_layout WALKER = {0, -1, 96, -1};

const fig_group fig_groups[] = {
    // Service walkers: each trade by its clothes and what it carries.
    {57, BODY_PERSON, {rgb(17, 14, 10), rgb(24, 20, 8), KIT_DRESS_TUNIC, KIT_HEAD_STRAW, KIT_CARRY_STAFF}, 0, 0, WALKER},
    {88, BODY_PERSON, {rgb(10, 20, 28), KIT_WHITE, KIT_DRESS_TUNIC, KIT_HEAD_BARE, KIT_CARRY_TOWEL}, 0, 0, WALKER},
    {91, BODY_PERSON, {KIT_WHITE, rgb(22, 6, 18), KIT_DRESS_ROBE, KIT_HEAD_VEIL, KIT_CARRY_STAFF}, 0, 0, WALKER},
    {98, BODY_PERSON, {rgb(30, 22, 2), rgb(24, 4, 20), KIT_DRESS_TUNIC, KIT_HEAD_WREATH, KIT_CARRY_MASK}, 0, 0, WALKER},
    {101, BODY_PERSON, {rgb(26, 12, 2), rgb(10, 6, 2), KIT_DRESS_TUNIC, KIT_HEAD_LONGHAIR, KIT_CARRY_WHIP}, 0, 0, WALKER},
    {104, BODY_PERSON, {rgb(8, 10, 22), rgb(28, 22, 6), KIT_DRESS_TOGA, KIT_HEAD_BARE, KIT_CARRY_COFFER}, 0, 0, WALKER},
    {105, BODY_PERSON, {rgb(12, 24, 10), rgb(30, 28, 20), KIT_DRESS_TUNIC, KIT_HEAD_BARE, KIT_CARRY_SCROLL}, 0, 0, WALKER},
    {106, BODY_PERSON, {rgb(30, 16, 4), rgb(28, 26, 18), KIT_DRESS_ROBE, KIT_HEAD_VEIL, KIT_CARRY_BASKET}, 0, 0, WALKER},
    {107, BODY_PERSON, {rgb(18, 11, 5), rgb(10, 6, 3), KIT_DRESS_TUNIC, KIT_HEAD_CAP, KIT_CARRY_NONE}, 0, 0, WALKER},
    {108, BODY_PERSON, {rgb(14, 16, 20), rgb(18, 15, 10), KIT_DRESS_ROBE, KIT_HEAD_HOOD, KIT_CARRY_BUNDLE}, 0, 0, WALKER},
    {109, BODY_PERSON, {rgb(26, 12, 2), rgb(10, 6, 2), KIT_DRESS_TUNIC, KIT_HEAD_LONGHAIR, KIT_CARRY_WHIP}, 0, 0,
     {0, 96, -1, -1}},
    {110, BODY_PERSON, {rgb(28, 20, 4), rgb(14, 9, 4), KIT_DRESS_TUNIC, KIT_HEAD_CAP, KIT_CARRY_HAMMER}, 0, 0, WALKER},
    {111, BODY_PERSON, {rgb(22, 4, 4), KIT_BRONZE, KIT_DRESS_BARE, KIT_HEAD_HELMET, KIT_CARRY_TRIDENT}, 0, 0,
     {0, 104, 96, -1}},
    {115, BODY_PERSON, {rgb(20, 6, 4), rgb(12, 10, 8), KIT_DRESS_RAGS, KIT_HEAD_BARE, KIT_CARRY_TORCH}, 0, 0,
     {0, -1, 96, 104}},
    {116, BODY_PERSON, {rgb(28, 27, 22), rgb(6, 14, 24), KIT_DRESS_TUNIC, KIT_HEAD_BARE, KIT_CARRY_RAZOR}, 0, 0, WALKER},
    {117, BODY_PERSON, {rgb(24, 5, 4), rgb(28, 22, 6), KIT_DRESS_TUNIC, KIT_HEAD_HELMET, KIT_CARRY_SWORD, 0, rgb(8, 8, 20)},
     0, 0, {0, 104, 96, -1}},
    {118, BODY_PERSON, {rgb(13, 12, 10), rgb(9, 8, 7), KIT_DRESS_RAGS, KIT_HEAD_BARE, KIT_CARRY_STAFF}, 0, 0,
     {0, -1, 96, 104}},
    {121, BODY_PERSON, {rgb(24, 5, 4), rgb(28, 22, 6), KIT_DRESS_TUNIC, KIT_HEAD_HELMET, KIT_CARRY_BUCKET}, 0, 0,
     {0, 96, -1, -1}},
    {130, BODY_PERSON, {rgb(26, 20, 12), rgb(6, 16, 22), KIT_DRESS_ROBE, KIT_HEAD_TURBAN, KIT_CARRY_STAFF}, 0, 0, WALKER},
    {194, BODY_PERSON, {rgb(22, 6, 4), KIT_IRON, KIT_DRESS_ARMOUR, KIT_HEAD_HELMET, KIT_CARRY_BOW}, 0, 0,
     {0, 96, 136, -1}},
    {202, BODY_PERSON, {rgb(26, 24, 18), rgb(14, 9, 4), KIT_DRESS_TUNIC, KIT_HEAD_HELMET, KIT_CARRY_JAVELIN, 0, rgb(18, 12, 4)},
     0, 0, {0, 96, 144, -1}},
    {204, BODY_PERSON, {rgb(24, 4, 4), KIT_IRON, KIT_DRESS_ARMOUR, KIT_HEAD_CREST, KIT_CARRY_SCUTUM, 0, rgb(24, 4, 4)}, 0, 0,
     {0, 96, 152, -1}},
    {209, BODY_PERSON, {rgb(15, 12, 8), rgb(9, 7, 5), KIT_DRESS_TUNIC, KIT_HEAD_BARE, KIT_CARRY_SACK}, 0, 0, WALKER},
    {215, BODY_PERSON, {rgb(4, 14, 28), KIT_WHITE, KIT_DRESS_TUNIC, KIT_HEAD_CAP, KIT_CARRY_WHIP}, 0, 0, {0, -1, -1, -1}},
    {228, BODY_PERSON, {rgb(24, 28, 24), rgb(4, 18, 8), KIT_DRESS_ROBE, KIT_HEAD_BARE, KIT_CARRY_BAG}, 0, 0, WALKER},
    {229, BODY_PERSON, {KIT_WHITE, rgb(18, 2, 14), KIT_DRESS_TOGA, KIT_HEAD_WREATH, KIT_CARRY_NONE}, 0, 0, WALKER},
    {230, BODY_PERSON, {rgb(16, 10, 5), rgb(26, 24, 18), KIT_DRESS_ROBE, KIT_HEAD_HOOD, KIT_CARRY_STAFF}, 0, 0, WALKER},
    {231, BODY_PERSON, {rgb(6, 10, 24), rgb(28, 26, 18), KIT_DRESS_ROBE, KIT_HEAD_BARE, KIT_CARRY_SCROLL}, 0, 0, WALKER},
    {236, BODY_PERSON, {rgb(20, 4, 16), rgb(28, 22, 6), KIT_DRESS_ARMOUR, KIT_HEAD_PLUME, KIT_CARRY_SCUTUM, 0, rgb(18, 4, 16)},
     0, 0, {48, 0, 152, -1}},
    // Riders and beasts.
    {232, BODY_RIDER, {rgb(20, 6, 10), KIT_IRON, KIT_DRESS_ARMOUR, KIT_HEAD_CREST, KIT_CARRY_SPEAR, 0, rgb(20, 6, 10)},
     KIT_BEAST_HORSE, rgb(14, 9, 5), {0, 96, 144, -1}},
    {163, BODY_BEAST, {}, KIT_BEAST_LION, rgb(26, 18, 8), {0, -1, -1, -1}},
    {217, BODY_BEAST, {}, KIT_BEAST_HORSE, rgb(20, 12, 6), {0, -1, -1, -1}},
    {218, BODY_BEAST, {}, KIT_BEAST_HORSE, rgb(6, 6, 6), {0, -1, -1, -1}},
    {233, BODY_BEAST, {}, KIT_BEAST_SHEEP, rgb(29, 29, 26), {0, -1, 104, 96}},
    {234, BODY_BEAST, {}, KIT_BEAST_WOLF, rgb(15, 15, 15), {0, 104, 96, 152}},
    {235, BODY_BEAST, {}, KIT_BEAST_ZEBRA, rgb(30, 30, 29), WALKER},
    // Boats, the ballista, the gulls.
    {165, BODY_SHIP, {}, 0, 0, {0, -1, -1, -1}},
    {200, BODY_BALLISTA, {}, 0, 0, {0, -1, -1, -1}},
    {206, BODY_GULL, {}, 0, 0, {0, -1, -1, -1}},
};

const fig_group* groupOf(int group) {
  for (const fig_group& g : fig_groups)
    if (g.group == group)
      return &g;
  return nullptr;
}

// The pose of image i of a group by its layout: the part whose start is the highest at or below i.
kit_pose poseOf(const fig_layout& l, int i) {
  kit_pose p;
  int start = l.walk;
  p.mode = KIT_POSE_WALK;
  if (l.act >= 0 && i >= l.act && l.act >= start) {
    start = l.act;
    p.mode = KIT_POSE_ACT;
  }
  if (l.die >= 0 && i >= l.die && l.die >= start) {
    start = l.die;
    p.mode = KIT_POSE_DIE;
  }
  if (l.rest >= 0 && i >= l.rest && l.rest >= start) {
    start = l.rest;
    p.mode = KIT_POSE_REST;
  }
  if (i < start) { // before the walking part (the emperor's legionaries fight from 0)
    start = 0;
    p.mode = KIT_POSE_ACT;
  }
  const int k = i - start;
  if (p.mode == KIT_POSE_DIE) {
    p.frame = k % 8;
    p.dir = 3;
  } else {
    p.dir = k % 8;
    p.frame = k / 8;
  }
  return p;
}

// ============================================================================
// Boats, the ballista, gulls
// ============================================================================

void paintShip(kit_canvas* c, int i) {
  const bool fishing = i >= 8;
  const bool at_work = i >= 16;
  double gx, gy;
  kitFacing(i % 8, &gx, &gy);
  const double rxv = -gy, ryv = gx;
  const double L = fishing ? 22 : 36, W = fishing ? 8 : 13;
  const int cx = c->w / 2, water = c->h - 4;
  auto px = [&](double t, double lat) { return cx + gx * t + rxv * lat; };
  auto py = [&](double t, double lat) { return water + (gy * t + ryv * lat) * 0.5; };
  // The hull: a pointed bow, a rounded stern, raised in layers.
  const double ts[7] = {L / 2, L / 4, -L / 3, -L / 2, -L / 3, L / 4, L / 2};
  const double ls[7] = {0, W / 2, W / 2, 0, -W / 2, -W / 2, 0};
  double xs[6], ys[6];
  // Ripples on the water around it.
  for (int k = 0; k < 6; k++) {
    const double t = ts[k] * 1.15, l = ls[k] * 1.5;
    kitPut(c, (int)std::lround(px(t, l)), (int)std::lround(py(t, l)) + 1, rgb(24, 28, 31));
  }
  const int hull_h = fishing ? 3 : 6;
  const uint16_t hull = fishing ? rgb(16, 10, 4) : rgb(13, 8, 4);
  for (int z = 0; z <= hull_h; z++) {
    for (int k = 0; k < 6; k++) {
      const double shrink = z == 0 ? 0.85 : 1.0;
      xs[k] = px(ts[k] * shrink, ls[k] * shrink);
      ys[k] = py(ts[k] * shrink, ls[k] * shrink) - z;
    }
    kitFillPolygon(c, xs, ys, 6, z == hull_h ? rgb(25, 18, 9) : z == hull_h - 1 && !fishing ? rgb(26, 24, 20) : hull);
  }
  // Planks on the deck.
  for (int k = 1; k < (fishing ? 2 : 4); k++) {
    const double t = -L / 3 + k * (L * 0.6) / (fishing ? 2 : 4);
    kitLine(c, (int)std::lround(px(t, -W / 2.4)), (int)std::lround(py(t, -W / 2.4)) - hull_h,
            (int)std::lround(px(t, W / 2.4)), (int)std::lround(py(t, W / 2.4)) - hull_h, rgb(20, 13, 6));
  }
  if (!fishing) {
    // A merchantman: no oars, its cargo of amphorae and bales on the deck fore and aft of the
    // mast, the steering oar at the stern, then the mast and its square sail across the hull.
    for (int k = -1; k <= 1; k += 2)
      for (int side = -1; side <= 1; side += 2) {
        const double t = k * L / 5, lat = side * W / 6;
        const int ax = (int)std::lround(px(t, lat)), ay = (int)std::lround(py(t, lat)) - hull_h;
        kitFillRect(c, ax - 1, ay - 2, 3, 3, k < 0 ? rgb(24, 13, 7) : rgb(26, 22, 14));
        kitPut(c, ax, ay - 3, k < 0 ? rgb(20, 10, 5) : rgb(22, 18, 11));
      }
    for (int side = -1; side <= 1; side += 2)
      kitLine(c, (int)std::lround(px(-L * 0.38, side * W / 2)), (int)std::lround(py(-L * 0.38, side * W / 2)) - hull_h,
              (int)std::lround(px(-L * 0.46, side * (W / 2 + 2))), (int)std::lround(py(-L * 0.46, side * (W / 2 + 2))) + 1,
              rgb(16, 10, 4));
    const double mx = px(0, 0), my = py(0, 0) - hull_h;
    kitLine(c, (int)std::lround(mx), (int)std::lround(my), (int)std::lround(mx), (int)std::lround(my) - 19, rgb(12, 7, 3));
    const double half = std::max(1.5, 9 * std::fabs(rxv));
    const double bulge = gx * 2; // the wind fills the sail forward
    double sx[4] = {mx - half, mx + half, mx + half + bulge, mx - half + bulge};
    double sy[4] = {my - 18 + rxv * 1.0, my - 18 - rxv * 1.0, my - 7 - rxv * 1.0, my - 7 + rxv * 1.0};
    kitFillPolygon(c, sx, sy, 4, rgb(30, 29, 25));
    for (int k = 0; k < 2; k++) {
      double bx[4] = {sx[0], sx[1], sx[1] + bulge * 0.4, sx[0] + bulge * 0.4};
      const double y0 = my - 15 + k * 4;
      double by[4] = {y0 + rxv, y0 - rxv, y0 + 2 - rxv, y0 + 2 + rxv};
      kitFillPolygon(c, bx, by, 4, rgb(26, 6, 4));
    }
    // The stern post curling up and forward like a swan's neck.
    int lx = (int)std::lround(px(-L / 2, 0)), ly = (int)std::lround(py(-L / 2, 0)) - hull_h;
    static const double neck[4][2] = {{-L / 2 - 1.5, 3}, {-L / 2 - 1.5, 6}, {-L / 2, 8}, {-L / 2 + 1.5, 7}};
    for (const auto& k : neck) {
      const int nx = (int)std::lround(px(k[0], 0)), ny = (int)std::lround(py(k[0], 0)) - hull_h - (int)k[1];
      kitLine(c, lx, ly, nx, ny, rgb(25, 18, 9));
      kitLine(c, lx + 1, ly, nx + 1, ny, rgb(20, 13, 6));
      lx = nx, ly = ny;
    }
    // The small foresail on its mast raked forward over the bow.
    const double fx = px(L * 0.38, 0), fy = py(L * 0.38, 0) - hull_h;
    const double tx = px(L * 0.5, 0), ty = py(L * 0.5, 0) - hull_h - 8;
    kitLine(c, (int)std::lround(fx), (int)std::lround(fy), (int)std::lround(tx), (int)std::lround(ty), rgb(12, 7, 3));
    const double fhalf = std::max(1.0, 3 * std::fabs(rxv));
    double gxs[4] = {tx - fhalf, tx + fhalf, tx + fhalf - gx, tx - fhalf - gx};
    double gys[4] = {ty + 1, ty + 1, ty + 5, ty + 5};
    kitFillPolygon(c, gxs, gys, 4, rgb(30, 29, 25));
  } else {
    // The fisherman in the boat; at work his net spreads on the water beside it.
    if (at_work) {
      const double nx = px(0, W * 1.3), ny = py(0, W * 1.3);
      for (int a = -4; a <= 4; a += 2)
        for (int b = -2; b <= 2; b++)
          kitPut(c, (int)std::lround(nx + a + b), (int)std::lround(ny + b), rgb(24, 24, 20));
    }
    kit_person_look look = {rgb(8, 14, 24), rgb(24, 20, 10), KIT_DRESS_TUNIC, KIT_HEAD_STRAW, KIT_CARRY_NONE};
    kit_pose pose;
    pose.dir = at_work ? (i + 2) % 8 : i % 8;
    pose.mode = at_work ? KIT_POSE_ACT : KIT_POSE_REST;
    pose.frame = 0;
    kit_canvas tmp = kitCanvas(c->w, c->h);
    const int deck = (int)std::lround(py(-L / 6, 0)) - hull_h;
    kitPaintPerson(&tmp, (int)std::lround(px(-L / 6, 0)), deck + 6, 0.62, look, pose);
    for (int y = 0; y <= deck; y++)
      for (int x = 0; x < c->w; x++)
        if (tmp.px[(size_t)y * c->w + x] != GFX_KEY && tmp.px[(size_t)y * c->w + x] != rgb(3, 4, 2))
          c->px[(size_t)y * c->w + x] = tmp.px[(size_t)y * c->w + x];
  }
}

void paintBallista(kit_canvas* c, int i) {
  const int dir = i % 8, frame = i / 8; // frames 0..6: drawn back, loosed, drawn again
  double gx, gy;
  kitFacing(dir, &gx, &gy);
  const double rxv = -gy, ryv = gx;
  const int cx = c->w / 2, base = c->h - 4;
  kitFigureShadow(c, cx, base, 10, 3);
  // The stand: a post and a cross foot.
  kitFillRect(c, cx - 1, base - 7, 3, 7, rgb(14, 9, 4));
  kitLine(c, cx - 6, base, cx + 6, base - 1, rgb(12, 8, 3));
  kitLine(c, cx - 5, base - 2, cx + 5, base + 1, rgb(12, 8, 3));
  const double tension = frame == 0 || frame >= 5 ? 1.0 : frame == 1 ? 0.0 : (frame - 1) / 4.0;
  const double y = base - 9;
  auto sx = [&](double t, double lat) { return cx + gx * t + rxv * lat; };
  auto sy = [&](double t, double lat) { return y + (gy * t + ryv * lat) * 0.5; };
  // The stock along the aim, the bow arms across it, the string drawn back by the tension.
  const uint16_t wood = rgb(20, 13, 6);
  kitLine(c, (int)std::lround(sx(-7, 0)), (int)std::lround(sy(-7, 0)), (int)std::lround(sx(9, 0)),
          (int)std::lround(sy(9, 0)), wood);
  kitLine(c, (int)std::lround(sx(-7, 0)), (int)std::lround(sy(-7, 0)) - 1, (int)std::lround(sx(9, 0)),
          (int)std::lround(sy(9, 0)) - 1, kitShade(wood, 3));
  const double arm_t = 5, arm_back = 2 + 2 * tension;
  for (int side = -1; side <= 1; side += 2) {
    const double tx = sx(arm_t - arm_back, side * 9), ty = sy(arm_t - arm_back, side * 9) - 1;
    kitLine(c, (int)std::lround(sx(arm_t, side * 1.5)), (int)std::lround(sy(arm_t, side * 1.5)) - 1, (int)std::lround(tx),
            (int)std::lround(ty), rgb(16, 10, 4));
    const double nx = sx(arm_t - arm_back - 6 * tension, 0), ny = sy(arm_t - arm_back - 6 * tension, 0) - 1;
    kitLine(c, (int)std::lround(tx), (int)std::lround(ty), (int)std::lround(nx), (int)std::lround(ny), rgb(26, 26, 24));
  }
  if (tension > 0.5) // the bolt lies ready
    kitLine(c, (int)std::lround(sx(-2, 0)), (int)std::lround(sy(-2, 0)) - 2, (int)std::lround(sx(10, 0)),
            (int)std::lround(sy(10, 0)) - 2, KIT_IRON);
}

void paintGull(kit_canvas* c, int i) {
  // A white gull from above and the side, its wings beating over six frames.
  const int phase = i % 6;
  const int cx = c->w / 2, cy = c->h / 2;
  const int lift = phase < 3 ? phase : 6 - phase; // 0 up .. 3 down
  const uint16_t white = rgb(31, 31, 30), grey = rgb(20, 21, 22);
  kitFillEllipse(c, cx, cy, 2, 1, white);
  kitPut(c, cx + 2 + (i / 6) % 2 * 0, cy, rgb(30, 22, 4));
  const int wy = cy - 2 + lift;
  kitLine(c, cx - 1, cy, cx - 5, wy, grey);
  kitLine(c, cx + 1, cy, cx + 5, wy, grey);
  kitLine(c, cx - 5, wy, cx - 6, wy + 1, rgb(8, 8, 8));
  kitLine(c, cx + 5, wy, cx + 6, wy + 1, rgb(8, 8, 8));
}

} // namespace

// A dark edge on the figure's own rim, so that it stands out on any ground without growing (every
// pixel painted costs two bytes in the stored images). Pixels one wide keep their colour.
void kitOutlineFigure(kit_canvas* c) {
  const kit_canvas src = *c;
  const uint16_t edge = rgb(3, 2, 1);
  auto painted = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < c->w && y < c->h && src.px[(size_t)y * c->w + x] != GFX_KEY;
  };
  for (int y = 0; y < c->h; y++)
    for (int x = 0; x < c->w; x++) {
      if (!painted(x, y))
        continue;
      const bool l = painted(x - 1, y), r = painted(x + 1, y), u = painted(x, y - 1), d = painted(x, y + 1);
      const bool side = (l != r), top = !u && d;
      if (side || top)
        c->px[(size_t)y * c->w + x] = kitMix(src.px[(size_t)y * c->w + x], edge, 150);
    }
}

kit_canvas kitFigureGroupFrame(int group, int i, int w, int h, uint16_t colour) {
  const fig_group* g = groupOf(group);
  if (!g)
    return kitFigureFrame(i, w, h, colour);
  kit_canvas c = kitCanvas(w, h);
  switch (g->body) {
  case BODY_PERSON: {
    const kit_pose pose = poseOf(g->layout, i);
    kitPaintPerson(&c, w / 2, h - 3, (h - 1) / 30.0, g->look, pose);
    break;
  }
  case BODY_RIDER:
    kitPaintRider(&c, w / 2, h - 3, 15, g->beast, g->beast_colour, g->look, poseOf(g->layout, i));
    break;
  case BODY_BEAST: {
    kit_pose pose = poseOf(g->layout, i);
    const int length = g->beast == KIT_BEAST_HORSE ? 20 : g->beast == KIT_BEAST_LION ? 17 : 14;
    kitPaintBeast(&c, w / 2, h - 3, length, g->beast, g->beast_colour, pose);
    break;
  }
  case BODY_SHIP:
    paintShip(&c, i);
    break;
  case BODY_BALLISTA:
    paintBallista(&c, i);
    break;
  case BODY_GULL:
    paintGull(&c, i);
    return c; // small enough to go without an edge
  default:
    break;
  }
  kitOutlineFigure(&c);
  return c;
}

// ============================================================================
// Portraits
// ============================================================================

namespace {

// The walker group whose look each large portrait (1..80) shows; 0: an ordinary citizen. The
// information window takes portrait v for a figure type (and for enemies by their army).
struct portrait_of {
  uint8_t portrait;
  int16_t group;
};
const portrait_of portrait_groups[] = {
    {1, 98},   {2, 116},  {3, 88},   {4, 107},  {5, 105},  {6, 228},  {7, 110},  {9, 118},  {10, 101}, {11, 215},
    {12, 106}, {13, 108}, {14, 91},  {15, 115}, {16, 104}, {17, 107}, {18, 117}, {19, 130}, {25, 130}, {26, 232},
    {27, 232}, {33, 111}, {38, 209}, {41, 204}, {42, 202}, {43, 202}, {48, 236}, {50, 194}, {52, 231}, {53, 230},
    {54, 233}, {55, 234}, {56, 235}, {58, 229}, {60, 165}, {62, 165},
};

kit_canvas portraitBackdrop(int w, int h, uint16_t tint) {
  kit_canvas c = kitCanvas(w, h);
  kitGradient(&c, kitMix(kitRgb(20, 25, 30), tint, 40), kitMix(kitRgb(26, 22, 14), tint, 40));
  kitFrameRect(&c, 0, 0, w, h, kitRgb(12, 8, 4));
  kitFrameRect(&c, 1, 1, w - 2, h - 2, kitRgb(26, 21, 10));
  return c;
}

// A person's head and shoulders, turned toward the viewer, filling the portrait.
void portraitPerson(kit_canvas* c, const kit_person_look& look) {
  kit_pose pose;
  pose.dir = 3;
  pose.mode = KIT_POSE_REST;
  const double s = c->h / 20.0;
  kitPaintPerson(c, c->w / 2, (int)std::lround(c->h + 10.5 * s), s, look, pose);
}

} // namespace

kit_canvas kitFigurePortrait(int v, int w, int h) {
  int group = 0;
  for (const portrait_of& p : portrait_groups)
    if (p.portrait == v)
      group = p.group;
  // The dockers and native traders share the cart pushers' walking pictures, not their faces.
  if (v == 17 || v == 63) {
    const kit_person_look own = v == 17 ? kit_person_look{kitRgb(8, 12, 18), kitRgb(20, 18, 14), KIT_DRESS_TUNIC,
                                                          KIT_HEAD_CAP, KIT_CARRY_SACK}
                                        : kit_person_look{kitRgb(22, 14, 6), kitRgb(28, 8, 4), KIT_DRESS_FURS,
                                                          KIT_HEAD_LONGHAIR, KIT_CARRY_NONE};
    kit_canvas c = portraitBackdrop(w, h, own.main);
    portraitPerson(&c, own);
    return c;
  }
  const fig_group* g = groupOf(group);
  kit_canvas c = portraitBackdrop(w, h, g && g->body == BODY_PERSON ? g->look.main : kitRgb(8, 18, 6));
  if (!g) {
    const kit_person_look citizen = {kitRgb(22, 18, 12), kitRgb(14, 10, 6), KIT_DRESS_TUNIC, KIT_HEAD_BARE, KIT_CARRY_NONE};
    portraitPerson(&c, citizen);
    return c;
  }
  kit_pose pose;
  pose.dir = 2;
  switch (g->body) {
  case BODY_PERSON:
  case BODY_RIDER:
    portraitPerson(&c, g->look);
    break;
  case BODY_BEAST:
    kitPaintBeast(&c, w / 2, h - 6, w * 2 / 3, g->beast, g->beast_colour, pose);
    break;
  case BODY_SHIP: {
    kit_canvas ship = kitCanvas(40, 30);
    paintShip(&ship, v == 60 ? 10 : 2); // the fishing boat, or the ship (its wreck too)
    for (int y = 0; y < ship.h; y++)
      for (int x = 0; x < ship.w; x++)
        if (ship.px[(size_t)y * ship.w + x] != GFX_KEY)
          kitPut(&c, x + (w - ship.w) / 2, y + (h - ship.h) / 2 + 4, ship.px[(size_t)y * ship.w + x]);
    break;
  }
  default:
    break;
  }
  return c;
}

kit_canvas kitFigureFrame(int i, int w, int h, uint16_t colour) {
  // A plain walker in the colour: for groups without a look of their own.
  kit_person_look look = {colour, kitShade(colour, -8), KIT_DRESS_TUNIC, KIT_HEAD_BARE, KIT_CARRY_NONE};
  kit_canvas c = kitCanvas(w, h);
  kitPaintPerson(&c, w / 2, h - 3, (h - 1) / 30.0, look, poseOf(WALKER, i));
  kitOutlineFigure(&c);
  return c;
}

kit_image kitFigureImage(const kit_canvas& c) {
  kit_image img = kitImageFrom(c, IMAGE_TYPE_PLAIN, 1);
  img.anim_offset_x = (int16_t)(c.w / 2);
  img.anim_offset_y = (int16_t)(c.h - 3);
  return img;
}

void kitArtFigures(const kit_group_row& row, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    kit_canvas c = kitFigureGroupFrame(row.group, row.first + i, row.width, row.height, row.colour);
    out->push_back(kitFigureImage(c));
  }
}
