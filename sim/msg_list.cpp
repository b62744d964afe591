// msg_list.cpp: the message list window: the log newest first, ten rows at a time with their
// envelopes, dates and titles, opened by a left click and deleted by a right click, scrolled by
// its arrows and its thumb.
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "sim/msg.h"
#include "ui/ui_button.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/view.h"

// Draws the message list and turns mouse input into opening, deleting and scrolling its entries.
// The entries are read from city_messages starting at message_list_scroll, so the log must already
// be sorted with its used entries in front, as msgSortLog leaves it. Drawing and mouse handling
// share the position functions and the button arrays, which keeps what is seen and what is hit in
// the same place. The mouse handler works out the hovered row and the scroll position, and the
// next draw shows them as a red row and a moved thumb.
int32_t message_list_hovered_row;

namespace {

constexpr int32_t LIST_X = 0, LIST_Y = 32;            // the outer panel in the 640 x 480 area
constexpr int32_t LIST_WIDTH_BLOCKS = 30, LIST_HEIGHT_BLOCKS = 22;
constexpr int32_t INNER_X = 16, INNER_Y = 112;        // the inner panel of the rows
constexpr int32_t INNER_WIDTH_BLOCKS = 26, INNER_HEIGHT_BLOCKS = 13;
// Both the drawn rows and their buttons step by this distance, so text and hit areas move
// together.
constexpr int32_t ROW_SPACING = 20;
constexpr int32_t ROW_WIDTH = 416, ROW_HEIGHT = 18;
// Shorter than DRAG_LENGTH by 25, the amount dragThumb subtracts from the mouse position to get
// the thumb's offset. Change the two together, or a full drag no longer ends at the thumb's lowest
// place.
constexpr int32_t THUMB_TRAVEL = INNER_HEIGHT_BLOCKS * UI_TILE - 77; // the thumb's offsets 0..this
constexpr int32_t DRAG_LENGTH = INNER_HEIGHT_BLOCKS * UI_TILE - 52;  // the strip the mouse drags in
constexpr uint16_t LIST_COLOUR = 0x30E2;
constexpr uint16_t LIST_EMPTY_COLOUR = 0xFFBB;
constexpr int32_t LIST_GROUP_ENVELOPES = 90;
// The problem value is added to one of the other two: an unread problem uses image 14 + 2 = 16 of
// the group, a read one 15 + 2 = 17.
constexpr int32_t ENVELOPE_UNREAD = 14, ENVELOPE_READ = 15, ENVELOPE_PROBLEM = 2;

// Worked out on each call, so the layout follows the screen offset when that changes.
int32_t outerX() { return screen_offset_x + LIST_X; }
int32_t outerY() { return screen_offset_y + LIST_Y; }
int32_t innerX() { return screen_offset_x + INNER_X; }
int32_t innerY() { return screen_offset_y + INNER_Y; }

// The countdowns start at zero and are running state, so the arrays built from this are not const;
// msgListHandleMouse reads press_countdown back from them.
constexpr image_button imageButton(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t group,
                                   uint16_t offset, ui_handler action, int32_t param1) {
  return {.x = x, .y = y, .width = width, .height = height, .type = IMAGE_BUTTON_CLICK, .image_group = group,
          .image_offset = offset, .on_left = action, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
          .hover_countdown = 0, .param1 = param1, .param2 = 0};
}

void closeList() { uiCloseToCity(); }

// Help at the outer panel's (16, height - 42), close at (width - 38, height - 36).
image_button list_buttons[2] = {
    imageButton(16, LIST_HEIGHT_BLOCKS * UI_TILE - 42, 27, 27, 134, 0, msgListHelp, 0),
    imageButton(LIST_WIDTH_BLOCKS * UI_TILE - 38, LIST_HEIGHT_BLOCKS * UI_TILE - 36, 24, 24, 134, 4, closeList, 0),
};
// The arrows at the inner panel's right edge, top and bottom.
image_button list_arrows[2] = {
    imageButton(INNER_WIDTH_BLOCKS * UI_TILE - 1, 0, 39, 26, 96, 8, msgListArrow, 0),
    imageButton(INNER_WIDTH_BLOCKS * UI_TILE - 1, INNER_HEIGHT_BLOCKS * UI_TILE - 26, 39, 26, 96, 12, msgListArrow, 1),
};

// Coordinates are relative to the inner panel. Row 3 runs from y 64 to 82 and row 4 starts at 84,
// which leaves a narrow gap that belongs to no row. The row number travels in param1 to the open
// and delete handlers.
constexpr generic_button rowButton(int32_t i) {
  return {.x1 = 0,
          .y1 = (int16_t)(4 + ROW_SPACING * i),
          .x2 = ROW_WIDTH,
          .y2 = (int16_t)(4 + ROW_SPACING * i + ROW_HEIGHT),
          .on_left = msgListOpenRow, .on_right = msgListDeleteRow, .click_kind = BUTTON_CLICK_PRESS, .param1 = i,
          .param2 = 0};
}
const generic_button list_rows[MSG_LIST_ROWS] = {rowButton(0), rowButton(1), rowButton(2), rowButton(3),
                                                 rowButton(4), rowButton(5), rowButton(6), rowButton(7),
                                                 rowButton(8), rowButton(9)};

// Gives null for a type whose topic falls outside the table; drawRow then uses the ordinary
// envelope and leaves the title out.
const message_topic* topicOf(int32_t type) {
  const int32_t topic = msgDefinitionIndex(type);
  return topic >= 0 && topic < TXT_TOPICS ? &message_topics[topic] : nullptr;
}

void drawRow(int32_t row, const city_message& m) {
  const int32_t x = innerX(), y = innerY() + ROW_SPACING * row;
  const message_topic* topic = topicOf(m.type);
  const int32_t problem = topic && topic->sub_kind == 1 ? ENVELOPE_PROBLEM : 0;
  const int32_t envelopes = image_groups[LIST_GROUP_ENVELOPES];
  if (m.is_read)
    gfxDrawImage(envelopes + ENVELOPE_READ + problem, x + 12, y + 6);
  else
    gfxDrawImage(envelopes + ENVELOPE_UNREAD + problem, x + 8, y + 6);
  const int32_t font = txtFont(message_list_hovered_row == row + 1 ? FONT_NORMAL_RED : FONT_NORMAL_CREAM);
  // Must be cleared before the month is drawn: the year's x position adds the advance that the
  // month text leaves here.
  text_advance = 0;
  txtDrawGame(25, m.month, x + 42, y + 8, font, LIST_COLOUR);
  txtDrawYear(0, m.year, x + 42 + text_advance + 4, y + 8, font, LIST_COLOUR);
  if (topic)
    txtDraw(txtTopicText(topic->title), x + 180, y + 8, font, LIST_COLOUR);
}

void drawThumb() {
  int32_t percent;
  // The two end cases also protect the division: it is reached only with the scroll strictly
  // between 0 and the maximum. With 30 entries the maximum is 20, so a scroll of 5 gives 25
  // percent of the travel.
  if (message_list_scroll <= 0)
    percent = 0;
  else if (message_list_scroll >= message_list_scroll_max)
    percent = 100;
  else
    percent = message_list_scroll * 100 / message_list_scroll_max;
  // While held, the thumb follows the mouse offset, because the position derived from the scroll
  // moves in whole percents and would jump.
  const int32_t offset = message_list_dragging ? message_list_drag_y : THUMB_TRAVEL * percent / 100;
  gfxDrawImage(image_groups[UI_GROUP_STRIPS] + 39, innerX() + INNER_WIDTH_BLOCKS * UI_TILE + 9,
               innerY() + 26 + offset);
}

int32_t dragThumb() {
  // Returns 1 only when the drag took the mouse, which ends the handler's work for that frame.
  if (message_list_scroll_max <= 0 || !mouse_left_down)
    return 0;
  const int32_t x = innerX() + INNER_WIDTH_BLOCKS * UI_TILE, y = innerY();
  if (mouse_x < x + 1 || mouse_x > x + 41 || mouse_y < y + 26 || mouse_y > y + 26 + DRAG_LENGTH)
    return 0;
  // The strip starts 26 below the panel's top, so p runs from 15 to DRAG_LENGTH + 15. The cap
  // makes the lowest 15 pixels all count as 100 percent, which gives exactly the maximum scroll.
  int32_t p = mouse_y - y - 11;
  if (p > DRAG_LENGTH)
    p = DRAG_LENGTH;
  message_list_scroll = message_list_scroll_max * (p * 100 / DRAG_LENGTH) / 100;
  message_list_dragging = 1;
  // Offsets the thumb upwards from the mouse position. At the cap this gives THUMB_TRAVEL, and
  // near the top it stops at 0.
  message_list_drag_y = p - 25 > 0 ? p - 25 : 0;
  full_redraw = 1;
  return 1;
}

} // namespace

