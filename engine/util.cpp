// util.cpp: the two shift-register random generators, the animation counters, percentages,
// tile distance and the byte routines.
#include "engine/util.h"

#include <cstring>

uint32_t random_a;
uint32_t random_b;
int32_t random_7bit;
int32_t random_short;
int32_t random_3bit;
int32_t random_b_7bit;
int32_t random_b_short;
int32_t random_b_3bit;
int32_t random_history[RANDOM_HISTORY_SIZE];
int32_t random_history_pos;

int32_t anim_counter_4, anim_counter_8, anim_counter_16, anim_counter_24, anim_counter_32, anim_counter_64,
    anim_counter_128, anim_counter_256, anim_counter_384, anim_counter_768;

int32_t tile_distance_dx;
int32_t tile_distance_dy;

// 31 steps of a register: the new bit is bit 0 XOR bit 4, entering at bit 30.
static uint32_t utilShift31(uint32_t r) {
  for (int i = 0; i < 31; i++) {
    uint32_t bit = (r ^ (r >> 4)) & 1u;
    r >>= 1;
    if (bit)
      r |= 0x40000000u;
  }
  return r;
}

// The low bits of both registers, as every module reads them.
static void utilPublish() {
  random_short = static_cast<int32_t>(random_a & 0x7FFF);
  random_7bit = static_cast<int32_t>(random_a & 0x7F);
  random_3bit = static_cast<int32_t>(random_a & 7);
  random_b_short = static_cast<int32_t>(random_b & 0x7FFF);
  random_b_7bit = static_cast<int32_t>(random_b & 0x7F);
  random_b_3bit = static_cast<int32_t>(random_b & 7);
}

void utilRandomNext() {
  if (random_history_pos < 0 || random_history_pos >= RANDOM_HISTORY_SIZE)
    random_history_pos = 0;
  random_history[random_history_pos] = random_7bit;
  if (++random_history_pos >= RANDOM_HISTORY_SIZE)
    random_history_pos = 0;
  random_a = utilShift31(random_a);
  random_b = utilShift31(random_b);
  utilPublish();
}

// One step of utilShift31 backwards: a register's bit 31 is 0 after any step, and bit 0
// before a shift is the bit that entered (bit 30 after it) XOR bit 4 (bit 3 after it).
static uint32_t utilUnshift31(uint32_t r) {
  for (int i = 0; i < 31; i++) {
    uint32_t bit0 = ((r >> 30) ^ (r >> 3)) & 1u;
    r = ((r & 0x3FFFFFFFu) << 1) | bit0;
  }
  return r;
}

void utilRandomRestore() {
  random_a &= 0x7FFFFFFFu;
  random_b &= 0x7FFFFFFFu;
  utilPublish();
  // The value stored before the last step is the register before it, and so on back.
  uint32_t a = random_a;
  for (int i = RANDOM_HISTORY_SIZE - 1; i >= 0; i--) {
    a = utilUnshift31(a);
    random_history[i] = static_cast<int32_t>(a & 0x7F);
  }
  random_history_pos = 0;
}

void utilRandomInit() {
  random_history_pos = 0;
  for (int i = 0; i < 100; i++)
    utilRandomNext();
}

static void utilCount(int32_t* counter, int32_t modulus) {
  if (++*counter >= modulus || *counter < 0)
    *counter = 0;
}

void utilAnimCountersStep() {
  utilCount(&anim_counter_4, 4);
  utilCount(&anim_counter_8, 8);
  utilCount(&anim_counter_16, 16);
  utilCount(&anim_counter_24, 24);
  utilCount(&anim_counter_32, 32);
  utilCount(&anim_counter_64, 64);
  utilCount(&anim_counter_128, 128);
  utilCount(&anim_counter_256, 256);
  utilCount(&anim_counter_384, 384);
  utilCount(&anim_counter_768, 768);
}

// The product of two 32-bit values kept in 32 bits, as the arithmetic of the rules has it.
static int32_t utilMul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t utilPercentOf(int32_t a, int32_t b) { return utilMul32(a, b) / 100; }

int32_t utilAddSaturated(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

int32_t utilMulSaturated(int32_t a, int32_t b) {
  int64_t product = static_cast<int64_t>(a) * b;
  return product > INT32_MAX ? INT32_MAX : product < INT32_MIN ? INT32_MIN : static_cast<int32_t>(product);
}

int32_t utilPercentRatio(int32_t a, int32_t b) {
  if (b == 0)
    return 0;
  int32_t product = utilMul32(a, 100);
  if (b == -1) // the one quotient that does not fit: wrap it rather than trap
    return static_cast<int32_t>(0u - static_cast<uint32_t>(product));
  return product / b;
}

static int32_t utilAbsDiff(int32_t a, int32_t b) {
  int64_t d = static_cast<int64_t>(a) - static_cast<int64_t>(b);
  return static_cast<int32_t>(d < 0 ? -d : d);
}

int32_t utilTileDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  tile_distance_dx = utilAbsDiff(x1, x2);
  tile_distance_dy = utilAbsDiff(y1, y2);
  return tile_distance_dx > tile_distance_dy ? tile_distance_dx : tile_distance_dy;
}

void utilCopySmall(const void* source, void* destination, int32_t count) {
  if (count > 0)
    std::memmove(destination, source, static_cast<size_t>(count));
}

void utilCopyBytes(const void* source, void* destination, int32_t count) {
  if (count > 0)
    std::memmove(destination, source, static_cast<size_t>(count));
}

void utilFillBytes(void* destination, int32_t count, uint32_t value) {
  if (count <= 0)
    return;
  uint8_t* d = static_cast<uint8_t*>(destination);
  uint8_t pattern[64];
  for (int i = 0; i < 64; i++)
    pattern[i] = static_cast<uint8_t>(value >> (8 * (i & 3)));
  int32_t blocks = count / 64;
  for (int32_t b = 0; b < blocks; b++, d += 64)
    std::memcpy(d, pattern, 64);
  std::memset(d, static_cast<int>(value & 0xFF), static_cast<size_t>(count % 64));
}

void utilAndBytes(void* destination, int32_t count, uint8_t mask) {
  uint8_t* d = static_cast<uint8_t*>(destination);
  for (int32_t i = 0; i < count; i++)
    d[i] &= mask;
}

void utilAndWords(uint16_t* destination, int32_t count, uint16_t mask) {
  for (int32_t i = 0; i < count; i++)
    destination[i] &= mask;
}
