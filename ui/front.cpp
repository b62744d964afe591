// front.cpp: the front-end screens' shared parts: the timed picture, the full-screen and
// loading pictures, the main menu, the way into a career mission and the start button.
#include "ui/front.h"

#include <cstdio>

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "engine/file.h"
#include "sim/career.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "ui/help.h"
#include "ui/ui_input.h"
#include "ui/ui_panel.h"
#include "ui/opt.h"
#include "ui/ui_window.h"
#include "view/amb.h"
#include "view/ovl.h"

constexpr int32_t GROUP_MAIN_MENU_PICTURE = 14;
constexpr int32_t GROUP_START_BUTTON = 92;
constexpr int32_t GROUP_MISSION_PICTURES = 252; // lost; then per mission its briefing and won pictures
constexpr uint16_t FRONT_TEXT = 0x30E2;

const generic_button main_menu_buttons[MAIN_MENU_ROWS] = {
    {192, 100, 448, 125, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 1, 0},
    {192, 140, 448, 165, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 2, 0},
    {192, 180, 448, 205, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 3, 0},
    {192, 220, 448, 245, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 4, 0},
    {192, 260, 448, 285, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 5, 0},
};

image_button start_mission_button[1] = {
    {.x = 0, .y = 0, .width = 27, .height = 27, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_START_BUTTON,
     .image_offset = 56, .on_left = frontStartButton, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
     .hover_countdown = 0, .param1 = 0, .param2 = 0},
};

int32_t briefing_mission_started;
int32_t picture_mode;
uint8_t picture_next_window;
uint32_t picture_end_ms;

// ============================================================================
// Pictures
// ============================================================================

void frontShowPicture(int32_t mode, int32_t next_window, int32_t ms) {
  picture_mode = mode;
  picture_end_ms = now_ms + static_cast<uint32_t>(ms);
  picture_next_window = static_cast<uint8_t>(next_window);
  window_id = WINDOW_TIMED_PICTURE;
  full_redraw = 1;
}

void frontTickPicture() {
  if (mouse_right_released || static_cast<int32_t>(now_ms - picture_end_ms) > 0) {
    window_id = picture_next_window;
    full_redraw = 1;
  }
}

void frontDrawLoadingPicture(int32_t step) {
  if (step < 0 || step > 3)
    return;
  if (step == 0)
    gfxClearScreen();
  gfxDrawImage(image_groups[IMAGE_GROUP_LOADING] + step, screen_offset_x, screen_offset_y);
}

void frontDrawFullScreenImage(int32_t image) {
  picture_crop_x = (1024 - screen_width) / 2;
  picture_crop_y = (768 - screen_height) / 2;
  picture_crop_width = screen_width;
  picture_crop_height = screen_height;
  gfxDrawImage(image, 0, 0);
}

void frontDrawFullScreenPicture(int32_t group) { frontDrawFullScreenImage(image_groups[group]); }

void frontNarrationName(int32_t mission_id, char kind, char* out, int32_t capacity) {
  if (capacity <= 0)
    return;
  out[0] = 0;
  if (mission_id < 0 || mission_id >= CAREER_MISSIONS)
    return;
  std::snprintf(out, (size_t)capacity, "wavs\\%02d%c.wav", (int)mission_id + 1, kind);
}

// Mode 1 (lost) shows the lost picture alone; modes 0 (before a briefing) and 2 (won) show the
// mission's picture and start its narration, which goes on into the next window.
void frontDrawPictureBackground() {
  const int32_t first = image_groups[GROUP_MISSION_PICTURES];
  if (picture_mode == 1) {
    frontDrawFullScreenImage(first);
    return;
  }
  const int32_t c = picture_mode == 0 ? 1 : 2;
  sndStreamStop(STREAM_MUSIC);
  sndStreamStop(STREAM_SPEECH);
  if (game_type != 0) {
    frontDrawFullScreenImage(first + c);
    return;
  }
  const int32_t m = career_mission_id;
  if (m < 0 || m >= CAREER_MISSIONS) {
    frontDrawFullScreenImage(first + c); // a mission id from a file that names no mission
    return;
  }
  frontDrawFullScreenImage(first + 2 * m + c);
  char narration[40];
  frontNarrationName(m, picture_mode == 0 ? 'b' : 'w', narration, sizeof narration);
  sndStreamStart(narration, STREAM_SPEECH, 0);
}

