// vid.h: video playback: a video shown in the video window frame by frame at its position in
// the back surface, ended by its last frame or by the player, then the window the caller named.
#pragma once

#include <cstdint>

#include "platform/plat_video.h"

constexpr int VIDEO_FILE_NAME_SIZE = 64; // bytes of video_file_name, NUL included

// Set by the caller before vidPlay: 0 nothing may play, 1 play, 2 play and redraw the next
// window fully afterwards. vidReturn sets it back to 0.
extern int32_t video_request;
extern int32_t video_playing;            // 1 while a video is open and shown
extern uint8_t video_return_window;      // the window_id after the video (at once when it cannot open)
extern char video_file_name[VIDEO_FILE_NAME_SIZE]; // the open video's name, cut to 63 characters
extern int32_t video_found_locally;      // 1: found in the game folder; 0: opened from the CD root
extern int32_t video_x, video_y;         // the video's top-left corner in the back surface
extern int32_t video_pixel_flags;        // PLAT_VIDEO_BUFFER_565 on a 5-6-5 display, else PLAT_VIDEO_BUFFER_555
extern int32_t smack_sound_ready;        // the player was given the sound device (once a run)
extern plat_video* video_handle;         // the open video, null for none

// ---- vid.cpp ----
// Starts the video at x, y; return_window becomes current when it ends. Nothing at all while
// video_request is 0. When the video opens, window_id becomes WINDOW_VIDEO and 1 is returned;
// otherwise the return window becomes current at once (with a full redraw when video_request
// is 2) and 0 is returned. The flag has no effect.
int vidPlay(const char* name, int32_t x, int32_t y, int32_t flag, int32_t return_window);
// Opens the video (in the game folder, else in the CD root), stops both streamed channels and
// shows its first frame. 1, or 0 with the log lines of the failure. A video still open is
// closed first.
int vidOpen(const char* name, int32_t x, int32_t y);
// The video window's foreground, every frame: draws the next frame when it is due; once the
// last frame has had its time, closes the video and returns to the return window. 1 when it
// drew a frame or ended the video, 0 when no video plays or nothing was due.
int vidFrame(int32_t flag);
// Ends the video for the player (a click, Escape) and returns to the return window; 0 when no
// video plays, else 1.
int vidStopByUser();
// Closes an open video without changing windows (the main window's destruction).
void vidClose();
// Back to video_return_window; the music is chosen again; video_request becomes 0.
void vidReturn();
