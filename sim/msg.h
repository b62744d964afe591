// msg.h: the city message log.
#pragma once

#include <cstdint>

enum message_type : int32_t {
  MESSAGE_MISSION_LOST = 112,
};

extern int32_t message_popup_wanted; // set right before msgPost to make the message pop up

// ---- msg.cpp ----
void msgPost(int32_t type, int32_t param1, int32_t param2);
