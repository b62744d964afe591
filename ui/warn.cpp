// warn.cpp: on-screen warnings.
#include "ui/warn.h"

#include "engine/sys_settings.h"

warning_slot warning_slots[WARNING_SLOT_COUNT];
int32_t warning_posted = 0;

void warnShow(int32_t n, int32_t a, int32_t b) {
  (void)a;
  (void)b;
  if (!settings.warnings_on)
    return;
  for (warning_slot& slot : warning_slots) {
    if (slot.in_use)
      continue;
    warning_posted = 1;
    slot.in_use = 1;
    slot.warning = n;
    return;
  }
}

void warnResetSlots() {
  for (warning_slot& slot : warning_slots)
    slot = warning_slot{};
}

void warnDrawAll() {} // the warnings are not drawn yet
