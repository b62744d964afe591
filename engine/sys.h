// sys.h: start-up, the main loop and shut-down; the frame and its tick and scroll gates; the window
// procedure and the keyboard map; input sampling and the cursor; display pause and resolution.
#pragma once

#include <cstdint>

#include "engine/sys_display.h"
#include "platform/plat.h"

// ============================================================================
// sys_main.cpp: start-up, the message loop, shut-down
// ============================================================================

extern uint8_t game_loop_running;  // 0 during start-up, 1 once the message loop runs
// 0 nothing; 1 the loop posts a close request to the main window after this pass (the quit
// question, the last splash screen); 3 once the close request has arrived.
extern uint8_t quit_request;
extern int32_t app_active;         // 1 while the program is active and its surfaces stand
extern int32_t app_suspended;      // 1 after sysPause: the loop only waits for messages
extern plat_window main_window;    // the one top-level window; 0 after it was destroyed
constexpr int CURSOR_COUNT = 3;
extern plat_cursor cursor_handles[CURSOR_COUNT]; // arrow (102), legion target (136), clear land (130)
extern int32_t present_calibration_ms; // what three forced presents took at start-up

constexpr int SYS_START_FAILED = 1; // WinMain: the start-up failed (its "ERR:" line is logged)
// The program's entry: brings the engine up, runs the message loop, shuts down. The command
// line is ignored. Returns SYS_START_FAILED for every failed start-up, else the quit
// message's exit code.
int WinMain(void* instance, void* previous_instance, const char* command_line, int show_mode);
// Set by the editor's executable before WinMain: the start-up enters the scenario editor on a
// new map instead of the start-up videos and the main menu.
extern int32_t sys_start_in_editor;
// Window class, window and display; 1 when all three stand.
int sysCreateWindow(void* instance);
void sysCalibrateTiming();
// Runs the message loop until the quit message, then shuts down; returns its exit code.
int sysMessageLoop();
// One idle pass: restores lost surfaces or pauses, else runs a frame. 1 when a frame ran.
int sysIdle();
// Writes "qz.inf" and "qzmap.inf", logs the removed man-made tiles, frees the two buffers.
void sysShutdown();
// Ends COM and logs the last line.
void sysExit();

// ============================================================================
// sys_frame.cpp: the frame, the tick and scroll gates, the tick and the win/lose check
// ============================================================================

extern uint32_t now_ms;         // the millisecond clock at the start of the frame
extern int32_t frame_count;     // frames run since start
extern int32_t tick_count;      // ticks run since start
extern uint32_t last_tick_ms;   // clock when the tick gate last let a tick through
extern uint32_t last_scroll_ms; // clock when the scroll gate last let a step through
constexpr int TICK_SPEED_STEPS = 10;
extern const int32_t tick_delay_ms[TICK_SPEED_STEPS]; // wait after a tick by speed step 0..9
// 1 for every window in which simulated time stands still; 0 where it may run.
extern const int32_t window_stops_time[70];
extern int8_t mission_result; // last win/lose check: 1 won, -1 lost, 0 neither
extern uint8_t forced_win;    // 1 makes the next check count the mission as won

void sysFrame();
// 1 when a tick is due now (last_tick_ms then becomes now), else 0.
int sysTicksDue();
// 1 when a scroll step is due now (last_scroll_ms then becomes now), else 0.
int sysScrollDue();
// One simulation tick, ending with the win/lose check.
void sysTick();

// What the win/lose check reads of the scenario and the city.
struct sys_mission_inputs {
  int32_t open_play;               // no check at all
  int32_t goal_enabled[4];         // culture, prosperity, peace, favour
  int32_t goal[4];
  int32_t rating[4];
  int32_t population_goal_enabled;
  int32_t population_goal;
  int32_t population;
  int32_t population_highest;
  int32_t time_limit_enabled;
  int32_t survival_enabled;
  int32_t year;
  int32_t mission_end_year;
  int32_t enemies;                 // enemy soldiers in the city
  int32_t imperial_soldiers;       // the emperor's soldiers in the city
  int32_t soldiers;                // the city's legion soldiers
  int32_t editor_mode;
  int32_t keep_governing;
  int32_t keep_governing_months;
  int32_t forced_win;
};
constexpr int MISSION_NO_CHECK = 2; // sysMissionEvaluate: open play, nothing decided
// The outcome by the rules of the win/lose check: 1 won, -1 lost, 0 neither, MISSION_NO_CHECK.
int sysMissionEvaluate(const sys_mission_inputs* in);

// ============================================================================
// sys_winproc.cpp: the window procedure and the keyboard map
// ============================================================================

extern int32_t key_ctrl;  // Ctrl held
extern int32_t key_shift; // Shift held
extern int32_t legion_cursor;         // legion slot 1..6 last centred by L (0 none found)
extern int32_t hidden_sequence_stage; // 0, 1 or 2 of the staged hidden key sequence

// The hidden combinations, all with Alt held.
constexpr uint32_t SYS_HIDDEN_KEY_MONEY = 'K';        // adds 1000 to the treasury
constexpr uint32_t SYS_HIDDEN_KEY_SEQUENCE = 'J';     // the staged sequence
constexpr uint32_t SYS_HIDDEN_KEY_SEQUENCE_ALT = PLAT_VK_F1 + 10; // F11, the same
constexpr uint32_t SYS_HIDDEN_KEY_WIN = 'U';          // wins once the sequence is armed
constexpr uint32_t SYS_HIDDEN_KEY_WIN_ALT = PLAT_VK_F12; // the same

intptr_t sysWindowProc(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam);
void sysKeyOverlay(int32_t overlay);
void sysKeyAdvisor(int32_t advisor);
void sysKeyNextLegion();
void sysKeyGoToBookmark(int32_t n);
void sysKeySetBookmark(int32_t n);
void sysKeyGameSpeed(int32_t slower);

// ============================================================================
// sys_input.cpp: mouse sampling, the cursor and edge scrolling
// ============================================================================

extern int16_t mouse_client_x, mouse_client_y; // client position of the last mouse message
extern uint8_t mouse_buttons;      // bit 0 left held, bit 1 right held (the last button message)
extern uint8_t mouse_click_latch;  // 1 from the frame's left press until the end of its input handling
extern int32_t key_left, key_right, key_up, key_down; // an arrow went down since the last scroll step
extern int32_t cursor_screen_x, cursor_screen_y;      // the cursor on the desktop
extern int32_t mouse_x, mouse_y;                      // in back-buffer pixels
extern uint8_t mouse_left_down, mouse_right_down;     // held this frame
extern uint8_t mouse_left_pressed, mouse_left_released, mouse_right_pressed, mouse_right_released;
extern uint8_t mouse_movement;     // the position or a button changed this frame
extern int32_t mouse_at_edge;      // the view scrolls at an edge or by arrow keys
extern plat_cursor cursor_current;

// The frame's mouse: the oldest button change not yet read (its buttons and position), else
// the buttons held and the mouse's last position; the edges against the previous frame.
void sysReadMouse();
// The window procedure took a button message: keeps mouse_buttons and the position for the
// frame that reads it, so that no press or release between two frames is lost.
void sysQueueMouseButtons();
// No button held and no change waiting (after a modal question, before a video).
void sysForgetMouseButtons();
void sysResetFrameInput();
void sysSetCursor(int32_t n);
int sysMouseInRect(int32_t x, int32_t y, int32_t width, int32_t height);
// 0 up, 1 up-right, 2 right, 3 down-right, 4 down, 5 down-left, 6 left, 7 up-left, 8 none.
int sysScrollDirection();
