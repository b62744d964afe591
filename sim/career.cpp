// career.cpp: the career values of the settings record and the career's steps between
// missions: promotion, staying on as governor, the month count of the stay.
#include "sim/career.h"

#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/fin.h"
#include "ui/front.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/ovl.h"

const int32_t start_favour_by_difficulty[5] = {70, 60, 50, 50, 40};

// From rank 2 on, rank r has missions 2r - 2 and 2r - 1: rank 5 has 8 and 9.
const int32_t career_scenario_table[CAREER_RANKS][2] = {
    {0, 0}, {1, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21},
};
const uint8_t mission_has_variants[CAREER_RANKS] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

void careerReset() {
  for (int32_t& s : settings.career_mission_savings)
    s = 0;
  // A difficulty outside 0..4 counts as 3, so the table is not overrun and the favour starts at
  // 50.
  int32_t d = settings.difficulty >= 0 && settings.difficulty <= 4 ? settings.difficulty : 3;
  settings.career_favour = start_favour_by_difficulty[d];
  settings.career_savings = 0;
  settings.career_rank = 0;
  settings.career_mission_id = 0;
}

int32_t careerRankIndex(int32_t rank) { return rank < 0 ? 0 : rank >= CAREER_RANKS ? CAREER_RANKS - 1 : rank; }

int32_t careerFirstMission(int32_t rank) { return career_scenario_table[careerRankIndex(rank)][0]; }

// Clears the stay as a whole, so that months left over are not added to a later one.
static void careerEndStay(city_record& c) {
  c.keep_governing = 0;
  c.keep_governing_months = 0;
  c.keep_governing_extension = 0;
}

void careerMissionWon() {
  city_record& c = cityPlayed();
  career_favour = c.rating_favour;
  career_savings = c.personal_savings;
  const int32_t next = career_rank + 1;
  // The savings are filed under the rank just reached, not the one left; a rank outside the table
  // is not recorded.
  if (next >= 0 && next < CAREER_SAVINGS_SLOTS)
    career_mission_savings[next] = c.personal_savings;
  careerEndStay(c);
  career_rank = next;
  // Reaching rank 10 still starts mission 18; reaching 11 ends the career.
  if (career_rank < CAREER_LAST_PROMOTION && game_type == 0) {
    career_mission_id = careerFirstMission(career_rank);
    frontStartMission();
  } else {
    window_id = WINDOW_MAIN_MENU;
    if (game_type == 0) {
      careerReset();
      // Must follow careerReset, which sets the rank to 0.
      career_rank = 2;
    }
  }
  undo_valid = 0;
  map_style = 0;
  full_redraw = 1;
}

void careerContinueGoverning() {
  city_record& c = cityPlayed();
  const int32_t months = button_param1 == 2 ? 60 : 24;
  c.keep_governing = 1;
  // Months add up over repeated stays, while the extension holds just the latest choice: 3 months
  // left plus 24 gives 27 and 24.
  c.keep_governing_months += months;
  c.keep_governing_extension = months;
  c.salary_rank = 0;
  c.salary_amount = 0;
  finCopySalary();
  forced_win = 0;
  mission_result = 0;
  window_id = WINDOW_CITY;
  full_redraw = 1;
}

void careerAcceptNoExtension() {
  // Ends the stay first, so the city does not go on counting months.
  careerEndStay(cityPlayed());
  if (game_type != 0) {
    window_id = WINDOW_MAIN_MENU;
  } else {
    frontStartMission();
  }
  warnResetSlots();
  undo_valid = 0;
  full_redraw = 1;
}

void careerTickExtension() {
  city_record& c = cityPlayed();
  // Only the count moves here; the stay itself lasts until careerEndStay clears the flag.
  if (c.keep_governing)
    c.keep_governing_months--;
}
