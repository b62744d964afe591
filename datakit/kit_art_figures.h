// kit_art_figures.h: the figure painters shared by the city's walkers and the enemy sets: people
// dressed and equipped by a look, four-legged beasts, riders, boats, in eight screen directions.
#pragma once

#include <cstdint>

#include "datakit/kit_art.h"

// What a person wears.
enum kit_dress : uint8_t {
  KIT_DRESS_TUNIC,  // a knee-long tunic with a belt
  KIT_DRESS_ROBE,   // a robe down to the feet
  KIT_DRESS_TOGA,   // a robe with a draped band of the accent colour over one shoulder
  KIT_DRESS_BARE,   // bare chest, a loincloth in the main colour
  KIT_DRESS_ARMOUR, // a tunic under a banded cuirass of the accent colour
  KIT_DRESS_RAGS,   // a torn, patched tunic
  KIT_DRESS_FURS,   // a shaggy fur over trousers
  KIT_DRESS_KILT,   // a white kilt, bare chest with a collar of the accent colour
};

// What a person wears on the head.
enum kit_headwear : uint8_t {
  KIT_HEAD_BARE,
  KIT_HEAD_LONGHAIR,
  KIT_HEAD_CAP,     // a round felt cap of the accent colour
  KIT_HEAD_HELMET,  // a round bronze helmet
  KIT_HEAD_CREST,   // a helmet with a crest across the top in the accent colour
  KIT_HEAD_HOOD,    // a hood of the main colour
  KIT_HEAD_VEIL,    // a white veil
  KIT_HEAD_TURBAN,  // a wound turban of the accent colour
  KIT_HEAD_WREATH,  // a green wreath
  KIT_HEAD_STRAW,   // a broad straw hat
  KIT_HEAD_HORNS,   // a helmet with two horns
  KIT_HEAD_NEMES,   // a striped head cloth falling to the shoulders
  KIT_HEAD_PLUME,   // a helmet with a tall plume standing up
};

// What a person carries.
enum kit_carry : uint8_t {
  KIT_CARRY_NONE,
  KIT_CARRY_BUCKET,   // a water bucket
  KIT_CARRY_BASKET,   // a basket of goods held at the hip
  KIT_CARRY_SCROLL,   // a scroll held up
  KIT_CARRY_BAG,      // a leather bag
  KIT_CARRY_BUNDLE,   // a bundle on the back
  KIT_CARRY_SACK,     // a sack on the shoulder
  KIT_CARRY_STAFF,    // a tall staff
  KIT_CARRY_HAMMER,   // a hammer and a rule
  KIT_CARRY_WHIP,
  KIT_CARRY_MASK,     // a theatre mask held out
  KIT_CARRY_TOWEL,    // a towel over the arm
  KIT_CARRY_COFFER,   // a small coffer of coins
  KIT_CARRY_TORCH,
  KIT_CARRY_SWORD,    // a short sword and a round shield
  KIT_CARRY_SCUTUM,   // a short sword and a tall curved shield
  KIT_CARRY_SPEAR,    // a spear and a round shield
  KIT_CARRY_JAVELIN,  // javelins and a small shield
  KIT_CARRY_BOW,
  KIT_CARRY_CLUB,
  KIT_CARRY_AXE,
  KIT_CARRY_RAZOR,    // a basin and a razor
  KIT_CARRY_TRIDENT,  // a trident and a net
  KIT_CARRY_LYRE,
};

struct kit_person_look {
  uint16_t main = 0;   // the clothing
  uint16_t accent = 0; // trim, cloak, crest, cap
  uint8_t dress = 0;   // kit_dress
  uint8_t head = 0;    // kit_headwear
  uint8_t carry = 0;   // kit_carry
  uint16_t skin = 0;   // 0: the usual skin
  uint16_t shield = 0; // 0: the accent colour
};

