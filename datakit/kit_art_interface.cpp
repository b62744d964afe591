// kit_art_interface.cpp: placeholder sprites (carts, flags, missiles, props), panel pieces,
// buttons, icons, plain pictures, minimap dots and the tile stencil.
#include "datakit/kit_art.h"
#include "datakit/kit_art_build.h" // kitLabelsWanted
#include "datakit/kit_art_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const uint16_t WHITE = kitRgb(31, 31, 31), BLACK = kitRgb(1, 1, 1);

uint16_t loadColour(int r) {
  static const uint16_t colours[] = {kitRgb(20, 14, 8),  kitRgb(28, 24, 6),  kitRgb(8, 22, 4),   kitRgb(18, 8, 16),
                                     kitRgb(10, 16, 6),  kitRgb(24, 18, 10), kitRgb(10, 18, 26), kitRgb(20, 4, 10),
                                     kitRgb(26, 26, 20), kitRgb(12, 12, 14), kitRgb(14, 9, 5),   kitRgb(24, 12, 6),
                                     kitRgb(16, 20, 4),  kitRgb(28, 14, 20), kitRgb(20, 14, 8),  kitRgb(22, 10, 4)};
  return colours[r & 15];
}

// ---- Pictograms: small drawings in place of names on buttons and icons ----

enum picto {
  P_NONE, P_HOUSE, P_WATER, P_SHOVEL, P_ROAD, P_FORUM, P_MASK, P_SCROLL, P_TEMPLE, P_AMPHORA, P_SWORD, P_HEAL,
  P_HAMMER, P_UNDO, P_GO, P_CHECK, P_CROSS, P_BUST, P_GLOBE, P_COMPASS, P_ALERT, P_HELP, P_DOUBLE_RIGHT,
  P_DOUBLE_LEFT, P_BRIEFING, P_LEFT, P_RIGHT, P_UP, P_DOWN, P_SHIELD, P_WREATH, P_COIN, P_TREE, P_HILL, P_BOOK, P_WHEAT, P_TRIDENT, P_ROSE, P_COUNT
};

// A filled polygon (even-odd), its points in canvas pixels.
void fillPolygon(kit_canvas* c, const double* xy, int points, uint16_t colour) {
  double y0 = 1e9, y1 = -1e9;
  for (int i = 0; i < points; i++)
    y0 = std::min(y0, xy[2 * i + 1]), y1 = std::max(y1, xy[2 * i + 1]);
  for (int y = (int)std::floor(y0); y <= (int)std::ceil(y1); y++) {
    double xs[16];
    int n = 0;
    const double sy = y + 0.5;
    for (int i = 0; i < points && n < 16; i++) {
      const double ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * ((i + 1) % points)], by = xy[2 * ((i + 1) % points) + 1];
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
        xs[n++] = ax + (sy - ay) / (by - ay) * (bx - ax);
    }
    std::sort(xs, xs + n);
    for (int i = 0; i + 1 < n; i += 2)
      for (int x = (int)std::lround(xs[i]); x < (int)std::lround(xs[i + 1]); x++)
        kitPut(c, x, y, colour);
  }
}

// A thick line of the given width.
void thickLine(kit_canvas* c, double x0, double y0, double x1, double y1, double width, uint16_t colour) {
  const double len = std::max(1e-6, std::hypot(x1 - x0, y1 - y0));
  const double nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
  const double q[8] = {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny};
  fillPolygon(c, q, 4, colour);
}

