// career.h: the career carried from mission to mission in the settings record: its reset, the
// promotion after a won mission, staying on as governor for more years, and the missions of
// each rank.
#pragma once

#include <cstdint>

constexpr int32_t CAREER_RANKS = 12;         // career ranks 0..11
constexpr int32_t CAREER_LAST_PROMOTION = 11; // a promotion to this rank ends the career
constexpr int32_t CAREER_SAVINGS_SLOTS = 100; // career_mission_savings entries

extern const int32_t start_favour_by_difficulty[5]; // favour at the start of a mission, by difficulty
// The two missions of each rank (the first is the one a promotion chooses); ranks 0 and 1 have
// one mission, named twice.
extern const int32_t career_scenario_table[CAREER_RANKS][2];
extern const uint8_t mission_has_variants[CAREER_RANKS]; // 1: the rank offers two missions

// ---- career.cpp ----
// Savings by rank cleared, favour from the difficulty, savings, rank and mission 0.
void careerReset();
// The rank held to 0..11, so that a value from a file can index the rank tables.
int32_t careerRankIndex(int32_t rank);
// The first mission of the rank's pair.
int32_t careerFirstMission(int32_t rank);
// Accepts the promotion after a won mission: the city's favour and the governor's savings are
// carried, the stay on is over, the rank rises by one. A career with a further rank goes on to
// that rank's first mission (frontStartMission); a custom game, and the career's end, go to the
// main menu, and the career's end starts the next career at rank 2. Undo and the overlay are
// cleared; a full redraw is asked.
void careerMissionWon();
// The won dialog's second and third buttons (button_param1 1 or 2): the governor stays on for
// 24 or 60 more months without a salary; the win is forgotten and the city window current.
void careerContinueGoverning();
// Leaves after staying on, without a further promotion: a custom game to the main menu, a
// career game to the next mission's briefing.
void careerAcceptNoExtension();
// Month end: while the governor stays on, one month less of the stay.
void careerTickExtension();
