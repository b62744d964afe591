// target_text.cpp: fuzz target of the game text: the input is "qz.eng", read with the kit's
// "qz_mm.eng". Text that loads is looked up by group and item and drawn in every font.
#include "fuzz/fuzz.h"

#include "engine/txt.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("text", true);
  if (!txtLoadFont())
    fuzzFail("the kit's font does not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  fuzzWriteFile("qz.eng", data, size);
  if (!txtLoad("qz.eng", "qz_mm.eng"))
    return 0;
  size_t total = 0;
  for (int32_t g = -1; g <= TXT_GROUPS; g++)
    for (int32_t i : {-1, 0, 1, 2, 7, 40, 1000}) {
      txtGet(g, i);
      total += std::strlen(text_current);
    }
  for (int32_t g = 0; g < TXT_GROUPS; g += 37)
    for (int32_t f = 0; f < TXT_FONT_COUNT; f++) {
      txtGet(g, f);
      txtDraw(text_current, (int32_t)(total % 500) - 100, 20 + 40 * f, txtFont(f * TXT_FONT_GLYPHS), 0xffff);
      txtWidth(text_current, txtFont(f * TXT_FONT_GLYPHS));
    }
  return 0;
}
