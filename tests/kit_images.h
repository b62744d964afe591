// kit_images.h: the kit's data set as the tests load it: a folder entered as the start
// directory, and the images (with the game text and the font when asked) loaded on a surface.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "gfx_test.h"
#include "platform/plat.h"
#include "qz_test.h"

namespace kitt {

// The working directory and the file layer's start directory moved to a folder, and back.
struct StartFolder {
  std::string saved;
  void enter(const std::filesystem::path& folder) {
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    saved = cwd;
    ASSERT_EQ(platChdir(folder.string().c_str()), 1);
    ASSERT_EQ(fileTakeStartDirectory(), 1);
  }
  void leave() {
    if (!saved.empty())
      platChdir(saved.c_str());
    start_directory[0] = 0;
  }
};

// The images of the data set in the start directory loaded as start-up loads them, onto a new
// surface of w x h filled with background (with texts: the game text and the font too).
inline void loadImages(std::unique_ptr<gfxt::Surface>& surface, int w, int h, bool texts = false,
                       uint16_t background = 0) {
  surface = std::make_unique<gfxt::Surface>(w, h, background);
  climate_current = -1;
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK) << qzt::readText("status.txt");
  if (texts) {
    ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
    ASSERT_EQ(txtLoadFont(), 1);
  }
}

// The surface and every image buffer freed, the loaded climate and enemy set forgotten.
inline void unloadImages(std::unique_ptr<gfxt::Surface>& surface) {
  surface.reset();
  gfxFreeGraphicsBuffer();
  gfxFreeScreenCopyBuffer();
  std::memset(&image_index, 0, sizeof image_index);
  std::memset(enemy_images, 0, sizeof enemy_images);
  climate_current = -1;
  enemy_set_current = -1;
}

// A test over the kit's images: the data set (in the language) copied into the folder, entered,
// and its images loaded on a surface of w x h; all put back at the end.
class KitImagesTest : public ::testing::Test {
protected:
  KitImagesTest(const char* folder, int w, int h, const char* language = "zh")
      : root{folder}, width_(w), height_(h), language_(language) {}
  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(root.path(), language_));
    start_.enter(root.path());
    log_started = 0;
    loadImages(surface, width_, height_);
  }
  void TearDown() override {
    unloadImages(surface);
    start_.leave();
    log_started = 0;
  }
  // The pixels of image n drawn alone at the surface's corner, row by row (0x1234 where it
  // leaves the surface untouched).
  std::vector<uint16_t> pixelsOf(int n) {
    std::fill(surface->pixels.begin(), surface->pixels.end(), (uint16_t)0x1234);
    gfxDrawImage(n, 0, 0);
    std::vector<uint16_t> out;
    for (int y = 0; y < images[n].height; y++)
      for (int x = 0; x < images[n].width; x++)
        out.push_back(surface->pixels[(size_t)y * surface->w + x]);
    return out;
  }

  qzt::ScratchDir root;
  std::unique_ptr<gfxt::Surface> surface;

private:
  StartFolder start_;
  int width_, height_;
  std::string language_;
};

} // namespace kitt
