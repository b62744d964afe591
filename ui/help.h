// help.h: the message and help window: opening a topic, closing, and the window's routines.
#pragma once

#include <cstdint>

extern uint8_t help_return_window; // the window the message window returns to
extern int32_t help_has_video;     // 1 while the open topic plays its video

// ---- help.cpp ---- (least forms: the message window is not drawn yet and no topic opens)

// Opens the message window on a topic; keep_background 1 lies over the picture on screen.
void helpOpenTopic(int32_t topic, int32_t keep_background);
// Closes the message window and returns to help_return_window.
void helpClose();
void helpDrawWindow();  // background of the message window
void helpDrawButtons(); // its buttons, every frame
void helpHandleMouse(); // its mouse: a right release closes it
