// msg.cpp: message posting and the message cooldowns.
#include "sim/msg.h"

#include <cstring>

#include "sim/pop.h"
#include "ui/ui_window.h"

int32_t message_popup_wanted;
int32_t message_cooldowns[MSG_COOLDOWN_COUNT];

void msgPost(int32_t, int32_t, int32_t) { message_popup_wanted = 0; }

void msgTickCooldowns() {
  for (int i = 0; i < MSG_COOLDOWN_COUNT; i++)
    if (message_cooldowns[i] > 0)
      message_cooldowns[i] -= 1;
}

void msgClearAll() {
  std::memset(message_cooldowns, 0, sizeof(message_cooldowns));
  std::memset(population_milestones, 0, sizeof(population_milestones));
}

void msgShowNextPending() {}
void msgListDrawBackground() {}
void msgListDrawForeground() {}
void msgListHandleMouse() { uiLeaveOnRightRelease(WINDOW_CITY); }
