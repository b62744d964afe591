// kit_art_enemies.cpp: the ten enemy nations' image sets: each nation's foot soldiers, riders and
// beasts in its own dress and arms, laid out in the picture ranges the enemy figures read (foot
// soldiers from 297 and 449, riders, beasts and the second foot kind from 601).
#include "datakit/kit_art_figures.h"

#include <cstring>
#include <iterator>

namespace {

constexpr uint16_t rgb(int r, int g, int b) { return kitRgb(r, g, b); }

enum unit_body : uint8_t { UNIT_FOOT, UNIT_RIDER, UNIT_ELEPHANT };

struct enemy_unit {
  uint8_t body;
  kit_person_look look;
  uint8_t beast;
  uint16_t beast_colour;
};

// One range of pictures: first..last showing a unit walking, acting or dying.
struct enemy_range {
  int16_t first, last;
  uint8_t mode; // kit_pose_mode
  uint8_t unit; // 0 or 1: the nation's first or second unit (2: the tribe's warrior from 297)
};

struct enemy_nation {
  const char* stem;
  enemy_unit units[3];
  enemy_range ranges[10];
};

constexpr enemy_range WALK(int a, int b, int u) { return {(int16_t)a, (int16_t)b, KIT_POSE_WALK, (uint8_t)u}; }
constexpr enemy_range ACT(int a, int b, int u) { return {(int16_t)a, (int16_t)b, KIT_POSE_ACT, (uint8_t)u}; }
constexpr enemy_range DIE(int a, int b, int u) { return {(int16_t)a, (int16_t)b, KIT_POSE_DIE, (uint8_t)u}; }

// The foot soldier from 449 (walking, fighting from 545, dying from 593).
#define FOOT_449 WALK(449, 544, 0), ACT(545, 592, 0), DIE(593, 600, 0)
// A second kind from 601 that throws from 697, fights from 745 and dies from 793.
#define THROWER_601 WALK(601, 696, 1), ACT(697, 792, 1), DIE(793, 800, 1)
// A second kind from 601 that fights from 697 and dies from 745.
#define SECOND_601 WALK(601, 696, 1), ACT(697, 744, 1), DIE(745, 752, 1)

const uint16_t FUR = rgb(17, 12, 7);

const enemy_nation nations[] = {
    {"goths",
     {{UNIT_FOOT, {FUR, rgb(10, 12, 16), KIT_DRESS_FURS, KIT_HEAD_HORNS, KIT_CARRY_SPEAR, 0, rgb(12, 16, 6)}, 0, 0},
      {UNIT_RIDER, {rgb(10, 16, 6), rgb(12, 10, 8), KIT_DRESS_FURS, KIT_HEAD_CAP, KIT_CARRY_BOW}, KIT_BEAST_HORSE, rgb(18, 14, 10)},
      {UNIT_FOOT, {FUR, rgb(16, 14, 10), KIT_DRESS_FURS, KIT_HEAD_LONGHAIR, KIT_CARRY_CLUB}, 0, 0}},
     {WALK(297, 392, 2), ACT(393, 440, 2), DIE(441, 448, 2), FOOT_449, SECOND_601}},
    {"etruscan",
     {{UNIT_FOOT, {rgb(6, 6, 6), KIT_BRONZE, KIT_DRESS_ARMOUR, KIT_HEAD_CREST, KIT_CARRY_SWORD, 0, rgb(24, 10, 2)}, 0, 0},
      {UNIT_FOOT, {rgb(24, 12, 4), rgb(6, 6, 6), KIT_DRESS_TUNIC, KIT_HEAD_HELMET, KIT_CARRY_JAVELIN, 0, rgb(6, 6, 6)}, 0, 0}},
     {FOOT_449, THROWER_601}},
    {"carthage",
     {{UNIT_FOOT, {rgb(18, 4, 18), KIT_WHITE, KIT_DRESS_ARMOUR, KIT_HEAD_CREST, KIT_CARRY_SWORD, 0, rgb(28, 26, 20)}, 0, 0},
      {UNIT_ELEPHANT, {rgb(18, 4, 18), rgb(28, 22, 6), KIT_DRESS_TUNIC, KIT_HEAD_TURBAN, KIT_CARRY_SPEAR}, KIT_BEAST_ELEPHANT,
       rgb(17, 17, 17)}},
     {FOOT_449, WALK(601, 704, 1), DIE(705, 712, 1)}},
    {"greek",
     {{UNIT_FOOT, {rgb(4, 10, 24), KIT_BRONZE, KIT_DRESS_ARMOUR, KIT_HEAD_CREST, KIT_CARRY_SPEAR, 0, rgb(4, 10, 24)}, 0, 0},
      {UNIT_FOOT, {KIT_WHITE, rgb(4, 10, 24), KIT_DRESS_TUNIC, KIT_HEAD_CAP, KIT_CARRY_JAVELIN, 0, rgb(4, 10, 24)}, 0, 0}},
     {FOOT_449, THROWER_601}},
    {"egyptians",
     {{UNIT_FOOT, {KIT_WHITE, rgb(4, 14, 24), KIT_DRESS_KILT, KIT_HEAD_NEMES, KIT_CARRY_CLUB}, 0, 0},
      {UNIT_RIDER, {KIT_WHITE, rgb(28, 22, 6), KIT_DRESS_ROBE, KIT_HEAD_NEMES, KIT_CARRY_BOW}, KIT_BEAST_CAMEL, rgb(25, 19, 11)}},
     {FOOT_449, SECOND_601}},
    {"persians",
     {{UNIT_FOOT, {rgb(22, 4, 10), rgb(28, 24, 6), KIT_DRESS_ROBE, KIT_HEAD_TURBAN, KIT_CARRY_CLUB}, 0, 0},
      {UNIT_FOOT, {rgb(28, 24, 6), rgb(22, 4, 10), KIT_DRESS_TUNIC, KIT_HEAD_TURBAN, KIT_CARRY_JAVELIN, 0, rgb(22, 4, 10)}, 0, 0}},
     {FOOT_449, THROWER_601}},
    {"phoenician",
     {{UNIT_FOOT, {rgb(14, 4, 22), rgb(26, 26, 20), KIT_DRESS_TUNIC, KIT_HEAD_CAP, KIT_CARRY_CLUB}, 0, 0},
      {UNIT_FOOT, {rgb(26, 26, 20), rgb(14, 4, 22), KIT_DRESS_TUNIC, KIT_HEAD_CAP, KIT_CARRY_JAVELIN, 0, rgb(14, 4, 22)}, 0, 0}},
     {FOOT_449, THROWER_601}},
    {"celts",
     {{UNIT_FOOT, {rgb(4, 16, 8), rgb(20, 6, 4), KIT_DRESS_TUNIC, KIT_HEAD_LONGHAIR, KIT_CARRY_SWORD, 0, rgb(4, 12, 24)}, 0, 0},
      {UNIT_RIDER, {rgb(4, 16, 8), rgb(20, 6, 4), KIT_DRESS_TUNIC, KIT_HEAD_LONGHAIR, KIT_CARRY_SPEAR, 0, rgb(4, 12, 24)},
       KIT_BEAST_HORSE, rgb(24, 22, 18)}},
     {FOOT_449, SECOND_601}},
    {"gaul",
     {{UNIT_FOOT, {rgb(20, 18, 4), rgb(10, 10, 14), KIT_DRESS_FURS, KIT_HEAD_LONGHAIR, KIT_CARRY_SWORD, 0, rgb(20, 8, 2)}, 0, 0},
      {UNIT_FOOT, {FUR, rgb(20, 18, 4), KIT_DRESS_FURS, KIT_HEAD_HORNS, KIT_CARRY_AXE}, 0, 0}},
     {FOOT_449, SECOND_601}},
    {"north african",
     {{UNIT_FOOT, {rgb(28, 26, 20), rgb(26, 14, 4), KIT_DRESS_ROBE, KIT_HEAD_TURBAN, KIT_CARRY_JAVELIN, rgb(16, 10, 6),
       rgb(26, 14, 4)}, 0, 0}},
     {WALK(449, 544, 0), ACT(545, 640, 0), DIE(641, 648, 0)}},
};

const enemy_nation* nationOf(const char* stem) {
  for (const enemy_nation& n : nations)
    if (std::strcmp(n.stem, stem) == 0)
      return &n;
  return &nations[0];
}

} // namespace

