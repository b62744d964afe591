// fig.h: the figure table, the route slots figures walk by, and the figures other subsystems
// create. Only the fields the map, the floods and the queries read are named so far; the others
// keep their places as reserved bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "figure records are stored little-endian");

// ---- figure_state: the values of figure.state ----
enum figure_state : uint8_t {
  FIGURE_STATE_FREE = 0,
  FIGURE_STATE_ALIVE = 1,
  FIGURE_STATE_DELETE = 2, // removed by the update loop after its handler ran
};

constexpr uint8_t FIGURE_ACTION_FIGHTING = 150; // every type that can fight
constexpr int FIGURE_ENEMY_FIRST = 43;          // types 43..57 are enemy soldiers
constexpr int FIGURE_ENEMY_LAST = 57;

// The 128-byte figure record, saved byte for byte.
struct figure {
  uint8_t reserved_00[8];  // +0
  int16_t tile_next;       // +8 next figure in the same tile's list, 0 ends the list
  uint8_t type;            // +10 figure_type
  uint8_t reserved_0b[2];  // +11
  uint8_t friendly;        // +13 1 for the city's side, 0 for invaders
  uint8_t state;           // +14 figure_state
  uint8_t reserved_0f[5];  // +15
  uint8_t x;               // +20 tile x
  uint8_t y;               // +21 tile y
  uint8_t reserved_16[4];  // +22
  int16_t grid_offset;     // +26 grid offset of the tile; negative = off the map
  uint8_t reserved_1c[12]; // +28
  uint8_t action;          // +40 the state of the figure's behaviour
  uint8_t reserved_29[87]; // +41
};
static_assert(sizeof(figure) == 128);
static_assert(offsetof(figure, tile_next) == 8);
static_assert(offsetof(figure, type) == 10);
static_assert(offsetof(figure, friendly) == 13);
static_assert(offsetof(figure, state) == 14);
static_assert(offsetof(figure, x) == 20);
static_assert(offsetof(figure, y) == 21);
static_assert(offsetof(figure, grid_offset) == 26);
static_assert(offsetof(figure, action) == 40);

constexpr int32_t FIGURE_COUNT = 1000; // record 0 is never handed out; ids 1..999
extern figure figures[FIGURE_COUNT];

// 1 when id names a record of the table (1..999).
inline int figIdValid(int32_t id) { return id > 0 && id < FIGURE_COUNT; }

// Route slots: row s of route_directions holds the directions of slot s's route in walking
// order; route_owners[s] is the figure owning it, 0 free. Slot 0 is never used.
constexpr int32_t ROUTE_SLOT_COUNT = 600;
constexpr int32_t ROUTE_SLOT_STEPS = 500;
extern int16_t route_owners[ROUTE_SLOT_COUNT];
extern uint8_t route_directions[ROUTE_SLOT_COUNT][ROUTE_SLOT_STEPS];

// ---- fig.cpp ----
void figUpdateAll(); // runs every live figure's behaviour once per tick
// The debris burst of a building of footprint size 1..5 whose top-left tile is (x, y).
void figCreateExplosion(int32_t x, int32_t y, int32_t size);
