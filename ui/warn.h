// warn.h: on-screen warnings (short game texts in boxes over the top of the city view for 15
// seconds) and the placement advice.
#pragma once

#include <cstdint>

// One on-screen warning.
constexpr int32_t WARNING_TEXT_BYTES = 100;
struct warning_slot {
  int16_t warning_id;  // the warning number
  int16_t x;           // the box's centre x
  int16_t y;           // the box's top
  int16_t in_use;      // 1 while shown
  int16_t text_length; // bytes of the text
  int16_t width;       // box width: 200, 300, 400 or 460
  int32_t shown_at;    // now_ms when the warning was raised
  char text[WARNING_TEXT_BYTES]; // the text, NUL-terminated
};

constexpr int WARNING_SLOT_COUNT = 5;
constexpr int32_t WARNING_SHOWN_MS = 15000; // a warning goes once it is older than this
extern warning_slot warning_slots[WARNING_SLOT_COUNT]; // filled in slot order; a sixth warning is lost
struct warning_position {
  int32_t x; // written by every reset for the screen width
  int32_t y;
};
extern warning_position warning_slot_positions[WARNING_SLOT_COUNT]; // tops 30, 55, 80, 105, 130
extern int32_t warnings_shown; // slots drawn in the last frame; a right click on the city only clears them while nonzero
extern int32_t warning_posted; // 1 once a warning was shown; the placement clears it

// ---- warn.cpp ----

// Shows warning n in the first free slot: warning 1 is the name of the view's orientation (text
// group 17 item map_rotation), any other n the text group 19 item n - 2. Nothing happens while
// warnings are off, for warning 2 in the editor, or when every slot is in use. The two further
// arguments are 0.
void warnShow(int32_t n, int32_t a, int32_t b);
// Removes all warnings and places the five slots for the screen width.
void warnResetSlots();
// Every frame in every window: outside the city (and window 18) removes all warnings; otherwise
// draws each warning in use, opening its box, 70 pixels lower while the game is paused, and
// frees it once it is older than 15 seconds. Counts the warnings drawn in warnings_shown.
void warnDrawAll();

// ---- placement advice (warn_advice.cpp) ----
// Called by the placement in this order; each shows at most its warnings and never stops the
// placement. Nothing runs in the editor; the checks marked so do nothing once a warning was
// shown during this placement. type is the construction type.
extern int32_t warn_road_access_shown; // times the missing-road advice was shown

void warnCheckHousing(int32_t type);          // skips after a warning; 18: enough housing stands empty
void warnCheckWorkers(int32_t type);          // skips; 17: the city lacks workers
void warnCheckGranary(int32_t type);          // skips; 19: no market works
void warnCheckTheatre(int32_t type);          // skips; 44: no actor colony works
void warnCheckAmphitheatre(int32_t type);     // skips; 45: no gladiator school works
void warnCheckColosseum(int32_t type);        // skips; 46: no lion house works
void warnCheckHippodrome(int32_t type);       // skips; 47: no chariot maker works
void warnCheckFortBarracks(int32_t type);     // skips; 42: no barracks works
void warnCheckBarracksWeapons(int32_t type);  // skips; 43: no weapons stored
void warnCheckTowerOnWall(int32_t type, int32_t x, int32_t y, int32_t size); // skips; 41
void warnCheckReservoirWater(int32_t type, int32_t x, int32_t y); // skips; 38: no reservoir reach
void warnCheckReservoir(int32_t type);        // skips; 40 or 39: a reservoir needs water
// Skip after a warning; a workshop without raw material: its warning, then one on its trade.
void warnCheckWeaponsWorkshop(int32_t type);
void warnCheckWineWorkshop(int32_t type);
void warnCheckOilWorkshop(int32_t type);
void warnCheckFurnitureWorkshop(int32_t type);
void warnCheckPotteryWorkshop(int32_t type);
// 11: no road touches the building (shown at most three times).
void warnCheckRoadAccess(int32_t type, int32_t x, int32_t y, int32_t size);
