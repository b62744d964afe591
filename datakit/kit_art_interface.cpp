// kit_art_interface.cpp: placeholder sprites (carts, flags, missiles, props), panel pieces,
// buttons, icons, plain pictures, minimap dots and the tile stencil.
#include "datakit/kit_art.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const uint16_t WHITE = kitRgb(31, 31, 31), BLACK = kitRgb(1, 1, 1);

uint16_t loadColour(int r) {
  static const uint16_t colours[] = {kitRgb(20, 14, 8),  kitRgb(28, 24, 6),  kitRgb(8, 22, 4),   kitRgb(18, 8, 16),
                                     kitRgb(10, 16, 6),  kitRgb(24, 18, 10), kitRgb(10, 18, 26), kitRgb(20, 4, 10),
                                     kitRgb(26, 26, 20), kitRgb(12, 12, 14), kitRgb(14, 9, 5),   kitRgb(24, 12, 6),
                                     kitRgb(16, 20, 4),  kitRgb(28, 14, 20), kitRgb(20, 14, 8),  kitRgb(22, 10, 4)};
  return colours[r & 15];
}

// A cart facing relative direction r with a load of colour load (GFX_KEY: empty).
void cart(kit_canvas* c, int r, uint16_t load) {
  const int w = c->w, h = c->h;
  const bool across = (r & 3) == 1 || (r & 3) == 2;
  const int bw = across ? w - 8 : w / 2 + 2, bh = h / 3;
  const int x = (w - bw) / 2, y = h - bh - 6;
  kitFillRect(c, x, y, bw, bh, kitRgb(16, 10, 5));
  kitFrameRect(c, x, y, bw, bh, kitRgb(8, 5, 2));
  if (load != GFX_KEY)
    kitFillEllipse(c, w / 2, y - 1, bw / 2 - 1, bh / 2 + 1, load);
  kitFillCircle(c, x + 2, h - 5, 3, kitRgb(6, 4, 2));
  kitFillCircle(c, x + bw - 3, h - 5, 3, kitRgb(6, 4, 2));
}

void flag(kit_canvas* c, uint16_t colour, int index) {
  const int w = c->w, h = c->h;
  kitFillRect(c, 1, 0, 2, h, kitRgb(14, 10, 6));
  kitFillRect(c, 3, 1 + index % 3, w - 4, h / 2 - 1, colour);
  kitFrameRect(c, 3, 1 + index % 3, w - 4, h / 2 - 1, kitShade(colour, -8));
}

void arrow(kit_canvas* c, int direction16, uint16_t colour) {
  const double a = direction16 * 3.14159265358979 / 8.0;
  const double dx = std::sin(a), dy = -std::cos(a) * 0.6;
  const int cx = c->w / 2, cy = c->h / 2;
  kitLine(c, cx - (int)std::lround(dx * 6), cy - (int)std::lround(dy * 6), cx + (int)std::lround(dx * 6),
          cy + (int)std::lround(dy * 6), colour);
  kitFillCircle(c, cx + (int)std::lround(dx * 6), cy + (int)std::lround(dy * 6), 1, WHITE);
}

