// kit_art_anim.cpp: the animation frames of working buildings (water, smoke, wheels, flags,
// crowds (kit_art_shows.cpp), flames (kit_art_ruins.cpp), the wine press, the granary's hoist,
// the hippodrome's near wall) and the animation
// fields of the building images they follow: frame count, pace, back-and-forth, position.
#include "datakit/kit_art.h"
#include "datakit/kit_art_build.h"
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double PI = 3.14159265358979;

struct anim_pace {
  uint8_t speed;   // the view's animation timer: a step at most every 20 x speed ms
  uint8_t reverse; // frames run forward and back
};

// By kit_anim_style.
constexpr anim_pace anim_paces[] = {
    {3, 0}, // spray
    {5, 0}, // smoke
    {4, 0}, // vat
    {6, 1}, // flag
    {4, 0}, // wheel
    {8, 1}, // crowd
    {5, 1}, // hoist
    {0, 0}, // fence: drawn by the view's late pass, never stepped
    {2, 0}, // fire
};
static_assert(std::size(anim_paces) == KIT_ANIM_FIRE + 1);

// The frames row that follows a building image: the granary's frames come after its pieces
// (the view draws image + frame + 5), every other building's right after its image.
const kit_group_row* framesRowOf(int group, int index) {
  const int first = group == 99 && index == 0 ? 6 : index + 1;
  for (int r = 0; r < kit_group_row_count; r++) {
    const kit_group_row& row = kit_group_rows[r];
    if (row.group == group && row.kind == KIT_ART_ANIM && row.first == first)
      return &row;
  }
  return nullptr;
}

void spray(kit_canvas* c, int frame, int frames) {
  const int cx = c->w / 2, base = c->h - 3;
  const double phase = 2 * PI * frame / frames;
  const int top = 1 + (int)((c->h / 3) * (0.5 + 0.5 * std::sin(phase)));
  const uint16_t white = kitRgb(30, 31, 31), light = kitRgb(18, 26, 31), deep = kitRgb(8, 16, 28);
  // The jet, white at its core.
  for (int y = top; y <= base; y++) {
    kitPut(c, cx - 1, y, light);
    kitPut(c, cx, y, white);
    kitPut(c, cx + 1, y, light);
  }
  // Drops falling outward from the top of the jet, further along each frame.
  for (int side = -1; side <= 1; side += 2)
    for (int d = 0; d < 3; d++) {
      const double t = std::fmod((double)frame / frames + d / 3.0, 1.0);
      const int x = cx + side * (1 + (int)(t * (c->w / 2 - 3)));
      const int y = top + (int)(t * t * (base - top));
      kitFillRect(c, x, y, 2, 2, d == 0 ? white : light);
    }
  // The splash at the foot, wider and narrower in turn.
  const int splash = 3 + (frame % 2) * 2;
  kitFillEllipse(c, cx, base, std::min(splash + c->w / 6, c->w / 2 - 1), 2, deep);
  kitFillEllipse(c, cx, base - 1, splash, 1, white);
}

void smoke(kit_canvas* c, int frame, int frames) {
  const int cx = c->w / 2, base = c->h - 1;
  kitFillRect(c, cx - 2, base - 6, 4, 7, kitRgb(10, 8, 7));
  for (int p = 0; p < 3; p++) {
    const double t = std::fmod((double)frame / frames + p / 3.0, 1.0);
    const int y = base - 8 - (int)(t * (c->h - 14));
    const int r = 2 + (int)(t * 4);
    const int x = cx + (int)(3 * std::sin(2 * PI * t + p));
    kitFillCircle(c, x, y, r, kitMix(kitRgb(22, 22, 22), kitRgb(12, 12, 13), (int)(t * 200)));
  }
}

// The wine press: 1..3 the vat filling, 4..8 the treader bobbing, 9..12 barrels lined up.
void vat(kit_canvas* c, int frame) {
  const int w = c->w, h = c->h;
  const int vat_x = 2, vat_w = w / 2, vat_y = h - 10;
  kitFillRect(c, vat_x, vat_y, vat_w, 9, kitRgb(14, 9, 4));
  const int level = frame <= 3 ? frame * 2 : 6;
  kitFillRect(c, vat_x + 1, vat_y + 8 - level, vat_w - 2, level, kitRgb(16, 3, 14));
  if (frame >= 4 && frame <= 8) {
    const int bob = (frame - 4) % 2 ? 0 : 2;
    kitFillCircle(c, vat_x + vat_w / 2, vat_y - 9 + bob, 2, kitRgb(24, 17, 12));
    kitFillRect(c, vat_x + vat_w / 2 - 2, vat_y - 6 + bob, 4, 6, kitRgb(20, 6, 18));
  }
  for (int b = 0; b < frame - 8 && b < 4; b++)
    kitFillEllipse(c, vat_x + vat_w + 4 + 5 * b, h - 5, 2, 4, kitRgb(18, 11, 5));
}

void flagFrame(kit_canvas* c, int frame, int frames, uint16_t colour) {
  const int pole = 1;
  kitFillRect(c, pole, 0, 1, c->h, kitRgb(8, 6, 4));
  const double phase = 2 * PI * frame / std::max(frames, 1);
  for (int x = pole + 1; x < c->w; x++) {
    const int wave = (int)std::lround(2 * std::sin(phase + x * 0.6) * x / c->w);
    for (int y = 1; y < c->h / 2; y++)
      kitPut(c, x, y + wave, y < c->h / 4 ? colour : kitShade(colour, -6));
  }
}

