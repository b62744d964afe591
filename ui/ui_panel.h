// ui_panel.h: the dialog drawing kit: panels, inner panels, button borders, text button
// strips, label strips and zoom panels laid out from 16-pixel image tiles, and the animation
// slots that open the strips and zoom panels.
#pragma once

#include <cstdint>

// Image groups of the kit's tiles (a piece is the group's first image plus its offset).
constexpr int32_t UI_GROUP_STRIPS = 15;         // text button strips, zoom pieces and pictures, label strips
constexpr int32_t UI_GROUP_PANEL = 132;         // large panel, 12 x 12 pieces
constexpr int32_t UI_GROUP_INNER_PANEL = 133;   // sunken inner panel, 7 x 7 pieces
constexpr int32_t UI_GROUP_BUTTON_BORDER = 208; // eight border pieces, highlighted set at + 8
constexpr int32_t UI_TILE = 16;                 // pixels of one piece

constexpr int32_t UI_SOUND_PANEL = 1; // "wavs\panel1.wav": a strip opening

// Animation states by slot, all 0 at start. The openers of the dialogs set their slot to 0,
// their drawing raises it; the kit only reads them (uiAnimDone marks the generic slot done).
constexpr int32_t UI_ANIM_SLOTS = 14;
enum ui_anim_slot : int32_t {
  UI_ANIM_DISPLAY_OPTIONS = 2, // display options and difficulty
  UI_ANIM_SOUND_OPTIONS = 3,
  UI_ANIM_SPEED_OPTIONS = 4,
  UI_ANIM_GENERIC = 6,         // 100 once the main menu has been drawn
  UI_ANIM_MENUS = 8,           // build and overlay menus: their zoom panel tints the city
  UI_ANIM_WARNING_FIRST = 9,   // the five warning slots 9..13
};
extern int32_t ui_anim_state[UI_ANIM_SLOTS];

// The zoom-open picture by animation state 5..14: the picture's frame 0..7 and its offset.
struct zoom_frame {
  int8_t frame;
  int8_t dx;
  int8_t dy;
};
constexpr int32_t ZOOM_FIRST_STATE = 5;
constexpr int32_t ZOOM_FRAME_COUNT = 10; // states 5..14
extern const zoom_frame zoom_frames[ZOOM_FRAME_COUNT];

// ---- ui_panel.cpp ---- Positions are screen pixels; w and h count 16-pixel pieces unless
// said otherwise. Everything draws through gfxDrawImage under the clip rectangle. A slot
// outside 0..13 reads as state 0.

// The large panel with its border; one column draws the left pieces only, one row the top row.
void uiDrawPanel(int32_t x, int32_t y, int32_t w, int32_t h);
// Only the interior pieces of the large panel.
void uiDrawPanelFill(int32_t x, int32_t y, int32_t w, int32_t h);
// The sunken inner panel with its border.
void uiDrawInnerPanel(int32_t x, int32_t y, int32_t w, int32_t h);
// Only the bottom row of an inner panel.
void uiDrawInnerPanelBottom(int32_t x, int32_t y, int32_t w);
// The hollow frame of a button of width x height pixels; the last column and row end exactly
// at x + width and y + height.
void uiDrawButtonBorder(int32_t x, int32_t y, int32_t width, int32_t height, int32_t highlighted);
// A one-row text button of w pieces (style 0 plain, 1 highlighted), opening with its slot:
// nothing below state 5, a growing picture up to 14, then state - 13 pieces centred.
void uiDrawButtonStrip(int32_t slot, int32_t x, int32_t y, int32_t w, int32_t style);
// A one-row label strip of w pieces; mode 1 draws it whole, any other mode opens it with its
// slot (nothing below state 20, then state - 18 pieces centred).
void uiDrawLabelStrip(int32_t slot, int32_t x, int32_t y, int32_t w, int32_t mode, int32_t style);
// A w x h panel that zooms open with its slot; slot 8 tints its pieces into the screen.
void uiDrawZoomPanel(int32_t slot, int32_t x, int32_t y, int32_t w, int32_t h, int32_t style);
// Marks the generic slot done (100), plays the strip sound when the slot's state is exactly 7;
// returns 1.
int32_t uiAnimDone(int32_t slot);
// The clip rectangle becomes the whole screen.
void uiResetClip();
