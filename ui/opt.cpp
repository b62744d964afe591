// opt.cpp: the options dialogs over the city (display, sound, speed, difficulty) and the
// keep-resolution prompt that follows a switch to a higher resolution.
#include "ui/opt.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "ui/side.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/amb.h"
#include "view/view.h"

#include <iterator>

// Draws the options dialogs and the keep-resolution prompt and answers their mouse, with a draw
// routine and a handler for each window. Where a dialog has generic buttons, its handler looks up
// the one under the mouse in a table, keeps its number in hovered_button for the drawing, and lets
// the table's routine run, which reads button_param1 for a direction or choice. These routines
// write straight into settings, so a change counts before OK is pressed. Cancelling sound or speed
// copies back the saved struct, which has to be filled when the dialog opens. Display choices are
// posted to the main window as function keys instead.
opt_sound_settings sound_settings_saved;
opt_speed_settings speed_settings_saved;
uint32_t resolution_changed_ms;
uint8_t keep_resolution_return_window = WINDOW_CITY;

constexpr uint16_t OPT_TEXT = 0x30E2;
constexpr int32_t GROUP_DISPLAY = 42, GROUP_SPEED = 45, GROUP_SOUND = 46, GROUP_KEEP = 146, GROUP_DIFFICULTY = 153;
constexpr uint16_t IMAGE_RAISE = 15, IMAGE_LOWER = 17, IMAGE_SWITCH = 21; // the arrows' pictures
constexpr int16_t ARROW_SIZE = 24;

// ============================================================================
// Button tables
// ============================================================================

#define OPT_BUTTON(x1, y1, x2, y2, handler, param)                                                                 \
  {x1, y1, x2, y2, handler, uiNoAction, BUTTON_CLICK_PRESS, param, 0}

// Coordinates are relative to the screen offset. The order matters: the hover number is the
// entry's place counted from 1, and optDrawDisplayOptions draws its bars at the same 24 pixel
// steps, so a moved or added entry needs the same change there.
const generic_button display_options_buttons[DISPLAY_OPTIONS_BUTTONS] = {
    OPT_BUTTON(144, 136, 336, 156, optToggleFullscreen, 0),
    OPT_BUTTON(144, 160, 336, 180, optPickResolution, 1),
    OPT_BUTTON(144, 184, 336, 204, optPickResolution, 2),
    OPT_BUTTON(144, 208, 336, 228, optPickResolution, 3),
    OPT_BUTTON(144, 232, 336, 252, [] { uiCloseToCity(); }, 0), // OK
};

// The first four params are the cases of optToggleSound and follow the row order of the volumes in
// optDrawSoundOptions. OK and cancel are hover numbers 5 and 6 there.
const generic_button sound_options_buttons[SOUND_OPTIONS_BUTTONS] = {
    OPT_BUTTON(64, 162, 288, 182, optToggleSound, 1), // music
    OPT_BUTTON(64, 192, 288, 212, optToggleSound, 2), // speech
    OPT_BUTTON(64, 222, 288, 242, optToggleSound, 3), // effects
    OPT_BUTTON(64, 252, 288, 272, optToggleSound, 4), // city sounds
    OPT_BUTTON(144, 296, 336, 316, [] { uiCloseToCity(); }, 0), // OK
    OPT_BUTTON(144, 326, 336, 346, optCancelSound, 0),
};

const generic_button speed_options_buttons[SPEED_OPTIONS_BUTTONS] = {
    OPT_BUTTON(144, 232, 336, 252, [] { uiCloseToCity(); }, 0), // OK
    OPT_BUTTON(144, 262, 336, 282, optCancelSpeed, 0),
};

// Relative to the prompt's panel corner at (80, 64), not to the screen offset alone: 160 + 80 and
// 112 + 64 give (240, 176), where optDrawKeepResolution draws the 160 by 32 border.
const generic_button keep_resolution_button[1] = {
    OPT_BUTTON(160, 112, 320, 144, optKeepResolution, 0),
};
#undef OPT_BUTTON

#define OPT_ARROW(x, y, image, handler, param) {x, y, image, ARROW_SIZE, handler, 0, 0, ARROW_BUTTON_REPEAT, param, 0}