kit_canvas spriteCanvas(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const int local = index - row.first;
  switch (row.group) {
  case 97: // carts: empty, then one load of resource k at 8 k (+ direction)
    cart(&c, index % 8, index < 8 ? GFX_KEY : loadColour(index / 8));
    return c;
  case 131: // migrants' cart, then caravan loads
    cart(&c, index % 8, index < 8 ? kitRgb(20, 20, 24) : loadColour((index - 8) / 8));
    return c;
  case 237:
  case 250: { // several loads: a fuller cart
    cart(&c, index % 8, loadColour(index / 8 + (row.group == 250 ? 4 : 1)));
    kitFillEllipse(&c, c.w / 2, c.h / 2 - 3, c.w / 4, 3, loadColour(index / 8 + 2));
    return c;
  }
  case 126:
  case 127:
  case 139:
  case 140:
  case 238:
  case 241:
    if (row.group == 139) {
      kitFillRect(&c, 2, 0, 2, c.h, kitRgb(14, 10, 6));
    } else {
      flag(&c, row.group == 241 ? kitMix(kitRgb(28, 4, 4), kitRgb(4, 24, 4), local * 12) : kitShade(row.colour, local % 5),
           local);
      if (row.group == 127 || row.group == 126) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", local % 10);
        kitLabel(&c, c.w / 2 + 1, c.h / 4, text, 8, c.w, WHITE, BLACK);
      }
    }
    return c;
  case 198: // missiles: 16 directions each of javelins, arrows and bolts
    arrow(&c, index % 16, index < 16 ? kitRgb(20, 14, 8) : index < 32 ? kitRgb(26, 26, 24) : kitRgb(10, 10, 10));
    return c;
  case 102: { // explosion frames
    const int r = 4 + 2 * local;
    kitFillCircle(&c, c.w / 2, c.h / 2, r < c.w / 2 ? r : c.w / 2 - 1, kitRgb(31, 20 - local * 2, 2));
    kitFillCircle(&c, c.w / 2, c.h / 2, r / 2, kitRgb(31, 30, 10));
    return c;
  }
  default:
    break;
  }
  // Anything else: a rounded blob of the row's colour with a lighter rim and a mark of its index.
  kitFillEllipse(&c, c.w / 2, c.h / 2, c.w / 2 - 1, c.h / 2 - 1, kitShade(row.colour, local % 4));
  kitFillEllipse(&c, c.w / 2, c.h / 2 - 1, c.w / 2 - 3, c.h / 2 - 3, kitShade(row.colour, 4 + local % 4));
  if (c.w >= 20 && c.h >= 12) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", local);
    kitLabel(&c, c.w / 2, c.h / 2, text, 9, c.w - 2, WHITE, BLACK);
  }
  return c;
}

// A 16 x 16 piece of a panel laid out as columns x rows of pieces.
kit_canvas panelPiece(int index, int columns, int rows, uint16_t face, bool sunken) {
  kit_canvas c = kitCanvas(16, 16);
  const int col = index % columns, row = index / columns;
  const uint16_t light = sunken ? kitShade(face, -8) : kitShade(face, 6);
  const uint16_t dark = sunken ? kitShade(face, 6) : kitShade(face, -8);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      uint16_t v = kitShade(face, kitNoise(index, x, y) / 128 - (sunken ? 2 : 0));
      if (row == 0 && y < 2)
        v = light;
      if (col == 0 && x < 2)
        v = light;
      if (row == rows - 1 && y > 13)
        v = dark;
      if (col == columns - 1 && x > 13)
        v = dark;
      c.px[(size_t)y * 16 + x] = v;
    }
  return c;
}

// The strip group's pieces: a bar face in the plain or the highlighted style with the edge that
// its place in the strip or panel shows (bits: 1 left, 2 right, 4 top, 8 bottom).
kit_canvas stripPiece(int w, int h, int style, int edges, int index) {
  kit_canvas c = kitCanvas(w, h);
  const uint16_t face = style ? kitRgb(27, 21, 9) : kitRgb(21, 17, 11);
  const uint16_t light = kitShade(face, 5), dark = kitShade(face, -9);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint16_t v = kitShade(face, kitNoise(index, x, y) / 128);
      if (((edges & 4) && y < 2) || ((edges & 1) && x < 2))
        v = light;
      if (((edges & 8) && y >= h - 2) || ((edges & 2) && x >= w - 2))
        v = dark;
      c.px[(size_t)y * w + x] = v;
    }
  return c;
}

// The strips and zoom pieces of the dialog kit, by offset in their group.
kit_canvas stripGroupCanvas(const kit_group_row& row, int index) {
  switch (row.style) {
  case 5: { // text button strips: left end, middle, right end of styles 0 and 1
    const int place = index % 3;
    return stripPiece(row.width, row.height, index / 3 % 2, 4 | 8 | (place == 0 ? 1 : place == 2 ? 2 : 0), index);
  }
  case 6: { // zoom panel pieces: a 3 x 3 layout of styles 0 and 1
    const int local = (index - 6) % 9, style = (index - 6) / 9 % 2;
    const int column = local % 3, line = local / 3;
    const int edges = (column == 0 ? 1 : column == 2 ? 2 : 0) | (line == 0 ? 4 : line == 2 ? 8 : 0);
    return stripPiece(row.width, row.height, style, edges, index);
  }
  case 7: { // the zoom-open picture, frames 0..7 of styles 0 and 1 growing to a strip's end
    static const int grow[8][2] = {{14, 10}, {13, 9}, {12, 8}, {11, 7}, {9, 5}, {7, 3}, {5, 1}, {4, 0}};
    const int frame = (index - 24) % 8, style = (index - 24) / 8 % 2;
    return stripPiece(32 - 2 * grow[frame][0], 26 - 2 * grow[frame][1], style, 15, index);
  }
  case 8: { // label strips: left end, middle, right end of styles 0 and 1
    const int place = (index - 40) % 3;
    return stripPiece(row.width, row.height, (index - 40) / 3 % 2, 4 | 8 | (place == 0 ? 1 : place == 2 ? 2 : 0), index);
  }
  default: { // the scroll thumb and the spare pieces
    kit_canvas c = stripPiece(row.width, row.height, 1, 15, index);
    kitFillEllipse(&c, c.w / 2, c.h / 2, c.w / 4, c.h / 4, kitRgb(12, 8, 4));
    return c;
  }
  }
}

