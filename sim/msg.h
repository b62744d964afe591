// msg.h: the city message log: posting messages and the cooldowns of repeating ones.
#pragma once

#include <cstdint>

enum message_type : int32_t {
  MESSAGE_LABOR_SHORTAGE = 37,
  MESSAGE_GRANARY_FILLED = 56, // the first granary holds more than 400 units
  MESSAGE_FIRST_GOODS_STORED = 61,
  MESSAGE_MISSION_LOST = 112,
};

constexpr int MSG_COOLDOWN_COUNT = 20;
constexpr int MSG_COOLDOWN_LABOR_SHORTAGE = 8; // months before the labour shortage message again
constexpr int MSG_COOLDOWN_THIRD_MISSION = 9; // the third career mission's reminder

extern int32_t message_popup_wanted;                     // the next msgPost opens as a popup
extern int32_t message_cooldowns[MSG_COOLDOWN_COUNT];    // months until a message may come again
extern int32_t message_sound_allowed; // 1 lets a posting play its sound; posters of repeating hazards set 0
// Called by every msgPost before it consumes the popup and sound requests (tests watch postings).
extern void (*msg_post_trace)(int32_t type, int32_t param1, int32_t param2);

// ---- msg.cpp ----

// Posts message type with its two parameters. The log itself is not kept yet: the posting only
// consumes the popup and sound requests (message_popup_wanted 0, message_sound_allowed 1).
void msgPost(int32_t type, int32_t param1, int32_t param2);
// Month end: every positive cooldown decreases by 1.
void msgTickCooldowns();
// Start of a game: empties the log state (the cooldowns, the population milestones and the time
// of the last rioter's message; the popup request stays; sound allowed again).
void msgClearAll();
