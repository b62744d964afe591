// help.cpp: the message and help window: opening a topic, the normal layout with a dated
// message's header lines, the video layout, the buttons, links, history, scrolling and the
// scroll thumb.
#include "ui/help.h"

#include <cstring>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "engine/util.h"
#include "engine/vid.h"
#include "info/adv.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "ui/side.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/view.h"

// Shows one topic at a time, as a help page, a dated message or a message with a video. Opening a
// topic, following a link or going back sets help_topic and zeroes rich_line_count, which makes
// the next normal draw measure the text again and work out the panel and the scroll range. Drawing
// also fixes help_x, help_y and the rich_text values, and the buttons and mouse code use these, so
// a draw has to come before input. Scrolling changes help_scroll_line and asks for a redraw, and
// closing restores the window stored in help_return_window.
int32_t help_topic;
// At 0 the city is painted again behind the window on each draw; otherwise what is on the screen
// stays.
int32_t help_keep_background;
// Chooses between the two layouts in drawing, buttons and mouse handling alike; helpClose clears
// it.
int32_t help_has_video;
uint8_t help_return_window;
// Screen pixels of the window's corner, set by the layout that was drawn last.
int32_t help_x, help_y;
int32_t help_header_height;
int32_t help_history_count;
// Used as a stack: followLink puts the page being left on top and helpBack takes it off, with the
// newest entry at help_history_count - 1.
help_history_entry help_history[HELP_HISTORY_SIZE];