// Placed from an origin of (208, 60) that drawing and mouse both add: the music pair lands at x
// 320 and 344, y 160, just left of its percentage at x 374. Param 1 lowers and 0 raises, as
// stepped reads it.
arrow_button sound_volume_arrows[SOUND_VOLUME_ARROWS] = {
    OPT_ARROW(112, 100, IMAGE_LOWER, optMusicVolumeStep, 1),
    OPT_ARROW(136, 100, IMAGE_RAISE, optMusicVolumeStep, 0),
    OPT_ARROW(112, 130, IMAGE_LOWER, optSpeechVolumeStep, 1),
    OPT_ARROW(136, 130, IMAGE_RAISE, optSpeechVolumeStep, 0),
    OPT_ARROW(112, 160, IMAGE_LOWER, optEffectsVolumeStep, 1),
    OPT_ARROW(136, 160, IMAGE_RAISE, optEffectsVolumeStep, 0),
    OPT_ARROW(112, 190, IMAGE_LOWER, optCitySoundsVolumeStep, 1),
    OPT_ARROW(136, 190, IMAGE_RAISE, optCitySoundsVolumeStep, 0),
};

// The origin here is (128, 40), so the game speed pair stands at y 140 and the scroll speed pair
// at y 176, beside the texts at 146 and 182.
arrow_button speed_arrows[SPEED_ARROWS] = {
    OPT_ARROW(112, 100, IMAGE_LOWER, optGameSpeedStep, 1),
    OPT_ARROW(136, 100, IMAGE_RAISE, optGameSpeedStep, 0),
    OPT_ARROW(112, 136, IMAGE_LOWER, optScrollSpeedStep, 1),
    OPT_ARROW(136, 136, IMAGE_RAISE, optScrollSpeedStep, 0),
};

// The origin is (288, 80). The raising arrow comes first in this table, unlike the volume and
// speed tables; the param decides the direction, not the place.
arrow_button difficulty_arrows[DIFFICULTY_ARROWS] = {
    OPT_ARROW(0, 54, IMAGE_RAISE, optDifficultyStep, 0),
    OPT_ARROW(24, 54, IMAGE_LOWER, optDifficultyStep, 1),
    OPT_ARROW(0, 102, IMAGE_SWITCH, optToggleGods, 0),
};
#undef OPT_ARROW

static_assert(std::size(display_options_buttons) == DISPLAY_OPTIONS_BUTTONS);
static_assert(std::size(sound_options_buttons) == SOUND_OPTIONS_BUTTONS);
static_assert(std::size(sound_volume_arrows) == SOUND_VOLUME_ARROWS);
static_assert(std::size(speed_arrows) == SPEED_ARROWS);
static_assert(std::size(difficulty_arrows) == DIFFICULTY_ARROWS);

// ============================================================================
// Shared pieces
// ============================================================================

static void postKey(uint32_t key) {
  // The switch itself happens where the main window handles the key, as if the player had pressed
  // it. Without a main window the request is dropped.
  if (main_window)
    platPostMessage(main_window, PLAT_MSG_KEYDOWN, key, 0);
}

