// util.h: the random generator, animation counters, percentages, tile distance and byte routines.
#pragma once

#include <cstdint>

extern uint32_t random_a;         // first 31-bit shift register
extern uint32_t random_b;         // second 31-bit shift register
extern int32_t random_7bit;       // random_a & 0x7F after the last step
extern int32_t random_short;      // random_a & 0x7FFF
extern int32_t random_3bit;       // random_a & 7
extern int32_t random_b_7bit;
extern int32_t random_b_short;
extern int32_t random_b_3bit;
constexpr int RANDOM_HISTORY_SIZE = 100;
extern int32_t random_history[RANDOM_HISTORY_SIZE]; // random_7bit before each of the last 100 steps
extern int32_t random_history_pos;                 // next slot, 0..99

extern int32_t anim_counter_4, anim_counter_8, anim_counter_16, anim_counter_24, anim_counter_32,
    anim_counter_64, anim_counter_128, anim_counter_256, anim_counter_384, anim_counter_768;

extern int32_t tile_distance_dx; // |x1 - x2| of the last utilTileDistance
extern int32_t tile_distance_dy; // |y1 - y2|

constexpr uint32_t RANDOM_SEED_A = 0x54657687u;
constexpr uint32_t RANDOM_SEED_B = 0x72641663u;

void utilRandomNext();      // one step of both registers
void utilRandomInit();      // history position 0, then 100 steps
// After the registers were restored from a saved game: the published values from the
// registers, and the history of the last 100 steps from stepping the registers back (the
// history is not saved; the registers determine it). Position 0 holds the oldest.
void utilRandomRestore();
void utilAnimCountersStep();
int32_t utilPercentOf(int32_t a, int32_t b);    // a * b / 100
int32_t utilPercentRatio(int32_t a, int32_t b); // a * 100 / b, 0 when b is 0
int32_t utilTileDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// a + b held to the 32-bit range: counters that grow as long as a game runs stop at the top.
int32_t utilAddSaturated(int32_t a, int32_t b);
// a * b held to the 32-bit range: a cost from the building model times the tiles it is paid for.
int32_t utilMulSaturated(int32_t a, int32_t b);

void utilCopySmall(const void* source, void* destination, int32_t count);
void utilCopyBytes(const void* source, void* destination, int32_t count);
// Copies count bytes forward one at a time, so an overlapping destination just above the
// source repeats the first bytes (util_bytewise.cpp).
void utilCopyBytewise(const void* source, void* destination, int32_t count);
void utilFillBytes(void* destination, int32_t count, uint32_t value);
void utilAndBytes(void* destination, int32_t count, uint8_t mask);
void utilAndWords(uint16_t* destination, int32_t count, uint16_t mask);