// ============================================================================
// Main menu
// ============================================================================

void frontDrawMainMenuBackground() {
  gfxClearScreen();
  frontDrawFullScreenPicture(GROUP_MAIN_MENU_PICTURE);
  ui_anim_state[UI_ANIM_GENERIC] = 100;
}

void frontDrawMainMenu() {
  static const int32_t texts[MAIN_MENU_OFFERED] = {1, 2, 3, 5};
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  for (int32_t k = 0; k < MAIN_MENU_OFFERED; k++) {
    uiDrawButtonStrip(UI_ANIM_GENERIC, ox + 192, oy + 100 + 40 * k, 16, hovered_button == k + 1);
    txtDrawGameCentered(30, texts[k], ox + 192, oy + 106 + 40 * k, 256, txtFont(FONT_NORMAL_BROWN), FRONT_TEXT);
  }
}

void frontMainMenuClick() {
  career_mission_id = careerFirstMission(career_rank);
  switch (button_param1) {
  case 1:
    editor_mode = 0;
    careerReset();
    text_enter_pressed = 0;
    game_type = 0;
    window_id = WINDOW_NAME_ENTRY;
    full_redraw = 1;
    break;
  case 2: optOpenGameFileDialog(FILE_DIALOG_LOAD, window_id); break;
  case 3: {
    window_id = WINDOW_SCENARIO_SELECT;
    fileListFind("*.map");
    file_list_rows = file_list_count;
    file_list_scroll = 0;
    file_list_is_maps = 1;
    button_param1 = file_list_selected;
    frontSelectScenario();
    game_type = 2;
    full_redraw = 1;
    break;
  }
  case 4:
    if (main_window)
      platPostMessage(main_window, PLAT_MSG_KEYDOWN, PLAT_VK_ESCAPE, 0);
    break;
  default: break;
  }
}

// ============================================================================
// Into a mission
// ============================================================================

void frontStartMission() {
  if (mission_has_variants[careerRankIndex(career_rank)] && window_id != WINDOW_MISSION_CHOICE) {
    mission_variant = 0;
    window_id = WINDOW_MISSION_CHOICE;
    full_redraw = 1;
    return;
  }
  frontShowPicture(0, WINDOW_BRIEFING, 1000);
  briefing_mission_started = 0;
  help_scroll_line = 0;
  rich_line_count = 0;
  help_topic = BRIEFING_TOPIC_BASE + career_mission_id;
}

void frontStartButton() {
  hovered_button = hovered_button2 = hovered_button3 = hovered_image_button = 0;
  map_style_previous = 0;
  switch (window_id) {
  case WINDOW_MISSION_CHOICE:
  case WINDOW_NAME_ENTRY:
    frontStartMission();
    break;
  case WINDOW_SCENARIO_SELECT:
    sndStreamStop(STREAM_SPEECH);
    if (!scnStartMission(text_field_map_name))
      return; // the list stays, with the loader's line in the log
    gfxClearScreen(); // a small map leaves the screen beside it as it was
    window_id = WINDOW_CITY;
    full_redraw = 1;
    break;
  case WINDOW_BRIEFING:
  case WINDOW_BRIEFING_REPLAY:
    sndStreamStop(STREAM_SPEECH);
    ambMusicReset();
    gfxClearScreen();
    window_id = WINDOW_CITY;
    full_redraw = 1;
    cityPlayed().rank_start_saved = 0;
    break;
  default: break;
  }
}

// The setup picture after the start-up videos, with its music and its line of text; a click
// goes on to the main menu (the window's mouse routine). A full-screen picture like the others,
// so that its centre stays at the screen's centre: its centred 640 x 480 part lies at the dialog
// origin at every resolution.
void frontDrawCreditsPicture() {
  constexpr int32_t GROUP_SETUP_PICTURE = 162;
  sndStreamStart("wavs\\setup.wav", STREAM_MUSIC, 1);
  gfxClearScreen();
  frontDrawFullScreenPicture(GROUP_SETUP_PICTURE);
  txtDrawGameCentered(13, 7, (surface_width - 320) / 2, screen_offset_y + 462, 320, txtFont(FONT_NORMAL_PLAIN),
                      0xFFBB);
}
