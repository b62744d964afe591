// opt_file.cpp: the game file dialog (window 13): the saved games of the game folder in a
// scrolling list of twelve rows with a draggable thumb, the typed name, and save, load and
// delete by that name; and the list thumb the scenario list shares.
#include "ui/opt.h"

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "engine/util.h"
#include "sim/save.h"
#include "ui/front.h"
#include "ui/ui_input.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// Runs a dialog that lists files in twelve rows and acts on the name in a text field; drawing,
// mouse, row picking and thumb also serve the editor's map file dialog. Opening fills the list,
// resets the scroll and puts the last name in the field. Each pass of the handler then lets Enter,
// a right press, the rows, the image buttons or the thumb act, in that order. OK completes the
// name, has it checked and hands it to the save module; a failure starts a countdown that the
// drawing shows as a red title. The scroll position links rows, arrows and thumb.
uint8_t file_dialog_mode;
uint8_t file_dialog_return_window = WINDOW_CITY;
uint8_t file_dialog_error_frames;
int32_t file_list_rows;
int32_t file_list_scroll;
int32_t file_list_selected;
int32_t file_list_is_maps;

constexpr int32_t GROUP_LIST_PIECES = 15;
constexpr int32_t LIST_THUMB = 39; // the thumb's image in that group
constexpr int32_t GROUP_DIALOG_BUTTONS = 96;
constexpr int32_t GROUP_FILE_TEXT = 43;
constexpr uint16_t FILE_TEXT = 0x30E2;
constexpr uint16_t FILE_ERROR_TEXT = 0xF800;
constexpr uint16_t NAME_CURSOR = 0xFFBB;
constexpr int32_t ROW_HEIGHT = 16;
constexpr int32_t ROW_TEXT_WIDTH = 288; // from the rows' x 160 to their right edge
constexpr int32_t THUMB_SPAN = 130;     // pixels the thumb travels
// Taken from the array itself, so it is the whole buffer with room for the closing zero.
constexpr size_t NAME_SIZE = sizeof text_field_save_name;

#define FILE_ROW(r)                                                                                                 \
  {160, 128 + ROW_HEIGHT * (r), 448, 144 + ROW_HEIGHT * (r), optPickFile, uiNoAction, BUTTON_CLICK_PRESS, (r), 0}
// Row r spans y 128 + 16 * r to 144 + 16 * r, and its text is drawn 2 pixels below the top. The
// param is r from 0, while the hover number counts from 1.
const generic_button file_list_buttons[FILE_LIST_ROWS] = {
    FILE_ROW(0), FILE_ROW(1), FILE_ROW(2), FILE_ROW(3), FILE_ROW(4),  FILE_ROW(5),
    FILE_ROW(6), FILE_ROW(7), FILE_ROW(8), FILE_ROW(9), FILE_ROW(10), FILE_ROW(11),
};
#undef FILE_ROW
static_assert(std::size(file_list_buttons) == FILE_LIST_ROWS);

#define FILE_BUTTON(bx, by, offset, handler, param)                                                                 \
  {.x = bx, .y = by, .width = 34, .height = 34, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_DIALOG_BUTTONS,        \
   .image_offset = offset, .on_left = handler, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,         \
   .hover_countdown = 0, .param1 = param, .param2 = 0}
// OK and cancel share one routine and differ by param. Another dialog's table passed to the shared
// routines needs four entries too, since they use FILE_DIALOG_BUTTONS as the count.
image_button game_file_dialog_buttons[FILE_DIALOG_BUTTONS] = {
    FILE_BUTTON(344, 335, 0, optFileDialogOk, 1),    // OK
    FILE_BUTTON(392, 335, 4, optFileDialogOk, 0),    // cancel
    FILE_BUTTON(464, 120, 8, optFileListScroll, 0),  // up
    FILE_BUTTON(464, 300, 12, optFileListScroll, 1), // down
};
#undef FILE_BUTTON
static_assert(std::size(game_file_dialog_buttons) == FILE_DIALOG_BUTTONS);

// ============================================================================
// The thumb
// ============================================================================

void optDrawFileListThumb(int32_t x, int32_t y, int32_t span, int32_t rows_shown) {
  // With all files in view there is no thumb. This also keeps the divisor below above 0.
  if (file_list_rows <= rows_shown)
    return;
  int32_t p = 0;
  // The end is set to 100 directly, so the thumb reaches the bottom without depending on rounding.
  // With 30 files, 12 shown and a scroll of 9, the ratio 9 of 18 gives 50 percent, 65 of 130
  // pixels.
  if (file_list_scroll + rows_shown >= file_list_rows)
    p = 100;
  else if (file_list_scroll > 0)
    p = utilPercentRatio(file_list_scroll, file_list_rows - rows_shown);
  gfxDrawImage(image_groups[GROUP_LIST_PIECES] + LIST_THUMB, x, y + utilPercentOf(span, p));
}

