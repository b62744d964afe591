// career.cpp: the career values of the settings record.
#include "sim/career.h"

#include "engine/sys_settings.h"

void careerReset() {
  for (int32_t& s : career_mission_savings)
    s = 0;
  int32_t d = difficulty >= 0 && difficulty < SCN_DIFFICULTIES ? difficulty : 3;
  career_favour = start_favour_by_difficulty[d];
  career_savings = 0;
  career_rank = 0;
  career_mission_id = 0;
}
