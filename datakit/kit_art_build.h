// kit_art_build.h: the designs of the buildings' pictures (kit_art_houses.cpp, kit_art_civic.cpp,
// kit_art_works.cpp, kit_art_venues.cpp), the palette they share and the parts they build from
// (kit_art_build.cpp).
#pragma once

#include "datakit/kit_art_iso.h"

// A design fills the scene of image `index` of its group; the scene's footprint and height are
// those of the manifest row that holds the image.
typedef void (*build_design)(iso_scene* s, int index);

// The design of each file's groups, or null for a group it does not draw.
build_design buildHouseDesign(int group);
build_design buildCivicDesign(int group);
build_design buildWorksDesign(int group);
build_design buildVenueDesign(int group);

// The scene of a building image: group's image index as its design draws it; false when no
// design draws the group. The sprites drawn over buildings (roofs, upper pieces) come from it too.
bool kitBuildingScene(int group, int index, int climate, iso_scene* out);
// The picture of a building image of a block row, with its animation fields; false when no
// design draws the row's group. With QZKIT_LABELS=1 the building's label is written on it.
bool kitBuildingImage(const kit_group_row& row, int index, int climate, kit_image* out);
// The farms' fields, group 100: five growth stages of each farm's crop (kit_art_crops.cpp).
void kitArtCrops(const kit_group_row& row, int climate, std::vector<kit_image>* out);
// Draws the upper part (tag 1) of a building image's design into c, its image box's top left at
// (ox, oy) of c: the pieces the view draws over a building (roofs, the granary's upper part).
bool kitBuildingPiece(int group, int index, int ox, int oy, kit_canvas* c);
// Whether the debug variant with labels is asked for (QZKIT_LABELS=1).
bool kitLabelsWanted();
// Places the animation frames that follow a building image at the point (x, y) of its box that
// its design names (kit_art_anim.cpp): the frames' foot, middle or pole by their style.
void kitAnchorBlockAnimation(const kit_group_row& block, int index, int x, int y, kit_image* img);

// ---- Palette ----
namespace pal {
constexpr uint16_t TERRACOTTA = kitRgb(25, 11, 6);
constexpr uint16_t TERRACOTTA_DARK = kitRgb(20, 8, 5);
constexpr uint16_t CREAM = kitRgb(29, 27, 22);
constexpr uint16_t OCHRE = kitRgb(27, 20, 11);
constexpr uint16_t PINK = kitRgb(28, 21, 18);
constexpr uint16_t MARBLE = kitRgb(29, 29, 28);
constexpr uint16_t STONE = kitRgb(21, 20, 18);
constexpr uint16_t STONE_DARK = kitRgb(15, 14, 13);
constexpr uint16_t WOOD = kitRgb(18, 12, 6);
constexpr uint16_t WOOD_DARK = kitRgb(11, 7, 4);
constexpr uint16_t CANVAS = kitRgb(27, 25, 20);
constexpr uint16_t HIDE = kitRgb(21, 16, 10);
constexpr uint16_t THATCH = kitRgb(24, 20, 10);
constexpr uint16_t MUD = kitRgb(21, 15, 9);
constexpr uint16_t DIRT = kitRgb(20, 16, 10);
constexpr uint16_t PAVING = kitRgb(24, 23, 20);
constexpr uint16_t WATER = kitRgb(6, 14, 25);
constexpr uint16_t GOLD = kitRgb(30, 24, 7);
constexpr uint16_t BRONZE = kitRgb(22, 14, 6);
constexpr uint16_t IRON = kitRgb(12, 12, 13);
constexpr uint16_t LEAF = kitRgb(6, 16, 5);
constexpr uint16_t LEAF_DARK = kitRgb(3, 10, 4);
constexpr uint16_t HEDGE = kitRgb(4, 13, 4);
constexpr uint16_t SAND = kitRgb(28, 25, 17);
constexpr uint16_t RED = kitRgb(25, 5, 4);
constexpr uint16_t BLUE = kitRgb(5, 9, 23);
constexpr uint16_t PURPLE = kitRgb(17, 6, 17);
constexpr uint16_t GREEN_CLOTH = kitRgb(6, 17, 8);
constexpr uint16_t YELLOW = kitRgb(29, 25, 6);
constexpr uint16_t WHITE = kitRgb(30, 30, 29);
constexpr uint16_t OPENING = kitRgb(4, 3, 3);
constexpr uint16_t FIRE = kitRgb(31, 20, 4);
} // namespace pal