static int32_t clampTo(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// One step of a setting by button_param1: 1 lowers, 0 raises.
static int32_t stepped(int32_t value, int32_t step, int32_t low, int32_t high) {
  // Any param other than 1 raises. A step past a limit stops at it: a game speed of 95 raised by
  // 10 gives 105, which is cut to 100.
  return clampTo(value + (button_param1 == 1 ? -step : step), low, high);
}

static void textCentred(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font) {
  txtDrawGameCentered(group, item, x, y, width, txtFont(font), OPT_TEXT);
}

// A label bar of a dialog, highlighted while the generic button of the same row is hovered.
static void labelBar(int32_t slot, int32_t x, int32_t y, int32_t blocks, int32_t row) {
  // row is the hover number counted from 1, so it has to match the entry's place in the dialog's
  // button table.
  uiDrawLabelStrip(slot, x, y, blocks, 0, hovered_button == row);
}

// The arrows of a dialog show once its slot has opened, from its second drawing on.
static int32_t arrowsShown(int32_t slot) { return ui_anim_state[slot] >= OPT_ARROWS_FROM_STATE; }

// The mouse of a dialog of generic buttons and arrows: a right release returns to the city,
// else the buttons, then the arrows.
static void dialogMouse(const generic_button* buttons, int32_t count, arrow_button* arrows, int32_t arrow_count,
                        int32_t ax, int32_t ay) {
  // Leaving comes first and ends the pass, so that no button of the closed dialog acts on the same
  // mouse event.
  if (uiLeaveOnRightRelease(WINDOW_CITY))
    return;
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  hovered_button = uiFindButton(ox, oy, buttons, count);
  // A button that acted may have closed the dialog (OK and cancel do), so the arrows get the mouse
  // only when no button took it.
  if (uiHandleButtons(ox, oy, buttons, count))
    return;
  uiHandleArrowButtons(ax, ay, arrows, arrow_count);
}

void optDrawCityUnderDialog() {
  sideDrawCityBackground();
  viewDrawCityAtCamera();
}

// ============================================================================
// Display options and the keep-resolution prompt
// ============================================================================

void optToggleFullscreen() {
  // The function keys have consecutive codes, so F1 + 5 is F6.
  postKey(PLAT_VK_F1 + 5);
  uiCloseToCity();
}

void optPickResolution() {
  // The param counts on from F6: 2 gives F1 + 5 + 2, which is F8. A param outside 1..3 posts
  // nothing, but the dialog still closes.
  if (button_param1 >= 1 && button_param1 <= 3)
    postKey(PLAT_VK_F1 + 5 + static_cast<uint32_t>(button_param1));
  uiCloseToCity();
}

void optDrawDisplayOptions() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  uiDrawPanel(ox + 96, oy + 80, 18, 12);
  // Bar k covers the rectangle of button k, at y 136 + 24 * k, and lights up for hover number k +
  // 1.
  for (int32_t k = 0; k < DISPLAY_OPTIONS_BUTTONS; k++)
    labelBar(UI_ANIM_DISPLAY_OPTIONS, ox + 128, oy + 136 + 24 * k, 14, k + 1);
  textCentred(GROUP_DISPLAY, 0, ox + 128, oy + 94, 224, FONT_LARGE_TIGHT);
  textCentred(GROUP_DISPLAY, settings.fullscreen ? 2 : 1, ox + 128, oy + 140, 224, FONT_SMALL_TOOLTIP);
  // Items 3 to 6 fill the remaining four bars, 4 pixels below each bar's top: item 3 at y 164 in
  // the bar at 160, item 6 at y 236 in the OK bar at 232.
  for (int32_t item = 3; item <= 6; item++)
    textCentred(GROUP_DISPLAY, item, ox + 128, oy + 164 + 24 * (item - 3), 224, FONT_SMALL_TOOLTIP);
  ui_anim_state[UI_ANIM_DISPLAY_OPTIONS] = OPT_SLOT_OPEN;
}

void optHandleDisplayOptions() {
  if (uiLeaveOnRightRelease(WINDOW_CITY))
    return;
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  hovered_button = uiFindButton(ox, oy, display_options_buttons, DISPLAY_OPTIONS_BUTTONS);
  uiHandleButtons(ox, oy, display_options_buttons, DISPLAY_OPTIONS_BUTTONS);
}

void optCheckResolution() {
  // With 2 confirmed, a switch to 3 asks, while a switch to 2 or 1 passes without a question. A
  // resolution of 1 or less does not ask, whatever is confirmed.
  if (settings.confirmed_resolution >= settings.resolution || settings.resolution <= 1)
    return;
  // Set again on each raise that gets this far, so a second raise while the prompt shows has the
  // full waiting time once more.
  resolution_changed_ms = platTimeMs();
  // A second raise while the prompt shows keeps the window it goes back to.
  if (window_id != WINDOW_KEEP_RESOLUTION)
    keep_resolution_return_window = window_id;
  window_id = WINDOW_KEEP_RESOLUTION;
  full_redraw = 1;
}

void optKeepResolution() {
  // Raising the confirmed value is what stops further questions: with 3 confirmed, later switches
  // to 2 or 3 return early in optCheckResolution.
  settings.confirmed_resolution = settings.resolution;
  window_id = keep_resolution_return_window;
  full_redraw = 1;
}

void optRevertResolution() {
  // F1 + 6 is F7. The confirmed resolution stays as it was, so choosing the higher one again asks
  // again. The window changes at once, which also ends the time check in the handler.
  postKey(PLAT_VK_F1 + 6);
  window_id = keep_resolution_return_window;
  full_redraw = 1;
}

