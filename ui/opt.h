// opt.h: the options dialogs (display, sound, speed, difficulty), the keep-resolution prompt
// and the game file dialog with the file lists it shares: their state, button tables, services
// and window routines.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

// ============================================================================
// Options dialogs (opt.cpp)
// ============================================================================

// The sound settings as they were when the sound dialog opened (its cancel restores them).
struct opt_sound_settings {
  uint8_t music_on, speech_on, effects_on, city_sounds_on;
  int32_t music_volume, speech_volume, effects_volume, city_sounds_volume;
};
extern opt_sound_settings sound_settings_saved;
// The two speeds as they were when the speed dialog opened.
struct opt_speed_settings {
  int32_t game_speed, scroll_speed;
};
extern opt_speed_settings speed_settings_saved;

constexpr uint32_t KEEP_RESOLUTION_MS = 10000; // the prompt reverts once more than this has passed
extern uint32_t resolution_changed_ms;         // when the resolution was raised (the platform clock)
extern uint8_t keep_resolution_return_window;  // where the prompt goes when it ends

constexpr int32_t DISPLAY_OPTIONS_BUTTONS = 5;
constexpr int32_t SOUND_OPTIONS_BUTTONS = 6;
constexpr int32_t SPEED_OPTIONS_BUTTONS = 2;
constexpr int32_t SOUND_VOLUME_ARROWS = 8;
constexpr int32_t SPEED_ARROWS = 4;
constexpr int32_t DIFFICULTY_ARROWS = 3;
constexpr int32_t OPT_ARROWS_FROM_STATE = 21; // the arrows show from this state of their slot on
constexpr int32_t OPT_SLOT_OPEN = 50;         // each drawing leaves its dialog's slot here
extern const generic_button display_options_buttons[DISPLAY_OPTIONS_BUTTONS];
extern const generic_button sound_options_buttons[SOUND_OPTIONS_BUTTONS];
extern const generic_button speed_options_buttons[SPEED_OPTIONS_BUTTONS];
extern const generic_button keep_resolution_button[1];
extern arrow_button sound_volume_arrows[SOUND_VOLUME_ARROWS];
extern arrow_button speed_arrows[SPEED_ARROWS];
extern arrow_button difficulty_arrows[DIFFICULTY_ARROWS];

// ---- opt.cpp ---- (handlers read button_param1 where the table gives one)

// Opens the keep-resolution prompt when the resolution is above the confirmed one and above 1
// (the window procedure calls it after F7, F8 or F9 switched the resolution).
void optCheckResolution();
void optKeepResolution();   // the prompt's button: the resolution becomes the confirmed one
void optRevertResolution(); // the prompt's time-out: back to 640x480 (a key-down of F7)
void optToggleFullscreen(); // a key-down of F6, back to the city
void optPickResolution();   // param1 1, 2, 3: a key-down of F7, F8 or F9, back to the city
// param1 1 switches music (stopped, or the fitting track started), 2 speech (stopped when it
// goes off), 3 effects, 4 city sounds.
void optToggleSound();
// param1 1 lowers by 1, 0 raises by 1 within 0..100, applied to the channels at once.
void optMusicVolumeStep();
void optSpeechVolumeStep();
void optEffectsVolumeStep();
void optCitySoundsVolumeStep();
void optCancelSound(); // the saved sound settings back, applied, then the city
// button_param1 1 lowers, 0 raises the game speed by 10 within 10..100 (not in the editor).
void optGameSpeedStep();
void optScrollSpeedStep(); // the same for the scroll speed within 0..100
void optCancelSpeed();     // the saved speeds back, then the city
void optDifficultyStep();  // param1 0 one step up, 1 one step down within 0..4
void optToggleGods();