// ============================================================================
// Names
// ============================================================================

int optFileNameAllowed(const char* name, const char* extension, const char* what) {
  const size_t n = std::strlen(name);
  const char* dot = std::strchr(name, '.');
  char why[96] = "";
  // The first dot must start the last four characters, so one dot is allowed: "town.sav" passes
  // with its dot at 4 of 8, while "a.b.sav" fails with its dot at 1 instead of 3. ".sav" alone is
  // too short, and the comparison minds upper and lower case. The extension passed in must be a
  // dot and three letters.
  if (n <= 4 || !dot || dot != name + n - 4 || std::strcmp(dot, extension) != 0)
    std::snprintf(why, sizeof why, "ERR:Refused %s name, not a name with the extension %s: ", what, extension + 1);
  // Ends at the first reason found, so a refusal writes one log line.
  for (size_t i = 0; !why[0] && i < n; i++) {
    // Taken as unsigned, since a plain char may be negative for bytes from 0x80 up, and these
    // would then count as control characters.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '/' || c == '\\' || c == ':')
      std::snprintf(why, sizeof why, "ERR:Refused %s name, a folder or drive in it: ", what);
    else if (c < 0x20 || c == 0x7F)
      std::snprintf(why, sizeof why, "ERR:Refused %s name, a control character in it: ", what);
  }
  if (!why[0])
    return 1;
  // The name goes to the log with its control bytes made visible.
  char shown[FILE_NAME_MAX + 1];
  size_t k = 0;
  // Stops at FILE_NAME_MAX, so a longer name is cut in the log and the closing zero still fits.
  for (; k < FILE_NAME_MAX && name[k]; k++) {
    const unsigned char c = static_cast<unsigned char>(name[k]);
    shown[k] = c < 0x20 || c == 0x7F ? '?' : name[k];
  }
  shown[k] = 0;
  logWrite(why, shown);
  return 0;
}

int optGameFileNameAllowed(const char* name) { return optFileNameAllowed(name, ".sav", "saved game"); }

// A name field (the saved game's or, in the editor's map file dialog, the map's): emptied,
// then the name (cut to the field's buffer); the field becomes active with its cursor at the
// end of the name.
static void setField(char* field, size_t size, int32_t slot, const char* name) {
  // Clearing first and copying at most size - 1 bytes leaves a closing zero in every case. The
  // name must not lie in the field itself, as it would be wiped before the copy.
  std::memset(field, 0, size);
  std::memcpy(field, name, strnlen(name, size - 1));
  // The cursor calls take no field, so the right one has to be active before them.
  uiInputActivate(slot);
  uiInputCursorHome();
  uiInputCursorEnd();
}
static void setName(const char* name) { setField(text_field_save_name, NAME_SIZE, TEXT_FIELD_SAVE_NAME, name); }

// ============================================================================
// Opening, OK, the rows and scrolling
// ============================================================================

void optOpenGameFileDialog(uint8_t mode, uint8_t return_window) {
  fileListFind("*.sav");
  // The count is read after the search, which fills the list.
  file_list_rows = file_list_count;
  file_list_scroll = 0;
  file_dialog_error_frames = 0;
  file_list_is_maps = 0;
  // An Enter left over from before would count as OK in the handler's first pass.
  text_enter_pressed = 0;
  // An unknown mode becomes load, which neither writes nor deletes a saved game.
  file_dialog_mode = mode <= FILE_DIALOG_DELETE ? mode : static_cast<uint8_t>(FILE_DIALOG_LOAD);
  file_dialog_return_window = return_window;
  setName(last_save_name);
  window_id = WINDOW_GAME_FILE_DIALOG;
  full_redraw = 1;
}

// Loads, saves or deletes the game of the full name; 1 when it did.
static int actOnFile(const char* name) {
  // Checked before any of the three modes uses the name, as the player can type anything into the
  // field.
  if (!optGameFileNameAllowed(name))
    return 0;
  // Saving comes before the test for an existing file, since a new name has none yet. The save
  // calls return 0 on success, which becomes 1 here.
  if (file_dialog_mode == FILE_DIALOG_SAVE)
    return saveWriteGame(name) == 0; // over an existing game only once the new one is whole
  // Only the game folder: a saved game is never read or removed elsewhere.
  if (!fileExists(name)) {
    logWrite("ERR:Saved game not found ", name);
    return 0;
  }
  if (file_dialog_mode == FILE_DIALOG_LOAD)
    return saveReadGame(name) == 0;
  if (saveDeleteGame(name) != 0) {
    logWrite("ERR:Could not delete saved game ", name);
    return 0;
  }
  return 1;
}

