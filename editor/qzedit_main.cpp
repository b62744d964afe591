// qzedit_main.cpp: the scenario editor's executable: the game's start-up (settings, data,
// window), which then enters the editor on a new map instead of the start-up videos.
#include "engine/log.h"
#include "engine/sys.h"
#include "platform/plat.h"

#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv; // like the game, the editor takes no command-line options
  if (!platInitFromEnv()) {
    std::fprintf(stderr, "qzedit: the platform backend could not start\n");
    return 1;
  }
  sys_start_in_editor = 1;
  int code = WinMain(nullptr, nullptr, "", 1);
  platShutdown();
  if (code == SYS_START_FAILED)
    std::fprintf(stderr, "%s\n", log_last_error[0] ? log_last_error : "qzedit: the editor could not start");
  return code;
}
