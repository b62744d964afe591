// kit_art_build.cpp: the buildings' pictures: the scene of each building image from its group's
// design, drawn and given its animation's place; and the parts the designs build from (house
// bodies, windows, porticoes, trees, goods, pennants, fences, statues, basins).
#include "datakit/kit_art_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

// ============================================================================
// Parts
// ============================================================================

void partHouse(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, iso_mat walls,
               int roof, double rise, iso_mat roof_mat) {
  // Only a flat house shows the top of this box, so it takes the roof material there; under the
  // other roofs the top stays wall material.
  isoBox(s, u0, v0, u1, v1, z0, z1, walls, roof == 0 ? roof_mat : walls);
  // The gables overhang only on their two eave sides, so their triangular ends stay flush with the
  // walls; the hipped and lean roofs overhang on all four sides.
  const double o = 0.04; // eaves
  switch (roof) {
  case 1:
    isoGable(s, u0, v0 - o, u1, v1 + o, z1, rise, true, roof_mat, walls);
    break;
  case 2:
    isoGable(s, u0 - o, v0, u1 + o, v1, z1, rise, false, roof_mat, walls);
    break;
  case 3: {
    const bool along_u = (u1 - u0) >= (v1 - v0);
    // The ridge is as long as the difference of the sides, so all four slopes run in equally far:
    // a 3 x 2 house gets a ridge of 1, and a square one gets 0, a point. The eaves lengthen both
    // sides alike and leave the difference unchanged.
    const double ridge = std::fabs((u1 - u0) - (v1 - v0));
    isoHip(s, u0 - o, v0 - o, u1 + o, v1 + o, z1, rise, along_u, ridge, roof_mat);
    break;
  }
  case 4:
    isoLean(s, u0 - o, v0 - o, u1 + o, v1 + o, z1, rise, 0, roof_mat, walls);
    break;
  case 5:
    isoLean(s, u0 - o, v0 - o, u1 + o, v1 + o, z1, rise, 1, roof_mat, walls);
    break;
  default:
    break;
  }
}

void partWindows(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, int storeys,
                 double spacing, int door) {
  // The max only guards the division; with zero storeys the loop below draws nothing.
  const double storey = (z1 - z0) / std::max(1, storeys);
  const iso_mat glass = isoMat(ISO_DARK, kitRgb(5, 4, 4));
  for (int f = 0; f < 2; f++) {
    // Face 0 is the +u side, running along v at u1; face 1 is the +v side, running along u at v1.
    const double a = f == 0 ? v0 : u0, b = f == 0 ? v1 : u1, at = f == 0 ? u1 : v1;
    const int count = std::max(1, (int)std::lround((b - a) / spacing));
    for (int st = 0; st < storeys; st++) {
      // The sill is at 35% of the storey and the window takes at most 45%, so it ends by 80%. A
      // storey of 10 gives a sill at 3.5 and a height of 4.
      const double z = z0 + storey * st + storey * 0.35;
      const double h = std::min(4.0, storey * 0.45);
      // Faces count from 0 but doors from 1, so door 0 matches neither face. Upper storeys keep
      // their full row.
      if (st == 0 && door == f + 1) {
        // The door in the middle, windows at the sides.
        const double mid = (a + b) / 2;
        isoOpenings(s, f, at, mid - 0.07, mid + 0.07, 1, 0.11, z0, std::min(7.0, storey * 0.8),
                    isoMat(ISO_WOOD, pal::WOOD_DARK));
        // Half the count, rounded down, goes on each side: 5 windows become 2 + 2 around the door.
        // A face with room for only one or two gets the door alone.
        if (count >= 3) {
          isoOpenings(s, f, at, a, mid - 0.08, count / 2, 0.08, z, h, glass);
          isoOpenings(s, f, at, mid + 0.08, b, count / 2, 0.08, z, h, glass);
        }
        continue;
      }
      isoOpenings(s, f, at, a, b, count, 0.08, z, h, glass);
    }
  }
}

void partPortico(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double height, int columns,
                 bool along_u, iso_mat column, iso_mat roof) {
  const double r = 0.035;
  // The beam is 16% of the column height but at least 2, a floor that applies to columns lower
  // than 12.5.
  const double beam = std::max(2.0, height * 0.16);
  if (along_u) {
    // The front is the +u side: columns across v at u1 - r.
    isoColumns(s, u1 - r - 0.01, v0 + r, u1 - r - 0.01, v1 - r, columns, r, z0, z0 + height, column);
    isoBox(s, u0, v0, u1, v1, z0 + height, z0 + height + beam, column, column);
    // The rise grows with the width of the front, 9 per tile, so the pitch is the same on each
    // portico: a front 0.8 wide rises 7.2.
    isoGable(s, u0, v0 - 0.02, u1 + 0.01, v1 + 0.02, z0 + height + beam, (v1 - v0) * 9, true, roof, column);
  } else {
    isoColumns(s, u0 + r, v1 - r - 0.01, u1 - r, v1 - r - 0.01, columns, r, z0, z0 + height, column);
    isoBox(s, u0, v0, u1, v1, z0 + height, z0 + height + beam, column, column);
    isoGable(s, u0 - 0.02, v0, u1 + 0.02, v1 + 0.01, z0 + height + beam, (u1 - u0) * 9, false, roof, column);
  }
}