void optDrawKeepResolutionBackground() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  // The window underneath is not drawn for this prompt, so the screen is cleared before the panel
  // goes on it.
  gfxClearScreen();
  uiDrawPanel(ox + 80, oy + 64, 30, 10);
  txtDrawGameWrapped(GROUP_KEEP, 0, ox + 112, oy + 94, 416, txtFont(FONT_SMALL_PLAIN), OPT_TEXT);
}

void optDrawKeepResolution() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  uiDrawButtonBorder(ox + 240, oy + 176, 160, 32, hovered_button == 1);
  textCentred(18, 3, ox + 240, oy + 187, 160, FONT_SMALL_PLAIN);
}

void optHandleKeepResolution() {
  // The origin is the panel's corner, because the button's table entry is measured from there.
  const int32_t x = screen_offset_x + 80, y = screen_offset_y + 64;
  hovered_button = uiFindButton(x, y, keep_resolution_button, 1);
  if (uiHandleButtons(x, y, keep_resolution_button, 1))
    return;
  // Looked at after the button, so a click in the very pass in which the time runs out still keeps
  // the resolution. At exactly 10000 ms the prompt stays; at 10001 it reverts.
  if (platTimeMs() - resolution_changed_ms > KEEP_RESOLUTION_MS)
    optRevertResolution();
}

// ============================================================================
// Sound options
// ============================================================================

static void applyVolumes() {
  // Effects use channels 1 to 30 and city sounds 31 to 150. The step routines below give the same
  // ranges, so a change of the split has to be made in both places.
  sndSetStreamVolume(settings.music_volume, STREAM_MUSIC);
  sndSetStreamVolume(settings.speech_volume, STREAM_SPEECH);
  sndSetEffectsVolume(settings.effects_volume, 1, 30);
  sndSetEffectsVolume(settings.city_sounds_volume, 31, 150);
}

// The track that fits the city, started afresh.
static void restartMusic() {
  ambMusicReset();
  ambMusicUpdate();
}

void optToggleSound() {
  switch (button_param1) {
  case 1:
    if (settings.music_on) {
      settings.music_on = 0;
      sndStreamStop(STREAM_MUSIC);
    } else {
      settings.music_on = 1;
      restartMusic();
    }
    break;
  case 2:
    // Switching speech off cuts the stream at once; switching it on sets the flag alone and starts
    // nothing here.
    if (settings.speech_on) {
      settings.speech_on = 0;
      sndStreamStop(STREAM_SPEECH);
    } else {
      settings.speech_on = 1;
    }
    break;
  // Effects and city sounds change by their flag alone; no channel is stopped or started here.
  case 3: settings.effects_on = settings.effects_on ? 0 : 1; break;
  case 4: settings.city_sounds_on = settings.city_sounds_on ? 0 : 1; break;
  default: break;
  }
}

void optMusicVolumeStep() {
  // Stored first and sent from the settings, so the stream gets the clamped value. At 0 or 100 a
  // further step in the same direction just sends the same volume again.
  settings.music_volume = stepped(settings.music_volume, 1, 0, 100);
  sndSetStreamVolume(settings.music_volume, STREAM_MUSIC);
}

void optSpeechVolumeStep() {
  settings.speech_volume = stepped(settings.speech_volume, 1, 0, 100);
  sndSetStreamVolume(settings.speech_volume, STREAM_SPEECH);
}

void optEffectsVolumeStep() {
  settings.effects_volume = stepped(settings.effects_volume, 1, 0, 100);
  sndSetEffectsVolume(settings.effects_volume, 1, 30);
}

void optCitySoundsVolumeStep() {
  settings.city_sounds_volume = stepped(settings.city_sounds_volume, 1, 0, 100);
  sndSetEffectsVolume(settings.city_sounds_volume, 31, 150);
}

void optCancelSound() {
  // All eight settings go back before any sound call, so that the music and volume calls below
  // work from the restored values, not from those tried out in the dialog.
  const opt_sound_settings& s = sound_settings_saved;
  settings.music_on = s.music_on;
  settings.speech_on = s.speech_on;
  settings.effects_on = s.effects_on;
  settings.city_sounds_on = s.city_sounds_on;
  settings.music_volume = s.music_volume;
  settings.speech_volume = s.speech_volume;
  settings.effects_volume = s.effects_volume;
  settings.city_sounds_volume = s.city_sounds_volume;
  // The restored switch decides, not what was playing: music that was on starts afresh even if it
  // never stopped while the dialog was open.
  if (settings.music_on)
    restartMusic();
  else
    sndStreamStop(STREAM_MUSIC);
  // Needed because each volume step was sent out as it was made; restoring the settings alone
  // would leave the channels at the volumes tried out.
  applyVolumes();
  uiCloseToCity();
}