namespace {

constexpr uint16_t HELP_COLOUR = 0x30E2;         // every text of the window
constexpr int32_t HELP_TOPIC_ABOUT = 0;          // drawn with the picture of group 190
constexpr int32_t HELP_TOPIC_THEFT = 251;        // its date line counts denarii
constexpr int32_t HELP_GROUP_ABOUT_PICTURE = 190;
constexpr int32_t HELP_GROUP_HIDDEN_PICTURE = 249;
constexpr int32_t HELP_GROUP_RESOURCE_ICONS = 129;
constexpr int32_t HELP_RESOURCE_ICONS = 18;      // resources 0..15, denarii, troops
constexpr int32_t HELP_GROUP_THUMB = UI_GROUP_STRIPS;
constexpr int32_t HELP_THUMB_OFFSET = 39;
constexpr int32_t HELP_KIND_HELP = 0;
constexpr int32_t HELP_KIND_DATED = 2;
constexpr int32_t HELP_SUB_PROBLEM = 1;
constexpr int32_t HELP_SUB_REQUEST = 2;
constexpr int32_t HELP_SUB_DISCONTENT = 3;
constexpr int32_t HELP_SUB_NO_DATE = 4;
constexpr int32_t HELP_SUB_TRADE_CITY = 5;
constexpr int32_t HELP_SUB_AMOUNT = 6;
constexpr int32_t HELP_SUB_INVASION = 7;
// A topic's window is kept within the 640 x 480 area and large enough for its buttons.
constexpr int32_t HELP_MIN_WIDTH_BLOCKS = 8, HELP_MAX_WIDTH_BLOCKS = 40;
constexpr int32_t HELP_MIN_HEIGHT_BLOCKS = 6, HELP_MAX_HEIGHT_BLOCKS = 30;
constexpr int32_t HELP_MIN_PANEL_BLOCKS = 2; // the inner panel shows at least one line
constexpr int32_t HELP_VIDEO_LINES = 4;      // body lines of the video layout's inner panel

// The window of a topic, in blocks and in the centred 640 x 480 area.
struct help_geometry {
  int32_t x, y, width_blocks, height_blocks;
};

int32_t clampTo(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

help_geometry topicGeometry(const message_topic& t) {
  help_geometry g;
  g.width_blocks = clampTo(t.width_blocks, HELP_MIN_WIDTH_BLOCKS, HELP_MAX_WIDTH_BLOCKS);
  g.height_blocks = clampTo(t.height_blocks, HELP_MIN_HEIGHT_BLOCKS, HELP_MAX_HEIGHT_BLOCKS);
  // The size is limited first because the furthest position depends on it. A window of 30 blocks
  // is 480 pixels wide, so x may be at most 160 and a topic asking for 200 is moved to 160.
  g.x = clampTo(t.x, 0, 640 - g.width_blocks * UI_TILE);
  g.y = clampTo(t.y, 0, 480 - g.height_blocks * UI_TILE);
  return g;
}

// The index is not checked here; callers test helpTopicExists first.
const message_topic& shownTopic() { return message_topics[help_topic]; }

// Decides about the button that goes to the place of the event, for drawing and for clicks, so the
// two always agree.
int isProblem(const message_topic& t) {
  return t.kind == HELP_KIND_DATED && (t.sub_kind == HELP_SUB_PROBLEM || t.sub_kind == HELP_SUB_INVASION);
}

int32_t font(int32_t offset) { return txtFont(offset); }

// The resource's icon, or 0 for a value that names none.
int32_t resourceIcon(int32_t resource) {
  // Callers take the 0 as a sign to draw no icon.
  if (resource < 0 || resource >= HELP_RESOURCE_ICONS)
    return 0;
  return image_groups[HELP_GROUP_RESOURCE_ICONS] + resource + storeResourceImageOffset(resource, 3);
}

// The player's name, NUL-terminated whatever the settings file held.
const char* playerName() {
  // One byte longer than the setting, for the terminator. The buffer is static, so the next call
  // overwrites it and the pointer is meant for immediate use.
  static char name[sizeof settings.player_name + 1];
  std::memcpy(name, settings.player_name, sizeof settings.player_name);
  name[sizeof settings.player_name] = 0;
  return name;
}

// Holds until uiResetClip; both layouts call that before they end, or later drawing would be cut
// to the text panel.
void setClip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  clip_left = left;
  clip_top = top;
  clip_right = right;
  clip_bottom = bottom;
}

// The month and the year at (x_month, y) and (x_month + 2 + the month's advance, y); returns
// the advance of both.
int32_t drawDate(int32_t x_month, int32_t y) {
  const int32_t f = font(FONT_NORMAL_CREAM);
  text_advance = 0;
  txtDrawGame(25, help_message_month, x_month, y, f, HELP_COLOUR);
  // Saved before the year is drawn, because that draw changes text_advance too.
  const int32_t month_advance = text_advance;
  txtDrawYear(0, help_message_year, x_month + 2 + month_advance, y, f, HELP_COLOUR);
  return month_advance + text_advance;
}

// "To the governor" and the player's name at (x, y).
void drawAddressee(int32_t x, int32_t y) {
  const int32_t f = font(FONT_NORMAL_CREAM);
  text_advance = 0;
  txtDrawGame(63, 5, x, y, f, HELP_COLOUR);
  txtDraw(playerName(), x + text_advance, y, f, HELP_COLOUR);
}

// The request line of an emperor's request at (x, y). Its posters store the request's index
// as the message's second parameter.
void drawRequestLine(int32_t x, int32_t y) {
  const int32_t p = help_message_param2;
  // The parameter comes with the message, so it is checked before it indexes the request arrays.
  // Out of range, the line is left out.
  if (p < 0 || p >= SCN_REQUESTS)
    return;
  const int32_t f = font(FONT_NORMAL_CREAM);
  const int32_t resource = scenario_active.request_resource[p];
  txtDrawNumber(scenario_active.request_amount[p], 0, " ", x + 8, y, f, HELP_COLOUR);
  if (int32_t icon = resourceIcon(resource))
    gfxDrawImage(icon, x + 70, y - 5);
  txtDrawGame(23, resource, x + 100, y, f, HELP_COLOUR);
  // The months left are shown for the states up to 1; a request in a later state keeps just its
  // amount and goods.
  if (scenario_active.request_state[p] <= 1) {
    txtDrawCount(8, 4, scenario_active.request_months_left[p], x + 200, y, f, HELP_COLOUR);
    txtDrawGame(12, 2, x + 200 + text_advance, y, f, HELP_COLOUR);
  }
}

// The date line and the family line of a dated message; returns the body's top.
int32_t drawDatedHeader(const message_topic& t) {
  const int32_t f = font(FONT_NORMAL_CREAM);
  const int32_t x0 = rich_text_x, y0 = rich_text_top;
  // Its meaning depends on the sub kind: a sum of denarii, a text item, a trade city or an amount.
  const int32_t p = help_message_param1;
  if (t.sub_kind != HELP_SUB_NO_DATE) {
    const int32_t advance = drawDate(x0 + 10, y0 + 6);
    // A problem with a parameter shows that detail beside the date in place of the addressee. With
    // parameter 0, and for an invasion, the addressee is drawn as usual.
    if (t.sub_kind == HELP_SUB_PROBLEM && p != 0) {
      if (help_topic == HELP_TOPIC_THEFT)
        txtDrawCount(8, 0, p, help_x + 240, y0 + 6, f, HELP_COLOUR);
      else
        txtDrawGame(41, p, help_x + 240, y0 + 6, f, HELP_COLOUR);
    } else {
      drawAddressee(x0 + 80 + advance, y0 + 6);
    }
  }
  switch (t.sub_kind) {
  case HELP_SUB_PROBLEM:
  case HELP_SUB_INVASION:
    txtDrawGame(12, 1, help_x + 100, y0 + 44, f, HELP_COLOUR);
    return y0 + 86;
  case HELP_SUB_DISCONTENT: {
    const int32_t cause = cityPlayed().happiness_reason;
    // Causes 1..5 map to items 3..7 of the group; another value leaves the line empty.
    if (cause >= 1 && cause <= 5)
      txtDrawGame(12, cause + 2, help_x + 64, y0 + 44, f, HELP_COLOUR);
    return y0 + 86;
  }
  case HELP_SUB_NO_DATE:
    return y0 + 6;
  case HELP_SUB_TRADE_CITY:
    if (int32_t icon = resourceIcon(help_message_param2))
      gfxDrawImage(icon, help_x + 64, y0 + 40);
    // City 0 and numbers beyond the table give no name, though the body still starts at the same
    // height.
    if (p > 0 && p < EMPIRE_CITY_COUNT)
      txtDrawGame(21, empire_cities[p].name_id, help_x + 100, y0 + 44, f, HELP_COLOUR);
    return y0 + 86;
  case HELP_SUB_AMOUNT:
    if (int32_t icon = resourceIcon(help_message_param2))
      gfxDrawImage(icon, help_x + 64, y0 + 40);
    txtDrawNumber(p, '@', " Dn", help_x + 100, y0 + 44, f, HELP_COLOUR);
    return y0 + 86;
  default:
    return y0 + 56;
  }
}

// The top of the body of a dated message relative to the inner panel, before it is drawn.
int32_t datedBodyOffset(const message_topic& t) {
  // These distances must equal those drawDatedHeader returns below rich_text_top. The measuring
  // needs them before anything is drawn, and a difference would make the count of visible lines
  // wrong.
  switch (t.sub_kind) {
  case HELP_SUB_PROBLEM:
  case HELP_SUB_DISCONTENT:
  case HELP_SUB_TRADE_CITY:
  case HELP_SUB_AMOUNT:
  case HELP_SUB_INVASION:
    return 86;
  case HELP_SUB_NO_DATE:
    return 6;
  default:
    return 56;
  }
}

// The picture at (help_x + x, help_y + y); raises the text top below it.
void drawPicture(int32_t image, int32_t x, int32_t y, int32_t* top) {
  if (!image)
    return;
  gfxDrawImage(image, help_x + x, help_y + y);
  // Eight pixels of air follow the picture: at y 16 with a height of 100 the text starts no higher
  // than help_y + 124. The top only ever moves down, so of two pictures the lower one decides.
  const int32_t below = help_y + y + images[image].height + 8;
  if (below > *top)
    *top = below;
}

// The two tables are shared with the panel served by helpDrawPanelScroll, so the setting counts
// there as well.
void enableScrollButtons(uint8_t enabled) {
  message_scroll_up_button[0].enabled = enabled;
  message_scroll_down_button[0].enabled = enabled;
}

// Works from the top down: title, pictures and subtitle each may push the start of the text lower,
// and the inner panel takes the rest. An unmeasured topic is first laid out once to count its
// lines, and then drawn inside a clip.
void drawNormalLayout(const message_topic& t) {
  const help_geometry g = topicGeometry(t);
  help_x = screen_offset_x + g.x;
  help_y = screen_offset_y + g.y;
  help_header_height = t.kind == HELP_KIND_HELP ? 48 : 32;
  rich_text_x = help_x + 16;
  uiDrawPanel(help_x, help_y, g.width_blocks, g.height_blocks);

  int32_t top;
  const char* title = txtTopicText(t.title);
  // A title_x of 0 asks for a centred title; another value is a position of its own, with less
  // room kept below it.
  if (t.title_x == 0) {
    const int32_t y = help_y + (t.sub_kind == HELP_SUB_NO_DATE ? t.title_y : 14);
    txtDrawCentered(title, help_x, y, g.width_blocks * UI_TILE, font(FONT_LARGE_TIGHT), HELP_COLOUR);
    top = help_y + 48;
  } else {
    txtDraw(title, help_x + t.title_x, help_y + t.title_y, font(FONT_LARGE_TIGHT), HELP_COLOUR);
    top = help_y + 32;
  }

  if (t.image) {
    if (help_topic == HELP_TOPIC_ABOUT) {
      if (hidden_sequence_stage == 2) {
        drawPicture(image_groups[HELP_GROUP_HIDDEN_PICTURE], 16, 16, &top);
        uiDrawLabelStrip(0, help_x + 46, help_y + 56, 2, 1, 0);
      } else {
        drawPicture(image_groups[HELP_GROUP_ABOUT_PICTURE], 16, 16, &top);
      }
    } else {
      drawPicture(helpPictureImage(t.image), t.image_x, t.image_y, &top);
    }
  }
  if (t.image2)
    drawPicture(helpPictureImage(t.image2), t.image2_x, t.image2_y, &top);

  if (t.subtitle_x) {
    // After the wrapped draw text_line_y holds the subtitle's height, from which the new top is
    // worked out, so it must begin at 0.
    text_line_y = 0;
    txtDrawWrapped(txtTopicText(t.subtitle), help_x + t.subtitle_x, help_y + t.subtitle_y,
                   g.width_blocks * UI_TILE - t.subtitle_x - 16, font(FONT_SMALL_PLAIN), HELP_COLOUR);
    if (help_y + t.subtitle_y + text_line_y > top)
      top = help_y + t.subtitle_y + text_line_y + 4;
  }
  rich_text_top = top;

  const char* body = txtTopicText(t.body);
  // Zero marks a topic not measured since it was opened, linked to or returned to. Scrolling
  // leaves the count alone and skips this part.
  if (rich_line_count == 0) {
    enableScrollButtons(1);
    // For a help page 30 blocks high whose text begins 48 pixels down, the header's 48 and those
    // 48 make 6 blocks. With one more kept free, the panel gets 30 - 6 - 1 = 23 blocks and shows
    // 22 lines.
    rich_panel_blocks = g.height_blocks - (help_header_height + rich_text_top - help_y) / UI_TILE - 1;
    if (rich_panel_blocks < HELP_MIN_PANEL_BLOCKS)
      rich_panel_blocks = HELP_MIN_PANEL_BLOCKS;
    rich_lines_shown = rich_panel_blocks - 1;
    // A dated message starts its body below its header lines: those lines are not the body's.
    if (t.kind == HELP_KIND_DATED) {
      rich_lines_shown -= (datedBodyOffset(t) - 6) / RICH_LINE_HEIGHT;
      if (rich_lines_shown < 1)
        rich_lines_shown = 1;
    }
    // Measured at the narrow width that leaves room for the scroll bar. The last argument of 1 in
    // the next call makes it a measuring pass, which fills rich_line_count.
    rich_text_blocks = g.width_blocks - 4;
    helpDrawRichText(body, rich_text_x + 8, rich_text_top + 6, rich_text_blocks * UI_TILE - 16, 1);
    helpClearLinks(); // the measuring pass registers boxes at unscrolled places
    if (rich_line_count > rich_lines_shown) {
      // With 40 lines and 22 shown the scroll goes from 0 to 18, so the last page is full.
      rich_scroll_max = rich_line_count - rich_lines_shown;
    } else {
      rich_scroll_max = 0;
      enableScrollButtons(0);
      rich_text_blocks = g.width_blocks - 2; // the text takes the scroll bar's place
    }
    // A line restored by helpBack may lie past the end of the new measurement and is brought back
    // into range.
    if (help_scroll_line > rich_scroll_max)
      help_scroll_line = rich_scroll_max;
    full_redraw = 1;
  }

  uiDrawInnerPanel(rich_text_x, rich_text_top, rich_text_blocks, rich_panel_blocks);
  // The clip stays 3 pixels inside the panel, so scrolled text does not run over its border.
  setClip(rich_text_x + 3, rich_text_top + 3, rich_text_x + rich_text_blocks * UI_TILE - 3,
          rich_text_top + rich_panel_blocks * UI_TILE - 3);
  helpClearLinks();
  text_line_y = 0;
  int32_t body_y = rich_text_top + 6;
  if (t.kind == HELP_KIND_DATED)
    body_y = drawDatedHeader(t);
  // The last argument of 0 draws the text and registers its links at the places now visible.
  helpDrawRichText(body, rich_text_x + 8, body_y, rich_text_blocks * UI_TILE - 16, 0);
  if (t.kind == HELP_KIND_DATED && t.sub_kind == HELP_SUB_REQUEST)
    drawRequestLine(rich_text_x, rich_text_top + 86 + text_line_y);
  // Lifted before the thumb is drawn, which lies to the right of the clipped panel.
  uiResetClip();
  helpDrawScrollThumb();
}

// The window has a fixed size and ignores the topic's own measures. It has no scroll bar, so the
// body has to fit the few lines of the inner panel.
void drawVideoLayout(const message_topic& t) {
  const int32_t f = font(FONT_NORMAL_CREAM);
  help_x = screen_offset_x + 32;
  help_y = screen_offset_y + 28;
  uiDrawPanel(help_x, help_y, 26, 28);
  // A frame one pixel wider on each side than the picture, which starts at 8, 8.
  gfxDrawRect(help_x + 7, help_y + 7, 402, 294, HELP_COLOUR);
  helpClearLinks();
  if (video_request) {
    // The message log asked for the video when it posted the message: it plays in the video
    // window over this one, which comes back at its end. A request is used once.
    if (!vidPlay(txtTopicText(t.video), help_x + 8, help_y + 8, 1, WINDOW_MESSAGE))
      video_request = 0;
  }
  uiDrawInnerPanel(help_x + 8, help_y + 308, 25, 6);
  txtDrawCentered(txtTopicText(t.title), help_x + 8, help_y + 414, 400, font(FONT_SMALL_PLAIN), HELP_COLOUR);
  const int32_t advance = drawDate(help_x + 16, help_y + 312);
  // For a theft the stolen sum stands where the addressee would be, as in the dated header of the
  // normal layout.
  if (help_topic == HELP_TOPIC_THEFT && t.kind == HELP_KIND_DATED && t.sub_kind == HELP_SUB_PROBLEM)
    txtDrawCount(8, 0, help_message_param1, help_x + 90 + advance, help_y + 312, f, HELP_COLOUR);
  else
    drawAddressee(help_x + 90 + advance, help_y + 312);
  // The body keeps to the inner panel: the lines between the date and the request line.
  const int request = t.kind == HELP_KIND_DATED && t.sub_kind == HELP_SUB_REQUEST;
  // No line may be scrolled away here, so a position left from elsewhere is dropped.
  help_scroll_line = 0;
  // The request line takes the place of the last body line.
  rich_lines_shown = request ? HELP_VIDEO_LINES - 1 : HELP_VIDEO_LINES;
  rich_text_blocks = 25;
  setClip(help_x + 11, help_y + 311, help_x + 8 + 25 * UI_TILE - 3, help_y + 308 + 6 * UI_TILE - 3);
  text_line_y = 0;
  helpDrawRichText(txtTopicText(t.body), help_x + 16, help_y + 332, 384, 0);
  if (request)
    drawRequestLine(help_x, help_y + 384);
  uiResetClip();
}

// The extra button of a dated message: an advisor's, else the help button.
image_button* extraButton() {
  // Categories count from 1 and the table from 0. Both 0 and a value past the table give the help
  // button.
  const int32_t v = message_popup_category;
  if (v >= 1 && v <= HELP_ADVISOR_BUTTONS)
    return message_advisor_buttons[v - 1];
  return message_help_button;
}

// Finds (with a tooltip id, 0 none) and handles a one-button table at (x, y); 1 when the
// button acted this frame. A hover change redraws the buttons.
int32_t button(int32_t x, int32_t y, image_button* table, int32_t tooltip) {
  if (tooltip)
    uiFindImageButton(x, y, table, 1, tooltip);
  if (uiHandleImageButtons(x, y, table, 1))
    redraw = 1;
  // A countdown at its full value shows that the press was taken in this call. Its action may have
  // closed the window or changed the topic, so callers stop on 1 and do not use the old positions
  // further.
  return table[0].press_countdown == IMAGE_BUTTON_PRESS_FRAMES;
}

void followLink(int32_t topic) {
  // With the history full the link still opens, but the page being left is not stored and going
  // back skips it.
  if (help_history_count < HELP_HISTORY_KEPT)
    help_history[help_history_count++] = {help_topic, help_scroll_line};
  help_topic = topic;
  help_scroll_line = 0;
  // The new topic has its own length, so it must be measured again.
  rich_line_count = 0;
  rich_thumb_dragging = 0;
  helpClearLinks();
  full_redraw = 1;
}

// The advisor buttons of a dated message: the window closes, then the advisor opens.
void helpOpenAdvisor() {
  // Closing puts window_id back to the return window. Done after advOpen, it would undo a window
  // chosen there.
  helpClose();
  advOpen();
}

// x and y stay 0 because the place is given with each draw and each click test, which lets one
// table serve different windows.
constexpr image_button imageButton(int16_t width, int16_t height, int16_t type, uint16_t group, uint16_t offset,
                                   ui_handler action, int32_t param1) {
  return {.x = 0, .y = 0, .width = width, .height = height, .type = type, .image_group = group,
          .image_offset = offset, .on_left = action, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
          .hover_countdown = 0, .param1 = param1, .param2 = 0};
}

} // namespace