void msgListDrawBackground() {
  viewDrawCityAtCamera();
  const int32_t ox = outerX(), oy = outerY();
  uiDrawPanel(ox, oy, LIST_WIDTH_BLOCKS, LIST_HEIGHT_BLOCKS);
  txtDrawGameCentered(63, 0, ox, oy + 16, LIST_WIDTH_BLOCKS * UI_TILE, txtFont(FONT_LARGE_TIGHT), LIST_COLOUR);
  const int32_t ix = innerX(), iy = innerY();
  uiDrawInnerPanel(ix, iy, INNER_WIDTH_BLOCKS, INNER_HEIGHT_BLOCKS);
  // An empty log has no columns to label, so the headers and the hint are skipped.
  if (city_message_count <= 0) {
    txtDrawGameWrapped(63, 1, ix + 16, iy + 80, (INNER_WIDTH_BLOCKS - 3) * UI_TILE, txtFont(FONT_NORMAL_BROWN),
                       LIST_EMPTY_COLOUR);
    return;
  }
  // The two headers use the x offsets 42 and 180, the same at which drawRow puts the date and the
  // title.
  txtDrawGame(63, 2, ix + 42, iy - 12, txtFont(FONT_SMALL_TOOLTIP), LIST_COLOUR);
  txtDrawGame(63, 3, ix + 180, iy - 12, txtFont(FONT_SMALL_TOOLTIP), LIST_COLOUR);
  txtDrawGameWrapped(63, 4, ix + 50, iy + INNER_HEIGHT_BLOCKS * UI_TILE + 12, INNER_WIDTH_BLOCKS * UI_TILE - 100,
                     txtFont(FONT_SMALL_PLAIN), LIST_COLOUR);
}

