// sys.h: start-up, the main loop and shut-down of the program.
#pragma once

#include <cstdint>

// The program's entry: brings the engine up, runs the message loop, shuts down. The command
// line is ignored. Returns 0 for every failed start-up, else the quit message's exit code.
int WinMain(void* instance, void* previous_instance, const char* command_line, int show_mode);