image_button message_back_button[1] = {imageButton(31, 20, IMAGE_BUTTON_CLICK, 90, 8, helpBack, 0)};
image_button message_close_button[1] = {imageButton(24, 24, IMAGE_BUTTON_CLICK, 134, 4, helpClose, 0)};
// Up and down share helpScrollStep and differ in the last argument, 0 for up and 1 for down. Both
// are of the hold type, unlike the click buttons around them.
image_button message_scroll_up_button[1] = {imageButton(39, 26, IMAGE_BUTTON_HOLD, 96, 8, helpScrollStep, 0)};
image_button message_scroll_down_button[1] = {imageButton(39, 26, IMAGE_BUTTON_HOLD, 96, 12, helpScrollStep, 1)};
image_button message_help_button[1] = {imageButton(18, 27, IMAGE_BUTTON_CLICK, 134, 0, msgWindowHelp, 1)};
image_button message_goto_button[1] = {imageButton(27, 27, IMAGE_BUTTON_CLICK, 92, 52, msgGoToLocation, 1)};
// The order is that of message_popup_category, starting at 1, and not that of the last argument.
// Category 2, for instance, is the trade entry, whose parameter is 5.
image_button message_advisor_buttons[HELP_ADVISOR_BUTTONS][1] = {
    {imageButton(27, 27, IMAGE_BUTTON_CLICK, 199, 0, helpOpenAdvisor, 1)},  // labour
    {imageButton(27, 27, IMAGE_BUTTON_CLICK, 199, 12, helpOpenAdvisor, 5)}, // trade
    {imageButton(27, 27, IMAGE_BUTTON_CLICK, 199, 15, helpOpenAdvisor, 6)}, // population
    {imageButton(27, 27, IMAGE_BUTTON_CLICK, 199, 6, helpOpenAdvisor, 3)},  // imperial
    {imageButton(27, 27, IMAGE_BUTTON_CLICK, 199, 3, helpOpenAdvisor, 2)},  // military
    {imageButton(27, 27, IMAGE_BUTTON_CLICK, 199, 18, helpOpenAdvisor, 7)}, // health
    {imageButton(27, 27, IMAGE_BUTTON_CLICK, 199, 27, helpOpenAdvisor, 10)}, // religion
};

