// front_career.cpp: the career's screens before a mission: the player's name entry of a new
// career (window 54), the choice between a rank's two missions on its map (52) and the briefing
// with the mission's goals and text (53, and 59 from the city).
#include "ui/front.h"

#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "sim/career.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "ui/help.h"
#include "ui/ui_input.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

constexpr int32_t GROUP_FRONT_PICTURE = 14;   // main menu and name entry
constexpr int32_t GROUP_CHOICE_PICTURE = 244; // behind the choice map
constexpr int32_t GROUP_CHOICE_MAPS = 245;    // the choice maps by rank
constexpr int32_t GROUP_CHOICE_MARKERS = 254; // marker, hovered (+1), chosen (+2)
constexpr int32_t GROUP_BACK_BUTTON = 90;
constexpr int32_t MARKER_SIDE = 44;           // the markers' hit boxes
constexpr uint16_t FRONT_TEXT = 0x30E2;
constexpr uint16_t NAME_CURSOR = 0xFFBB;

image_button briefing_back_button[1] = {
    {.x = 0, .y = 0, .width = 31, .height = 20, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_BACK_BUTTON,
     .image_offset = 8, .on_left = frontBriefingBack, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
     .hover_countdown = 0, .param1 = 0, .param2 = 0},
};

const int16_t mission_choice_points[CAREER_RANKS][4] = {
    {0, 0, 0, 0},         {0, 0, 0, 0},        {292, 182, 353, 232}, {118, 202, 324, 286},
    {549, 285, 224, 121}, {173, 109, 240, 292}, {576, 283, 19, 316},  {97, 240, 156, 59},
    {127, 300, 579, 327}, {103, 35, 410, 109},  {191, 153, 86, 8},    {200, 300, 400, 300},
};
const uint8_t mission_choice_map_image[CAREER_RANKS] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
const int16_t briefing_goal_slots[BRIEFING_GOAL_SLOTS][2] = {
    {32, 95}, {288, 95}, {32, 117}, {288, 117}, {288, 73}, {288, 135},
};
static_assert(std::size(mission_choice_points) == CAREER_RANKS);

int32_t mission_variant;
int32_t front_origin_x, front_origin_y;

// ============================================================================
// Name entry (window 54)
// ============================================================================

void frontDrawNameEntryBackground() {
  gfxClearScreen();
  frontDrawFullScreenPicture(GROUP_FRONT_PICTURE);
  ui_anim_state[UI_ANIM_GENERIC] = 100;
}

void frontDrawNameEntryForeground() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  uiDrawPanel(ox + 128, oy + 160, 24, 8);
  txtDrawGameCentered(31, 0, ox + 128, oy + 172, 384, txtFont(FONT_LARGE_TIGHT), FRONT_TEXT);
  txtDrawGame(13, 5, ox + 352, oy + 256, txtFont(FONT_SMALL_PLAIN), FRONT_TEXT);
  uiDrawInnerPanel(ox + 160, oy + 208, 20, 2);
  uiInputResetCaret();
  txtDraw(settings.player_name, ox + 176, oy + 216, txtFont(FONT_NORMAL_CREAM), FRONT_TEXT);
  uiDrawTextCursor(ox + 176, oy + 217, NAME_CURSOR);
  uiDrawImageButtons(ox + 464, oy + 249, start_mission_button, 1);
}

void frontHandleNameEntry() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  uiInputActivate(TEXT_FIELD_PLAYER_NAME);
  uiHandleImageButtons(ox + 464, oy + 249, start_mission_button, 1);
  if (window_id != WINDOW_NAME_ENTRY)
    return; // the start button went on
  if (text_enter_pressed) {
    text_enter_pressed = 0;
    frontStartMission();
    full_redraw = 1;
  }
}

// ============================================================================
// Mission choice (window 52)
// ============================================================================

// The marker under the mouse: 2 when in the second marker's box, else 1 in the first's, else 0.
static int32_t hoveredMarker(const int16_t* p) {
  const int32_t ox = front_origin_x, oy = front_origin_y;
  for (int32_t m = 2; m >= 1; m--) {
    const int32_t x = ox + p[2 * m - 2] - 4, y = oy + p[2 * m - 1] - 4;
    if (mouse_x >= x && mouse_x < x + MARKER_SIDE && mouse_y >= y && mouse_y < y + MARKER_SIDE)
      return m;
  }
  return 0;
}

