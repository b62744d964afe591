// kit_images.h: the data kit's image pipeline: images in the kit's own form, the manifest of
// image groups, the producers that make each group's images and the encoders into the files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx_format.h"

// ============================================================================
// Images as producers make them
// ============================================================================

// One image: 5-5-5 pixels of its whole box, GFX_KEY where transparent. The writer encodes it by
// its kind: plain rows, run-length rows (rle set; mono images always), or for IMAGE_TYPE_ISOMETRIC
// the diamonds of its footprint's tiles cut from the box (the footprint's bottom on the box's
// bottom row) and, with has_top, the rows above the footprint's middle as a run-length top.
struct kit_image {
  int16_t width = 0;  // 0 for an unused record
  int16_t height = 0;
  uint8_t type = IMAGE_TYPE_PLAIN;
  uint8_t rle = 0;
  uint8_t has_top = 0;
  std::vector<uint16_t> pixels; // width x height, row-major
  // An external image keeps its pixels in the picture file of this bitmap name ("name.bmp" is
  // written as "name.555" and "name.565"), pictures one after another; a shared image shows the
  // bitmap's first picture (its own pixels are used only when the bitmap has none yet).
  std::string external_bitmap;
  bool shared = false;
  int16_t anim_frames = 0;
  int16_t anim_offset_x = 0;
  int16_t anim_offset_y = 0;
  uint8_t anim_speed = 0;
  uint8_t anim_reverse = 0;
};

// ============================================================================
// The manifest (kit_image_manifest.cpp)
// ============================================================================

enum kit_art_kind : uint8_t {
  KIT_ART_TILE,      // flat isometric ground tile (58 x 30), styled by kit_art_style
  KIT_ART_BLOCK,     // a footprint of size x size tiles as a standing block with a label
  KIT_ART_FIGURE,    // a walker or animal: 8 directions, walking frames, dying and acting frames
  KIT_ART_SPRITE,    // a small run-length picture (props, carts, flags, marks)
  KIT_ART_PIECE,     // 16 x 16 plain pieces of panels, strips and borders
  KIT_ART_BUTTON,    // image buttons in fours: normal, hovered, pressed, disabled
  KIT_ART_ICON,      // plain icons and small pictures with a label
  KIT_ART_PICTURE,   // a plain picture stored in the data
  KIT_ART_EXTERNAL,  // a picture in its own file (loading pictures, backdrops, the empire map)
  KIT_ART_DOT,       // 2 x 2 minimap dots
  KIT_ART_STENCIL,   // a tile-shaped plain stencil for tinting
  KIT_ART_FONT,      // the ten image fonts of 134 glyphs
  KIT_ART_ANIM,      // animation frames of the building image they follow (style: kit_anim_style)
};

// What the frames of a KIT_ART_ANIM row show; each style has its pace and its place on the roof.
enum kit_anim_style : uint8_t {
  KIT_ANIM_SPRAY,  // water rising and falling (fountains, reservoirs)
  KIT_ANIM_SMOKE,  // smoke puffs rising from a chimney (workshops)
  KIT_ANIM_VAT,    // the wine workshop: pressing, treading, then barrels filling (12 frames)
  KIT_ANIM_FLAG,   // a flag waving back and forth (prefecture, market, engineer's post)
  KIT_ANIM_WHEEL,  // a turning hoist wheel (warehouse, docks, quarries, mines, pits, timber)
  KIT_ANIM_CROWD,  // people moving about (venues and the performers' schools)
  KIT_ANIM_HOIST,  // the granary's sack going up and down
  KIT_ANIM_FENCE,  // the hippodrome's near wall, drawn over its horses (one frame)
  KIT_ANIM_FIRE,   // flames on a burning ruin
};

// The sprite rows' style: how a sprite is anchored (figures' images are placed by their anchor).
enum kit_sprite_anchor : uint8_t {
  KIT_SPRITE_FREE = 0,  // drawn at its corner
  KIT_SPRITE_FEET = 1,  // anchored at its bottom middle, like the walkers
  KIT_SPRITE_MIDDLE = 2, // anchored at its middle (missiles, explosions)
};