// ============================================================================
// Opening and closing
// ============================================================================

void helpOpenTopic(int32_t topic, int32_t keep_background) {
  if (!helpTopicExists(topic)) {
    video_request = 0; // a video asked for a topic that does not open is not played elsewhere
    return;
  }
  // A topic opened from outside starts a new trail; followLink is the way that keeps the old one.
  help_history_count = 0;
  std::memset(help_history, 0, sizeof help_history);
  help_topic = topic;
  help_keep_background = keep_background;
  help_scroll_line = 0;
  rich_line_count = 0;
  rich_thumb_dragging = 0;
  // The video layout needs both a video in the topic and message_popup_wanted at 1. Otherwise the
  // same topic appears in the normal layout.
  help_has_video = message_topics[topic].video != 0 && message_popup_wanted == 1;
  helpClearLinks();
  full_redraw = 1;
  // Opened from the window itself (or its video), it keeps the window it returns to.
  if (window_id != WINDOW_MESSAGE && window_id != WINDOW_VIDEO)
    help_return_window = window_id;
  // Set after the test above, which needs the window that was open until now.
  window_id = WINDOW_MESSAGE;
}

void helpClose() {
  // The video is stopped while help_has_video still tells of it; the flag is cleared just below.
  if (help_has_video == 1)
    vidStopByUser();
  window_id = help_return_window;
  help_has_video = 0;
  // Cleared so that the next message does not inherit this one's advisor button.
  message_popup_category = 0;
  full_redraw = 1;
}

