// opt.cpp: the options dialogs' services and the file lists' thumb. The game speed step is
// whole; the dialogs and the keep-resolution prompt are least forms (a new resolution is kept;
// the dialogs draw nothing and close as they would).
#include "ui/opt.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/util.h"
#include "engine/sys_settings.h"
#include "ui/ui_window.h"

uint8_t file_dialog_return_window = WINDOW_CITY;
int32_t file_list_rows;
int32_t file_list_scroll;
int32_t file_list_selected;
int32_t file_list_is_maps;

constexpr int32_t GROUP_LIST_PIECES = 15;
constexpr int32_t LIST_THUMB = 39; // the thumb's image in that group

void optDrawFileListThumb(int32_t x, int32_t y, int32_t span, int32_t rows_shown) {
  if (file_list_rows <= rows_shown)
    return;
  const int32_t p = utilPercentRatio(file_list_scroll, file_list_rows - rows_shown);
  gfxDrawImage(image_groups[GROUP_LIST_PIECES] + LIST_THUMB, x, y + utilPercentOf(span, p));
}

void optCheckResolution() {}

void optGameSpeedStep() {
  if (editor_mode)
    return;
  int32_t speed = settings.game_speed;
  speed += button_param1 == 1 ? -10 : 10;
  if (speed < 10)
    speed = 10;
  if (speed > 100)
    speed = 100;
  settings.game_speed = speed;
  full_redraw = 1;
}

void optDrawDisplayOptions() {}
void optHandleDisplayOptions() { uiLeaveOnRightRelease(WINDOW_CITY); }
void optDrawSoundOptions() {}
void optHandleSoundOptions() { uiLeaveOnRightRelease(WINDOW_CITY); }
void optDrawSpeedOptions() {}
void optHandleSpeedOptions() { uiLeaveOnRightRelease(WINDOW_CITY); }
void optDrawGameFileDialog() {}
void optHandleGameFileDialog() { uiLeaveOnRightPress(file_dialog_return_window); }
void optDrawKeepResolutionBackground() {}
void optDrawKeepResolution() {}
void optHandleKeepResolution() {}
void optDrawDifficulty() {}
void optHandleDifficulty() { uiLeaveOnRightRelease(WINDOW_CITY); }
