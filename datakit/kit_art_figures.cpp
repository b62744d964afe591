// kit_art_figures.cpp: placeholder walkers and animals: small figures coloured by kind, facing
// one of eight directions, with walking, dying and acting frames.
#include "datakit/kit_art.h"

#include <cmath>

namespace {

// Screen direction of relative direction r: 0 up-right, then clockwise in steps of 45 degrees.
void facing(int r, double* dx, double* dy) {
  const double a = (-45.0 + 45.0 * (r & 7)) * 3.14159265358979 / 180.0;
  *dx = std::sin(a);
  *dy = -std::cos(a);
}

void person(kit_canvas* c, int r, int frame, int action, uint16_t colour) {
  const int w = c->w, h = c->h;
  const int cx = w / 2;
  const double s = h / 30.0;
  double dx, dy;
  facing(r, &dx, &dy);
  const uint16_t dark = kitShade(colour, -8), skin = kitRgb(24, 17, 12), shadow = kitRgb(3, 3, 3);
  kitFillEllipse(c, cx, h - 3, (int)(5 * s), (int)std::fmax(1, 2 * s), shadow);
  // Legs swing with the frame.
  const int swing = (int)((frame % 4 < 2 ? 1 : -1) * 2 * s);
  const int hip = h - (int)(12 * s), foot = h - (int)(3 * s);
  kitLine(c, cx - 1, hip, cx - 1 + swing, foot, dark);
  kitLine(c, cx + 1, hip, cx + 1 - swing, foot, dark);
  // Body, its far side darker.
  const int top = h - (int)(22 * s);
  kitFillEllipse(c, cx, (top + hip) / 2, (int)(4 * s), (hip - top) / 2 + 1, colour);
  kitFillEllipse(c, cx - (int)(dx * 2 * s), (top + hip) / 2 - (int)(dy * s), (int)(2 * s), (hip - top) / 3, dark);
  // Head, with the face toward the direction.
  const int hy = top - (int)(3 * s);
  kitFillCircle(c, cx, hy, (int)std::fmax(2, 3 * s), skin);
  kitPut(c, cx + (int)std::lround(dx * 2.5 * s), hy + (int)std::lround(dy * 1.5 * s), kitRgb(2, 2, 2));
  // Arm toward the direction; acting frames reach further with a tool or weapon.
  const int reach = action ? (int)((6 + frame % 3 * 2) * s) : (int)(4 * s);
  const int ax = cx + (int)std::lround(dx * reach), ay = (top + hip) / 2 + (int)std::lround(dy * reach * 0.6);
  kitLine(c, cx, (top + hip) / 2, ax, ay, skin);
  if (action)
    kitLine(c, ax, ay, ax + (int)std::lround(dx * 4 * s), ay - (int)(4 * s), kitRgb(28, 28, 26));
}

void animal(kit_canvas* c, int r, int frame, int action, uint16_t colour) {
  const int w = c->w, h = c->h;
  double dx, dy;
  facing(r, &dx, &dy);
  const int cx = w / 2, cy = h / 2 + 1;
  const uint16_t dark = kitShade(colour, -7);
  kitFillEllipse(c, cx, h - 2, w / 3, 1, kitRgb(3, 3, 3));
  const int swing = frame % 4 < 2 ? 1 : -1;
  for (int leg = -1; leg <= 1; leg += 2) {
    kitLine(c, cx + leg * w / 5, cy, cx + leg * w / 5 + swing, h - 2, dark);
    kitLine(c, cx + leg * w / 8, cy, cx + leg * w / 8 - swing, h - 2, dark);
  }
  kitFillEllipse(c, cx, cy - 1, w / 3, h / 4, colour);
  const int hx = cx + (int)std::lround(dx * w / 3), hy = cy - h / 4 + (int)std::lround(dy * h / 6);
  kitFillCircle(c, hx, hy, action ? h / 5 + 1 : h / 5, kitShade(colour, 3));
  kitPut(c, hx + (int)std::lround(dx * 2), hy, kitRgb(1, 1, 1));
}

} // namespace

kit_canvas kitFigureFrame(int i, int w, int h, uint16_t colour) {
  kit_canvas c = kitCanvas(w, h);
  const bool beast = w > h;
  if (i >= 96 && i < 104) {
    // Dying: the figure sinks down and greys.
    const int d = i - 96;
    const uint16_t grey = kitMix(colour, kitRgb(8, 8, 8), 40 * d);
    kitFillEllipse(&c, w / 2, h - 4, w / 3 + d / 2, 2 + (7 - d) / 3, grey);
    kitFillCircle(&c, w / 2 + w / 3 + d / 3, h - 5, beast ? 2 : 3, kitMix(kitRgb(24, 17, 12), grey, 30 * d));
    return c;
  }
  const bool action = i >= 104;
  const int r = (action ? i - 104 : i) % 8;
  const int frame = (action ? i - 104 : i) / 8;
  if (beast)
    animal(&c, r, frame, action, colour);
  else
    person(&c, r, frame, action, colour);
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
    kit_canvas c = kitFigureFrame(row.first + i, row.width, row.height, row.colour);
    out->push_back(kitFigureImage(c));
  }
}