// ============================================================================
// Drawing
// ============================================================================

void helpDrawWindow() {
  if (!helpTopicExists(help_topic))
    return;
  const message_topic& t = shownTopic();
  // Both fonts are set before either layout, as the measuring and the drawing of rich text depend
  // on them.
  rich_text_font = font(FONT_NORMAL_CREAM);
  rich_link_font = font(FONT_NORMAL_RED);
  if (help_keep_background == 0) {
    viewDrawCityAtCamera();
    // The side panel is painted on a complete redraw alone; a scroll, which sets 2, repaints the
    // city and the window.
    if (full_redraw == 1)
      sideDrawCityBackground();
  }
  if (help_has_video)
    drawVideoLayout(t);
  else
    drawNormalLayout(t);
  redraw = 1; // this frame's foreground draws the buttons over the new background
}

void helpDrawButtons() {
  // Nothing is painted in a frame where neither the background nor a button changed.
  if (!helpTopicExists(help_topic) || (!redraw && !full_redraw))
    return;
  const message_topic& t = shownTopic();
  if (help_has_video) {
    // The places of all buttons here are repeated in helpHandleMouse and must be changed in both.
    uiDrawImageButtons(help_x + 16, help_y + 408, extraButton(), 1);
    uiDrawImageButtons(help_x + 372, help_y + 410, message_close_button, 1);
    return;
  }
  const help_geometry g = topicGeometry(t);
  const int32_t w = g.width_blocks * UI_TILE, h = g.height_blocks * UI_TILE;
  // Drawn only with a page to return to. The click area stays active without one, but helpBack
  // then does nothing.
  if (t.kind == HELP_KIND_HELP && help_history_count > 0) {
    uiDrawImageButtons(help_x + 16, help_y + h - 36, message_back_button, 1);
    txtDrawGame(12, 0, help_x + 52, help_y + h - 31, font(FONT_SMALL_PLAIN), HELP_COLOUR);
  }
  if (t.kind == HELP_KIND_DATED)
    uiDrawImageButtons(help_x + 16, help_y + h - 36, extraButton(), 1);
  if (isProblem(t))
    uiDrawImageButtons(help_x + 64, rich_text_top + 36, message_goto_button, 1);
  uiDrawImageButtons(help_x + w - 38, help_y + h - 36, message_close_button, 1);
  if (rich_scroll_max) {
    // The bar's left edge follows the panel's width, which is 2 blocks smaller when the text
    // scrolls.
    const int32_t x = rich_text_x + rich_text_blocks * UI_TILE - 1;
    uiDrawImageButtons(x, rich_text_top, message_scroll_up_button, 1);
    uiDrawImageButtons(x, rich_text_top + rich_panel_blocks * UI_TILE - 26, message_scroll_down_button, 1);
  }
}