// ---- Materials ----
inline iso_mat plaster(uint16_t c) { return isoMat(ISO_PLASTER, c); }
inline iso_mat tiles(uint16_t c = pal::TERRACOTTA) { return isoMat(ISO_TILES, c); }
inline iso_mat stone(uint16_t c = pal::STONE) { return isoMat(ISO_STONE, c); }
inline iso_mat marble(uint16_t c = pal::MARBLE) { return isoMat(ISO_MARBLE, c); }
inline iso_mat wood(uint16_t c = pal::WOOD) { return isoMat(ISO_WOOD, c); }
inline iso_mat plain(uint16_t c) { return isoMat(ISO_PLAIN, c); }
inline iso_mat dark() { return isoMat(ISO_DARK, 0); }
inline iso_mat metal(uint16_t c = pal::BRONZE) { return isoMat(ISO_METAL, c); }
inline iso_mat leaves(uint16_t c = pal::LEAF, uint16_t blossom = 0) { return isoMat(ISO_LEAVES, c, blossom); }
inline iso_mat water() { return isoMat(ISO_WATER, pal::WATER); }
inline iso_mat grass() { return isoMat(ISO_GRASS, 0); }
inline iso_mat dirt(uint16_t c = pal::DIRT) { return isoMat(ISO_DIRT, c); }
inline iso_mat paving(uint16_t c = pal::PAVING) { return isoMat(ISO_PAVING, c); }

// ---- Parts (kit_art_build.cpp) ----
// A house body: walls from z0 to z1 over the rectangle, with a roof: 0 flat, 1 gable along u,
// 2 gable along v, 3 hipped, 4 lean toward +u, 5 lean toward +v.
void partHouse(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, iso_mat walls,
               int roof, double rise, iso_mat roof_mat);
// Windows on the two faces the viewer sees, rows of them between the heights, about one per
// spacing tiles; a door in the middle of the +u face (door 1), of the +v face (2), or none (0).
void partWindows(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double z1, int storeys,
                 double spacing, int door);
// A pediment front: a triangular gable end sitting on the columns' line.
void partPortico(iso_scene* s, double u0, double v0, double u1, double v1, double z0, double height, int columns,
                 bool along_u, iso_mat column, iso_mat roof);
// A tree: a trunk and a crown (kind 0 a round tree, 1 a cypress, 2 a bush, 3 a palm-like fan).
void partTree(iso_scene* s, double u, double v, double size, int kind, uint16_t leaf = pal::LEAF);
// Goods: a barrel, a crate, an amphora, a sack.
void partBarrel(iso_scene* s, double u, double v, double z, double r, double h);
void partCrate(iso_scene* s, double u, double v, double z, double size, uint16_t c = pal::WOOD);
void partAmphora(iso_scene* s, double u, double v, double z, double size, uint16_t c = kitRgb(22, 12, 7));
void partSack(iso_scene* s, double u, double v, double z, double size, uint16_t c = kitRgb(25, 22, 14));
// A pole with a pennant at its top.
void partPennant(iso_scene* s, double u, double v, double z, double height, uint16_t cloth);
// A low wall or fence along a line from (u0, v0) to (u1, v1).
void partFence(iso_scene* s, double u0, double v0, double u1, double v1, double height, iso_mat m, double thick = 0.04);
// A statue on a plinth.
void partStatue(iso_scene* s, double u, double v, double z, double size, iso_mat m);
// A round basin with water, its rim of stone.
void partBasin(iso_scene* s, double u, double v, double r, double height, iso_mat rim);
