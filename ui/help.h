// help.h: the message and help window (window 5): a topic of "qz_mm.eng" with its title,
// pictures, subtitle and scrollable rich text; the history of followed links with its back
// button; the date line, family line and extra button of a dated message; the fixed layout
// around a message's video. The rich text engine (helpDrawRichText) also lays out the mission
// briefing and the tooltips.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

constexpr int32_t HELP_HISTORY_SIZE = 200;  // entries of help_history
constexpr int32_t HELP_HISTORY_KEPT = 199;  // a link is recorded while fewer entries are held
constexpr int32_t HELP_LINKS_MAX = 50;      // link rectangles registered per drawing
constexpr int32_t RICH_LINES_MAX = 999;     // lines laid out at most
constexpr int32_t RICH_TOKEN_SPAN = 1999;   // characters one token looks at
constexpr int32_t RICH_LINE_HEIGHT = 16;    // pixels from one line of rich text to the next
constexpr int32_t HELP_PICTURE_GROUP = 159; // image n of a topic is this group's first image + n - 1
constexpr int32_t HELP_TOPIC_MESSAGES = 10; // the help topic the message window's help button opens
constexpr int32_t HELP_ADVISOR_BUTTONS = 7; // message_button_variant 1..7

// One followed link: the topic it left and the line that topic was scrolled to.
struct help_history_entry {
  int32_t topic;
  int32_t scroll_line;
};

// The clickable box of a link, edges inclusive, in screen pixels.
struct help_link {
  int32_t x1, x2, y1, y2;
  int32_t topic;
};

// ---- the window's state ----
extern int32_t help_topic;           // the topic shown
extern int32_t help_keep_background; // 1: the window lies over the picture on screen, not the city
extern int32_t help_has_video;       // 1 while the video layout is in use
extern uint8_t help_return_window;   // the window current when it opened; restored by helpClose
extern int32_t help_x, help_y;       // screen position of the window
extern int32_t help_header_height;   // 48 for a help topic, 32 for every other kind
extern int32_t help_history_count;   // 0..HELP_HISTORY_KEPT
extern help_history_entry help_history[HELP_HISTORY_SIZE]; // newest last
extern int32_t help_link_count;      // 0..HELP_LINKS_MAX
extern help_link help_links[HELP_LINKS_MAX];

// ---- the rich text state, one set shared by the message window, the briefing and the tooltips ----
extern int32_t rich_text_x, rich_text_top; // screen position of the inner panel
extern int32_t rich_text_blocks;     // inner panel width in 16-pixel blocks (also centres pictures)
extern int32_t rich_panel_blocks;    // inner panel height in blocks
extern int32_t rich_lines_shown;     // lines drawn in the panel: rich_panel_blocks - 1
extern int32_t rich_line_count;      // lines the measuring pass counted; 0: measure at the next redraw
extern int32_t help_scroll_line;     // the first line drawn
extern int32_t rich_scroll_max;      // its largest value
extern int32_t rich_thumb_dragging;  // 1 once the thumb was dragged (until a step, link, back or opening)
extern int32_t rich_thumb_offset;    // the dragged thumb's offset in pixels
extern int32_t rich_text_font;       // font image base of plain text
extern int32_t rich_link_font;       // font image base of the single-byte characters of links
extern int32_t rich_token_length;    // characters taken by the last measured token

// ---- the buttons: single-button tables, placed where they are drawn ----
extern image_button message_back_button[1];
extern image_button message_close_button[1];
extern image_button message_scroll_up_button[1];
extern image_button message_scroll_down_button[1];
extern image_button message_help_button[1];
extern image_button message_goto_button[1];
extern image_button message_advisor_buttons[HELP_ADVISOR_BUTTONS][1];

// ============================================================================
// help.cpp: the window
// ============================================================================

// Opens the window on a topic (0..399), remembering the current window; keep_background 1
// lies over the picture already on screen instead of the city view. A topic outside the file
// or whose record has no size opens nothing. The video layout is used when the topic names a
// video and the message log is popping a message up (message_popup_wanted).
void helpOpenTopic(int32_t topic, int32_t keep_background);
// Stops the window's video, returns to help_return_window, clears the message's extra button.
void helpClose();
void helpDrawWindow();  // background of window 5
void helpDrawButtons(); // foreground of window 5 (and of the video window during the video layout)
void helpHandleMouse(); // mouse of window 5 (and of the video window during the video layout)
void helpBack();        // the back button: the newest history entry
void helpScrollStep();  // button_param1 0 one line up, 1 one line down
// The scroll thumb of the inner panel, only while rich_scroll_max > 0.
void helpDrawScrollThumb();
// Drags the thumb while the left button is held over its strip; 1 when it acted.
int32_t helpDragThumb();
// The briefing's scroll buttons at (origin_x + 544, origin_y + 152) and (+544, +366) and the
// thumb, only while rich_scroll_max is nonzero; and their mouse (1 when something acted).
void helpDrawPanelScroll(int32_t origin_x, int32_t origin_y);
int32_t helpHandlePanelScroll(int32_t origin_x, int32_t origin_y);

// ============================================================================
// help_rich.cpp: the rich text
// ============================================================================
//
// Markup: "@P" ends the line and indents the next by 50 pixels, "@L" ends the line, "@Gn"
// ends the line and shows picture n of HELP_PICTURE_GROUP centred on the lines below, "@n"
// followed by a word is a link to topic n. A double-byte character (a byte of 0x80 or above
// and the one after it) is a word of its own.

// Lays out text from pen position (x, y) in lines of at most width pixels. measure 1 counts
// the lines into rich_line_count and draws nothing; measure 0 draws the lines from
// help_scroll_line on, rich_lines_shown of them, registering their links. Every drawn line
// adds RICH_LINE_HEIGHT to text_line_y. At most RICH_LINES_MAX lines; reads nothing past the
// text's NUL.
void helpDrawRichText(const char* text, int32_t x, int32_t y, int32_t width, int32_t measure);
// Width of the next token (leading spaces and the word up to the next space, a markup code, a
// link, or up to a double-byte character); its length goes to rich_token_length.
int32_t helpMeasureToken(const char* text);
// Draws one laid-out line at (x, y) (nothing while measuring) and registers its links.
void helpDrawLine(const char* line, int32_t x, int32_t y, int32_t measure);
// Draws single-byte character c of the font (a font image base) at (x, y) unless measuring;
// returns its glyph image's width, 6 for a character without a glyph.
int32_t helpDrawGlyph(int32_t font, uint8_t c, int32_t x, int32_t y, int32_t measure);
// Registers a link box from x1 to x2 on the line at y (y - 1 .. y + 13) for a topic; nothing
// once HELP_LINKS_MAX are held or for a topic the window cannot open.
void helpAddLink(int32_t topic, int32_t x1, int32_t x2, int32_t y);
// On a left press, the topic of the link box under the mouse; else -1.
int32_t helpFindLink();
void helpClearLinks();
// 1 when helpOpenTopic opens the topic: within the file, with a window of some size.
int32_t helpTopicExists(int32_t topic);
// The image number of picture n (1-based) of HELP_PICTURE_GROUP, or 0 when the group holds
// no such image (the number lies outside the image table or past the group's end).
int32_t helpPictureImage(int32_t n);