void helpDrawScrollThumb() {
  if (rich_scroll_max <= 0)
    return;
  int32_t percent;
  // The two ends are set directly, so rounding cannot keep the thumb from reaching them.
  if (help_scroll_line <= 0)
    percent = 0;
  else if (help_scroll_line >= rich_scroll_max)
    percent = 100;
  else
    percent = utilPercentRatio(help_scroll_line, rich_scroll_max);
  // During a drag the thumb stays where the mouse put it, instead of jumping to the nearest line's
  // position. Otherwise its travel is the panel's height less 77: two arrows of 26 and the thumb's
  // 25. A panel of 20 blocks gives 320 - 77 = 243 pixels.
  const int32_t offset =
      rich_thumb_dragging ? rich_thumb_offset : utilPercentOf(rich_panel_blocks * UI_TILE - 77, percent);
  gfxDrawImage(image_groups[HELP_GROUP_THUMB] + HELP_THUMB_OFFSET, rich_text_x + rich_text_blocks * UI_TILE + 6,
               rich_text_top + 26 + offset);
}

// Serves another panel that scrolls rich text with the same shared state. The arrows have fixed
// places, but the thumb is placed from rich_text_x and rich_text_top, which must already describe
// that panel.
void helpDrawPanelScroll(int32_t origin_x, int32_t origin_y) {
  if (!rich_scroll_max)
    return;
  uiDrawImageButtons(origin_x + 544, origin_y + 152, message_scroll_up_button, 1);
  uiDrawImageButtons(origin_x + 544, origin_y + 366, message_scroll_down_button, 1);
  helpDrawScrollThumb();
}

