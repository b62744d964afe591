// msg.h: the city message log: posting, the popup queue, the cooldowns of repeating messages,
// the sorted list and its window's buttons, and the go-to-problem cycle.
#pragma once

#include <cstddef>
#include <cstdint>

enum message_type : int32_t {
  MESSAGE_RIOT = 11,      // a riot began: house type, grid offset of the rioters
  MESSAGE_FIRE = 12,      // a building burns: its type, its grid offset
  MESSAGE_COLLAPSE = 13,  // a building collapsed: its type, its grid offset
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
  MESSAGE_THEFT = 52,     // a thief stole: the amount, the thief's grid offset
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
constexpr int32_t MESSAGE_TYPE_MAX = 121; // types 1..121; 0 marks a free slot

// One entry of the log: 16 bytes, saved in the game's message block.
struct city_message {
  int32_t param1;   // +0 an amount, a building or figure id, an invasion number (by type)
  int16_t year;     // +4 year when posted
  int16_t param2;   // +6 second parameter; problem messages: the grid offset to go to
  int16_t type;     // +8 message_type 1..121, 0 free
  int16_t sequence; // +10 posting number, increasing; names the entry in the popup queue
  uint8_t is_read;  // +12 1 once the player opened it
  uint8_t month;    // +13 month when posted
  uint8_t reserved_0e[2]; // +14
};
static_assert(sizeof(city_message) == 16);
static_assert(offsetof(city_message, param1) == 0);
static_assert(offsetof(city_message, year) == 4);
static_assert(offsetof(city_message, param2) == 6);
static_assert(offsetof(city_message, type) == 8);
static_assert(offsetof(city_message, sequence) == 10);
static_assert(offsetof(city_message, is_read) == 12);
static_assert(offsetof(city_message, month) == 13);
static_assert(offsetof(city_message, reserved_0e) == 14);

constexpr int MSG_LOG_SIZE = 1000;
constexpr int MSG_POPUP_QUEUE = 20;
constexpr int MSG_LIST_ROWS = 10;       // rows the list window shows
constexpr int MSG_POPUP_DELAY = 5;      // city frames between two popups
constexpr int32_t MSG_PROBLEM_RESTART_MS = 3000; // a longer pause restarts the go-to-problem cycle
constexpr int MSG_COOLDOWN_COUNT = 20;
constexpr int MSG_COOLDOWN_RIOT = 0;     // months before a riot pops up again
constexpr int MSG_COOLDOWN_FIRE = 1;     // months before a fire pops up again
constexpr int MSG_COOLDOWN_COLLAPSE = 2; // months before a collapse pops up again
constexpr int MSG_COOLDOWN_LABOR_SHORTAGE = 8; // months before the labour shortage message again
constexpr int MSG_COOLDOWN_THIRD_MISSION = 9;  // the third career mission's reminder

extern city_message city_messages[MSG_LOG_SIZE]; // the log; saved with the game
extern int32_t city_message_count;    // used entries (recounted by msgSortLog); saved
extern int32_t city_message_sequence; // number of the next posting; saved
extern int32_t last_posted_message;   // slot of the last posted or clicked entry, -1 none; saved
extern int32_t message_cooldowns[MSG_COOLDOWN_COUNT]; // months until a message may come again; saved

extern int32_t message_popup_wanted;  // the next msgPost opens as a popup (cleared by every post)
extern int32_t message_popup_queue[MSG_POPUP_QUEUE]; // sequence + 1 of each message waiting to pop up, 0 empty
extern int32_t message_popup_delay;   // city frames before the next queued popup may open
extern int32_t message_shown_slot;    // slot the message window shows
extern int32_t message_current_topic; // topic of the message being opened or shown
extern int32_t message_popup_category; // the message window's extra-line category (by type)
// 1 lets a posting that does not pop up play its fanfare; posters of repeating hazards clear it
// right before msgPost, which sets it back to 1.
extern int32_t message_sound_allowed;
// When set, every msgPost hands its type, parameters and popup request to it first (for tests).
extern void (*msg_post_trace)(int32_t type, int32_t param1, int32_t param2, int32_t popup);
extern int32_t alert_messages;        // 1 after a problem message; in the cycle: problems found
extern int32_t last_alert_message_shown; // problems the go-to-problem cycle has visited
extern uint32_t problem_cycle_ms;     // clock of the last go-to-problem press
extern int32_t message_list_scroll;   // first entry the list window shows
extern int32_t message_list_scroll_max; // entries - 10 with more than 10, else 0
extern int32_t message_list_dragging; // the scroll thumb is held
extern int32_t message_list_drag_y;   // its offset while held
// The shown message's values, which the message window's text substitutes.
extern int32_t help_message_param1, help_message_param2, help_message_month, help_message_year;

// ---- msg.cpp ----

// Posts a message of the type with its two parameters: logs it with the date, then opens it
// (popup wanted, city window), queues it (popup wanted, another window) or plays its fanfare.
// With all 1,000 slots used nothing at all happens.
void msgPost(int32_t type, int32_t param1, int32_t param2);
// Once per city frame: opens the next queued popup, at least MSG_POPUP_DELAY frames apart.
void msgShowNextPending();
// Topic of a message type: type + 99 up to type 50, type + 199 above.
int32_t msgDefinitionIndex(int32_t type);
// The message window's extra-line category for the type.
void msgSetPopupCategory(int32_t type);
// The first free slot, or -1.
int32_t msgFindFreeSlot();
// Used entries first, newest first; recounts them and sets the list's scroll range.
void msgSortLog();
// Sorts and shows the message list window.
void msgOpenList();
// Start of a game: empties the log, the queue, the cooldowns, the milestones and the timers.
void msgClearAll();
// The go-to-problem cycle starts again at the newest problem.
void msgResetProblemCycle();
// Month end: every positive cooldown decreases by 1.
void msgTickCooldowns();
// The side panel's button: restarts the cycle after a pause of more than 3 seconds, then
// centres the view on the next recent problem.
void msgGoToProblemPressed();
// Centres the view on the next recent problem message, newest first, wrapping.
void msgGoToNextProblem();

// The list window's buttons (the row or direction in button_param1).
void msgListArrow();     // 0 up, 1 down
void msgListHelp();
void msgListOpenRow();   // row 0..9
void msgListDeleteRow(); // row 0..9
// The message window's buttons.
void msgWindowHelp();
void msgGoToLocation();

// ---- msg_list.cpp: the message list window (17), laid out on the centred 640 x 480 area ----

constexpr int32_t MSG_LIST_TIP_BASE = 10; // tooltip ids of its help and close buttons: 10, 11
extern int32_t message_list_hovered_row;  // 1-based row under the mouse in the last frame, 0 none

// The city view, the outer and inner panels, the title, and the column headers and hint (or
// the line that says there are no messages).
void msgListDrawBackground();
// The help and close buttons, the rows of the shown entries, the arrows and the scroll thumb.
void msgListDrawForeground();
// Help, close, the arrows, the rows (left opens, right deletes), the thumb; a right release
// elsewhere returns to the city.
void msgListHandleMouse();
