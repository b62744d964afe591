// menu.cpp: the game menu's commands: the main menu, the mission's replay, the game file
// dialog in its three modes, the quit question, the four options dialogs and the Help switches.
#include "ui/menu.h"

#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/con.h"
#include "map/undo.h"
#include "sim/scn.h"
#include "ui/front.h"
#include "ui/help.h"
#include "ui/opt.h"
#include "ui/ui_input.h"
#include "ui/ui_menu.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/ovl.h"

void menuMainMenu() {
  construction_type = 0;
  undo_valid = 0;
  map_style = 0;
  map_style_previous = 0;
  window_id = WINDOW_MAIN_MENU;
  full_redraw = 1;
}

// A custom scenario starts its map again (a map that cannot be read leaves the game as it
// was, with the loader's line in the log); a career mission shows its picture and briefing
// again, as from the mission choice, and starts afresh from its pack.
void menuReplayMission() {
  construction_type = 0;
  if (game_type == 0) {
    window_id = WINDOW_MISSION_CHOICE;
    frontStartMission();
    return;
  }
  if (scnStartMission(text_field_map_name)) {
    window_id = WINDOW_CITY;
    full_redraw = 1;
  }
}

void menuLoadGame() {
  construction_type = 0;
  optOpenGameFileDialog(FILE_DIALOG_LOAD, WINDOW_CITY);
}

void menuSaveGame() { optOpenGameFileDialog(FILE_DIALOG_SAVE, WINDOW_CITY); }
void menuDeleteGame() { optOpenGameFileDialog(FILE_DIALOG_DELETE, WINDOW_CITY); }

void menuExitGame() {
  if (main_window)
    platPostMessage(main_window, PLAT_MSG_KEYDOWN, PLAT_VK_ESCAPE, 0);
}

static void openOptions(uint8_t window, int32_t slot) {
  window_id = window;
  ui_anim_state[slot] = 0;
  full_redraw = 1;
}

void menuDisplayOptions() { openOptions(WINDOW_DISPLAY_OPTIONS, UI_ANIM_DISPLAY_OPTIONS); }

void menuSoundOptions() {
  sound_settings_saved = {settings.music_on,     settings.speech_on,     settings.effects_on,
                          settings.city_sounds_on, settings.music_volume, settings.speech_volume,
                          settings.effects_volume, settings.city_sounds_volume};
  openOptions(WINDOW_SOUND_OPTIONS, UI_ANIM_SOUND_OPTIONS);
}

void menuSpeedOptions() {
  speed_settings_saved = {settings.game_speed, settings.scroll_speed};
  openOptions(WINDOW_SPEED_OPTIONS, UI_ANIM_SPEED_OPTIONS);
}
void menuDifficulty() { openOptions(WINDOW_DIFFICULTY, UI_ANIM_DISPLAY_OPTIONS); }

void menuHelp() { helpOpenTopic(10, 0); }
void menuAbout() { helpOpenTopic(0, 0); }

// The Help switches show the current state: mouse help level 0, 1, 2 as texts 2, 3, 4; warnings
// off and on as texts 5 and 6.
static void showMouseHelpText() {
  static const uint16_t texts[3] = {2, 3, 4};
  const int32_t level = settings.tooltip_level;
  menu_help_items[1].text_index = texts[level >= 0 && level <= 2 ? level : 2];
}

static void showWarningsText() { menu_help_items[2].text_index = settings.warnings_on ? 6 : 5; }

void menuMouseHelpToggle() {
  settings.tooltip_level = settings.tooltip_level == 0 ? 1 : settings.tooltip_level == 1 ? 2 : 0;
  showMouseHelpText();
  menu_keep_open = 1;
}

void menuWarningsToggle() {
  settings.warnings_on = settings.warnings_on ? 0 : 1;
  showWarningsText();
  menu_keep_open = 1;
}

void menuInitItemTexts() {
  menu_options_items[3].text_index = settings.options_item_flag == 1 ? 5 : 6;
  showMouseHelpText();
  showWarningsText();
}
