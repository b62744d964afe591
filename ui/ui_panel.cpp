// ui_panel.cpp: the dialog drawing kit: every panel, frame and strip laid out from 16-pixel
// tiles, with the zoom-open animation of the strips and zoom panels.
#include "ui/ui_panel.h"

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/snd.h"

int32_t ui_anim_state[UI_ANIM_SLOTS];

const zoom_frame zoom_frames[ZOOM_FRAME_COUNT] = {
    {0, 14, 10}, // state 5
    {0, 14, 10}, // 6
    {1, 13, 9},  // 7
    {1, 13, 9},  // 8
    {2, 12, 8},  // 9
    {3, 11, 7},  // 10
    {4, 9, 5},   // 11
    {5, 7, 3},   // 12
    {6, 5, 1},   // 13
    {7, 4, 0},   // 14
};

namespace {

// Offsets within the strip group.
constexpr int32_t STRIP_PIECES = 0;      // 3 s: left end, middle, right end of style s
constexpr int32_t ZOOM_PIECES = 6;       // 9 s + 6: the nine pieces of a zoom panel
constexpr int32_t ZOOM_PICTURES = 24;    // 8 s + 24 + frame
constexpr int32_t LABEL_PIECES = 40;     // 3 s + 40
constexpr int32_t ZOOM_OPEN_STATE = 15;  // from here on pieces are drawn
constexpr int32_t LABEL_OPEN_STATE = 20;

constexpr uint16_t MENU_TINT = 0xF863; // darkens the city under the build and overlay menus

int32_t state(int32_t slot) { return slot >= 0 && slot < UI_ANIM_SLOTS ? ui_anim_state[slot] : 0; }

void piece(int32_t group, int32_t offset, int32_t x, int32_t y) { gfxDrawImage(image_groups[group] + offset, x, y); }

// The offset of piece (i, j) of a bordered panel of w x h pieces whose middle rows step by
// row_step with variants cycling 0..variants - 1: top row corner, edge, corner; middle rows
// left, interior, right; bottom row corner, edge, corner. Row r counts middle rows from 0.
struct panel_layout {
  int32_t top_left, top_edge, top_right;
  int32_t left, interior, right; // of the first middle row
  int32_t bottom_left, bottom_edge, bottom_right;
  int32_t row_step, row_wrap;    // the middle rows' base grows by row_step, back to 0 at row_wrap
  int32_t variants;
};

constexpr panel_layout LARGE_PANEL = {0, 1, 11, 12, 13, 23, 132, 133, 143, 12, 120, 10};
constexpr panel_layout INNER_PANEL = {0, 1, 6, 7, 8, 13, 42, 43, 48, 7, 35, 5};

void drawPanelRow(int32_t group, const panel_layout& p, int32_t kind, int32_t r, int32_t x, int32_t y, int32_t w) {
  int32_t c = 0;
  for (int32_t j = 0; j < w; j++) {
    int32_t offset;
    const int first = j == 0, last = j == w - 1;
    switch (kind) {
    case 0: offset = first ? p.top_left : last ? p.top_right : p.top_edge + c; break;
    case 2: offset = first ? p.bottom_left : last ? p.bottom_right : p.bottom_edge + c; break;
    default: offset = first ? p.left + r : last ? p.right + r : p.interior + r + c; break;
    }
    if (!first && !last)
      c = (c + 1) % p.variants;
    piece(group, offset, x + UI_TILE * j, y);
  }
}

void drawBorderedPanel(int32_t group, const panel_layout& p, int32_t x, int32_t y, int32_t w, int32_t h) {
  int32_t r = 0;
  for (int32_t i = 0; i < h; i++) {
    const int32_t kind = i == 0 ? 0 : i == h - 1 ? 2 : 1;
    drawPanelRow(group, p, kind, r, x, y + UI_TILE * i, w);
    if (kind == 1) {
      r += p.row_step;
      if (r >= p.row_wrap)
        r = 0;
    }
  }
}

// A row of n pieces: the left end first, middles, the right end last (drawn over the left end
// when n is 1).
void drawStripPieces(int32_t first, int32_t x, int32_t y, int32_t n) {
  if (n <= 0)
    return;
  piece(UI_GROUP_STRIPS, first, x, y);
  for (int32_t k = 1; k < n - 1; k++)
    piece(UI_GROUP_STRIPS, first + 1, x + UI_TILE * k, y);
  piece(UI_GROUP_STRIPS, first + 2, x + UI_TILE * (n - 1), y);
}

int32_t zoomPicture(int32_t v, int32_t style, int32_t* dx, int32_t* dy) {
  const zoom_frame& f = zoom_frames[v - ZOOM_FIRST_STATE];
  *dx = f.dx;
  *dy = f.dy;
  return image_groups[UI_GROUP_STRIPS] + ZOOM_PICTURES + 8 * style + f.frame;
}

int32_t clampStyle(int32_t style) { return style == 1 ? 1 : 0; }

} // namespace

void uiDrawPanel(int32_t x, int32_t y, int32_t w, int32_t h) { drawBorderedPanel(UI_GROUP_PANEL, LARGE_PANEL, x, y, w, h); }

void uiDrawPanelFill(int32_t x, int32_t y, int32_t w, int32_t h) {
  for (int32_t i = 0; i < h; i++) {
    const int32_t r = (12 * i) % 120;
    for (int32_t j = 0; j < w; j++)
      piece(UI_GROUP_PANEL, 13 + r + j % 10, x + UI_TILE * j, y + UI_TILE * i);
  }
}

