// vid.cpp: video playback (least forms: no video plays; vidPlay goes on to the return window).
#include "engine/vid.h"

#include "ui/ui_window.h"

int32_t video_request;

int vidPlay(const char*, int32_t, int32_t, int32_t, int32_t return_window) {
  if (video_request == 0)
    return 0;
  window_id = static_cast<uint8_t>(return_window);
  if (video_request == 2)
    full_redraw = 1;
  return 0;
}

int vidStopByUser() { return 0; }
void vidFrame(int32_t) {}
void vidClose() {}