void frontDrawMissionChoiceBackground() {
  const int32_t rank = careerRankIndex(career_rank);
  front_origin_x = screen_offset_x;
  front_origin_y = screen_offset_y;
  const int32_t ox = front_origin_x, oy = front_origin_y;
  frontDrawFullScreenPicture(GROUP_CHOICE_PICTURE);
  gfxDrawImage(image_groups[GROUP_CHOICE_MAPS] + mission_choice_map_image[rank], ox, oy);
  txtDrawGame(144, 3 * rank + 1, ox + 20, oy + 410, txtFont(FONT_LARGE_TIGHT), FRONT_TEXT);
  const int32_t item = mission_variant > 0 ? mission_variant + 3 * rank + 1 : 0;
  txtDrawGameWrapped(144, item, ox + 20, oy + 440, 560, txtFont(FONT_SMALL_PLAIN), FRONT_TEXT);
}

void frontDrawMissionChoice() {
  const int16_t* p = mission_choice_points[careerRankIndex(career_rank)];
  const int32_t hovered = hoveredMarker(p);
  for (int32_t m = 1; m <= 2; m++) {
    const int32_t offset = hovered == m ? 1 : mission_variant == m ? 2 : 0;
    gfxDrawImage(image_groups[GROUP_CHOICE_MARKERS] + offset, front_origin_x + p[2 * m - 2] - 4,
                 front_origin_y + p[2 * m - 1] - 4);
  }
}

void frontDrawMissionChoiceForeground() {
  if (mission_variant > 0)
    uiDrawImageButtons(front_origin_x + 580, front_origin_y + 410, start_mission_button, 1);
  frontDrawMissionChoice();
}

void frontHandleMissionChoice() {
  if (!mouse_left_released)
    return;
  const int32_t rank = careerRankIndex(career_rank);
  const int16_t* p = mission_choice_points[rank];
  // Both boxes are tested, the first marker's first: where they overlap the second wins.
  for (int32_t m = 1; m <= 2; m++) {
    const int32_t x = front_origin_x + p[2 * m - 2] - 4, y = front_origin_y + p[2 * m - 1] - 4;
    if (mouse_x < x || mouse_x >= x + MARKER_SIDE || mouse_y < y || mouse_y >= y + MARKER_SIDE)
      continue;
    mission_variant = m;
    career_mission_id = career_scenario_table[rank][m - 1];
    full_redraw = 1;
    sndStreamStart(m == 1 ? "wavs\\Fanfare_Nu1.wav" : "wavs\\Fanfare_Nu5.wav", STREAM_SPEECH, 0);
  }
}

void frontHandleMissionChoiceWindow() {
  if (mouse_right_released) {
    frontStartMission();
    full_redraw = 1;
  }
  if (mission_variant > 0)
    uiHandleImageButtons(front_origin_x + 580, front_origin_y + 410, start_mission_button, 1);
  if (window_id == WINDOW_MISSION_CHOICE)
    frontHandleMissionChoice();
}

// ============================================================================
// Briefing (windows 53 and 59)
// ============================================================================

static const message_topic* briefingTopic() {
  return help_topic >= 0 && help_topic < TXT_TOPICS ? &message_topics[help_topic] : nullptr;
}

// One goal in the next free slot: a label bar, the label, the value and a space.
static void drawGoal(int32_t* slot, int32_t item, int32_t value) {
  if (*slot >= BRIEFING_GOAL_SLOTS)
    return;
  const int32_t x = front_origin_x + briefing_goal_slots[*slot][0];
  const int32_t y = front_origin_y + briefing_goal_slots[*slot][1];
  (*slot)++;
  const int32_t font = txtFont(FONT_NORMAL_RED);
  uiDrawLabelStrip(UI_ANIM_GENERIC, x, y, 15, 1, 1);
  text_advance = 0;
  txtDrawGame(62, item, x + 8, y + 3, font, FRONT_TEXT);
  txtDrawNumber(value, 0, " ", x + 8 + text_advance, y + 3, font, FRONT_TEXT);
}

// The step the first two missions teach next, text group 62 item n.
static int32_t tutorialItem() {
  if (career_rank == 0) {
    if (!tutorial_first_fire && !tutorial_first_riot)
      return 17;
    if (!tutorial_first_collapse)
      return 18;
    return tutorial_goal_reached ? 20 : 19;
  }
  if (!tutorial_granary_filled)
    return 21;
  if (!tutorial_population_250)
    return 22;
  if (!tutorial_population_450)
    return 23;
  return tutorial_goods_stored ? 25 : 24;
}

// The briefing's text in its inner panel, in the rich text of the message window: measured
// once (the scroll buttons offered when it holds more than the panel's 14 lines), then drawn
// from the line scrolled to, clipped to the panel's inside.
static void drawBriefingText(const char* body) {
  const int32_t X = front_origin_x, Y = front_origin_y;
  rich_link_font = txtFont(FONT_NORMAL_RED);
  rich_text_font = txtFont(FONT_NORMAL_CREAM);
  rich_text_x = X + 48;
  rich_text_top = Y + 152;
  if (rich_line_count == 0) {
    rich_panel_blocks = 15;
    rich_lines_shown = 14;
    rich_text_blocks = 31;
    message_scroll_up_button[0].enabled = message_scroll_down_button[0].enabled = 1;
    helpDrawRichText(body, X + 32, Y + 168, 480, 1);
    if (rich_line_count > 14) {
      rich_scroll_max = rich_line_count - 14;
    } else {
      rich_scroll_max = 0;
      message_scroll_up_button[0].enabled = message_scroll_down_button[0].enabled = 0;
    }
  }
  clip_left = X + 19;
  clip_top = Y + 155;
  clip_right = X + 541;
  clip_bottom = Y + 389;
  helpDrawRichText(body, X + 32, Y + 164, 496, 0);
  uiResetClip();
}

