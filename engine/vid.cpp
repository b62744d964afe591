// vid.cpp: video playback: opening a video in the game folder or the CD root, one frame at a
// time straight into the back surface as the player's clock allows, its end by the last frame
// or by the player, and the way back to the window the caller named.
#include "engine/vid.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/log.h"
#include "engine/snd.h"
#include "engine/sys_display.h"
#include "engine/sys_settings.h"
#include "ui/ui_window.h"
#include "view/amb.h"

int32_t video_request;
int32_t video_playing;
uint8_t video_return_window;
char video_file_name[VIDEO_FILE_NAME_SIZE];
int32_t video_found_locally;
int32_t video_x, video_y;
int32_t video_pixel_flags;
int32_t smack_sound_ready;
plat_video* video_handle;

// "MEM:Max alloc after = " with the available memory (kept within the log's number).
static void vidLogMemory() {
  const uint64_t bytes = sysAvailableMemory();
  const int32_t number = bytes >= (uint64_t)INT32_MAX ? INT32_MAX : (int32_t)bytes + 1;
  logWrite("MEM:Max alloc after = ", nullptr, number);
}

// Closes the player's handle; the video stops playing.
static void vidCloseHandle() {
  platVideoClose(video_handle);
  video_handle = nullptr;
  video_playing = 0;
}

int vidPlay(const char* name, int32_t x, int32_t y, int32_t, int32_t return_window) {
  if (video_request == 0)
    return 0;
  video_return_window = static_cast<uint8_t>(return_window);
  if (vidOpen(name, x, y)) {
    window_id = WINDOW_VIDEO;
    return 1;
  }
  window_id = video_return_window;
  if (video_request == 2)
    full_redraw = 1;
  return 0;
}

int vidOpen(const char* name, int32_t x, int32_t y) {
  vidClose(); // a video still open (a second start over the first) is not leaked
  video_playing = 0;
  if (!smack_sound_ready) {
    platVideoUseSoundDevice(1);
    smack_sound_ready = 1;
  }
  if (!name)
    name = "";
  logWrite("OK :SMK starting smack ", name);
  video_x = x;
  video_y = y;
  video_pixel_flags = (int32_t)(display_format_code == 0x565 ? PLAT_VIDEO_BUFFER_565 : PLAT_VIDEO_BUFFER_555);
  std::strncpy(video_file_name, name, VIDEO_FILE_NAME_SIZE - 1);
  video_file_name[VIDEO_FILE_NAME_SIZE - 1] = 0;
  video_found_locally = fileExists(name);
  if (!video_found_locally)
    fileChdirCd(name);
  // The intro and credits videos keep their sound when the effects are off.
  uint32_t flags = 0;
  if (sndDeviceReady() && (video_return_window == WINDOW_CREDITS_VIDEO ||
                           video_return_window == WINDOW_SETUP_PICTURE || settings.effects_on))
    flags = PLAT_VIDEO_TRACK_AUDIO;
  plat_video_error error = PLAT_VIDEO_OK;
  video_handle = platVideoOpen(name, flags, &error);
  if (!video_handle) {
    fileRestoreDir();
    if (error == PLAT_VIDEO_NOT_FOUND) {
      logWrite("ERR:SMK Could not open ", name);
    } else {
      const std::string why = std::string(name) + " (" + platVideoErrorText(error) + ")";
      logWrite("ERR:SMK Could not open ", why.c_str());
    }
    vidLogMemory();
    return 0;
  }
  sndStreamStop(STREAM_MUSIC);
  sndStreamStop(STREAM_SPEECH);
  gfxPresent(1);
  video_playing = 1;
  vidFrame(0);
  fileRestoreDir();
  return 1;
}

int vidFrame(int32_t) {
  if (!video_playing || !video_handle || platVideoWait(video_handle))
    return 0;
  if (platVideoCurrentFrame(video_handle) < platVideoFrameCount(video_handle)) {
    // A surface that cannot be locked drops this frame's picture, not the frame.
    uint16_t* pixels = nullptr;
    int32_t pitch = 0, width = 0, height = 0;
    if (dd_back && platSurfaceLock(dd_back, &pixels, &pitch) == PLAT_OK) {
      platSurfaceSize(dd_back, &width, &height);
      platVideoToBuffer(video_handle, video_x, video_y, pitch, height, pixels, (uint32_t)video_pixel_flags);
      platVideoDoFrame(video_handle);
      platSurfaceUnlock(dd_back);
    }
    platVideoNextFrame(video_handle);
    return 1;
  }
  // The last frame has had its time.
  vidCloseHandle();
  fileRestoreDir();
  logWrite("OK :SMK natural end of ", video_file_name);
  vidLogMemory();
  vidReturn();
  return 1;
}

int vidStopByUser() {
  if (!video_playing)
    return 0;
  if (!video_found_locally)
    fileChdirCd(video_file_name);
  vidCloseHandle();
  fileRestoreDir();
  logWrite("OK :SMK user ends ", video_file_name);
  vidLogMemory();
  vidReturn();
  return 1;
}

void vidClose() {
  if (!video_playing && !video_handle)
    return;
  if (!video_found_locally)
    fileChdirCd(video_file_name);
  vidCloseHandle();
  fileRestoreDir();
}

void vidReturn() {
  window_id = video_return_window;
  video_playing = 0;
  ambMusicReset();
  ambMusicUpdate();
  if (video_request == 2)
    full_redraw = 1;
  video_request = 0;
}