// Window routines (the window table names them).
// Background of the dialogs over the city (10, 11, 12, 69): the city as its window draws it, so
// that the menu the dialog was chosen from does not stay on screen.
void optDrawCityUnderDialog();
void optDrawDisplayOptions();           // 10
void optHandleDisplayOptions();         // 10
void optDrawSoundOptions();             // 11
void optHandleSoundOptions();           // 11
void optDrawSpeedOptions();             // 12
void optHandleSpeedOptions();           // 12
void optDrawKeepResolutionBackground(); // 62
void optDrawKeepResolution();           // 62
void optHandleKeepResolution();         // 62
void optDrawDifficulty();               // 69
void optHandleDifficulty();             // 69

// ============================================================================
// Game file dialog and file lists (opt_file.cpp)
// ============================================================================

enum file_dialog_kind : uint8_t {
  FILE_DIALOG_SAVE = 0,
  FILE_DIALOG_LOAD = 1,
  FILE_DIALOG_DELETE = 2,
};
constexpr int32_t FILE_LIST_ROWS = 12;           // rows of the file dialogs
constexpr int32_t FILE_DIALOG_ERROR_FRAMES = 100; // drawings of the red title after a refusal
constexpr int32_t FILE_DIALOG_BUTTONS = 4;       // OK, cancel, up, down
constexpr int32_t FILE_DIALOG_TIP_BASE = 10;     // tooltip ids of those buttons: 10..13

extern uint8_t file_dialog_mode;          // file_dialog_kind
extern uint8_t file_dialog_return_window; // where the game file dialog goes back to
extern uint8_t file_dialog_error_frames;  // drawings left of the red error title

// The file lists of the file dialogs and the scenario list (over file_list).
extern int32_t file_list_rows;     // files listed
extern int32_t file_list_scroll;   // the first file shown
extern int32_t file_list_selected; // the file last chosen in the scenario list (kept between visits)
extern int32_t file_list_is_maps;  // 1 while the list holds map files

extern const generic_button file_list_buttons[FILE_LIST_ROWS];
extern image_button game_file_dialog_buttons[FILE_DIALOG_BUTTONS];

// ---- opt_file.cpp ----

// The list's thumb for rows shown at a time, with more files than that: the scroll bar's thumb
// image at x, and at y moved down span pixels at the end of the list.
void optDrawFileListThumb(int32_t x, int32_t y, int32_t span, int32_t rows_shown);
// Opens the game file dialog in a mode over the saved games of the game folder; it goes back
// to return_window on cancel (and after a delete's cancel).
void optOpenGameFileDialog(uint8_t mode, uint8_t return_window);
// 1 when name (with its extension) may be read, written or removed by the dialog: a plain
// name of the game folder ending in ".sav", with no folder, drive or parent part and no
// control byte. Otherwise 0 after one log line naming it.
int optGameFileNameAllowed(const char* name);
// The same for a file of the extension (".sav", ".map"), what names its kind in the log line.
int optFileNameAllowed(const char* name, const char* extension, const char* what);
// param1 0 cancels; 1 saves, loads or deletes the named game. A refused name, a missing file
// or a failed load, save or delete shows the red title and leaves the game and the dialog as
// they were; a load or a save then goes to the city, a delete keeps the dialog with a fresh list.
void optFileDialogOk();
void optFileListScroll(); // param1 0 one row up, 1 one row down (with 13 files or more)
void optPickFile();       // param1 the row 0..11: its file's name into the name field (16: the map name)
// The thumb dragged with the left button held over the scroll bar; 1 when it acted.
int32_t optFileListDrag();

// The file dialogs' box: the panel, the title (or the red refusal title while it lasts), the
// list's rows without their extensions, the buttons, the typed name with its cursor, the thumb.
void optDrawFileDialog(int32_t title, image_button* buttons, const char* name);
// The file dialogs' mouse: Enter in the name field is OK (ok with param1 1), a right press goes
// back to return_window, then the list's rows, the buttons and the thumb.
void optHandleFileDialog(int32_t field, void (*ok)(), uint8_t return_window, image_button* buttons);
void optDrawGameFileDialogBackground(); // 13: the city under it when it returns there, then the dialog
void optDrawGameFileDialog();   // 13, every frame
void optHandleGameFileDialog(); // 13