void optFileDialogOk() {
  // The window may change below, and a hover number kept from this dialog would light up a button
  // of the next one.
  hovered_button = hovered_button2 = hovered_button3 = hovered_image_button = 0;
  if (button_param1 == 0) {
    window_id = file_dialog_return_window;
    full_redraw = 1;
    return;
  }
  char* name = text_field_save_name;
  // Any extension typed or picked is cut and "sav" put on, so "rome" and "rome.sav" both become
  // "rome.sav". fileAppendExtension is given no extension, so remembered_extension is set just
  // before it.
  fileCutExtension(name);
  std::strcpy(remembered_extension, "sav");
  fileAppendExtension(name, NAME_SIZE);
  const int done = actOnFile(name);
  // Done after success and failure alike, so the field shows the bare name again and the player
  // can correct it.
  fileCutExtension(name);
  full_redraw = 1;
  // The window and last_save_name stay as they are, so the player can try again at once.
  if (!done) {
    file_dialog_error_frames = FILE_DIALOG_ERROR_FRAMES;
    return;
  }
  // The name is kept without its extension, after a delete too, and is offered the next time the
  // dialog opens.
  std::memset(last_save_name, 0, sizeof last_save_name);
  std::memcpy(last_save_name, name, strnlen(name, sizeof last_save_name - 1));
  if (file_dialog_mode != FILE_DIALOG_DELETE)
    window_id = WINDOW_CITY;
}

void optPickFile() {
  const int32_t r = button_param1;
  // A click on an empty row below a short list does nothing.
  if (r < 0 || r >= file_list_rows)
    return;
  // With a scroll of 5, a click on row 3 picks file 8. The test below holds the index against both
  // the count and the size of the array.
  const int32_t index = file_list_scroll + r;
  if (index < 0 || index >= file_list_count || index >= FILE_LIST_MAX)
    return;
  // The editor's map file dialog uses the same row buttons, so the open window decides which field
  // gets the name.
  if (window_id == WINDOW_ED_MAP_FILE)
    setField(text_field_map_name, sizeof text_field_map_name, TEXT_FIELD_MAP_NAME, file_list[index]);
  else
    setName(file_list[index]);
  file_dialog_error_frames = 0;
}

void optFileListScroll() {
  if (file_list_rows <= FILE_LIST_ROWS)
    return;
  if (button_param1 == 1) {
    // The last row shown may not pass the last file: with 30 files the scroll stops at 18, which
    // shows files 18 to 29.
    if (file_list_scroll + FILE_LIST_ROWS >= file_list_rows)
      return;
    file_list_scroll++;
  } else {
    if (file_list_scroll <= 0)
      return;
    file_list_scroll--;
  }
  file_dialog_error_frames = 0;
}

int32_t optFileListDrag() {
  if (file_list_rows <= FILE_LIST_ROWS || !mouse_left_down)
    return 0;
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  if (mouse_x < ox + 464 || mouse_x > ox + 496 || mouse_y < oy + 145 || mouse_y > oy + 300)
    return 0;
  // The bar is 155 pixels high but the thumb travels 130, so the lowest part all means the end of
  // the list. This is the reverse of the thumb drawing: 65 pixels down is 50 percent, which with
  // 30 files scrolls to 9.
  const int32_t dy = mouse_y - oy - 145 < THUMB_SPAN ? mouse_y - oy - 145 : THUMB_SPAN;
  file_list_scroll = utilPercentOf(file_list_rows - FILE_LIST_ROWS, utilPercentRatio(dy, THUMB_SPAN));
  full_redraw = 1;
  return 1;
}

// ============================================================================
// Window 13
// ============================================================================

