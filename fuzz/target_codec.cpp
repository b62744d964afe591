// target_codec.cpp: fuzz target of the save codec: the input is exploded as a packed block (into
// room of its first two bytes' size); it is also the recipe of a longer block of runs and repeats
// (as the game's blocks are). Both are imploded with each dictionary and exploded back to the same
// bytes; with StormLib, both sides explode what the other imploded, byte for byte.
#include "fuzz/fuzz.h"

#include "platform/plat_compress.h"
#if QZ_HAVE_STORM
#include "tests/storm_peer.h"
#endif

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Every byte of the recipe: below 64, a run of that many times 8 of the next byte; below 128, a
// repeat of the last (b - 64) x 64 bytes; otherwise itself.
std::vector<uint8_t> expand(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < size && out.size() < 300000; i++) {
    const uint8_t b = data[i];
    if (b < 64) {
      out.insert(out.end(), (size_t)b * 8, i + 1 < size ? data[i + 1] : 0);
    } else if (b < 128) {
      const size_t back = std::min(out.size(), (size_t)(b - 64) * 64);
      for (size_t k = out.size() - back, end = out.size(); k < end; k++)
        out.push_back(out[k]);
    } else {
      out.push_back(b);
    }
  }
  return out;
}

void roundTrips(const uint8_t* data, size_t size) {
  std::vector<uint8_t> packed(size + size / 4 + 64), back(size);
  for (int dict_bits = 4; dict_bits <= 6; dict_bits++) {
    size_t packed_length = 0, length = 0;
    if (platImplode(data, size, packed.data(), packed.size(), &packed_length, dict_bits) != PLAT_COMPRESS_OK)
      fuzzFail("implode failed with room to spare");
    if (platExplode(packed.data(), packed_length, back.data(), back.size(), &length) != PLAT_COMPRESS_OK ||
        length != size || (size && std::memcmp(back.data(), data, size) != 0))
      fuzzFail("implode and explode do not give the bytes back");
#if QZ_HAVE_STORM
    if (size == 0)
      continue; // StormLib refuses the 4-byte stream of nothing, even its own
    bool ok = false;
    std::vector<uint8_t> peer(size + 64);
    size_t got = stormpeer::stormExplode(packed.data(), packed_length, peer.data(), peer.size(), &ok);
    if (!ok || got != size || std::memcmp(peer.data(), data, size) != 0)
      fuzzFail("StormLib does not explode what implode wrote");
    const std::vector<uint8_t> theirs = stormpeer::stormImplode(std::vector<uint8_t>(data, data + size), 64u << dict_bits);
    if (platExplode(theirs.data(), theirs.size(), back.data(), back.size(), &length) != PLAT_COMPRESS_OK ||
        length != size || std::memcmp(back.data(), data, size) != 0)
      fuzzFail("explode does not give back what StormLib imploded");
#endif
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t room = size >= 2 ? (size_t)(data[0] | data[1] << 8) * 8 : 0;
  std::vector<uint8_t> out(room);
  size_t n = 0;
  platExplode(data, size, out.data(), out.size(), &n);
  if (n > room)
    fuzzFail("explode wrote past its room");
  roundTrips(data, size);
  const std::vector<uint8_t> block = expand(data, size);
  roundTrips(block.data(), block.size());
  return 0;
}
