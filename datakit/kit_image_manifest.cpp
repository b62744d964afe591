// kit_image_manifest.cpp: every image group the program draws from, with the images each needs
// (the highest offset any drawing adds, plus one), their kind and size, and who reads them.
#include "datakit/kit_art.h"
#include "datakit/kit_images.h"

#include <iterator>

namespace {

// Describes the kit's image set as one constant table and turns it into image numbers. Small
// constexpr builders, one per kind of art, fill the rows; a row covers a run of offsets within its
// group. kitGroupSize finds how far a group's rows reach, and kitImageGroupFirsts lays the groups
// end to end, so an image's number is its group's first plus its offset, and a longer group moves
// all later ones. Colours are packed here as 5-5-5, each channel 0 to 31 and not clamped: (24, 18,
// 10) gives 0x624A.
constexpr uint16_t rgb(int r, int g, int b) { return (uint16_t)((r << 10) | (g << 5) | b); }

// Category colours of buildings and walkers.
constexpr uint16_t C_HOUSE = rgb(24, 18, 10);
// Packs to 0x6B5E. Small and large temples share it, so what tells their rows apart is the size
// and height: 2 tiles and 34 pixels against 3 tiles and 48. The mission post and the missionary
// take it too, not the native colour.
constexpr uint16_t C_RELIGION = rgb(26, 26, 30);
// Packs to 0x22CA, with green by far the strongest channel. The flat 2x2 parks of group 59 borrow
// it besides the health buildings and walkers, so a change here reaches the terrain as well.
constexpr uint16_t C_HEALTH = rgb(8, 22, 10);
// Packs to 0x6B06: 26 << 10 is 0x6800, 24 << 5 is 0x300, and blue adds 6. It lies two steps of
// green and two of blue from C_FARM, so the labels, more than the colour, separate schools from
// farms.
constexpr uint16_t C_EDUCATION = rgb(26, 24, 6);
// Packs to 0x5118. The six hippodrome blocks of groups 213 and 214 have this colour, one label and
// one size in common, so their group and offset are all that distinguishes them in the table.
constexpr uint16_t C_FUN = rgb(20, 8, 24);
// Packs to 0x60C6. The senate's block and its four rating bars at offsets 1 to 4 both pass it, so
// they change together. Prefectures are not in this category: they take C_CIVIC.
constexpr uint16_t C_GOVERN = rgb(24, 6, 6);
// Packs to 0x4146. The workshops, quarry, mine, clay pit and timber yard pass it for the building
// and again for its animation row, so both follow one edit. The market and the prefecture differ:
// their flag animations carry a colour of their own.
constexpr uint16_t C_INDUSTRY = rgb(16, 10, 6);
// Packs to 0x6AC8. Besides the farmhouse it goes to the trees of group 4, the grain heaps in the
// granary and the carts with several loads of food, so it is wider than its name and a change
// shows in all of them.
constexpr uint16_t C_FARM = rgb(26, 22, 8);
// Packs to 0x19DC, for wells, reservoirs and fountains. Water on the ground does not follow it:
// the shore tiles of group 5 carry colour 0 and go by their style, and the minimap's water dots
// pass a colour written out in their row.
constexpr uint16_t C_WATER = rgb(6, 14, 28);
// Packs to 0x3884, a dark red. The tower sentry is the one walker row that takes it; the legion
// soldiers pass brighter reds of their own, such as (28, 4, 4) for the legionary, so editing this
// constant leaves them alone.
constexpr uint16_t C_MILITARY = rgb(14, 4, 4);
// Packs to 0x7204. The resource icons of group 129 and those of the empire map in group 173 both
// use it with the same count, size and label, which keeps the two sets alike. Change one row's
// colour and the other must follow by hand.
constexpr uint16_t C_STORAGE = rgb(28, 16, 4);
// Packs to 0x4212, close to grey. The prefect is spread over two groups, 117 for walking and
// fighting and 121 for going to a fire, and both pass this constant, so he keeps one colour when
// the drawing changes group.
constexpr uint16_t C_CIVIC = rgb(16, 16, 18);
// Packs to 0x2256. The dock has a group for each shore orientation (78, 168, 169 and 170), while
// the shipyard and the wharf keep their four orientations as offsets 0 to 3 of one group. The
// shared constant keeps the four dock groups in step.
constexpr uint16_t C_TRADE = rgb(8, 18, 22);
// Packs to 0x51C8. It serves the huts and the meeting place, and also three groups of empire map
// objects: 181, 182 and 223. The native crops are tiles in group 100 and have no colour of their
// own.
constexpr uint16_t C_NATIVE = rgb(20, 14, 8);
// Packs to 0x5293. The channels are 20, 20 and 19, so it is almost neutral. Rocks, statues and
// bridges use it, as do the flat 2x2 plazas and the access ramps, whose rows give height 0.
constexpr uint16_t C_STONE = rgb(20, 20, 19);
// Packs to 0x31D6. Group 131 is a single row, and a row has room for one colour, so the migrants'
// cart and the caravan loads share this one. Its 136 images end with resource 15: 8 + 8 x 15 is
// 128, and eight directions reach offset 135.
constexpr uint16_t C_PEOPLE = rgb(12, 14, 22);
// Packs to 0x49A8. The lion of group 163 is the only row that uses it; sheep, wolves, zebras and
// horses each write out their own colour, so a change here does not touch them.
constexpr uint16_t C_ANIMAL = rgb(18, 13, 8);
// Packs to 0x5A4C. The builders for pieces and buttons put it in by themselves and take no colour
// argument, so such a row can't differ from the rest. Icon rows choose their colour and pass this
// one where they belong to a window's frame or marks.
constexpr uint16_t C_UI = rgb(22, 18, 12);
// Packs to 0x2992. It is built into the picture and external builders, which is why their rows
// name no colour. The message topics and the scenario pictures are icons by kind, so they have to
// pass it themselves.
constexpr uint16_t C_PICTURE = rgb(10, 12, 18);

// The look of a tile row rests on its style alone, since it has neither a colour nor a label to
// give. The pixel size is fixed too, so ground that covers more than one tile as a single image
// has to be a block row instead, as the 2x2 rocks at offset 8 of group 8 are.
constexpr kit_group_row tile(int16_t g, int16_t first, int16_t count, kit_art_style style, const char* use) {
  // The initialiser is positional, as in the builders below: group, first offset, count, kind, two
  // sizes, style, colour, label, use. A field added to or moved in kit_group_row must be changed
  // in each of them and in the rows written as plain braces, or values land in the wrong field
  // without much warning.
  return {g, first, count, KIT_ART_TILE, ISO_TILE_WIDTH, ISO_TILE_HEIGHT, style, 0, nullptr, use};
}
// A standing block of size x size tiles, height pixels above its footprint (0: flat).
constexpr kit_group_row block(int16_t g, int16_t first, int16_t count, int16_t size, int16_t height, uint16_t colour,
                              const char* label, const char* use, uint8_t style = KIT_STYLE_NONE) {
  // The two size slots mean something else here than in the other kinds: the first is a number of
  // tiles and the second a rise in pixels. The senate's 5 and 54 stand for 5 x 5 tiles and 54
  // pixels up, not an image of 5 by 54, so readers must look at the kind before using them. Rows
  // that pass a style are the ones for ground, trees, loads and ruins, and those carry no label.
  return {g, first, count, KIT_ART_BLOCK, size, height, style, colour, label, use};
}
// A walker owns its whole group, so there is no offset argument, and the count has to reach the
// end of the last action. The prefect's 152 images hold walking below offset 104 and fighting from
// 104 to 151. The size defaults to 18 x 30, an adult; a row that changes the height must give the
// width too, as the school child's 14 x 24 does.
constexpr kit_group_row figure(int16_t g, int16_t count, uint16_t colour, const char* use, int16_t w = 18,
                               int16_t h = 30) {
  // The first offset is fixed at 0. If a second row were added to a walker's group, kitGroupSize
  // would still count it properly, but its offsets would have to start at this row's count to
  // avoid covering the same images twice.
  return {g, 0, count, KIT_ART_FIGURE, w, h, 0, colour, nullptr, use};
}
// Sprites may leave holes in their group. The carts of group 97 fill offsets 0 to 127 and then 648
// to 703, so the group takes 704 numbers though its rows describe 184 images. The offsets are what
// the drawing adds, so a hole can't be closed up by renumbering the rows alone.
constexpr kit_group_row sprite(int16_t g, int16_t first, int16_t count, int16_t w, int16_t h, uint16_t colour,
                               const char* use, kit_sprite_anchor anchor = KIT_SPRITE_FREE) {
  // The anchor travels in the slot that holds the style for tiles and blocks; the kind tells a
  // reader which meaning applies. Rows that name no anchor get KIT_SPRITE_FREE. Explosions,
  // flotsam, missiles and the shipwreck ask for the middle, and the flag poles for the feet.
  return {g, first, count, KIT_ART_SPRITE, w, h, anchor, colour, nullptr, use};
}
// The animation frames of the building image just before them (the granary's after its pieces).
constexpr kit_group_row anim(int16_t g, int16_t first, int16_t count, int16_t w, int16_t h, kit_anim_style style,
                             uint16_t colour, const char* use) {
  // Frames count from 1, so a building at offset 0 has its frames from offset 1 on: the quarry's
  // six are 1 to 6. The granary adds 5 more because its upper piece and heaps fill 1 to 5, which
  // puts frame 1 at offset 6 and frame 4 at 9. In group 120 each ruin is followed by eight flames,
  // so the ruins stand at 0, 9, 18 and 27.
  return {g, first, count, KIT_ART_ANIM, w, h, style, colour, nullptr, use};
}
// For a group that is one set of equal pieces. The count must match the layout the drawing
// expects: 12 x 12 makes the 144 of the large panel, 7 x 7 the 49 of the inner one, and the button
// borders are 8 plain pieces and 8 highlighted ones, hence 16.
constexpr kit_group_row piece(int16_t g, int16_t count, int16_t w, int16_t h, uint8_t variant, const char* use) {
  // The variant number goes into the style slot and picks the drawing, so it has a meaning for
  // this kind only; the same number in a button or an external row says something different.
  return {g, 0, count, KIT_ART_PIECE, w, h, variant, C_UI, nullptr, use};
}
// Pieces from offset first of a group laid out from several rows.
constexpr kit_group_row pieces(int16_t g, int16_t first, int16_t count, int16_t w, int16_t h, uint8_t variant,
                               const char* use) {
  // Needed where sizes differ inside a group, since one row has one size. Group 15 shows the
  // chaining: 6 strips, 18 panel pieces, 15 zoom pictures, 1 thumb, 6 label strips and 2 spares
  // start at 0, 6, 24, 39, 40 and 46 and end at 48. Lengthening one of these rows means moving the
  // later ones, and the drawing code that adds their offsets.
  return {g, first, count, KIT_ART_PIECE, w, h, variant, C_UI, nullptr, use};
}
// Image buttons in fours (or threes); a short label gets the button's number unless exact is set
// (style: kit_button_style bits).
constexpr kit_group_row button(int16_t g, int16_t first, int16_t count, int16_t w, int16_t h, const char* label,
                               const char* use, uint8_t style = 0) {
  // The count is in pictures, not buttons, and nothing here compares it with the style. A row of
  // three-picture buttons must therefore set KIT_BUTTON_THREE itself: the advisors' 36 pictures
  // are 12 buttons of 3, while the category buttons of group 92 step by 4, from 0 to 56. The
  // two-picture arrows of group 1 have their own bit.
  return {g, first, count, KIT_ART_BUTTON, w, h, style, C_UI, label, use};
}
// Icons take any size, from the bars 1 pixel wide to the category pictures of 150 x 58. Some sizes
// are tied to how they are set out: the graph bars are 18, 8, 3 and 1 wide for steps of 20, 10, 4
// and 2, so a gap of 2, 2, 1 and 1 pixels stays between them. A wider bar would close it.
constexpr kit_group_row icon(int16_t g, int16_t first, int16_t count, int16_t w, int16_t h, uint16_t colour,
                             const char* label, const char* use) {
  // The style slot is 0 because an icon has no variants to choose from; its colour and label carry
  // the difference. A null label is allowed, and the marks, bars and envelopes use it.
  return {g, first, count, KIT_ART_ICON, w, h, 0, colour, label, use};
}
// Each picture row describes one image, since the sizes follow the screen layout and differ from
// part to part. The editor's panel starts at y 24 and is 450 high, so it ends at 474; the lower
// part then needs 126 to reach 600 and 294 to reach 768. The three heights must change together.
constexpr kit_group_row picture(int16_t g, int16_t first, int16_t count, int16_t w, int16_t h, const char* label,
                                const char* use) {
  // Unlike an external picture, such a row can start at any offset and share its group with other
  // kinds: group 95 has the bar backing at 13 and the graph backing at 14, between icon rows.
  return {g, first, count, KIT_ART_PICTURE, w, h, 0, C_PICTURE, label, use};
}
// A picture in its own file; variant 0 a backdrop, 1 a loading picture, 2 the empire, 3 a map.
constexpr kit_group_row external(int16_t g, int16_t count, int16_t w, int16_t h, uint8_t variant, const char* label,
                                 const char* use) {
  // The first offset is 0, so an external group holds nothing else. The count has to cover the
  // highest picture asked for: in group 252 mission m uses 2m + 1 and 2m + 2 after the lost
  // picture at 0, so the 45 images serve missions 0 to 21, the last one ending at offset 44.
  return {g, 0, count, KIT_ART_EXTERNAL, w, h, variant, C_PICTURE, label, use};
}
// A minimap colour is a whole group, so a new kind of land needs a new group, not another offset.
// The count covers the variants added by the drawing: houses have offset 0 and then 1 to 4 by
// size, which makes 5.
constexpr kit_group_row dot(int16_t g, int16_t count, uint16_t colour, const char* use) {
  // The size is a constant 2 x 2 for all dots, which keeps the minimap's cells equal; a building
  // of more tiles is told by its offset, not by a larger size in the row.
  return {g, 0, count, KIT_ART_DOT, 2, 2, 0, colour, nullptr, use};
}

} // namespace

