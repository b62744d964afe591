// scn.cpp: the scenario records and the tables of a scenario's start.
#include "sim/scn.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the scenario record is saved whole");

scenario scenario_active;
scenario scenario_edit;
char scenario_file_name[65];
int32_t mission_end_year;

const int32_t difficulty_percent[SCN_DIFFICULTIES] = {300, 200, 150, 100, 75};
const int32_t salary_by_rank[SCN_RANK_MAX + 1] = {0, 2, 5, 8, 12, 20, 30, 40, 60, 80, 100};