void uiDrawInnerPanel(int32_t x, int32_t y, int32_t w, int32_t h) {
  drawBorderedPanel(UI_GROUP_INNER_PANEL, INNER_PANEL, x, y, w, h);
}

void uiDrawInnerPanelBottom(int32_t x, int32_t y, int32_t w) { drawPanelRow(UI_GROUP_INNER_PANEL, INNER_PANEL, 2, 0, x, y, w); }

void uiDrawButtonBorder(int32_t x, int32_t y, int32_t width, int32_t height, int32_t highlighted) {
  const int32_t columns = (width + UI_TILE - 1) / UI_TILE;
  const int32_t rows = (height + UI_TILE - 1) / UI_TILE;
  if (columns <= 0 || rows <= 0)
    return;
  const int32_t set = highlighted ? 8 : 0; // 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right,
                                           // 5 bottom, 6 bottom-left, 7 left
  const int32_t right = x + width - UI_TILE, bottom = y + height - UI_TILE;
  piece(UI_GROUP_BUTTON_BORDER, set + 0, x, y);
  for (int32_t j = 1; j < columns - 1; j++)
    piece(UI_GROUP_BUTTON_BORDER, set + 1, x + UI_TILE * j, y);
  if (columns > 1)
    piece(UI_GROUP_BUTTON_BORDER, set + 2, right, y);
  if (rows == 1)
    return;
  for (int32_t i = 1; i < rows - 1; i++) {
    piece(UI_GROUP_BUTTON_BORDER, set + 7, x, y + UI_TILE * i);
    if (columns > 1)
      piece(UI_GROUP_BUTTON_BORDER, set + 3, right, y + UI_TILE * i);
  }
  piece(UI_GROUP_BUTTON_BORDER, set + 6, x, bottom);
  for (int32_t j = 1; j < columns - 1; j++)
    piece(UI_GROUP_BUTTON_BORDER, set + 5, x + UI_TILE * j, bottom);
  if (columns > 1)
    piece(UI_GROUP_BUTTON_BORDER, set + 4, right, bottom);
}

void uiDrawButtonStrip(int32_t slot, int32_t x, int32_t y, int32_t w, int32_t style) {
  style = clampStyle(style);
  const int32_t v = state(slot);
  if (v < ZOOM_FIRST_STATE || w <= 0)
    return;
  if (v < ZOOM_OPEN_STATE) {
    int32_t dx, dy;
    const int32_t image = zoomPicture(v, style, &dx, &dy);
    gfxDrawImage(image, x + dx + UI_TILE * (w - 2) / 2, y + dy);
    return;
  }
  const int32_t n = v - 13 < w ? v - 13 : w;
  drawStripPieces(STRIP_PIECES + 3 * style, x + UI_TILE * (w - n) / 2, y, n);
}

void uiDrawLabelStrip(int32_t slot, int32_t x, int32_t y, int32_t w, int32_t mode, int32_t style) {
  style = clampStyle(style);
  int32_t n = w;
  if (mode != 1) {
    const int32_t v = state(slot);
    if (v < LABEL_OPEN_STATE)
      return;
    if (v - 18 < w)
      n = v - 18;
  }
  drawStripPieces(LABEL_PIECES + 3 * style, x + UI_TILE * (w - n) / 2, y, n);
}

void uiDrawZoomPanel(int32_t slot, int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) {
  style = clampStyle(style);
  const int32_t v = state(slot);
  if (v < ZOOM_FIRST_STATE || w <= 0 || h <= 0)
    return;
  if (v < ZOOM_OPEN_STATE) {
    int32_t dx, dy;
    const int32_t image = zoomPicture(v, style, &dx, &dy);
    gfxDrawImage(image, x + dx + UI_TILE * (w - 2) / 2, y + dy + UI_TILE * (h - 2) / 2);
    return;
  }
  const int32_t pw = v - 13 < w ? v - 13 : w, ph = v - 13 < h ? v - 13 : h;
  x += UI_TILE * (w - pw) / 2;
  y += UI_TILE * (h - ph) / 2;
  const int32_t base = image_groups[UI_GROUP_STRIPS] + ZOOM_PIECES + 9 * style;
  for (int32_t i = 0; i < ph; i++) {
    const int32_t row = i == 0 ? 0 : i == ph - 1 ? 6 : 3; // top, bottom or middle pieces
    for (int32_t j = 0; j < pw; j++) {
      const int32_t column = j == 0 ? 0 : j == pw - 1 ? 2 : 1;
      const int32_t image = base + row + column;
      if (slot == UI_ANIM_MENUS)
        gfxTintImage(image, x + UI_TILE * j, y + UI_TILE * i, MENU_TINT);
      else
        gfxDrawImage(image, x + UI_TILE * j, y + UI_TILE * i);
    }
  }
}

int32_t uiAnimDone(int32_t slot) {
  ui_anim_state[UI_ANIM_GENERIC] = 100;
  if (state(slot) == 7)
    sndPlayEffect(UI_SOUND_PANEL);
  return 1;
}

void uiResetClip() {
  clip_left = 0;
  clip_top = 0;
  clip_right = screen_width;
  clip_bottom = screen_height;
}
