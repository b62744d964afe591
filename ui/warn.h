// warn.h: on-screen warnings and the placement advice.
#pragma once

#include <cstdint>

constexpr int WARNING_SLOT_COUNT = 5;
struct warning_slot {
  int32_t in_use;
  int32_t warning; // the warning number shown
};
extern warning_slot warning_slots[WARNING_SLOT_COUNT];
extern int32_t warning_posted; // 1 once a warning was shown

// Shows on-screen warning n in the first free slot (nothing when warnings are off or every slot
// is in use). The two further arguments are 0.
void warnShow(int32_t n, int32_t a, int32_t b);
// Clears all on-screen warnings.
void warnResetSlots();
// Draws the warnings in use and expires them after 15,000 ms; every frame.
void warnDrawAll();
