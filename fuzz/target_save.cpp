// target_save.cpp: fuzz target of saved games: the input is a saved game loaded from memory (read
// and checked whole, then the derived state rebuilt). A game it loads is played for a week, saved
// and loaded again: the game must take back every game it writes. Half of the mutations work on
// one block's unpacked bytes and pack them again, so that the checks of the packed blocks are
// reached as often as those of the raw ones.
#include "fuzz/fuzz.h"

#include "platform/plat_compress.h"
#include "sim/qzsim.h"
#include "sim/save.h"

#include <cstring>
#include <random>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

// Where each row of a saved game lies: its bytes (the length word included) and, for a packed
// row, whether it holds packed bytes rather than the raw marker.
struct row_span {
  size_t at, size;
  bool packed;
};

bool rowSpans(const uint8_t* data, size_t size, std::vector<row_span>* rows) {
  size_t p = 0;
  for (const save_block& b : save_game_blocks) {
    size_t n = b.length;
    bool packed = false;
    if (b.compressed) {
      if (size - p < 4)
        return false;
      const uint32_t word = (uint32_t)data[p] | (uint32_t)data[p + 1] << 8 | (uint32_t)data[p + 2] << 16 |
                            (uint32_t)data[p + 3] << 24;
      packed = word != SAVE_RAW_MARKER;
      n = 4 + (packed ? word : b.length);
    }
    if (n > size - p)
      return false;
    rows->push_back({p, n, packed});
    p += n;
  }
  return p == size;
}

// One row's unpacked bytes mutated, packed again as a save packs them.
size_t mutateRow(uint8_t* data, size_t size, size_t max_size, std::minstd_rand& rng) {
  std::vector<row_span> rows;
  if (!rowSpans(data, size, &rows))
    return 0;
  const int r = (int)(rng() % SAVE_GAME_BLOCKS);
  const save_block& b = save_game_blocks[r];
  const row_span& span = rows[(size_t)r];
  std::vector<uint8_t> raw(b.length);
  size_t got = 0;
  if (b.length == 0)
    return 0;
  if (span.packed) {
    if (platExplode(data + span.at + 4, span.size - 4, raw.data(), raw.size(), &got) != PLAT_COMPRESS_OK ||
        got != raw.size())
      return 0;
  } else {
    std::memcpy(raw.data(), data + span.at + (b.compressed ? 4 : 0), b.length);
  }
  const size_t n = LLVMFuzzerMutate(raw.data(), raw.size(), raw.size());
  if (n < raw.size())
    std::memset(raw.data() + n, 0, raw.size() - n);
  std::vector<uint8_t> row;
  if (b.compressed) {
    row.resize(4 + b.length);
    size_t packed = 0;
    uint32_t word = SAVE_RAW_MARKER;
    if (platImplode(raw.data(), raw.size(), row.data() + 4, b.length, &packed, PLAT_IMPLODE_DICT_BITS_4096) ==
        PLAT_COMPRESS_OK)
      word = (uint32_t)packed;
    else
      std::memcpy(row.data() + 4, raw.data(), raw.size());
    for (int k = 0; k < 4; k++)
      row[(size_t)k] = (uint8_t)(word >> (8 * k));
    row.resize(4 + (word == SAVE_RAW_MARKER ? b.length : word));
  } else {
    row = raw;
  }
  const size_t total = size - span.size + row.size();
  if (total > max_size)
    return 0;
  std::vector<uint8_t> tail(data + span.at + span.size, data + size);
  std::memcpy(data + span.at, row.data(), row.size());
  if (!tail.empty())
    std::memcpy(data + span.at + row.size(), tail.data(), tail.size());
  return total;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("save", false);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 2) {
    if (const size_t n = mutateRow(data, size, max_size, rng))
      return n;
  }
  return LLVMFuzzerMutate(data, size, max_size);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  if (!saveLoadGameFromMemory(data, size, 0, "fuzz.sav"))
    return 0;
  for (int t = 0; t < 50; t++)
    qzsimTick();
  const uint8_t* saved = nullptr;
  size_t saved_size = 0;
  if (!saveWriteGameToMemory(&saved, &saved_size))
    fuzzFail("a game that was loaded and played cannot be saved");
  const std::vector<uint8_t> copy(saved, saved + saved_size);
  if (!saveLoadGameFromMemory(copy.data(), copy.size(), 0, "again.sav"))
    fuzzFail("the game refuses the saved game it wrote");
  return 0;
}