// Pictogram p in a box of side s centred on (cx, cy): ink for its body, light for its lit parts.
void pictogram(kit_canvas* c, int p, double cx, double cy, double s, uint16_t ink, uint16_t light) {
  const double u = s / 16.0; // the drawings are laid out on a 16 x 16 grid
  auto X = [&](double gx) { return cx + (gx - 8) * u; };
  auto Y = [&](double gy) { return cy + (gy - 8) * u; };
  auto poly = [&](std::initializer_list<double> g, uint16_t col) {
    double xy[32];
    int n = 0;
    for (auto it = g.begin(); it != g.end() && n < 32; it += 2, n += 2) {
      xy[n] = X(*it);
      xy[n + 1] = Y(*(it + 1));
    }
    fillPolygon(c, xy, n / 2, col);
  };
  auto line = [&](double a, double b, double e, double f, double w, uint16_t col) { thickLine(c, X(a), Y(b), X(e), Y(f), w * u, col); };
  auto disc = [&](double gx, double gy, double r, uint16_t col) { kitFillEllipse(c, (int)X(gx), (int)Y(gy), std::max(1, (int)(r * u)), std::max(1, (int)(r * u)), col); };
  const uint16_t roof = kitRgb(24, 9, 5), water = kitRgb(8, 16, 30), metal = kitRgb(24, 24, 25);
  switch (p) {
  case P_HOUSE:
    poly({3, 8, 8, 3, 13, 8}, roof);
    poly({4, 8, 12, 8, 12, 14, 4, 14}, light);
    poly({7, 10, 9, 10, 9, 14, 7, 14}, ink);
    break;
  case P_WATER:
    poly({8, 2, 12, 9, 4, 9}, water);
    disc(8, 10, 4, water);
    disc(7, 9, 1.2, kitRgb(24, 28, 31));
    break;
  case P_SHOVEL:
    line(4, 3, 9, 9, 1.6, kitRgb(16, 10, 5));
    poly({8, 8, 12, 9, 14, 14, 9, 12}, metal);
    break;
  case P_ROAD:
    poly({6, 2, 10, 2, 14, 14, 2, 14}, kitRgb(18, 17, 15));
    line(8, 3, 8, 5, 1, light);
    line(8, 7, 8, 9.5, 1.2, light);
    line(8, 11, 8, 14, 1.4, light);
    break;
  case P_FORUM:
  case P_TEMPLE:
    poly({2, 6, 8, 2.5, 14, 6}, p == P_TEMPLE ? light : roof);
    poly({2.5, 6, 13.5, 6, 13.5, 7, 2.5, 7}, light);
    for (int i = 0; i < 4; i++)
      poly({3.5 + 3 * i, 7.5, 4.8 + 3 * i, 7.5, 4.8 + 3 * i, 12.5, 3.5 + 3 * i, 12.5}, light);
    poly({2, 12.5, 14, 12.5, 14, 14, 2, 14}, light);
    break;
  case P_MASK:
    disc(8, 8, 6, light);
    disc(5.8, 6.5, 1.2, ink);
    disc(10.2, 6.5, 1.2, ink);
    poly({5, 10, 11, 10, 8, 12.5}, ink);
    break;
  case P_SCROLL:
  case P_BRIEFING:
    poly({4, 3, 12, 3, 12, 13, 4, 13}, kitRgb(29, 26, 18));
    disc(4, 3, 1.5, kitRgb(22, 18, 10));
    disc(12, 13, 1.5, kitRgb(22, 18, 10));
    for (int i = 0; i < 4; i++)
      line(5.5, 5.5 + 2 * i, 10.5, 5.5 + 2 * i, 0.7, ink);
    break;
  case P_AMPHORA:
    disc(8, 9, 4, kitRgb(24, 12, 6));
    poly({6.5, 2, 9.5, 2, 9, 6, 7, 6}, kitRgb(24, 12, 6));
    poly({7, 12, 9, 12, 8, 15}, kitRgb(24, 12, 6));
    line(5, 4, 6.5, 6.5, 0.8, kitRgb(18, 9, 4));
    line(11, 4, 9.5, 6.5, 0.8, kitRgb(18, 9, 4));
    disc(7, 8, 1, kitRgb(30, 20, 12));
    break;
  case P_SWORD:
    poly({7.2, 1.5, 8.8, 1.5, 8.8, 10, 8, 11.5, 7.2, 10}, metal);
    poly({4.5, 10.5, 11.5, 10.5, 11.5, 11.7, 4.5, 11.7}, kitRgb(26, 21, 6));
    poly({7.4, 11.7, 8.6, 11.7, 8.6, 14.5, 7.4, 14.5}, kitRgb(14, 8, 4));
    break;
  case P_HEAL:
    poly({6.5, 2.5, 9.5, 2.5, 9.5, 13.5, 6.5, 13.5}, kitRgb(28, 4, 4));
    poly({2.5, 6.5, 13.5, 6.5, 13.5, 9.5, 2.5, 9.5}, kitRgb(28, 4, 4));
    break;
  case P_HAMMER:
    line(4, 13, 10, 6, 1.6, kitRgb(16, 10, 5));
    poly({7, 3, 12, 8, 14, 6, 9, 1}, metal);
    break;
  case P_UNDO:
    for (int a = 0; a < 12; a++) {
      const double t0 = 3.14159 * (0.2 + a / 10.0), t1 = 3.14159 * (0.2 + (a + 1) / 10.0);
      line(8 + 4.5 * std::cos(t0), 9 - 4.5 * std::sin(t0), 8 + 4.5 * std::cos(t1), 9 - 4.5 * std::sin(t1), 1.6, ink);
    }
    poly({1.5, 8, 6, 8, 3.8, 12}, ink);
    break;
  case P_GO:
  case P_RIGHT:
    poly({3, 6, 9, 6, 9, 3, 14, 8, 9, 13, 9, 10, 3, 10}, p == P_GO ? kitRgb(6, 22, 6) : ink);
    break;
  case P_LEFT:
    poly({13, 6, 7, 6, 7, 3, 2, 8, 7, 13, 7, 10, 13, 10}, ink);
    break;
  case P_UP:
    poly({6, 13, 6, 7, 3, 7, 8, 2, 13, 7, 10, 7, 10, 13}, ink);
    break;
  case P_DOWN:
    poly({6, 3, 6, 9, 3, 9, 8, 14, 13, 9, 10, 9, 10, 3}, ink);
    break;
  case P_DOUBLE_RIGHT:
    poly({2, 3, 7, 8, 2, 13}, ink);
    poly({8, 3, 13, 8, 8, 13}, ink);
    break;
  case P_DOUBLE_LEFT:
    poly({14, 3, 9, 8, 14, 13}, ink);
    poly({8, 3, 3, 8, 8, 13}, ink);
    break;
  case P_CHECK:
    line(3, 8.5, 6.5, 12, 2.2, kitRgb(4, 20, 4));
    line(6.5, 12, 13, 4, 2.2, kitRgb(4, 20, 4));
    break;
  case P_CROSS:
    line(4, 4, 12, 12, 2.2, kitRgb(24, 4, 4));
    line(12, 4, 4, 12, 2.2, kitRgb(24, 4, 4));
    break;
  case P_BUST:
    disc(8, 5.5, 3, kitRgb(27, 20, 15));
    poly({3, 14, 4, 10, 8, 9, 12, 10, 13, 14}, light);
    line(4.5, 10.5, 11, 13.5, 1.2, kitRgb(22, 4, 6)); // the sash of office
    break;
  case P_GLOBE:
    disc(8, 8, 6, water);
    poly({5, 5, 9, 4, 10, 7, 7, 9, 5, 8}, kitRgb(12, 20, 6));
    poly({9, 10, 12, 9, 11, 12}, kitRgb(12, 20, 6));
    break;
  case P_COMPASS:
    poly({8, 1.5, 10, 8, 6, 8}, kitRgb(26, 4, 4));
    poly({8, 14.5, 10, 8, 6, 8}, light);
    disc(8, 8, 1, ink);
    break;
  case P_ALERT:
    poly({8, 1.5, 15, 14, 1, 14}, kitRgb(30, 24, 4));
    poly({7.3, 5, 8.7, 5, 8.4, 10.5, 7.6, 10.5}, ink);
    disc(8, 12.3, 0.9, ink);
    break;
  case P_HELP:
    for (int a = 0; a < 10; a++) {
      const double t0 = 3.14159 * (1.0 - a / 7.0), t1 = 3.14159 * (1.0 - (a + 1) / 7.0);
      line(8 + 3 * std::cos(t0), 6 - 3 * std::sin(t0), 8 + 3 * std::cos(t1), 6 - 3 * std::sin(t1), 1.8, ink);
    }
    line(8, 9.2, 8, 11, 1.8, ink);
    disc(8, 13.3, 1.1, ink);
    break;
  case P_SHIELD:
    poly({3, 3, 13, 3, 13, 9, 8, 14, 3, 9}, kitRgb(22, 4, 4));
    poly({7.2, 4, 8.8, 4, 8.8, 12, 7.2, 12}, kitRgb(28, 23, 6));
    break;
  case P_WREATH:
    for (int a = 0; a < 9; a++) {
      const double t = 3.14159 * (0.15 + a * 0.09);
      disc(8 + 5.2 * std::cos(t + 3.14159 / 2), 8 + 5.2 * std::sin(t + 3.14159 / 2), 1.4, kitRgb(6, 18, 4));
      disc(8 - 5.2 * std::cos(t + 3.14159 / 2), 8 + 5.2 * std::sin(t + 3.14159 / 2), 1.4, kitRgb(6, 18, 4));
    }
    break;
  case P_COIN:
    disc(8, 8, 5.5, kitRgb(28, 22, 6));
    disc(8, 8, 3.8, kitRgb(31, 27, 10));
    disc(8.5, 7.5, 1.5, kitRgb(24, 18, 4));
    break;
  case P_TREE:
    poly({7.2, 9, 8.8, 9, 8.8, 14, 7.2, 14}, kitRgb(12, 7, 3));
    disc(8, 7, 5, kitRgb(5, 16, 4));
    break;
  case P_BOOK: // an open book: two pages on a spine
    poly({1.5, 4, 8, 5.5, 8, 13.5, 1.5, 12}, kitRgb(30, 29, 24));
    poly({14.5, 4, 8, 5.5, 8, 13.5, 14.5, 12}, kitRgb(27, 26, 21));
    line(8, 5.5, 8, 13.5, 0.8, kitRgb(14, 8, 4));
    for (int i = 0; i < 3; i++) {
      line(3, 6.5 + 2 * i, 6.5, 7.3 + 2 * i, 0.6, ink);
      line(9.5, 7.3 + 2 * i, 13, 6.5 + 2 * i, 0.6, ink);
    }
    break;
  case P_WHEAT: // a sheaf of ears
    for (int i = -2; i <= 2; i++) {
      line(8, 14, 8 + 2.2 * i, 4, 0.8, kitRgb(24, 19, 5));
      kitFillEllipse(c, (int)X(8 + 2.2 * i), (int)Y(3.5), std::max(1, (int)(0.9 * u)), std::max(1, (int)(2 * u)),
                     kitRgb(30, 25, 8));
    }
    line(5.5, 10, 10.5, 10, 1.2, kitRgb(18, 12, 4));
    break;
  case P_TRIDENT:
    line(8, 4, 8, 15, 1.3, metal);
    line(4, 6, 12, 6, 1.2, metal);
    poly({3.2, 2, 4.8, 2, 4.8, 6, 3.2, 6}, metal);
    poly({11.2, 2, 12.8, 2, 12.8, 6, 11.2, 6}, metal);
    poly({7, 1, 9, 1, 8.7, 4, 7.3, 4}, metal);
    break;
  case P_ROSE:
    for (int i = 0; i < 5; i++)
      disc(8 + 3 * std::cos(i * 1.2566), 7 + 3 * std::sin(i * 1.2566), 2.3, kitRgb(28, 8, 12));
    disc(8, 7, 2, kitRgb(31, 16, 18));
    line(8, 10, 8, 15, 0.9, kitRgb(6, 16, 4));
    break;
  case P_HILL:
    poly({1, 14, 6, 5, 9, 9, 11, 7, 15, 14}, kitRgb(14, 12, 8));
    poly({5, 6.5, 6, 5, 7.2, 6.8}, light);
    break;
  default:
    break;
  }
}