kit_canvas kitEnemyFrame(const char* stem, int n) {
  const enemy_nation* nation = nationOf(stem);
  const enemy_range* range = nullptr;
  for (const enemy_range& r : nation->ranges)
    if (r.last > 0 && n >= r.first && n <= r.last)
      range = &r;
  kit_pose pose;
  int unit = 0;
  if (range) {
    const int k = n - range->first;
    unit = range->unit;
    pose.mode = range->mode;
    if (pose.mode == KIT_POSE_DIE) {
      pose.dir = 3;
      pose.frame = k % 8;
    } else {
      pose.dir = k % 8;
      pose.frame = k / 8;
    }
  } else {
    // Pictures no enemy reads: the first unit walking, so that every record is a valid figure.
    pose.dir = n % 8;
  }
  // Pictures no enemy reads repeat the first unit's walking pictures: drawn once a direction.
  static const enemy_nation* cached_nation = nullptr;
  static kit_canvas unread[8];
  if (!range) {
    if (cached_nation != nation) {
      cached_nation = nation;
      for (kit_canvas& k : unread)
        k = kit_canvas{};
    }
    if (unread[pose.dir].w)
      return unread[pose.dir];
  }
  const enemy_unit& u = nation->units[unit];
  kit_canvas c;
  switch (u.body) {
  case UNIT_RIDER:
    c = kitCanvas(30, 34);
    kitPaintRider(&c, 15, 31, u.beast == KIT_BEAST_CAMEL ? 16 : 15, u.beast, u.beast_colour, u.look, pose);
    break;
  case UNIT_ELEPHANT:
    c = kitCanvas(40, 40);
    kitPaintRider(&c, 20, 37, 20, u.beast, u.beast_colour, u.look, pose);
    break;
  default:
    c = kitCanvas(18, 30);
    kitPaintPerson(&c, 9, 27, 29 / 30.0, u.look, pose);
    break;
  }
  kitOutlineFigure(&c);
  if (!range)
    unread[pose.dir] = c;
  return c;
}