void msgListDrawForeground() {
  uiDrawImageButtons(outerX(), outerY(), list_buttons, 2);
  for (int32_t row = 0; row < MSG_LIST_ROWS; row++) {
    const int32_t n = message_list_scroll + row;
    // Used entries stand in front, so the first index past the count ends the list. With 23
    // entries scrolled to 13, the ten rows show entries 13 to 22.
    if (n < 0 || n >= city_message_count || n >= MSG_LOG_SIZE)
      break;
    drawRow(row, city_messages[n]);
  }
  if (message_list_scroll_max > 0) {
    uiDrawImageButtons(innerX(), innerY(), list_arrows, 2);
    drawThumb();
  }
}

void msgListHandleMouse() {
  const int32_t ox = outerX(), oy = outerY();
  uiFindImageButton(ox, oy, list_buttons, 2, MSG_LIST_TIP_BASE);
  if (uiHandleImageButtons(ox, oy, list_buttons, 2)) {
    redraw = 1;
    // A countdown at its full value ends the frame here, so the rows, the thumb and the
    // right-release exit do not act on the same mouse state.
    if (list_buttons[0].press_countdown == IMAGE_BUTTON_PRESS_FRAMES ||
        list_buttons[1].press_countdown == IMAGE_BUTTON_PRESS_FRAMES)
      return;
  }
  if (message_list_scroll_max > 0) {
    // Tooltip ids go on from the 10 and 11 of the help and close buttons.
    uiFindImageButton(innerX(), innerY(), list_arrows, 2, 12);
    if (uiHandleImageButtons(innerX(), innerY(), list_arrows, 2)) {
      redraw = 1;
      if (list_arrows[0].press_countdown == IMAGE_BUTTON_PRESS_FRAMES ||
          list_arrows[1].press_countdown == IMAGE_BUTTON_PRESS_FRAMES)
        return;
    }
  }
  // The row under the mouse is highlighted; a change redraws the rows on a clean background.
  const int32_t row = uiFindButton(innerX(), innerY(), list_rows, MSG_LIST_ROWS);
  hovered_button = row;
  if (row != message_list_hovered_row) {
    message_list_hovered_row = row;
    full_redraw = 1;
  }
  if (uiHandleButtons(innerX(), innerY(), list_rows, MSG_LIST_ROWS))
    return;
  if (dragThumb())
    return;
  // A right click on a row means delete, so leaving the window is offered only with the mouse off
  // the rows.
  if (row == 0)
    uiLeaveOnRightRelease(WINDOW_CITY);
}