// The pictogram standing for a button or icon label.
int pictoOf(const char* label) {
  static const struct {
    const char* label;
    int picto;
  } table[] = {{"ADVISORS", P_BUST}, {"EMPIRE", P_GLOBE},    {"i", P_BRIEFING},     {"N", P_COMPASS},  {"<", P_LEFT},
               {">", P_RIGHT},       {">>", P_DOUBLE_RIGHT}, {"<<", P_DOUBLE_LEFT}, {"MSG", P_SCROLL}, {"!", P_ALERT},
               {"HOUSE", P_HOUSE},   {"WATER", P_WATER},     {"CLEAR", P_SHOVEL},   {"ROAD", P_ROAD},  {"GOV", P_FORUM},
               {"FUN", P_MASK},      {"EDU", P_BOOK},      {"GODS", P_TEMPLE},    {"TRADE", P_AMPHORA},
               {"ARMS", P_SWORD},    {"HEAL", P_HEAL},       {"ENG", P_HAMMER},     {"UNDO", P_UNDO},  {"GO", P_GO},
               {"OK", P_CHECK},      {"X", P_CROSS},         {"UP", P_UP},          {"DN", P_DOWN},    {"?", P_HELP},
               {"^", P_UP},          {"v", P_DOWN}};
  if (!label)
    return P_NONE;
  for (const auto& t : table)
    if (std::strcmp(t.label, label) == 0)
      return t.picto;
  return P_NONE;
}

