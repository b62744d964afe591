// test_plat_compress_peer.cpp: the imploded format against StormLib's implementation of it: each
// side explodes what the other imploded, byte for byte, on the saved blocks of the runner's town
// and 160 x 160 city and on edge inputs, with every dictionary size.
#include <gtest/gtest.h>

#if QZ_HAVE_STORM

#include "platform/plat_compress.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim_fixture.h"
#include "storm_peer.h"
#include "town_script.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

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

bytes repeated(const bytes& unit, size_t times, const bytes& tail = {}) {
  bytes b;
  for (size_t k = 0; k < times; k++)
    b.insert(b.end(), unit.begin(), unit.end());
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

// Both directions for one input and dictionary: ours imploded explodes with StormLib and its
// imploded explodes with ours, each back to the input byte for byte.
void crossDecode(const bytes& data, int dict_bits, const std::string& what) {
  SCOPED_TRACE(what + ", dictionary bits " + std::to_string(dict_bits));
  bytes ours(data.size() + data.size() / 4 + 64);
  size_t packed = 0;
  ASSERT_EQ(platImplode(data.data(), data.size(), ours.data(), ours.size(), &packed, dict_bits), PLAT_COMPRESS_OK);
  ours.resize(packed);
  const bytes theirs = stormpeer::stormImplode(data, 64u << dict_bits);
  if (data.empty()) {
    // StormLib refuses to explode a stream of 4 bytes, even its own: the streams must agree.
    EXPECT_EQ(ours, theirs);
  } else {
    bytes back(data.size() + 64);
    bool ok = false;
    size_t got = stormpeer::stormExplode(ours.data(), ours.size(), back.data(), back.size(), &ok);
    ASSERT_TRUE(ok);
    back.resize(got);
    EXPECT_TRUE(back == data) << "StormLib explodes ours to " << got << " bytes of " << data.size();
  }

  ASSERT_GE(theirs.size(), 2u);
  bytes mine(data.size());
  size_t length = 0;
  ASSERT_EQ(platExplode(theirs.data(), theirs.size(), mine.data(), mine.size(), &length), PLAT_COMPRESS_OK);
  mine.resize(length);
  EXPECT_TRUE(mine == data) << "ours explodes StormLib's to " << length << " bytes of " << data.size();
}

TEST(PlatCompressPeer, EdgeInputsDecodeBothWays) {
  const bytes noise = randomBytes(4096, 7);
  bytes two_period;
  for (int i = 0; i < 20000; i++)
    two_period.push_back(i % 2 ? 0x40 : 0x00);
  const struct edge_case {
    const char* what;
    bytes data;
  } cases[] = {
      {"empty", {}},
      {"one byte", {0xa5}},
      {"two equal bytes", {9, 9}},
      {"zeros 300000", bytes(300000, 0)},
      {"random 70000", randomBytes(70000, 3)},
      {"run of the longest copy and one", bytes(519, 0xee)},
      {"runs of 518 back to back", repeated(bytes(518, 1), 1, repeated(bytes(518, 2), 1, bytes(518, 1)))},
      {"period 2 runs", two_period},
      {"period 4096", repeated(noise, 4)},
      {"period 4095", repeated(bytes(noise.begin(), noise.end() - 1), 4)},
      {"period 4097", repeated(randomBytes(4097, 11), 3)},
      {"period 1024 and 2048", repeated(randomBytes(1024, 5), 6, repeated(randomBytes(2048, 6), 3))},
      {"pairs 256 and 257 back", [] {
         // Two bytes repeated 256 back (the farthest copy of two) and 257 back (too far for one).
         bytes b = randomBytes(3000, 9);
         for (size_t i = 300; i + 1 < b.size(); i += 300) {
           const size_t back = (i / 300) % 2 ? 256 : 257;
           b[i] = b[i - back];
           b[i + 1] = b[i + 1 - back];
         }
         return b;
       }()},
  };
  for (const edge_case& c : cases)
    for (int dict_bits = 4; dict_bits <= 6; dict_bits++)
      crossDecode(c.data, dict_bits, c.what);
  // A copy of three bytes, then a run that ends 0 to 9 bytes before the end of the input: the
  // searches near the end have fewer bytes than their tables are keyed by.
  for (size_t k = 0; k < 10; k++) {
    bytes b = randomBytes(40, 13);
    b.insert(b.end(), b.begin() + 5, b.begin() + 8);
    b.insert(b.end(), 5 + k, 0x33);
    const bytes tail = randomBytes(k, 17);
    b.insert(b.end(), tail.begin(), tail.end());
    crossDecode(b, PLAT_IMPLODE_DICT_BITS_4096, "a run " + std::to_string(k) + " bytes before the end");
  }
}

// The blocks a saved game packs, from the running game.
std::vector<std::pair<std::string, bytes>> packedBlocks() {
  std::vector<std::pair<std::string, bytes>> out;
  for (const save_block& b : save_game_blocks)
    if (b.compressed)
      out.emplace_back(b.name, bytes(static_cast<const uint8_t*>(b.data), static_cast<const uint8_t*>(b.data) + b.length));
  return out;
}

// Runs a script of the runner on a blank map of the size class in the game folder.
void runScript(const simt::GameFolder& folder, const std::string& script, int size_class) {
  qzt::writeText(folder / "script.txt", script);
  static qzsim_options options;
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof(options.data_dir), "%s", folder.path().string().c_str());
  std::snprintf(options.script, sizeof(options.script), "%s", (folder / "script.txt").string().c_str());
  options.blank_class = size_class;
  char error[512];
  ASSERT_TRUE(qzsimReadScript(options.script, error, sizeof(error))) << error;
  ASSERT_TRUE(qzsimStart(options));
  ASSERT_TRUE(qzsimRunScript(error, sizeof(error))) << error;
}

TEST(PlatCompressPeer, SavedBlocksOfTheScriptCitiesDecodeBothWays) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  // The town after a year and a half; the city built block by block, with a short growth.
  runScript(folder, qzt::townScript() + "ticks 14400\n", 1);
  for (const auto& [name, data] : packedBlocks())
    crossDecode(data, PLAT_IMPLODE_DICT_BITS_4096, "town " + name);
  runScript(folder, qzt::city160Script(3200, 1600), 5);
  for (const auto& [name, data] : packedBlocks())
    crossDecode(data, PLAT_IMPLODE_DICT_BITS_4096, "city160 " + name);
}

} // namespace

#else

TEST(PlatCompressPeer, NeedsStormLib) { GTEST_SKIP() << "StormLib (libstorm-dev) is not installed"; }

#endif // QZ_HAVE_STORM
