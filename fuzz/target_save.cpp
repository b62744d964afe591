// target_save.cpp: fuzz target of saved games: the input is a saved game loaded from memory (read
// and checked whole, then the derived state rebuilt). A game it loads is played for a week, saved
// and loaded again: the game must take back every game it writes.
#include "fuzz/fuzz.h"

#include "sim/qzsim.h"
#include "sim/save.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("save", false);
  return 0;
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
