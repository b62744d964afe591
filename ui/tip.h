// tip.h: tooltips: the control tooltip after the mouse rested 150 ms on a button, field or menu
// title; the overlay tooltip of the tile under the mouse; the ratings tooltip over the senate.
// Each frame rebuilds the tooltip after the window's own drawing and mouse, draws it over
// everything and ends it again, so it never outlives the frame in which its condition fails.
#pragma once

#include <cstdint>

enum tooltip_kind_value : int32_t {
  TOOLTIP_CONTROL = 0, // an item of text group 68
  TOOLTIP_OVERLAY = 1, // the tile's text of group 66, in tooltip_overlay_text
  TOOLTIP_RATINGS = 2, // unemployment and the four ratings
};

constexpr uint32_t TIP_DELAY_MS = 150;      // the rest over a control before its tooltip shows
constexpr int32_t TIP_OVERLAY_TEXT_BYTES = 200;

extern int32_t tooltip_text;          // 0 no tooltip; else the text item (1 for overlay and ratings)
extern int32_t tooltip_kind;          // tooltip_kind_value
extern uint8_t tooltip_window;        // the window whose background the tooltip covers
extern uint32_t tooltip_hover_start;  // now_ms of the last frame with nothing that has a tooltip
extern char tooltip_overlay_text[TIP_OVERLAY_TEXT_BYTES]; // the overlay tooltip's text
extern int32_t tooltip_box_x, tooltip_box_y, tooltip_box_width, tooltip_box_height; // the box drawn last
// The rich text state (help_scroll_line, rich_lines_shown, rich_line_count) kept while a
// tooltip lays out its text with the same engine.
extern int32_t tooltip_saved_scroll[3];

// ---- tip.cpp ----

// Picks the control tooltip, or the ratings tooltip, of the current window; 1 when a tooltip
// rose this frame.
int32_t tipUpdateHover();
// Builds the overlay tooltip of the tile under the mouse; 1 when it rose.
int32_t tipBuildOverlayText();
// Draws the active tooltip by its kind.
void tipDraw();
void tipDrawOverlay();
void tipDrawRatings();
// Ends the active tooltip: the rich text state comes back and the window's background is
// redrawn in the next frame (full_redraw 2 unless a full redraw is asked already).
void tipClose();
// No tooltip, and the rest over a control starts again now (a message was posted or opened).
void tipResetTimer();
// The overlay tooltip's text item of group 66 for a tile under an overlay (0 none); for the tax
// income overlay *amount receives the number drawn before the text (-1 none).
int32_t tipOverlayTextItem(int32_t overlay, int32_t grid_offset, int32_t* amount);
