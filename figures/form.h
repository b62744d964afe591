// form.h: formations: legions of the city, invading armies and animal herds.
#pragma once

#include <cstddef>
#include <cstdint>

// One group of up to 16 figures (128 bytes; saved raw). Only the fields read so far are named;
// the rest of the record keeps its places as named padding.
struct formation {
  uint8_t in_use;          // +0  1 = record used, 0 = free
  uint8_t pad_01[45];      // +1
  uint8_t x;               // +46 current point x (first member's tile)
  uint8_t y;               // +47 current point y
  uint8_t pad_30[10];      // +48
  uint8_t is_legion;       // +58 1 = legion of the city
  uint8_t pad_3b[38];      // +59
  uint8_t is_herd;         // +97 1 = animal herd
  uint8_t pad_62[30];      // +98
};
static_assert(sizeof(formation) == 128);
static_assert(offsetof(formation, x) == 46);
static_assert(offsetof(formation, y) == 47);
static_assert(offsetof(formation, is_legion) == 58);
static_assert(offsetof(formation, is_herd) == 97);

constexpr int FORMATION_COUNT = 50;      // slot 0 is never a group
constexpr int FORMATION_LEGION_LAST = 6; // legions use slots 1..6
extern formation formations[FORMATION_COUNT];

// Deletes formation id (its standard and its record); nothing for id 0 or a free record.
void formDelete(int32_t id);