void optDrawFileDialog(int32_t title, image_button* buttons, const char* name) {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  redraw = 1;
  uiDrawPanel(ox + 128, oy + 40, 24, 21);
  uiDrawInnerPanel(ox + 144, oy + 80, 20, 2);
  uiDrawInnerPanel(ox + 144, oy + 120, 20, 13);
  const int32_t title_font = txtFont(FONT_LARGE_TIGHT);
  // The red title lasts a number of drawings, not a time, and picking a file, an arrow step or
  // opening the dialog again ends it early.
  if (file_dialog_error_frames > 0) {
    txtDrawGameCentered(GROUP_FILE_TEXT, 2, ox + 160, oy + 50, 304, title_font, FILE_ERROR_TEXT);
    file_dialog_error_frames--;
  } else {
    txtDrawGameCentered(GROUP_FILE_TEXT, title, ox + 160, oy + 50, 304, title_font, FILE_TEXT);
  }
  txtDrawGame(GROUP_FILE_TEXT, 5, ox + 224, oy + 342, txtFont(FONT_SMALL_PLAIN), FILE_TEXT);
  char shown[FILE_LIST_ENTRY];
  // Counted from 1 so that r compares directly with hovered_button; the file index takes the 1 off
  // again.
  for (int32_t r = 1; r <= FILE_LIST_ROWS; r++) {
    const int32_t index = file_list_scroll + r - 1;
    if (index < 0 || index >= file_list_rows || index >= file_list_count || index >= FILE_LIST_MAX)
      break;
    char row[FILE_LIST_ENTRY];
    // Works on a copy, because the list has to keep the extensions. strncpy adds no closing zero
    // to a name that fills the buffer, so the next line sets it.
    std::strncpy(row, file_list[index], sizeof row - 1);
    row[sizeof row - 1] = 0;
    fileCutExtension(row);
    const int32_t font = txtFont(hovered_button == r ? FONT_NORMAL_CREAM : FONT_NORMAL_BROWN);
    frontFitText(row, shown, sizeof shown, ROW_TEXT_WIDTH, font);
    txtDraw(shown, ox + 160, oy + 114 + ROW_HEIGHT * r, font, FILE_TEXT);
  }
  uiDrawImageButtons(ox, oy, buttons, FILE_DIALOG_BUTTONS);
  // The caret is reset after the rows' texts and right before the name, and the cursor is drawn
  // after it; keep these three in this order.
  uiInputResetCaret();
  txtDraw(name, ox + 160, oy + 90, txtFont(FONT_NORMAL_CREAM), FILE_TEXT);
  uiDrawTextCursor(ox + 160, oy + 91, NAME_CURSOR);
  optDrawFileListThumb(ox + 472, oy + 145, THUMB_SPAN, FILE_LIST_ROWS);
}

void optHandleFileDialog(int32_t field, void (*ok)(), uint8_t return_window, image_button* buttons) {
  uiInputActivate(field);
  if (text_enter_pressed) { // Enter in the name field is OK
    // Cleared before ok runs, or the same Enter would count again in the next pass.
    text_enter_pressed = 0;
    // ok reads the param of the last button used, which may be 0 from an earlier cancel or arrow
    // click; Enter has to set the 1 itself.
    button_param1 = 1;
    ok();
    return;
  }
  if (uiLeaveOnRightPress(return_window))
    return;
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  hovered_button = uiFindButton(ox, oy, file_list_buttons, FILE_LIST_ROWS);
  if (uiHandleButtons(ox, oy, file_list_buttons, FILE_LIST_ROWS))
    return;
  uiFindImageButton(ox, oy, buttons, FILE_DIALOG_BUTTONS, FILE_DIALOG_TIP_BASE);
  if (uiHandleImageButtons(ox, oy, buttons, FILE_DIALOG_BUTTONS))
    return;
  // Comes last because the areas overlap: the up button covers y 120 to 154 and the drag area
  // begins at 145, so a click on the arrow must not move the thumb.
  optFileListDrag();
}

void optDrawGameFileDialog() {
  // Text items by mode, in the order of file_dialog_kind; a mode out of range takes the load
  // title, matching the fallback on opening.
  static const int32_t titles[3] = {0, 1, 6}; // save, load, delete
  const int32_t mode = file_dialog_mode <= FILE_DIALOG_DELETE ? file_dialog_mode : 1;
  optDrawFileDialog(titles[mode], game_file_dialog_buttons, text_field_save_name);
}

void optDrawGameFileDialogBackground() {
  // The city is redrawn only when the dialog returns to it; for another return window the dialog
  // is drawn over what the screen holds.
  if (file_dialog_return_window == WINDOW_CITY)
    optDrawCityUnderDialog();
  optDrawGameFileDialog();
}

void optHandleGameFileDialog() {
  optHandleFileDialog(TEXT_FIELD_SAVE_NAME, optFileDialogOk, file_dialog_return_window, game_file_dialog_buttons);
}