// The button rows' style bits.
enum kit_button_style : uint8_t {
  KIT_BUTTON_EXACT = 1, // the label as it stands, without the button's number
  KIT_BUTTON_THREE = 2, // three pictures a button (normal, hovered, pressed): no disabled one
  KIT_BUTTON_ARROW = 4, // an arrow button: two pictures (normal, pressed), the label names the
                        // arrow drawn: "^" up, "v" down, "<" left, ">" right
};

enum kit_art_style : uint8_t {
  KIT_STYLE_NONE,
  KIT_STYLE_GRASS,
  KIT_STYLE_WATER,
  KIT_STYLE_TREE,
  KIT_STYLE_ROCK,
  KIT_STYLE_MEADOW,
  KIT_STYLE_SHRUB,
  KIT_STYLE_ROAD,
  KIT_STYLE_PAVED,
  KIT_STYLE_RUBBLE,
  KIT_STYLE_CLIFF,
  KIT_STYLE_CRACK,
  KIT_STYLE_WALL,
  KIT_STYLE_AQUEDUCT,
  KIT_STYLE_PLAZA,
  KIT_STYLE_PARK,
  KIT_STYLE_FLAT,    // coloured overlay tiles, one colour step per image
  KIT_STYLE_FARM,    // crops at growth stages
  KIT_STYLE_VOID,
  KIT_STYLE_SHORE,
  KIT_STYLE_LOADS,   // warehouse loads: crates of a resource
};

// One row: images first .. first + count - 1 of a group. A group's size is the end of its last row.
struct kit_group_row {
  int16_t group;
  int16_t first;
  int16_t count;
  kit_art_kind kind;
  int16_t width;      // pixels (blocks: footprint tiles; external: picture width)
  int16_t height;     // pixels (blocks: standing height above the footprint)
  uint8_t style;      // kit_art_style for tiles, or a variant of the kind
  uint16_t colour;    // base colour (5-5-5)
  const char* label;  // short label drawn on the art, or null
  const char* use;    // what reads these images
};

extern const kit_group_row kit_group_rows[];
extern const int kit_group_row_count;

// Images a group needs (the end of its last row), 0 for groups no row names.
int kitGroupSize(int group);
// The first image number of every group as the image writer numbers them (0 for empty groups).
void kitImageGroupFirsts(uint16_t firsts[IMAGE_GROUP_COUNT]);

// ============================================================================
// Producers (kit_image_contributors.cpp, kit_art_*.cpp)
// ============================================================================

// Makes the images of one manifest row: exactly row.count images, appended to out.
// climate 0..2 is the image set being written (ground pictures differ by climate).
typedef void (*kit_image_producer)(const kit_group_row& row, int climate, std::vector<kit_image>* out);

// Groups whose images another kit writer makes instead of the placeholder art of their kind.
struct kit_image_contributor {
  int16_t group;
  kit_image_producer producer;
  const char* who; // the writer, for messages
};
extern const kit_image_contributor kit_image_contributors[];
extern const int kit_image_contributor_count;

// The frames of a KIT_ART_ANIM row (kit_art_anim.cpp); and the animation fields of the building
// image at offset index of the row's group whose frames a KIT_ART_ANIM row of the group holds.
void kitArtAnimFrames(const kit_group_row& row, std::vector<kit_image>* out);
void kitSetBlockAnimation(const kit_group_row& block, int index, kit_image* img);
// The city view's decorations among the sprites (bridges, roofs, bars, shows; kit_art_view.cpp):
// true when the sprite row's image was drawn into c.
bool kitViewSprite(const kit_group_row& row, int index, kit_image* out);

// The placeholder art of a row's kind.
void kitArtForRow(const kit_group_row& row, int climate, std::vector<kit_image>* out);

// ============================================================================
// Encoders (kit_images.cpp)
// ============================================================================

// Run-length rows of a width x height box: GFX_KEY runs become skip codes, others literals.
std::vector<uint8_t> kitEncodeRle(const std::vector<uint16_t>& pixels, int width, int height, int first_row = 0,
                                  int rows = -1);
// The packed tiles of a k x k footprint cut from an image box of width 60k - 2 and the given
// height, in the stored order.
std::vector<uint8_t> kitEncodeFootprint(const std::vector<uint16_t>& pixels, int width, int height);
// The stored bytes of an image that is not external, and the footprint part's length.
std::vector<uint8_t> kitEncodeImage(const kit_image& img, int32_t* footprint_length);
