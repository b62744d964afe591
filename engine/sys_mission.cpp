// sys_mission.cpp: the win/lose check at the end of every tick and what an outcome sets going.
#include "engine/gfx.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_local.h"
#include "engine/sys_settings.h"
#include "engine/vid.h"
#include "editor/ed.h"
#include "map/con.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "ui/front.h"
#include "ui/ui_window.h"

// Gathers the scenario's goals, the current city's ratings and head counts and a few globals into
// one record, has sysMissionEvaluate judge it and acts on the verdict. Either outcome plays out
// over two checks: the first raises a message or dialog, and a later one with the same verdict
// shows the result picture or moves on to the mission end. The city's lost_shown and won_shown
// flags tell the two stages apart.
static void missionInputs(sys_mission_inputs* in) {
  const scenario& s = scenario_active;
  const city_record& c = city_records[city_index];
  *in = {};
  in->open_play = s.open_play;
  // Both arrays must keep the index order of s.goal_enabled, since the loop pairs all three by i.
  const int32_t goals[4] = {s.goal_culture, s.goal_prosperity, s.goal_peace, s.goal_favour};
  const int32_t ratings[4] = {c.rating_culture, c.rating_prosperity, c.rating_peace, c.rating_favour};
  for (int i = 0; i < 4; i++) {
    in->goal_enabled[i] = s.goal_enabled[i];
    in->goal[i] = goals[i];
    in->rating[i] = ratings[i];
  }
  in->population_goal_enabled = s.population_goal_enabled;
  in->population_goal = s.population_goal;
  in->population = c.population;
  in->population_highest = c.population_highest;
  in->time_limit_enabled = s.time_limit_enabled;
  in->survival_enabled = s.survival_enabled;
  in->year = year;
  in->mission_end_year = mission_end_year;
  in->enemies = c.enemies_in_city;
  in->imperial_soldiers = c.imperial_soldiers_in_city;
  in->soldiers = c.soldiers_in_city;
  in->editor_mode = editor_mode;
  in->keep_governing = c.keep_governing;
  in->keep_governing_months = c.keep_governing_months;
  in->forced_win = forced_win;
}

// A won mission after its first dialog: the mission end, directly or after a victory video.
static void missionWonVideo() {
  sysForgetMouseButtons();
  mouse_right_released = 0;
  mouse_left_released = 0;
  video_request = 2;
  gfxClearScreen();
  int32_t rank = settings.career_rank;
  int32_t custom = settings.custom_play;
  int32_t x = (screen_width - 400) / 2, y = (screen_height - 292) / 2;
  // Career ranks 0 and 1 skip the video; custom games get a victory video at any rank.
  if (rank <= 1 && custom == 0) {
    window_id = WINDOW_MISSION_END;
  } else if (rank >= 10 && custom == 0) {
    vidPlay("smk\\win_game.smk", x, y, 1, WINDOW_MISSION_END);
  } else {
    vidPlay(settings.victory_video_toggle == 0 ? "smk\\victory_balcony.smk" : "smk\\victory_senate.smk", x, y, 1,
            WINDOW_MISSION_END);
    settings.victory_video_toggle = settings.victory_video_toggle == 0 ? 1 : 0;
  }
  // Cleared only at this second stage: the first returns with forced_win still set, so the next
  // check still sees it.
  forced_win = 0;
}

void sysMissionCheck() {
  sys_mission_inputs in;
  missionInputs(&in);
  int result = sysMissionEvaluate(&in);
  // Leaves mission_result at its previous value, whereas a 0 below is stored before returning.
  if (result == MISSION_NO_CHECK)
    return;
  mission_result = static_cast<int8_t>(result);
  if (result == 0)
    return;
  construction_type = 0;
  city_record& c = city_records[city_index];
  if (result == -1) {
    if (c.lost_shown == 0) {
      c.lost_shown = 1;
      message_popup_wanted = 1;
      msgPost(MESSAGE_MISSION_LOST, 0, 0);
    } else {
      frontShowPicture(1, WINDOW_MISSION_RESULT, 1000);
    }
    forced_win = 0;
    return;
  }
  sndStreamStop(0);
  if (c.won_shown == 0) {
    c.won_shown = 1;
    message_popup_wanted = 1;
    window_id = WINDOW_MISSION_WON;
    full_redraw = 1;
    return;
  }
  missionWonVideo();
}