kit_canvas pieceCanvas(const kit_group_row& row, int index) {
  if (row.group == 15)
    return stripGroupCanvas(row, index);
  switch (row.style) {
  case 0: // large panel, 12 x 12 pieces
    return panelPiece(index, 12, 12, kitRgb(24, 20, 14), false);
  case 2: // sunken inner panel, 7 x 7
    return panelPiece(index, 7, 7, kitRgb(14, 12, 9), true);
  case 4: { // button border: eight pieces (corners and edges), then the highlighted eight
    kit_canvas c = kitCanvas(16, 16);
    const uint16_t line = index >= 8 ? kitRgb(31, 26, 6) : kitRgb(8, 6, 4);
    const int p = index % 8; // 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left
    const bool top = p <= 2, right = p >= 2 && p <= 4, bottom = p >= 4 && p <= 6, left = p == 0 || p >= 6;
    for (int i = 0; i < 16; i++) {
      if (top)
        kitPut(&c, i, 0, line);
      if (bottom)
        kitPut(&c, i, 15, line);
      if (left)
        kitPut(&c, 0, i, line);
      if (right)
        kitPut(&c, 15, i, line);
    }
    return c;
  }
  case 10: { // the top bar's field under its texts: sunken
    kit_canvas c = kitCanvas(row.width, row.height);
    const uint16_t face = kitRgb(9, 6, 3);
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++)
        c.px[(size_t)y * c.w + x] =
            kitShade(face, kitNoise(index, x, y) / 256 + (y == 0 || x == 0 ? -4 : y == c.h - 1 ? 8 : 0));
    return c;
  }
  default: { // strips, zoom pieces, the top bar: textured pieces with a visible edge
    kit_canvas c = kitCanvas(row.width, row.height);
    const uint16_t face = row.style == 3 ? kitRgb(18, 12, 6) : kitRgb(22, 18, 12 + index % 4);
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++)
        c.px[(size_t)y * c.w + x] = kitShade(face, kitNoise(index, x, y) / 128 + (y == 0 ? 5 : y == c.h - 1 ? -6 : 0));
    return c;
  }
  }
}

// A filled arrow pointing up, down, left or right, centred in the canvas.
void arrowShape(kit_canvas* c, char direction, int shift, uint16_t colour) {
  const int half = (c->w < c->h ? c->w : c->h) / 3;
  const int cx = c->w / 2 + shift, cy = c->h / 2 + shift;
  for (int d = 0; d <= half; d++) {
    for (int t = -d; t <= d; t++) {
      switch (direction) {
      case '^': kitPut(c, cx + t, cy - half / 2 + d, colour); break;
      case 'v': kitPut(c, cx + t, cy + half / 2 - d, colour); break;
      case '<': kitPut(c, cx - half / 2 + d, cy + t, colour); break;
      default: kitPut(c, cx + half / 2 - d, cy + t, colour); break;
      }
    }
  }
}

