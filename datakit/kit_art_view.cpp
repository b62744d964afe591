// kit_art_view.cpp: the sprites the city view draws over buildings and water: bridge pieces,
// gatehouse and warehouse roofs, the granary's dome and grain heaps, the senate's rating banners
// and their masts, workshop goods, the overlays' columns; and the dispatch to the other sprites'
// files (legions, shows, ruins, marks: kit_art_plain.h).
#include "datakit/kit_art.h"
#include "datakit/kit_art_build.h"
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t WOOD = kitRgb(18, 12, 6);
constexpr uint16_t WOOD_DARK = kitRgb(11, 7, 3);
constexpr uint16_t STONE = kitRgb(22, 21, 19);
constexpr uint16_t STONE_DARK = kitRgb(14, 13, 12);
constexpr uint16_t TILES = kitRgb(22, 8, 5);

// A band along a bridge through the tile whose box corner is (ox, oy) in the canvas: s runs along
// the bridge from -0.5 to 0.5 tiles, t across it; the deck stands lift(s) pixels above the water.
// Every pixel of the deck is found from the canvas back to (s, t), so that the deck has no gaps;
// then the near side face, the rails (a stone parapet on the ship bridge) and the piers.
template <typename Lift>
void bridgeDeck(kit_canvas* c, int ox, int oy, bool slash, double s0, double s1, Lift lift, uint16_t deck,
                uint16_t side) {
  const bool stone = deck == STONE;
  const double cx = ox + 29, cy = oy + 15;
  const double ux = 30, uy = slash ? -15 : 15; // along the bridge, one tile
  const double vx = 30, vy = slash ? 15 : -15; // across it
  const double half = 0.28;
  auto at = [&](double s, double t, int* x, int* y) {
    *x = (int)std::lround(cx + s * ux + t * vx);
    *y = (int)std::lround(cy + s * uy + t * vy - lift(s));
  };
  // Piers every half tile where the deck stands clear of the water, drawn first so that the deck
  // covers their tops: the ship bridge's of stone across its width, the low bridge's posts.
  for (int k = (int)std::ceil(s0 * 2); k <= (int)std::floor(s1 * 2); k++) {
    const double sk = k / 2.0;
    const int l = (int)std::lround(lift(sk));
    if (l <= 2)
      continue;
    if (stone) {
      for (double ds = -0.05; ds <= 0.05; ds += 0.005)
        for (double t = -half; t <= half; t += 0.01) {
          int x, y;
          at(sk + ds, t, &x, &y);
          const uint16_t v = ds < -0.03 ? kitShade(STONE, 2) : ds > 0.03 ? STONE_DARK : kitShade(STONE, -3);
          for (int d = 0; d <= l; d++)
            kitPut(c, x, y + d, d == l ? kitShade(v, -4) : v);
        }
    } else {
      for (double t : {-half + 0.03, half - 0.03}) {
        int x, y;
        at(sk, t, &x, &y);
        for (int d = 0; d <= l + 1; d++)
          kitPut(c, x, y + d, side);
      }
    }
  }
  // The deck.
  for (int y = 0; y < c->h; y++)
    for (int x = 0; x < c->w; x++) {
      double s = 0, t = 0, l = 0;
      for (int k = 0; k < 3; k++) { // the lift depends on s: settle it
        const double a = (x - cx) / 30.0, b = (y - cy + l) / 15.0;
        s = slash ? (a - b) / 2 : (a + b) / 2;
        t = slash ? (a + b) / 2 : (a - b) / 2;
        l = lift(std::clamp(s, s0, s1));
      }
      if (s < s0 || s > s1 || std::fabs(t) > half)
        continue;
      uint16_t v;
      if (stone) {
        const bool joint = std::fabs(s * 6 - std::round(s * 6)) < 0.06 || std::fabs(t * 8 - std::round(t * 8)) < 0.05;
        v = kitShade(deck, joint ? -3 : (kitNoise((int)std::floor(s * 6), (int)std::floor(t * 8), 164) >> 6) - 1);
      } else {
        v = ((int)std::floor(s * 14)) % 2 == 0 ? deck : kitShade(deck, -2);
      }
      kitPut(c, x, y, v);
    }
  // The near side face down toward the water.
  const double near = slash ? half : -half;
  for (double s = s0; s <= s1; s += 0.004) {
    int x, y;
    at(s, near, &x, &y);
    const int l = (int)std::lround(lift(s));
    for (int d = 1; d <= std::min(l, stone ? 8 : 3); d++)
      kitPut(c, x, y + d, d == 1 ? kitShade(side, 2) : side);
  }
  // The rails: a low stone parapet, or a wooden rail on its posts.
  for (double t : {-half, half})
    for (double s = s0; s <= s1; s += 0.004) {
      int x, y;
      at(s, t, &x, &y);
      if (stone) {
        kitPut(c, x, y - 1, kitShade(STONE, 4));
        kitPut(c, x, y - 2, kitShade(STONE, 6));
      } else {
        kitPut(c, x, y - 3, WOOD);
        if (std::fabs(s * 6 - std::round(s * 6)) < 0.01)
          for (int d = 1; d <= 3; d++)
            kitPut(c, x, y - d, WOOD_DARK);
      }
    }
}

