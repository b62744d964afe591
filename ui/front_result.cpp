// front_result.cpp: the screens that end a mission: the first won dialog with its choice to go
// on or stay on as governor (window 67), the end picture (66) and the result (51): the promotion
// with the city's ratings after a win, the replay after a loss.
#include "ui/front.h"

#include "engine/gfx.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "sim/career.h"
#include "sim/city.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/amb.h"

// Draws and handles the windows that close a mission, choosing what they show from mission_result,
// game_type and career_rank. A background draw computes result_origin_x and result_origin_y, and
// the button drawing and the mouse handlers then reuse them, so a background has to be drawn
// before input is handled. The handlers store the hovered button's number, counted from 1, in
// hovered_button, which the drawing reads to light a bar. From there the player returns to the
// city, keeps governing, moves on through the career code or restarts through frontMissionReplay.
constexpr uint16_t FRONT_TEXT = 0x30E2;
constexpr int32_t RANK_TITLE_LAST = 11; // text group 32 items 0..11: the titles by rank

static void continueInCity() { uiCloseToCity(); }

// Positions are relative to the result origin, and the tops 112, 144 and 176 match the bars of
// frontDrawMissionResultButtons. The order matters: when one button is offered, the first entry
// alone is passed on. The 1 and 2 before the last field tell apart the two entries that share
// careerContinueGoverning.
const generic_button mission_won_buttons[MISSION_WON_BUTTONS] = {
    {32, 112, 416, 132, continueInCity, uiNoAction, BUTTON_CLICK_RELEASE, 0, 0},
    {32, 144, 416, 164, careerContinueGoverning, uiNoAction, BUTTON_CLICK_PRESS, 1, 0},
    {32, 176, 416, 196, careerContinueGoverning, uiNoAction, BUTTON_CLICK_PRESS, 2, 0},
};
// The top 208 counts from the loss panel, which starts 112 above the result origin: 208 - 112 =
// 96, the height at which the replay bar is drawn.
const generic_button mission_replay_button[1] = {
    {64, 208, 384, 228, frontMissionReplay, uiNoAction, BUTTON_CLICK_PRESS, 0, 0},
};

int32_t result_origin_x, result_origin_y;

// Runs on each background draw, so the origin follows a change of the screen offset.
static void setResultOrigin() {
  result_origin_x = screen_offset_x + 48;
  result_origin_y = screen_offset_y + 128;
}

// The keep-governing buttons are offered from career rank 2 on and in a custom game.
static int32_t wonButtonsOffered() { return career_rank >= 2 || game_type != 0 ? MISSION_WON_BUTTONS : 1; }

// Every value other than 1 counts as a loss here, 0 included.
static int32_t missionWon() { return mission_result == 1; }

// ============================================================================
// The first won dialog (window 67)
// ============================================================================

void frontDrawMissionWonBackground() {
  setResultOrigin();
  const int32_t Rx = result_origin_x, Ry = result_origin_y;
  // 34 blocks of 16 pixels make 544, the width in which the promotion lines below are centred.
  uiDrawPanel(Rx, Ry, 34, 15);
  // A custom game or a career below rank 10 shows the next title; from rank 10 on a career shows
  // the player's name and a closing text instead. frontDrawMissionResultButtons tests the same
  // condition for its first label, so the two must change together.
  if (game_type != 0 || career_rank < 10) {
    txtDrawGameCentered(62, 0, Rx, Ry + 16, 544, txtFont(FONT_LARGE_TIGHT), FRONT_TEXT);
    txtDrawGameCentered(62, 2, Rx, Ry + 47, 544, txtFont(FONT_SMALL_PLAIN), FRONT_TEXT);
    // The title shown is one above the rank in the city record. The clamp keeps the text item in
    // 0..11: rank 4 gives item 5, while rank 11 would give 12 and stays at 11.
    int32_t title = cityPlayed().rank + 1;
    title = title < 0 ? 0 : title > RANK_TITLE_LAST ? RANK_TITLE_LAST : title;
    txtDrawGameCentered(32, title, Rx, Ry + 66, 544, txtFont(FONT_LARGE_TIGHT), FRONT_TEXT);
  } else {
    txtDrawCentered(settings.player_name, Rx, Ry + 16, 512, txtFont(FONT_LARGE_TIGHT), FRONT_TEXT);
    txtDrawGameWrapped(62, 26, Rx + 16, Ry + 47, 480, txtFont(FONT_SMALL_PLAIN), FRONT_TEXT);
  }
}

// One label bar of 30 blocks with its text centred, highlighted while its button is hovered.
static void drawBar(int32_t x, int32_t y, int32_t item, int32_t hovered) {
  uiDrawButtonStrip(UI_ANIM_GENERIC, x, y, 30, hovered);
  txtDrawGameCentered(62, item, x, y + 6, 480, txtFont(FONT_NORMAL_BROWN), FRONT_TEXT);
}

