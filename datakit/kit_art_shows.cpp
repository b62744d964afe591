// kit_art_shows.cpp: the people of the city's entertainments and its docks: the performers of
// the theatre, the amphitheatre and the colosseum on their stage or sand, the spectators on the
// venues' tiers and the hippodrome's stands (the crowd frames and sprites), the trainees of the
// performers' schools, and the dockers at a dock. Each is placed by projecting points of its
// venue's design, so that the people stand where its seats and floors are drawn.
#include "datakit/kit_art_plain.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "datakit/kit_art_build.h"
#include "datakit/kit_art_figures.h"

namespace {

constexpr double PI = 3.14159265358979;

struct spot {
  int x, y; // the feet in the canvas
};

// Where a point of the design of group's image 0 lands in a canvas whose top left lies at
// (ox, oy) of the design's image box.
bool project(int group, double u, double v, double z, int ox, int oy, spot* out) {
  const kit_group_row* row = nullptr;
  for (int r = 0; r < kit_group_row_count && !row; r++)
    if (kit_group_rows[r].group == group && kit_group_rows[r].kind == KIT_ART_BLOCK)
      row = &kit_group_rows[r];
  if (!row)
    return false;
  // The projection depends on the footprint and the height alone.
  const iso_scene s = isoScene(row->width, row->height, 0);
  int x, y;
  isoProject(s, u, v, z, &x, &y);
  out->x = x - ox;
  out->y = y - oy;
  return true;
}

// Points of a floor (a ring's sector about (cu, cv) between the radii and the angles, at height
// z) whose figures of the given height fit the canvas, at least gap pixels apart, nearest the
// canvas' middle first.
std::vector<spot> floorSpots(int group, double cu, double cv, double r0, double r1, double a0, double a1, double z,
                             int ox, int oy, int w, int h, int tall, int gap, int wanted) {
  std::vector<spot> all;
  for (int j = 0; j <= 8; j++)
    for (int i = 0; i <= 24; i++) {
      const double r = r0 + (r1 - r0) * j / 8.0, a = a0 + (a1 - a0) * i / 24.0;
      spot p;
      if (!project(group, cu + r * std::cos(a), cv + r * std::sin(a), z, ox, oy, &p))
        continue;
      if (p.x >= 4 && p.x <= w - 5 && p.y - tall >= 0 && p.y <= h - 2)
        all.push_back(p);
    }
  // The lowest in the canvas first (the nearest the floor's middle), then nearest its middle
  // column, so that the figures spread over the floor rather than crowd its far edge.
  std::sort(all.begin(), all.end(), [&](const spot& a, const spot& b) {
    return 3 * a.y - std::abs(a.x - w / 2) > 3 * b.y - std::abs(b.x - w / 2);
  });
  std::vector<spot> picked;
  for (const spot& p : all) {
    bool near = false;
    for (const spot& q : picked)
      near = near || std::abs(p.x - q.x) + std::abs(p.y - q.y) < gap;
    if (!near)
      picked.push_back(p);
    if ((int)picked.size() == wanted)
      break;
  }
  // Back to front, so that the nearer figures overlap the farther.
  std::sort(picked.begin(), picked.end(), [](const spot& a, const spot& b) { return a.y < b.y; });
  return picked;
}

kit_person_look look(uint16_t main, uint16_t accent, uint8_t dress, uint8_t head, uint8_t carry) {
  kit_person_look l;
  l.main = main, l.accent = accent, l.dress = dress, l.head = head, l.carry = carry;
  return l;
}

kit_pose pose(int dir, int frame, uint8_t mode) {
  kit_pose p;
  p.dir = dir, p.frame = frame, p.mode = mode;
  return p;
}

// The performers of a show: actors, pairs of gladiators, a beast hunt.
void performers(kit_canvas* c, const std::vector<spot>& at, int show) {
  static const kit_person_look actors[4] = {
      look(kitRgb(30, 22, 2), kitRgb(24, 4, 20), KIT_DRESS_ROBE, KIT_HEAD_WREATH, KIT_CARRY_MASK),
      look(kitRgb(6, 12, 28), kitRgb(30, 30, 28), KIT_DRESS_TOGA, KIT_HEAD_BARE, KIT_CARRY_MASK),
      look(kitRgb(28, 8, 20), kitRgb(30, 26, 6), KIT_DRESS_ROBE, KIT_HEAD_LONGHAIR, KIT_CARRY_LYRE),
      look(kitRgb(8, 22, 10), kitRgb(28, 26, 18), KIT_DRESS_TUNIC, KIT_HEAD_WREATH, KIT_CARRY_MASK),
  };
  static const kit_person_look fighters[4] = {
      look(kitRgb(22, 4, 4), KIT_BRONZE, KIT_DRESS_BARE, KIT_HEAD_HELMET, KIT_CARRY_SWORD),
      look(kitRgb(28, 26, 20), KIT_IRON, KIT_DRESS_BARE, KIT_HEAD_BARE, KIT_CARRY_TRIDENT),
      look(kitRgb(6, 10, 24), KIT_BRONZE, KIT_DRESS_BARE, KIT_HEAD_CREST, KIT_CARRY_SCUTUM),
      look(kitRgb(24, 18, 4), KIT_IRON, KIT_DRESS_BARE, KIT_HEAD_HELMET, KIT_CARRY_SPEAR),
  };
  const double s = show == 0 ? 0.5 : show == 1 ? 0.55 : 0.6;
  for (size_t i = 0; i < at.size(); i++) {
    const spot& p = at[i];
    if (show == 2 && i == at.size() - 1) { // the colosseum's beast hunt: a lion
      kit_pose stalk = pose(5, 2, KIT_POSE_WALK);
      kitPaintBeast(c, p.x, p.y, 12, KIT_BEAST_LION, kitRgb(27, 19, 8), stalk);
      continue;
    }
    // Facing each other in pairs: the first of a pair toward the lower right, the second back.
    const int dir = i % 2 == 0 ? 2 : 6;
    const kit_person_look& l = show == 0 ? actors[i % 4] : fighters[i % 4];
    kitPaintPerson(c, p.x, p.y, s, l, pose(dir, (int)i % 3, show == 0 && i % 2 ? KIT_POSE_CHEER : KIT_POSE_ACT));
  }
  kitOutlineFigure(c);
}

kit_canvas showCanvas(const kit_group_row& row) {
  kit_canvas c = kitCanvas(row.width, row.height);
  // Where the view draws each show over its venue's leftmost tile, as (x, y) of the venue's image
  // box, and the floor the performers stand on.
  struct show_place {
    int venue, ox, oy;
    double cu, cv, r0, r1, a0, a1, z;
    int count;
  };
  static const show_place places[3] = {
      {46, 34, -22 + 15 + 30, KIT_THEATRE_CENTRE, KIT_THEATRE_CENTRE, 0.4, KIT_THEATRE_STAGE_DEPTH - 0.08, 0.75 * PI,
       1.75 * PI, KIT_THEATRE_STAGE, 3},
      {45, 36, -47 + 30 + 30, 1.5, 1.5, 0, 0.5, 0, 2 * PI, KIT_AMPHITHEATRE_FLOOR + 0.5, 3},
      {48, 70, -90 + 60 + 50, 2.5, 2.5, 0, 0.85, 0, 2 * PI, KIT_COLOSSEUM_FLOOR + 0.6, 4},
  };
  const show_place& p = places[row.group - 191];
  const int tall = 14;
  performers(&c, floorSpots(p.venue, p.cu, p.cv, p.r0, p.r1, p.a0, p.a1, p.z, p.ox, p.oy, c.w, c.h, tall, 10, p.count),
             row.group - 191);
  return c;
}

// ---- Spectators ----

struct tier_set {
  double cu, cv, r0, r1, z0, z1;
  int rows;
  double a0, a1;
};

// How much thinner the crowd grows toward the edges of its canvas (0..195), so that it ends in
// a loose fringe rather than a straight cut.
int feather(const kit_canvas& c, const spot& p) {
  const int edge = std::min({p.x, c.w - 1 - p.x, 2 * (p.y - 6), 2 * (c.h - 1 - p.y)});
  return edge >= 12 ? 0 : (12 - edge) * 16;
}

// A seated spectator: a body in the cloth and a head, the arms up when cheering.
void spectator(kit_canvas* c, int x, int y, uint16_t cloth, bool cheer, bool up) {
  const int lift = up ? 1 : 0;
  kitFillRect(c, x - 1, y - 3 - lift, 3, 3, cloth);
  kitPut(c, x - 1, y - 1 - lift, kitShade(cloth, -4));
  kitFillRect(c, x - 1, y - 5 - lift, 2, 2, KIT_SKIN);
  kitPut(c, x, y - 6 - lift, kitRgb(8, 5, 3)); // hair
  if (cheer) {
    kitPut(c, x - 2, y - 5 - lift, KIT_SKIN);
    kitPut(c, x + 2, y - 5 - lift, KIT_SKIN);
  }
}

uint16_t clothOf(int n) {
  static const uint16_t cloths[10] = {kitRgb(28, 26, 20), kitRgb(24, 6, 5),  kitRgb(6, 12, 24), kitRgb(26, 20, 6),
                                      kitRgb(10, 18, 8),  kitRgb(22, 10, 20), kitRgb(29, 29, 27), kitRgb(20, 14, 8),
                                      kitRgb(28, 16, 4),  kitRgb(12, 20, 24)};
  return cloths[n % 10];
}

// Spectators on every seat of the tiers that falls in the canvas, some cheering in each frame.
void crowdOnTiers(kit_canvas* c, int group, const tier_set& t, int ox, int oy, int frame, int frames) {
  std::vector<std::pair<spot, int>> seats;
  for (int row = 0; row < t.rows; row++) {
    const double r = t.r0 + (t.r1 - t.r0) * (row + 0.55) / t.rows;
    const double z = t.z0 + (t.z1 - t.z0) * (row + 1) / t.rows;
    const int n = (int)(r * (t.a1 - t.a0) / 0.05);
    for (int i = 0; i < n; i++) {
      const double a = t.a0 + (t.a1 - t.a0) * (i + 0.5 * (row & 1)) / n;
      spot p;
      if (!project(group, t.cu + r * std::cos(a), t.cv + r * std::sin(a), z, ox, oy, &p))
        return;
      if (p.x < 2 || p.x > c->w - 3 || p.y < 7 || p.y > c->h - 1)
        continue;
      // Not every seat is taken, fewer toward the frame's edges.
      if (kitNoise(group, row, i) < 60 + feather(*c, p))
        continue;
      seats.push_back({p, row * 1000 + i});
    }
  }
  std::sort(seats.begin(), seats.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
  for (const auto& [p, id] : seats) {
    const int beat = (kitNoise(id, group, 7) + frame * 64 / std::max(1, frames)) % 64;
    spectator(c, p.x, p.y, clothOf(kitNoise(id, 3, group)), beat < 12, beat < 24);
  }
}

// The venues' tiers as their designs lay them (kit_art_venues.cpp).
bool venueTiers(int group, tier_set* t) {
  switch (group) {
  case 46: *t = {KIT_THEATRE_CENTRE, KIT_THEATRE_CENTRE, 0.32, 0.8, 0, 13, 5, -0.25 * PI, 0.75 * PI}; return true;
  case 45: *t = {1.5, 1.5, 0.62, 1.3, KIT_AMPHITHEATRE_FLOOR + 0.5, 29, 5, 0, 2 * PI}; return true;
  case 48: *t = {2.5, 2.5, 1.02, 2.15, KIT_COLOSSEUM_FLOOR + 3, 49, 5, 0, 2 * PI}; return true;
  default: return false;
  }
}

// The people at work in a performers' school's yard, about the frames' middle.
void trainees(kit_canvas* c, int group, int frame) {
  const int cx = c->w / 2, feet = c->h - 2;
  kit_pose act = pose(2, frame, KIT_POSE_ACT), back = pose(6, frame + 1, KIT_POSE_ACT);
  const double s = 0.55;
  switch (group) {
  case 49: // two gladiators sparring, a trainer watching
    kitPaintPerson(c, cx - 7, feet - 2, s, look(kitRgb(22, 4, 4), KIT_BRONZE, KIT_DRESS_BARE, KIT_HEAD_HELMET, KIT_CARRY_SWORD), act);
    kitPaintPerson(c, cx + 5, feet, s, look(kitRgb(28, 26, 20), KIT_IRON, KIT_DRESS_BARE, KIT_HEAD_BARE, KIT_CARRY_TRIDENT), back);
    kitPaintPerson(c, cx + 17, feet - 4, s, look(kitRgb(16, 10, 5), kitRgb(26, 24, 18), KIT_DRESS_TUNIC, KIT_HEAD_BARE, KIT_CARRY_STAFF),
                   pose(5, 0, KIT_POSE_REST));
    break;
  case 50: { // a tamer with his whip before a lion
    kitPaintBeast(c, cx + 6, feet, 16, KIT_BEAST_LION, kitRgb(27, 19, 8), pose(6, frame, frame % 2 ? KIT_POSE_ACT : KIT_POSE_REST));
    kitPaintPerson(c, cx - 9, feet - 2, s, look(kitRgb(26, 12, 2), kitRgb(10, 6, 2), KIT_DRESS_TUNIC, KIT_HEAD_LONGHAIR, KIT_CARRY_WHIP), act);
    break;
  }
  case 51: // actors rehearsing with masks and a lyre
    kitPaintPerson(c, cx - 10, feet - 3, s, look(kitRgb(30, 22, 2), kitRgb(24, 4, 20), KIT_DRESS_ROBE, KIT_HEAD_WREATH, KIT_CARRY_MASK), act);
    kitPaintPerson(c, cx + 1, feet, s, look(kitRgb(6, 12, 28), kitRgb(30, 30, 28), KIT_DRESS_TOGA, KIT_HEAD_BARE, KIT_CARRY_MASK),
                   pose(6, frame, frame % 2 ? KIT_POSE_CHEER : KIT_POSE_ACT));
    kitPaintPerson(c, cx + 12, feet - 3, s, look(kitRgb(28, 8, 20), kitRgb(30, 26, 6), KIT_DRESS_ROBE, KIT_HEAD_LONGHAIR, KIT_CARRY_LYRE),
                   pose(5, frame, KIT_POSE_ACT));
    break;
  default: // 52: wheelwrights at their hammers, a charioteer trying a whip
    kitPaintPerson(c, cx - 8, feet - 2, s, look(kitRgb(18, 11, 5), kitRgb(10, 6, 3), KIT_DRESS_TUNIC, KIT_HEAD_CAP, KIT_CARRY_HAMMER), act);
    kitPaintPerson(c, cx + 4, feet, s, look(kitRgb(14, 10, 6), kitRgb(10, 6, 3), KIT_DRESS_TUNIC, KIT_HEAD_BARE, KIT_CARRY_HAMMER), back);
    kitPaintPerson(c, cx + 15, feet - 3, s, look(kitRgb(4, 14, 28), KIT_WHITE, KIT_DRESS_TUNIC, KIT_HEAD_CAP, KIT_CARRY_WHIP),
                   pose(1, frame, KIT_POSE_WALK));
    break;
  }
  kitOutlineFigure(c);
}

// The hippodrome's spectators: sprite +6..+8 of a part along u (214) or along v (213), on its
// far stands, as the view places the sprite over the part's leftmost tile.
kit_canvas hippodromeCrowd(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const bool along_u = row.group == 214;
  static const int origin[2][3][2] = {{{0, -72}, {0, -80}, {58, -79}}, {{147, -72}, {122, -79}, {119, -80}}};
  const int ox = origin[along_u][index - 6][0], oy = origin[along_u][index - 6][1] + 60 + 20;
  std::vector<std::pair<spot, int>> seats;
  for (int r = 0; r < 4; r++) {
    const double b = 0.15 + 0.18 * r, z = 16 - 3.5 * r;
    for (int i = 0; i < 100; i++) {
      const double a = 0.05 + 4.9 * (i + 0.5 * (r & 1)) / 100;
      if (index == 7 && a > 2.05 && a < 2.95) // the emperor's box in the middle part
        continue;
      spot p;
      if (!project(row.group, along_u ? a : b, along_u ? b : a, z, ox, oy, &p))
        return c;
      if (p.x < 2 || p.x > c.w - 3 || p.y < 7 || p.y > c.h - 1 || kitNoise(r, i, index) < 50 + feather(c, p))
        continue;
      seats.push_back({p, r * 100 + i});
    }
  }
  std::sort(seats.begin(), seats.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
  for (const auto& [p, id] : seats)
    spectator(&c, p.x, p.y, clothOf(kitNoise(id, 5, index)), kitNoise(id, 9, index) < 40, false);
  return c;
}

// Dockers with their loads at a dock: by the dock's orientation (+0, +3, +6, +9), one to three,
// on its pier between the quay and the water (the dock's design lays the pier along the shore,
// b from the water inland: kit_art_works.cpp).
kit_image dockers(const kit_group_row& row, int local) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const int side = local / 3 % 4, count = local % 3 + 1;
  static const int to_water[4] = {0, 2, 4, 6}; // the screen direction of the water from the pier
  static const uint8_t loads[3] = {KIT_CARRY_SACK, KIT_CARRY_BUNDLE, KIT_CARRY_BASKET};
  // Their feet in the canvas: along its bottom, every other one a step further back.
  const int feet_x[3] = {7, 16, 24}, feet_y[3] = {row.height - 3, row.height - 6, row.height - 2};
  for (int p = 0; p < count; p++) {
    const kit_person_look l = look(p % 2 ? kitRgb(20, 13, 6) : kitRgb(16, 10, 5), kitRgb(10, 6, 3), KIT_DRESS_TUNIC,
                                   p == 1 ? KIT_HEAD_CAP : KIT_HEAD_BARE, loads[p % 3]);
    const int dir = (to_water[side] + (p == 1 ? 4 : 0)) % 8; // one carries inland, the others to the water
    kitPaintPerson(&c, feet_x[p], feet_y[p], 0.72, l, pose(dir, p, KIT_POSE_WALK));
  }
  kitOutlineFigure(&c);
  kit_image img = kitImageFrom(c, IMAGE_TYPE_PLAIN, 1);
  // The pier's middle in the dock's box, and from there the offset from the dock's draw tile
  // (whose box corner lies 15 (k - 1) + height above the image box's top).
  const double a = 1.25, b = 0.7, k = 3;
  double u, v;
  switch (side) {
  case 0: u = a, v = b; break;
  case 1: u = k - b, v = a; break;
  case 2: u = k - a, v = k - b; break;
  default: u = b, v = k - a; break;
  }
  spot at;
  project(78, u, v, 1.0, 0, 0, &at);
  const kit_group_row* dock = nullptr;
  for (int r = 0; r < kit_group_row_count && !dock; r++)
    if (kit_group_rows[r].group == 78)
      dock = &kit_group_rows[r];
  const int lift = dock ? 15 * (dock->width - 1) + dock->height : 0;
  img.anim_offset_x = (int16_t)(at.x - 16);
  img.anim_offset_y = (int16_t)(at.y - lift - (row.height - 4));
  return img;
}

} // namespace

bool kitShowSprite(const kit_group_row& row, int index, kit_image* out) {
  switch (row.group) {
  case 191:
  case 192:
  case 193:
    *out = kitImageFrom(showCanvas(row), IMAGE_TYPE_PLAIN, 1);
    return true;
  case 213:
  case 214:
    if (index < 6)
      return false;
    *out = kitImageFrom(hippodromeCrowd(row, index), IMAGE_TYPE_PLAIN, 1);
    return true;
  case 171:
    *out = dockers(row, index - row.first);
    return true;
  default:
    return false;
  }
}

void kitCrowdFrame(const kit_group_row& row, int i, kit_canvas* c) {
  tier_set t;
  iso_scene s;
  if (venueTiers(row.group, &t) && kitBuildingScene(row.group, 0, 0, &s) && s.anchored) {
    // The frames stand with their middle on the design's anchor.
    int ax, ay;
    isoProject(s, s.anchor_u, s.anchor_v, s.anchor_z, &ax, &ay);
    crowdOnTiers(c, row.group, t, ax - c->w / 2, ay - c->h / 2, i, row.count);
    return;
  }
  trainees(c, row.group, i);
}