// The bridge pieces of group 164 by image offset: the axis (true: up-right to down-left on the
// screen), which end (0 middle, -1 the end toward -s, 1 toward +s, 2 the raised span) and
// whether it belongs to the ship bridge; with the position the view draws it at.
struct bridge_art {
  bool slash;
  int end;
  bool ship;
  int dx, dy;
};
constexpr bridge_art bridge_arts[14] = {
    {false, -1, false, -1, -8}, // +0  low, up-left end
    {false, 0, false, 5, -21},  // +1  low, middle
    {false, 1, false, 7, -20},  // +2  low, down-right end
    {true, 1, false, 0, -8},    // +3  low, up-right end
    {true, 0, false, 0, -21},   // +4  low, middle
    {true, -1, false, 0, -20},  // +5  low, down-left end
    {false, -1, true, -1, -12}, // +6  ship, up-left end and its ramp
    {false, 0, true, 7, -38},   // +7  ship, middle
    {false, 1, true, -23, -53}, // +8  ship, down-right end and its ramp
    {true, 1, true, -30, -12},  // +9  ship, up-right end and its ramp
    {true, 0, true, 0, -37},    // +10 ship, middle
    {true, -1, true, -3, -50},  // +11 ship, down-left end and its ramp
    {false, 2, true, 7, -38},   // +12 ship, raised span
    {true, 2, true, 0, -38},    // +13 ship, raised span
};

kit_image bridgePiece(const kit_group_row& row, int index) {
  const bridge_art& a = bridge_arts[index % 14];
  // The view draws the piece at the tile's corner + (dx, dy): the tile's own box lies at
  // (-dx, -dy) in the picture.
  kit_canvas c = kitCanvas(row.width, row.height);
  const int ox = -a.dx, oy = -a.dy;
  const int low = a.ship ? 20 : 6;
  const uint16_t deck = a.ship ? STONE : WOOD, side = a.ship ? STONE_DARK : WOOD_DARK;
  if (a.end == 0 || a.end == 2) {
    const int l = a.end == 2 ? low + 10 : low;
    bridgeDeck(&c, ox, oy, a.slash, -0.5, 0.5, [l](double) { return l; }, a.end == 2 ? STONE : deck, side);
  } else {
    // An end piece: up from the bank at the tile's outer edge to the deck's height; the ship
    // bridge's end climbs on over the next tile toward the middle, which has no picture of its own.
    const double inner = a.ship ? 1.5 : 0.5;
    const double sign = a.end > 0 ? 1.0 : -1.0;
    auto lift = [&](double s) { return std::clamp((0.5 - s * sign) / (inner + 0.5), 0.0, 1.0) * low; };
    const double s0 = a.end > 0 ? -inner : -0.5, s1 = a.end > 0 ? 0.5 : inner;
    bridgeDeck(&c, ox, oy, a.slash, s0, s1, lift, deck, side);
  }
  return kitImageFrom(c, IMAGE_TYPE_PLAIN, 1);
}

// A roof of red tiles over a diamond of half width hw and half height hh centred at (cx, cy),
// raised by rise at its ridge.
void roof(kit_canvas* c, int cx, int cy, int hw, int hh, int rise) {
  for (int y = -hh; y <= hh; y++)
    for (int x = -hw; x <= hw; x++) {
      const double d = std::fabs((double)x / hw) + std::fabs((double)y / hh);
      if (d > 1.0)
        continue;
      const int lift = (int)((1.0 - std::fabs((double)x / hw)) * rise);
      const uint16_t v = ((y + lift) / 3) % 2 ? TILES : kitShade(TILES, 3);
      kitPut(c, cx + x, cy + y - lift, x < 0 ? v : kitShade(v, -3));
    }
}

