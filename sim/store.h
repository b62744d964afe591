// store.h: storage: the special-order settings of granaries and warehouses.
#pragma once

#include <cstddef>
#include <cstdint>

// Special orders of one granary or warehouse (32 bytes, saved raw).
struct storage_setting {
  uint8_t reserved_0[4];      // +0
  int16_t building_id;        // +4 granary or warehouse owning the slot
  uint8_t reserved_6[2];      // +6
  uint8_t in_use;             // +8 1 for an allocated slot
  uint8_t empty_all;          // +9 1 = send every load away, accept nothing
  uint8_t resource_state[16]; // +10 by resource: 0 accept, 1 refuse, 2 get
  uint8_t reserved_26[6];     // +26
};
static_assert(sizeof(storage_setting) == 32);
static_assert(offsetof(storage_setting, building_id) == 4);
static_assert(offsetof(storage_setting, in_use) == 8);
static_assert(offsetof(storage_setting, resource_state) == 10);

constexpr int STORAGE_SETTING_COUNT = 200; // slot 0 is never handed out
extern storage_setting storage_settings[STORAGE_SETTING_COUNT];
