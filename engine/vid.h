// vid.h: video playback.
#pragma once

#include <cstdint>

// Set by the caller before vidPlay: 0 nothing may play, 1 play, 2 play and redraw the next
// window fully afterwards.
extern int32_t video_request;

// ---- vid.cpp ----
// Starts the video at x, y; return_window becomes current when it ends. 1 when it started.
int vidPlay(const char* name, int32_t x, int32_t y, int32_t flag, int32_t return_window);
int vidStopByUser(); // 0 when no video plays
// Shows the next frame of the open video; at its end closes it and makes the return window current.
void vidFrame(int32_t flag);
void vidClose();     // closes an open video without changing windows