// The view's senate bars: a banner of the rating's colour with its part of the mast, hoisted
// higher with the rating (culture, prosperity, peace, favour).
kit_canvas ratingBanner(int w, int h, int local) {
  static const uint16_t colours[4] = {kitRgb(22, 6, 26), kitRgb(30, 24, 4), kitRgb(5, 14, 30), kitRgb(28, 5, 4)};
  const uint16_t v = colours[local % 4];
  kit_canvas c = kitCanvas(w, h);
  kitFillRect(&c, 1, 0, 1, 18, kitRgb(10, 7, 4));
  const int mid = (2 + w - 1) / 2;
  for (int y = 2; y < 17; y++)
    for (int x = 2; x < w; x++) {
      if (y > 13 && std::abs(x - mid) < y - 13) // the hem cut in a V
        continue;
      const bool rim = y == 2 || x == w - 1 || x == 2;
      kitPut(&c, x, y, rim ? kitRgb(30, 26, 10) : kitShade(v, (x / 2) % 2 ? 1 : -1));
    }
  kitFillRect(&c, 3, 6, w - 5, 1, kitShade(v, 7));
  return c;
}

} // namespace

// Bar i of the senate stands with its left edge at x 138 + 30 i of the senate's image box and
// its top at 158, 150, 141, 133 while the rating is 0, 50 pixels higher at 100.
void kitSenateMasts(iso_scene* s) {
  static const int tops[4] = {158, 150, 141, 133};
  for (int i = 0; i < 4; i++) {
    const int want_x = 139 + 30 * i, want_y = tops[i] + 40;
    double best_u = 4.9, best_v = 4.9;
    int best = 1 << 30;
    for (double u = 2.5; u <= 4.95; u += 0.01)
      for (double v = 0.3; v <= 4.95; v += 0.01) {
        int x, y;
        isoProject(*s, u, v, 0, &x, &y);
        const int cost = 64 * std::abs(x - want_x) + std::abs(y - want_y);
        if (cost < best)
          best = cost, best_u = u, best_v = v;
      }
    int x, foot;
    isoProject(*s, best_u, best_v, 0, &x, &foot);
    const double top = foot - (tops[i] - 52);
    isoCylinder(s, best_u, best_v, 0.05, 0, 2, marble(), marble());
    isoCylinder(s, best_u, best_v, 0.014, 2, top, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
    isoBall(s, best_u, best_v, top + 1, 0.025, 0.025, 1.5, metal(pal::GOLD));
  }
}

bool kitViewSprite(const kit_group_row& row, int index, kit_image* out) {
  const int local = index - row.first;
  kit_canvas c = kitCanvas(row.width, row.height);
  if (kitLegionSprite(row, index, out) || kitShowSprite(row, index, out) || kitRuinSprite(row, index, out) ||
      kitMarkSprite(row, index, out))
    return true;
  switch (row.group) {
  case 164:
    *out = bridgePiece(row, index);
    return true;
  case 62: // the senate's rating banners (+1..+4)
    *out = kitImageFrom(ratingBanner(row.width, row.height, local), IMAGE_TYPE_PLAIN, 1);
    return true;
  case 248: // gatehouse tops along either axis: the upper part of gatehouse image 1 or 2, drawn
            // from its nearest tile (whose box lies at (30, 74) of the gatehouse's box)
    if (!kitBuildingPiece(17, index + 1, index == 0 ? -8 : -12, index == 0 ? 6 : 7, &c))
      roof(&c, c.w / 2, c.h / 2 + 6, c.w / 2 - 2, c.h / 3, 10);
    break;
  case 103: { // the overlays' columns: a capital, drums 10 pixels high, a plinth on the tile
    const uint16_t v = row.colour;
    switch (index % 9) {
    case 0:
      kitFillRect(&c, 0, 0, c.w, 6, kitShade(v, 5));
      kitFillRect(&c, 0, 5, c.w, 1, kitShade(v, -6));
      for (int y = 6; y < c.h; y++) { // narrowing to the drums' width
        const int inset = 12 * (y - 6) / (c.h - 7);
        kitFillRect(&c, inset, y, c.w - 2 * inset, 1, kitShade(v, 2 - (y - 6) / 3));
      }
      break;
    case 1:
      for (int x = 0; x < c.w; x++)
        kitFillRect(&c, x, 0, 1, c.h - 1, kitShade(v, 5 - 10 * x / c.w));
      kitFillRect(&c, 0, c.h - 1, c.w, 1, kitShade(v, -8));
      break;
    default:
      kitFillEllipse(&c, c.w / 2, c.h - 8, c.w / 2 - 1, 7, kitShade(v, -7));
      kitFillRect(&c, 6, 4, c.w - 12, c.h - 12, kitShade(v, -3));
      kitFillEllipse(&c, c.w / 2, 4, c.w / 2 - 6, 3, kitShade(v, 2));
      break;
    }
    break;
  }
  case 82: // the warehouse roof over its 1 x 1 office, whose box lies at (4, 16)
    if (!kitBuildingPiece(82, 0, 4, 16, &c))
      roof(&c, 33, 30, 29, 15, 8);
    break;
  case 99:
    if (index == 1) { // the granary's upper part, at (44, 0) of its box
      kitBuildingPiece(99, 0, -44, 0, &c);
    } else { // a heap of grain on the granary's roof, its foot in the sprite's lower middle
      iso_scene heap_scene = isoScene(1, 0, 0, 99 * 37 + index);
      isoBall(&heap_scene, 0.5, 0.5, 0, 0.2, 0.2, 7, isoMat(ISO_THATCH, kitRgb(28, 23, 8)));
      int x, y;
      isoProject(heap_scene, 0.5, 0.5, 0, &x, &y);
      isoRenderInto(heap_scene, &c, c.w / 2 - x, c.h - 6 - y, ~0u);
    }
    break;
  case 60: { // raw material at a workshop: grapes, olives, timber, iron, clay, as a lit pile
    iso_scene pile = isoScene(1, 0, 0, 60 * 37 + index);
    const double u = 0.5, v = 0.5;
    switch (local % 5) {
    case 0: // baskets of grapes
    case 1: // baskets of olives
      for (int i = 0; i < 2; i++) {
        isoCylinder(&pile, u - 0.07 + 0.14 * i, v, 0.07, 0, 4, isoMat(ISO_THATCH, kitRgb(22, 16, 8)),
                    isoMat(ISO_LEAVES, local % 5 == 0 ? kitRgb(16, 4, 15) : kitRgb(9, 11, 5)));
        isoBall(&pile, u - 0.07 + 0.14 * i, v, 4.3, 0.055, 0.055, 1.6,
                isoMat(ISO_LEAVES, local % 5 == 0 ? kitRgb(18, 5, 17) : kitRgb(10, 12, 5)));
      }
      break;
    case 2: // logs
      for (int i = 0; i < 3; i++)
        isoBox(&pile, u - 0.16, v - 0.09 + 0.06 * i, u + 0.16, v - 0.04 + 0.06 * i, 0, 2.5 + (i == 1) * 2,
               isoMat(ISO_WOOD, kitRgb(17, 10, 5)), isoMat(ISO_PLAIN, kitRgb(26, 20, 12)));
      break;
    case 3: // iron bars
      for (int i = 0; i < 3; i++)
        isoBox(&pile, u - 0.14, v - 0.08 + 0.06 * i, u + 0.14, v - 0.04 + 0.06 * i, 0, 2 + (i == 1) * 2,
               isoMat(ISO_METAL, kitRgb(12, 12, 13)), isoMat(ISO_METAL, kitRgb(12, 12, 13)));
      break;
    default: // a heap of clay
      isoBall(&pile, u, v, 0, 0.17, 0.17, 7, isoMat(ISO_DIRT, kitRgb(23, 12, 7)));
      break;
    }
    int x, y;
    isoProject(pile, u, v, 0, &x, &y);
    isoRenderInto(pile, &c, c.w / 2 - x, c.h - 5 - y, ~0u);
    break;
  }
  default:
    return false;
  }
  *out = kitImageFrom(c, IMAGE_TYPE_PLAIN, 1);
  return true;
}
