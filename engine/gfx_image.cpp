// gfx_image.cpp: the image index tables.
#include "engine/gfx_image.h"

uint16_t image_groups[GFX_IMAGE_GROUPS];
