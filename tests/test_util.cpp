// test_util.cpp: the random registers against golden values, the counters, the arithmetic and
// the byte routines.
#include <gtest/gtest.h>

#include "engine/util.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {

// Checks the random registers, the arithmetic helpers, the wrapping counters and the byte routines
// against fixed expected numbers. The results sit in shared globals, so a test that depends on
// earlier state first sets it itself, the random tests through utilTestSeed. A test then steps or
// calls the routine and compares both the return value and the globals it leaves behind. The
// buffer tests keep spare elements beside the data, so that a write past the count is noticed.
void utilTestSeed() {
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  random_7bit = random_short = random_3bit = 0;
  random_b_7bit = random_b_short = random_b_3bit = 0;
  std::memset(random_history, 0, sizeof random_history);
  random_history_pos = 0;
}

// The golden values come from an independent model of the registers (Python, each register a
// list of bits, the new bit bit0 ^ bit4 entering at bit 30, 31 shifts a step), run once:
//   def step(b):
//       for _ in range(31):
//           new = b[0] ^ b[4]; b = b[1:] + [0]
//           if new: b[30] = 1
//       return b
TEST(UtilRandom, GoldenSequenceFromTheSeeds) {
  utilTestSeed();
  utilRandomNext();
  EXPECT_EQ(random_a, 0x292321EFu);
  EXPECT_EQ(random_b, 0x5D425705u);

  // Seeds again, because the single step above has already moved both registers and the history.
  utilTestSeed();
  utilRandomInit(); // 100 steps
  EXPECT_EQ(random_a, 0x0028DB70u);
  EXPECT_EQ(random_b, 0x298B8960u);
  EXPECT_EQ(random_history_pos, 0); // wrapped after 100 entries
  // Each history entry is the 7-bit value from before its step. The first is therefore the cleared
  // 0, and the second is 111, the low seven bits (0x6F) of the 0x292321EF checked above.
  const int32_t history_head[6] = {0, 111, 113, 78, 98, 76};
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(random_history[i], history_head[i]) << i;
  EXPECT_EQ(random_history[97], 66);
  EXPECT_EQ(random_history[98], 94);
  EXPECT_EQ(random_history[99], 59);

  // The small values are the low 7, 15 and 3 bits of each register. In the first row 0x382A56C7
  // gives 0x47 = 71, 0x56C7 = 22215 and 7.
  struct Step {
    uint32_t a, b;
    int32_t a7, a15, a3, b7, b15, b3;
  } steps[] = {
      {0x382A56C7u, 0x1B1331F6u, 71, 22215, 7, 118, 12790, 6},
      {0x63A8F3ABu, 0x52A202E9u, 43, 29611, 3, 105, 745, 1},
      {0x6D927C91u, 0x6F8822C7u, 17, 31889, 1, 71, 8903, 7},
      {0x2B4B5B58u, 0x3170A0EBu, 88, 23384, 0, 107, 8427, 3},
      {0x41FFEEEDu, 0x1A67AAE5u, 109, 28397, 5, 101, 10981, 5},
  };
  int32_t previous_7bit = random_7bit;
  for (const Step& s : steps) {
    utilRandomNext();
    EXPECT_EQ(random_a, s.a);
    EXPECT_EQ(random_b, s.b);
    EXPECT_EQ(random_7bit, s.a7);
    EXPECT_EQ(random_short, s.a15);
    EXPECT_EQ(random_3bit, s.a3);
    EXPECT_EQ(random_b_7bit, s.b7);
    EXPECT_EQ(random_b_short, s.b15);
    EXPECT_EQ(random_b_3bit, s.b3);
    // Indexing with position - 1 works because the history has just wrapped to 0, so these five
    // steps leave the position at 1 to 5.
    EXPECT_EQ(random_history[random_history_pos - 1], previous_7bit);
    // The register holds 31 bits, so bit 31 must stay clear after a step.
    EXPECT_EQ(random_a & 0x80000000u, 0u);
    previous_7bit = random_7bit;
  }
}

TEST(UtilRandom, RegistersRestoredGoOnTheSameWay) {
  utilTestSeed();
  utilRandomInit();
  for (int i = 0; i < 37; i++)
    utilRandomNext();
  // Only the two registers are kept. The history and the derived values run on, which shows that
  // the sequence depends on the registers alone.
  uint32_t saved_a = random_a, saved_b = random_b;
  std::vector<uint32_t> first;
  for (int i = 0; i < 20; i++) {
    utilRandomNext();
    first.push_back(random_a ^ random_b);
  }
  random_a = saved_a; // as a loaded game restores them
  random_b = saved_b;
  for (int i = 0; i < 20; i++) {
    utilRandomNext();
    EXPECT_EQ(random_a ^ random_b, first[static_cast<size_t>(i)]) << i;
  }
}