void wheel(kit_canvas* c, int frame, int frames) {
  const int cx = c->w / 2, cy = c->h / 2, r = std::min(c->w, c->h) / 2 - 1;
  kitFillCircle(c, cx, cy, r, kitRgb(14, 9, 5));
  kitFillCircle(c, cx, cy, r - 2, GFX_KEY);
  const double turn = PI / 2 * frame / std::max(frames, 1);
  for (int s = 0; s < 4; s++) {
    const double a = turn + s * PI / 2;
    kitLine(c, cx, cy, cx + (int)std::lround((r - 1) * std::cos(a)), cy + (int)std::lround((r - 1) * std::sin(a)),
            kitRgb(20, 14, 8));
  }
  kitFillCircle(c, cx, cy, 1, kitRgb(6, 4, 2));
}

void hoist(kit_canvas* c, int frame, int frames) {
  kitFillRect(c, 0, 0, c->w, 2, kitRgb(14, 9, 5));
  const int cx = c->w / 2;
  const int sack = 4 + (c->h - 12) * frame / std::max(frames, 1);
  kitLine(c, cx, 2, cx, sack, kitRgb(8, 6, 4));
  kitFillEllipse(c, cx, sack + 3, 4, 4, kitRgb(26, 22, 12));
}

// The near wall of a 5 x 5 hippodrome piece: along the two lower edges of the footprint, whose
// bottom corner is the frame's bottom row.
void fence(kit_canvas* c) {
  const int w = c->w, half = w / 2;
  for (int x = 0; x < w; x++) {
    const int bottom = c->h - 1 - std::abs(x - half) / 2;
    for (int y = bottom - 8; y <= bottom; y++)
      kitPut(c, x, y, y == bottom - 8 ? kitRgb(28, 26, 20) : (x / 6) % 2 ? kitRgb(22, 18, 12) : kitRgb(19, 15, 10));
  }
}

} // namespace

void kitArtAnimFrames(const kit_group_row& row, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    kit_canvas c = kitCanvas(row.width, row.height);
    const int frame = i + 1; // frames are numbered from 1
    switch (row.style) {
    case KIT_ANIM_SPRAY: spray(&c, i, row.count); break;
    case KIT_ANIM_SMOKE: smoke(&c, i, row.count); break;
    case KIT_ANIM_VAT: vat(&c, frame); break;
    case KIT_ANIM_FLAG: flagFrame(&c, i, row.count, row.colour); break;
    case KIT_ANIM_WHEEL: wheel(&c, i, row.count); break;
    case KIT_ANIM_CROWD: kitCrowdFrame(row, i, &c); break;
    case KIT_ANIM_FIRE: kitFireFrame(row, i, &c); break;
    case KIT_ANIM_HOIST: hoist(&c, i, row.count); break;
    default: {
      // The near wall of the hippodrome's part before the frame, as its design draws it (tag 1).
      iso_scene s;
      if (kitBuildingScene(row.group, row.first - 1, 0, &s))
        isoRenderInto(s, &c, 0, c.h - (30 * s.k + s.standing), 1u << 1);
      else
        fence(&c);
      break;
    }
    }
    out->push_back(kitImageFrom(c, IMAGE_TYPE_PLAIN, 1));
  }
}

void kitSetBlockAnimation(const kit_group_row& block, int index, kit_image* img) {
  const kit_group_row* frames = framesRowOf(block.group, index);
  if (!frames || frames->style > KIT_ANIM_FIRE)
    return;
  const int k = block.width, w = isoFootprintWidth(k), h = 30 * k + block.height;
  const anim_pace& pace = anim_paces[frames->style];
  img->anim_frames = (int16_t)frames->count;
  img->anim_speed = pace.speed;
  img->anim_reverse = pace.reverse;
  // Positions in the image's box: the roof's middle is (w / 2, 15 k) and its far corner (w / 2, 0).
  int x = w / 2 - frames->width / 2, y = 15 * k - frames->height + frames->height / 4;
  switch (frames->style) {
  case KIT_ANIM_FLAG:
    y = 15 * k / 2 - frames->height;
    break;
  case KIT_ANIM_WHEEL:
    x = w / 2 + w / 8 - frames->width / 2;
    y = 15 * k - frames->height / 2 - 4;
    break;
  case KIT_ANIM_FENCE:
    x = 0;
    y = h - frames->height;
    break;
  case KIT_ANIM_FIRE: // the flames' foot a little below the ruin's middle
    y = h - 15 * k + 5 - frames->height;
    break;
  case KIT_ANIM_HOIST:
    // The granary: this places its upper piece (99 + 1, 90 x 60) on its roof.
    x = w / 2 - 45;
    y = 15 * k - 45;
    break;
  default:
    break;
  }
  img->anim_offset_x = (int16_t)x;
  img->anim_offset_y = (int16_t)y;
}

void kitAnchorBlockAnimation(const kit_group_row& block, int index, int x, int y, kit_image* img) {
  const kit_group_row* frames = framesRowOf(block.group, index);
  if (!frames || img->anim_frames == 0)
    return;
  switch (frames->style) {
  case KIT_ANIM_FLAG: // the pole's foot
    x -= 1;
    y -= frames->height;
    break;
  case KIT_ANIM_WHEEL:
  case KIT_ANIM_CROWD: // the middle
    x -= frames->width / 2;
    y -= frames->height / 2;
    break;
  case KIT_ANIM_HOIST:
  case KIT_ANIM_FENCE: // fixed places
    return;
  default: // the foot of the jet, the smoke or the press
    x -= frames->width / 2;
    y -= frames->height;
    break;
  }
  img->anim_offset_x = (int16_t)x;
  img->anim_offset_y = (int16_t)y;
}