void optDrawSoundOptions() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  // Read before the end of this routine sets the slot to OPT_SLOT_OPEN. On a first drawing with
  // the slot below 21 the arrows stay hidden; the next one finds 50 and shows them. Read later, it
  // would always be 50.
  const int32_t shown = arrowsShown(UI_ANIM_SOUND_OPTIONS);
  uiDrawPanel(ox + 48, oy + 80, 24, 18);
  for (int32_t k = 0; k < 4; k++)
    labelBar(UI_ANIM_SOUND_OPTIONS, ox + 64, oy + 162 + 30 * k, 14, k + 1);
  labelBar(UI_ANIM_SOUND_OPTIONS, ox + 144, oy + 296, 12, 5);
  labelBar(UI_ANIM_SOUND_OPTIONS, ox + 144, oy + 326, 12, 6);
  textCentred(GROUP_SOUND, 0, ox + 96, oy + 92, 288, FONT_LARGE_TIGHT);
  textCentred(GROUP_SOUND, 12, ox + 128, oy + 300, 224, FONT_SMALL_TOOLTIP);
  textCentred(GROUP_SOUND, 9, ox + 128, oy + 330, 224, FONT_SMALL_TOOLTIP);
  txtDrawGame(GROUP_SOUND, 10, ox + 112, oy + 142, txtFont(FONT_NORMAL_PLAIN), OPT_TEXT);
  txtDrawGame(GROUP_SOUND, 11, ox + 336, oy + 142, txtFont(FONT_NORMAL_PLAIN), OPT_TEXT);
  // One row for each switch, in the order of the buttons and of the arrow pairs, so that k picks
  // the same sound everywhere.
  const struct {
    uint8_t on;
    int32_t volume;
  } rows[4] = {{settings.music_on, settings.music_volume},
               {settings.speech_on, settings.speech_volume},
               {settings.effects_on, settings.effects_volume},
               {settings.city_sounds_on, settings.city_sounds_volume}};
  for (int32_t k = 0; k < 4; k++) {
    const int32_t y = oy + 166 + 30 * k;
    // The texts come in pairs, off then on: speech (k = 1) takes item 3 when off and 4 when on,
    // city sounds 7 and 8. Items 9 to 12 serve the other labels.
    textCentred(GROUP_SOUND, 2 * k + (rows[k].on ? 2 : 1), ox + 64, y, 224, FONT_SMALL_TOOLTIP);
    txtDrawNumber(rows[k].volume, '@', "%", ox + 374, y, txtFont(FONT_NORMAL_PLAIN), OPT_TEXT);
  }
  ui_anim_state[UI_ANIM_SOUND_OPTIONS] = OPT_SLOT_OPEN;
  if (shown)
    uiDrawArrowButtons(ox + 208, oy + 60, sound_volume_arrows, SOUND_VOLUME_ARROWS);
}

void optHandleSoundOptions() {
  // The arrow origin has to equal the one optDrawSoundOptions passes, or the clicks would miss the
  // drawn arrows.
  dialogMouse(sound_options_buttons, SOUND_OPTIONS_BUTTONS, sound_volume_arrows, SOUND_VOLUME_ARROWS,
              screen_offset_x + 208, screen_offset_y + 60);
}

// ============================================================================
// Speed options
// ============================================================================

void optGameSpeedStep() {
  // In the editor the game speed stays as it is; the scroll speed can be changed there too.
  if (editor_mode)
    return;
  // The lower limit is 10, not 0, so this dialog cannot bring the speed down to nothing: 10
  // lowered gives 0 and is cut back to 10.
  settings.game_speed = stepped(settings.game_speed, 10, 10, 100);
  full_redraw = 1;
}

void optScrollSpeedStep() { settings.scroll_speed = stepped(settings.scroll_speed, 10, 0, 100); }

