// kit_art.h: drawing helpers of the kit's placeholder art: a canvas of 5-5-5 pixels, colours,
// shapes, isometric footprints and labels rendered with FreeType.
#pragma once

#include <cstdint>
#include <vector>

#include "datakit/kit_images.h"

// A box of pixels, GFX_KEY (transparent) until painted.
struct kit_canvas {
  int w = 0;
  int h = 0;
  std::vector<uint16_t> px;
};

kit_canvas kitCanvas(int w, int h, uint16_t fill = GFX_KEY);
// The canvas as an image of the given type (plain, run-length or mono).
kit_image kitImageFrom(const kit_canvas& c, uint8_t type, uint8_t rle);

constexpr uint16_t kitRgb(int r, int g, int b) { return (uint16_t)((r << 10) | (g << 5) | b); }
// Each channel moved by delta (clamped), keeping the colour off the transparent key.
uint16_t kitShade(uint16_t colour, int delta);
// A blend of two colours, t from 0 (a) to 256 (b).
uint16_t kitMix(uint16_t a, uint16_t b, int t);
// Deterministic noise in 0..255 from up to three integers.
int kitNoise(int a, int b, int c = 0);

void kitPut(kit_canvas* c, int x, int y, uint16_t colour);
void kitFillRect(kit_canvas* c, int x, int y, int w, int h, uint16_t colour);
void kitFrameRect(kit_canvas* c, int x, int y, int w, int h, uint16_t colour);
void kitFillCircle(kit_canvas* c, int cx, int cy, int r, uint16_t colour);
void kitFillEllipse(kit_canvas* c, int cx, int cy, int rx, int ry, uint16_t colour);
void kitLine(kit_canvas* c, int x0, int y0, int x1, int y1, uint16_t colour);
// A vertical gradient from top to bottom colour.
void kitGradient(kit_canvas* c, uint16_t top, uint16_t bottom);

// Footprint of k x k tiles in an image box of width 60k - 2 whose bottom row is the
// footprint's: whether (x, y) belongs to one of its tiles, and the footprint's upper and lower
// edge rows in column x (-1 when the column has none).
bool kitInFootprint(int k, int box_h, int x, int y);
void kitFootprintColumn(int k, int box_h, int x, int* top, int* bottom);

// Draws text with its top-left at (x, y) in a font of the given pixel height, every covered
// pixel in colour (with a one-pixel outline when outline is not GFX_KEY). Returns the width;
// measure only when c is null. Without FreeType nothing is drawn and the width is 0.
int kitText(kit_canvas* c, int x, int y, const char* text, int pixel_height, uint16_t colour,
            uint16_t outline = GFX_KEY, bool bold = true);
// The text centred on (cx, cy), shrunk until it fits max_width.
void kitLabel(kit_canvas* c, int cx, int cy, const char* text, int pixel_height, int max_width, uint16_t colour,
              uint16_t outline);
// The rendering of one character for the fonts: coverage 0..255 per pixel of a cell of the
// given height, the glyph's width in *w and its rows aligned on a common baseline.
std::vector<uint8_t> kitGlyph(uint32_t code_point, int pixel_height, int cell_height, int* w);
// Whether FreeType and its font were found.
bool kitHaveFonts();

// Images of the groups drawn from the tile pattern tables (kit_art_shapes.cpp): one picture per
// image offset the tables name, each showing its neighbour case as seen at orientation 0.
constexpr int KIT_SHORE_IMAGES = 80;      // group 5
constexpr int KIT_CLIFF_IMAGES = 36;      // group 9
constexpr int KIT_AQUEDUCT_IMAGES = 30;   // group 19
constexpr int KIT_WALL_IMAGES = 50;       // group 24
constexpr int KIT_PAVED_ROAD_IMAGES = 49; // group 112, then the plain roads
constexpr int KIT_PLAIN_ROAD_IMAGES = 18;
void kitArtShore(const kit_group_row& row, int climate, std::vector<kit_image>* out);
void kitArtQuay(const kit_group_row& row, int climate, std::vector<kit_image>* out);
void kitArtCliff(const kit_group_row& row, int climate, std::vector<kit_image>* out);
void kitArtAqueduct(const kit_group_row& row, int climate, std::vector<kit_image>* out);
void kitArtWall(const kit_group_row& row, int climate, std::vector<kit_image>* out);
void kitArtRoad(const kit_group_row& row, int climate, std::vector<kit_image>* out);

// The climates' ground (kit_art_terrain.cpp), one definition for the terrain tiles and the
// ground beside buildings: climate 0 temperate, 1 north, 2 south.
uint16_t kitGrassColour(int climate);
uint16_t kitSandColour(int climate);
// A grass pixel of the terrain's texture: blades and soft patches on the climate's grass.
uint16_t kitGrassPixel(int climate, int seed, int x, int y);
// The terrain's block rows (kit_art_terrain.cpp): trees (by climate) and rock outcrops.
bool kitArtTerrainBlock(const kit_group_row& row, int index, int climate, kit_image* out);

// Placeholder art by kind (kit_art_*.cpp). climate 0..2 tints the terrain.
void kitArtTiles(const kit_group_row& row, int climate, std::vector<kit_image>* out);
void kitArtBlocks(const kit_group_row& row, int climate, std::vector<kit_image>* out);
// Whether a block row's pictures differ by climate (trees, and buildings on the climate's grass).
bool kitArtBlockByClimate(const kit_group_row& row);
void kitArtFigures(const kit_group_row& row, std::vector<kit_image>* out);
void kitArtSprites(const kit_group_row& row, std::vector<kit_image>* out);
void kitArtInterface(const kit_group_row& row, std::vector<kit_image>* out);
void kitArtExternal(const kit_group_row& row, std::vector<kit_image>* out);
void kitArtFonts(const kit_group_row& row, std::vector<kit_image>* out); // group 16, by contributor row
// A plain walker in the colour: image i (8 directions, walking frames below 96, dying frames
// 96..103) in a w x h box. The figure groups' own looks: kit_art_figures.h.
kit_canvas kitFigureFrame(int i, int w, int h, uint16_t colour);
// A figure frame as a run-length image anchored at its feet (the view stands that point on the
// figure's place in its tile).
kit_image kitFigureImage(const kit_canvas& c);
// The pixels of a whole external picture of a row.
kit_canvas kitExternalPicture(const kit_group_row& row, int index);
// What figures pull and throw among the sprites (carts, chariots, missiles, explosions, flotsam,
// wrecks, map flags; kit_art_carts.cpp):
// true when the sprite row's image was drawn into out.
bool kitFigureSprite(const kit_group_row& row, int index, kit_image* out);