// What the figure does in a frame.
enum kit_pose_mode : uint8_t {
  KIT_POSE_WALK,
  KIT_POSE_ACT,    // working, fighting, throwing: the tool or weapon swung
  KIT_POSE_DIE,    // falling, step 0..7
  KIT_POSE_REST,   // standing or sitting still, the head down (grazing beasts, idlers)
  KIT_POSE_CHEER,  // both arms up (protesters, idlers at the senate)
};

struct kit_pose {
  int dir = 0;   // relative direction 0..7: 0 up-right, then clockwise
  int frame = 0; // walking or acting frame
  uint8_t mode = KIT_POSE_WALK;
};

// A person standing with its feet at (cx, feet), s pixels per unit of a 30-pixel-tall person.
void kitPaintPerson(kit_canvas* c, int cx, int feet, double s, const kit_person_look& look, const kit_pose& pose);

// Four-legged beasts.
enum kit_beast_kind : uint8_t {
  KIT_BEAST_HORSE,
  KIT_BEAST_SHEEP,
  KIT_BEAST_WOLF,
  KIT_BEAST_ZEBRA,
  KIT_BEAST_LION,
  KIT_BEAST_CAMEL,
  KIT_BEAST_ELEPHANT,
  KIT_BEAST_DONKEY,
};
// A beast standing at (cx, ground), length in pixels along its body. Returns the height of its
// back above the ground (where a rider sits).
int kitPaintBeast(kit_canvas* c, int cx, int ground, int length, uint8_t kind, uint16_t colour, const kit_pose& pose);
// A rider on a beast: the beast, then the person seated on its back.
void kitPaintRider(kit_canvas* c, int cx, int ground, int length, uint8_t kind, uint16_t colour,
                   const kit_person_look& look, const kit_pose& pose);

// Screen unit vector of relative direction r (x right, y down; the ground's y halved on screen
// is left to the caller).
void kitFacing(int r, double* gx, double* gy);
// A filled convex or simple polygon of n points.
void kitFillPolygon(kit_canvas* c, const double* xs, const double* ys, int n, uint16_t colour);
// Shadow under a figure (drawn only while kit_figure_shadows is set).
extern bool kit_figure_shadows;
void kitFigureShadow(kit_canvas* c, int cx, int cy, int rx, int ry);

// The colours figures share.
constexpr uint16_t KIT_SKIN = kitRgb(26, 18, 13);
constexpr uint16_t KIT_BRONZE = kitRgb(25, 19, 7);
constexpr uint16_t KIT_IRON = kitRgb(19, 20, 21);
constexpr uint16_t KIT_WOOD = kitRgb(17, 11, 5);
constexpr uint16_t KIT_WHITE = kitRgb(30, 30, 28);
constexpr uint16_t KIT_OUTLINE = kitRgb(5, 4, 3);

// A one-pixel dark edge around everything painted, so that figures stand out on any ground.
void kitOutlineFigure(kit_canvas* c);
// Image i of a figure group of the manifest in its w x h box (groups without a look of their own
// get a plain walker in the colour).
kit_canvas kitFigureGroupFrame(int group, int i, int w, int h, uint16_t colour);

// Large portrait v (1..80) of the information window: walkers, beasts and boats
// (kit_art_figures.cpp), the enemy nations' soldiers (kitEnemyPortrait: an empty canvas for a
// portrait no enemy takes), and the producer of the portraits' group.
kit_canvas kitFigurePortrait(int v, int w, int h);
kit_canvas kitEnemyPortrait(int v, int w, int h);
void kitArtPortraits(const kit_group_row& row, int climate, std::vector<kit_image>* out);

// The enemy set of a nation file stem ("goths", "carthage", ...): picture n (1..800) in its box.
kit_canvas kitEnemyFrame(const char* nation, int n);
// The figures' contact sheet (every figure group and enemy nation, named beside) as PNG pages
// figures_1.png, figures_2.png, ... in the folder dir. Returns 1 on success.
int kitWriteFigureSheet(const char* dir);
