// anim.cpp: the 51 animation timers shared by the animated screens, and the frame a building's
// animation shows: the idle rules, the pacing by the image's timer, looping, back-and-forth
// runs and the wine workshop's frames by its production.
#include "view/anim.h"

#include <cstring>

#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/util.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"

int32_t anim_timer_last_ms[ANIM_TIMER_COUNT];
uint8_t anim_timer_fired[ANIM_TIMER_COUNT];

void animTimersReset() {
  std::memset(anim_timer_last_ms, 0, sizeof(anim_timer_last_ms));
  std::memset(anim_timer_fired, 0, sizeof(anim_timer_fired));
}

void animTimersUpdate() {
  std::memset(anim_timer_fired, 0, sizeof(anim_timer_fired));
  for (int i = 0; i < ANIM_TIMER_COUNT; i++) {
    // The time since the last firing, taken modulo 2^32: a clock that went back fires at once
    // instead of holding the animations until it catches up.
    const uint32_t since = now_ms - static_cast<uint32_t>(anim_timer_last_ms[i]);
    if (since >= static_cast<uint32_t>(20 * i)) {
      anim_timer_fired[i] = 1;
      anim_timer_last_ms[i] = static_cast<int32_t>(now_ms);
    }
  }
}

namespace {

constexpr uint8_t ANIM_BACKWARDS = 0x80;

enum anim_idle : int8_t {
  ANIM_RUNS = -1, // not idle: the animation steps
  ANIM_NONE = 0,  // no frame is drawn
  ANIM_FIRST = 1, // frame 1 is stored and drawn
};

// Whether the building shows its animation, by the idle rules of its type.
anim_idle animIdleRule(const building& b) {
  const int32_t staff = b.employees;
  switch (b.type) {
  case BUILDING_FOUNTAIN:
    return staff <= 0 || b.water_sup == 0 ? ANIM_NONE : ANIM_RUNS;
  case BUILDING_RESEVOIR:
    return b.water_sup == 0 ? ANIM_NONE : ANIM_RUNS;
  case BUILDING_WINE_WORKSHOP:
  case BUILDING_OIL_WORKSHOP:
  case BUILDING_WEAPONS_WORKSHOP:
  case BUILDING_FURNITURE_WORKSHOP:
  case BUILDING_POTTERY_WORKSHOP:
    return b.goods <= 0 || staff <= 0 ? ANIM_NONE : ANIM_RUNS;
  case BUILDING_PREFECTURE:
  case BUILDING_ENG_POST:
  case BUILDING_MARKET:
  case BUILDING_MINE:
  case BUILDING_TIMBER:
  case BUILDING_CLAY:
  case BUILDING_AMPITHEATRE:
  case BUILDING_THEATRE:
  case BUILDING_COLLOSEUM:
  case BUILDING_LION_PIT:
  case BUILDING_ART_PIT:
  case BUILDING_CHAR_PIT:
    return staff <= 0 ? ANIM_NONE : ANIM_RUNS;
  case BUILDING_WAREHOUSE:
  case BUILDING_GRANARY:
    return staff < modelBuilding(b.type).laborers ? ANIM_NONE : ANIM_RUNS;
  case BUILDING_DOCK:
    return b.dock_busy == 0 ? ANIM_FIRST : ANIM_RUNS;
  case BUILDING_QUARRY:
  case BUILDING_GLAD_PIT:
    return staff <= 0 ? ANIM_FIRST : ANIM_RUNS;
  default:
    return ANIM_RUNS;
  }
}

// The wine workshop's frame for its production progress in percent: pressing 1..3, then
// treading 4..8 in a loop, and from 96 % the barrels 9..12, which stay on 12.
int32_t animWineFrame(int32_t frame, int32_t progress) {
  if (progress <= 0)
    return 0;
  if (progress < 4)
    return 1;
  if (progress < 8)
    return 2;
  if (progress < 12)
    return 3;
  if (progress < 96)
    return frame < 4 || frame >= 8 ? 4 : frame + 1;
  return frame < 9 ? 9 : frame < 12 ? frame + 1 : 12;
}

} // namespace

int32_t animBuildingFrame(int32_t image_number, int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  uint8_t& sprite = map_sprite[grid_offset];
  const int32_t id = map_building_id[grid_offset];
  const building* b = bldIdValid(id) ? &buildings[id] : nullptr;
  if (b) {
    const anim_idle idle = animIdleRule(*b);
    if (idle == ANIM_NONE)
      return 0;
    if (idle == ANIM_FIRST) {
      sprite = 1;
      return 1;
    }
  }
  if (image_number <= 0 || image_number >= IMAGE_COUNT)
    return 0;
  const image& img = images[image_number];
  const int32_t timer = img.anim_speed < ANIM_TIMER_COUNT ? img.anim_speed : ANIM_TIMER_COUNT - 1;
  int32_t frame = sprite & ~ANIM_BACKWARDS;
  if (!anim_timer_fired[timer])
    return frame;
  int backwards = (sprite & ANIM_BACKWARDS) != 0;
  const int32_t last = img.anim_frames;
  if (b && b->type == BUILDING_WINE_WORKSHOP) {
    frame = animWineFrame(frame, utilPercentRatio(b->inventory[0], 400));
    backwards = 0;
  } else if (img.anim_reverse) {
    if (!backwards) {
      if (++frame > last) {
        frame = last;
        backwards = 1;
      }
    } else if (--frame < 1) {
      frame = 1;
      backwards = 0;
    }
  } else if (++frame > last) {
    frame = 1;
  }
  sprite = static_cast<uint8_t>((frame & ~ANIM_BACKWARDS) | (backwards ? ANIM_BACKWARDS : 0));
  return frame & ~ANIM_BACKWARDS;
}