// A cart facing relative direction r with a load of colour load (GFX_KEY: empty).
void cart(kit_canvas* c, int r, uint16_t load) {
  const int w = c->w, h = c->h;
  const bool across = (r & 3) == 1 || (r & 3) == 2;
  const int bw = across ? w - 8 : w / 2 + 2, bh = h / 3;
  const int x = (w - bw) / 2, y = h - bh - 6;
  kitFillRect(c, x, y, bw, bh, kitRgb(16, 10, 5));
  kitFrameRect(c, x, y, bw, bh, kitRgb(8, 5, 2));
  if (load != GFX_KEY)
    kitFillEllipse(c, w / 2, y - 1, bw / 2 - 1, bh / 2 + 1, load);
  kitFillCircle(c, x + 2, h - 5, 3, kitRgb(6, 4, 2));
  kitFillCircle(c, x + bw - 3, h - 5, 3, kitRgb(6, 4, 2));
}

void flag(kit_canvas* c, uint16_t colour, int index) {
  const int w = c->w, h = c->h;
  kitFillRect(c, 1, 0, 2, h, kitRgb(14, 10, 6));
  kitFillRect(c, 3, 1 + index % 3, w - 4, h / 2 - 1, colour);
  kitFrameRect(c, 3, 1 + index % 3, w - 4, h / 2 - 1, kitShade(colour, -8));
}

void arrow(kit_canvas* c, int direction16, uint16_t colour) {
  const double a = direction16 * 3.14159265358979 / 8.0;
  const double dx = std::sin(a), dy = -std::cos(a) * 0.6;
  const int cx = c->w / 2, cy = c->h / 2;
  kitLine(c, cx - (int)std::lround(dx * 6), cy - (int)std::lround(dy * 6), cx + (int)std::lround(dx * 6),
          cy + (int)std::lround(dy * 6), colour);
  kitFillCircle(c, cx + (int)std::lround(dx * 6), cy + (int)std::lround(dy * 6), 1, WHITE);
}

kit_canvas spriteCanvas(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const int local = index - row.first;
  switch (row.group) {
  case 97: // carts: empty, then one load of resource k at 8 k (+ direction)
    cart(&c, index % 8, index < 8 ? GFX_KEY : loadColour(index / 8));
    return c;
  case 131: // migrants' cart, then caravan loads
    cart(&c, index % 8, index < 8 ? kitRgb(20, 20, 24) : loadColour((index - 8) / 8));
    return c;
  case 237:
  case 250: { // several loads: a fuller cart
    cart(&c, index % 8, loadColour(index / 8 + (row.group == 250 ? 4 : 1)));
    kitFillEllipse(&c, c.w / 2, c.h / 2 - 3, c.w / 4, 3, loadColour(index / 8 + 2));
    return c;
  }
  case 126:
  case 127:
  case 139:
  case 140:
  case 238:
  case 241:
    if (row.group == 139) {
      kitFillRect(&c, 2, 0, 2, c.h, kitRgb(14, 10, 6));
    } else {
      flag(&c, row.group == 241 ? kitMix(kitRgb(28, 4, 4), kitRgb(4, 24, 4), local * 12) : kitShade(row.colour, local % 5),
           local);
      if ((row.group == 127 || row.group == 126) && kitLabelsWanted()) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", local % 10);
        kitLabel(&c, c.w / 2 + 1, c.h / 4, text, 8, c.w, WHITE, BLACK);
      }
    }
    return c;
  case 198: // missiles: 16 directions each of javelins, arrows and bolts
    arrow(&c, index % 16, index < 16 ? kitRgb(20, 14, 8) : index < 32 ? kitRgb(26, 26, 24) : kitRgb(10, 10, 10));
    return c;
  case 102: { // explosion frames
    const int r = 4 + 2 * local;
    kitFillCircle(&c, c.w / 2, c.h / 2, r < c.w / 2 ? r : c.w / 2 - 1, kitRgb(31, 20 - local * 2, 2));
    kitFillCircle(&c, c.w / 2, c.h / 2, r / 2, kitRgb(31, 30, 10));
    return c;
  }
  default:
    break;
  }
  // Anything else: a rounded blob of the row's colour with a lighter rim and a mark of its index.
  kitFillEllipse(&c, c.w / 2, c.h / 2, c.w / 2 - 1, c.h / 2 - 1, kitShade(row.colour, local % 4));
  kitFillEllipse(&c, c.w / 2, c.h / 2 - 1, c.w / 2 - 3, c.h / 2 - 3, kitShade(row.colour, 4 + local % 4));
  if (c.w >= 20 && c.h >= 12 && kitLabelsWanted()) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", local);
    kitLabel(&c, c.w / 2, c.h / 2, text, 9, c.w - 2, WHITE, BLACK);
  }
  return c;
}

// Travertine, the panels' stone: a warm face with the stone's pores in short horizontal
// streaks and faint bands; y counts from the screen's top, so that stacked pieces join.
uint16_t travertine(int x, int y, int seed) {
  const uint16_t face = kitRgb(23, 18, 11);
  int delta = (kitNoise(seed, x, y) >> 7) - 1;
  if (kitNoise(31, x / 5, y) > 236 || kitNoise(37, (x + 2) / 4, y) > 246)
    delta -= 3;
  delta += (int)std::lround(0.8 * std::sin(y * 0.09 + 2.0 * std::sin(x * 0.05 + y * 0.013)));
  return kitShade(face, delta);
}

// The strip group's pieces: a bar face in the plain or the highlighted style with the edge that
// its place in the strip or panel shows (bits: 1 left, 2 right, 4 top, 8 bottom).
kit_canvas stripPiece(int w, int h, int style, int edges, int index) { return kitUiStripPiece(w, h, style, edges, index); }