void optCancelSpeed() {
  // Unlike the cancel of the sound dialog, writing the settings back is enough here, as the steps
  // sent nothing to another module.
  settings.game_speed = speed_settings_saved.game_speed;
  settings.scroll_speed = speed_settings_saved.scroll_speed;
  uiCloseToCity();
}

void optDrawSpeedOptions() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  const int32_t shown = arrowsShown(UI_ANIM_SPEED_OPTIONS);
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  uiDrawPanel(ox + 96, oy + 80, 18, 14);
  labelBar(UI_ANIM_SPEED_OPTIONS, ox + 144, oy + 232, 12, 1);
  labelBar(UI_ANIM_SPEED_OPTIONS, ox + 144, oy + 262, 12, 2);
  textCentred(GROUP_SPEED, 0, ox + 128, oy + 92, 224, FONT_LARGE_TIGHT);
  textCentred(GROUP_SPEED, 4, ox + 128, oy + 236, 224, FONT_SMALL_TOOLTIP);
  textCentred(GROUP_SPEED, 1, ox + 128, oy + 266, 224, FONT_SMALL_TOOLTIP);
  txtDrawGame(GROUP_SPEED, 2, ox + 144, oy + 146, font, OPT_TEXT);
  txtDrawNumber(settings.game_speed, '@', "%", ox + 296, oy + 146, font, OPT_TEXT);
  txtDrawGame(GROUP_SPEED, 3, ox + 144, oy + 182, font, OPT_TEXT);
  txtDrawNumber(settings.scroll_speed, '@', "%", ox + 296, oy + 182, font, OPT_TEXT);
  ui_anim_state[UI_ANIM_SPEED_OPTIONS] = OPT_SLOT_OPEN;
  if (shown)
    uiDrawArrowButtons(ox + 128, oy + 40, speed_arrows, SPEED_ARROWS);
}

void optHandleSpeedOptions() {
  // The arrow origin is the same (128, 40) that optDrawSpeedOptions draws with.
  dialogMouse(speed_options_buttons, SPEED_OPTIONS_BUTTONS, speed_arrows, SPEED_ARROWS, screen_offset_x + 128,
              screen_offset_y + 40);
}

// ============================================================================
// Difficulty
// ============================================================================

void optDifficultyStep() { settings.difficulty = clampTo(settings.difficulty + (button_param1 == 1 ? -1 : 1), 0, 4); }

// Difficulty and gods have no saved copy and the dialog has no cancel, so each click here is final
// until the next one.
void optToggleGods() { settings.gods_enabled = settings.gods_enabled ? 0 : 1; }

void optDrawDifficulty() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  // The difficulty dialog has no slot of its own: it reads and leaves open the display dialog's.
  // Both uses in this routine have to name the same slot, or the arrows would not appear.
  const int32_t shown = arrowsShown(UI_ANIM_DISPLAY_OPTIONS);
  uiDrawPanel(ox + 48, oy + 80, 24, 12);
  textCentred(GROUP_DIFFICULTY, 0, ox + 48, oy + 94, 384, FONT_LARGE_TIGHT);
  // Levels 0 to 4 take items 1 to 5. The clamp keeps a stray setting away from the gods texts that
  // follow: a level of 5 would otherwise draw item 6, the text for gods switched off.
  textCentred(GROUP_DIFFICULTY, clampTo(settings.difficulty, 0, 4) + 1, ox + 80, oy + 142, 224, FONT_NORMAL_PLAIN);
  textCentred(GROUP_DIFFICULTY, settings.gods_enabled ? 7 : 6, ox + 80, oy + 190, 224, FONT_NORMAL_PLAIN);
  if (shown)
    uiDrawArrowButtons(ox + 288, oy + 80, difficulty_arrows, DIFFICULTY_ARROWS);
  textCentred(GROUP_DIFFICULTY, 8, ox + 48, oy + 246, 384, FONT_SMALL_TOOLTIP);
  ui_anim_state[UI_ANIM_DISPLAY_OPTIONS] = OPT_SLOT_OPEN;
}

void optHandleDifficulty() {
  // There are no generic buttons in this dialog, so a right release is its way back to the city.
  if (uiLeaveOnRightRelease(WINDOW_CITY))
    return;
  uiHandleArrowButtons(screen_offset_x + 288, screen_offset_y + 80, difficulty_arrows, DIFFICULTY_ARROWS);
}
