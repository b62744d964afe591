// test_plat_compress.cpp: the imploded data format: round trips of many kinds of data, streams
// built by hand bit by bit, damaged and truncated streams, and outputs that do not fit.
#include <gtest/gtest.h>

#include "platform/plat_compress.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

bytes implode(const bytes& in, int dict_bits = PLAT_IMPLODE_DICT_BITS_4096) {
  bytes out(in.size() + in.size() / 4 + 64);
  size_t n = 0;
  EXPECT_EQ(platImplode(in.data(), in.size(), out.data(), out.size(), &n, dict_bits), PLAT_COMPRESS_OK);
  out.resize(n);
  return out;
}

int32_t explode(const bytes& packed, size_t capacity, bytes* out) {
  out->assign(capacity, 0);
  size_t n = 0;
  int32_t r = platExplode(packed.data(), packed.size(), out->data(), out->size(), &n);
  EXPECT_LE(n, capacity);
  out->resize(n);
  return r;
}

uint32_t lcg(uint32_t& s) {
  s = s * 1103515245u + 12345u;
  return s >> 16;
}

bytes randomBytes(size_t n, uint32_t seed) {
  bytes b(n);
  for (uint8_t& v : b)
    v = (uint8_t)lcg(seed);
  return b;
}

// A map-like grid: mostly zeros with runs of a few values and scattered noise.
bytes sparseGrid(size_t n, uint32_t seed) {
  bytes b(n, 0);
  for (size_t i = 0; i < n; i++) {
    uint32_t r = lcg(seed) % 100;
    if (r < 10)
      b[i] = (uint8_t)(r * 7);
    else if (r < 12)
      b[i] = (uint8_t)lcg(seed);
  }
  return b;
}

TEST(PlatCompress, RoundTripsOfManyKinds) {
  std::string text;
  for (int i = 0; i < 400; i++)
    text += "The legion marches along the road to the fort; the granary holds wheat and fruit. ";
  struct data_case {
    const char* what;
    bytes data;
  } cases[] = {
      {"empty", {}},
      {"one byte", {0x5a}},
      {"two bytes", {1, 1}},
      {"three equal", {7, 7, 7}},
      {"zeros 300000", bytes(300000, 0)},
      {"ones 519", bytes(519, 0xff)},
      {"run 518 then other", [] { bytes b(518, 3); b.push_back(4); return b; }()},
      {"random 70000", randomBytes(70000, 11)},
      {"text", bytes(text.begin(), text.end())},
      {"sparse grid", sparseGrid(52488, 5)},
      {"period 4096", [] { bytes r = randomBytes(4096, 3); bytes b; for (int k = 0; k < 5; k++) b.insert(b.end(), r.begin(), r.end()); return b; }()},
      {"period 4097", [] { bytes r = randomBytes(4097, 4); bytes b; for (int k = 0; k < 4; k++) b.insert(b.end(), r.begin(), r.end()); return b; }()},
      {"period 256 pairs", [] { bytes b; uint32_t s = 9; for (int k = 0; k < 20000; k++) b.push_back((uint8_t)(k % 256 == 0 ? lcg(s) : k % 3)); return b; }()},
  };
  for (const data_case& c : cases) {
    for (int dict_bits = 4; dict_bits <= 6; dict_bits++) {
      bytes packed = implode(c.data, dict_bits);
      ASSERT_GE(packed.size(), 2u) << c.what;
      EXPECT_EQ(packed[0], 0) << c.what;
      EXPECT_EQ(packed[1], dict_bits) << c.what;
      bytes back;
      ASSERT_EQ(explode(packed, c.data.size(), &back), PLAT_COMPRESS_OK) << c.what << " dict " << dict_bits;
      EXPECT_EQ(back, c.data) << c.what << " dict " << dict_bits;
    }
  }
  // What the saved games rely on: sparse grids shrink a lot, zeros to almost nothing.
  EXPECT_LT(implode(bytes(300000, 0)).size(), 1800u); // 580 copies of 518
  EXPECT_LT(implode(sparseGrid(52488, 5)).size(), 52488u / 2);
}

// Bits in stream order: each string is sent first character first.
struct stream_builder {
  bytes out;
  int bit = 0;
  void bits(const char* s) {
    for (; *s; s++) {
      if (bit == 0)
        out.push_back(0);
      if (*s == '1')
        out.back() |= (uint8_t)(1u << bit);
      bit = (bit + 1) & 7;
    }
  }
  // n plain bits of value, low bit first (literals, extra length bits, low distance bits).
  void value(uint32_t v, int n) {
    for (int i = 0; i < n; i++)
      bits(v >> i & 1 ? "1" : "0");
  }
  void literal(uint8_t c) {
    bits("0");
    value(c, 8);
  }
};