// The strips and zoom pieces of the dialog kit, by offset in their group.
kit_canvas stripGroupCanvas(const kit_group_row& row, int index) {
  switch (row.style) {
  case 5: { // text button strips: left end, middle, right end of styles 0 and 1
    const int place = index % 3;
    return stripPiece(row.width, row.height, index / 3 % 2, 4 | 8 | (place == 0 ? 1 : place == 2 ? 2 : 0), index);
  }
  case 6: { // zoom panel pieces: a 3 x 3 layout of styles 0 and 1
    const int local = (index - 6) % 9, style = (index - 6) / 9 % 2;
    const int column = local % 3, line = local / 3;
    const int edges = (column == 0 ? 1 : column == 2 ? 2 : 0) | (line == 0 ? 4 : line == 2 ? 8 : 0);
    return stripPiece(row.width, row.height, style, edges, index);
  }
  case 7: { // the zoom-open picture, frames 0..7 of styles 0 and 1 growing to a strip's end
    static const int grow[8][2] = {{14, 10}, {13, 9}, {12, 8}, {11, 7}, {9, 5}, {7, 3}, {5, 1}, {4, 0}};
    const int frame = (index - 24) % 8, style = (index - 24) / 8 % 2;
    return stripPiece(32 - 2 * grow[frame][0], 26 - 2 * grow[frame][1], style, 15, index);
  }
  case 8: { // label strips: left end, middle, right end of styles 0 and 1
    const int place = (index - 40) % 3;
    return stripPiece(row.width, row.height, (index - 40) / 3 % 2, 4 | 8 | (place == 0 ? 1 : place == 2 ? 2 : 0), index);
  }
  default: { // the scroll thumb and the spare pieces
    kit_canvas c = stripPiece(row.width, row.height, 1, 15, index);
    kitFillEllipse(&c, c.w / 2, c.h / 2, c.w / 4, c.h / 4, kitRgb(12, 8, 4));
    return c;
  }
  }
}

kit_canvas pieceCanvas(const kit_group_row& row, int index) {
  if (row.group == 15)
    return stripGroupCanvas(row, index);
  if (row.group == 172)
    return kitUiEmpireFramePiece(index, row.width, row.height);
  switch (row.style) {
  case 0: // large panel, 12 x 12 pieces
    return kitUiRaisedPanelPiece(index);
  case 2: // sunken inner panel, 7 x 7
    return kitUiSunkenPanelPiece(index);
  case 4: { // button border: eight pieces (corners and edges), then the highlighted eight
    kit_canvas c = kitCanvas(16, 16);
    const uint16_t line = index >= 8 ? kitRgb(31, 26, 6) : kitRgb(8, 6, 4);
    const int p = index % 8; // 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left
    const bool top = p <= 2, right = p >= 2 && p <= 4, bottom = p >= 4 && p <= 6, left = p == 0 || p >= 6;
    for (int i = 0; i < 16; i++) {
      if (top)
        kitPut(&c, i, 0, line);
      if (bottom)
        kitPut(&c, i, 15, line);
      if (left)
        kitPut(&c, 0, i, line);
      if (right)
        kitPut(&c, 15, i, line);
    }
    return c;
  }
  case 10: { // the top bar's field under its texts: sunken
    kit_canvas c = kitCanvas(row.width, row.height);
    const uint16_t face = kitRgb(9, 6, 3);
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++)
        c.px[(size_t)y * c.w + x] =
            kitShade(face, kitNoise(index, x, y) / 256 + (y == 0 || x == 0 ? -4 : y == c.h - 1 ? 8 : 0));
    return c;
  }
  default: { // strips, zoom pieces, the top bar: textured pieces with a visible edge
    kit_canvas c = kitCanvas(row.width, row.height);
    if (row.style == 3) {
      // The top bar and the strips beside the side panel, in the panel's travertine; the bar
      // lit along its top, shaded along its foot, the upright strips along their sides.
      const bool upright = row.group == 11 && (index == 12 || index == 13);
      for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
          uint16_t v = travertine(x + 17 * index, y, 11);
          if (upright ? x < 2 : y < 2)
            v = kitShade(v, 5);
          else if (upright ? x >= c.w - 2 : y >= c.h - 2)
            v = kitShade(v, -7);
          c.px[(size_t)y * c.w + x] = v;
        }
      return c;
    }
    const uint16_t face = row.style == 3 ? kitRgb(18, 12, 6) : kitRgb(22, 18, 12 + index % 4);
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++)
        c.px[(size_t)y * c.w + x] = kitShade(face, kitNoise(index, x, y) / 128 + (y == 0 ? 5 : y == c.h - 1 ? -6 : 0));
    return c;
  }
  }
}

// A filled arrow pointing up, down, left or right, centred in the canvas.
void arrowShape(kit_canvas* c, char direction, int shift, uint16_t colour) {
  const int half = (c->w < c->h ? c->w : c->h) / 3;
  const int cx = c->w / 2 + shift, cy = c->h / 2 + shift;
  for (int d = 0; d <= half; d++) {
    for (int t = -d; t <= d; t++) {
      switch (direction) {
      case '^': kitPut(c, cx + t, cy - half / 2 + d, colour); break;
      case 'v': kitPut(c, cx + t, cy + half / 2 - d, colour); break;
      case '<': kitPut(c, cx - half / 2 + d, cy + t, colour); break;
      default: kitPut(c, cx + half / 2 - d, cy + t, colour); break;
      }
    }
  }
}

