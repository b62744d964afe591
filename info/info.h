// info.h: the building information window's state.
#pragma once

#include <cstdint>

struct info_window_state {
  int32_t kind;        // what the window shows
  int32_t building_id; // building shown, 0 none
};
extern info_window_state info_window;