// The length codes as they are sent, by base length: 2, 3, 4, ... 264 (16 symbols).
const char* const len_codes[16] = {"101",    "11",     "100",    "011",    "0101",    "0100",    "0011",   "00101",
                                   "00100",  "00011",  "00010",  "000011", "000010",  "000001",  "0000001", "0000000"};
// A few distance codes as sent: symbols 0, 1, 2, 3, 7 and 63.
const char* const dist_code_0 = "11";
const char* const dist_code_1 = "1011";
const char* const dist_code_3 = "10011";
const char* const dist_code_7 = "011111";
const char* const dist_code_63 = "00000000";

void endCode(stream_builder& s) {
  s.bits("1");
  s.bits(len_codes[15]);
  s.value(255, 8);
}

TEST(PlatCompress, HandBuiltStreamsExplode) {
  // The well-known example: 13 bytes from a literal pair and one copy of 11 at distance 2.
  const bytes known = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
  bytes out;
  ASSERT_EQ(explode(known, 64, &out), PLAT_COMPRESS_OK);
  EXPECT_EQ(std::string(out.begin(), out.end()), "AIAIAIAIAIAIA");

  // Every length symbol once, each copying from distance 1 after a literal: lengths base and
  // base + all extra bits.
  stream_builder s;
  s.out = {0x00, 0x06};
  s.literal('x');
  const int bases[16] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
  const int extra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  size_t expect = 1;
  for (int k = 0; k < 16; k++) {
    int len = bases[k] + (extra[k] ? (1 << extra[k]) - 1 : 0);
    if (len == 519)
      len = 518; // 519 is the end code
    s.bits("1");
    s.bits(len_codes[k]);
    s.value((uint32_t)(len - bases[k]), extra[k]);
    s.bits(dist_code_0);
    s.value(0, len == 2 ? 2 : 6);
    expect += (size_t)len;
  }
  endCode(s);
  ASSERT_EQ(explode(s.out, 10000, &out), PLAT_COMPRESS_OK);
  EXPECT_EQ(out, bytes(expect, 'x'));

  // Distances: 4096 (symbol 63, low bits 63) after 4096 literals; a length-2 copy at distance 256
  // (symbol 63, low bits 3); symbols 1, 3 and 7 with their low bits.
  stream_builder d;
  d.out = {0x00, 0x06};
  bytes expect_d;
  for (int i = 0; i < 4096; i++) {
    d.literal((uint8_t)(i * 7 + (i >> 8)));
    expect_d.push_back((uint8_t)(i * 7 + (i >> 8)));
  }
  auto copy = [&](int len, const char* code, int symbol, uint32_t low, int low_bits) {
    d.bits("1");
    d.bits(len_codes[len - 2]);
    d.bits(code);
    d.value(low, low_bits);
    size_t dist = ((size_t)symbol << low_bits) + low + 1;
    for (int i = 0; i < len; i++)
      expect_d.push_back(expect_d[expect_d.size() - dist]);
  };
  copy(3, dist_code_63, 63, 63, 6); // distance 4096
  copy(2, dist_code_63, 63, 3, 2);  // distance 256
  copy(4, dist_code_1, 1, 5, 6);    // distance 70
  copy(5, dist_code_3, 3, 0, 6);    // distance 193
  copy(6, dist_code_7, 7, 63, 6);   // distance 512
  endCode(d);
  ASSERT_EQ(explode(d.out, 8192, &out), PLAT_COMPRESS_OK);
  EXPECT_EQ(out, expect_d);

  // And what implode writes for the same bytes explodes the same.
  bytes again;
  ASSERT_EQ(explode(implode(expect_d), expect_d.size(), &again), PLAT_COMPRESS_OK);
  EXPECT_EQ(again, expect_d);
}