void partTree(iso_scene* s, double u, double v, double size, int kind, uint16_t leaf) {
  const iso_mat trunk = wood(kitRgb(12, 8, 4));
  // Trunks start at height 0 and end inside the crown so that no gap shows: the round tree's trunk
  // reaches 6 while its crown spans 4 to 16, at size 1.
  switch (kind) {
  case 1: // cypress
    isoCylinder(s, u, v, 0.015 * size, 0, 3 * size, trunk, trunk);
    isoBall(s, u, v, 11 * size, 0.06 * size, 0.06 * size, 10 * size, leaves(kitShade(leaf, -3)));
    break;
  case 2: // bush
    isoBall(s, u, v, 2.5 * size, 0.1 * size, 0.1 * size, 3 * size, leaves(leaf));
    break;
  case 3: // a fan of fronds on a tall trunk
    isoCylinder(s, u, v, 0.018 * size, 0, 12 * size, trunk, trunk);
    isoBall(s, u, v, 13 * size, 0.14 * size, 0.14 * size, 2.5 * size, leaves(leaf));
    break;
  default:
    isoCylinder(s, u, v, 0.02 * size, 0, 6 * size, trunk, trunk);
    isoBall(s, u, v, 10 * size, 0.13 * size, 0.13 * size, 6 * size, leaves(leaf));
    break;
  }
}

void partBarrel(iso_scene* s, double u, double v, double z, double r, double h) {
  isoCylinder(s, u, v, r, z, z + h, wood(kitRgb(19, 12, 6)), wood(kitRgb(16, 10, 5)));
  // The hoops are 6% wider than the barrel, otherwise they would be hidden inside it.
  isoCylinder(s, u, v, r * 1.06, z + h * 0.18, z + h * 0.28, plain(pal::IRON), plain(pal::IRON));
  isoCylinder(s, u, v, r * 1.06, z + h * 0.72, z + h * 0.82, plain(pal::IRON), plain(pal::IRON));
}

void partCrate(iso_scene* s, double u, double v, double z, double size, uint16_t c) {
  // The size is in tiles while heights use a finer unit, hence the factor: a crate of 0.2 stands
  // 5.6 high.
  isoBox(s, u - size / 2, v - size / 2, u + size / 2, v + size / 2, z, z + size * 28, wood(c), wood(kitShade(c, 2)));
}

void partAmphora(iso_scene* s, double u, double v, double z, double size, uint16_t c) {
  isoBall(s, u, v, z + 3 * size, 0.035 * size, 0.035 * size, 3 * size, plain(c));
  isoCylinder(s, u, v, 0.012 * size, z + 5 * size, z + 7.5 * size, plain(c), plain(kitShade(c, -4)));
}

void partSack(iso_scene* s, double u, double v, double z, double size, uint16_t c) {
  // The ball's centre is lower than its half height, so its lowest 0.4 x size sinks below z and
  // the sack rests on a flat base.
  isoBall(s, u, v, z + 2.2 * size, 0.05 * size, 0.05 * size, 2.6 * size, isoMat(ISO_CLOTH, c));
}

void partPennant(iso_scene* s, double u, double v, double z, double height, uint16_t cloth) {
  isoCylinder(s, u, v, 0.012, z, z + height, wood(pal::WOOD_DARK), wood(pal::WOOD_DARK));
  // The cloth starts at the pole's radius and runs toward -v. It is 4.5 high whatever the pole's
  // height, so a pole shorter than 5 would have cloth below its foot.
  isoBox(s, u - 0.005, v - 0.2, u + 0.005, v - 0.012, z + height - 5, z + height - 0.5, isoMat(ISO_CLOTH, cloth),
         isoMat(ISO_CLOTH, cloth));
}

void partFence(iso_scene* s, double u0, double v0, double u1, double v1, double height, iso_mat m, double thick) {
  const double a = std::min(u0, u1), b = std::max(u0, u1), c = std::min(v0, v1), d = std::max(v0, v1);
  // An axis shorter than the thickness is widened by half of it on both sides: a fence at v = 2
  // with thickness 0.04 covers 1.98 to 2.02. Lines must follow u or v, since a slanting one would
  // fill its whole rectangle.
  isoBox(s, a - (b - a < thick ? thick / 2 : 0), c - (d - c < thick ? thick / 2 : 0), b + (b - a < thick ? thick / 2 : 0),
         d + (d - c < thick ? thick / 2 : 0), 0, height, m, m);
}

