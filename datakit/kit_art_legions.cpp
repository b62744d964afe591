// kit_art_legions.cpp: a legion's standard as the view stacks it over the field (the morale
// tablet on the pole's foot, the flag of the legion's kind, the emblem of its number on top),
// the emblems planted in a fort's yard, and the flag over the city's trade warehouse.
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "datakit/kit_art_build.h" // kitLabelsWanted

namespace {

constexpr double PI = 3.14159265358979;

const uint16_t POLE = kitRgb(12, 8, 4), POLE_LIT = kitRgb(18, 12, 6);
const uint16_t GOLD = kitRgb(30, 24, 6), GOLD_DARK = kitRgb(20, 14, 3), GOLD_LIT = kitRgb(31, 30, 16);
const uint16_t SILVER = kitRgb(26, 27, 28), INK = kitRgb(4, 3, 2);

// The cloth of each kind: legionaries, javelin throwers, mounted soldiers (the fort's order).
const uint16_t kind_cloth[3] = {kitRgb(26, 4, 4), kitRgb(5, 10, 26), kitRgb(28, 21, 4)};

void pole(kit_canvas* c, int x, int y0, int y1) {
  for (int y = y0; y <= y1; y++) {
    kitPut(c, x, y, POLE_LIT);
    kitPut(c, x + 1, y, POLE);
  }
}

// The flag of a legion's kind (0 legionaries, 1 javelin throwers, 2 mounted), swaying in frame
// 0..7 or hanging still with a wreath when the legion stands in place (frame 8).
kit_canvas legionFlag(int w, int h, int kind, int frame) {
  kit_canvas c = kitCanvas(w, h);
  const int px = w / 2; // the pole, at the same column as the tablet's below it
  pole(&c, px, 2, h - 1);
  plainPolygon(&c, {px - 1.0, 3, px + 1.0, 0, px + 3.0, 3}, GOLD); // the spear point
  kitFillRect(&c, 1, 3, w - 2, 1, GOLD_DARK);                      // the crossbar
  kitPut(&c, 1, 3, GOLD), kitPut(&c, w - 2, 3, GOLD);
  const uint16_t cloth = kind_cloth[kind % 3];
  const bool still = frame >= 8;
  const int top = 4, bottom = kind == 2 ? h - 4 : h - 6;
  for (int y = top; y <= bottom; y++) {
    const double t = (double)(y - top) / (bottom - top);
    const int sway = still ? 0 : (int)std::lround(1.6 * t * std::sin(2 * PI * frame / 8 + t * 2.2));
    int x0 = 2, x1 = w - 3;
    if (kind == 1 && y > bottom - 3) { // a swallowtail: the hem cut in a V
      const int cut = 3 - (bottom - y);
      if (std::abs(2 * (w / 2) - (x0 + x1)) < 2) {
        for (int x = x0; x <= x1; x++)
          if (std::abs(2 * x - (x0 + x1)) > 2 * cut)
            kitPut(&c, x + sway, y, kitShade(cloth, x < w / 2 ? 2 : -2));
        continue;
      }
    }
    if (kind == 2) { // a pennant narrowing to a point
      const int half = (int)std::lround((w / 2 - 2) * (1.0 - t));
      x0 = w / 2 - half, x1 = w / 2 + half - 1;
    }
    for (int x = x0; x <= x1; x++) {
      const bool rim = y == top || x == x0 || x == x1;
      const double fold = std::sin((x + sway) * 1.3 + frame * 0.8);
      uint16_t v = rim ? GOLD : kitShade(cloth, still ? (x < w / 2 ? 1 : -1) : (int)std::lround(2 * fold));
      kitPut(&c, x + sway, y, v);
    }
  }
  // A gold mark on the cloth: a disc for the legions, a bar for the others.
  const int mark_y = top + 4;
  if (kind == 0)
    kitFillCircle(&c, w / 2, mark_y, 2, GOLD_LIT);
  else
    kitFillRect(&c, w / 2 - 2, mark_y - 1, 4, 2, kind == 1 ? kitRgb(30, 30, 28) : kitRgb(26, 4, 4));
  if (kind != 2) // the fringe along the hem
    for (int x = 2; x <= w - 3; x += 2)
      kitPut(&c, x, bottom + 1, GOLD_DARK);
  if (still) { // the wreath of a legion holding its ground
    kitFillEllipse(&c, px, h - 3, 3, 2, kitRgb(6, 18, 4));
    kitFillEllipse(&c, px, h - 3, 1, 1, GFX_KEY);
    pole(&c, px, h - 4, h - 1);
  }
  plainOutline(&c, INK);
  return c;
}

// The foot of the standard: the pole with a tablet whose gauge shows the legion's morale
// (step 0 the highest, 20 none), green when high, red when low.
kit_canvas moraleTablet(int w, int h, int step) {
  kit_canvas c = kitCanvas(w, h);
  const int px = w / 2 - 1;
  kitFillEllipse(&c, px + 1, h - 2, 4, 1, kitRgb(6, 5, 3)); // the trodden ground at its foot
  pole(&c, px, 0, h - 2);
  kitFillRect(&c, 2, 1, w - 4, 1, GOLD_DARK);
  const int x0 = 4, x1 = w - 5, y0 = 3, y1 = h - 7;
  kitFillRect(&c, x0, y0, x1 - x0 + 1, y1 - y0 + 1, GOLD);
  kitFrameRect(&c, x0, y0, x1 - x0 + 1, y1 - y0 + 1, GOLD_DARK);
  kitPut(&c, x0 + 1, y0 + 1, GOLD_LIT);
  const double m = (20 - std::clamp(step, 0, 20)) / 20.0;
  const int inner = y1 - y0 - 3, filled = (int)std::lround(inner * m);
  const uint16_t gauge = m > 0.5 ? kitMix(kitRgb(30, 26, 4), kitRgb(6, 24, 4), (int)((m - 0.5) * 2 * 256))
                                 : kitMix(kitRgb(28, 4, 3), kitRgb(30, 26, 4), (int)(m * 2 * 256));
  kitFillRect(&c, x0 + 2, y0 + 2, x1 - x0 - 3, inner, kitRgb(6, 5, 4));
  kitFillRect(&c, x0 + 2, y0 + 2 + inner - filled, x1 - x0 - 3, filled, gauge);
  if (filled > 0)
    kitFillRect(&c, x0 + 2, y0 + 2 + inner - filled, x1 - x0 - 3, 1, kitShade(gauge, 4));
  // Two phalerae on the pole below the tablet.
  kitFillCircle(&c, px + 1, y1 + 3, 1, SILVER);
  plainOutline(&c, INK);
  return c;
}

// The emblem that tops the standard of legion n: a gilded figure over a crossbar. The fourth
// and fifth (a dolphin and a bull) also mark the map's fishing and herd points.
kit_canvas legionEmblem(int w, int h, int n) {
  kit_canvas c = kitCanvas(w, h);
  const double cx = w / 2.0, cy = 9;
  pole(&c, w / 2 - 1, h - 6, h - 1);
  kitFillRect(&c, 3, h - 7, w - 6, 2, GOLD_DARK);
  kitFillRect(&c, 3, h - 7, w - 6, 1, GOLD);
  switch (n % 10) {
  case 0: // an eagle with its wings raised
    plainPolygon(&c, {cx - 8, 2, cx - 2, 8, cx - 1, 12, cx - 6, 11}, GOLD);
    plainPolygon(&c, {cx + 8, 2, cx + 2, 8, cx + 1, 12, cx + 6, 11}, GOLD);
    plainPolygon(&c, {cx - 2, 7, cx + 2, 7, cx + 2, 15, cx, 17, cx - 2, 15}, GOLD_LIT);
    kitFillCircle(&c, (int)cx, 5, 2, GOLD_LIT);
    kitPut(&c, (int)cx + 2, 5, GOLD_DARK);
    break;
  case 1: // a laurel wreath
    for (int i = 0; i < 14; i++) {
      const double a = 2 * PI * i / 14;
      kitFillEllipse(&c, (int)std::lround(cx + 6 * std::cos(a)), (int)std::lround(cy + 6 * std::sin(a)), 2, 1,
                     i % 2 ? kitRgb(8, 20, 4) : kitRgb(12, 24, 6));
    }
    kitFillCircle(&c, (int)cx, (int)cy + 7, 1, GOLD);
    break;
  case 2: // a crescent moon
    kitFillCircle(&c, (int)cx, (int)cy, 7, SILVER);
    kitFillCircle(&c, (int)cx + 3, (int)cy - 2, 6, GFX_KEY);
    break;
  case 3: { // a dolphin leaping: its head down at the left, its tail raised at the right
    for (int i = 0; i <= 14; i++) {
      const double t = i / 14.0, x = cx - 7 + 13 * t, y = cy + 3 - 7 * std::sin(PI * (0.15 + 0.75 * t)) + 4 * t * t;
      kitFillCircle(&c, (int)std::lround(x), (int)std::lround(y), t < 0.5 ? 3 : t < 0.85 ? 2 : 1, kitRgb(10, 20, 28));
    }
    plainPolygon(&c, {cx + 5, cy + 1, cx + 9, cy - 3, cx + 8, cy + 2, cx + 9, cy + 6}, kitRgb(8, 16, 24)); // the tail
    plainPolygon(&c, {cx - 2, cy - 5, cx + 1, cy - 9, cx + 2, cy - 4}, kitRgb(8, 16, 24));                // the fin
    plainPolygon(&c, {cx - 9, cy + 5, cx - 6, cy + 2, cx - 6, cy + 5}, kitRgb(10, 20, 28));               // the snout
    kitPut(&c, (int)cx - 5, (int)cy + 1, INK);
    break;
  }
  case 4: // a bull's head with its horns
    kitFillEllipse(&c, (int)cx, (int)cy + 2, 4, 5, kitRgb(22, 14, 6));
    plainThickLine(&c, cx - 3, cy - 1, cx - 8, cy - 6, 2, kitRgb(29, 27, 20));
    plainThickLine(&c, cx + 3, cy - 1, cx + 8, cy - 6, 2, kitRgb(29, 27, 20));
    kitPut(&c, (int)cx - 2, (int)cy + 1, INK), kitPut(&c, (int)cx + 2, (int)cy + 1, INK);
    kitFillEllipse(&c, (int)cx, (int)cy + 6, 2, 1, kitRgb(26, 18, 12));
    break;
  case 5: // a star
    for (int i = 0; i < 8; i++) {
      const double a = PI * i / 4;
      plainThickLine(&c, cx, cy, cx + 8 * std::cos(a) * (i % 2 ? 0.6 : 1), cy + 8 * std::sin(a) * (i % 2 ? 0.6 : 1), 2.2,
                     GOLD);
    }
    kitFillCircle(&c, (int)cx, (int)cy, 2, GOLD_LIT);
    break;
  case 6: // a thunderbolt
    plainPolygon(&c, {cx + 2, 1, cx - 5, 10, cx, 10, cx - 3, 18, cx + 6, 7, cx + 1, 7, cx + 4, 1}, GOLD_LIT);
    break;
  case 7: // an open hand
    plainPolygon(&c, {cx - 4, 9, cx + 4, 9, cx + 4, 16, cx - 4, 16}, SILVER);
    for (int f = 0; f < 4; f++)
      kitFillRect(&c, (int)cx - 4 + 2 * f, 3 + (f == 0 || f == 3 ? 2 : 0), 2, 7, SILVER);
    plainThickLine(&c, cx + 4, 12, cx + 7, 8, 2, SILVER);
    break;
  case 8: // the sun with its rays
    for (int i = 0; i < 12; i++) {
      const double a = PI * i / 6;
      plainThickLine(&c, cx, cy, cx + 8 * std::cos(a), cy + 8 * std::sin(a), 1.2, GOLD_DARK);
    }
    kitFillCircle(&c, (int)cx, (int)cy, 4, GOLD);
    kitFillCircle(&c, (int)cx - 1, (int)cy - 1, 2, GOLD_LIT);
    break;
  default: // a tower with its battlements
    kitFillRect(&c, (int)cx - 5, 5, 10, 12, kitRgb(24, 22, 18));
    for (int i = 0; i < 3; i++)
      kitFillRect(&c, (int)cx - 5 + 4 * i, 2, 2, 3, kitRgb(24, 22, 18));
    kitFillRect(&c, (int)cx - 1, 12, 2, 5, INK);
    break;
  }
  plainOutline(&c, INK);
  return c;
}

// The standard planted in a fort's yard: a banner of the fort's kind on a short pole.
kit_canvas fortEmblem(int w, int h, int kind) {
  kit_canvas c = kitCanvas(w, h);
  kitFillEllipse(&c, 5, h - 2, 3, 1, kitRgb(8, 6, 3));
  pole(&c, 4, 1, h - 2);
  plainPolygon(&c, {3.0, 2, 6.0, 2, 4.5, 0}, GOLD);
  const uint16_t cloth = kind_cloth[kind % 3];
  const int x0 = 6, x1 = w - 2, y0 = 3, y1 = h - 8;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      const bool rim = y == y0 || y == y1 || x == x1;
      kitPut(&c, x, y + (x - x0) / 6, rim ? GOLD : kitShade(cloth, (x / 3) % 2 ? 1 : -1));
    }
  const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2 + 1;
  switch (kind % 3) {
  case 0: kitFillCircle(&c, mx, my, 2, GOLD_LIT); break; // the legion's disc
  case 1: // crossed javelins
    kitLine(&c, mx - 3, my - 2, mx + 3, my + 3, kitRgb(30, 30, 28));
    kitLine(&c, mx + 3, my - 2, mx - 3, my + 3, kitRgb(30, 30, 28));
    break;
  default: // a horseshoe
    kitFillCircle(&c, mx, my, 3, kitRgb(26, 4, 4));
    kitFillCircle(&c, mx, my, 1, kitShade(cloth, 0));
    kitFillRect(&c, mx - 1, my + 1, 3, 3, kitShade(cloth, 0));
    break;
  }
  plainOutline(&c, INK);
  return c;
}