// In group order; within a group, rows in offset order.
const kit_group_row kit_group_rows[] = {
    tile(1, 0, 1, KIT_STYLE_VOID, "city view: cells outside the map"),
    // Images 2..6 are the placeholders of a blank editor map; they also keep every other group's
    // images at 7 and above, since the view takes a tile whose image is below 6 for the outside.
    tile(1, 1, 5, KIT_STYLE_GRASS, "map: the placeholder images 2..6 of a blank editor map"),
    // The dialogs' arrow buttons name their pictures by image number: 15 up, 17 down, 19 left and
    // 21 right, each followed by its pressed picture.
    button(1, 14, 2, 24, 24, "^", "dialogs: raise arrow (image 15, pressed 16)", KIT_BUTTON_ARROW),
    button(1, 16, 2, 24, 24, "v", "dialogs: lower arrow (image 17, pressed 18)", KIT_BUTTON_ARROW),
    button(1, 18, 2, 24, 24, "<", "dialogs: left arrow (image 19, pressed 20)", KIT_BUTTON_ARROW),
    button(1, 20, 2, 24, 24, ">", "dialogs: right arrow (image 21, pressed 22)", KIT_BUTTON_ARROW),
    tile(2, 0, 8, KIT_STYLE_SHRUB, "terrain: shrub by random value"),
    tile(3, 0, 8, KIT_STYLE_GRASS, "terrain: grass of a new map and of cleared tiles"),
    block(4, 0, 32, 1, 26, C_FARM, nullptr, "terrain: trees by random value and density ring (+8, +16, +24); crowns in the top",
          KIT_STYLE_TREE),
    tile(5, 0, KIT_SHORE_IMAGES, KIT_STYLE_SHORE,
         "terrain: open water (0..5, also the view's animated frames) and the shore pattern's pieces (6..74, 79)"),
    tile(6, 0, 30, KIT_STYLE_CRACK, "terrain: earthquake cracks of the crack pattern (offsets up to 29)"),
    tile(7, 0, 58, KIT_STYLE_GRASS, "terrain: grass blocks on alternate-grass tiles (singles, 2x2 at 8, 3x3 at 24, 4x4 at 42)"),
    tile(8, 0, 8, KIT_STYLE_ROCK, "terrain: single rocks near elevation"),
    block(8, 8, 4, 2, 10, C_STONE, nullptr, "terrain: 2x2 rocks near elevation", KIT_STYLE_ROCK),
    block(8, 12, 2, 3, 14, C_STONE, nullptr, "terrain: 3x3 rocks near elevation", KIT_STYLE_ROCK),
    tile(9, 0, KIT_CLIFF_IMAGES, KIT_STYLE_CLIFF, "terrain: cliffs of the elevation pattern (offset 44 is no cliff, no picture)"),
    tile(10, 0, 58, KIT_STYLE_GRASS, "terrain: plain ground and grass blocks; overlays' plain ground"),
    pieces(11, 0, 9, 24, 24, 3, "top bar: pieces"),
    pieces(11, 9, 1, 40, 24, 3, "top bar: end piece at 640 and 1024 pixels"),
    pieces(11, 10, 1, 32, 24, 3, "top bar: end piece at 800 pixels"),
    pieces(11, 11, 1, 40, 24, 3, "top bar: the editor's end piece at 1024 pixels"),
    pieces(11, 12, 1, 40, 24, 3, "side panel: the strip right of the panel at 800 pixels"),
    pieces(11, 13, 1, 24, 24, 3, "side panel: the strip right of the panel at 1024 pixels"),
    pieces(11, 14, 1, 120, 24, 10, "top bar: the field under the treasury, population and date"),
    picture(12, 0, 1, 42, 450, nullptr, "side panel: collapsed panel"),
    picture(12, 1, 1, 162, 450, nullptr, "side panel: expanded panel"),
    picture(12, 2, 1, 162, 126, nullptr, "side panel: lower part for 800 pixels"),
    picture(12, 3, 1, 42, 126, nullptr, "side panel: collapsed lower part for 800 pixels"),
    picture(12, 4, 1, 162, 294, nullptr, "side panel: lower part for 1024 pixels"),
    picture(12, 5, 1, 42, 294, nullptr, "side panel: collapsed lower part for 1024 pixels"),
    button(13, 0, 3, 71, 23, "ADVISORS", "side panel: advisors button (three pictures)", KIT_BUTTON_THREE),
    button(13, 3, 3, 71, 23, "EMPIRE", "side panel: empire button (three pictures)", KIT_BUTTON_THREE),
    external(14, 1, 1024, 768, 0, "MAIN MENU", "front end: main menu and name entry background"),
    pieces(15, 0, 6, 16, 26, 5, "dialog kit: text button strips, plain (+0..+2) and highlighted (+3..+5)"),
    pieces(15, 6, 18, 16, 16, 6, "dialog kit: zoom panel pieces, plain (+6..+14) and highlighted (+15..+23)"),
    pieces(15, 24, 15, 24, 26, 7, "dialog kit: zoom-open pictures, frames 0..7 by style (+24, +32), growing up to 24 x 26"),
    pieces(15, 39, 1, 16, 24, 9, "lists: scroll thumb (also the last highlighted zoom frame)"),
    pieces(15, 40, 6, 16, 20, 8, "dialog kit: label strips, plain (+40..+42) and highlighted (+43..+45)"),
    pieces(15, 46, 2, 16, 16, 9, "dialog kit: spare pieces"),
    {16, 0, IMAGE_FONT_COUNT * IMAGE_FONT_GLYPHS, KIT_ART_FONT, 0, 0, 0, 0, nullptr,
     "text: the ten image fonts of 134 glyphs (offsets 0, 134, ..., 1206)"},
    block(17, 0, 1, 2, 56, C_MILITARY, "TOWER", "construction: tower"),
    block(17, 1, 2, 2, 44, C_MILITARY, "GATE", "construction: gatehouse by orientation (+1, +2)"),
    tile(19, 0, KIT_AQUEDUCT_IMAGES, KIT_STYLE_AQUEDUCT,
         "terrain: aqueducts full (0..14) and empty (15..29); over paved roads 0, 1 and plain roads 8, 9"),
    tile(20, 0, 32, KIT_STYLE_FLAT, "overlays: flat tiles by water state, house and tile kind; planned tiles"),
    {21, 0, 1, KIT_ART_STENCIL, ISO_TILE_WIDTH, ISO_TILE_HEIGHT, 0, rgb(31, 31, 31), nullptr,
     "construction preview: tile mark stencil for green and red tints"},
    block(22, 0, 1, 2, 26, C_STORAGE, "MARKET", "building: market"),
    anim(22, 1, 4, 14, 18, KIT_ANIM_FLAG, rgb(30, 20, 4), "city view: market frames while it has workers"),
    block(23, 0, 1, 1, 20, C_WATER, "WELL", "building: well"),
    tile(24, 0, KIT_WALL_IMAGES, KIT_STYLE_WALL, "terrain: wall pieces of the wall patterns, end pieces by gatehouses (29, 30, 33)"),
    block(25, 0, 1, 3, 24, C_WATER, "RESERVOIR", "building: reservoir"),
    anim(25, 1, 6, 40, 26, KIT_ANIM_SPRAY, C_WATER, "city view: reservoir frames while it has water"),
    block(26, 0, 4, 1, 18, C_HOUSE, "H1", "houses: levels 0 and 1, two variants each"),
    block(26, 4, 2, 2, 22, C_HOUSE, "H1", "houses: merged levels 0 and 1"),
    block(27, 0, 4, 1, 20, C_HOUSE, "H2", "houses: levels 2 and 3"),
    block(27, 4, 2, 2, 24, C_HOUSE, "H2", "houses: merged levels 2 and 3"),
    block(28, 0, 4, 1, 22, C_HOUSE, "H3", "houses: levels 4 and 5"),
    block(28, 4, 2, 2, 26, C_HOUSE, "H3", "houses: merged levels 4 and 5"),
    block(29, 0, 4, 1, 24, C_HOUSE, "H4", "houses: levels 6 and 7"),
    block(29, 4, 2, 2, 28, C_HOUSE, "H4", "houses: merged levels 6 and 7"),
    block(30, 0, 4, 1, 26, C_HOUSE, "H5", "houses: levels 8 and 9"),
    block(30, 4, 2, 2, 30, C_HOUSE, "H5", "houses: merged levels 8 and 9"),
    block(31, 0, 4, 2, 32, C_HOUSE, "H6", "houses: levels 10 and 11"),
    block(32, 0, 4, 2, 36, C_HOUSE, "H7", "houses: levels 12 and 13"),
    block(33, 0, 2, 3, 40, C_HOUSE, "H8", "houses: levels 14 and 15"),
    block(34, 0, 2, 3, 44, C_HOUSE, "H9", "houses: levels 16 and 17"),
    block(35, 0, 2, 4, 50, C_HOUSE, "H10", "houses: levels 18 and 19"),
    block(36, 0, 1, 1, 4, C_HOUSE, "PLOT", "houses: vacant housing plot"),
    block(37, 0, 1, 2, 24, C_FARM, "FARM", "farms: farmhouse"),
    block(38, 0, 1, 2, 16, C_INDUSTRY, "QUARRY", "building: marble quarry"),
    anim(38, 1, 6, 18, 18, KIT_ANIM_WHEEL, C_INDUSTRY, "city view: quarry frames (frame 1 while idle)"),
    block(39, 0, 1, 2, 18, C_INDUSTRY, "MINE", "building: iron mine"),
    anim(39, 1, 6, 18, 18, KIT_ANIM_WHEEL, C_INDUSTRY, "city view: mine frames while it has workers"),
    block(40, 0, 1, 2, 18, C_INDUSTRY, "CLAY", "building: clay pit"),
    anim(40, 1, 6, 18, 18, KIT_ANIM_WHEEL, C_INDUSTRY, "city view: clay pit frames while it has workers"),
    block(41, 0, 1, 2, 28, C_EDUCATION, "SCHOOL", "building: school"),
    block(42, 0, 1, 2, 32, C_EDUCATION, "LIBRARY", "building: library"),
    block(43, 0, 1, 3, 40, C_EDUCATION, "ACADEMY", "building: academy"),
    block(44, 0, 1, 2, 26, C_INDUSTRY, "WINE", "building: wine workshop"),
    anim(44, 1, 12, 34, 28, KIT_ANIM_VAT, C_INDUSTRY, "city view: wine workshop frames by production (1..12)"),
    block(45, 0, 1, 3, 30, C_FUN, "AMPHI", "building: amphitheatre"),
    anim(45, 1, 4, 60, 24, KIT_ANIM_CROWD, C_FUN, "city view: amphitheatre frames while it has workers"),
    block(46, 0, 1, 2, 30, C_FUN, "THEATRE", "building: theatre"),
    anim(46, 1, 4, 40, 18, KIT_ANIM_CROWD, C_FUN, "city view: theatre frames while it has workers"),
    external(47, 1, EMPIRE_PICTURE_WIDTH, EMPIRE_PICTURE_HEIGHT, 2, "EMPIRE", "empire map: the 2000 x 1000 picture"),
    block(48, 0, 1, 5, 50, C_FUN, "COLOSSEUM", "building: colosseum"),
    anim(48, 1, 4, 100, 36, KIT_ANIM_CROWD, C_FUN, "city view: colosseum frames while it has workers"),
    block(49, 0, 1, 3, 28, C_FUN, "GLADIATOR", "building: gladiator school"),
    anim(49, 1, 4, 50, 20, KIT_ANIM_CROWD, C_FUN, "city view: gladiator school frames (frame 1 while idle)"),
    block(50, 0, 1, 3, 28, C_FUN, "LIONS", "building: lion house"),
    anim(50, 1, 4, 50, 20, KIT_ANIM_CROWD, C_FUN, "city view: lion house frames while it has workers"),
    block(51, 0, 1, 3, 28, C_FUN, "ACTORS", "building: actor colony"),
    anim(51, 1, 4, 50, 20, KIT_ANIM_CROWD, C_FUN, "city view: actor colony frames while it has workers"),
    block(52, 0, 1, 3, 28, C_FUN, "CHARIOTS", "building: chariot maker"),
    anim(52, 1, 4, 50, 20, KIT_ANIM_CROWD, C_FUN, "city view: chariot maker frames while it has workers"),
    block(53, 0, 1, 1, 22, C_WATER, "FOUNT", "building: fountain above desirability 60"),
    anim(53, 1, 4, 16, 20, KIT_ANIM_SPRAY, C_WATER, "city view: fountain frames while it has water and workers"),
    block(54, 0, 1, 1, 16, C_WATER, "FOUNT", "building: fountain up to desirability 20"),
    anim(54, 1, 4, 16, 20, KIT_ANIM_SPRAY, C_WATER, "city view: fountain frames while it has water and workers"),
    block(55, 0, 1, 1, 18, C_WATER, "FOUNT", "building: fountain at desirability 21..40"),
    anim(55, 1, 4, 16, 20, KIT_ANIM_SPRAY, C_WATER, "city view: fountain frames while it has water and workers"),
    block(56, 0, 1, 1, 20, C_WATER, "FOUNT", "building: fountain at desirability 41..60"),
    anim(56, 1, 4, 16, 20, KIT_ANIM_SPRAY, C_WATER, "city view: fountain frames while it has water and workers"),
    figure(57, 104, rgb(14, 14, 14), "walker: labour seeker"),
    tile(58, 0, 3, KIT_STYLE_PLAZA, "terrain: plaza tiles by coordinate parity"),
    block(58, 6, 2, 2, 0, C_STONE, nullptr, "terrain: 2x2 plazas", KIT_STYLE_PLAZA),
    tile(59, 0, 4, KIT_STYLE_PARK, "terrain: park tiles by coordinate parity"),
    block(59, 4, 3, 2, 0, C_HEALTH, nullptr, "terrain: 2x2 parks", KIT_STYLE_PARK),
    sprite(60, 0, 5, 22, 16, C_INDUSTRY, "city view: workshop goods (wine, oil, furniture, weapons, pottery)"),
    block(61, 0, 1, 1, 26, C_STONE, "STATUE", "building: small statue"),
    block(61, 1, 1, 2, 36, C_STONE, "STATUE", "building: medium statue"),
    block(61, 2, 1, 3, 46, C_STONE, "STATUE", "building: large statue"),
    block(62, 0, 1, 5, 54, C_GOVERN, "SENATE", "building: senate"),
    sprite(62, 1, 4, 10, 40, C_GOVERN, "city view: senate rating bars (+1..+4)"),
    block(63, 0, 1, 2, 30, C_GOVERN, "FORUM", "building: forum"),
    block(64, 0, 1, 1, 26, C_CIVIC, "PREFECT", "building: prefecture"),
    anim(64, 1, 4, 14, 18, KIT_ANIM_FLAG, rgb(28, 4, 4), "city view: prefecture frames while it has workers"),
    block(65, 0, 1, 2, 20, C_INDUSTRY, "TIMBER", "building: timber yard"),
    anim(65, 1, 6, 18, 18, KIT_ANIM_WHEEL, C_INDUSTRY, "city view: timber yard frames while it has workers"),
    block(66, 0, 1, 3, 30, C_MILITARY, "FORT", "building: fort"),
    block(66, 1, 1, 4, 0, C_MILITARY, nullptr, "building: fort ground", KIT_STYLE_ROAD),
    sprite(66, 2, 3, 20, 20, C_MILITARY, "city view: fort emblems (javelin +2, mounted +3, legion +4)"),
    block(67, 0, 1, 1, 22, C_HEALTH, "BARBER", "building: barber"),
    block(68, 0, 1, 1, 24, C_HEALTH, "CLINIC", "building: clinic"),
    block(69, 0, 1, 2, 26, C_HEALTH, "BATHS", "building: working baths"),
    block(70, 0, 1, 3, 36, C_HEALTH, "HOSPITAL", "building: hospital"),
    block(71, 0, 1, 2, 34, C_RELIGION, "CERES", "building: small temple of Ceres"),
    block(71, 1, 1, 3, 48, C_RELIGION, "CERES", "building: large temple of Ceres"),
    block(72, 0, 1, 2, 34, C_RELIGION, "NEPTUNE", "building: small temple of Neptune"),
    block(72, 1, 1, 3, 48, C_RELIGION, "NEPTUNE", "building: large temple of Neptune"),
    block(73, 0, 1, 2, 34, C_RELIGION, "MERCURY", "building: small temple of Mercury"),
    block(73, 1, 1, 3, 48, C_RELIGION, "MERCURY", "building: large temple of Mercury"),
    block(74, 0, 1, 2, 34, C_RELIGION, "MARS", "building: small temple of Mars"),
    block(74, 1, 1, 3, 48, C_RELIGION, "MARS", "building: large temple of Mars"),
    block(75, 0, 1, 2, 34, C_RELIGION, "VENUS", "building: small temple of Venus"),
    block(75, 1, 1, 3, 48, C_RELIGION, "VENUS", "building: large temple of Venus"),
    block(76, 0, 1, 2, 40, C_RELIGION, "ORACLE", "building: oracle"),
    block(77, 0, 4, 2, 26, C_TRADE, "SHIPYARD", "building: shipyard by shore orientation"),
    block(78, 0, 1, 3, 24, C_TRADE, "DOCK", "building: dock facing shore orientation 0"),
    anim(78, 1, 4, 22, 22, KIT_ANIM_WHEEL, C_TRADE, "city view: dock frames while it is busy (frame 1 idle)"),
    block(79, 0, 4, 2, 18, C_TRADE, "WHARF", "building: wharf by shore orientation"),
    picture(80, 0, 1, 162, 450, "PANEL", "editor side panel: background from y 24 to 474, behind the tool buttons"),
    picture(80, 1, 1, 162, 126, "PANEL", "editor side panel: lower part at 800 pixels (y 474 to 600)"),
    picture(80, 2, 1, 162, 294, "PANEL", "editor side panel: lower part at 1024 pixels (y 474 to 768)"),
    block(81, 0, 1, 1, 24, C_CIVIC, "ENGINEER", "building: engineer's post"),
    anim(81, 1, 4, 14, 14, KIT_ANIM_WHEEL, C_CIVIC, "city view: engineer's post frames while it has workers"),
    block(82, 0, 1, 1, 26, C_STORAGE, "STORE", "building: warehouse"),
    anim(82, 1, 4, 16, 16, KIT_ANIM_WHEEL, C_STORAGE, "city view: warehouse frames with its full workforce"),
    sprite(82, 17, 1, 64, 48, C_STORAGE, "city view: warehouse roof; problems overlay mark"),
    block(83, 0, 1, 1, 4, C_STORAGE, nullptr, "building: empty warehouse space"),
    block(84, 0, 64, 1, 12, C_STORAGE, nullptr, "building: warehouse space loads by resource (+40 fish)", KIT_STYLE_LOADS),
    block(85, 0, 1, 3, 36, C_GOVERN, "VILLA", "building: governor's house"),
    block(86, 0, 1, 4, 44, C_GOVERN, "PALACE", "building: governor's villa"),
    block(87, 0, 1, 5, 54, C_GOVERN, "PALACE", "building: governor's palace"),
    figure(88, 104, C_HEALTH, "walker: bath-house worker"),
    button(89, 0, 3, 33, 22, "i", "side panel: briefing button", KIT_BUTTON_THREE | KIT_BUTTON_EXACT),
    button(89, 3, 3, 33, 22, "N", "side panel: north button", KIT_BUTTON_THREE | KIT_BUTTON_EXACT),
    button(89, 6, 3, 33, 22, "<", "side panel: rotate counterclockwise", KIT_BUTTON_THREE | KIT_BUTTON_EXACT),
    button(89, 9, 3, 33, 22, ">", "side panel: rotate clockwise", KIT_BUTTON_THREE | KIT_BUTTON_EXACT),
    button(90, 0, 4, 31, 20, ">>", "side panel: collapse", KIT_BUTTON_EXACT),
    button(90, 4, 4, 31, 20, "<<", "side panel: expand", KIT_BUTTON_EXACT),
    button(90, 8, 4, 31, 20, "<", "front end: briefing back", KIT_BUTTON_EXACT),
    icon(90, 14, 4, 24, 16, rgb(28, 26, 20), nullptr, "message list: envelopes read and unread (+14..+17)"),
    button(90, 18, 4, 39, 26, "MSG", "side panel: messages button"),
    button(90, 22, 4, 39, 26, "!", "side panel: go-to-problem button", KIT_BUTTON_EXACT),
    figure(91, 104, C_RELIGION, "walker: priest"),
    // The build category buttons by image offset (the categories' order differs).
    button(92, 0, 4, 39, 26, "HOUSE", "side panel: housing category"),
    button(92, 4, 4, 39, 26, "WATER", "side panel: water category"),
    button(92, 8, 4, 39, 26, "CLEAR", "side panel: clear land category"),
    button(92, 12, 4, 39, 26, "ROAD", "side panel: road category"),
    button(92, 16, 4, 39, 26, "GOV", "side panel: administration category"),
    button(92, 20, 4, 39, 26, "FUN", "side panel: entertainment category"),
    button(92, 24, 4, 39, 26, "EDU", "side panel: education category"),
    button(92, 28, 4, 39, 26, "GODS", "side panel: religion category"),
    button(92, 32, 4, 39, 26, "TRADE", "side panel: industry and commerce category"),
    button(92, 36, 4, 39, 26, "ARMS", "side panel: security category"),
    button(92, 40, 4, 39, 26, "HEAL", "side panel: health category"),
    button(92, 44, 4, 39, 26, "ENG", "side panel: engineering category"),
    button(92, 48, 4, 39, 26, "UNDO", "side panel: undo button"),
    button(92, 52, 4, 27, 27, "GO", "message window: go-to-the-problem button", KIT_BUTTON_EXACT),
    button(92, 56, 4, 27, 27, "GO", "front end: start mission button"),
    button(93, 0, 4, 117, 25, nullptr, "side panel: overlay menu button (the overlay's name is drawn on it)"),
    icon(94, 0, 1, 16, 16, C_GOVERN, "!", "labour advisor: priority mark"),
    icon(95, 0, 13, 150, 58, C_UI, "CATEGORY", "side panel: build category pictures by category; +12 nothing chosen"),
    picture(95, 13, 1, 624, 48, "ADVISORS", "advisors: bar backing strip"),
    picture(95, 14, 1, 416, 208, nullptr, "population advisor: the large graph's backing"),
    icon(95, 15, 1, 120, 90, C_FUN, "FESTIVAL", "advisors: festival picture"),
    icon(95, 16, 10, 80, 90, C_RELIGION, "GOD", "advisors and temples: god pictures, plain (+16) and chosen (+21)"),
    button(96, 0, 4, 34, 34, "OK", "dialogs: OK button (the popup's yes)", 1),
    button(96, 4, 4, 34, 34, "X", "dialogs: cancel button (the popup's no)", 1),
    button(96, 8, 4, 34, 34, "UP", "lists: scroll up button", 1),
    button(96, 12, 4, 34, 34, "DN", "lists: scroll down button", 1),
    sprite(97, 0, 128, 32, 24, C_STORAGE, "carts: empty (+0) and one load of resource k (+8 k) by direction"),
    sprite(97, 648, 56, 32, 24, C_STORAGE, "carts: one load of fish while wharves are allowed (+648 + 8 k)"),
    figure(98, 104, C_FUN, "walker: actor"),
    block(99, 0, 1, 3, 34, C_STORAGE, "GRANARY", "building: granary"),
    sprite(99, 1, 1, 90, 60, C_STORAGE, "city view: granary upper piece"),
    sprite(99, 2, 4, 30, 20, C_FARM, "city view: granary grain heaps"),
    anim(99, 6, 4, 12, 30, KIT_ANIM_HOIST, C_STORAGE, "city view: granary frames with its full workforce (drawn image + frame + 5)"),
    tile(100, 0, 30, KIT_STYLE_FARM, "farms: crops by farm type at five growth stages; native crops"),
    figure(101, 104, C_FUN, "walker: lion tamer"),
    sprite(102, 0, 8, 40, 40, rgb(31, 20, 4), "figures: explosion frames", KIT_SPRITE_MIDDLE),
    sprite(103, 0, 1, 48, 20, rgb(6, 18, 28), "overlays: column cap, service set"),
    sprite(103, 1, 1, 24, 10, rgb(6, 18, 28), "overlays: column segment, service set"),
    sprite(103, 2, 1, 40, 24, rgb(6, 18, 28), "overlays: column foot, service set"),
    sprite(103, 9, 1, 48, 20, rgb(28, 8, 4), "overlays: column cap, risk set"),
    sprite(103, 10, 1, 24, 10, rgb(28, 8, 4), "overlays: column segment, risk set"),
    sprite(103, 11, 1, 40, 24, rgb(28, 8, 4), "overlays: column foot, risk set"),
    figure(104, 104, C_GOVERN, "walker: tax collector"),
    figure(105, 104, C_EDUCATION, "walker: school child", 14, 24),
    figure(106, 104, C_STORAGE, "walker: market trader and market buyer"),
    figure(107, 104, C_INDUSTRY, "walker: cart pusher, warehouseman, docker, native trader"),
    figure(108, 104, C_PEOPLE, "walker: immigrant and emigrant"),
    figure(109, 104, C_FUN, "walker: lion tamer with the whip"),
    figure(110, 104, C_CIVIC, "walker: engineer"),
    figure(111, 168, rgb(26, 14, 6), "walker: gladiator and rebel gladiator (fighting +104)"),
    tile(112, 0, KIT_PAVED_ROAD_IMAGES, KIT_STYLE_PAVED, "terrain: paved roads of the paved road pattern"),
    tile(112, KIT_PAVED_ROAD_IMAGES, KIT_PLAIN_ROAD_IMAGES, KIT_STYLE_ROAD, "terrain: plain roads of the road pattern (+49)"),
    tile(114, 0, 8, KIT_STYLE_RUBBLE, "terrain: rubble"),
    figure(115, 112, rgb(26, 4, 4), "walker: protester, criminal and rioter (gestures +104)"),
    figure(116, 104, C_HEALTH, "walker: barber"),
    figure(117, 152, C_CIVIC, "walker: prefect (fighting +104)"),
    figure(118, 112, rgb(10, 10, 10), "walker: homeless; senate idlers (+104..+108)"),
    block(119, 0, 1, 1, 8, rgb(12, 8, 6), nullptr, "buildings: ruin of a burnt tent", KIT_STYLE_RUBBLE),
    // The burning ruins by random value (+0, +9, +18, +27), each but the last with its flames.
    block(120, 0, 1, 1, 8, rgb(12, 8, 6), nullptr, "buildings: burning ruin", KIT_STYLE_RUBBLE),
    anim(120, 1, 8, 36, 40, KIT_ANIM_FIRE, rgb(31, 20, 4), "city view: the ruin's flames"),
    block(120, 9, 1, 1, 8, rgb(12, 8, 6), nullptr, "buildings: burning ruin", KIT_STYLE_RUBBLE),
    anim(120, 10, 8, 36, 40, KIT_ANIM_FIRE, rgb(31, 20, 4), "city view: the ruin's flames"),
    block(120, 18, 1, 1, 8, rgb(12, 8, 6), nullptr, "buildings: burning ruin", KIT_STYLE_RUBBLE),
    anim(120, 19, 8, 36, 40, KIT_ANIM_FIRE, rgb(31, 20, 4), "city view: the ruin's flames"),
    block(120, 27, 1, 1, 8, rgb(12, 8, 6), nullptr, "buildings: burning ruin", KIT_STYLE_RUBBLE),
    figure(121, 144, C_CIVIC, "walker: prefect going to a fire (+96 throwing water)"),
    block(122, 0, 1, 2, 26, C_INDUSTRY, "OIL", "building: oil workshop"),
    anim(122, 1, 6, 16, 30, KIT_ANIM_SMOKE, C_INDUSTRY, "city view: oil workshop frames while it works"),
    block(123, 0, 1, 2, 26, C_INDUSTRY, "WEAPONS", "building: weapons workshop"),
    anim(123, 1, 6, 16, 30, KIT_ANIM_SMOKE, C_INDUSTRY, "city view: weapons workshop frames while it works"),
    block(124, 0, 1, 2, 26, C_INDUSTRY, "FURNITURE", "building: furniture workshop"),
    anim(124, 1, 6, 16, 30, KIT_ANIM_SMOKE, C_INDUSTRY, "city view: furniture workshop frames while it works"),
    block(125, 0, 1, 2, 26, C_INDUSTRY, "POTTERY", "building: pottery workshop"),
    anim(125, 1, 6, 16, 30, KIT_ANIM_SMOKE, C_INDUSTRY, "city view: pottery workshop frames while it works"),
    sprite(126, 0, 27, 16, 20, C_MILITARY, "legions: soldier icons and flags (+0, +9, +18; +8 in place)"),
    sprite(127, 0, 10, 20, 24, C_MILITARY, "legions: standards and emblems; fishing (+3) and herd (+4) flags"),
    icon(128, 0, 26, 40, 40, C_GOVERN, "ADV", "advisors: icons and bar buttons (+13 highlighted)"),
    icon(129, 0, 18, 24, 24, C_STORAGE, "R", "resources: icons by resource (+16 denarii, +17 fish on wharves)"),
    figure(130, 104, C_TRADE, "walker: trade caravan and donkeys"),
    sprite(131, 0, 136, 28, 20, C_PEOPLE, "carts: migrants' cart (+0) and caravan loads (+8 + 8 resource)"),
    piece(132, 144, 16, 16, 0, "dialog kit: large panel of 12 x 12 pieces"),
    piece(133, 49, 16, 16, 2, "dialog kit: sunken inner panel of 7 x 7 pieces"),
    button(134, 0, 4, 27, 27, "?", "windows: help button"),
    button(134, 4, 4, 24, 24, "X", "windows: close button"),
    icon(134, 12, 4, 24, 24, C_UI, nullptr, "information window: get mark (+12), occupants (+13), picture (+14)"),
    tile(135, 0, 10, KIT_STYLE_FLAT, "overlays: desirability bands; natives overlay (+1)"),
    external(136, 1, 1024, 768, 0, "ADVISORS", "advisors: background picture"),
    button(137, 0, 45, 39, 26, "E", "editor: side panel tool buttons (normal, hovered, pressed)", KIT_BUTTON_THREE),
    button(137, 45, 7, 71, 23, "P", "editor: side panel page tabs (normal, hovered, pressed)", KIT_BUTTON_THREE),
    tile(138, 0, 12, KIT_STYLE_MEADOW, "terrain: meadow by density ring (+4, +8)"),
    sprite(139, 0, 8, 6, 40, rgb(16, 12, 8), "figures: map flag poles", KIT_SPRITE_FEET),
    sprite(140, 0, 6, 20, 14, rgb(28, 4, 4), "figures: map flags (earthquake, invasion, entry, exit, rivers)"),
    dot(141, 8, rgb(6, 18, 4), "minimap: open land"),
    dot(142, 4, rgb(4, 8, 24), "minimap: water"),
    dot(143, 4, rgb(2, 12, 2), "minimap: shrub and trees"),
    dot(145, 4, rgb(14, 14, 14), "minimap: rock and elevation"),
    dot(146, 4, rgb(22, 24, 6), "minimap: meadow"),
    dot(147, 1, rgb(18, 14, 8), "minimap: road"),
    dot(148, 5, rgb(28, 20, 10), "minimap: houses (+1..+4 by size)"),
    dot(149, 5, rgb(26, 6, 6), "minimap: other buildings (+1..+4 by size)"),
    dot(150, 1, rgb(20, 20, 20), "minimap: wall; reservoir base"),
    dot(151, 4, rgb(8, 16, 30), "minimap: aqueduct; reservoir by size"),
    dot(152, 1, rgb(0, 0, 0), "minimap: outside the map"),
    sprite(153, 0, 5, 20, 12, rgb(18, 12, 6), "figures: flotsam", KIT_SPRITE_MIDDLE),
    sprite(154, 0, 5, 20, 12, rgb(18, 12, 6), "figures: flotsam", KIT_SPRITE_MIDDLE),
    sprite(155, 0, 5, 20, 12, rgb(18, 12, 6), "figures: flotsam", KIT_SPRITE_MIDDLE),
    sprite(156, 0, 5, 20, 12, rgb(18, 12, 6), "figures: flotsam", KIT_SPRITE_MIDDLE),
    icon(157, 0, 1, 18, 200, rgb(8, 12, 24), nullptr, "population advisor: graph bars 20 apart"),
    icon(157, 1, 1, 8, 200, rgb(8, 12, 24), nullptr, "population advisor: graph bars 10 apart"),
    icon(157, 2, 1, 3, 200, rgb(8, 12, 24), nullptr, "population advisor: graph bars 4 apart"),
    icon(157, 3, 1, 1, 200, rgb(8, 12, 24), nullptr, "population advisor: graph bars 2 apart"),
    icon(158, 0, 1, 12, 12, rgb(28, 24, 4), nullptr, "lists: bullet; overlay submenu picture"),
    icon(159, 0, 32, 100, 60, C_PICTURE, "MESSAGE", "messages: pictures of the message topics"),
    external(160, 1, 1024, 768, 0, "THE END", "front end: picture window 58"),
    external(162, 1, 1024, 768, 0, "CREDITS", "front end: credits picture"),
    figure(163, 96, C_ANIMAL, "walker: the lion tamer's lion", 26, 20),
    sprite(164, 0, 14, 120, 100, C_STONE, "bridges: low (+0..+5) and ship bridge pieces (+6..+13)"),
    figure(165, 24, C_TRADE, "walker: trade ship (+0) and fishing boat (+8, fishing +16)", 40, 30),
    block(166, 0, 1, 3, 34, C_MILITARY, "BARRACKS", "building: barracks"),
    block(168, 0, 1, 3, 24, C_TRADE, "DOCK", "building: dock facing shore orientation 1"),
    anim(168, 1, 4, 22, 22, KIT_ANIM_WHEEL, C_TRADE, "city view: dock frames while it is busy (frame 1 idle)"),
    block(169, 0, 1, 3, 24, C_TRADE, "DOCK", "building: dock facing shore orientation 2"),
    anim(169, 1, 4, 22, 22, KIT_ANIM_WHEEL, C_TRADE, "city view: dock frames while it is busy (frame 1 idle)"),
    block(170, 0, 1, 3, 24, C_TRADE, "DOCK", "building: dock facing shore orientation 3"),
    anim(170, 1, 4, 22, 22, KIT_ANIM_WHEEL, C_TRADE, "city view: dock frames while it is busy (frame 1 idle)"),
    sprite(171, 0, 12, 30, 30, C_INDUSTRY, "city view: dockers at a dock by orientation and count"),
    pieces(172, 0, 1, 16, 86, 3, "empire map: vertical border"),
    pieces(172, 1, 1, 86, 16, 3, "empire map: horizontal border"),
    pieces(172, 2, 1, 16, 16, 3, "empire map: border corner"),
    pieces(172, 3, 1, 70, 40, 1, "empire map: bottom panel background"),
    icon(172, 4, 2, 86, 40, C_UI, nullptr, "empire map: spare frame pieces"),
    pieces(172, 6, 2, 82, 80, 3, "empire map: the frame's lower corners over the map"),
    pieces(172, 8, 1, 332, 84, 1, "empire map: the plaque of the chosen city's name"),
    icon(173, 0, 18, 24, 24, C_STORAGE, "R", "empire map: trade resource icons (+17 fish on wharves)"),
    sprite(174, 0, 4, 40, 40, C_GOVERN, "empire map: the player's city"),
    sprite(175, 0, 4, 40, 40, C_TRADE, "empire map: trade cities"),
    sprite(176, 0, 4, 40, 40, C_CIVIC, "empire map: Roman cities"),
    sprite(177, 0, 4, 40, 40, C_MILITARY, "empire map editor: kind 3 objects"),
    sprite(178, 0, 4, 40, 40, C_MILITARY, "empire map editor: kind 6 objects"),
    sprite(179, 0, 4, 40, 40, C_CIVIC, "empire map editor: kind 0 objects"),
    sprite(180, 0, 4, 40, 40, C_TRADE, "empire map editor: kind 2 objects"),
    sprite(181, 0, 4, 40, 40, C_NATIVE, "empire map editor: kind 4 objects"),
    sprite(182, 0, 4, 40, 40, C_NATIVE, "empire map editor: kind 5 objects"),
    block(183, 0, 2, 1, 20, C_NATIVE, "HUT", "building: native huts (two looks)"),
    block(183, 2, 1, 2, 28, C_NATIVE, "MEETING", "building: native meeting place"),
    block(184, 0, 1, 2, 28, C_RELIGION, "MISSION", "building: mission post"),
    block(185, 0, 1, 2, 26, C_HEALTH, "BATHS", "building: baths, idle"),
    external(186, 1, 1024, 768, 0, "PICTURE", "front end: picture window 55"),
    external(187, 1, 1024, 768, 0, "PICTURE", "front end: picture window 56"),
    external(188, 1, 1024, 768, 0, "PICTURE", "front end: picture window 57"),
    icon(189, 0, 1, 50, 24, C_UI, nullptr, "ratings advisor: a column's base"),
    icon(189, 1, 1, 28, 2, rgb(26, 22, 12), nullptr, "ratings advisor: a column's slice (2 x the rating, 1 pixel apart)"),
    icon(189, 2, 1, 62, 14, rgb(28, 24, 4), nullptr, "ratings advisor: a column's crown"),
    icon(190, 0, 80, 48, 48, C_PEOPLE, "P", "information window: figure portraits (the v-th image)"),
    sprite(191, 0, 1, 40, 30, C_FUN, "city view: theatre show"),
    sprite(192, 0, 1, 60, 40, C_FUN, "city view: amphitheatre show"),
    sprite(193, 0, 1, 90, 60, C_FUN, "city view: colosseum show"),
    figure(194, 144, C_MILITARY, "walker: tower sentry (throwing +96, dying +136)"),
    picture(195, 0, 1, 500, 232, "", "ratings advisor: backdrop picture behind the four columns"),
    icon(197, 0, 7, 24, 24, C_MILITARY, "L", "legion window: formation button pictures"),
    sprite(198, 0, 48, 16, 16, rgb(20, 16, 10), "figures: missiles in 16 directions (arrows +16, bolts +32)", KIT_SPRITE_MIDDLE),
    button(199, 0, 36, 27, 27, "ADV",
           "windows: the twelve advisors' buttons by advisor, three pictures each (labour +0, military +3, imperial +6, "
           "ratings +9, trade +12, population +15, health +18, ..., religion +27, ..., chief +33)",
           KIT_BUTTON_THREE),
    figure(200, 56, rgb(16, 12, 8), "walker: ballista (firing frames)", 30, 24),
    block(201, 0, 1, 3, 34, C_MILITARY, "MILACAD", "building: military academy"),
    figure(202, 152, rgb(24, 8, 8), "walker: javelin legion soldier (fighting +96, dying +144)"),
    figure(204, 160, rgb(28, 4, 4), "walker: legionary (fighting +96, dying +152)"),
    block(205, 0, 3, 3, 40, C_CIVIC, "ARCH", "building: triumphal arch by orientation"),
    figure(206, 42, rgb(30, 30, 30), "walker: seagulls (frames by id)", 12, 8),
    tile(207, 0, 20, KIT_STYLE_SHORE, "terrain: shore pieces near buildings (+8..+19)"),
    piece(208, 16, 16, 16, 4, "dialog kit: button borders, plain and highlighted (+8)"),
    figure(209, 104, C_STORAGE, "walker: porter of a market buyer"),
    block(210, 0, 1, 2, 30, C_STORAGE, "MARKET", "building: market in a fine area"),
    anim(210, 1, 4, 14, 18, KIT_ANIM_FLAG, rgb(30, 20, 4), "city view: market frames while it has workers"),
    block(211, 0, 1, 2, 30, C_HEALTH, "BATHS", "building: working baths in a fine area"),
    block(212, 0, 1, 2, 30, C_HEALTH, "BATHS", "building: idle baths in a fine area"),
    block(213, 0, 1, 5, 20, C_FUN, "HIPPODROME", "building: hippodrome parts for rotations 2 and 6 (+0, +2, +4)"),
    anim(213, 1, 1, 298, 90, KIT_ANIM_FENCE, C_FUN, "city view: the near wall over the horses (late pass)"),
    block(213, 2, 1, 5, 20, C_FUN, "HIPPODROME", "building: hippodrome middle part"),
    anim(213, 3, 1, 298, 90, KIT_ANIM_FENCE, C_FUN, "city view: the near wall over the horses (late pass)"),
    block(213, 4, 1, 5, 20, C_FUN, "HIPPODROME", "building: hippodrome end part"),
    anim(213, 5, 1, 298, 90, KIT_ANIM_FENCE, C_FUN, "city view: the near wall over the horses (late pass)"),
    sprite(213, 6, 3, 100, 40, C_FUN, "city view: hippodrome crowds (+6..+8)"),
    block(214, 0, 1, 5, 20, C_FUN, "HIPPODROME", "building: hippodrome parts for rotations 0 and 4 (+0, +2, +4)"),
    anim(214, 1, 1, 298, 90, KIT_ANIM_FENCE, C_FUN, "city view: the near wall over the horses (late pass)"),
    block(214, 2, 1, 5, 20, C_FUN, "HIPPODROME", "building: hippodrome middle part"),
    anim(214, 3, 1, 298, 90, KIT_ANIM_FENCE, C_FUN, "city view: the near wall over the horses (late pass)"),
    block(214, 4, 1, 5, 20, C_FUN, "HIPPODROME", "building: hippodrome end part"),
    anim(214, 5, 1, 298, 90, KIT_ANIM_FENCE, C_FUN, "city view: the near wall over the horses (late pass)"),
    sprite(214, 6, 3, 100, 40, C_FUN, "city view: hippodrome crowds (+6..+8)"),
    figure(215, 96, C_FUN, "walker: charioteer"),
    block(216, 0, 8, 2, 0, C_STONE, nullptr, "terrain: access ramps by orientation", KIT_STYLE_CLIFF),
    figure(217, 96, rgb(20, 12, 6), "walker: race horse 0", 30, 24),
    figure(218, 96, rgb(8, 8, 8), "walker: race horse 1", 30, 24),
    sprite(219, 0, 8, 30, 20, rgb(28, 20, 4), "figures: chariot of race horse 0"),
    sprite(220, 0, 8, 30, 20, rgb(28, 20, 4), "figures: chariot of race horse 1"),
    block(221, 0, 1, 5, 60, C_GOVERN, "SENATE", "building: senate in a fine area"),
    icon(222, 0, 5, 24, 24, C_MILITARY, "O", "legion window: order pictures"),
    sprite(223, 0, 4, 40, 40, C_NATIVE, "empire map: vanishing and distant cities"),
    sprite(224, 0, 4, 40, 40, C_MILITARY, "empire map editor: kind 7 objects"),
    icon(225, 0, 1, 10, 16, rgb(31, 28, 4), nullptr, "religion advisor: wrath bolt"),
    sprite(226, 0, 8, 40, 20, rgb(12, 8, 4), "figures: shipwreck", KIT_SPRITE_MIDDLE),
    sprite(227, 0, 1, 40, 30, rgb(16, 28, 4), "city view: plague ruin mark"),
    figure(228, 104, C_HEALTH, "walker: doctor and surgeon"),
    figure(229, 104, C_GOVERN, "walker: patrician"),
    figure(230, 104, C_RELIGION, "walker: missionary"),
    figure(231, 104, C_EDUCATION, "walker: teacher and librarian"),
    figure(232, 152, rgb(20, 6, 10), "walker: mounted legion soldier (fighting +96, dying +144)"),
    figure(233, 112, rgb(30, 30, 28), "walker: sheep (grazing, dying +104)", 22, 16),
    figure(234, 160, rgb(12, 12, 12), "walker: wolves (fighting +104, resting +152)", 22, 16),
    figure(235, 104, rgb(28, 28, 28), "walker: zebras", 22, 18),
    figure(236, 160, rgb(28, 10, 4), "walker: the emperor's legionary (walking +48, dying +152)"),
    sprite(237, 0, 80, 32, 24, C_FARM, "carts: several loads of food (+8 fish on wharves)"),
    sprite(238, 0, 1, 20, 30, rgb(4, 10, 28), "city view: trade warehouse flag"),
    tile(239, 0, 8, KIT_STYLE_ROCK, "terrain: single rocks"),
    block(239, 8, 4, 2, 10, C_STONE, nullptr, "terrain: 2x2 rocks", KIT_STYLE_ROCK),
    block(239, 12, 2, 3, 14, C_STONE, nullptr, "terrain: 3x3 rocks", KIT_STYLE_ROCK),
    tile(240, 0, 8, KIT_STYLE_ROCK, "terrain: map entry (+0..+3) and exit (+4..+7) markers"),
    sprite(241, 0, 21, 20, 24, C_MILITARY, "legions: morale pictures in 21 steps"),
    sprite(242, 0, 5, 20, 12, rgb(28, 24, 4), "figures: marked flotsam", KIT_SPRITE_MIDDLE),
    icon(243, 0, 3, 10, 10, C_TRADE, nullptr, "empire map: route limit marks (15, 25, 40)"),
    external(244, 1, 1024, 768, 0, "CAREER", "front end: mission choice background"),
    external(245, 9, 640, 400, 3, "MAP", "front end: mission choice maps by rank"),
    external(246, 1, 1024, 768, 0, "SCENARIOS", "front end: scenario list background"),
    icon(247, 0, 16, 120, 90, C_PICTURE, "SCENARIO", "front end and editor: scenario pictures"),
    sprite(248, 0, 2, 80, 60, C_MILITARY, "city view: gatehouse roofs"),
    icon(249, 0, 1, 30, 30, C_UI, nullptr, "help: hidden picture of topic 0"),
    sprite(250, 0, 104, 32, 24, C_INDUSTRY, "carts: several loads of goods (+8 fish on wharves)"),
    external(251, 4, 640, 480, 1, "LOADING", "start-up: the four loading pictures"),
    external(252, 45, 1024, 768, 0, "MISSION", "front end: mission lost (+0), then by mission m its briefing (+2m+1) and won (+2m+2) pictures"),
    icon(253, 0, 4, 150, 58, rgb(28, 24, 14), "CATEGORY",
         "side panel: the desert's clear land, road, water and security category pictures"),
    icon(254, 0, 3, 44, 44, C_MILITARY, nullptr, "front end: mission choice markers (hovered +1, chosen +2)"),
};
// Taken from the array itself, so adding or removing a row needs no second edit, and it must stand
// after the table because the length is known only there. In C++ a const at this level stays
// private to its file unless an earlier declaration makes it extern, so other files can link to it
// only through such a declaration in an included header.
const int kit_group_row_count = (int)std::size(kit_group_rows);