kit_canvas buttonCanvas(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const int local = index - row.first;
  const int per = row.style & KIT_BUTTON_ARROW ? 2 : row.style & KIT_BUTTON_THREE ? 3 : 4;
  // normal, hovered, pressed, disabled; an arrow's second picture is its pressed one
  const int state = row.style & KIT_BUTTON_ARROW ? (local % 2) * 2 : local % per;
  uint16_t face = state == 1 ? kitRgb(28, 24, 14) : state == 2 ? kitRgb(18, 14, 8) : state == 3 ? kitRgb(16, 16, 16)
                                                                                                : kitRgb(24, 20, 12);
  kitFillRect(&c, 0, 0, c.w, c.h, face);
  const uint16_t light = kitShade(face, state == 2 ? -8 : 6), dark = kitShade(face, state == 2 ? 6 : -10);
  for (int x = 0; x < c.w; x++) {
    kitPut(&c, x, 0, light);
    kitPut(&c, x, c.h - 1, dark);
  }
  for (int y = 0; y < c.h; y++) {
    kitPut(&c, 0, y, light);
    kitPut(&c, c.w - 1, y, dark);
  }
  if (row.style & KIT_BUTTON_ARROW) {
    arrowShape(&c, row.label ? row.label[0] : '^', state == 2, kitRgb(4, 3, 2));
    return c;
  }
  char text[16];
  if (row.label && std::strlen(row.label) <= 2 && !(row.style & KIT_BUTTON_EXACT))
    std::snprintf(text, sizeof text, "%s%d", row.label, local / per + 1);
  else
    std::snprintf(text, sizeof text, "%s", row.label ? row.label : "");
  kitLabel(&c, c.w / 2 + (state == 2), c.h / 2 + (state == 2), text, 11, c.w - 4,
           state == 3 ? kitRgb(10, 10, 10) : kitRgb(4, 3, 2), state == 3 ? GFX_KEY : kitRgb(30, 28, 22));
  return c;
}

// The names on the build category pictures (group 95 by offset; the desert's group 253).
const char* categoryName(int group, int index) {
  static const char* const central[] = {"HOUSING",  "TEMPLES",     "GOVERNMENT", "WATER",    "ENTERTAINMENT",
                                        "HEALTH",   "EDUCATION",   "ENGINEERING", "SECURITY", "INDUSTRY",
                                        "ROADS",    "CLEAR LAND",  "BUILD"};
  static const char* const desert[] = {"CLEAR LAND", "ROADS", "WATER", "SECURITY"};
  if (group == 95 && index >= 0 && index < 13)
    return central[index];
  if (group == 253 && index >= 0 && index < 4)
    return desert[index];
  return nullptr;
}

kit_canvas iconCanvas(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const int local = index - row.first;
  const uint16_t face = kitShade(row.colour, (local % 5) - 2);
  kitFillRect(&c, 0, 0, c.w, c.h, face);
  if (c.w >= 6 && c.h >= 6)
    kitFrameRect(&c, 0, 0, c.w, c.h, kitShade(face, -8));
  if (row.group == 129 || row.group == 173)
    kitFillEllipse(&c, c.w / 2, c.h / 2, c.w / 3, c.h / 3, loadColour(local));
  if (const char* name = categoryName(row.group, index)) {
    kitLabel(&c, c.w / 2, c.h / 2, name, 14, c.w - 8, WHITE, BLACK);
    return c;
  }
  if (row.label && c.w >= 16 && c.h >= 12) {
    char text[24];
    if (std::strlen(row.label) <= 3)
      std::snprintf(text, sizeof text, "%s%d", row.label, local);
    else
      std::snprintf(text, sizeof text, "%s", row.label);
    kitLabel(&c, c.w / 2, c.h / 2, text, c.h > 40 ? 14 : 10, c.w - 4, WHITE, BLACK);
  }
  return c;
}

// A sunken well in a panel: where the minimap and the category picture go.
void sunkenWell(kit_canvas* c, int x, int y, int w, int h, uint16_t face) {
  kitFillRect(c, x, y, w, h, kitShade(face, -7));
  for (int i = 0; i < w; i++) {
    kitPut(c, x + i, y, kitShade(face, -12));
    kitPut(c, x + i, y + h - 1, kitShade(face, 6));
  }
  for (int j = 0; j < h; j++) {
    kitPut(c, x, y + j, kitShade(face, -12));
    kitPut(c, x + w - 1, y + j, kitShade(face, 6));
  }
}

// The side panel's pictures: a stone face; the expanded panel (offset 1) has its wells for the
// minimap and the category picture (in panel coordinates: the panel stands at y 24).
kit_canvas sidePanelCanvas(const kit_group_row& row, int index) {
  kit_canvas c = kitCanvas(row.width, row.height);
  const uint16_t face = kitRgb(18, 12, 6);
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      c.px[(size_t)y * c.w + x] =
          kitShade(face, kitNoise(index, x, y) / 128 + (x < 2 ? 5 : x >= c.w - 2 ? -6 : 0));
  if (index == 1) {
    sunkenWell(&c, 7, 34, 148, 113, face);
    sunkenWell(&c, 5, 214, 152, 60, face);
  }
  return c;
}