kit_canvas buttonCanvas(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const int local = index - row.first;
  const int per = row.style & KIT_BUTTON_ARROW ? 2 : row.style & KIT_BUTTON_THREE ? 3 : 4;
  // normal, hovered, pressed, disabled; an arrow's second picture is its pressed one
  const int state = row.style & KIT_BUTTON_ARROW ? (local % 2) * 2 : local % per;
  uint16_t face = state == 1 ? kitRgb(28, 24, 14) : state == 2 ? kitRgb(18, 14, 8) : state == 3 ? kitRgb(16, 16, 16)
                                                                                                : kitRgb(24, 20, 12);
  // The face in the panels' travertine, tinted by the state.
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      c.px[(size_t)y * c.w + x] = state == 3 ? kitShade(face, kitNoise(index, x, y) >> 7)
                                             : kitMix(travertine(x + 13 * index, y, 16), face, 150);
  const uint16_t light = kitShade(face, state == 2 ? -8 : 6), dark = kitShade(face, state == 2 ? 6 : -10);
  for (int x = 0; x < c.w; x++) {
    kitPut(&c, x, 0, light);
    kitPut(&c, x, c.h - 1, dark);
  }
  for (int y = 0; y < c.h; y++) {
    kitPut(&c, 0, y, light);
    kitPut(&c, c.w - 1, y, dark);
  }
  if (row.style & KIT_BUTTON_ARROW) {
    arrowShape(&c, row.label ? row.label[0] : '^', state == 2, kitRgb(4, 3, 2));
    return c;
  }
  if (!row.label)
    return c; // a face for the text the program writes on it (the overlay menu's button)
  if (!kitLabelsWanted()) {
    // A pictogram of the button's use; the editor's tools and tabs, named by a letter alone,
    // take one each from a list of their own.
    static const int tools[] = {P_HOUSE, P_ROAD, P_TREE, P_HILL, P_WATER, P_SHOVEL, P_FORUM, P_GO,
                                P_COMPASS, P_SWORD, P_SHIELD, P_WREATH, P_COIN, P_SCROLL, P_GLOBE};
    int p = pictoOf(row.label);
    if (p == P_NONE)
      p = tools[(local / per) % std::size(tools)];
    const uint16_t ink = state == 3 ? kitRgb(12, 12, 12) : kitRgb(5, 4, 3);
    const uint16_t lit = state == 3 ? kitRgb(20, 20, 20) : kitRgb(30, 29, 25);
    const double side = std::min(c.w, c.h) - 6.0;
    pictogram(&c, p, c.w / 2.0 + (state == 2), c.h / 2.0 + (state == 2), side, ink, lit);
    return c;
  }
  char text[16];
  if (row.label && std::strlen(row.label) <= 2 && !(row.style & KIT_BUTTON_EXACT))
    std::snprintf(text, sizeof text, "%s%d", row.label, local / per + 1);
  else
    std::snprintf(text, sizeof text, "%s", row.label ? row.label : "");
  kitLabel(&c, c.w / 2 + (state == 2), c.h / 2 + (state == 2), text, 11, c.w - 4,
           state == 3 ? kitRgb(10, 10, 10) : kitRgb(4, 3, 2), state == 3 ? GFX_KEY : kitRgb(30, 28, 22));
  return c;
}

// The names on the build category pictures (group 95 by offset; the desert's group 253).
const char* categoryName(int group, int index) {
  static const char* const central[] = {"HOUSING",  "TEMPLES",     "GOVERNMENT", "WATER",    "ENTERTAINMENT",
                                        "HEALTH",   "EDUCATION",   "ENGINEERING", "SECURITY", "INDUSTRY",
                                        "ROADS",    "CLEAR LAND",  "BUILD"};
  static const char* const desert[] = {"CLEAR LAND", "ROADS", "WATER", "SECURITY"};
  if (group == 95 && index >= 0 && index < 13)
    return central[index];
  if (group == 253 && index >= 0 && index < 4)
    return desert[index];
  return nullptr;
}

// The pictogram of a build category picture (group 95 by offset; the desert's group 253).
int categoryPicto(int group, int index) {
  static const int central[] = {P_HOUSE, P_TEMPLE, P_FORUM, P_WATER, P_MASK, P_HEAL, P_BOOK,
                                P_HAMMER, P_SWORD, P_AMPHORA, P_ROAD, P_SHOVEL, P_NONE};
  static const int desert[] = {P_SHOVEL, P_ROAD, P_WATER, P_SWORD};
  if (group == 95 && index >= 0 && index < 13)
    return central[index];
  if (group == 253 && index >= 0 && index < 4)
    return desert[index];
  return -1;
}

// A small landscape: sky, a hill and a field, behind a category or scenario picture.
void landscape(kit_canvas* c, int seed) {
  for (int y = 0; y < c->h; y++)
    for (int x = 0; x < c->w; x++) {
      const double t = (double)y / c->h;
      const double hill = 0.55 + 0.08 * std::sin(x * 0.07 + seed) + 0.05 * std::sin(x * 0.19 + 2 * seed);
      uint16_t v = t < hill ? kitMix(kitRgb(12, 20, 30), kitRgb(26, 27, 28), (int)(t / hill * 256))
                            : kitShade(kitMix(kitRgb(12, 19, 6), kitRgb(18, 20, 8), (int)((t - hill) * 400) & 255),
                                       kitNoise(seed, x, y) >> 7);
      c->px[(size_t)y * c->w + x] = v;
    }
}

