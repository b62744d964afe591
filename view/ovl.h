// ovl.h: the city overlays: the current and previous overlay and their ids.
#pragma once

#include <cstdint>

enum overlay_id : int32_t {
  OVERLAY_NONE = 0,
  OVERLAY_WATER = 2,
  OVERLAY_FIRE = 8,
  OVERLAY_DAMAGE = 9,
  OVERLAY_CRIME = 10,
  OVERLAY_PROBLEMS = 29,
};

extern int32_t map_style;          // the current overlay, 0 none
extern int32_t map_style_previous; // the overlay before it

// (ovl.cpp holds the state only so far.)