// Gives each group the number of its first image by a running total in group order. The parameter
// is really a pointer, so the length in the brackets is not enforced: the caller must hand over
// IMAGE_GROUP_COUNT entries. All of them are written, whatever they held before. The result
// depends on group numbers and sizes, not on the order of the table's rows.
void kitImageGroupFirsts(uint16_t firsts[IMAGE_GROUP_COUNT]) {
  // Numbering starts at 1, which leaves 0 free to mark a group without images. The dialogs count
  // on it: group 1 starts at image 1, so the raise arrow at its offset 14 is image 15. Starting
  // elsewhere would shift the image numbers that are named directly.
  int next = 1;
  // The walk must go upwards through all the numbers, including those without rows, since each
  // first is the sum of the sizes before it. Group 0 has no row, so it gets 0 and leaves the total
  // at 1 for group 1.
  for (int g = 0; g < IMAGE_GROUP_COUNT; g++) {
    // Looked up afresh for each group, which scans the whole table every time; with a table this
    // small that costs little and asks nothing of the row order. The size is the reach of the
    // group, so the holes between its rows receive numbers as well and offsets can be added
    // without a lookup.
    const int size = kitGroupSize(g);
    // An empty group gets 0 and not the running total, which would be the number of the next
    // group's first image and look valid. The entry has 16 bits while the total is an int, so the
    // first of each group with images must stay at 65535 or below for the stored value to be
    // right.
    firsts[g] = (uint16_t)(size > 0 ? next : 0);
    // Adding 0 for an empty group leaves the total where it was, so such groups cost no numbers.
    // For the start of the table: group 1 reaches 22, so group 2 starts at 23; groups 2 and 3 have
    // 8 images each, so group 3 starts at 31 and group 4 at 39; its 32 trees put group 5 at 71.
    next += size;
  }
}

// Returns the highest end of the group's rows, first offset plus count, and not the sum of their
// counts. In group 103 the two sets of three would add up to 6, but the second begins at 9, so the
// size is 12 and offset 11 still falls inside the group. Rows may therefore leave holes, overlap
// or stand in any order. kitImageGroupFirsts relies on this for its spacing.
int kitGroupSize(int group) {
  // Starting from 0 settles the case of no match: a group number without rows, and equally a
  // negative or too large one, returns 0, which kitImageGroupFirsts reads as no images.
  int size = 0;
  // The search runs to the end of the table and does not stop at the first match or when the group
  // changes, because a later row can reach further. For group 8 the size grows from 8 to 12 and
  // then to 14 as its rows of rocks go by.
  for (const kit_group_row& row : kit_group_rows)
    if (row.group == group && row.first + row.count > size)
      size = row.first + row.count;
  // This is one past the last usable offset: with a size of 14, offsets 0 to 13 belong to the
  // group, and 14 would already be the first image of the next group that has any.
  return size;
}
