// target_images.cpp: fuzz target of the image index and data: the input is an index file and a
// data file (fuzzSplit; an index shorter than a whole one is filled up with zeros, so that inputs
// stay small), loaded as the northern climate's "qz_north.sg2" and "qz_north.555" and as the
// first enemy set's "goths.sg2" and "goths.555". Every image of a set that loads is drawn, whole
// and cut by each edge of the screen.
#include "fuzz/fuzz.h"

#include "engine/gfx.h"
#include "engine/gfx_image.h"

#include <cstring>

namespace {

// Where each image is drawn: inside, and over every edge and corner.
const int32_t spots[][2] = {{100, 100}, {-20, 50}, {600, 50}, {50, -15}, {50, 460}, {-40, -40}, {620, 470}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("images", true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  const std::vector<fuzz_part> files = fuzzSplit(data, size, 2);
  std::vector<uint8_t> index(files[0].data, files[0].data + files[0].size);
  if (index.size() < IMAGE_INDEX_BYTES)
    index.resize(IMAGE_INDEX_BYTES, 0);
  fuzzWriteFile("qz_north.sg2", index.data(), index.size());
  fuzzWriteFile("qz_north.555", files[1].data, files[1].size);
  fuzzWriteFile("goths.sg2", index.data(), index.size());
  fuzzWriteFile("goths.555", files[1].data, files[1].size);
  climate_current = 0; // so that the climate is read again
  if (gfxLoadClimate(1) == 0)
    for (int32_t n = 1; n < IMAGE_COUNT; n++)
      if (images[n].data_offset > 0)
        for (const auto& s : spots)
          gfxDrawImage(n, s[0], s[1]);
  if (gfxLoadEnemySet(0) == 0)
    for (int32_t n = 1; n < ENEMY_IMAGE_COUNT; n++)
      if (enemy_images[n].data_offset > 0)
        for (const auto& s : spots)
          gfxDrawEnemyImage(n, s[0], s[1]);
  return 0;
}
