// msg.h: the city message log: posting messages and the cooldowns of repeating ones.
#pragma once

#include <cstdint>

enum message_type : int32_t {
  MESSAGE_RIOT = 11,      // a riot began: house type, grid offset of the rioters
  MESSAGE_FIRE = 12,      // a building burns: its type, its grid offset
  MESSAGE_COLLAPSE = 13,  // a building collapsed: its type, its grid offset
  MESSAGE_LABOR_SHORTAGE = 37,
  MESSAGE_THEFT = 52,     // a thief stole: the amount, the thief's grid offset
  MESSAGE_GRANARY_FILLED = 56, // the first granary holds more than 400 units
  MESSAGE_FIRST_GOODS_STORED = 61,
  MESSAGE_MISSION_LOST = 112,
};

constexpr int MSG_COOLDOWN_COUNT = 20;
constexpr int MSG_COOLDOWN_LABOR_SHORTAGE = 8; // months before the labour shortage message again
constexpr int MSG_COOLDOWN_THIRD_MISSION = 9; // the third career mission's reminder
constexpr int MSG_COOLDOWN_RIOT = 0;     // months before a riot pops up again
constexpr int MSG_COOLDOWN_FIRE = 1;     // months before a fire pops up again
constexpr int MSG_COOLDOWN_COLLAPSE = 2; // months before a collapse pops up again

extern int32_t message_popup_wanted;                     // the next msgPost opens as a popup
extern int32_t message_cooldowns[MSG_COOLDOWN_COUNT];    // months until a message may come again
// 1 lets a posting that does not pop up play its sound; posters of repeating hazards clear it
// right before msgPost, which sets it back to 1.
extern int32_t message_sound_allowed;
// When set, every msgPost hands its type, parameters and popup request to it first (for tests).
extern void (*msg_post_trace)(int32_t type, int32_t param1, int32_t param2, int32_t popup);

// ---- msg.cpp ----

// Posts message type with its two parameters. The log itself is not kept yet: the posting only
// consumes the popup request.
void msgPost(int32_t type, int32_t param1, int32_t param2);
// Month end: every positive cooldown decreases by 1.
void msgTickCooldowns();
// Start of a game: empties the log state (the cooldowns, the population milestones, the hazard
// totals and the hazard message times; the popup request stays; sounds allowed again).
void msgClearAll();