void frontDrawMissionResultButtons() {
  const int32_t Rx = result_origin_x, Ry = result_origin_y;
  ui_anim_state[UI_ANIM_GENERIC] = 100;
  // The result window has a single bar, and the hover test against 1 works because buttons are
  // numbered from 1, with 0 for none.
  if (window_id == WINDOW_MISSION_RESULT) {
    drawBar(Rx + 32, Ry + 96, 6, hovered_button == 1);
    return;
  }
  const int32_t first = game_type == 0 && career_rank >= 10 ? 27 : 3;
  drawBar(Rx + 32, Ry + 112, first, hovered_button == 1);
  // The same test limits the buttons in frontHandleMissionWon, so a bar that is not drawn cannot
  // be clicked either.
  if (wonButtonsOffered() == MISSION_WON_BUTTONS) {
    drawBar(Rx + 32, Ry + 144, 4, hovered_button == 2);
    drawBar(Rx + 32, Ry + 176, 5, hovered_button == 3);
  }
}

void frontHandleMissionWon() {
  // At career rank 1 this is 1, and the two lower rows of the table are neither hovered nor
  // pressed.
  const int32_t n = wonButtonsOffered();
  hovered_button = uiFindButton(result_origin_x, result_origin_y, mission_won_buttons, n);
  uiHandleButtons(result_origin_x, result_origin_y, mission_won_buttons, n);
}

// ============================================================================
// The end picture (window 66) and the result (window 51)
// ============================================================================

void frontHandleMissionEnd() {
  music_current = MUSIC_NONE;
  // The result window is handed over as the one to follow the picture.
  frontShowPicture(2, WINDOW_MISSION_RESULT, 1000);
}

void frontDrawMissionResultBackground() {
  setResultOrigin();
  const int32_t Rx = result_origin_x, Ry = result_origin_y;
  const city_record& c = cityPlayed();
  // A loss gets its own panel, 112 pixels higher, and returns before the ratings are drawn.
  if (!missionWon()) {
    uiDrawPanel(Rx, Ry - 112, 34, 16);
    txtDrawGameCentered(62, 1, Rx, Ry - 96, 544, txtFont(FONT_LARGE_TIGHT), FRONT_TEXT);
    // Wrapped text counts its height in text_line_y, so a value left by an earlier draw is cleared
    // first.
    text_line_y = 0;
    txtDrawGameWrapped(62, 16, Rx + 16, Ry - 56, 464, txtFont(FONT_SMALL_PLAIN), FRONT_TEXT);
    return;
  }
  uiDrawPanel(Rx, Ry, 34, 18);
  txtDrawGameCentered(62, 0, Rx, Ry + 16, 544, txtFont(FONT_LARGE_TIGHT), FRONT_TEXT);
  uiDrawInnerPanel(Rx + 16, Ry + 56, 32, 7);
  // Item 20 stands in for a custom game and for a mission number outside 0..CAREER_MISSIONS - 1,
  // so the group is not read with a stray index.
  const int32_t text = game_type != 0 || career_mission_id < 0 || career_mission_id >= CAREER_MISSIONS
                           ? 20
                           : career_mission_id;
  txtDrawGameWrapped(147, text, Rx + 32, Ry + 64, 464, txtFont(FONT_NORMAL_CREAM), FRONT_TEXT);
  // The order is tied to text group 148: item i is the label of lines[i]. A new order here needs
  // the same order there.
  const struct {
    int32_t value, x, y;
  } lines[6] = {
      {c.rating_culture, 40, 180}, {c.rating_prosperity, 300, 180}, {c.rating_peace, 40, 200},
      {c.rating_favour, 300, 200}, {c.population, 40, 220},        {c.treasury, 300, 220},
  };
  const int32_t font = txtFont(FONT_SMALL_PLAIN);
  for (int32_t i = 0; i < 6; i++) {
    // The label adds its width to text_advance, which then places the number right behind it.
    // Without the reset each number would also be shifted by the lines before it.
    text_advance = 0;
    txtDrawGame(148, i, Rx + lines[i].x, Ry + lines[i].y, font, FRONT_TEXT);
    txtDrawNumber(lines[i].value, 0, " ", Rx + lines[i].x + text_advance, Ry + lines[i].y, font, FRONT_TEXT);
  }
  txtDrawGameCentered(13, 1, Rx + 16, Ry + 260, 512, font, FRONT_TEXT);
}

void frontDrawMissionResultForeground() {
  // A win has no button in this window; frontHandleMissionResult waits for a right click instead.
  if (!missionWon())
    frontDrawMissionResultButtons();
}

void frontHandleMissionResult() {
  if (missionWon()) {
    if (mouse_right_released) {
      // Both streams are stopped before the career code takes over and may open another window.
      sndStreamStop(STREAM_MUSIC);
      sndStreamStop(STREAM_SPEECH);
      careerMissionWon();
    }
    return;
  }
  // The shift by 112 moves the origin to the top of the loss panel, from which
  // mission_replay_button is measured.
  const int32_t x = result_origin_x, y = result_origin_y - 112;
  hovered_button = uiFindButton(x, y, mission_replay_button, 1);
  uiHandleButtons(x, y, mission_replay_button, 1);
}

void frontMissionReplay() {
  city_record& c = cityPlayed();
  // The city's end-of-mission marks and the result are cleared before either way out, so the old
  // outcome does not carry over into what follows.
  c.lost_shown = 0;
  c.won_shown = 0;
  c.keep_governing_months = 0;
  mission_result = 0;
  // A custom game has no career mission to start again, so it goes back to the main menu.
  if (game_type != 0) {
    window_id = WINDOW_MAIN_MENU;
    full_redraw = 1;
    return;
  }
  frontStartMission();
}