// ============================================================================
// Mouse and button actions
// ============================================================================

void helpHandleMouse() {
  if (!helpTopicExists(help_topic))
    return;
  const message_topic& t = shownTopic();
  if (help_has_video) {
    // Each test that reports an action ends the handling, since that action may have changed the
    // topic or the window.
    if (button(help_x + 16, help_y + 408, extraButton(), 0))
      return;
    button(help_x + 372, help_y + 410, message_close_button, 11);
    return;
  }
  const help_geometry g = topicGeometry(t);
  const int32_t w = g.width_blocks * UI_TILE, h = g.height_blocks * UI_TILE;
  if (t.kind == HELP_KIND_HELP && button(help_x + 16, help_y + h - 36, message_back_button, 10))
    return;
  if (t.kind == HELP_KIND_DATED) {
    if (button(help_x + 16, help_y + h - 36, extraButton(), 0))
      return;
    if (isProblem(t) && button(help_x + 64, rich_text_top + 36, message_goto_button, 15))
      return;
  }
  if (button(help_x + w - 38, help_y + h - 36, message_close_button, 11))
    return;
  const int32_t x = rich_text_x + rich_text_blocks * UI_TILE - 1;
  if (button(x, rich_text_top, message_scroll_up_button, 12))
    return;
  if (button(x, rich_text_top + rich_panel_blocks * UI_TILE - 26, message_scroll_down_button, 13))
    return;
  // The thumb is tried before the links, so a drag does not also open a topic.
  if (helpDragThumb())
    return;
  // A negative result means that no link was hit, as 0 is a valid topic.
  const int32_t topic = helpFindLink();
  if (topic >= 0)
    followLink(topic);
}

