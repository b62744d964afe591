// target_pictures.cpp: fuzz target of the pictures kept in files of their own: the input is an
// image record and a picture file (fuzzSplit). The record becomes the last image of the index,
// external and named after the bitmap "fuzzpic.bmp", and the file "fuzzpic.555"; the picture is
// drawn whole, cut by the screen's edges and through picture views, on 5-5-5 and 5-6-5 screens.
#include "fuzz/fuzz.h"

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "ui/ui_window.h"

#include <cstring>

namespace {

constexpr int32_t PICTURE = IMAGE_COUNT - 1;
constexpr int BITMAP = IMAGE_BITMAP_COUNT - 1;

const int32_t spots[][2] = {{0, 0}, {100, 80}, {-30, 40}, {560, 40}, {40, -25}, {40, 440}};
// Picture views (x, y, width, height) for pictures wider than the screen.
const int32_t views[][4] = {{0, 0, 640, 480}, {100, 50, 300, 200}, {1500, 900, 640, 480}, {0, 0, 1, 1}};

void drawAll() {
  for (const auto& s : spots)
    gfxDrawImage(PICTURE, s[0], s[1]);
  for (const auto& v : views) {
    picture_view_x = v[0];
    picture_view_y = v[1];
    picture_view_width = v[2];
    picture_view_height = v[3];
    gfxDrawImage(PICTURE, 0, 0);
    gfxDrawImage(PICTURE, -100, 300);
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("pictures", true);
  std::strcpy(image_bitmaps[BITMAP].name, "fuzzpic.bmp");
  window_id = WINDOW_MAIN_MENU;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  const std::vector<fuzz_part> files = fuzzSplit(data, size, 2);
  image record = {};
  std::memcpy(&record, files[0].data, files[0].size < sizeof record ? files[0].size : sizeof record);
  record.is_external = 1;
  record.bitmap = BITMAP;
  images[PICTURE] = record;
  if (images[PICTURE].data_offset <= 0)
    images[PICTURE].data_offset = 1;
  fuzzWriteFile("fuzzpic.555", files[1].data, files[1].size);
  display_format = PIXEL_FORMAT_555;
  drawAll();
  display_format = PIXEL_FORMAT_565; // no "fuzzpic.565": the 5-5-5 file read and converted
  drawAll();
  display_format = PIXEL_FORMAT_555;
  return 0;
}