TEST(UtilArithmetic, PercentAndDistanceTable) {
  // Column "of" is a x b / 100 and "ratio" is a x 100 / b, both cut toward zero: -7 x 50 = -350
  // gives -3, and -500 / 3 gives -166. A ratio with b = 0 is 0.
  struct Percent {
    int32_t a, b, of, ratio;
  } cases[] = {
      {5, 0, 0, 0},        {-5, 3, 0, -166},      {-7, 50, -3, -14},       {200, 50, 100, 400},
      {1, 1, 0, 100},      {99, 1, 0, 9900},      {-1, -1, 0, 100},        {0, 7, 0, 0},
      // products wrap in 32 bits: 30,000,000 x 100 = 3,000,000,000 reads as -1,294,967,296
      {30000000, 100, -12949672, -12949672},
      {INT32_MIN, -1, -21474836, 0}, // INT32_MIN x -1 wraps to itself; x 100 wraps to 0
      {-21474837, -1, 214748, -2147483596},
  };
  for (const Percent& c : cases) {
    EXPECT_EQ(utilPercentOf(c.a, c.b), c.of) << c.a << " " << c.b;
    EXPECT_EQ(utilPercentRatio(c.a, c.b), c.ratio) << c.a << " " << c.b;
  }
  // The distance is the larger of the two absolute differences: from (-3, 2) to (4, -8) they are 7
  // and 10, so the result is 10. Both differences are also left in globals.
  struct Distance {
    int32_t x1, y1, x2, y2, result, dx, dy;
  } distances[] = {
      {10, 10, 13, 11, 3, 3, 1}, {13, 11, 10, 10, 3, 3, 1}, {5, 5, 5, 5, 0, 0, 0},
      {0, 0, 1, 1, 1, 1, 1},     {0, 161, 161, 0, 161, 161, 161}, {-3, 2, 4, -8, 10, 7, 10},
  };
  for (const Distance& d : distances) {
    EXPECT_EQ(utilTileDistance(d.x1, d.y1, d.x2, d.y2), d.result);
    EXPECT_EQ(tile_distance_dx, d.dx);
    EXPECT_EQ(tile_distance_dy, d.dy);
  }
}

TEST(UtilCounters, EachWrapsAtItsModulus) {
  int32_t* counters[10] = {&anim_counter_4,   &anim_counter_8,   &anim_counter_16,  &anim_counter_24,
                           &anim_counter_32,  &anim_counter_64,  &anim_counter_128, &anim_counter_256,
                           &anim_counter_384, &anim_counter_768};
  // Must stay in the same order as the counter pointers above, since the two arrays are paired by
  // index.
  const int32_t moduli[10] = {4, 8, 16, 24, 32, 64, 128, 256, 384, 768};
  for (int32_t* c : counters)
    *c = 0;
  // All ten moduli divide 768, so the counters come back to 0 together there. The second lap shows
  // that they go on correctly after that.
  for (int step = 1; step <= 768 * 2; step++) {
    utilAnimCountersStep();
    for (int i = 0; i < 10; i++)
      ASSERT_EQ(*counters[i], step % moduli[i]) << "modulus " << moduli[i] << " step " << step;
  }
  anim_counter_24 = 0;
  for (int i = 0; i < 23; i++)
    utilAnimCountersStep();
  EXPECT_EQ(anim_counter_24, 23);
  utilAnimCountersStep();
  EXPECT_EQ(anim_counter_24, 0);
}

TEST(UtilBytes, AndWordsOverAWholeGrid) {
  std::vector<uint16_t> grid(26244 + 2, 0xFFFF); // one guard word on each side
  // The count is in words, not bytes. The mask clears bits 7 and 9, so a guard word reached by
  // mistake would change too.
  utilAndWords(grid.data() + 1, 26244, 0xFD7F);
  EXPECT_EQ(grid.front(), 0xFFFF);
  EXPECT_EQ(grid.back(), 0xFFFF);
  for (size_t i = 1; i <= 26244; i++)
    ASSERT_EQ(grid[i], 0xFD7F) << i;
}

TEST(UtilBytes, CopyFillAndWithTails) {
  // The counts lie on and around 8 and 64, where a routine working in blocks passes over to its
  // tail.
  for (int32_t count : {0, 1, 7, 8, 9, 63, 64, 65, 130}) {
    std::vector<uint8_t> source(static_cast<size_t>(count) + 1), small(static_cast<size_t>(count) + 1, 0xEE),
        big(static_cast<size_t>(count) + 1, 0xEE);
    // Multiplying by 3 gives no repeats within 256 bytes, so a block copied from the wrong place
    // shows up.
    for (size_t i = 0; i < source.size(); i++)
      source[i] = static_cast<uint8_t>(i * 3 + 1);
    utilCopySmall(source.data(), small.data(), count);
    utilCopyBytes(source.data(), big.data(), count);
    for (int32_t i = 0; i < count; i++) {
      ASSERT_EQ(small[static_cast<size_t>(i)], source[static_cast<size_t>(i)]) << count;
      ASSERT_EQ(big[static_cast<size_t>(i)], source[static_cast<size_t>(i)]) << count;
    }
    EXPECT_EQ(small.back(), 0xEE) << count;
    EXPECT_EQ(big.back(), 0xEE) << count;

    std::vector<uint8_t> masked(source);
    utilAndBytes(masked.data(), count, 0x0F);
    for (int32_t i = 0; i < count; i++)
      ASSERT_EQ(masked[static_cast<size_t>(i)], source[static_cast<size_t>(i)] & 0x0F);
    // The byte after the count must stay unmasked: with 7 bytes it is 22, which the mask would
    // turn into 6.
    EXPECT_EQ(masked.back(), source.back());
  }
  // Whole 64-byte blocks take the 32-bit value repeated, the tail its low byte.
  std::vector<uint8_t> fill(71, 0xEE);
  // 70 bytes make one block of 64 and a tail of 6, with the last byte of the buffer as guard.
  utilFillBytes(fill.data(), 70, 0x11223344u);
  const uint8_t pattern[4] = {0x44, 0x33, 0x22, 0x11};
  for (size_t i = 0; i < 64; i++)
    ASSERT_EQ(fill[i], pattern[i % 4]) << i;
  for (size_t i = 64; i < 70; i++)
    EXPECT_EQ(fill[i], 0x44) << i;
  EXPECT_EQ(fill[70], 0xEE);
  utilFillBytes(fill.data(), -5, 0); // a negative count does nothing
  EXPECT_EQ(fill[0], 0x44);
}

} // namespace