// The enemy soldiers' large portraits: portrait number, nation and unit.
kit_canvas kitEnemyPortrait(int v, int w, int h) {
  static const struct {
    uint8_t portrait;
    const char* nation;
    uint8_t unit;
  } portraits[] = {
      {20, "north african", 0}, {21, "goths", 2},      {22, "carthage", 0},   {24, "celts", 0},
      {29, "egyptians", 0},     {31, "etruscan", 0},   {32, "etruscan", 1},   {35, "goths", 0},
      {36, "greek", 1},         {37, "greek", 0},      {40, "gaul", 0},       {44, "persians", 1},
      {45, "persians", 0},      {46, "phoenician", 1}, {47, "phoenician", 0},  {23, "celts", 1},
      {28, "egyptians", 1},     {30, "carthage", 1},   {34, "goths", 1},      {39, "gaul", 1},
  };
  for (const auto& p : portraits) {
    if (p.portrait != v)
      continue;
    const enemy_unit& u = nationOf(p.nation)->units[p.unit];
    kit_canvas c = kitCanvas(w, h);
    kitGradient(&c, kitRgb(24, 12, 8), kitRgb(12, 6, 4));
    kitFrameRect(&c, 0, 0, w, h, kitRgb(6, 3, 2));
    kitFrameRect(&c, 1, 1, w - 2, h - 2, kitRgb(22, 8, 4));
    kit_pose pose;
    pose.dir = 3;
    pose.mode = KIT_POSE_REST;
    const double s = h / 20.0;
    kitPaintPerson(&c, w / 2, (int)(h + 10.5 * s), s, u.look, pose);
    return c;
  }
  return kitCanvas(0, 0);
}

// The figure portraits of the information window (group 190): walkers, beasts, boats, enemies.
void kitArtPortraits(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  (void)climate;
  for (int i = 0; i < row.count; i++) {
    const int v = row.first + i + 1; // the window counts its portraits from 1
    kit_canvas c = kitEnemyPortrait(v, row.width, row.height);
    if (c.w == 0)
      c = kitFigurePortrait(v, row.width, row.height);
    out->push_back(kitImageFrom(c, IMAGE_TYPE_PLAIN, 0));
  }
}
