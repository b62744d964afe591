// msg.cpp: message posting and the message cooldowns.
#include "sim/msg.h"

#include <cstring>

#include "figures/fig.h"
#include "sim/pop.h"
#include "ui/ui_window.h"

int32_t message_popup_wanted;
int32_t message_cooldowns[MSG_COOLDOWN_COUNT];
int32_t message_sound_allowed = 1;
void (*msg_post_trace)(int32_t, int32_t, int32_t);

void msgPost(int32_t type, int32_t param1, int32_t param2) {
  if (msg_post_trace)
    msg_post_trace(type, param1, param2);
  message_popup_wanted = 0;
  message_sound_allowed = 1;
}

void msgTickCooldowns() {
  for (int i = 0; i < MSG_COOLDOWN_COUNT; i++)
    if (message_cooldowns[i] > 0)
      message_cooldowns[i] -= 1;
}

void msgClearAll() {
  std::memset(message_cooldowns, 0, sizeof(message_cooldowns));
  std::memset(population_milestones, 0, sizeof(population_milestones));
  message_sound_allowed = 1;
  riot_message_ms = 0;
}

void msgShowNextPending() {}
void msgListDrawBackground() {}
void msgListDrawForeground() {}
void msgListHandleMouse() { uiLeaveOnRightRelease(WINDOW_CITY); }
