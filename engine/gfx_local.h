// gfx_local.h: state shared by the image loader and the image drawing files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gfx_format.h"

// 1 once the climate's data passed its checks and lies in graphics_buffer; until then only
// external images (the loading pictures) are drawn.
extern int32_t gfx_main_data_ready;
// 1 once an enemy set passed its checks and lies in its region.
extern int32_t gfx_enemy_data_ready;

// Whether the data of an image that is not external suits its kind inside length bytes at
// data: the bytes every drawing and conversion routine reads of it. 1 when it does; otherwise 0
// and *why names the fault.
int gfxCheckImageData(const image& img, const uint8_t* data, size_t length, const char** why);
