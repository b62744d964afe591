// gfx_image.h: the image index: the first image number of every image group.
#pragma once

#include <cstdint>

constexpr int GFX_IMAGE_GROUPS = 300;
// First image number of each group; callers name an image as image_groups[g] + offset.
extern uint16_t image_groups[GFX_IMAGE_GROUPS];
