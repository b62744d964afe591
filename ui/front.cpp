// front.cpp: the front-end screens. The main menu, the timed picture's timing and the loading
// pictures stand; the career's screens are least forms. Of the main menu's rows the custom
// scenario row and the quit row act (the career and the saved games are not built).
#include "ui/front.h"

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "engine/file.h"
#include "sim/scn.h"
#include "ui/ui_input.h"
#include "ui/ui_panel.h"
#include "ui/opt.h"
#include "ui/ui_window.h"
#include "view/ovl.h"

constexpr int32_t GROUP_MAIN_MENU_PICTURE = 14;
constexpr uint16_t FRONT_TEXT = 0x30E2;

const generic_button main_menu_buttons[MAIN_MENU_ROWS] = {
    {192, 100, 448, 125, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 1, 0},
    {192, 140, 448, 165, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 2, 0},
    {192, 180, 448, 205, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 3, 0},
    {192, 220, 448, 245, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 4, 0},
    {192, 260, 448, 285, frontMainMenuClick, uiNoAction, BUTTON_CLICK_PRESS, 5, 0},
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

void frontDrawFullScreenPicture(int32_t group) {
  picture_crop_x = (1024 - screen_width) / 2;
  picture_crop_y = (768 - screen_height) / 2;
  picture_crop_width = screen_width;
  picture_crop_height = screen_height;
  gfxDrawImage(image_groups[group], 0, 0);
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

// The first mission of the career rank's pair: (0, 0), (1, 1), (2, 3), (4, 5), ...
static int32_t firstMissionOfRank(int32_t rank) {
  if (rank < 0)
    return 0;
  return rank <= 1 ? rank : 2 * rank - 2;
}

void frontMainMenuClick() {
  career_mission_id = firstMissionOfRank(career_rank);
  switch (button_param1) {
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

void frontStartButton() {
  hovered_button = hovered_button2 = hovered_button3 = hovered_image_button = 0;
  map_style_previous = 0;
  if (window_id != WINDOW_SCENARIO_SELECT)
    return;
  sndStreamStop(STREAM_SPEECH);
  if (!scnStartMission(text_field_map_name))
    return;
  window_id = WINDOW_CITY;
  full_redraw = 1;
}

// ============================================================================
// The other screens
// ============================================================================

void frontDrawPictureBackground() {}
void frontDrawMissionResultBackground() {}
void frontDrawMissionResultForeground() {}
void frontHandleMissionResult() {}
void frontDrawMissionChoiceBackground() {}
void frontDrawMissionChoiceForeground() {}
void frontHandleMissionChoiceWindow() {}
void frontDrawBriefingBackground() {}
void frontDrawBriefingForeground() {}
void frontHandleBriefing() {}
void frontDrawBriefingReplayForeground() {}
void frontHandleBriefingReplay() {}
void frontDrawNameEntryBackground() {}
void frontDrawNameEntryForeground() {}
void frontHandleNameEntry() {}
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

void frontHandleMissionEnd() { frontShowPicture(2, WINDOW_MISSION_RESULT, 1000); }

void frontDrawMissionWonBackground() {}
void frontDrawMissionResultButtons() {}

void frontHandleMissionWon() {
  if (mouse_left_released || mouse_right_released)
    uiCloseToCity();
}