kit_canvas iconCanvas(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const int local = index - row.first;
  const uint16_t face = kitShade(row.colour, (local % 5) - 2);
  const bool labels = kitLabelsWanted();
  if (!labels && row.group == 189)
    return kitUiRatingsColumn(index, c.w, c.h);
  if (!labels && row.group == 254)
    return kitUiChoiceMarker(index, c.w, c.h);
  const int category = categoryPicto(row.group, index);
  if (!labels && (category >= 0 || row.group == 247 || row.group == 159 || (row.group == 95 && index == 15))) {
    // Pictures: a landscape with the category's pictogram standing in it.
    landscape(&c, index + row.group);
    const double side = std::min(c.w, c.h) * 0.8;
    // The message topics and the scenarios each take a pictogram of a list of their own.
    static const int topics[] = {P_SCROLL, P_SWORD, P_HOUSE,  P_COIN,  P_WATER, P_TEMPLE, P_AMPHORA, P_WREATH,
                                 P_HEAL,   P_ALERT, P_MASK,   P_SHIELD, P_WHEAT, P_HAMMER, P_GLOBE,  P_BUST};
    static const int scenes[] = {P_TEMPLE, P_FORUM, P_HOUSE, P_TREE, P_HILL, P_WATER, P_SHIELD, P_AMPHORA};
    const int p = category >= 0          ? category
                  : row.group == 95      ? P_WREATH
                  : row.group == 159     ? topics[local % std::size(topics)]
                                         : scenes[local % std::size(scenes)];
    if (p != P_NONE)
      pictogram(&c, p, c.w / 2.0, c.h / 2.0, side, kitRgb(5, 4, 3), kitRgb(30, 29, 26));
    kitFrameRect(&c, 0, 0, c.w, c.h, kitRgb(20, 16, 8));
    kitFrameRect(&c, 1, 1, c.w - 2, c.h - 2, kitRgb(28, 24, 12));
    return c;
  }
  kitFillRect(&c, 0, 0, c.w, c.h, face);
  if (!labels && (row.group == 197 || row.group == 222))
    kitUiTile(&c, face, false); // the legion's formations and orders: bevelled tiles
  else if (c.w >= 6 && c.h >= 6)
    kitFrameRect(&c, 0, 0, c.w, c.h, kitShade(face, -8));
  if (row.group == 129 || row.group == 173)
    kitFillEllipse(&c, c.w / 2, c.h / 2, c.w / 3, c.h / 3, loadColour(local));
  if (!labels) {
    // The advisors by their charge, then the way back to the city; the gods by their gifts;
    // the legion's orders.
    static const int advisors[13] = {P_HAMMER, P_SWORD, P_WREATH, P_FORUM, P_AMPHORA, P_HOUSE, P_HEAL,
                                     P_BOOK,   P_MASK,  P_TEMPLE, P_COIN,  P_BUST,    P_LEFT};
    static const int gods[5] = {P_WHEAT, P_TRIDENT, P_COIN, P_SHIELD, P_ROSE};
    // Each god's ground sets off the gift drawn on it: Ceres' wheat on a green field, Mars'
    // red shield on steel.
    static const uint16_t god_colours[5] = {kitRgb(7, 15, 5), kitRgb(8, 14, 24), kitRgb(18, 18, 20),
                                            kitRgb(11, 12, 15), kitRgb(26, 14, 20)};
    static const int orders[5] = {P_HOUSE, P_SWORD, P_SHIELD, P_GO, P_WREATH};
    int p = P_NONE;
    uint16_t lit = kitShade(face, 9);
    switch (row.group) {
    case 94: p = P_ALERT; break;
    case 95: { // the gods: plain (+16), chosen (+21) in a gold frame
      const int god = (index - 16) % 5;
      kitUiTile(&c, kitShade(god_colours[god], index >= 21 ? 3 : 0), false);
      if (index >= 21)
        for (int i = 0; i < 3; i++)
          kitFrameRect(&c, i, i, c.w - 2 * i, c.h - 2 * i, kitRgb(31, 26, 6));
      p = gods[god];
      break;
    }
    case 128: { // the advisors on lacquered red tiles, the highlighted ones (+13) lighter in gold
      const bool high = local >= 13;
      kitUiTile(&c, high ? kitRgb(25, 6, 5) : kitRgb(19, 3, 3), high);
      p = advisors[local % 13];
      lit = kitRgb(30, 28, 21);
      break;
    }
    case 190: p = P_BUST, lit = loadColour(local); break;
    case 222: p = orders[local % 5]; break;
    case 197: { // formations: the men of a cohort as dots in the formation's pattern
      for (int i = 0; i < 16; i++) {
        int gx = i % 4, gy = i / 4;
        switch (local % 7) {
        case 0: gx = i % 8, gy = i / 8; break;     // two lines abreast
        case 1: gx = i % 2, gy = i / 2; break;     // a column
        case 2: break;                             // a square
        case 3: gx = i % 8, gy = (i / 8) * 2; break; // two lines apart
        case 4: gx = (i % 4) * 2 + (i / 4) % 2, gy = i / 4; break; // loose order
        case 5: gx = 4 + (i % 2 ? 1 : -1) * (i / 2 + 1) / 2, gy = (i / 2 + 1) / 2; break; // a wedge
        default: gx = (i % 4) * 2, gy = (i / 4) * 2; break; // scattered
        }
        kitFillRect(&c, 3 + gx * 2 + (local % 7 == 1 ? 7 : 0), 4 + gy * 2 + (local % 7 == 5 ? 0 : 4), 2, 2, kitRgb(30, 26, 8));
      }
      return c;
    }
    default: break;
    }
    if (p != P_NONE && c.w >= 12)
      pictogram(&c, p, c.w / 2.0, c.h / 2.0, std::min(c.w, c.h) * 0.8, kitRgb(5, 4, 3), lit);
    return c;
  }
  if (const char* name = categoryName(row.group, index)) {
    kitLabel(&c, c.w / 2, c.h / 2, name, 14, c.w - 8, WHITE, BLACK);
    return c;
  }
  if (row.label && c.w >= 16 && c.h >= 12) {
    char text[24];
    if (std::strlen(row.label) <= 3)
      std::snprintf(text, sizeof text, "%s%d", row.label, local);
    else
      std::snprintf(text, sizeof text, "%s", row.label);
    kitLabel(&c, c.w / 2, c.h / 2, text, c.h > 40 ? 14 : 10, c.w - 4, WHITE, BLACK);
  }
  return c;
}