int32_t helpHandlePanelScroll(int32_t origin_x, int32_t origin_y) {
  if (button(origin_x + 544, origin_y + 152, message_scroll_up_button, 12))
    return 1;
  if (button(origin_x + 544, origin_y + 366, message_scroll_down_button, 13))
    return 1;
  // The result tells the caller whether the scroll bar used the mouse in this frame.
  return helpDragThumb();
}

void helpBack() {
  if (help_history_count <= 0)
    return;
  // The entry is copied out before its slot is emptied, and the count is lowered with it.
  const help_history_entry e = help_history[--help_history_count];
  help_history[help_history_count] = {};
  help_topic = e.topic;
  // The old position returns with the topic; the next normal draw limits it to the range it
  // measures.
  help_scroll_line = e.scroll_line;
  helpClearLinks();
  rich_line_count = 0;
  rich_thumb_dragging = 0;
  full_redraw = 1;
}

void helpScrollStep() {
  if (button_param1 == 0) {
    if (help_scroll_line > 0)
      help_scroll_line--;
  } else if (help_scroll_line < rich_scroll_max) {
    help_scroll_line++;
  }
  // The registered links sit where the text was before the step; the next draw registers them
  // anew.
  helpClearLinks();
  // Ends the thumb's hold on the mouse position, so that it follows the line number again.
  rich_thumb_dragging = 0;
  full_redraw = 2;
}

int32_t helpDragThumb() {
  if (rich_scroll_max <= 0 || !mouse_left_down)
    return 0;
  const int32_t x = rich_text_x + rich_text_blocks * UI_TILE;
  // Only the stretch between the two arrows, each 26 pixels high, reacts.
  if (mouse_x < x + 1 || mouse_x > x + 41 || mouse_y < rich_text_top + 26 ||
      mouse_y > rich_text_top + rich_panel_blocks * UI_TILE - 26)
    return 0;
  const int32_t length = rich_panel_blocks * UI_TILE - 52;
  int32_t e = mouse_y - rich_text_top - 11;
  if (e > length)
    e = length;
  help_scroll_line = utilPercentOf(rich_scroll_max, utilPercentRatio(e, length));
  rich_thumb_dragging = 1;
  // In that example the thumb is drawn at 134 - 25 = 109. Near the top the difference would be
  // negative and is held at 0; at the bottom 268 - 25 = 243 is the same end that
  // helpDrawScrollThumb uses.
  rich_thumb_offset = e - 25 > 0 ? e - 25 : 0;
  helpClearLinks();
  full_redraw = 2;
  return 1;
}
