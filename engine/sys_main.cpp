// sys_main.cpp: start-up, the main loop and shut-down.
#include "engine/sys.h"

int WinMain(void*, void*, const char*, int) { return 0; }