// A sunken well in a panel: where the minimap and the category picture go.
void sunkenWell(kit_canvas* c, int x, int y, int w, int h, uint16_t face) {
  kitFillRect(c, x, y, w, h, kitShade(face, -7));
  for (int i = 0; i < w; i++) {
    kitPut(c, x + i, y, kitShade(face, -12));
    kitPut(c, x + i, y + h - 1, kitShade(face, 6));
  }
  for (int j = 0; j < h; j++) {
    kitPut(c, x, y + j, kitShade(face, -12));
    kitPut(c, x + w - 1, y + j, kitShade(face, 6));
  }
}

// The side panel's pictures: travertine between carved fillets along both sides; the expanded
// panel (offset 1) has its wells for the minimap and the category picture (in panel
// coordinates: the panel stands at y 24, its lower parts at y 474).
kit_canvas sidePanelCanvas(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const int top = index < 2 ? 24 : 474;
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++) {
      uint16_t v = travertine(x, y + top, 12);
      if (x < 2)
        v = kitShade(v, 5);
      else if (x >= c.w - 2)
        v = kitShade(v, -6);
      else if (x == 4 || x == c.w - 6)
        v = kitShade(v, -5);
      else if (x == 5 || x == c.w - 5)
        v = kitShade(v, 4);
      c.px[(size_t)y * c.w + x] = v;
    }
  if (index == 1) {
    const uint16_t face = kitRgb(23, 18, 11);
    sunkenWell(&c, 7, 34, 148, 113, face);
    sunkenWell(&c, 5, 214, 152, 60, face);
  }
  return c;
}

kit_canvas pictureCanvas(const kit_group_row& row, int index) {
  if (row.group == 12)
    return sidePanelCanvas(row, index);
  if (row.group == 195)
    return kitUiRatingsBackdrop(row.width, row.height);
  kit_canvas c = kitCanvas(row.width, row.height);
  kitGradient(&c, kitShade(row.colour, 6), kitShade(row.colour, -4));
  kitFrameRect(&c, 0, 0, c.w, c.h, kitRgb(28, 24, 12));
  kitFrameRect(&c, 2, 2, c.w - 4, c.h - 4, kitRgb(20, 16, 8));
  if (!row.label) {
    // A backing without a name: a light field ruled every 25 pixels from the bottom.
    kitFillRect(&c, 4, 4, c.w - 8, c.h - 8, kitRgb(27, 25, 20));
    for (int y = c.h - 8; y > 4; y -= 25)
      for (int x = 4; x < c.w - 4; x += 2)
        kitPut(&c, x, y, kitRgb(22, 20, 15));
    return c;
  }
  if (row.label && !*row.label)
    return c; // a backdrop: the gradient and its frame alone
  if (!kitLabelsWanted()) {
    // A panel of veined marble inside its frame.
    for (int y = 4; y < c.h - 4; y++)
      for (int x = 4; x < c.w - 4; x++) {
        const double vein = std::sin(x * 0.045 + y * 0.11 + 3.0 * std::sin(y * 0.03 + x * 0.01));
        const uint16_t v = kitShade(kitRgb(25, 23, 19), (kitNoise(index, x, y) >> 7) - (vein > 0.93 ? 3 : 0));
        c.px[(size_t)y * c.w + x] = v;
      }
    return c;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%s %d", row.label ? row.label : "PICTURE", index - row.first + 1);
  kitLabel(&c, c.w / 2, c.h / 2, text, 22, c.w - 8, kitRgb(31, 30, 24), BLACK);
  return c;
}

} // namespace

void kitArtSprites(const kit_group_row& row, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    kit_image img;
    if (!kitFigureSprite(row, row.first + i, &img) && !kitViewSprite(row, row.first + i, &img))
      img = kitImageFrom(spriteCanvas(row, row.first + i), IMAGE_TYPE_PLAIN, 1);
    if (row.style == KIT_SPRITE_FEET) {
      img.anim_offset_x = (int16_t)(img.width / 2);
      img.anim_offset_y = (int16_t)(img.height - 2);
    } else if (row.style == KIT_SPRITE_MIDDLE) {
      img.anim_offset_x = (int16_t)(img.width / 2);
      img.anim_offset_y = (int16_t)(img.height / 2);
    }
    out->push_back(img);
  }
}

void kitArtInterface(const kit_group_row& row, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    const int index = row.first + i;
    switch (row.kind) {
    case KIT_ART_PIECE:
      out->push_back(kitImageFrom(pieceCanvas(row, index), IMAGE_TYPE_PLAIN, 0));
      break;
    case KIT_ART_BUTTON:
      out->push_back(kitImageFrom(buttonCanvas(row, index), IMAGE_TYPE_PLAIN, 0));
      break;
    case KIT_ART_ICON:
      out->push_back(kitImageFrom(iconCanvas(row, index), IMAGE_TYPE_PLAIN, 0));
      break;
    case KIT_ART_PICTURE:
      out->push_back(kitImageFrom(pictureCanvas(row, index), IMAGE_TYPE_PLAIN, 0));
      break;
    case KIT_ART_DOT: {
      // Dots of the minimap: 2 x 2 at offset 0, growing squares for the building sizes.
      const int side = 2 * (i + 1);
      kit_canvas c = kitCanvas(row.group == 148 || row.group == 149 ? side : 2, row.group == 148 || row.group == 149 ? side : 2,
                               kitShade(row.colour, i % 3 - 1));
      out->push_back(kitImageFrom(c, IMAGE_TYPE_PLAIN, 0));
      break;
    }
    case KIT_ART_STENCIL: {
      kit_canvas c = kitCanvas(ISO_TILE_WIDTH, ISO_TILE_HEIGHT);
      for (int y = 0; y < ISO_TILE_HEIGHT; y++)
        for (int x = isoRowFirstColumn(y); x < isoRowFirstColumn(y) + isoRowPixels(y); x++)
          c.px[(size_t)y * c.w + x] = row.colour;
      out->push_back(kitImageFrom(c, IMAGE_TYPE_PLAIN, 0));
      break;
    }
    default:
      out->push_back(kit_image{});
      break;
    }
  }
}