// The flag over the city's trade warehouse: a tall pole with a blue banner and a gold amphora.
kit_canvas tradeFlag(int w, int h) {
  kit_canvas c = kitCanvas(w, h);
  pole(&c, 1, 1, h - 1);
  kitFillCircle(&c, 2, 1, 1, GOLD);
  const uint16_t blue = kitRgb(4, 10, 28);
  for (int x = 3; x < w - 1; x++) {
    const int wave = (int)std::lround(1.2 * std::sin(x * 0.6));
    for (int y = 2; y <= 13; y++)
      kitPut(&c, x, y + wave, y == 2 || y == 13 || x == w - 2 ? GOLD : kitShade(blue, (x / 3) % 2));
  }
  kitFillEllipse(&c, 11, 8, 2, 3, GOLD_LIT);
  kitFillRect(&c, 10, 3, 3, 2, GOLD_LIT);
  plainOutline(&c, INK);
  return c;
}

kit_image sprite(const kit_canvas& c) { return kitImageFrom(c, IMAGE_TYPE_PLAIN, 1); }

} // namespace

bool kitLegionSprite(const kit_group_row& row, int index, kit_image* out) {
  switch (row.group) {
  case 126: // flags: legionaries +0, javelin throwers +9, mounted +18; frames 0..7, +8 in place
    *out = sprite(legionFlag(row.width, row.height, index / 9, index % 9));
    return true;
  case 127: {
    kit_canvas c = legionEmblem(row.width, row.height, index);
    if (kitLabelsWanted()) { // the debug variant: the legion's number
      char text[16];
      std::snprintf(text, sizeof text, "%d", index + 1);
      kitLabel(&c, c.w / 2, c.h - 9, text, 9, c.w, kitRgb(31, 31, 31), kitRgb(1, 1, 1));
    }
    *out = sprite(c);
    return true;
  }
  case 241: { // stands on the legion's tile: anchored at the pole's foot
    kit_canvas c = moraleTablet(row.width, row.height, index);
    if (kitLabelsWanted()) { // the debug variant: the morale step
      char text[16];
      std::snprintf(text, sizeof text, "%d", index);
      kitLabel(&c, c.w / 2, c.h / 2 - 2, text, 8, c.w, kitRgb(31, 31, 31), kitRgb(1, 1, 1));
    }
    *out = sprite(c);
    out->anim_offset_x = (int16_t)(row.width / 2);
    out->anim_offset_y = (int16_t)(row.height - 2);
    return true;
  }
  case 66:
    if (index < 2)
      return false;
    // +2 javelin throwers, +3 mounted soldiers, +4 legionaries
    *out = sprite(fortEmblem(row.width, row.height, index == 2 ? 1 : index == 3 ? 2 : 0));
    return true;
  case 238:
    *out = sprite(tradeFlag(row.width, row.height));
    return true;
  default:
    return false;
  }
}