TEST(PlatCompress, DamagedStreamsFailCleanly) {
  const bytes data = sparseGrid(20000, 77);
  const bytes good = implode(data);
  bytes out;
  // Headers: ASCII literals, dictionary bits outside 4..6, too short to hold one.
  for (const bytes& head : {bytes{1, 6}, bytes{0, 3}, bytes{0, 7}, bytes{0xff, 0xff}}) {
    bytes b = good;
    b[0] = head[0];
    b[1] = head[1];
    EXPECT_EQ(explode(b, data.size(), &out), PLAT_COMPRESS_CORRUPT);
  }
  EXPECT_EQ(explode(bytes{}, 10, &out), PLAT_COMPRESS_TRUNCATED);
  EXPECT_EQ(explode(bytes{0}, 10, &out), PLAT_COMPRESS_TRUNCATED);
  EXPECT_EQ(explode(bytes{0, 6}, 10, &out), PLAT_COMPRESS_TRUNCATED);

  // A copy from before the first byte.
  stream_builder s;
  s.out = {0x00, 0x06};
  s.literal('a');
  s.bits("1");
  s.bits(len_codes[1]);
  s.bits(dist_code_0);
  s.value(1, 6); // distance 2, one byte written
  endCode(s);
  EXPECT_EQ(explode(s.out, 100, &out), PLAT_COMPRESS_CORRUPT);

  // Every cut of a good stream ends as truncated, never reading on.
  for (size_t cut = 0; cut < good.size(); cut++) {
    bytes b(good.begin(), good.begin() + (long)cut);
    b.shrink_to_fit();
    EXPECT_EQ(explode(b, data.size(), &out), PLAT_COMPRESS_TRUNCATED) << "cut at " << cut;
  }

  // Flipped bits and garbage: any result but a crash or a write past the output (the sanitizer
  // build watches); a success is a stream that happens to be well formed.
  uint32_t seed = 1234;
  for (int trial = 0; trial < 3000; trial++) {
    bytes b = good;
    int flips = 1 + (int)(lcg(seed) % 4);
    for (int f = 0; f < flips; f++)
      b[2 + lcg(seed) % (b.size() - 2)] ^= (uint8_t)(1u << (lcg(seed) % 8));
    size_t cap = lcg(seed) % 2 ? data.size() : lcg(seed) % 300;
    int32_t r = explode(b, cap, &out);
    EXPECT_TRUE(r >= PLAT_COMPRESS_OK && r <= PLAT_COMPRESS_TRUNCATED);
  }
  for (int trial = 0; trial < 500; trial++) {
    bytes b = randomBytes(2 + lcg(seed) % 400, (uint32_t)trial);
    b[0] = 0;
    b[1] = 6;
    explode(b, lcg(seed) % 5000, &out);
  }
}

TEST(PlatCompress, OutputsThatDoNotFitStopAtTheirEnd) {
  const bytes data = bytes(5000, 'z');
  const bytes packed = implode(data);
  bytes out;
  // Exactly room for all of it, then one byte less: the last copy does not fit.
  EXPECT_EQ(explode(packed, 5000, &out), PLAT_COMPRESS_OK);
  EXPECT_EQ(explode(packed, 4999, &out), PLAT_COMPRESS_NO_ROOM);
  EXPECT_LE(out.size(), 4999u);
  EXPECT_EQ(explode(packed, 0, &out), PLAT_COMPRESS_NO_ROOM);
  EXPECT_EQ(out.size(), 0u);

  // Implode into too small a buffer: NO_ROOM, and not a byte past the capacity.
  const bytes noise = randomBytes(3000, 99);
  for (size_t cap : {(size_t)0, (size_t)1, (size_t)2, (size_t)100, (size_t)2999, (size_t)3000}) {
    bytes buf(cap + 16, 0xAB);
    size_t n = 12345;
    EXPECT_EQ(platImplode(noise.data(), noise.size(), buf.data(), cap, &n, 6), PLAT_COMPRESS_NO_ROOM) << cap;
    EXPECT_LE(n, cap);
    for (size_t i = cap; i < buf.size(); i++)
      ASSERT_EQ(buf[i], 0xAB) << "written past the capacity " << cap;
  }
  // Random bytes grow a little: one flag bit per literal.
  bytes room(4000);
  size_t n = 0;
  ASSERT_EQ(platImplode(noise.data(), noise.size(), room.data(), room.size(), &n, 6), PLAT_COMPRESS_OK);
  EXPECT_GT(n, 3000u);
  size_t again = 0;
  EXPECT_EQ(platImplode(noise.data(), noise.size(), room.data(), n, &again, 6), PLAT_COMPRESS_OK);
  EXPECT_EQ(platImplode(noise.data(), noise.size(), room.data(), n - 1, &again, 6), PLAT_COMPRESS_NO_ROOM);
  EXPECT_EQ(platImplode(noise.data(), noise.size(), room.data(), room.size(), &again, 7), PLAT_COMPRESS_CORRUPT);
}

TEST(PlatCompress, Crc32) {
  const char* check = "123456789";
  EXPECT_EQ(platCrc32(0, check, 9), 0xCBF43926u);
  EXPECT_EQ(platCrc32(platCrc32(0, check, 4), check + 4, 5), 0xCBF43926u);
  EXPECT_EQ(platCrc32(0, nullptr, 0), 0u);
}

} // namespace