void partStatue(iso_scene* s, double u, double v, double z, double size, iso_mat m) {
  const iso_mat base = marble(kitRgb(26, 25, 23));
  isoBox(s, u - 0.06 * size, v - 0.06 * size, u + 0.06 * size, v + 0.06 * size, z, z + 4 * size, base, base);
  // The head's lower edge, at 6.8 x size, dips into the body's top at 7 x size, which joins them;
  // the flat bar across v forms the shoulders.
  const double top = z + 4 * size;
  isoCylinder(s, u, v, 0.025 * size, top, top + 7 * size, m, m);
  isoBall(s, u, v, top + 8.5 * size, 0.02 * size, 0.02 * size, 1.7 * size, m);
  isoBox(s, u - 0.008 * size, v - 0.055 * size, u + 0.008 * size, v + 0.055 * size, top + 5 * size, top + 6.2 * size, m, m);
}

void partBasin(iso_scene* s, double u, double v, double r, double height, iso_mat rim) {
  isoCylinder(s, u, v, r, 0, height, rim, rim);
  // The water's top lies 0.01 above the rim's, so the two surfaces do not coincide and the water
  // shows inside a ring 18% of the radius wide.
  isoCylinder(s, u, v, r * 0.82, 0, height + 0.01, water(), water());
}

// ============================================================================
// Buildings
// ============================================================================

namespace {

const kit_group_row* blockRowOf(int group, int index) {
  for (int r = 0; r < kit_group_row_count; r++) {
    const kit_group_row& row = kit_group_rows[r];
    if (row.group == group && row.kind == KIT_ART_BLOCK && index >= row.first && index < row.first + row.count)
      return &row;
  }
  return nullptr;
}

build_design designOf(int group) {
  // The first finder that knows the group wins, so a group claimed by two of them would get the
  // earlier one's design.
  for (build_design (*find)(int) : {buildHouseDesign, buildCivicDesign, buildWorksDesign, buildVenueDesign})
    if (build_design d = find(group))
      return d;
  return nullptr;
}

} // namespace

bool kitLabelsWanted() {
  const char* v = std::getenv("QZKIT_LABELS");
  return v && std::strcmp(v, "1") == 0;
}

bool kitBuildingScene(int group, int index, int climate, iso_scene* out) {
  const kit_group_row* row = blockRowOf(group, index);
  const build_design design = designOf(group);
  if (!row || !design || row->height == 0) // flat grounds keep the tile art
    return false;
  *out = isoScene(row->width, row->height, climate, group * 37 + index * 5);
  // The design runs after the scene has its size from the row, and gets the index within the
  // group, not within the row.
  design(out, index);
  return true;
}

bool kitBuildingImage(const kit_group_row& row, int index, int climate, kit_image* out) {
  // The scene is built even when the picture is already waiting, because its anchor is read at the
  // end.
  iso_scene s;
  if (!kitBuildingScene(row.group, index, climate, &s))
    return false;
  // The three climates' pictures are drawn at once; those of the others wait here for their
  // climate's turn.
  static std::map<std::pair<int, int>, kit_canvas> later;
  // Keys stay distinct as long as indices are below 4096: group 99, image 1 gives 405505.
  const int key = row.group * 4096 + index;
  kit_canvas c;
  auto ready = later.find({key, climate});
  if (ready != later.end()) {
    // A waiting picture is handed out once and dropped, which keeps the map small; asking for the
    // same climate again draws all three anew.
    c = std::move(ready->second);
    later.erase(ready);
  } else {
    kit_canvas all[3];
    isoRenderClimates(s, all);
    for (int cl = 0; cl < 3; cl++)
      if (cl != climate)
        later[{key, cl}] = std::move(all[cl]);
    c = std::move(all[climate]);
  }
  // Labels go on after the other climates' pictures are stored, so those wait unlabelled and get
  // theirs on their own turn. The text height is 11 for one tile, 13 for two and 14 from three up.
  if (row.label && kitLabelsWanted()) {
    // The debug variant: the building's short name on its roof.
    kitLabel(&c, c.w / 2, 15 * row.width, row.label, std::min(9 + 2 * row.width, 14), c.w - 6, kitRgb(31, 31, 31),
             kitRgb(2, 2, 2));
  }
  *out = kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
  out->has_top = 1;
  // This must come before the anchoring below, which does nothing while the image has no frame
  // count and otherwise replaces the default position set here.
  kitSetBlockAnimation(row, index, out);
  if (s.anchored) {
    int x, y;
    isoProject(s, s.anchor_u, s.anchor_v, s.anchor_z, &x, &y);
    kitAnchorBlockAnimation(row, index, x, y, out);
  }
  return true;
}

bool kitBuildingPiece(int group, int index, int ox, int oy, kit_canvas* c) {
  iso_scene s;
  if (!kitBuildingScene(group, index, 0, &s))
    return false;
  isoRenderInto(s, c, ox, oy, 1u << 1);
  return true;
}
