// career.cpp: the career values of the settings record.
#include "sim/career.h"

#include "engine/sys_settings.h"

const int32_t start_favour_by_difficulty[5] = {70, 60, 50, 50, 40};

void careerReset() {
  for (int32_t& s : settings.career_mission_savings)
    s = 0;
  int32_t d = settings.difficulty >= 0 && settings.difficulty <= 4 ? settings.difficulty : 3;
  settings.career_favour = start_favour_by_difficulty[d];
  settings.career_savings = 0;
  settings.career_rank = 0;
  settings.career_mission_id = 0;
}