kit_canvas pictureCanvas(const kit_group_row& row, int index) {
  if (row.group == 12)
    return sidePanelCanvas(row, index);
  kit_canvas c = kitCanvas(row.width, row.height);
  kitGradient(&c, kitShade(row.colour, 6), kitShade(row.colour, -4));
  kitFrameRect(&c, 0, 0, c.w, c.h, kitRgb(28, 24, 12));
  kitFrameRect(&c, 2, 2, c.w - 4, c.h - 4, kitRgb(20, 16, 8));
  if (!row.label) {
    // A backing without a name: a light field ruled every 25 pixels from the bottom.
    kitFillRect(&c, 4, 4, c.w - 8, c.h - 8, kitRgb(27, 25, 20));
    for (int y = c.h - 8; y > 4; y -= 25)
      for (int x = 4; x < c.w - 4; x += 2)
        kitPut(&c, x, y, kitRgb(22, 20, 15));
    return c;
  }
  if (row.label && !*row.label)
    return c; // a backdrop: the gradient and its frame alone
  char text[32];
  std::snprintf(text, sizeof text, "%s %d", row.label ? row.label : "PICTURE", index - row.first + 1);
  kitLabel(&c, c.w / 2, c.h / 2, text, 22, c.w - 8, kitRgb(31, 30, 24), BLACK);
  return c;
}

} // namespace

void kitArtSprites(const kit_group_row& row, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    kit_image img;
    if (!kitFigureSprite(row, row.first + i, &img) && !kitViewSprite(row, row.first + i, &img))
      img = kitImageFrom(spriteCanvas(row, row.first + i), IMAGE_TYPE_PLAIN, 1);
    if (row.style == KIT_SPRITE_FEET) {
      img.anim_offset_x = (int16_t)(img.width / 2);
      img.anim_offset_y = (int16_t)(img.height - 2);
    } else if (row.style == KIT_SPRITE_MIDDLE) {
      img.anim_offset_x = (int16_t)(img.width / 2);
      img.anim_offset_y = (int16_t)(img.height / 2);
    }
    out->push_back(img);
  }
}

void kitArtInterface(const kit_group_row& row, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    const int index = row.first + i;
    switch (row.kind) {
    case KIT_ART_PIECE:
      out->push_back(kitImageFrom(pieceCanvas(row, index), IMAGE_TYPE_PLAIN, 0));
      break;
    case KIT_ART_BUTTON:
      out->push_back(kitImageFrom(buttonCanvas(row, index), IMAGE_TYPE_PLAIN, 0));
      break;
    case KIT_ART_ICON:
      out->push_back(kitImageFrom(iconCanvas(row, index), IMAGE_TYPE_PLAIN, 0));
      break;
    case KIT_ART_PICTURE:
      out->push_back(kitImageFrom(pictureCanvas(row, index), IMAGE_TYPE_PLAIN, 0));
      break;
    case KIT_ART_DOT: {
      // Dots of the minimap: 2 x 2 at offset 0, growing squares for the building sizes.
      const int side = 2 * (i + 1);
      kit_canvas c = kitCanvas(row.group == 148 || row.group == 149 ? side : 2, row.group == 148 || row.group == 149 ? side : 2,
                               kitShade(row.colour, i % 3 - 1));
      out->push_back(kitImageFrom(c, IMAGE_TYPE_PLAIN, 0));
      break;
    }
    case KIT_ART_STENCIL: {
      kit_canvas c = kitCanvas(ISO_TILE_WIDTH, ISO_TILE_HEIGHT);
      for (int y = 0; y < ISO_TILE_HEIGHT; y++)
        for (int x = isoRowFirstColumn(y); x < isoRowFirstColumn(y) + isoRowPixels(y); x++)
          c.px[(size_t)y * c.w + x] = row.colour;
      out->push_back(kitImageFrom(c, IMAGE_TYPE_PLAIN, 0));
      break;
    }
    default:
      out->push_back(kit_image{});
      break;
    }
  }
}