void frontDrawBriefingBackground() {
  front_origin_x = screen_offset_x + 16;
  front_origin_y = screen_offset_y + 32;
  if (!briefing_mission_started && window_id == WINDOW_BRIEFING) {
    // The first drawing starts the mission. A mission that cannot be started (its pack missing
    // or damaged: the loader says why in the log) leaves the player on the front end, at the
    // main menu, never in a city half begun.
    briefing_mission_started = 1;
    if (!scnStartMission(text_field_map_name)) {
      sndStreamStop(STREAM_SPEECH);
      window_id = WINDOW_MAIN_MENU;
      full_redraw = 1;
      return;
    }
    if (window_id == WINDOW_CITY)
      return;
  }
  const int32_t X = front_origin_x, Y = front_origin_y;
  ui_anim_state[UI_ANIM_GENERIC] = 100;
  uiDrawPanel(X, Y, 38, 27);
  const message_topic* t = briefingTopic();
  if (t) {
    txtDraw(txtTopicText(t->title), X + 16, Y + 16, txtFont(FONT_LARGE_TIGHT), FRONT_TEXT);
    txtDraw(txtTopicText(t->subtitle), X + 16, Y + 46, txtFont(FONT_SMALL_PLAIN), FRONT_TEXT);
  }
  txtDrawGame(62, 7, X + 360, Y + 401, txtFont(FONT_SMALL_PLAIN), FRONT_TEXT);
  if (window_id == WINDOW_BRIEFING && career_rank >= 2)
    txtDrawGame(13, 4, X + 50, Y + 403, txtFont(FONT_SMALL_PLAIN), FRONT_TEXT);
  uiDrawInnerPanel(X + 16, Y + 64, 33, 5);
  txtDrawGame(62, 10, X + 32, Y + 72, txtFont(FONT_NORMAL_CREAM), FRONT_TEXT);

  const scenario& s = scenario_active;
  int32_t slot = 0;
  if (s.population_goal_enabled)
    drawGoal(&slot, 11, s.population_goal);
  const int32_t goals[4] = {s.goal_culture, s.goal_prosperity, s.goal_peace, s.goal_favour};
  for (int32_t i = 0; i < 4; i++)
    if (s.goal_enabled[i])
      drawGoal(&slot, 12 + i, goals[i]);
  if (game_type == 0 && (career_rank == 0 || career_rank == 1)) {
    uiDrawLabelStrip(UI_ANIM_GENERIC, X + 32, Y + 117, 31, 1, 1);
    txtDrawGame(62, tutorialItem(), X + 40, Y + 120, txtFont(FONT_NORMAL_RED), FRONT_TEXT);
  }

  uiDrawInnerPanel(X + 16, Y + 152, 33, 15);
  if (t)
    drawBriefingText(txtTopicText(t->body));
}

static void drawBriefingButtons(int32_t with_back) {
  helpDrawPanelScroll(front_origin_x, front_origin_y);
  uiDrawImageButtons(front_origin_x + 500, front_origin_y + 394, start_mission_button, 1);
  if (with_back)
    uiDrawImageButtons(front_origin_x + 10, front_origin_y + 396, briefing_back_button, 1);
}

static void handleBriefingButtons(int32_t with_back) {
  const uint8_t window = window_id;
  uiHandleImageButtons(front_origin_x + 500, front_origin_y + 394, start_mission_button, 1);
  if (window_id != window)
    return;
  if (with_back) {
    uiHandleImageButtons(front_origin_x + 10, front_origin_y + 396, briefing_back_button, 1);
    if (window_id != window)
      return;
  }
  helpHandlePanelScroll(front_origin_x, front_origin_y);
}

void frontDrawBriefingForeground() { drawBriefingButtons(career_rank >= 2); }
void frontHandleBriefing() { handleBriefingButtons(career_rank >= 2); }
void frontDrawBriefingReplayForeground() { drawBriefingButtons(0); }
void frontHandleBriefingReplay() { handleBriefingButtons(0); }

void frontBriefingBack() {
  if (window_id != WINDOW_BRIEFING)
    return;
  sndStreamStop(STREAM_SPEECH);
  window_id = WINDOW_MISSION_CHOICE;
  full_redraw = 1;
}
