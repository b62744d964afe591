// msg.h: the city message log: posting messages and the cooldowns of repeating ones.
#pragma once

#include <cstdint>

enum message_type : int32_t {
  MESSAGE_SHIP_CANNOT_REACH_DOCK = 15,
  MESSAGE_DEBT_RESCUE = 16,
  MESSAGE_DEBT_WARNING = 17,
  MESSAGE_DEBT_ANGER = 18,
  MESSAGE_EMPEROR_WARNING = 19,      // favour so low that an army will come
  MESSAGE_EMPEROR_ARMY_ATTACKS = 20, // the army's waiting time is over
  MESSAGE_EMPEROR_ARMY_WITHDRAWS = 21,
  MESSAGE_EMPEROR_ARMY_SENT = 24,
  MESSAGE_REQUEST_GOODS = 28,
  MESSAGE_REQUEST_DENARII = 29,
  MESSAGE_REQUEST_TROOPS = 30,
  MESSAGE_REQUEST_REMINDER = 31,     // a year left
  MESSAGE_REQUEST_RECEIVED = 32,
  MESSAGE_REQUEST_OVERDUE = 33,
  MESSAGE_REQUEST_FAILED = 34,
  MESSAGE_REQUEST_RECEIVED_LATE = 35,
  MESSAGE_LABOR_SHORTAGE = 37,
  MESSAGE_GRANARY_FILLED = 56, // the first granary holds more than 400 units
  MESSAGE_FIRST_GOODS_STORED = 61,
  MESSAGE_EARTHQUAKE = 62,
  MESSAGE_GLADIATOR_REVOLT = 63,
  MESSAGE_DATED_EVENT = 64,
  MESSAGE_LAND_TRADE_CUT_DESERT = 65, // in climate 2
  MESSAGE_SEA_TRADE_CUT = 66,
  MESSAGE_LAND_TRADE_CUT = 67,       // in the other climates
  MESSAGE_WAGES_UP = 68,
  MESSAGE_WAGES_DOWN = 69,
  MESSAGE_BAD_WATER = 70,
  MESSAGE_MINE_COLLAPSE = 71,
  MESSAGE_CLAY_PIT_FLOOD = 72,
  MESSAGE_GLADIATOR_REVOLT_OVER = 73,
  MESSAGE_DEMAND_RISES = 74,
  MESSAGE_DEMAND_FALLS = 75,
  MESSAGE_DEMAND_ENDS = 76,
  MESSAGE_EMPIRE_EXPANDS = 77,
  MESSAGE_PRICE_RISES = 78,
  MESSAGE_PRICE_FALLS = 79,
  MESSAGE_EMPEROR_ARMY_BEATEN = 106, // 107 after the second army, 108 after the third or later
  MESSAGE_MISSION_LOST = 112,
  MESSAGE_REQUEST_CAN_COMPLY = 115,
  MESSAGE_NO_WORKING_DOCK = 117,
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

// The message window's queue and the message list window (least forms: no message is queued
// and the list is not drawn; a right release leaves the list).
void msgShowNextPending();    // the city window: opens the next queued message
void msgListDrawBackground(); // 17, over the city background
void msgListDrawForeground(); // 17
void msgListHandleMouse();    // 17
